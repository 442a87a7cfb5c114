/*
 * Assembles the main menu: a system object with the startup and settings components, a root for
 * lab links, and a canvas loaded from a layout. Each Wire function then takes one area of that
 * canvas, adds its component, fills the component's pointers and subscribes the handlers. Panels
 * laid over the menu share one pattern, a menu layer whose back event hides or closes them.
 * Settings lives on the system object and not on the canvas, so it must exist before the settings
 * panel is wired to it.
 */
#include "scenes/StartScene.h"

#include <string>

#include "enemies/NightHints.h"
#include "lab/ProcessDeepLinkMngr.h"
#include "menus/GpsPanel.h"
#include "menus/MainScreenAnimation.h"
#include "menus/NewGamePanelController.h"
#include "menus/OfficialChannels.h"
#include "menus/OutsideAddresses.h"
#include "menus/PlayerSettings.h"
#include "menus/RateUs.h"
#include "menus/Settings.h"
#include "menus/StartSceneController.h"
#include "menus/Startup.h"
#include "night/CallSubtitles.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/MenuLayer.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace hollowtide {

using namespace ht;

namespace {

// The title picture behind the menu and its flicker: it dims and brightens like a failing bulb each time an
// alternative flashes in.
void WireTitle(GameObject& canvas) {
    auto& animation = canvas.AddComponent<MainScreenAnimation>();
    Image& title = Layout::Get<Image>(canvas, "TitleImage");
    animation.mainImage = &title;
    // The layout's own picture is remembered apart from the alternatives, because mainImage's
    // sprite can be replaced while the menu runs.
    animation.mainSprite = title.sprite;
    // An alternative that yields no sprite is left out, so the list can end up with two, one or no
    // entries.
    for (const char* alternative : {"Images/menu/title1", "Images/menu/title2"})
        if (auto sprite = Assets::LoadSprite(alternative)) animation.sprites.push_back(sprite);
    auto bulb = std::make_shared<AnimationClip>("Flicker", 0.3f);
    // Alpha falls to 0.5 at 0.05 s, recovers by 0.1, dips to 0.7 at 0.2 and is back at 1 at 0.3,
    // the clip's full length. Ending at 1 keeps a finished flicker from leaving the title dimmed.
    bulb->Curve("", AnimatedProperty::GraphicAlpha, {{0, 1}, {0.05f, 0.5f}, {0.1f, 1}, {0.2f, 0.7f}, {0.3f, 1}});
    auto& flicker = title.gameObject().AddComponent<Animation>();
    flicker.clip = bulb;
    // The flicker must wait to be played on purpose, and the sound source below is held back in
    // the same way.
    flicker.playAutomatically = false;

    auto& sound = canvas.AddComponent<AudioSource>();
    sound.playOnAwake = false;
    animation.audioSource = &sound;
    animation.clips = {Assets::LoadClip("Audio/menu/menu1"), Assets::LoadClip("Audio/menu/menu2")};
}


// Escape hides the panel, and the arrows stay inside it while it is up.
void AddBackLayer(GameObject& panel, int depth) {
    auto& layer = panel.AddComponent<MenuLayer>();
    layer.depth = depth;
    layer.onBack.Subscribe([&panel] { panel.SetActive(false); });
}

// A panel over the menu: its close button and Escape hide it; the arrows stay inside it while it is up.
GameObject& WirePanel(GameObject& canvas, std::string_view name, int depth = 1) {
    GameObject& panel = Layout::Object(canvas, name);
    AddBackLayer(panel, depth);
    // The close button is optional: without one, only the back event is wired here to hide the
    // panel. An object of this name must carry a Button, since the result is used directly.
    if (GameObject* close = panel.Find("CloseButton"))
        close->GetComponent<Button>()->onClick.Subscribe([&panel] { panel.SetActive(false); });
    return panel;
}

// Gives the controller its views and buttons first and then wires the clicks to it. The way into a
// story night has two steps: Continue opens the newspaper, and only the button on that page calls
// OpenNight.
void WireMenu(GameObject& canvas, StartSceneController& menu) {
    menu.StatsView = &Layout::Object(canvas, "StatsView");
    menu.currentNightText = &Layout::Get<LocalizedText>(canvas, "StatsView/currentNightText");
    menu.difficultText = &Layout::Get<LocalizedText>(canvas, "StatsView/difficultText");
    menu.ContinueGameButton = &Layout::Get<Button>(canvas, "ContinueGameButton");
    menu.EndlessNightmareButton = &Layout::Get<Button>(canvas, "EndlessNightmareButton");
    menu.CustomNightmareButton = &Layout::Get<Button>(canvas, "CustomNightmareButton");
    menu.CreativeLabButton = &Layout::Get<Button>(canvas, "CreativeLabButton");
    menu.LabNotAvailableText = &Layout::Object(canvas, "LabNotAvailableText");
    Layout::OnClick(canvas, "NewGameButton", [&menu] { menu.NewGame(); });
    Layout::OnClick(canvas, "ContinueGameButton", [&menu] { menu.openNewspaper(); });
    Layout::OnClick(canvas, "EndlessNightmareButton", [&menu] { menu.RunEndlessNightmare(); });
    Layout::OnClick(canvas, "CustomNightmareButton", [&menu] { menu.RunCustomNightmare(); });
    Layout::OnClick(canvas, "CreativeLabButton", [&menu] { menu.OpenCreativeAnimatronicsLab(); });
    Layout::OnClick(canvas, "InfoButton", [&menu] { menu.OpenInfo(); });

    // The difficulty buttons get no click handlers here; the panel's controller receives pointers
    // to them instead, and the menu receives a pointer to that controller.
    GameObject& panel = WirePanel(canvas, "NewGamePanel");
    auto& newGame = panel.AddComponent<NewGamePanelController>();
    newGame.SaveGameWarning = &Layout::Object(panel, "SaveGameWarning");
    newGame.Easy = &Layout::Get<Button>(panel, "Easy");
    newGame.Normal = &Layout::Get<Button>(panel, "Normal");
    newGame.Hard = &Layout::Get<Button>(panel, "Hard");
    menu.newGamePanel = &newGame;

    GameObject& paper = Layout::Object(canvas, "newspaper");
    menu.newspaper = &paper;
    // The newspaper does not go through WirePanel, because leaving it must run the controller's
    // CloseNewspaper and not merely deactivate the object. The back event and BackButton both take
    // that route.
    auto& layer = paper.AddComponent<MenuLayer>();
    layer.depth = 1;
    layer.onBack.Subscribe([&menu] { menu.CloseNewspaper(); });
    Layout::OnClick(paper, "OpenNightButton", [&menu] { menu.OpenNight(); });
    Layout::OnClick(paper, "BackButton", [&menu] { menu.CloseNewspaper(); });
}

// Each control is first set to the stored value without notifying and only then subscribed, so
// opening the menu never writes a setting back. From then on every change is stored as it happens.
void WireSettings(GameObject& canvas, Settings& settings) {
    GameObject& panel = WirePanel(canvas, "SettingsPanel");
    Layout::OnClick(canvas, "SettingsButton", [&panel] { panel.SetActive(true); });
    // The layout must hold Language0 to Language4, and the number in the name is the index passed
    // on. The index is captured by value because the loop variable is gone by the time of a click.
    for (int i = 0; i < 5; ++i)
        Layout::OnClick(panel, "Language" + std::to_string(i), [&settings, i] { settings.setLanguage(i); });
    // Tenths: fine enough to find a quiet level, coarse enough for the arrow keys.
    Slider& volume = Layout::Get<Slider>(panel, "VolumeSlider");
    // A stored volume of 0.4 puts the slider at 4, and moving it to 9 stores 0.9.
    volume.SetValueWithoutNotify(PlayerSettings::SoundVolume() * 10);
    volume.onValueChanged.Subscribe([](float v) { PlayerSettings::SoundVolume(v / 10); });
    Toggle& fullscreen = Layout::Get<Toggle>(panel, "FullscreenToggle");
    fullscreen.SetIsOnWithoutNotify(PlayerSettings::Fullscreen());
    fullscreen.onValueChanged.Subscribe([](bool on) { PlayerSettings::Fullscreen(on); });
    Toggle& subtitles = Layout::Get<Toggle>(panel, "SubtitlesToggle");
    subtitles.SetIsOnWithoutNotify(CallSubtitles::Enabled());
    subtitles.onValueChanged.Subscribe([](bool on) { CallSubtitles::Enabled(on); });
    Toggle& hints = Layout::Get<Toggle>(panel, "HintsToggle");
    hints.SetIsOnWithoutNotify(NightHints::Enabled());
    hints.onValueChanged.Subscribe([](bool on) { NightHints::Enabled(on); });
}

void WireRating(GameObject& canvas) {
    GameObject& dialog = WirePanel(canvas, "RateUs");
    Layout::OnClick(canvas, "RateButton", [&dialog] { dialog.SetActive(true); });
    auto& rate = dialog.AddComponent<RateUs>();
    // Names count from 1 but the list from 0, so Star1 is starsButtons[0] and Star5 is
    // starsButtons[4]. The order of pushing is therefore the order of the rating.
    for (int k = 1; k <= 5; ++k) {
        Button& star = Layout::Get<Button>(dialog, "Star" + std::to_string(k));
        star.pressedColor = Color::White();  // the star's own light shows the choice
        rate.starsButtons.push_back(&star);
        // Only the alpha is cleared, so the star keeps its colour for when it is lit.
        Layout::Get<Image>(dialog, "Star" + std::to_string(k)).color.a = 0;  // no star lit yet
    }
    rate.okButton = &Layout::Get<Button>(dialog, "OkButton");
    // The dialog goes with the OK; the rating is sent all the same (a click calls every handler it had).
    rate.okButton->onClick.Subscribe([&dialog] { dialog.SetActive(false); });
}

void WireChannels(GameObject& canvas) {
    auto& channels = canvas.AddComponent<OfficialChannels>();
    const auto& ids = OutsideAddresses::ChannelIds();
    // Buttons are numbered from 1, so ids[0] goes to Channel1. The loop stops at the first missing
    // button: with three buttons and five ids, the last two ids go unused, and a gap in the
    // numbering cuts off the buttons after it.
    for (size_t i = 0; i < ids.size(); ++i) {
        GameObject* button = canvas.Find("Channel" + std::to_string(i + 1));
        if (!button) break;
        // The handler keeps its own copy of the id and so does not depend on the list or on this
        // pass of the loop.
        const std::string id = ids[i];
        button->GetComponent<Button>()->onClick.Subscribe([&channels, id] { channels.openYoutube(id); });
    }
}

// The game-services panel lies over everything else of the menu; its button shows and hides it.
void WireGameServices(GameObject& canvas) {
    GameObject& panel = BuildGpsPanel(canvas);  // its close button is wired with it
    // Only the back layer is added, since WirePanel would subscribe the close button a second
    // time.
    AddBackLayer(panel, 1);
    // Reads the panel's own active flag at each click, so the button stays right even after the
    // panel was hidden by the back event.
    Layout::OnClick(canvas, "GPSButton", [&panel] { panel.SetActive(!panel.activeSelf()); });
}

}  // namespace

void BuildStartScene(Scene& scene) {
    Camera::CreateMain(scene).backgroundColor = {0.02f, 0.02f, 0.04f, 1};
    GameObject& system = scene.CreateRoot("Startup");
    system.AddComponent<Startup>();
    Settings& settings = system.AddComponent<Settings>();
    // The game starts here: links into the lab are opened from now on, the one it started with first.
    scene.CreateRoot("ProcessDeepLinkMngr").AddComponent<ProcessDeepLinkMngr>();

    GameObject& canvas = Layout::Build(scene, "Layouts/StartScene");
    // The menu's own layer has no back handler here, so going back with no panel open runs nothing
    // from this function.
    canvas.AddComponent<MenuLayer>();
    WireTitle(canvas);
    WireMenu(canvas, canvas.AddComponent<StartSceneController>());
    WireSettings(canvas, settings);
    WireRating(canvas);
    WireChannels(canvas);
    WireGameServices(canvas);
}

// Only the function is handed over; nothing is built at this point.
void RegisterStartScene() { SceneManager::Register("StartScene", BuildStartScene); }

}  // namespace hollowtide
