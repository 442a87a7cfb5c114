/*
 * Registers a builder that assembles the screen for one animatronic from a layout. The builder
 * finds the layout's objects by name, hands them to the info controller and sends each click to a
 * controller method. The report panel gets a controller and a Back handler of its own, so it can
 * be closed apart from the screen beneath it.
 */
#include "scenes/AnimatronicInfoScene.h"

#include "lab/AinimatronicInfoController.h"
#include "lab/ErrorMessage.h"
#include "lab/ReportWindow.h"
#include "lab/ShareAnimatronic.h"
#include "platform/assets/Assets.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Layout.h"
#include "platform/ui/MenuLayer.h"
#include "platform/ui/Text.h"

namespace hollowtide {

using namespace ht;

namespace {

void BuildAnimatronicInfoScene(Scene& scene) {
    Camera::CreateMain(scene).backgroundColor = {0.02f, 0.02f, 0.04f, 1};
    GameObject& canvas = Layout::Build(scene, "Layouts/AnimatronicInfo");
    // Looked up in the whole scene and checked at once, so a layout that lost the panel stops here
    // with a clear message and not at the first use of a null pointer.
    GameObject* reportFound = scene.Find("ReportWindow");
    if (!reportFound) throw LayoutError("Layouts/AnimatronicInfo has no ReportWindow");
    GameObject& reportPanel = *reportFound;
    ErrorMessage::AddTo(scene);

    // Because info is a reference, the lambdas that capture it refer to the component itself, not
    // to a local that ends with this function. They stay usable for as long as the component
    // lives.
    auto& info = canvas.AddComponent<AinimatronicInfoController>();
    info.AnimatronicNameText = &Layout::Get<Text>(canvas, "AnimatronicNameText");
    info.AnimatronicDescriptionText = &Layout::Get<Text>(canvas, "AnimatronicDescriptionText");
    info.LanguageText = &Layout::Get<Text>(canvas, "LanguageText");
    info.CreatorUsernameText = &Layout::Get<Text>(canvas, "CreatorButton/CreatorUsernameText");
    info.CreatedAtText = &Layout::Get<Text>(canvas, "CreatedAtText");
    info.LikesText = &Layout::Get<Text>(canvas, "LikesText");
    info.AnimatronicImage = &Layout::Get<Image>(canvas, "PictureFrame/AnimatronicImage");
    info.LikeImage = &Layout::Get<Image>(canvas, "LikeButton/LikeImage");
    info.ActiveLikeSprite = Assets::LoadSprite("Images/lab/ActiveLike");
    info.InactiveLikeSprite = Assets::LoadSprite("Images/lab/InactiveLike");
    // The controller is given the panel object; the component that runs the report is added to
    // that object further down.
    info.ReportWindow = &reportPanel;
    info.share = &canvas.AddComponent<ShareAnimatronic>();

    Layout::OnClick(canvas, "LikeButton", [&info] { info.Like(); });
    Layout::OnClick(canvas, "ShareButton", [&info] { info.Share(); });
    Layout::OnClick(canvas, "ReportButton", [&info] { info.OpenReportWindow(); });
    Layout::OnClick(canvas, "CreatorButton", [&info] { info.OpenCreatorInfo(); });
    Layout::OnClick(canvas, "CloseButton", [&info] { info.Close(); });
    canvas.AddComponent<MenuLayer>().onBack.Subscribe([&info] { info.Close(); });

    auto& report = reportPanel.AddComponent<ReportWindow>();
    report.ReasonInputField = &Layout::Get<InputField>(reportPanel, "ReasonInputField");
    Layout::OnClick(reportPanel, "SendReportButton", [&report] { report.SendReport(); });
    Layout::OnClick(reportPanel, "CloseReportButton", [&report] { report.CloseReportWindow(); });
    auto& layer = reportPanel.AddComponent<MenuLayer>();
    // The canvas's layer keeps its default depth, which sets the two Back handlers apart: this one
    // closes the report, the other the screen.
    layer.depth = 1;
    layer.onBack.Subscribe([&report] { report.CloseReportWindow(); });
}

}  // namespace

void RegisterAnimatronicInfoScene() { SceneManager::Register("AnimatronicInfo", BuildAnimatronicInfoScene); }

}  // namespace hollowtide
