/*
 * Checks what belongs to particular nights: the fool's poses and its murder on night 4, the event
 * sounds of nights 2 and 6, the gift of night 6 and the ghost of night 7. Tests load a night, let
 * time pass or touch an object, then compare the scene with the trace. Where one test goes through
 * several nights or seeds, it unloads the scene between them, and it clears the trace as well when
 * it counts sounds. Random moments are checked against their range, with one frame of slack at
 * each end.
 */
#include "night/MonitorFixture.h"

namespace hollowtide::test {
namespace {

class UniqueEventsTest : public MonitorTest {
protected:
    ht::RectTransform& FoolRect() const { return *fool->gameObject().GetComponent<ht::RectTransform>(); }
    size_t Footsteps() const { return Sounds("Audio/test/step").size(); }
};

void ExpectVec(ht::Vec2 actual, ht::Vec2 expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
}

// The parameter is a night and the number of the pose the fool starts that night in.
class FoolPoseTest : public UniqueEventsTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(FoolPoseTest, TheFoolStartsInTheNightsPoseFramedByItsAnchors) {
    const auto [nightNumber, pose] = GetParam();
    Load(nightNumber);
    EXPECT_EQ(fool->spritePath(), "Images/events/fool" + std::to_string(pose));
    // Both tables are indexed by the pose. The middle row belongs to pose 1, the murdered one,
    // which no night in the list starts with; the murder test checks its upper anchor.
    const ht::Vec2 mins[] = {{0, 0.3816667f}, {0, 0.21f}, {0, 0.26f}};
    const ht::Vec2 maxes[] = {{0.312f, 0.6916667f}, {0.4715566f, 0.4666667f}, {0.4548969f, 0.6116667f}};
    ExpectVec(FoolRect().anchorMin, mins[pose]);
    ExpectVec(FoolRect().anchorMax, maxes[pose]);
    // Zero offsets mean that the anchors alone set the rectangle, so the picture scales with its
    // parent.
    ExpectVec(FoolRect().offsetMin, {0, 0});
    ExpectVec(FoolRect().offsetMax, {0, 0});
    EXPECT_EQ(Footsteps(), 1u) << "the pose change at the start is heard";
}

INSTANTIATE_TEST_SUITE_P(Nights, FoolPoseTest,
                         ::testing::Values(std::pair{1, 0}, std::pair{3, 0}, std::pair{4, 0}, std::pair{5, 2},
                                           std::pair{7, 2}, std::pair{8, 2}, std::pair{9, 2}));

TEST_F(UniqueEventsTest, OnNightFourTheFoolIsMurderedBetweenEightyAndOneHundredTwentySeconds) {
    // The moment of the murder is random, so three fixed seeds try different moments while each
    // run stays repeatable.
    for (uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        ht::Random::InitState(seed);
        Load(4);
        // The loop below steps one frame at a time to catch the murder on the frame it happens. It
        // gives up after 130 seconds, so a murder that never comes fails the upper limit instead
        // of hanging the test.
        const double start = ht::Time::time;
        while (fool->spritePath() == "Images/events/fool0" && ht::Time::time - start < 130) Frames(1);
        const double murdered = ht::Time::time - start;
        EXPECT_GE(murdered, 80 - 1.0 / kFps);
        EXPECT_LE(murdered, 120 + 1.0 / kFps);
        EXPECT_EQ(fool->spritePath(), "Images/events/fool1");
        ExpectVec(FoolRect().anchorMax, {0.4715566f, 0.4666667f});
        // The first of the two footsteps is the one heard when the night starts.
        EXPECT_EQ(Footsteps(), 2u) << "a footstep at the murder";
        ht::SceneManager::UnloadAll();
        trace.lines.clear();
    }
}

// The murder redraws the outdoor camera when the monitor shows it.
TEST_F(UniqueEventsTest, TheMurderFlickersTheOutdoorCamera) {
    Load(4);
    ToggleMonitor();
    view->OpenCam("outdoor");
    Frames(1);
    EXPECT_EQ(ShownFigures(), std::vector<std::string>{"fool outdoor"});
    // Forgets any hiss made by opening the monitor and switching the camera, so the single hiss
    // counted below comes from the murder.
    trace.lines.clear();
    // One second more than the latest moment for the murder, 120 seconds.
    Seconds(121);
    EXPECT_EQ(fool->spritePath(), "Images/events/fool1");
    EXPECT_EQ(Sounds("Audio/test/hiss").size(), 1u);
}

TEST_F(UniqueEventsTest, TheEventSoundPlaysOnceBetweenOneFiftyAndTwoHundredSecondsOnNightsTwoAndSix) {
    struct Case {
        int night;
        const char* clip;
    };
    for (const Case c : {Case{2, "Audio/event/2 night"}, Case{6, "Audio/event/6 night"}, Case{3, nullptr},
                         Case{7, nullptr}}) {
        SCOPED_TRACE(c.night);
        Load(c.night);
        const double start = ht::Time::realtimeSinceStartup;
        // Runs 30 seconds past the end of the range, so a late sound or a second one would be
        // caught too, and the nights without a clip are watched just as long.
        Seconds(230);
        std::vector<ht::Json> played;
        for (const auto& l : trace.OfType("sound"))
            if (l["clip"].get<std::string>().rfind("Audio/event/", 0) == 0) played.push_back(l);
        if (!c.clip) {
            EXPECT_TRUE(played.empty());
        } else {
            ASSERT_EQ(played.size(), 1u);
            EXPECT_EQ(played[0]["clip"], c.clip);
            EXPECT_EQ(played[0]["source"], "UniqueEvents");
            const double at = played[0]["t"].get<double>() - start;
            EXPECT_GE(at, 150 - 1.0 / kFps);
            EXPECT_LE(at, 200 + 1.0 / kFps);
        }
        ht::SceneManager::UnloadAll();
        trace.lines.clear();
    }
}

TEST_F(UniqueEventsTest, TheGiftOfNightSixOpensOnThePressOnce) {
    Load(6);
    ht::GameObject& box = gift->gameObject();
    ASSERT_TRUE(box.activeSelf());
    EXPECT_TRUE(gift->close->activeSelf());
    EXPECT_FALSE(gift->open->activeSelf());
    // The finger stays down while the checks run, which shows that the gift does not wait for the
    // release.
    const int finger = FingerDown(box);
    Frames(1);
    EXPECT_TRUE(gift->open->activeSelf()) << "the press itself opens it";
    EXPECT_FALSE(gift->close->activeSelf());
    EXPECT_EQ(Sounds("Audio/test/gift").size(), 1u);
    EXPECT_EQ(Events("GiftOpen").size(), 1u);
    EXPECT_EQ(GameServices("unlock").size(), 1u);
    FingerUp(finger);
    Frames(1);
    // Missed gives the reason a touch cannot reach the object; here the opened gift no longer has
    // a collider.
    EXPECT_EQ(Missed(box), "no collider") << "an opened gift cannot be pressed again";
    Seconds(1);
    EXPECT_EQ(Sounds("Audio/test/gift").size(), 1u);
    EXPECT_EQ(Events("GiftOpen").size(), 1u);
    EXPECT_EQ(GameServices("unlock").size(), 1u);
}

TEST_F(UniqueEventsTest, TheGiftAndTheGhostStayHiddenOnOtherNights) {
    for (int n : {1, 5, 8}) {
        SCOPED_TRACE(n);
        Load(n);
        EXPECT_FALSE(gift->gameObject().activeSelf());
        EXPECT_FALSE(ghost->gameObject().activeSelf());
        ht::SceneManager::UnloadAll();
    }
    Load(7);
    EXPECT_FALSE(gift->gameObject().activeSelf());
    // On night 7 the trigger is active from the start, but its figure stays hidden until the
    // trigger is tapped.
    EXPECT_TRUE(ghost->gameObject().activeSelf());
    EXPECT_FALSE(ghostFigure->activeSelf());
}

// Night 7: the right-door light sends the ghost away only after it was tapped out; the left door never does.
TEST_F(UniqueEventsTest, TheGhostLeavesUnderTheRightDoorLightAfterTheTapOnce) {
    Load(7);
    // Light before the tap must change nothing: no event, and the figure stays hidden.
    Light("right door", 10);
    EXPECT_TRUE(Events("Ghost").empty());
    EXPECT_FALSE(ghostFigure->activeSelf());

    Tap(ghost->gameObject());
    ASSERT_TRUE(ghostFigure->activeSelf());
    ASSERT_EQ(Events("Ghost").size(), 1u);
    EXPECT_EQ(Events("Ghost")[0]["props"]["appear"], true);
    EXPECT_EQ(Missed(ghost->gameObject()), "no collider") << "the trigger reacts once, then takes no more touches";

    // "Present" still being true shows that the left light has not started the leave.
    Light("left door", 10);
    EXPECT_EQ(Events("Ghost").size(), 1u);
    EXPECT_TRUE(ghostFigure->GetComponent<ht::Animator>()->GetBool("Present"));

    // Brings the second event, this time with appear false, and the one achievement.
    Light("right door", 30);
    ASSERT_EQ(Events("Ghost").size(), 2u);
    EXPECT_EQ(Events("Ghost")[1]["props"]["appear"], false);
    EXPECT_EQ(GameServices("unlock").size(), 1u);
    // The trigger has dropped its subscription by now, which is why the next light on the right
    // door cannot unlock anything again.
    EXPECT_EQ(night->onLightOn.Count(), 0u);
    Light("right door", 10);
    EXPECT_EQ(GameServices("unlock").size(), 1u);
    Seconds(1);
    EXPECT_EQ(ht::SceneManager::GetActiveScene()->Find("GhostParent"), nullptr) << "the leave took the figure away";
}

TEST_F(UniqueEventsTest, ATappedGhostFigureLeavesQuietlyAndTakesItsParent) {
    Load(7);
    Tap(ghost->gameObject());
    ASSERT_TRUE(ghostFigure->activeSelf());
    Tap(*ghostFigure);
    // The tap starts the leave at once and removes the collider, so the figure cannot be tapped a
    // second time while it goes.
    EXPECT_EQ(ghostFigure->GetComponent<ht::Animator>()->currentState(), "Leave");
    EXPECT_EQ(ghostFigure->GetComponent<ht::BoxCollider2D>(), nullptr);
    // The leave takes more than 20 frames and at most 40: GhostParent is still found after the
    // first wait and gone after the second.
    Frames(20);
    EXPECT_NE(ht::SceneManager::GetActiveScene()->Find("GhostParent"), nullptr) << "still leaving";
    Frames(20);
    EXPECT_EQ(ht::SceneManager::GetActiveScene()->Find("GhostParent"), nullptr);
    // The right door lit afterwards: the trigger lets go of the light, with no event and no achievement.
    Light("right door", 5);
    // The one event left is the appearance; leaving by a tap records none.
    EXPECT_EQ(Events("Ghost").size(), 1u);
    EXPECT_TRUE(GameServices("unlock").empty());
    EXPECT_EQ(night->onLightOn.Count(), 0u);
}

}  // namespace
}  // namespace hollowtide::test
