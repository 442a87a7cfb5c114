#include "scenes/StartScene.h"

#include <string>

#include "menus/MainScreenAnimation.h"
#include "menus/NewGamePanelController.h"
#include "menus/Settings.h"
#include "menus/StartSceneController.h"
#include "menus/Startup.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/services/StringTables.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/MenuLayer.h"
#include "scenes/GameSceneParts.h"
#include "scenes/MenuKit.h"
#include "scenes/SceneKit.h"

namespace hollowtide {

using namespace ht;
using menukit::Localize;
using menukit::MenuButton;

namespace {

constexpr Color kPanelColor{0.08f, 0.06f, 0.08f, 0.97f};
constexpr Color kTextColor{0.9f, 0.85f, 0.75f, 1};

// The title picture and its flicker: it dims and brightens like a failing bulb each time an alternative flashes in.
void BuildTitle(GameObject& canvas, MainScreenAnimation& animation) {
    Image& title = kit::AddImage(canvas, "TitleImage", {960, 200}, {1200, 300}, Color::White());
    title.raycastTarget = false;
    animation.mainSprite = game::SpriteOr("Images/menu/title", 1200, 300, {0.25f, 0.03f, 0.05f, 1});
    for (const char* alternative : {"Images/menu/title1", "Images/menu/title2"})
        animation.sprites.push_back(game::SpriteOr(alternative, 1200, 300, {0.5f, 0.05f, 0.08f, 1}));
    title.sprite = animation.mainSprite;
    animation.mainImage = &title;
    auto bulb = std::make_shared<AnimationClip>("Flicker", 0.3f);
    bulb->Curve("", AnimatedProperty::GraphicAlpha, {{0, 1}, {0.05f, 0.5f}, {0.1f, 1}, {0.2f, 0.7f}, {0.3f, 1}});
    auto& flicker = title.gameObject().AddComponent<Animation>();
    flicker.clip = bulb;
    flicker.playAutomatically = false;
    Text& name = kit::AddText(title.gameObject(), "TitleText", "HOLLOWTIDE 2", 130, {600, 150}, {1200, 300});
    name.color = {0.95f, 0.88f, 0.8f, 1};
    name.raycastTarget = false;

    auto& sound = canvas.AddComponent<AudioSource>();
    sound.playOnAwake = false;
    animation.audioSource = &sound;
    animation.clips = {Assets::LoadClip("Audio/menu/menu0"), Assets::LoadClip("Audio/menu/menu1")};
}

void BuildStats(GameObject& canvas, StartSceneController& menu) {
    GameObject& stats = kit::AddImage(canvas, "StatsView", {1420, 520}, {760, 220}, {0, 0, 0, 0.45f}).gameObject();
    stats.GetComponent<Image>()->raycastTarget = false;
    Text& night = kit::AddText(stats, "currentNightText", "", 56, {380, 70}, {700, 90});
    night.color = kTextColor;
    menu.currentNightText = &Localize(night, "MainMenu", "currentNight");
    Text& difficulty = kit::AddText(stats, "difficultText", "", 44, {380, 160}, {700, 70});
    difficulty.color = {0.75f, 0.7f, 0.62f, 1};
    menu.difficultText = &Localize(difficulty, "MainMenu", "difficult");
    menu.StatsView = &stats;
}

// The column of modes on the left.
void BuildModes(GameObject& canvas, StartSceneController& menu) {
    const float x = 420, w = 620, h = 100;
    MenuButton(canvas, "NewGameButton", "newGame", {x, 420}, {w, h}).onClick.Subscribe([&menu] { menu.NewGame(); });
    menu.ContinueGameButton = &MenuButton(canvas, "ContinueGameButton", "continue", {x, 535}, {w, h});
    menu.ContinueGameButton->onClick.Subscribe([&menu] { menu.openNewspaper(); });
    menu.EndlessNightmareButton = &MenuButton(canvas, "EndlessNightmareButton", "endless", {x, 650}, {w, h});
    menu.EndlessNightmareButton->onClick.Subscribe([&menu] { menu.RunEndlessNightmare(); });
    menu.CustomNightmareButton = &MenuButton(canvas, "CustomNightmareButton", "custom", {x, 765}, {w, h});
    menu.CustomNightmareButton->onClick.Subscribe([&menu] { menu.RunCustomNightmare(); });
    // Closed until night 1 is won; the menu opens it.
    menu.CreativeLabButton = &MenuButton(canvas, "CreativeLabButton", "lab", {x, 880}, {w, h});
    menu.CreativeLabButton->interactable = false;
    menu.CreativeLabButton->onClick.Subscribe([&menu] { menu.OpenCreativeAnimatronicsLab(); });
    Text& note = kit::AddText(canvas, "LabNotAvailableText", "", 28, {x, 950}, {w, 40});
    note.color = {0.7f, 0.6f, 0.55f, 1};
    note.raycastTarget = false;
    Localize(note, "MainMenu", "labNotAvailable");
    menu.LabNotAvailableText = &note.gameObject();
}

// A panel over the menu: a dim that keeps taps off the menu, a box, a title; Escape or its close button hides it.
GameObject& AddPanel(GameObject& canvas, const std::string& name, const std::string& titleKey, Vec2 size) {
    GameObject& panel = kit::AddStretched(canvas, name);
    panel.AddComponent<Image>().color = {0, 0, 0, 0.7f};
    Image& box = kit::AddImage(panel, "Box", {960, 540}, size, kPanelColor);
    box.raycastTarget = true;
    Text& title = kit::AddText(panel, "Title", "", 60, {960, 540 - size.y / 2 + 70}, {size.x - 80, 90});
    title.color = kTextColor;
    title.raycastTarget = false;
    Localize(title, "MainMenu", titleKey);
    auto& layer = panel.AddComponent<MenuLayer>();
    layer.depth = 1;
    layer.onBack.Subscribe([&panel] { panel.SetActive(false); });
    Button& close = MenuButton(panel, "CloseButton", "close", {960 + size.x / 2 - 60, 540 - size.y / 2 + 60}, {80, 80});
    close.onClick.Subscribe([&panel] { panel.SetActive(false); });
    return panel;
}

void BuildNewGamePanel(GameObject& canvas, StartSceneController& menu) {
    GameObject& panel = AddPanel(canvas, "NewGamePanel", "newGameTitle", {1100, 640});
    auto& controller = panel.AddComponent<NewGamePanelController>();
    Text& warning = kit::AddText(panel, "SaveGameWarning", "", 36, {960, 400}, {960, 110});
    warning.color = {0.95f, 0.55f, 0.45f, 1};
    warning.raycastTarget = false;
    Localize(warning, "MainMenu", "saveGameWarning");
    controller.SaveGameWarning = &warning.gameObject();
    controller.Easy = &MenuButton(panel, "Easy", "difficultyEasy", {660, 600}, {280, 120});
    controller.Normal = &MenuButton(panel, "Normal", "difficultyNormal", {960, 600}, {280, 120});
    controller.Hard = &MenuButton(panel, "Hard", "difficultyHard", {1260, 600}, {280, 120});
    menu.newGamePanel = &controller;
    panel.SetActive(false);
}

// The night's newspaper over the whole menu, with the button that opens the night beside it.
void BuildNewspaper(GameObject& canvas, StartSceneController& menu) {
    GameObject& holder = kit::AddStretched(canvas, "newspaper");
    holder.AddComponent<Image>().color = {0, 0, 0, 0.85f};
    MenuButton(holder, "OpenNightButton", "openNight", {1560, 800}, {460, 130}).onClick.Subscribe([&menu] {
        menu.OpenNight();
    });
    MenuButton(holder, "BackButton", "back", {1560, 960}, {460, 100}).onClick.Subscribe([&menu] {
        menu.CloseNewspaper();
    });
    holder.AddComponent<MenuLayer>().depth = 1;
    holder.GetComponent<MenuLayer>()->onBack.Subscribe([&menu] { menu.CloseNewspaper(); });
    menu.newspaper = &holder;
    holder.SetActive(false);
}

GameObject& BuildSettingsPanel(GameObject& canvas, Settings& settings) {
    GameObject& panel = AddPanel(canvas, "SettingsPanel", "settings", {1300, 760});
    Text& language = kit::AddText(panel, "LanguageText", "", 38, {960, 330}, {1100, 60});
    language.color = kTextColor;
    language.raycastTarget = false;
    Localize(language, "MainMenu", "language");
    const auto& locales = StringTables::Locales();
    const float width = 220, gap = 20;
    const float left = 960 - (locales.size() * width + (locales.size() - 1) * gap) / 2 + width / 2;
    for (size_t i = 0; i < locales.size(); ++i) {
        Button& b = kit::AddButton(panel, "Language" + std::to_string(i), locales[i].nativeName,
                                   {left + i * (width + gap), 420}, {width, 90}, menukit::kButtonColor);
        b.gameObject().Find("Label")->GetComponent<Text>()->fontSize = 32;
        const int index = static_cast<int>(i);
        b.onClick.Subscribe([&settings, index] { settings.setLanguage(index); });
    }
    menukit::BuildSoundAndScreen(panel, {960, 600});
    panel.SetActive(false);
    return panel;
}

void BuildBottomRow(GameObject& canvas, StartSceneController& menu, GameObject& settingsPanel) {
    const float y = 1010;
    MenuButton(canvas, "InfoButton", "info", {200, y}, {260, 90}).onClick.Subscribe([&menu] { menu.OpenInfo(); });
    MenuButton(canvas, "SettingsButton", "settings", {490, y}, {280, 90}).onClick.Subscribe([&settingsPanel] {
        settingsPanel.SetActive(true);
    });
}

}  // namespace

void BuildStartScene(Scene& scene) {
    Camera::CreateMain(scene).backgroundColor = {0.02f, 0.02f, 0.04f, 1};
    GameObject& system = scene.CreateRoot("Startup");
    system.AddComponent<Startup>();
    Settings& settings = system.AddComponent<Settings>();

    GameObject& canvas = kit::MakeCanvas(scene, "Canvas");
    Image& background = kit::AddImage(canvas, "Background", {960, 540}, {1920, 1080}, Color::White());
    background.sprite = game::SpriteOr("Images/menu/background", 1920, 1080, {0.05f, 0.04f, 0.08f, 1});
    background.raycastTarget = false;
    canvas.AddComponent<MenuLayer>();

    auto& animation = canvas.AddComponent<MainScreenAnimation>();
    BuildTitle(canvas, animation);
    auto& menu = canvas.AddComponent<StartSceneController>();
    BuildStats(canvas, menu);
    BuildModes(canvas, menu);

    GameObject& settingsPanel = BuildSettingsPanel(canvas, settings);
    BuildBottomRow(canvas, menu, settingsPanel);
    // The panels lie over everything else.
    settingsPanel.SetAsLastSibling();
    BuildNewGamePanel(canvas, menu);
    BuildNewspaper(canvas, menu);
}

void RegisterStartScene() {
    SceneManager::Register("StartScene", BuildStartScene);
}

}  // namespace hollowtide
