// Sign-in and the cloud copy of the progress, played through a headless engine whose frames deliver the provider's
// answers: a scene with a GPS and its two labels, entered the way the menu is entered.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/assets/TraceCatcher.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/sdk/GameServiceSdk.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/StringTables.h"
#include "platform/ui/Text.h"
#include "progress/Parameters.h"
#include "services/GPS.h"
#include "support/HeadlessEngineTest.h"
#include "support/TestSupport.h"

namespace hollowtide::test {
namespace {

using Level = Parameters::DifficultyLevel;
using Sdk = ht::GameServiceSdk;
using Lines = std::vector<std::string>;

// Put in the label when the scene is built. Finding it there later proves that no code has written
// to the label, which an empty text could not show as clearly.
constexpr const char* kSceneText = "as the scene left it";

// Runs GPS against the local game service in a scene of its own. Requests are answered by
// Sdk::Tick, which runs as a frame hook, so a test has to let frames pass before it looks at the
// result of a sign-in, a read or a save.
class GPSCloudSaveTest : public ht::test::HeadlessEngineTest {
protected:
    void SetUp() override {
        StartEngine(dir.path());
        engine->AddFrameHook(Sdk::Tick);
        // The labels are built from localized texts, so the tables have to be loaded before the
        // first scene is entered.
        ht::StringTables::Initialize(ht::test::SourceDir() + "/assets/l10n");
        ht::StringTables::Tick();
        // The configuration is static and would survive from the test before. It is cleared here
        // and in TearDown, so a test that finds one knows that its own sign-in made it.
        GPS::clientConfiguration.reset();
        // The builder runs on each entry, so each entry gets a new GPS with nothing read yet and a
        // SavedProgress label back at the scene's text.
        ht::SceneManager::Register("Cloud", [](ht::Scene& scene) {
            ht::GameObject& root = scene.CreateRoot("GPS");
            auto& gps = root.AddComponent<GPS>();
            gps.CurrentProgress = &root.AddChild("CurrentProgress").AddComponent<ht::Text>();
            gps.SavedProgress = &root.AddChild("SavedProgress").AddComponent<ht::Text>();
            gps.SavedProgress->text = kSceneText;
        });
    }
    // The engine stops first, while the tables that its scene's labels draw on are still there.
    void TearDown() override {
        StopEngine();
        ht::StringTables::Reset();
        GPS::clientConfiguration.reset();
    }

    /// Enters the scene and lets the sign-in and the read that follows it answer.
    GPS& Enter() {
        // Six frames are enough for the chain of answers: the sign-in, then the opening of the
        // saved game that it sets off, then the read. The GPS is looked up afterwards because the
        // one from an earlier entry is gone.
        ht::SceneManager::LoadNow("Cloud");
        Frames(6);
        return *ht::SceneManager::GetActiveScene()->Find("GPS")->GetComponent<GPS>();
    }
    /// The progress on this computer and the cloud copy as a later run of the game would see them.
    void StoreLocal(int maxNight, Level difficulty) {
        // The night is written straight to the preferences under its key, which allows values that
        // the game's own rules would clamp.
        ht::PrefsStore::SetInt("MaxNight", maxNight);
        Parameters::Difficulty(difficulty);
    }
    static std::string Label(const ht::Text* label) { return label->text; }
    static std::string Progress(int night, const char* difficulty) {
        return "Night " + std::to_string(night) + "\nDifficult " + difficulty;
    }

    /// The "GPS" lines since the last call.
    Lines TakeGpsLines() {
        // Starts where the last call stopped and then moves the mark to the end of the trace.
        // Calling it without using the result therefore throws away what has been sent so far.
        Lines messages;
        for (size_t i = seen_; i < trace.lines.size(); ++i) {
            const auto& line = trace.lines[i];
            if (line["type"] == "analytics" && line["event"] == "GPS") messages.push_back(line["props"]["message"]);
        }
        seen_ = trace.lines.size();
        return messages;
    }
    // Unlike the GPS lines, these are not used up by reading: they pile up over the whole test, so
    // tests compare counts or look at the last one.
    std::vector<ht::Json> Exceptions() const { return trace.Where("analytics", "event", "Exception"); }
    size_t Requests(const std::string& call) const { return trace.Where("gameservices", "call", call).size(); }
    static std::string Cloud() {
        const auto* game = Sdk::Local().FindSavedGame(GPS::kSlotName);
        return game ? game->data : "<none>";
    }

