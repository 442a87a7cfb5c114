// The main menu's game-services panel, built from its layout in the plain scene "GameServices" and used with a
// finger: hit testing finds what the player would touch.
#include <gtest/gtest.h>

#include <string>

#include "platform/assets/Assets.h"
#include "platform/assets/TraceCatcher.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/PointerRouter.h"
#include "platform/sdk/GameServiceSdk.h"
#include "platform/sdk/GameServicesScreens.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/StringTables.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"
#include "progress/Parameters.h"
#include "scenes/GameServicesScene.h"
#include "services/GPS.h"
#include "support/HeadlessEngineTest.h"
#include "support/TestSupport.h"

namespace hollowtide::test {
namespace {

using Sdk = ht::GameServiceSdk;

// Enter loads the scene, Tap works it through finger events, and Gps reads back the analytics
// lines those taps leave in the trace.
class GpsPanelTest : public ht::test::HeadlessEngineTest {
protected:
    void SetUp() override {
        StartEngine(dir.path());
        // The service advances with the engine's frames, so the helpers run some before a test
        // looks at a result.
        engine->AddFrameHook(Sdk::Tick);
        ht::Assets::SetRoot(ht::test::SourceDir() + "/assets");
        ht::StringTables::Initialize(ht::test::SourceDir() + "/assets/l10n");
        // Ticked straight after Initialize, so the tables are there before the scene is built and
        // its labels ask for texts.
        ht::StringTables::Tick();
        // Static, so it outlives a scene and a test. It is cleared here and again in TearDown, and
        // no test begins with an earlier one's configuration.
        GPS::clientConfiguration.reset();
        ht::SceneManager::Register("GameServices", BuildGameServicesScene);
    }
    void TearDown() override {
        StopEngine();
        ht::StringTables::Reset();
        GPS::clientConfiguration.reset();
    }

    void Enter() {
        ht::SceneManager::LoadNow("GameServices");
        // Enough frames for the sign-in and the reading of the saved game to finish; the first
        // test counts on that read before it opens the panel.
        Frames(6);
    }
    /// A name, or a path from a root.
    ht::GameObject* Find(const std::string& path) const {
        // Needs an active scene, so Enter comes first in every test.
        ht::Scene& scene = *ht::SceneManager::GetActiveScene();
        return path.find('/') == std::string::npos ? scene.Find(path) : scene.FindPath(path);
    }
    std::string TextOf(const std::string& path) const {
        ht::GameObject* o = Find(path);
        // A missing object or one without a Text gives a marker holding the path, so a failed
        // comparison names what was looked for.
        return o && o->GetComponent<ht::Text>() ? o->GetComponent<ht::Text>()->text : "<no text " + path + ">";
    }
    /// A finger down and up where the player could touch the object.
    void Tap(const std::string& path) {
        ht::GameObject* target = Find(path);
        // The assertion leaves only this helper; the calling test goes on after it.
        ASSERT_NE(target, nullptr) << path;
        const int finger = FingerDown(*target);
        // The press gets a frame of its own before the release, and the frames after the release
        // let the click take effect.
        Frames(1);
        FingerUp(finger);
        Frames(3);
    }
    // The message must match as a whole: "LoadSavedString 4|Hard" does not count a load of any
    // other save.
    std::vector<ht::Json> Gps(const std::string& message) const {
        std::vector<ht::Json> found;
        for (const auto& line : trace.Where("analytics", "event", "GPS"))
            if (line["props"]["message"] == message) found.push_back(line);
        return found;
    }

