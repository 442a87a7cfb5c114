/*
 * Builds the calls and enemies screen from a stored layout and registers that builder under a
 * scene name. The builder puts one controller on the canvas, points it at the layout's texts,
 * buttons and picture, and then routes clicks and the back event to the controller's methods. No
 * screen state is kept here: what the arrows change belongs to the controller.
 */
#include "scenes/InfoScene.h"

#include "menus/InfoSceneController.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/MenuLayer.h"
#include "platform/ui/Text.h"

namespace hollowtide {

using namespace ht;

void BuildInfoScene(Scene& scene) {
    Camera::CreateMain(scene).backgroundColor = {0.02f, 0.02f, 0.04f, 1};
    GameObject& canvas = Layout::Build(scene, "Layouts/Info");
    auto& info = canvas.AddComponent<InfoSceneController>();
    info.CallsLayout = &Layout::Object(canvas, "CallsLayout");
    info.EnemiesLayout = &Layout::Object(canvas, "EnemiesLayout");
    info.CallsButton = &Layout::Get<Button>(canvas, "CallsButton");
    info.EnemiesButton = &Layout::Get<Button>(canvas, "EnemiesButton");
    info.NightNumberText = &Layout::Get<Text>(canvas, "CallsLayout/NightNumberText");
    info.CallText = &Layout::Get<Text>(canvas, "CallsLayout/CallText");
    info.EnemyNameText = &Layout::Get<Text>(canvas, "EnemiesLayout/EnemyNameText");
    info.EnemyDescriptionText = &Layout::Get<Text>(canvas, "EnemiesLayout/EnemyDescriptionText");
    info.EnemyImage = &Layout::Get<Image>(canvas, "EnemiesLayout/EnemyImage");
    // The name info is itself a reference, so these handlers refer to the component on the canvas
    // and not to a local that ends with this function.
    Layout::OnClick(canvas, "CallsLayout/PrevCallButton", [&info] { info.PrevCall(); });
    Layout::OnClick(canvas, "CallsLayout/NextCallButton", [&info] { info.NextCall(); });
    Layout::OnClick(canvas, "EnemiesLayout/PrevEnemyButton", [&info] { info.PrevEnemy(); });
    Layout::OnClick(canvas, "EnemiesLayout/NextEnemyButton", [&info] { info.NextEnemy(); });
    Layout::OnClick(canvas, "BackButton", [&info] { info.Back(); });
    // The back event and BackButton end in the same call, so both ways out behave alike.
    canvas.AddComponent<MenuLayer>().onBack.Subscribe([&info] { info.Back(); });
}

void RegisterInfoScene() { SceneManager::Register("Info", BuildInfoScene); }

}  // namespace hollowtide
