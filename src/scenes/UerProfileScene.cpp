/*
 * Builds the screen of one lab creator and registers it by name, which is the only way in, as the
 * builder is private to this file. The controller receives the name text, the card list, the card
 * template and the sharing component, and the buttons then call back into it.
 */
#include "scenes/UerProfileScene.h"

#include "lab/ErrorMessage.h"
#include "lab/ShareAnimatronic.h"
#include "lab/UserProfileController.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/Layout.h"
#include "platform/ui/MenuLayer.h"
#include "platform/ui/Text.h"
#include "scenes/SceneKit.h"

namespace hollowtide {

using namespace ht;

namespace {

// The controller has to be added before the grid is wired, because the grid's card layout is read
// from its cardLayout field.
void BuildUerProfileScene(Scene& scene) {
    Camera::CreateMain(scene).backgroundColor = {0.02f, 0.02f, 0.04f, 1};
    GameObject& canvas = Layout::Build(scene, "Layouts/UerProfile");
    ErrorMessage::AddTo(scene);

    auto& profile = canvas.AddComponent<UserProfileController>();
    profile.UsernameText = &Layout::Get<Text>(canvas, "UsernameText");
    // The cards' content hangs from the viewport's top-left corner and is as wide as the list.
    const kit::CardGrid grid = kit::WireCardGrid(canvas, "List", "CardTemplate", profile.cardLayout);
    // The grid struct is a local, but its members are references, so these addresses are those of
    // the scene's own objects and outlast it.
    profile.ListTransform = &grid.content;
    profile.AnimatroncInfoCardTemplate = &grid.cardTemplate;
    profile.share = &canvas.AddComponent<ShareAnimatronic>();

    Layout::OnClick(canvas, "ShareButton", [&profile] { profile.Share(); });
    Layout::OnClick(canvas, "CloseButton", [&profile] { profile.Close(); });
    canvas.AddComponent<MenuLayer>().onBack.Subscribe([&profile] { profile.Close(); });
}

}  // namespace

void RegisterUerProfileScene() { SceneManager::Register("UerProfile", BuildUerProfileScene); }

}  // namespace hollowtide