    // As members, both exist before SetUp and until after TearDown, so the directory outlasts the
    // engine that uses it.
    ht::test::TempDir dir;
    ht::test::TraceCatcher trace;
};

TEST_F(GpsPanelTest, HiddenUntilItsButtonOpensItWhileTheSignInRunsBehindIt) {
    // The save has to be there before the scene loads, because it is read on entry. Its text is
    // the night and the difficulty with a bar between.
    Sdk::PutSavedGame(GPS::kSlotName, "4|Hard");
    Enter();
    // Inactive objects are found too, so one pointer serves the whole test while activeInHierarchy
    // tells whether the panel shows.
    ht::GameObject* panel = Find("GPSPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeInHierarchy());
    EXPECT_EQ(Gps("LoadSavedString 4|Hard").size(), 1u);  // read while hidden

    Tap("GPSButton");
    EXPECT_TRUE(panel->activeInHierarchy());
    for (const char* name : {"CurrentProgress", "SavedProgress", "SaveButton", "LoadButton", "AchievementsButton",
                             "LeaderboardsButton", "CloseButton"})
        EXPECT_NE(panel->Find(name), nullptr) << name;
    // Nothing is stored locally, so the current progress falls back to night 1 and Easy, while the
    // other label shows the save.
    EXPECT_EQ(TextOf("CurrentProgress"), "Night 1\nDifficult Easy");
    EXPECT_EQ(TextOf("SavedProgress"), "Night 4\nDifficult Hard");
    EXPECT_EQ(TextOf("Canvas/GPS/GPSPanel/SaveButton/Label"), "Save");

    Tap("CloseButton");
    EXPECT_FALSE(panel->activeInHierarchy());
    // Opening it again through the same pointer shows that closing only hides the panel.
    Tap("GPSButton");
    EXPECT_TRUE(panel->activeInHierarchy());
}

TEST_F(GpsPanelTest, ItsButtonsLoadSaveAndOpenTheProvidersScreens) {
    Sdk::PutSavedGame(GPS::kSlotName, "4|Hard");
    Enter();
    Tap("GPSButton");
    Tap("LoadButton");
    EXPECT_EQ(Parameters::MaxAvailableNight(), 4);
    EXPECT_EQ(Parameters::Difficulty(), Parameters::DifficultyLevel::Hard);
    EXPECT_EQ(TextOf("CurrentProgress"), "Night 4\nDifficult Hard");

    // Progress made after the load: saving must read the stored night at the tap, giving 6, while
    // Hard stays from the loaded game.
    ht::PrefsStore::SetInt("MaxNight", 6);
    Tap("SaveButton");
    EXPECT_EQ(Sdk::Local().FindSavedGame(GPS::kSlotName)->data, "6|Hard");
    EXPECT_EQ(TextOf("SavedProgress"), "Night 6\nDifficult Hard");

    Tap("AchievementsButton");
    EXPECT_EQ(Gps("ShowAchievementsUI").size(), 1u);
    ASSERT_NE(Find(ht::GameServicesScreens::kRootName), nullptr);
    // Tap goes through hit testing, so the provider's screen is closed before the next button of
    // the panel is touched.
    Tap(std::string(ht::GameServicesScreens::kRootName) + "/Panel/CloseButton");
    Tap("LeaderboardsButton");
    EXPECT_EQ(Gps("ShowLeaderboardUI").size(), 1u);
}

TEST_F(GpsPanelTest, TheOpenPanelKeepsTheFingerFromTheMenuBelow) {
    Enter();
    ht::Scene& scene = *ht::SceneManager::GetActiveScene();
    ht::GameObject& button = *Find("GPSButton");
    const auto centre = ht::PointerRouter::ScreenCenter(button);
    ASSERT_TRUE(centre);
    // Shows that this point does reach the button while the panel is closed; without it, finding
    // nothing there later would prove little.
    ht::GameObject* before = ht::PointerRouter::HitTest(scene, *centre);
    ASSERT_NE(before, nullptr);
    // The hit may land on a direct child of the button instead of the button itself.
    EXPECT_TRUE(before == &button || before->parent() == &button);
    Tap("GPSButton");
    // The panel's backdrop covers the menu's button: a finger there presses nothing.
    EXPECT_EQ(ht::PointerRouter::HitTest(scene, *centre), nullptr);
}

}  // namespace
}  // namespace hollowtide::test
