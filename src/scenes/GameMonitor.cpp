// The camera monitor of the night: the picture on the left, a map of the rooms on the right, the light under the
// picture and the shock under the map. Laid out around the HUD: the pause button, the clock, the flashlight gauge,
// the mask bar and the camera button keep their places on top of the panel.
#include <memory>
#include <string>

#include "night/CameraDark.h"
#include "night/CameraView.h"
#include "night/OutdoorCameraDark.h"
#include "night/WhiteNoise.h"
#include "progress/EnemyRoster.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LocalizedText.h"
#include "scenes/GameSceneParts.h"
#include "scenes/SceneKit.h"

namespace hollowtide::game {

using namespace ht;

namespace {

// The picture keeps the cameras' 16:9.
constexpr Vec2 kPictureCenter{700, 530}, kPictureSize{1200, 675};
// The map: three columns of buttons big enough for a thumb.
constexpr float kMapLeft = 1370, kMapTop = 200, kCellW = 166, kCellH = 104, kGap = 10;
constexpr Color kMapButton{0.1f, 0.16f, 0.2f, 0.95f};
constexpr Color kShockColor{0.45f, 0.32f, 0.05f, 0.95f};
constexpr Color kLightColor{0.16f, 0.3f, 0.22f, 0.95f};

AudioClipPtr Clip(const std::string& name) { return Assets::LoadClip("Audio/monitor/" + name); }

Image& Overlay(GameObject& parent, const std::string& name, const std::string& sprite) {
    GameObject& o = kit::AddStretched(parent, name);
    Image& image = o.AddComponent<Image>();
    image.sprite = SpriteOr(sprite, 64, 36, {0.01f, 0.01f, 0.02f, 1});
    image.raycastTarget = false;
    return image;
}

CameraDark& AddDark(GameObject& picture, const std::string& name, const std::string& sprite) {
    Image& image = Overlay(picture, name, sprite);
    image.gameObject().SetActive(false);
    CameraDark& dark = image.gameObject().AddComponent<CameraDark>();
    dark.image = &image;
    return dark;
}

// A burst of static: frames of noise for a fifth of a second, then clear; its hiss plays as it shows.
void AddWhiteNoise(GameObject& panel, CameraView& view) {
    Image& noise = kit::AddImage(panel, "WhiteNoise", kPictureCenter, kPictureSize, Color::White());
    noise.raycastTarget = false;
    GameObject& o = noise.gameObject();
    o.AddComponent<WhiteNoise>();
    auto& hiss = o.AddComponent<AudioSource>();
    hiss.clip = Clip("hiss");
    auto flicker = std::make_shared<AnimationClip>("Flicker", 0.36f);
    std::vector<SpriteKeyframe> frames;
    for (int i = 0; i < 6; ++i)
        frames.push_back({i * 0.05f, SpriteOr("Images/monitor/noise" + std::to_string(i % 4), 240, 135, {0.5f, 0.5f, 0.5f, 1})});
    flicker->Sprites("", AnimatedProperty::ImageSprite, std::move(frames));
    flicker->Curve("", AnimatedProperty::GraphicAlpha, {{0, 0.9f}, {0.25f, 0.6f}, {0.36f, 0}});
    o.AddComponent<Animation>().clip = flicker;
    view.whiteNoise = &o;
}

void AddMapButton(GameObject& map, CameraView& view, const std::string& room, int index) {
    const int column = index % 3, row = index / 3;
    const Vec2 center{kCellW / 2 + column * (kCellW + kGap), kCellH / 2 + row * (kCellH + kGap)};
    Button& button = kit::AddButton(map, "Cam " + room, "", center, {kCellW, kCellH}, kMapButton);
    GameObject& label = *button.gameObject().Find("Label");
    Text& text = *label.GetComponent<Text>();
    text.fontSize = 24;
    auto& localized = label.AddComponent<LocalizedText>();
    localized.table = "Cameras";
    localized.key = room;
    button.onClick.Subscribe([&view, room] { view.OpenCam(room); });
}

}  // namespace

CameraView& BuildMonitor(Scene& scene, GameObject*& figures) {
    GameObject& panel = kit::MakeCanvas(scene, "CameraView", -1);
    auto& sound = panel.AddComponent<AudioSource>();
    sound.playOnAwake = false;
    CameraView& view = panel.AddComponent<CameraView>();
    view.cameraLightAudio = Clip("light");
    view.cameraSwitchAudio = Clip("switch");
    view.shockAudio = Clip("shock");

    // The screen behind the panel: it also keeps fingers off the office while the monitor is up.
    Image& back = kit::AddImage(panel, "MonitorBack", {960, 540}, {1920, 1080}, Color::White());
    back.sprite = SpriteOr("Images/monitor/back", 192, 108, {0.03f, 0.04f, 0.05f, 1});

    Image& frame = kit::AddImage(panel, "CameraFrame", kPictureCenter, kPictureSize + Vec2{24, 24},
                                 {0.16f, 0.18f, 0.2f, 1});
    frame.raycastTarget = false;
    Image& picture = kit::AddImage(panel, "CameraImage", kPictureCenter, kPictureSize, Color::White());
    picture.raycastTarget = false;
    view.cameraImage = &picture;
    GameObject& pictureObject = picture.gameObject();

    // Over the picture, in drawing order: the closed right door, the figures, then the darkness over them all.
    Image& door = Overlay(pictureObject, "CameraRightDoor", "Images/cameras/closedDoor");
    door.gameObject().GetComponent<RectTransform>()->SetAnchors({0.64f, 0.1f}, {0.84f, 0.86f});
    door.gameObject().SetActive(false);
    view.officeRightDoor = &door.gameObject();
    figures = &kit::AddStretched(pictureObject, "Enemies");

    Image& outdoor = Overlay(pictureObject, "OutdoorDark", "Images/monitor/outdoorDark");
    outdoor.color = {1, 1, 1, 0.8f};
    outdoor.gameObject().SetActive(false);
    view.outdoorCameraDark = &outdoor.gameObject().AddComponent<OutdoorCameraDark>();
    view.cameraDark = &AddDark(pictureObject, "VentDark", "Images/monitor/ventDark");
    view.generatorDark = &AddDark(pictureObject, "GeneratorDark", "Images/monitor/generatorDark");
    // The monitor's own look over everything on the picture: scan lines and a vignette.
    Image& lines = kit::AddStretched(pictureObject, "Scanlines").AddComponent<Image>();
    lines.sprite = SpriteOr("Images/monitor/scanlines", 64, 36, {0, 0, 0, 0});
    lines.raycastTarget = false;

    Text& title = kit::AddText(panel, "CameraText", "", 46, {700, 150}, {1000, 64}, TextAnchor::MiddleCenter);
    title.color = {0.85f, 0.95f, 0.85f, 1};
    title.raycastTarget = false;
    view.cameraText = &title;

    Image& rec = kit::AddImage(panel, "RecDot", {150, 235}, {26, 26}, Color::White());
    rec.sprite = SpriteOr("Images/monitor/rec", 32, 32, {0.9f, 0.1f, 0.1f, 1});
    rec.raycastTarget = false;

    GameObject& map = kit::AddRect(panel, "Map", {kMapLeft + (3 * kCellW + 2 * kGap) / 2, kMapTop + 2.5f * (kCellH + kGap)},
                                   {3 * kCellW + 2 * kGap, 5 * (kCellH + kGap)});
    int index = 0;
    for (const char* room : kCameraRooms) AddMapButton(map, view, room, index++);

    // The shock shares the map's last row, beside the generator it sits next to on the map.
    Button& shock = kit::AddButton(map, "ShockButton", "", {kCellW + kGap + (2 * kCellW + kGap) / 2, 4 * (kCellH + kGap) + kCellH / 2},
                                   {2 * kCellW + kGap, kCellH}, kShockColor);
    Image& bolt = kit::AddImage(shock.gameObject(), "ShockIcon", {(2 * kCellW + kGap) / 2, kCellH / 2}, {80, 80}, Color::White());
    bolt.sprite = SpriteOr("Images/monitor/shock", 80, 80, {1, 0.85f, 0.2f, 1});
    bolt.raycastTarget = false;
    view.shockButton = &shock;

    Button& light = kit::AddButton(panel, "LightButton", "", {700, 925}, {360, 84}, kLightColor);
    Image& bulb = kit::AddImage(light.gameObject(), "LightIcon", {180, 42}, {72, 72}, Color::White());
    bulb.sprite = SpriteOr("Images/monitor/light", 72, 72, {1, 1, 0.7f, 1});
    bulb.raycastTarget = false;
    light.gameObject().SetActive(false);
    view.lightButton = &light;

    AddWhiteNoise(panel, view);
    panel.SetActive(false);
    view.DecodeAhead();
    return view;
}

}  // namespace hollowtide::game
