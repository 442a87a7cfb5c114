#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sdk/GameServicesScreens.h"
#include "platform/core/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "SdkFixture.h"

namespace ht::test {
namespace {

class GameServiceSdkTest : public SdkFixture {
protected:
    // The fixture's dir is the user data folder here, so this is the very file the SDK reads and
    // writes. Tests that move the root elsewhere must build their own path.
    std::string File() const { return dir.File("gameservices.json"); }

    // The overlay in the active scene, or null.
    static GameObject* Screen() { return SceneManager::GetActiveScene()->Find(GameServicesScreens::kRootName); }
    // A missing object or one without Text gives a marker with the path in it, so a failed
    // comparison names what was not found instead of crashing on null.
    static std::string TextOf(GameObject& root, const std::string& path) {
        GameObject* o = root.FindPath(path);
        if (!o || !o->GetComponent<Text>()) return "<none: " + path + ">";
        return o->GetComponent<Text>()->text;
    }
};

TEST_F(GameServiceSdkTest, EachRequestIsOneTraceLine) {
    GameServiceSdk::ReportProgress("achievement_night_3", 100.0);
    GameServiceSdk::ReportScore(125000, "leaderboard_hard_endless_nightmare");
    EXPECT_EQ(Lines("gameservices"),
              (std::vector<Json>{
                  Json{{"call", "unlock"}, {"id", "achievement_night_3"}, {"progress", 100.0}},
                  Json{{"call", "score"}, {"board", "leaderboard_hard_endless_nightmare"},
                       {"score", 125000}}}));
    // The score stays an integer; the progress is the percentage as given.
    EXPECT_TRUE(Lines("gameservices")[1]["score"].is_number_integer());
    // Both checks look at the JSON type, as 100 and 100.0 would compare equal as numbers.
    EXPECT_TRUE(Lines("gameservices")[0]["progress"].is_number_float());
}

TEST_F(GameServiceSdkTest, CallbacksRunOnALaterFrameNeverInsideTheCall) {
    std::vector<std::string> answers;
    Step();
    GameServiceSdk::ReportProgress("a", 100, [&](bool ok) { answers.push_back(ok ? "unlock ok" : "unlock failed"); });
    GameServiceSdk::ReportScore(5, "b", [&](bool ok) {
        answers.push_back(ok ? "score ok" : "score failed");
        // Asked from a callback: answered on the frame after.
        GameServiceSdk::ReportScore(6, "b", [&](bool) { answers.push_back("second score"); });
    });
    // Nothing may run before the calls return, or game code could be re-entered halfway through
    // its own request.
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(GameServiceSdk::PendingCallbacks(), 2u);

    // Only the callbacks already waiting run in this frame. The score asked for by the second one
    // joins the queue for the next Step, so a callback that keeps asking cannot hold a frame
    // forever.
    Step();
    EXPECT_EQ(answers, (std::vector<std::string>{"unlock ok", "score ok"}));
    Step();
    EXPECT_EQ(answers, (std::vector<std::string>{"unlock ok", "score ok", "second score"}));
    EXPECT_EQ(GameServiceSdk::PendingCallbacks(), 0u);
}

// The throwing callback is first in the queue on purpose: if its exception got out of the delivery
// loop, the second would not run and ran would stay 0.
TEST_F(GameServiceSdkTest, ACallbackThatThrowsIsLoggedAndTheOthersStillRun) {
    int ran = 0;
    GameServiceSdk::ReportProgress("a", 100, [](bool) { throw std::runtime_error("boom"); });
    GameServiceSdk::ReportProgress("b", 100, [&](bool) { ++ran; });
    Step();
    EXPECT_EQ(ran, 1);
}

TEST_F(GameServiceSdkTest, UnlocksAndScoresSurviveARestart) {
    GameServiceSdk::ReportProgress("achievement_night_1", 100);
    // Progress below 100 is stored but unlocks nothing, so after the restart this one is found
    // with 40 and still counts as locked.
    GameServiceSdk::ReportProgress("achievement_normal", 40);
    GameServiceSdk::ReportScore(270000, "leaderboard_easy_endless_nightmare");
    GameServiceSdk::ReportScore(30000, "leaderboard_easy_endless_nightmare");

    GameServiceSdk::Reset();  // as a new run of the program would
    // The reference is taken after Reset, so what it shows has come back from the file and not
    // from memory.
    const LocalGameServices& local = GameServiceSdk::Local();
    EXPECT_TRUE(local.IsUnlocked("achievement_night_1"));
    EXPECT_FALSE(local.IsUnlocked("achievement_normal"));
    ASSERT_NE(local.FindAchievement("achievement_normal"), nullptr);
    EXPECT_DOUBLE_EQ(local.FindAchievement("achievement_normal")->progress, 40);
    // An id that was never reported is simply locked; asking about it is no error.
    EXPECT_FALSE(local.IsUnlocked("achievement_night_2"));
    const auto& best = local.BestScores("leaderboard_easy_endless_nightmare");
    ASSERT_EQ(best.size(), 2u);
    EXPECT_EQ(best[0].score, 270000);
    EXPECT_EQ(best[1].score, 30000);
    EXPECT_FALSE(best[0].date.empty());
}

TEST_F(GameServiceSdkTest, ADamagedFileIsMovedAsideAndPlayGoesOn) {
    // The JSON breaks off inside an open array, as after a write cut short. The file is read on
    // the first use of Local() below, so it has to be in place before that.
    ASSERT_TRUE(DurableFile::WriteSynced(File(), "{\"format\": \"hollowtide-gameservices\", \"achievements\": ["));
    EXPECT_FALSE(GameServiceSdk::Local().IsUnlocked("achievement_night_1"));
    // There is no backup in this test, so the records start empty, yet the broken file is kept
    // under a new name.
    EXPECT_EQ(FilesStartingWith("gameservices.json.damaged-").size(), 1u);
    ASSERT_FALSE(Warnings().empty());
    EXPECT_NE(Warnings().back().find("damaged"), std::string::npos);

    // The second half proves that the file can be written again once the damaged one is out of the
    // way, and that a restart reads the new one.
    bool answer = false;
    GameServiceSdk::ReportProgress("achievement_night_1", 100, [&](bool ok) { answer = ok; });
    Step();
    EXPECT_TRUE(answer);
    GameServiceSdk::Reset();
    EXPECT_TRUE(GameServiceSdk::Local().IsUnlocked("achievement_night_1"));
}

// A file that cannot be read whole (a "format" of another type, no read permission, not a file at all) is moved
// aside as it was, and the records come from the backup; the next unlock is written beside them, over neither.
TEST_F(GameServiceSdkTest, AFileThatCannotBeReadIsMovedAsideAndTheBackupUsed) {
    // The spoil function gets the path of the records file and leaves something unreadable there.
    struct Case {
        const char* name;
        std::function<void(const std::string&)> spoil;
    };
    // Returns a function that writes the given text. Keeping the bare pointer is enough because
    // the texts are string literals, which live as long as the program.
    const auto write = [](const char* text) {
        // ASSERT_TRUE needs a function that returns void, and on failure it leaves this lambda,
        // not the whole test.
        return [text](const std::string& path) { ASSERT_TRUE(DurableFile::WriteSynced(path, text)); };
    };
    std::vector<Case> cases = {
        {"format a number", write(R"({"format": 7, "version": 1, "achievements": {}})")},
        {"format an object", write(R"({"format": {"name": "hollowtide-gameservices"}, "version": 1})")},
        {"not a file", [](const std::string& path) { std::filesystem::create_directory(path); }},
    };
    // Permissions do not stop root: this case counts only for a player's own account.
    if (::geteuid() != 0) {
        // Renaming a file needs rights on its folder, not on the file, so one that nobody may read
        // can still be moved aside.
        cases.push_back({"no read permission", [](const std::string& path) {
                             ASSERT_TRUE(DurableFile::WriteSynced(path, "{}"));
                             std::filesystem::permissions(path, std::filesystem::perms::none);
                         }});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case, so that the count of files moved aside below is not mixed with
        // those of earlier cases.
        TempDir caseDir;
        UserData::SetRoot(caseDir.path());
        // Reset comes before the file is spoiled, so the SDK holds no records and must read the
        // path at its next use.
        GameServiceSdk::Reset();
        const std::string path = caseDir.File("gameservices.json");
        // The backup is encoded by a separate LocalGameServices, so the SDK's own state and trace
        // take no part in preparing it.
        LocalGameServices before;
        before.ReportProgress("achievement_night_1", 100, "d1");
        ASSERT_TRUE(DurableFile::WriteSynced(path + ".bak", before.Encode()));
        c.spoil(path);

        bool answer = false;
        // This one call does the whole recovery: it finds the file unreadable, moves it aside,
        // takes night_1 from the backup, adds night_2 and writes a new file.
        GameServiceSdk::ReportProgress("achievement_night_2", 100, [&](bool ok) { answer = ok; });
        Step();
        EXPECT_TRUE(answer);
        GameServiceSdk::Reset();  // as a new run of the program would
        EXPECT_TRUE(GameServiceSdk::Local().IsUnlocked("achievement_night_1")) << "the backup was read";
        EXPECT_TRUE(GameServiceSdk::Local().IsUnlocked("achievement_night_2")) << "the unlock was kept";
        std::vector<std::string> aside;
        for (const auto& entry : std::filesystem::directory_iterator(caseDir.path()))
            if (entry.path().filename().string().rfind("gameservices.json.damaged-", 0) == 0)
                aside.push_back(entry.path().string());
        ASSERT_EQ(aside.size(), 1u) << "moved aside, not written over";
        // A directory must still be a directory under its new name, which shows that it was moved
        // and not replaced by a file.
        EXPECT_EQ(std::filesystem::is_directory(aside[0]), std::string(c.name) == "not a file");
    }
}

TEST_F(GameServiceSdkTest, AFileThatCannotBeWrittenAnswersFalseAndKeepsTheUnlockForThisRun) {
    UserData::SetRoot(dir.File("missing/deeper"));  // made on first use...
    std::filesystem::remove_all(dir.File("missing"));  // ...and gone again, so nothing can be written there
    GameServiceSdk::Reset();
    // The answer starts as true, so a false at the end can only have come from the callback.
    bool answered = false, answer = true;
    GameServiceSdk::ReportProgress("achievement_night_1", 100, [&](bool ok) { answered = true, answer = ok; });
    Step();
    EXPECT_TRUE(answered);
    EXPECT_FALSE(answer);
    // The failed write does not undo the unlock in memory; it would be lost at the next Reset.
    EXPECT_TRUE(GameServiceSdk::Local().IsUnlocked("achievement_night_1"));
}

TEST_F(GameServiceSdkTest, ResetDropsWaitingCallbacks) {
    bool ran = false;
    GameServiceSdk::ReportProgress("a", 100, [&](bool) { ran = true; });
    // A callback often refers to objects of the run that asked for it, so one left in the queue
    // across Reset could reach things that are gone.
    GameServiceSdk::Reset();
    Step();
    EXPECT_FALSE(ran);
}

// No scene is loaded, so there is nothing to hang an overlay on and both calls return false. The
// requests are traced all the same, hence two lines.
TEST_F(GameServiceSdkTest, ScreensNeedAScene) {
    EXPECT_FALSE(GameServiceSdk::ShowAchievementsUI());
    EXPECT_FALSE(GameServiceSdk::ShowLeaderboardUI());
    EXPECT_EQ(Lines("gameservices").size(), 2u);
}

TEST_F(GameServiceSdkTest, AchievementsScreenListsTheCatalogueUnlockedOrNotAndCloses) {
    ASSERT_TRUE(SceneManager::LoadNow("Empty"));
    // The first list names the achievements and the second the leaderboards. It gives ids their
    // titles and order, and lets an achievement be listed before it is reported.
    GameServiceSdk::SetCatalog({{"night_1", "Night 1"}, {"night_2", "Night 2"}}, {});
    GameServiceSdk::ReportProgress("night_2", 100);
    GameServiceSdk::ReportProgress("secret", 100);  // not in the catalogue: still listed, after it

    ASSERT_TRUE(GameServiceSdk::ShowAchievementsUI());
    GameObject* screen = Screen();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->GetComponent<Canvas>(), nullptr);
    // The high order puts the overlay above the game's own canvases.
    EXPECT_GE(screen->GetComponent<Canvas>()->sortingOrder, 1000);
    EXPECT_EQ(TextOf(*screen, "Panel/Title"), "Achievements");
    EXPECT_EQ(TextOf(*screen, "Panel/List/Achievement night_1/State"), "Locked");
    EXPECT_NE(TextOf(*screen, "Panel/List/Achievement night_1/Title").find("Night 1"), std::string::npos);
    // Searching backwards from position 0 can match only at the start, so this reads as "starts
    // with". The next check compares the whole text, with the stored date of the unlock.
    EXPECT_EQ(TextOf(*screen, "Panel/List/Achievement night_2/State").rfind("Unlocked ", 0), 0u);
    EXPECT_EQ(TextOf(*screen, "Panel/List/Achievement night_2/State"),
              "Unlocked " + GameServiceSdk::Local().FindAchievement("night_2")->unlocked);
    // Two rows come from the catalogue and one from the records, for the id the catalogue does not
    // know.
    ASSERT_EQ(screen->FindPath("Panel/List")->children().size(), 3u);
    EXPECT_EQ(screen->FindPath("Panel/List")->children()[2]->name(), "Achievement secret");

