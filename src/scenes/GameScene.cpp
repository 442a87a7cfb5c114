#include "scenes/GameScene.h"

#include <string>

#include "enemies/EnemyManager.h"
#include "enemies/NightEnemies.h"
#include "menus/Share.h"
#include "night/CameraScript.h"
#include "night/CameraView.h"
#include "night/EndScreen.h"
#include "night/FlashlightUI.h"
#include "night/LeveController.h"
#include "night/Mask.h"
#include "night/OfficeDark.h"
#include "progress/Parameters.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneManager.h"
#include "platform/render/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/MenuLayer.h"
#include "platform/ui/LocalizedText.h"
#include "scenes/GameSceneParts.h"
#include "scenes/SceneKit.h"

namespace hollowtide {

using namespace ht;

namespace {

// The office picture's size when its file is missing: the limits of the view must not depend on the content
// being there.
constexpr int kOfficeWidth = 2880, kOfficeHeight = 1440;

using game::SpriteOr;

AudioClipPtr Clip(const std::string& name) { return Assets::LoadClip("Audio/night/" + name); }

// A door of the office: a dark overlay that the flashlight lights while the player holds it.
void AddZone(GameObject& office, const std::string& name, float x) {
    GameObject& zone = office.AddChild(name);
    zone.transform.localPosition = {x, 0.4f, 0};
    zone.AddComponent<SpriteRenderer>(SpriteOr("Images/office/doorDark", 300, 640, {0.02f, 0.02f, 0.03f, 1}), 2);
    zone.AddComponent<BoxCollider2D>();
    zone.AddComponent<OfficeDark>().darkName = name;
}

GameObject& BuildOffice(Scene& scene, LeveController& night) {
    auto office = SpriteOr("Images/office/office", kOfficeWidth, kOfficeHeight, {0.15f, 0.13f, 0.15f, 1});
    Camera& camera = Camera::CreateMain(scene);
    auto& panning = camera.gameObject().AddComponent<CameraScript>();
    const Vec2 size = office->worldSize();
    const float halfHeight = camera.orthographicSize, halfWidth = halfHeight * kLayoutWidth / kLayoutHeight;
    panning.maxX = std::max(0.0f, size.x / 2 - halfWidth);
    panning.maxY = std::max(0.0f, size.y / 2 - halfHeight);

    GameObject& room = scene.CreateRoot("Office");
    room.AddComponent<SpriteRenderer>(office, 0);
    AddZone(room, "left door", -10);
    AddZone(room, "right door", 10);
    GameObject& computer = room.AddChild("Computer");
    computer.transform.localPosition = {0, -2.1f, 0};
    computer.AddComponent<SpriteRenderer>(SpriteOr("Images/office/computer", 400, 260, {0.2f, 0.2f, 0.22f, 1}), 1);
    night.Computer = &computer;
    return room;
}

// The mask's two states: the face slides up over the view when it goes on and down when it comes off.
void AddMaskAnimation(Animator& animator, float shownY) {
    const float hiddenY = shownY - kLayoutHeight;
    auto idle = std::make_shared<AnimationClip>("Idle", 0.01f);
    idle->Curve("MaskFace", AnimatedProperty::Active, {{0, 0}});
    auto on = std::make_shared<AnimationClip>("On", 0.25f);
    on->Curve("MaskFace", AnimatedProperty::Active, {{0, 1}});
    on->Curve("MaskFace", AnimatedProperty::PositionY, {{0, hiddenY}, {0.25f, shownY}});
    auto off = std::make_shared<AnimationClip>("Off", 0.2f);
    off->Curve("MaskFace", AnimatedProperty::PositionY, {{0, shownY}, {0.2f, hiddenY}});
    off->Curve("MaskFace", AnimatedProperty::Active, {{0, 1}, {0.2f, 0}});
    animator.AddState("Idle", idle);
    animator.AddState("On", on);
    animator.AddState("Off", off);
    animator.AddParameter("IsMaskWear", false);
    animator.AddTransition("", "IsMaskWear", true, "On");
    animator.AddTransition("On", "IsMaskWear", false, "Off");
}

// The bar at the foot of the screen puts the mask on; once on, the same place takes it off.
void BuildMask(GameObject& hud) {
    const Vec2 barCenter{960, 1035}, barSize{800, 90};
    Image& bar = kit::AddImage(hud, "Mask", barCenter, barSize, Color::White());
    bar.sprite = SpriteOr("Images/office/maskButton", 800, 90, {0.35f, 0.08f, 0.08f, 0.7f});
    GameObject& maskObject = bar.gameObject();
    auto& breath = maskObject.AddComponent<AudioSource>();
    breath.clip = Clip("maskBreath");
    breath.loop = true;
    breath.playOnAwake = false;

    // The face covers the whole view: placed from the bar's upper-left corner.
    const Vec2 barCorner = barCenter - barSize * 0.5f;
    Image& face = kit::AddImage(maskObject, "MaskFace", Vec2{960, 540} - barCorner, {kLayoutWidth, kLayoutHeight},
                                Color::White());
    face.sprite = SpriteOr("Images/office/mask", 1920, 1080, {0.07f, 0.05f, 0.05f, 0.97f});
    face.raycastTarget = false;
    face.gameObject().SetActive(false);
    Button& off = kit::AddButton(face.gameObject(), "MaskOffButton", "", barCenter, barSize, {0.35f, 0.08f, 0.08f, 0.7f});

    auto& animator = maskObject.AddComponent<Animator>();
    AddMaskAnimation(animator, -(540 - barCorner.y));
    Mask& mask = maskObject.AddComponent<Mask>();
    off.onClick.Subscribe([&mask] { mask.WearMask(); });
}

void BuildHud(Scene& scene, LeveController& night, EndScreen& end) {
    // The dark closing in from the edges of the office view, under the monitor and every control.
    GameObject& dark = kit::MakeCanvas(scene, "OfficeVignette", -2);
    Image& vignette = kit::AddImage(dark, "Vignette", {960, 540}, {1920, 1080}, Color::White());
    vignette.sprite = SpriteOr("Images/office/vignette", 96, 54, {0, 0, 0, 0});
    vignette.raycastTarget = false;
    GameObject& hud = kit::MakeCanvas(scene, "HUD");
    BuildMask(hud);

    Text& time = kit::AddText(hud, "TimeText", "12:00 AM", 64, {1700, 70}, {400, 90}, TextAnchor::MiddleRight);
    time.color = {0.9f, 0.9f, 0.85f, 1};
    night.timeText = &time;

    Image& back = kit::AddImage(hud, "Flashlight", {260, 1000}, {420, 56}, Color::White());
    back.sprite = SpriteOr("Images/office/flashlightGaugeBack", 420, 56, {0.1f, 0.1f, 0.1f, 0.8f});
    back.raycastTarget = false;
    auto& ui = back.gameObject().AddComponent<FlashlightUI>();
    Image& gauge = kit::AddImage(back.gameObject(), "FlashlightGauge", {210, 28}, {400, 40}, Color::White());
    gauge.sprite = SpriteOr("Images/office/flashlightGauge", 400, 40, {0.95f, 0.85f, 0.3f, 1});
    gauge.type = Image::Type::Filled;
    gauge.fillMethod = Image::FillMethod::Horizontal;
    gauge.fillOrigin = Image::kOriginLeft;
    gauge.raycastTarget = false;
    ui.charge = &gauge;
    Image& over = kit::AddImage(hud, "FlashlightOver", {540, 990}, {110, 110}, Color::White());
    over.sprite = SpriteOr("Images/office/flashlightOver", 130, 130, {0.85f, 0.1f, 0.1f, 1});
    over.raycastTarget = false;
    over.gameObject().SetActive(false);
    ui.flashLightOverImage = &over;

    Button& pause = kit::AddButton(hud, "PauseButton", "II", {90, 80}, {110, 110}, {0.15f, 0.15f, 0.18f, 0.8f});
    pause.onClick.Subscribe([&end] { end.Pause(); });
    Button& camera = kit::AddButton(hud, "CameraButton", "CAM", {1760, 1020}, {260, 90}, {0.12f, 0.18f, 0.22f, 0.85f});
    camera.onClick.Subscribe([&night] { night.openCameraMenu(); });
}

// The pause and end screens come from their layout; the code gives their buttons something to do.
void BuildScreens(Scene& scene, EndScreen& end) {
    Layout::Build(scene, "Layouts/NightScreens");
    auto screen = [&](const std::string& name) -> GameObject& {
        for (auto& root : scene.roots())
            if (root->name() == name) {
                Layout::OnClick(*root, "MainMenuButton", [&end] { end.OpenMainMenu(); });
                // The keyboard's focus stays on the screen's own buttons, not on the HUD it covers; Escape is the
                // night's own business (it pauses and resumes), so the layer has no way back.
                root->AddComponent<MenuLayer>().depth = 1;
                return *root;
            }
        throw LayoutError("Layouts/NightScreens has no screen " + name);
    };
    end.PauseScreen = &screen("PauseScreen");
    Layout::OnClick(*end.PauseScreen, "ResumeButton", [&end] { end.Resume(); });
    end.WinScreen = &screen("WinScreen");
    end.LoseScreen = &screen("LoseScreen");
    end.FinalScreen = &screen("FinalScreen");
    end.EndlessEndScreen = &screen("EndlessEndScreen");
    end.endlessResult = &Layout::Get<Text>(*end.EndlessEndScreen, "EndlessResult");
    Share& share = end.gameObject().AddComponent<Share>();
    share.clock = [] {
        const LeveController* night = LeveController::Instance;
        return night ? std::pair{night->Hour(), night->Min()} : std::pair{0, 0};
    };
    for (GameObject* shown : {end.WinScreen, end.EndlessEndScreen})
        Layout::OnClick(*shown, "ShareButton", [&share] { share.ShareText(); });
}

}  // namespace

void BuildGameScene(Scene& scene) {
    // The controller comes first: its start work must run before anything else's in the scene.
    GameObject& controllerObject = scene.CreateRoot("LeveController");
    auto& sound = controllerObject.AddComponent<AudioSource>();
    sound.playOnAwake = false;
    LeveController& night = controllerObject.AddComponent<LeveController>();
    night.flashlightAudio = Clip("flashlight");
    night.maskInAudio = Clip("maskIn");
    night.maskOutAudio = Clip("maskOut");
    night.camMenuOpenClose = Clip("camera");
    night.victoryAudio = Clip("victory");
    // No footstep of its own on a move: NightSounds plays the walker's own, from where he is.
    night.enemies = GameSceneOptions::enemies;
    night.createEnemies = NightEnemies::CreateUpdators;

    // The manager before Bob and everything else that asks where the enemies stand.
    GameObject& managerObject = scene.CreateRoot("EnemyManager");
    managerObject.AddComponent<AudioSource>().playOnAwake = false;
    EnemyManager& manager = managerObject.AddComponent<EnemyManager>();

    GameObject& office = BuildOffice(scene, night);
    GameObject* figures = nullptr;
    night.cameraView = &game::BuildMonitor(scene, figures);
    NightEnemies::WatchMonitor(*night.cameraView);
    game::BuildCast(scene, manager, *figures, office, GameSceneOptions::enemies);
    EndScreen& end = scene.CreateRoot("EndScreen").AddComponent<EndScreen>();
    BuildHud(scene, night, end);
    end.Hud = scene.Find("HUD");
    // Bob's controller walks him on after the night, on his own object; unseen, as the world's camera goes.
    end.Kept = {&controllerObject, &managerObject, scene.FindPath("Bob")};
    BuildScreens(scene, end);
    game::BuildNightSounds(scene);
    game::BuildCallSubtitles(scene);
    game::BuildHints(scene);
}

void RegisterGameScene() {
    SceneManager::Register("Game", BuildGameScene);
    RegisterNewspapers();
}

}  // namespace hollowtide
