// The cast of the night: every enemy's figure on the cameras and in the office, the jumpscares, Bob on the office
// wall, the phone on the desk, and the scripted touches (the fool outdoors, the gift, the ghost, the closed right
// door). World units are 100 office pixels; the office's doorways are centred at x -10 and 10, 3 x 6.4 units.
#include <memory>
#include <string>
#include <vector>

#include "enemies/BobController.h"
#include "enemies/EnemyManager.h"
#include "night/Ghost.h"
#include "night/GhostImage.h"
#include "night/Gift.h"
#include "progress/Parameters.h"
#include "night/Phone.h"
#include "night/UniqueEventsController.h"
#include "progress/EnemyRoster.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/GameSceneParts.h"

namespace hollowtide::game {

using namespace ht;

namespace {

// Drawing orders in the office: the picture 0, the computer and what stands behind a doorway's darkness 1, the
// darkness 2, what stands in the room in front of it 3, jumpscares over everything.
constexpr int kBehindDark = 1, kInRoom = 3, kJumpscare = 30;

// How far from the camera a room's floor is: the bottom of a standing figure and its height, as fractions of
// the picture, and the part of the picture across which the room's floor runs at that line, where the enemies'
// slots are spread. The pictures under tools/art are rendered to these numbers.
struct Depth {
    float floor, height, left = 0, right = 1;
};

Depth DepthOf(const std::string& room) {
    if (room.starts_with("vent")) return {0.02f, 0.9f};  // a face filling the duct
    if (room == "scene") return {0.3f, 0.5f};            // up on the stage
    if (room == "coridor") return {0.22f, 0.42f, 0.16f, 0.66f};
    if (room == "storage") return {0.1f, 0.58f, 0.19f, 0.73f};
    if (room == "main hall2") return {0.02f, 0.6f};      // on the floor before the office's right door
    if (room == "generator") return {0.06f, 0.7f, 0.05f, 0.8f};
    if (room == "toilet2") return {0.1f, 0.64f, 0.05f, 0.8f};
    if (room == "toilet1") return {0.1f, 0.64f};
    return {0.1f, 0.58f};
}

SpritePtr Character(const std::string& name, int w = 200, int h = 400) {
    return SpriteOr("Images/charapters/" + name, w, h, {0.3f, 0.25f, 0.2f, 1});
}

void AddCameraFigure(GameObject& figures, const EnemyEntry& enemy, const std::string& room) {
    GameObject& o = figures.AddChild(enemy.prefix + room);
    const Depth d = DepthOf(room);
    // The picture is 16:9 and a figure 1:2, so its width is a quarter and a bit of its height in anchor units.
    const float halfWidth = d.height * 0.5f * 9 / 16 / 2;
    const float x = room.starts_with("vent") ? 0.5f : d.left + enemy.slot * (d.right - d.left);
    o.AddComponent<RectTransform>().SetAnchors({x - halfWidth, d.floor}, {x + halfWidth, d.floor + d.height});
    Image& image = o.AddComponent<Image>();
    image.sprite = Character(std::string(enemy.picture) + "/" + room);
    image.preserveAspect = true;
    image.raycastTarget = false;
    o.SetActive(false);
}

// The fool's figure spans the whole outdoor picture, so that the anchors his poses set are fractions of it.
Image& AddFool(GameObject& figures, UniqueEventsController& events) {
    GameObject& fool = figures.AddChild("fool outdoor");
    fool.AddComponent<RectTransform>().Stretch();
    GameObject& picture = fool.AddChild("FoolImage");
    picture.AddComponent<RectTransform>().SetAnchors(events.foolAnchorMMin[0], events.foolAnchorMax[0]);
    Image& image = picture.AddComponent<Image>();
    image.sprite = SpriteOr("Images/events/fool0", 160, 330, {0.6f, 0.2f, 0.5f, 1});
    image.raycastTarget = false;
    fool.SetActive(false);
    return image;
}

GameObject& WorldSprite(GameObject& parent, const std::string& name, SpritePtr sprite, Vec2 at, float scale,
                        int order) {
    GameObject& o = parent.AddChild(name);
    o.transform.localPosition = {at.x, at.y, 0};
    o.transform.localScale = {scale, scale, 1};
    o.AddComponent<SpriteRenderer>(std::move(sprite), order);
    return o;
}

GameObject& OfficeFigure(GameObject& parent, const std::string& name, const std::string& picture, Vec2 at,
                         float scale, int order) {
    GameObject& o = WorldSprite(parent, name, Character(picture), at, scale, order);
    o.SetActive(false);
    return o;
}

// Ronald slips back into the corridor and fades. Once he is out of sight the figure goes and is put back as it
// stood, ready for his next visit to the door: the manager's own hiding comes at the clip's very end, when the
// playback may not have got there yet, so the clip does not wait for it.
void AddRonaldEscape(GameObject& figure) {
    const float x = figure.transform.localPosition.x;
    auto escape = std::make_shared<AnimationClip>("RonaldEscape", 1.0f);
    escape->Curve("", AnimatedProperty::PositionX, {{0, x}, {0.2f, x + 0.3f}, {0.9f, x - 2.2f}});
    escape->Curve("", AnimatedProperty::SpriteRendererAlpha, {{0, 1}, {0.3f, 1}, {0.9f, 0}});
    const AnimationClip* raw = escape.get();
    escape->AddEvent(0.92f, [raw](GameObject& animated) {
        animated.SetActive(false);
        raw->Sample(animated, 0);
    });
    auto& animation = figure.AddComponent<Animation>();
    animation.playAutomatically = false;
    animation.clip = escape;
}

// A jumpscare fills the recentred view: a burst of rendered frames as the enemy lunges, a shake, a scream.
constexpr int kJumpscareFrames = 4;
constexpr float kJumpscareFrameTimes[kJumpscareFrames] = {0, 0.07f, 0.14f, 0.24f};

void AddJumpscare(GameObject& office, const std::string& name, const std::string& picture,
                  const std::string& scream) {
    auto frame = [&](int i) {
        return SpriteOr("Images/attacks/" + picture + std::to_string(i), 840, 480, {0.5f, 0.05f, 0.05f, 1});
    };
    GameObject& o = WorldSprite(office, name, frame(0), {0, 0}, 2.5f, kJumpscare);
    auto& source = o.AddComponent<AudioSource>();
    source.clip = Assets::LoadClip("Audio/screams/" + scream);
    auto shake = std::make_shared<AnimationClip>("Shake", 0.8f);
    std::vector<SpriteKeyframe> frames;
    for (int i = 0; i < kJumpscareFrames; ++i) frames.push_back({kJumpscareFrameTimes[i], frame(i)});
    shake->Sprites("", AnimatedProperty::SpriteRendererSprite, std::move(frames));
    shake->Curve("", AnimatedProperty::PositionX,
                 {{0, 0}, {0.05f, 0.2f}, {0.1f, -0.2f}, {0.15f, 0.18f}, {0.2f, -0.18f}, {0.3f, 0.12f}, {0.4f, -0.12f},
                  {0.55f, 0.06f}, {0.8f, 0}});
    shake->Curve("", AnimatedProperty::PositionY, {{0, -0.2f}, {0.12f, 0.06f}, {0.8f, 0}});
    o.AddComponent<Animation>().clip = shake;
    o.SetActive(false);
}

void BuildOfficeFigures(GameObject& officeEnemies) {
    // At the left doorway, in the dark that the flashlight lifts: each picture fills the doorway's opening.
    OfficeFigure(officeEnemies, "bert left door", "bert/left door", {-10.0f, 0.05f}, 1.5f, kBehindDark);
    OfficeFigure(officeEnemies, "new bert left door", "newBert/left door", {-10.0f, 0.05f}, 1.5f, kBehindDark);
    AddRonaldEscape(
        OfficeFigure(officeEnemies, "ronald left door", "ronald/left door", {-10.0f, 0.05f}, 1.5f, kBehindDark));
    // Further off, through the right doorway.
    OfficeFigure(officeEnemies, "bert main hall2", "bert/right door", {10.0f, -0.6f}, 1.2f, kBehindDark);
    // Inside the office, no light needed: he towers behind the desk.
    OfficeFigure(officeEnemies, "bert office", "bert/office", {4.8f, 1.0f}, 2.4f, kInRoom);
    GameObject& vent = WorldSprite(officeEnemies, "new ronald vent", Character("newRonald/vent", 200, 130),
                                   {-7.2f, -2.2f}, 1.0f, kInRoom);
    vent.SetActive(false);

    AddJumpscare(officeEnemies, "bert attack", "bert", "bert");
    AddJumpscare(officeEnemies, "new bert attack", "newBert", "newBert");
    AddJumpscare(officeEnemies, "ronald attack", "ronald", "ronald");
    AddJumpscare(officeEnemies, "new ronald attack", "newRonald", "newRonald");
    AddJumpscare(officeEnemies, "new garry attack", "newGarry", "newGarry");
    AddJumpscare(officeEnemies, "bob attack", "bob", "bob");
}

void BuildBob(Scene& scene, bool enemies) {
    GameObject& bob = scene.CreateRoot("Bob");
    // His first pose, where his controller's first step expects him.
    bob.transform.localPosition = {-4.3f, 0.1f, 0};
    bob.AddComponent<SpriteRenderer>(SpriteOr("Images/charapters/bob/bob1", 250, 500, {0.1f, 0.1f, 0.1f, 1}),
                                     kBehindDark);
    if (enemies) bob.AddComponent<BobController>();
}

void BuildPhone(Scene& scene) {
    GameObject& phone = scene.CreateRoot("Phone");
    phone.transform.localPosition = {3.4f, -3.05f, 0};
    phone.AddComponent<SpriteRenderer>(SpriteOr("Images/office/phone", 150, 90, {0.1f, 0.1f, 0.1f, 1}), 2);
    phone.AddComponent<BoxCollider2D>();
    auto& ring = phone.AddComponent<AudioSource>();
    ring.clip = Assets::LoadClip("Audio/phone/ring");
    phone.AddComponent<Phone>();
    // The Endless and Custom Nightmares have no call: no phone on the desk rings in vain.
    if (Parameters::CurrentNight > 7) phone.SetActive(false);
}

Gift& BuildGift(Scene& scene) {
    GameObject& o = scene.CreateRoot("Gift");
    o.transform.localPosition = {-3.3f, -2.9f, 0};
    o.AddComponent<BoxCollider2D>(Vec2{1.3f, 1.2f});
    auto& sound = o.AddComponent<AudioSource>();
    sound.clip = Assets::LoadClip("Audio/event/gift");
    sound.playOnAwake = false;
    Gift& gift = o.AddComponent<Gift>();
    gift.close = &WorldSprite(o, "GiftClosed", SpriteOr("Images/events/giftClosed", 130, 120, {0.7f, 0.1f, 0.2f, 1}),
                              {0, 0}, 1, 2);
    gift.open = &WorldSprite(o, "GiftOpen", SpriteOr("Images/events/giftOpen", 130, 120, {0.9f, 0.8f, 0.3f, 1}),
                             {0, 0}, 1, 2);
    gift.open->SetActive(false);
    o.SetActive(false);
    return gift;
}

// The ghost: a pale face at the window to tap, and the figure it calls out by the right doorway, which the
// right door's light (or a tap) sends away. The figure's leave ends by removing its place, "GhostPlace".
Ghost& BuildGhost(Scene& scene) {
    GameObject& trigger = scene.CreateRoot("Ghost");
    trigger.transform.localPosition = {3.0f, 3.5f, 0};
    trigger.AddComponent<SpriteRenderer>(SpriteOr("Images/events/ghostFace", 70, 80, {0.8f, 0.85f, 0.9f, 0.5f}), 1);
    trigger.AddComponent<BoxCollider2D>(Vec2{1.0f, 1.0f});
    Ghost& ghost = trigger.AddComponent<Ghost>();
    trigger.SetActive(false);

    GameObject& place = scene.CreateRoot("GhostPlace");
    GameObject& figure = WorldSprite(place, "GhostFigure", SpriteOr("Images/events/ghost", 220, 440, {0.8f, 0.85f, 0.9f, 0.6f}),
                                     {7.2f, 0.0f}, 1.1f, kInRoom);
    figure.AddComponent<BoxCollider2D>();
    GhostImage& image = figure.AddComponent<GhostImage>();
    auto& animator = figure.AddComponent<Animator>();
    auto appear = std::make_shared<AnimationClip>("Appear", 1.0f);
    appear->Curve("", AnimatedProperty::SpriteRendererAlpha, {{0, 0}, {1.0f, 0.85f}});
    auto leave = std::make_shared<AnimationClip>("Leave", 1.2f);
    leave->Curve("", AnimatedProperty::SpriteRendererAlpha, {{0, 0.85f}, {1.2f, 0}});
    leave->Curve("", AnimatedProperty::PositionY, {{0, 0}, {1.2f, 0.8f}});
    leave->AddEvent(1.2f, [&image](GameObject&) { image.OnDisapear(); });
    animator.AddState("Appear", appear);
    animator.AddState("Leave", leave);
    animator.AddParameter("Present", true);
    animator.AddTransition("Appear", "Present", false, "Leave");
    figure.SetActive(false);
    ghost.ghost = &figure;
    return ghost;
}

}  // namespace

void BuildCast(Scene& scene, EnemyManager& manager, GameObject& figures, GameObject& office, bool enemies) {
    manager.ronaldEscape = Assets::LoadClip("Audio/enemies/ronaldEscape");
    manager.garryQuacking = Assets::LoadClip("Audio/enemies/quack");
    manager.Enemies = &figures;
    // A figure in every camera room an enemy's walk can take him to.
    for (const EnemyEntry& enemy : kEnemyRoster)
        for (const char* room : CameraRoomsOf(enemy)) AddCameraFigure(figures, enemy, room);

    GameObject& officeEnemies = scene.CreateRoot("OfficeEnemies");
    manager.OfficeEnemies = &officeEnemies;
    BuildOfficeFigures(officeEnemies);
    WorldSprite(office, "Vent", SpriteOr("Images/office/vent", 200, 130, {0.2f, 0.2f, 0.22f, 1}), {-7.2f, -2.2f}, 1, 1);

    BuildBob(scene, enemies);
    BuildPhone(scene);

    GameObject& closed = WorldSprite(office, "OfficeRightDoor",
                                     SpriteOr("Images/office/closedDoor", 300, 640, {0.3f, 0.25f, 0.2f, 1}), {10, 0.4f}, 1,
                                     kInRoom);
    GameObject& eventsObject = scene.CreateRoot("UniqueEvents");
    eventsObject.AddComponent<AudioSource>().playOnAwake = false;
    auto& events = eventsObject.AddComponent<UniqueEventsController>();
    events.foolImage = &AddFool(figures, events);
    events.gift = &BuildGift(scene);
    events.ghost = &BuildGhost(scene);
    events.officeRightDoor = &closed;
}

}  // namespace hollowtide::game
