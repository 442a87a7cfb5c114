#include <gtest/gtest.h>

#include "RenderFixture.h"

namespace ht::test {
namespace {

using Log = std::vector<std::string>;

// World: a tappable collider at the centre of the screen (a 2 x 2 unit sprite). UI: a button over part of it.
class HitTesting : public PointerFixture {
protected:
    void BuildWorldAndButton() {
        Camera::CreateMain(*scene);
        GameObject& door = MakeSprite(*scene, "Door", {0, 0}, 200, 200, Color::White());
        door.AddComponent<BoxCollider2D>();
        door.AddComponent<Tappable>(log, "Door");
        GameObject& canvas = MakeCanvas(*scene, "Canvas");
        GameObject& button = MakeBox(canvas, "Button", {900, 400, 120, 120});  // covers the collider's top
        button.AddComponent<Tappable>(log, "Button");
        scene->GoLive();
    }
};

TEST_F(HitTesting, UiLiesOverTheWorld) {
    BuildWorldAndButton();
    EXPECT_EQ(Hit({960, 480}), scene->Find("Button"));  // both there: the UI wins
    EXPECT_EQ(Hit({960, 600}), scene->Find("Door"));    // only the collider
    EXPECT_EQ(Hit({100, 100}), nullptr);
}

TEST_F(HitTesting, AnyUiElementBlocksTheWorldUnlessItTakesNoHits) {
    Camera::CreateMain(*scene);
    GameObject& door = MakeSprite(*scene, "Door", {0, 0}, 200, 200, Color::White());
    door.AddComponent<BoxCollider2D>();
    door.AddComponent<Tappable>(log, "Door");
    GameObject& canvas = MakeCanvas(*scene, "Canvas");
    GameObject& shade = MakeBox(canvas, "Shade", {0, 0, 1920, 1080}, Color::Clear());  // no WantsPointer
    scene->GoLive();

    EXPECT_EQ(Hit({960, 540}), nullptr);
    Tap({960, 540});
    EXPECT_TRUE(log.empty());

    shade.GetComponent<Box>()->raycastTarget = false;
    EXPECT_EQ(Hit({960, 540}), &door);
}

TEST_F(HitTesting, TheTopmostUiElementWins) {
    GameObject& low = MakeCanvas(*scene, "Low", 0);
    GameObject& high = MakeCanvas(*scene, "High", 5);
    GameObject& back = MakeCanvas(*scene, "Back", -1);  // later in the hierarchy but sorted under the others
    for (GameObject* canvas : {&low, &high, &back}) {
        MakeBox(*canvas, canvas->name() + "A", {0, 0, 200, 200}).AddComponent<Tappable>(log, "");
        MakeBox(*canvas, canvas->name() + "B", {100, 100, 200, 200}).AddComponent<Tappable>(log, "");
    }
    scene->GoLive();
    EXPECT_EQ(Hit({150, 150})->name(), "HighB");  // highest canvas, then the later sibling
    EXPECT_EQ(Hit({50, 50})->name(), "HighA");
    high.SetActive(false);
    EXPECT_EQ(Hit({150, 150})->name(), "LowB");
    low.GetComponent<Canvas>()->sortingOrder = -2;
    EXPECT_EQ(Hit({150, 150})->name(), "BackB");
    // A child draws over its parent, so it is hit first.
    GameObject& child = MakeBox(*scene->Find("BackA"), "Child", {0, 0, 50, 50});
    child.AddComponent<Tappable>(log, "");
    EXPECT_EQ(Hit({20, 20}), &child);
}

TEST_F(HitTesting, TheTopmostColliderWins) {
    Camera::CreateMain(*scene);
    // "High" comes first in the hierarchy but sorts above; "Later" ties with "Tie" and is later.
    GameObject& high = MakeSprite(*scene, "High", {0, 0}, 200, 200, Color::White(), 5);
    GameObject& low = MakeSprite(*scene, "Low", {0.5f, 0}, 200, 200, Color::White(), 1);
    GameObject& tie = MakeSprite(*scene, "Tie", {5, 0}, 200, 200, Color::White());
    GameObject& later = MakeSprite(*scene, "Later", {5.5f, 0}, 200, 200, Color::White());
    for (GameObject* o : {&high, &low, &tie, &later}) {
        o->AddComponent<BoxCollider2D>();
        o->AddComponent<Tappable>(log, o->name());
    }
    scene->GoLive();
    EXPECT_EQ(Hit({1000, 540}), &high);  // world x 0.4: both High and Low
    EXPECT_EQ(Hit({1100, 540}), &low);   // world x 1.4: Low only
    EXPECT_EQ(Hit({1480, 540}), &later); // world x 5.2: both Tie and Later
    EXPECT_EQ(Hit({1400, 540}), &tie);   // world x 4.4: Tie only
}

TEST_F(HitTesting, ColliderSizeOffsetAndScale) {
    Camera::CreateMain(*scene);
    GameObject& zone = scene->CreateRoot("Zone");
    zone.transform.localPosition = {2, 1, 0};
    zone.transform.localScale = {2, 1, 1};
    zone.AddComponent<BoxCollider2D>(Vec2{1, 1}, Vec2{1, 0});  // 2 x 1 units centred on (4, 1)
    zone.AddComponent<Tappable>(log, "Zone");
    scene->GoLive();
    const Rect b = zone.GetComponent<BoxCollider2D>()->Bounds();
    EXPECT_FLOAT_EQ(b.x, 3);
    EXPECT_FLOAT_EQ(b.y, 0.5f);
    EXPECT_FLOAT_EQ(b.w, 2);
    EXPECT_FLOAT_EQ(b.h, 1);
    EXPECT_EQ(Hit({960 + 390, 440}), &zone);     // world (3.9, 1)
    EXPECT_EQ(Hit({960 + 290, 440}), nullptr);   // world (2.9, 1)
    // Without a camera nothing in the world can be hit.
    scene->Find("MainCamera")->SetActive(false);
    EXPECT_EQ(Hit({960 + 390, 440}), nullptr);
}

TEST_F(HitTesting, AClipHidesWhatLiesOutsideIt) {
    GameObject& canvas = MakeCanvas(*scene, "Canvas");
    GameObject& behind = MakeBox(canvas, "Behind", {0, 0, 1920, 1080});
    behind.AddComponent<Tappable>(log, "Behind");
    GameObject& view = MakeUi(canvas, "View", {100, 100, 400, 300});
    view.AddComponent<RectMask2D>();
    GameObject& content = MakeBox(view, "Content", {0, 0, 1920, 200});  // much wider than the view
    content.AddComponent<Tappable>(log, "Content");
    GameObject& inner = MakeUi(content, "Inner", {0, 0, 1920, 200});
    inner.AddComponent<RectMask2D>();
    GameObject& item = MakeBox(inner, "Item", {50, 150, 100, 200});  // reaches below its own mask
    item.AddComponent<Tappable>(log, "Item");
    scene->GoLive();

    EXPECT_EQ(Hit({300, 200}), &content);  // inside the view
    EXPECT_EQ(Hit({800, 200}), &behind);   // on the content but outside the view: clipped away
    EXPECT_EQ(Hit({150, 280}), &item);     // inside both masks
    EXPECT_EQ(Hit({150, 320}), &behind);   // inside the view, below the content's mask
}

TEST_F(HitTesting, InactiveOrDestroyedElementsTakeNoHit) {
    BuildWorldAndButton();
    GameObject& button = *scene->Find("Button");
    button.SetActive(false);
    EXPECT_EQ(Hit({960, 480}), scene->Find("Door"));
    button.SetActive(true);
    scene->Find("Canvas")->SetActive(false);
    EXPECT_EQ(Hit({960, 480}), scene->Find("Door"));
    scene->Find("Canvas")->SetActive(true);
    GameObject::Destroy(button);  // pending until the end of the frame: already gone for the pointer
    EXPECT_EQ(Hit({960, 480}), scene->Find("Door"));
    GameObject::Destroy(*scene->Find("Door")->GetComponent<BoxCollider2D>());
    EXPECT_EQ(Hit({960, 480}), nullptr);
}

TEST_F(HitTesting, APressGoesToTheNearestAncestorThatWantsIt) {
    GameObject& canvas = MakeCanvas(*scene, "Canvas");
    GameObject& panel = MakeUi(canvas, "Panel", {0, 0, 1920, 1080});
    panel.AddComponent<Tappable>(log, "Panel");
    GameObject& button = MakeBox(panel, "Button", {100, 100, 300, 100});
    auto& tappable = button.AddComponent<Tappable>(log, "Button");
    GameObject& label = MakeBox(button, "Label", {10, 10, 200, 50});  // a graphic with no pointer calls
    scene->GoLive();

    EXPECT_EQ(Hit({150, 130}), &button);
    Tap({150, 130});
    EXPECT_EQ(log, (Log{"Button:Down", "Button:Up", "Button:Click"}));
    EXPECT_FLOAT_EQ(tappable.last.position.x, 150);

    // An inactive receiver passes the press further up.
    log.clear();
    GameObject::Destroy(tappable);
    scene->ProcessDestroys();
    EXPECT_EQ(Hit({150, 130}), &panel);
    (void)label;
}

using PressAndRelease = HitTesting;

TEST_F(PressAndRelease, ATapIsDownUpAndClick) {
    BuildWorldAndButton();
    Input::FingerDown(0, {960, 600});
    Frame();
    EXPECT_EQ(log, (Log{"Door:Down"}));
    EXPECT_EQ(PointerRouter::PressedObject(0), scene->Find("Door"));
    Frame();  // held
    EXPECT_EQ(log.size(), 1u);
    Input::FingerUp(0, {970, 610});  // slid a little, still on it
    Frame();
    EXPECT_EQ(log, (Log{"Door:Down", "Door:Up", "Door:Click"}));
}

TEST_F(PressAndRelease, ReleasingElsewhereIsNoClick) {
    BuildWorldAndButton();
    Input::FingerDown(0, {960, 600});
    Frame();
    Input::FingerMove(0, {960, 480});
    Frame();
    Input::FingerUp(0, {960, 480});  // over the button now: it gets nothing, the door no click
    Frame();
    EXPECT_EQ(log, (Log{"Door:Down", "Door:Up"}));
    log.clear();
    Input::FingerDown(0, {960, 480});
    Frame();
    Input::FingerUp(0, {10, 10});
    Frame();
    EXPECT_EQ(log, (Log{"Button:Down", "Button:Up"}));
}

TEST_F(PressAndRelease, FingersAreIndependent) {
    BuildWorldAndButton();
    Input::FingerDown(0, {960, 600});
    Input::FingerDown(3, {960, 480});
    Frame();
    Input::FingerUp(3, {960, 480});
    Frame();
    Input::FingerUp(0, {960, 600});
    Frame();
    EXPECT_EQ(log, (Log{"Door:Down", "Button:Down", "Button:Up", "Button:Click", "Door:Up", "Door:Click"}));
}

TEST_F(PressAndRelease, ObjectsGoneOrHiddenMeanwhileGetNothing) {
    BuildWorldAndButton();
    Input::FingerDown(0, {960, 480});
    Frame();
    scene->Find("Button")->SetActive(false);
    Input::FingerUp(0, {960, 480});
    Frame();
    EXPECT_EQ(log, (Log{"Button:Down"}));

    log.clear();
    Input::FingerDown(1, {960, 600});
    Frame();
    GameObject::Destroy(*scene->Find("Door"));
    scene->ProcessDestroys();
    EXPECT_EQ(PointerRouter::PressedObject(1), nullptr);
    Input::FingerUp(1, {960, 600});
    Frame();
    EXPECT_EQ(log, (Log{"Door:Down"}));
}

TEST_F(PressAndRelease, ATapOnNothingPressesNothing) {
    BuildWorldAndButton();
    Tap({50, 50});
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(PointerRouter::PressedObject(0), nullptr);
}

// Where a finger can touch an object: a point of it on the screen that the hit test gives to it, or why not.
TEST_F(HitTesting, AFingerReachesOnlyTheVisibleUnobstructedPartOfAnObject) {
    Camera::CreateMain(*scene);
    auto tappable = [&](GameObject& o) -> GameObject& {
        o.AddComponent<BoxCollider2D>();
        o.AddComponent<Tappable>(log, o.name());
        return o;
    };
    GameObject& door = tappable(MakeSprite(*scene, "Door", {0, 0}, 200, 200, Color::White()));
    GameObject& edge = tappable(MakeSprite(*scene, "Edge", {10, 0}, 200, 200, Color::White()));  // 60 px of it on screen
    GameObject& far = tappable(MakeSprite(*scene, "Far", {30, 0}, 200, 200, Color::White()));
    GameObject& hidden = tappable(MakeSprite(*scene, "Hidden", {-5, 0}, 100, 100, Color::White()));
    hidden.SetActive(false);
    GameObject& bare = MakeSprite(*scene, "Bare", {-5, 3}, 100, 100, Color::White());  // a picture, no collider
    GameObject& under = tappable(MakeSprite(*scene, "Under", {-6, -3}, 100, 100, Color::White()));
    GameObject& canvas = MakeCanvas(*scene, "Canvas");
    MakeBox(canvas, "Lid", {900, 480, 120, 120}).AddComponent<Tappable>(log, "Lid");  // over the door's centre
    MakeBox(canvas, "Shade", {300, 740, 200, 200});  // over all of Under
    GameObject& label = MakeBox(canvas, "Label", {1500, 100, 200, 60});
    label.GetComponent<Box>()->raycastTarget = false;
    scene->GoLive();

    const FingerReach onDoor = PointerRouter::Reach(door);
    ASSERT_TRUE(onDoor.point) << onDoor.missed;
    EXPECT_EQ(Hit(*onDoor.point), &door) << "beside the lid, not under it";
    const FingerReach onEdge = PointerRouter::Reach(edge);
    ASSERT_TRUE(onEdge.point) << onEdge.missed;
    EXPECT_TRUE(PointerRouter::InView(*onEdge.point));
    EXPECT_EQ(Hit(*onEdge.point), &edge) << "the strip of it at the screen's edge";
    EXPECT_EQ(*PointerRouter::Reach(*scene->Find("Lid")).point, (Vec2{960, 540}));

    const std::pair<GameObject*, const char*> misses[] = {
        {&far, "off screen"}, {&hidden, "inactive"}, {&bare, "no collider"}, {&label, "no collider"},
        {&under, "covered by Canvas/Shade"}};
    for (auto [object, why] : misses) {
        const FingerReach reach = PointerRouter::Reach(*object);
        EXPECT_FALSE(reach.point) << object->name();
        EXPECT_EQ(reach.missed, why) << object->name();
    }
    // Panned to, the far object is in reach.
    scene->Find("MainCamera")->transform.localPosition = {30, 0, -10};
    EXPECT_EQ(PointerRouter::Reach(far).missed, "");
    EXPECT_TRUE(log.empty()) << "looking where to touch touches nothing";
}

TEST_F(PressAndRelease, LiftingEveryFingerReleasesEachPressedObjectWithoutAClick) {
    BuildWorldAndButton();
    Input::FingerDown(0, {960, 600});
    Input::FingerDown(1, {960, 480});
    Frame();
    PointerRouter::LiftAll(*scene);
    EXPECT_EQ(log, (Log{"Door:Down", "Button:Down", "Door:Up", "Button:Up"}));
    EXPECT_EQ(PointerRouter::PressedObject(0), nullptr);
    Input::Reset();
    Input::FingerUp(0, {960, 600});  // the real lift, later: nothing is left to end
    Frame();
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(PressAndRelease, ResetForgetsPresses) {
    BuildWorldAndButton();
    Input::FingerDown(0, {960, 600});
    Frame();
    PointerRouter::Reset();
    EXPECT_EQ(PointerRouter::PressedObject(0), nullptr);
    Input::FingerUp(0, {960, 600});
    Frame();
    EXPECT_EQ(log, (Log{"Door:Down"}));
}

TEST_F(HitTesting, ScreenCentres) {
    BuildWorldAndButton();
    GameObject& far = MakeSprite(*scene, "Sprite", {-2, 1}, 100, 100, Color::White());
    GameObject& nothing = scene->CreateRoot("Nothing");
    const auto button = PointerRouter::ScreenCenter(*scene->Find("Button"));
    ASSERT_TRUE(button);
    EXPECT_EQ(*button, (Vec2{960, 460}));
    scene->Find("Door")->GetComponent<BoxCollider2D>()->offset = {1, -1};
    EXPECT_EQ(PointerRouter::ScreenCenter(*scene->Find("Door")), (Vec2{1060, 640}));
    EXPECT_EQ(PointerRouter::ScreenCenter(far), (Vec2{760, 440}));
    EXPECT_FALSE(PointerRouter::ScreenCenter(nothing));

    for (auto [p, in] : {std::pair{Vec2{0, 0}, true}, {Vec2{1920, 1080}, true}, {Vec2{960, 540}, true},
                         {Vec2{-1, 5}, false}, {Vec2{5, 1081}, false}, {Vec2{1921, 0}, false}})
        EXPECT_EQ(PointerRouter::InView(p), in) << p.x << "," << p.y;
}

}  // namespace
}  // namespace ht::test