    ht::test::TempDir dir;
    ht::test::TraceCatcher trace;

private:
    size_t seen_ = 0;
};

TEST_F(GPSCloudSaveTest, AFreshStartSignsInReadsLoadsAndSavesWithEveryLineInOrder) {
    // The cloud copy and the local progress differ in both night and difficulty, so each label and
    // each later step shows which of the two it used.
    Sdk::PutSavedGame(GPS::kSlotName, "3|Normal");
    StoreLocal(6, Level::Hard);
    GPS& gps = Enter();
    EXPECT_EQ(Label(gps.CurrentProgress), Progress(6, "Hard"));
    EXPECT_EQ(Label(gps.SavedProgress), Progress(3, "Normal"));
    EXPECT_TRUE(Sdk::IsSignedIn());
    EXPECT_FALSE(Sdk::PlayerName().empty());
    ASSERT_TRUE(GPS::clientConfiguration);
    EXPECT_TRUE(GPS::clientConfiguration->savedGames);

    gps.LoadClick();
    EXPECT_EQ(Parameters::MaxAvailableNight(), 3);  // lower than the 6 reached here: the cloud copy wins
    EXPECT_EQ(Parameters::Difficulty(), Level::Normal);
    EXPECT_EQ(Label(gps.CurrentProgress), Progress(3, "Normal"));

    gps.SaveGame();
    Frames(3);
    // The first call in this test, so the list covers everything from the entry on. "SaveGameOpen
    // Success" comes twice: once for opening the saved game and once for committing it. The saved
    // text is "3|Normal" and not the earlier 6 on Hard, because Load had already replaced the
    // local progress.
    EXPECT_EQ(TakeGpsLines(),
              (Lines{"Start", "Start authentication", "ConfigreGPS", "Login", "Login Success", "LoadGameOpen Success",
                     "LoadSavedString 3|Normal", "LoadCallback Success", "LoadClick 3", "SaveGame",
                     "GetSavedString 3|Normal", "SaveGameOpen Success", "SaveGameOpen Success"}));
    EXPECT_EQ(Cloud(), "3|Normal");
    EXPECT_TRUE(Exceptions().empty());
}

TEST_F(GPSCloudSaveTest, WhatTheCloudCopyHoldsDecidesWhatLoadDoes) {
    struct Case {
        std::string content;
        std::string label;  // SavedProgress after the read
        bool unreadable;    // "Not Found" and an "Exception" event
        int loadClick;      // the night "LoadClick" names
        int maxNight;       // the highest night after Load
        Level difficulty;   // and the difficulty
    };
    // Before each read this computer is at night 6 on Hard.
    const std::vector<Case> cases = {
        {"3|Normal", Progress(3, "Normal"), false, 3, 3, Level::Normal},
        {"5|Easy|extra", Progress(5, "Easy"), false, 5, 5, Level::Easy},
        {"7|Hard", Progress(7, "Hard"), false, 7, 7, Level::Hard},
        {"0|Easy", Progress(0, "Easy"), false, 0, 1, Level::Easy},  // a new game's night 1 stays
        {"-1|Easy", Progress(-1, "Easy"), false, -1, 6, Level::Hard},  // read, but the same as nothing read
        {"3", "Not Found", true, -1, 6, Level::Hard},
        {"|Hard", "Not Found", true, -1, 6, Level::Hard},
        {"x|Hard", "Not Found", true, -1, 6, Level::Hard},
        {"3|hard", "Not Found", true, -1, 6, Level::Hard},
        {"", "Not Found", true, -1, 6, Level::Hard},
        {"3 |Normal", "Not Found", true, -1, 6, Level::Hard},
        {"99999999999|Normal", "Not Found", true, -1, 6, Level::Hard},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("cloud copy \"" + c.content + "\"");
        // Entering while still signed in would neither sign in nor read, and the row would then
        // check nothing of its own copy.
        Sdk::SignOut();  // a new start of the game: signs in and reads again
        Sdk::PutSavedGame(GPS::kSlotName, c.content);
        StoreLocal(6, Level::Hard);
        const size_t exceptionsBefore = Exceptions().size();
        GPS& gps = Enter();
        EXPECT_EQ(Label(gps.SavedProgress), c.label);
        const Lines lines = TakeGpsLines();
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines.back(), "LoadCallback Success");
        // "LoadSavedString" is sent just before the callback's closing line, and only for a copy
        // that could be read. Comparing the two truths checks both directions: the line must be
        // there for "3|Normal" and must be absent for "x|Hard".
        EXPECT_EQ(lines[lines.size() - 2] == "LoadSavedString " + c.content, !c.unreadable);
        ASSERT_EQ(Exceptions().size(), exceptionsBefore + (c.unreadable ? 1 : 0));
        if (c.unreadable) {
            const ht::Json props = Exceptions().back()["props"];
            EXPECT_EQ(props["Source"], "GPS");
            // The message quotes the content it could not read, so the report shows what was in
            // the cloud. For the empty copy that is a bare pair of quotes.
            EXPECT_NE(props["message"].get<std::string>().find("\"" + c.content + "\""), std::string::npos);
            EXPECT_EQ(props["ToString"],
                      "std::invalid_argument: " + props["message"].get<std::string>() + "\n" +
                          props["StackTrace"].get<std::string>());
            EXPECT_EQ(props["InnerException"], "");
        }

        gps.LoadClick();
        // LoadClick is sent even when there is nothing to load, then with -1. In that case the
        // stored night and difficulty must both stay as they were.
        EXPECT_EQ(TakeGpsLines(), (Lines{"LoadClick " + std::to_string(c.loadClick)}));
        EXPECT_EQ(Parameters::MaxAvailableNight(), c.maxNight);
        EXPECT_EQ(Parameters::Difficulty(), c.difficulty);
    }
}

TEST_F(GPSCloudSaveTest, AnUnreadableCopyLeavesWhatWasReadBeforeForLoad) {
    Sdk::PutSavedGame(GPS::kSlotName, "4|Hard");
    GPS& gps = Enter();
    Sdk::PutSavedGame(GPS::kSlotName, "x|Hard");
    // A second read on the same GPS, without entering again. The parse fails before the loaded
    // values are touched, so the label says "Not Found" while Load still copies night 4 on Hard
    // from the first read.
    gps.LoadGame();
    Frames(3);
    EXPECT_EQ(Label(gps.SavedProgress), "Not Found");
    EXPECT_EQ(gps.loadedMaxAvailableNight, 4);
    EXPECT_EQ(gps.loadedDifficulty, Level::Hard);
    gps.LoadClick();
    EXPECT_EQ(Parameters::MaxAvailableNight(), 4);
    EXPECT_EQ(Parameters::Difficulty(), Level::Hard);
}

TEST_F(GPSCloudSaveTest, ASaveWritesTheClampedNightAndTheDateAndShowsTheLocalProgress) {
    GPS& gps = Enter();  // nothing in the cloud yet: an empty copy, unreadable
    EXPECT_EQ(Label(gps.SavedProgress), "Not Found");
    // The stored night can go one past the last one, and a save has to bring it back into range: 8
    // here becomes "7|Hard" in the cloud and night 7 on the label.
    ht::PrefsStore::SetInt("MaxNight", 8);  // night 7 won
    Parameters::Difficulty(Level::Hard);
    TakeGpsLines();

    // The opening and the commit are each answered in a later frame, so the cloud holds the new
    // text only after the frames below.
    gps.SaveGame();
    Frames(3);
    EXPECT_EQ(TakeGpsLines(), (Lines{"SaveGame", "GetSavedString 7|Hard", "SaveGameOpen Success", "SaveGameOpen Success"}));
    EXPECT_EQ(Cloud(), "7|Hard");
    EXPECT_EQ(Label(gps.SavedProgress), Progress(7, "Hard"));
    const auto* saved = Sdk::Local().FindSavedGame(GPS::kSlotName);
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(std::regex_match(saved->description, std::regex("Date: \\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d")))
        << saved->description;
    // A save changes nothing Load would copy.
    EXPECT_EQ(gps.loadedMaxAvailableNight, -1);

    // The next run of the game reads it back.
    Sdk::Reset();
    GPS& again = Enter();
    EXPECT_EQ(Label(again.SavedProgress), Progress(7, "Hard"));
}

TEST_F(GPSCloudSaveTest, LoadBeforeAnyReadSendsMinusOneAndChangesNothing) {
    // With the sign-in refused no read ever starts, which leaves the new GPS with its initial -1.
    Sdk::SetAnswer(Sdk::Request::SignIn, "NetworkError");
    StoreLocal(5, Level::Normal);
    GPS& gps = Enter();
    TakeGpsLines();
    gps.LoadClick();
    EXPECT_EQ(TakeGpsLines(), (Lines{"LoadClick -1"}));
    // Read from the preferences themselves, so a stored -1 could not hide behind the clamping done
    // by MaxAvailableNight.
    EXPECT_EQ(ht::PrefsStore::GetInt("MaxNight", 0), 5);
    EXPECT_EQ(Parameters::Difficulty(), Level::Normal);
    EXPECT_EQ(Label(gps.CurrentProgress), Progress(5, "Normal"));
}

TEST_F(GPSCloudSaveTest, EnteredAgainWhileSignedInItNeitherSignsInNorReads) {
    Sdk::PutSavedGame(GPS::kSlotName, "3|Normal");
    Enter();
    TakeGpsLines();
    // The scene is built anew, but the sign-in lives in the SDK and goes on. The requests
    // therefore stay at one each, the label keeps the scene's text, and what the first GPS read
    // does not pass to the second: its Load finds -1, and the highest night stays at the default
    // 1.
    GPS& second = Enter();
    EXPECT_EQ(TakeGpsLines(), (Lines{"Start"}));
    EXPECT_EQ(Requests("authenticate"), 1u);
    EXPECT_EQ(Requests("open"), 1u);
    EXPECT_EQ(Label(second.SavedProgress), kSceneText);
    second.LoadClick();
    EXPECT_EQ(TakeGpsLines(), (Lines{"LoadClick -1"}));
    EXPECT_EQ(Parameters::MaxAvailableNight(), 1);
}

TEST_F(GPSCloudSaveTest, TheProvidersFailuresEachEndTheirStepWithTheirOwnTrace) {
    struct Case {
        Sdk::Request request;
        std::string status;
        Lines startLines;   // after entering
        std::string label;  // SavedProgress then
        Lines saveLines;    // after Save
        std::string cloud;  // what the cloud holds at the end
    };
    // What a start without trouble sends. The commit row needs it, because a failing commit does
    // not show until something is saved.
    const Lines signedIn = {"Start", "Start authentication", "ConfigreGPS", "Login", "Login Success",
                            "LoadGameOpen Success", "LoadSavedString 2|Easy", "LoadCallback Success"};
    // Each row fails one step and expects the trace to stop there. A refused sign-in names its
    // status, a failed open sends no line of its own, and a failed commit puts its status in the
    // second "SaveGameOpen" line. A failed open shows "Not found", spelled otherwise than the "Not
    // Found" of an unreadable copy, and the comparison is exact. In none of the rows does the
    // cloud copy change.
    const std::vector<Case> cases = {
        {Sdk::Request::SignIn, "Canceled",
         {"Start", "Start authentication", "ConfigreGPS", "Login", "Login Failed Canceled"}, kSceneText,
         {"SaveGame"}, "2|Easy"},  // not signed in: the provider refuses to open
        {Sdk::Request::Open, "TimeoutError",
         {"Start", "Start authentication", "ConfigreGPS", "Login", "Login Success"}, "Not found", {"SaveGame"},
         "2|Easy"},
        {Sdk::Request::Commit, "InternalError", signedIn, Progress(2, "Easy"),
         {"SaveGame", "GetSavedString 4|Normal", "SaveGameOpen Success", "SaveGameOpen InternalError"}, "2|Easy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // Also clears the answer set by the row before; otherwise the refused sign-in of the first
        // row would stop the others at the same place. The saved game and the new answer are
        // therefore set after it.
        Sdk::Reset();
        Sdk::PutSavedGame(GPS::kSlotName, "2|Easy");
        Sdk::SetAnswer(c.request, c.status);
        StoreLocal(4, Level::Normal);
        TakeGpsLines();
        GPS& gps = Enter();
        EXPECT_EQ(TakeGpsLines(), c.startLines);
        EXPECT_EQ(Label(gps.SavedProgress), c.label);

        gps.SaveGame();
        Frames(3);
        EXPECT_EQ(TakeGpsLines(), c.saveLines);
        EXPECT_EQ(Cloud(), c.cloud);
        // Only a failed commit shows anything: the local progress, as after every finished save.
        if (c.request == Sdk::Request::Commit) EXPECT_EQ(Label(gps.SavedProgress), Progress(4, "Normal"));
        else EXPECT_EQ(Label(gps.SavedProgress), c.label);
        // A failure the provider reports as a status is an expected outcome and goes out as a GPS
        // line at most, never as an "Exception" event.
        EXPECT_TRUE(Exceptions().empty());
    }
}

TEST_F(GPSCloudSaveTest, ASaveThatCannotBeAskedForShowsNotFoundAndReportsTheFailure) {
    GPS& gps = Enter();
    // The GPS still exists but the SDK under it is no longer active, so opening the saved game
    // throws instead of answering with a status.
    Sdk::Reset();  // the provider gone, as when its service stopped
    TakeGpsLines();
    gps.SaveGame();
    // No frames are needed: the failure happens within the call itself, and before the "SaveGame"
    // line is sent, so the trace of GPS lines stays empty.
    EXPECT_EQ(TakeGpsLines(), Lines{});
    EXPECT_EQ(Label(gps.SavedProgress), "Not Found");
    ASSERT_EQ(Exceptions().size(), 2u);  // the empty cloud copy read at the start, then this
    EXPECT_EQ(Exceptions().back()["props"]["ToString"],
              "std::logic_error: a saved game was opened before the game services were active\n" +
                  Exceptions().back()["props"]["StackTrace"].get<std::string>());
}

TEST_F(GPSCloudSaveTest, AnswersThatComeAfterTheMenuWasLeftAreDropped) {
    Sdk::PutSavedGame(GPS::kSlotName, "3|Normal");
    ht::SceneManager::LoadNow("Cloud");
    // One frame is enough to send the request but not to have it answered. The scene is then
    // replaced, which destroys the GPS that was waiting.
    Frames(1);  // the sign-in asked for
    ht::SceneManager::Register("Elsewhere", [](ht::Scene&) {});
    ht::SceneManager::LoadNow("Elsewhere");
    Frames(4);
    EXPECT_EQ(TakeGpsLines(), (Lines{"Start", "Start authentication", "ConfigreGPS", "Login"}));
    EXPECT_EQ(Requests("open"), 0u);
    // Nothing waits any longer, so the answer was taken from the queue and dropped rather than
    // kept for an object that is gone. Had it reached the old GPS, "Login Success" and a request
    // to open would have followed.
    EXPECT_EQ(Sdk::PendingCallbacks(), 0u);
}

TEST_F(GPSCloudSaveTest, TheLabelsFollowTheLocale) {
    Sdk::PutSavedGame(GPS::kSlotName, "3|Normal");
    GPS& gps = Enter();
    // No frame runs between the change of locale and the checks, so both labels have to rewrite
    // themselves as the change is announced. They must also keep their night and difficulty to do
    // so, as the cloud is not read again.
    ht::StringTables::SetSelectedLocale(2);
    EXPECT_EQ(Label(gps.SavedProgress), "Ночь 3\nСложность: нормальная");
    EXPECT_EQ(Label(gps.CurrentProgress), "Ночь 1\nСложность: лёгкая");
    ht::StringTables::SetSelectedLocale(0);
    EXPECT_EQ(Label(gps.SavedProgress), Progress(3, "Normal"));
}

// Checks the format without an engine or a provider. A bar at the end is accepted, since what
// follows the second part is ignored. A plus sign before the night is refused, and so is an empty
// difficulty.
TEST(GPSSavedStringTest, TheContentIsTheNightABarAndTheDifficultysName) {
    EXPECT_EQ(GPS::SavedString(3, Parameters::DifficultyLevel::Normal), "3|Normal");
    EXPECT_EQ(GPS::ParseSavedString("7|Hard|"), std::make_pair(7, Parameters::DifficultyLevel::Hard));
    EXPECT_THROW(GPS::ParseSavedString("+2|Easy"), std::invalid_argument);
    EXPECT_THROW(GPS::ParseSavedString("2|"), std::invalid_argument);
}

}  // namespace
}  // namespace hollowtide::test
