/*
 * Builds and registers the screen for setting up a Custom Nightmare. The settings component does
 * the work and needs a pointer to every control, so the builder fills those pointers in: the
 * enemies' sliders, toggles and texts through a table, the rest one by one. Start and Back then
 * call into the same component.
 */
#include "scenes/CustonNightmareSettingsScene.h"

#include <string>

#include "progress/CustonMightmareSettings.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layout.h"
#include "platform/ui/MenuLayer.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace hollowtide {

using namespace ht;

void BuildCustonNightmareSettingsScene(Scene& scene) {
    Camera::CreateMain(scene).backgroundColor = {0.02f, 0.02f, 0.04f, 1};
    GameObject& canvas = Layout::Build(scene, "Layouts/CustonNightmareSettings");
    auto& screen = canvas.AddComponent<CustonMightmareSettings>();
    // A row holds the addresses of the component's own pointer fields, hence the double pointers:
    // writing through them in the loop sets the fields themselves, and the table can go when the
    // function ends.
    struct Controls {
        const char* name;
        Slider** slider;
        Toggle** toggle;
        Text** text;
    } rows[] = {
        {"Bert", &screen.BertSlider, &screen.BertToggle, &screen.BertText},
        {"Ronald", &screen.RonaldSlider, &screen.RonaldToggle, &screen.RonaldText},
        {"Bob", &screen.BobSlider, &screen.BobToggle, &screen.BobText},
        {"Eduard", &screen.EduardSlider, &screen.EduardToggle, &screen.EduardText},
        {"NewBert", &screen.NewBertSlider, &screen.NewBertToggle, &screen.NewBertText},
        {"NewRonald", &screen.NewRonaldSlider, &screen.NewRonaldToggle, &screen.NewRonaldText},
        {"NewGarry", &screen.NewGarrySlider, &screen.NewGarryToggle, &screen.NewGarryText},
    };
    for (const Controls& row : rows) {
        // A std::string, since two C strings cannot be joined with +. The row "Bert" looks up
        // BertSlider, BertToggle and BertText, so a new enemy needs three controls named in this
        // way.
        const std::string name = row.name;
        *row.slider = &Layout::Get<Slider>(canvas, name + "Slider");
        *row.toggle = &Layout::Get<Toggle>(canvas, name + "Toggle");
        *row.text = &Layout::Get<Text>(canvas, name + "Text");
    }
    screen.EndlessToggle = &Layout::Get<Toggle>(canvas, "EndlessToggle");
    screen.DifficultGroup = &Layout::Get<ToggleGroup>(canvas, "DifficultGroup");
    // The three difficulty toggles are found by a path through their group, so they must remain
    // its children in the layout.
    screen.EasyToggle = &Layout::Get<Toggle>(canvas, "DifficultGroup/Easy");
    screen.NormalToggle = &Layout::Get<Toggle>(canvas, "DifficultGroup/Normal");
    screen.HardToggle = &Layout::Get<Toggle>(canvas, "DifficultGroup/Hard");
    Layout::OnClick(canvas, "StartButton", [&screen] { screen.StartCustomNightmare(); });
    Layout::OnClick(canvas, "BackButton", [&screen] { screen.BackToMainMenu(); });
    canvas.AddComponent<MenuLayer>().onBack.Subscribe([&screen] { screen.BackToMainMenu(); });
}

void RegisterCustonNightmareSettingsScene() {
    SceneManager::Register("CustonNightmareSettings", BuildCustonNightmareSettingsScene);
}

}  // namespace hollowtide