    Button* close = screen->FindPath("Panel/CloseButton")->GetComponent<Button>();
    ASSERT_NE(close, nullptr);
    close->Click();
    // The overlay is looked for after a frame, since removing an object need not be finished
    // inside the click.
    Step();
    EXPECT_EQ(Screen(), nullptr);
}

// Below the overlay lies a button that fills the canvas, so a tap that passes through the overlay
// anywhere raises clicksBelow.
TEST_F(GameServiceSdkTest, TheScreenTakesTheTapsUntilClosedByAFinger) {
    int clicksBelow = 0;
    SceneManager::Register("Menu", [&](Scene& scene) {
        GameObject& canvas = scene.CreateRoot("Canvas");
        canvas.AddComponent<RectTransform>().Stretch();
        canvas.AddComponent<Canvas>();
        GameObject& below = canvas.AddChild("Below");
        below.AddComponent<RectTransform>().Stretch();
        below.AddComponent<Image>();
        below.AddComponent<Button>().onClick.Subscribe([&] { ++clicksBelow; });
    });
    ASSERT_TRUE(SceneManager::LoadNow("Menu"));
    Step();
    // Press and release fall in separate frames, so the interface sees the finger begin and then
    // end at the same place.
    auto tap = [&](Vec2 at) {
        Input::FingerDown(0, at);
        Step();
        Input::FingerUp(0, at);
        Step();
    };
    GameServiceSdk::ShowLeaderboardUI();
    tap({300, 600});  // on the screen's backdrop
    EXPECT_EQ(clicksBelow, 0);
    ASSERT_NE(Screen(), nullptr);
    tap({960, 1010});  // its close button
    EXPECT_EQ(Screen(), nullptr);
    EXPECT_EQ(clicksBelow, 0);
    // The same point as the first tap now reaches the button. Without this, the zero counts above
    // could also come from a button that does not work at all.
    tap({300, 600});
    EXPECT_EQ(clicksBelow, 1);
}

TEST_F(GameServiceSdkTest, OneScreenAtATime) {
    ASSERT_TRUE(SceneManager::LoadNow("Empty"));
    GameServiceSdk::ShowAchievementsUI();
    // Opening a second screen replaces the first instead of stacking on it; the Step lets the old
    // one leave the scene.
    GameServiceSdk::ShowLeaderboardUI();
    Step();
    int screens = 0;
    // The roots are counted by name because Find gives back one object and would hide a second
    // overlay.
    for (const auto& root : SceneManager::GetActiveScene()->roots())
        if (root->name() == GameServicesScreens::kRootName) ++screens;
    EXPECT_EQ(screens, 1);
    EXPECT_EQ(TextOf(*Screen(), "Panel/Title"), "Leaderboards");
}

TEST_F(GameServiceSdkTest, LeaderboardsScreenShowsEachBoardsBestScoresWithDates) {
    ASSERT_TRUE(SceneManager::LoadNow("Empty"));
    GameServiceSdk::SetCatalog({}, {{"easy", "Endless: Easy"}, {"hard", "Endless: Hard"}});
    // The lower score is reported first, so finding 125000 in first place below proves that the
    // board is sorted and not shown in order of arrival.
    GameServiceSdk::ReportScore(30000, "hard");
    GameServiceSdk::ReportScore(125000, "hard");

    ASSERT_TRUE(GameServiceSdk::ShowLeaderboardUI());
    GameObject& screen = *Screen();
    EXPECT_EQ(TextOf(screen, "Panel/Board easy/Title"), "Endless: Easy");
    EXPECT_EQ(TextOf(screen, "Panel/Board easy/Empty"), "No scores yet");
    EXPECT_EQ(TextOf(screen, "Panel/Board hard/Score 1/Score"), "1.  125000");
    EXPECT_EQ(TextOf(screen, "Panel/Board hard/Score 2/Score"), "2.  30000");
    EXPECT_EQ(TextOf(screen, "Panel/Board hard/Score 1/Date"), GameServiceSdk::Local().BestScores("hard")[0].date);
    // The "No scores yet" line is not created for a board that has scores, rather than created and
    // left blank.
    EXPECT_EQ(screen.FindPath("Panel/Board hard/Empty"), nullptr);
}

// -- Sign-in and saved games ------------------------------------------------------------------------------------

class SavedGamesTest : public GameServiceSdkTest {
protected:
    // Sets the provider up without signing in, which tests do separately. Passing false leaves
    // saved games out of the configuration.
    void Start(bool savedGames = true) {
        GameServiceSdk::Initialize(GameServiceSdk::BuildConfiguration(savedGames));
        GameServiceSdk::Activate();
    }
    std::string SignIn() {
        std::string answer = "<none>";
        GameServiceSdk::Authenticate(GameServiceSdk::Interactivity::CanPromptOnce,
                                     [&](const std::string& status) { answer = status; });
        Step();
        return answer;
    }
    std::pair<std::string, SavedGameMetadata> Open(const std::string& name) {
        std::pair<std::string, SavedGameMetadata> answer{"<none>", {}};
        GameServiceSdk::OpenSavedGame(name, GameServiceSdk::DataSource::ReadCacheOrNetwork,
                                      GameServiceSdk::ConflictResolution::UseLongestPlaytime,
                                      [&](const std::string& status, const SavedGameMetadata& game) {
                                          answer = {status, game};
                                      });
        Step();
        return answer;
    }
    // The bytes are copied by their range, so zero bytes inside the data survive and the string
    // can be compared whole.
    std::pair<std::string, std::string> Read(const SavedGameMetadata& game) {
        std::pair<std::string, std::string> answer{"<none>", ""};
        GameServiceSdk::ReadSavedGameData(game, [&](const std::string& status, const std::vector<uint8_t>& data) {
            answer = {status, std::string(data.begin(), data.end())};
        });
        Step();
        return answer;
    }
    // Passing std::nullopt for the description leaves the stored one alone, which differs from
    // passing an empty text.
    std::pair<std::string, SavedGameMetadata> Commit(const SavedGameMetadata& game, const std::string& data,
                                                     std::optional<std::string> description) {
        std::pair<std::string, SavedGameMetadata> answer{"<none>", {}};
        GameServiceSdk::CommitUpdate(game, SavedGameUpdate{std::move(description)},
                                     std::vector<uint8_t>(data.begin(), data.end()),
                                     [&](const std::string& status, const SavedGameMetadata& after) {
                                         answer = {status, after};
                                     });
        EXPECT_EQ(answer.first, "<none>") << "answered inside the call";
        Step();
        return answer;
    }
};

TEST_F(SavedGamesTest, TheLocalAccountSignsInOnALaterFrame) {
    Start();
    EXPECT_FALSE(GameServiceSdk::IsSignedIn());
    EXPECT_EQ(SignIn(), "Success");
    EXPECT_TRUE(GameServiceSdk::IsSignedIn());
    EXPECT_FALSE(GameServiceSdk::PlayerName().empty());
    // Signing out takes effect at once, with no frame and no callback, and clears the player's
    // name.
    GameServiceSdk::SignOut();
    EXPECT_FALSE(GameServiceSdk::IsSignedIn());
    EXPECT_EQ(GameServiceSdk::PlayerName(), "");
}

TEST_F(SavedGamesTest, AGameSavedByNameKeepsItsBytesAndDescriptionAcrossARestart) {
    Start();
    SignIn();
    // Opening a name that was never saved succeeds and gives an open, empty game, so a first start
    // needs no special path.
    auto [status, fresh] = Open("SaveGame");
    ASSERT_EQ(status, "Success");
    EXPECT_TRUE(fresh.isOpen);
    EXPECT_EQ(fresh.modified, "");  // never committed
    EXPECT_EQ(Read(fresh), (std::pair<std::string, std::string>{"Success", ""}));

    std::string bytes = "7|Hard";
    // The zero byte is added on its own because a string literal is cut at its first zero when
    // turned into a std::string. The bytes after it are not valid UTF-8, so the data cannot be
    // treated as text on its way to the file and back.
    bytes += '\0';
    bytes += "\xff\x80 all bytes";
    auto [committed, after] = Commit(fresh, bytes, "Date: today");
    EXPECT_EQ(committed, "Success");
    // A commit closes the game, and further reads or commits need a new Open.
    EXPECT_FALSE(after.isOpen);
    EXPECT_EQ(after.description, "Date: today");
    EXPECT_FALSE(after.modified.empty());
    Open("Other");
    // Opening a game that is already open succeeds again. This second slot is there to show that
    // later commits to SaveGame leave it alone.
    Commit(Open("Other").second, "another slot", std::nullopt);

    GameServiceSdk::Reset();  // a new run of the program
    Start();
    SignIn();
    auto [reopened, game] = Open("SaveGame");
    EXPECT_EQ(game.description, "Date: today");
    EXPECT_EQ(Read(game).second, bytes);
    // A commit without a description keeps the one it had.
    Commit(game, "3|Normal", std::nullopt);
    EXPECT_EQ(GameServiceSdk::Local().FindSavedGame("SaveGame")->description, "Date: today");
    EXPECT_EQ(GameServiceSdk::Local().FindSavedGame("Other")->data, "another slot");
    // The file has been written several times by now, and an overwrite leaves a backup beside it.
    EXPECT_TRUE(DurableFile::Exists(File() + ".bak"));
}

TEST_F(SavedGamesTest, RequestsOutOfTurnAnswerWithTheNameOfWhatIsWrong) {
    Start();
    EXPECT_EQ(Open("SaveGame").first, "AuthenticationError");  // nobody signed in
    SignIn();
    auto [status, game] = Open("SaveGame");
    Commit(game, "1|Easy", std::nullopt);
    // The metadata in game is a copy from before the commit and still says isOpen. The refusal
    // shows that the SDK keeps its own record of what is open and does not go by the caller's
    // copy.
    EXPECT_EQ(Read(game).first, "BadInputError");  // the commit closed it
    EXPECT_EQ(Commit(game, "2|Easy", std::nullopt).first, "BadInputError");
    // The refused commit changed nothing: the data is still "1|Easy", not "2|Easy".
    EXPECT_EQ(GameServiceSdk::Local().FindSavedGame("SaveGame")->data, "1|Easy");
    // Opened again first, so that the error below comes from signing out and not from a closed
    // game.
    auto reopened = Open("SaveGame").second;
    GameServiceSdk::SignOut();
    EXPECT_EQ(Read(reopened).first, "AuthenticationError");
}

TEST_F(SavedGamesTest, RequestsBeforeTheProviderIsReadyOrWithoutSavedGamesCannotBeMade) {
    // Calls made in the wrong order are mistakes in the program, so they throw at once instead of
    // answering through a callback with a status.
    EXPECT_THROW(GameServiceSdk::Activate(), std::logic_error);
    EXPECT_THROW(GameServiceSdk::Authenticate(GameServiceSdk::Interactivity::NoPrompt, {}), std::logic_error);
    Start(false);
    SignIn();
    // Signing in works without saved games, but opening one throws before Open's callback is
    // queued. Had it been queued, it would later write to a local of Open that the exception has
    // already destroyed, which is why the count below must be 0.
    EXPECT_THROW(Open("SaveGame"), std::logic_error);
    EXPECT_EQ(GameServiceSdk::PendingCallbacks(), 0u);
}

TEST_F(SavedGamesTest, SignInOpeningAndCommittingFailWithTheStatusAskedForUntilToldOk) {
    Start();
    // The chosen answer holds for further requests of that kind until "Success" is set again, and
    // each kind has its own.
    ASSERT_TRUE(GameServiceSdk::SetAnswer(GameServiceSdk::Request::SignIn, "Canceled"));
    EXPECT_EQ(SignIn(), "Canceled");
    EXPECT_FALSE(GameServiceSdk::IsSignedIn());
    ASSERT_TRUE(GameServiceSdk::SetAnswer(GameServiceSdk::Request::SignIn, "Success"));
    EXPECT_EQ(SignIn(), "Success");

    ASSERT_TRUE(GameServiceSdk::SetAnswer(GameServiceSdk::Request::Open, "TimeoutError"));
    EXPECT_EQ(Open("SaveGame").first, "TimeoutError");
    EXPECT_FALSE(Open("SaveGame").second.isOpen);
    GameServiceSdk::SetAnswer(GameServiceSdk::Request::Open, "Success");

    ASSERT_TRUE(GameServiceSdk::SetAnswer(GameServiceSdk::Request::Commit, "NetworkError"));
    // Opening works again while commits are still set to fail, so the failure below comes from the
    // commit alone.
    auto game = Open("SaveGame").second;
    EXPECT_EQ(Commit(game, "4|Hard", "Date: x").first, "NetworkError");
    // Null also shows that opening a new name leaves no saved game behind; a commit that succeeds
    // is what creates it.
    EXPECT_EQ(GameServiceSdk::Local().FindSavedGame("SaveGame"), nullptr);  // nothing written
    GameServiceSdk::SetAnswer(GameServiceSdk::Request::Commit, "Success");
    EXPECT_EQ(Commit(game, "4|Hard", "Date: x").first, "Success");  // the game stayed open

    // Statuses a request cannot give are refused, and change nothing.
    EXPECT_FALSE(GameServiceSdk::SetAnswer(GameServiceSdk::Request::SignIn, "TimeoutError"));
    EXPECT_FALSE(GameServiceSdk::SetAnswer(GameServiceSdk::Request::Open, "Canceled"));
    // Status names are matched by exact case, so "success" is not "Success".
    EXPECT_FALSE(GameServiceSdk::SetAnswer(GameServiceSdk::Request::Commit, "success"));
    EXPECT_EQ(Open("SaveGame").first, "Success");

    const auto opens = Lines("gameservices");
    // The first line traced is the sign-in that was told to fail, so the trace holds the status
    // given, not only successes.
    EXPECT_EQ(opens.front(), (Json{{"call", "authenticate"}, {"status", "Canceled"}}));
}

TEST_F(SavedGamesTest, ACommitThatCannotBeWrittenAnswersInternalError) {
    UserData::SetRoot(dir.File("missing/deeper"));
    std::filesystem::remove_all(dir.File("missing"));
    GameServiceSdk::Reset();
    Start();
    SignIn();
    // The game opens even with no folder to write to, and the trouble appears first at the commit.
    // Unlike the NetworkError case, the data is already in memory by then, as the next line
    // checks.
    EXPECT_EQ(Commit(Open("SaveGame").second, "2|Normal", std::nullopt).first, "InternalError");
    EXPECT_EQ(GameServiceSdk::Local().FindSavedGame("SaveGame")->data, "2|Normal");  // kept for this run
}

}  // namespace
}  // namespace ht::test
