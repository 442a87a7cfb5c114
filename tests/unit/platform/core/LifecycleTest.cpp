/*
 * Pins down the order in which components hear Awake, OnEnable, Start, Update, OnDisable and
 * OnDestroy as objects are made, switched, destroyed and unloaded, then checks name lookup and
 * world positions. Recorder components write their calls into the fixture's log, which the tests
 * compare whole, so order matters as much as presence. Scenes are built first, made live with
 * GoLive, then stepped with Frame, which runs starts, updates, routines, end of frame and destroys
 * in that order.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"

namespace ht::test {
namespace {

using Log = std::vector<std::string>;

class LifecycleTest : public CoreFixture {};

// Awake and OnEnable come as a pair per object, parent before child, whereas all the Starts run
// before the first Update because they are separate phases of the frame.
TEST_F(LifecycleTest, AwakeOnLoadStartBeforeTheFirstUpdate) {
    auto& a = scene->CreateRoot("a");
    a.AddComponent<Recorder>(log, "a");
    a.AddChild("b").AddComponent<Recorder>(log, "b");
    EXPECT_TRUE(log.empty()) << "nothing runs while the builder makes the scene";
    scene->GoLive();
    EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));
    log.clear();
    Frame();
    EXPECT_EQ(log, (Log{"a:Start", "b:Start", "a:Update", "b:Update"}));
    log.clear();
    Frame();
    EXPECT_EQ(log, (Log{"a:Update", "b:Update"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
    auto& a = scene->CreateRoot("a");
    a.AddComponent<Recorder>(log, "a");
    a.SetActive(false);
    scene->GoLive();
    Frames(2);
    EXPECT_TRUE(log.empty());
    a.SetActive(true);
    EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable"}));
    Frame();
    EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable", "a:Start", "a:Update"}));
    log.clear();
    // No frame runs between the two calls, so the log shows that SetActive notifies at once
    // instead of waiting for a phase.
    a.SetActive(false);
    a.SetActive(true);
    EXPECT_EQ(log, (Log{"a:OnDisable", "a:OnEnable"})) << "Awake and Start happen once";
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheChildren) {
    auto& a = scene->CreateRoot("a");
    auto& b = a.AddChild("b");
    b.AddComponent<Recorder>(log, "b");
    scene->GoLive();
    Frame();
    log.clear();
    a.SetActive(false);
    EXPECT_EQ(log, (Log{"b:OnDisable"}));
    // The child's own flag is untouched; it is inactive just because its parent is, and would
    // return with it.
    EXPECT_TRUE(b.activeSelf());
    EXPECT_FALSE(b.activeInHierarchy());
    Frame();
    EXPECT_EQ(log, (Log{"b:OnDisable"})) << "no Update while the parent is inactive";
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    class Spawner : public Component {
    public:
        explicit Spawner(Log& log) : log_(log) {}
        void Update() override {
            // This runs in the update phase, when the frame's start phase is over. The new
            // component therefore wakes at once but gets Start and its first Update in the next
            // frame.
            if (!done_) gameObject().AddComponent<Recorder>(log_, "new");
            done_ = true;
        }
        Log& log_;
        bool done_ = false;
    };
    auto& a = scene->CreateRoot("a");
    a.AddComponent<Spawner>(log);
    scene->GoLive();
    Frame();
    EXPECT_EQ(log, (Log{"new:Awake", "new:OnEnable"}));
    Frame();
    EXPECT_EQ(log, (Log{"new:Awake", "new:OnEnable", "new:Start", "new:Update"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    class Killer : public Component {
    public:
        GameObject* victim = nullptr;
        bool sawVictimAfterDestroy = false;
        void Update() override {
            if (!victim) return;
            GameObject::Destroy(*victim);
            // Destroy hides the object from Find immediately but frees it in ProcessDestroys at
            // the end of the frame, so the pointer may still be read here and not in a later
            // frame.
            sawVictimAfterDestroy = gameObject().scene()->Find("victim") == nullptr &&
                                    victim->name() == "victim";  // still in memory, no longer found
            victim = nullptr;
        }
    };
    // The killer is created before the victim so that its Update comes first; the other way round,
    // the log would also hold an Update of the victim.
    auto& k = scene->CreateRoot("killer").AddComponent<Killer>();
    auto& v = scene->CreateRoot("victim");
    v.AddComponent<Recorder>(log, "victim");
    v.AddChild("child").AddComponent<Recorder>(log, "child");
    k.victim = &v;
    scene->GoLive();
    log.clear();
    Frame();
    EXPECT_TRUE(k.sawVictimAfterDestroy);
    // The victim was started before the killer's update destroyed it, and got no update after.
    EXPECT_EQ(log, (Log{"victim:Start", "child:Start", "victim:OnDisable", "child:OnDisable", "victim:OnDestroy",
                        "child:OnDestroy"}));
    EXPECT_EQ(scene->roots().size(), 1u);
}

TEST_F(LifecycleTest, DestroyingAParentAndItsChildTogetherIsSafe) {
    auto& a = scene->CreateRoot("a");
    auto& b = a.AddChild("b");
    b.AddComponent<Recorder>(log, "b");
    scene->GoLive();
    // The child is queued on its own and again as part of its parent. It must hear OnDestroy once,
    // and the second request must not touch an object already freed.
    GameObject::Destroy(b);
    GameObject::Destroy(a);
    Frame();
    EXPECT_TRUE(scene->roots().empty());
    EXPECT_EQ(std::count(log.begin(), log.end(), "b:OnDestroy"), 1);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    auto& a = scene->CreateRoot("a");
    auto& r = a.AddComponent<Recorder>(log, "r");
    a.AddComponent<Recorder>(log, "s");
    scene->GoLive();
    Frame();
    log.clear();
    GameObject::Destroy(r);
    Frame();
    // The destroyed component misses its Update from the moment of Destroy, while its OnDisable
    // and OnDestroy wait for the end of the frame and so follow the Update of the other.
    EXPECT_EQ(log, (Log{"s:Update", "r:OnDisable", "r:OnDestroy"}));
    EXPECT_EQ(a.components().size(), 1u);
}

TEST_F(LifecycleTest, UnloadCallsDisableAndDestroyForEveryComponent) {
    auto& a = scene->CreateRoot("a");
    a.AddComponent<Recorder>(log, "a");
    auto& b = scene->CreateRoot("b");
    b.AddComponent<Recorder>(log, "b");
    b.SetActive(false);
    scene->GoLive();
    Frame();
    log.clear();
    // Destroying the scene is the unload. TearDown resets the pointer again, which does nothing
    // once it is empty.
    scene.reset();
    EXPECT_EQ(log, (Log{"a:OnDisable", "a:OnDestroy"})) << "b never woke, so it hears nothing";
}

TEST_F(LifecycleTest, ExceptionInUpdateIsLoggedAndOthersGoOn) {
    class Thrower : public Component {
    public:
        void Update() override { throw std::runtime_error("boom"); }
    };
    // The thrower is created first so that its exception comes before the recorder's turn in the
    // update phase.
    scene->CreateRoot("t").AddComponent<Thrower>();
    scene->CreateRoot("r").AddComponent<Recorder>(log, "r");
    scene->GoLive();
    Frames(2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "r:Update"), 2);
}

TEST_F(LifecycleTest, FindWalksNamesAndPaths) {
    auto& a = scene->CreateRoot("A");
    auto& b = a.AddChild("B");
    auto& c = b.AddChild("C");
    // A second "C" deeper under a later root gives the single-name search below two candidates,
    // and the one under "A" has to win.
    scene->CreateRoot("C2").AddChild("C");
    EXPECT_EQ(a.Find("B"), &b);
    EXPECT_EQ(a.Find("C"), nullptr) << "Find looks at direct children only";
    EXPECT_EQ(scene->FindPath("A/B/C"), &c);
    EXPECT_EQ(scene->FindPath("C"), &c) << "a single name: the first found depth first";
    EXPECT_EQ(scene->FindPath("A/X"), nullptr);
    EXPECT_EQ(c.Path(), "A/B/C");
}

TEST_F(LifecycleTest, WorldPositionFollowsParentsAndScale) {
    auto& a = scene->CreateRoot("A");
    a.transform.localPosition = {1, 2, 0};
    a.transform.localScale = {2, 2, 1};
    auto& b = a.AddChild("B");
    b.transform.localPosition = {1, 1, 0};
    // The local position is scaled by the parent and then shifted: 1 + 1 * 2 = 3 and 2 + 1 * 2 =
    // 4. SetPosition goes the other way: (5 - 1) / 2 = 2 and (2 - 2) / 2 = 0.
    EXPECT_EQ(b.position(), (Vec3{3, 4, 0}));
    b.SetPosition({5, 2, 0});
    EXPECT_EQ(b.transform.localPosition, (Vec3{2, 0, 0}));
}

}  // namespace
}  // namespace ht::test
