// The night as the guard hears it: each walker's steps from the room he walks into, his arrival where he
// threatens, the ambiences under the monitor, the bulb's buzz at the lit doorway, Bob creeping, the power failing;
// and the call's words on screen as it plays, in the player's language.
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "enemies/BobController.h"
#include "enemies/EnemyManager.h"
#include "night/CallSubtitles.h"
#include "night/NightFixture.h"
#include "enemies/NightSounds.h"
#include "night/Phone.h"
#include "night/RoomSound.h"
#include "platform/audio/AudioSource.h"
#include "platform/services/StringTables.h"
#include "platform/ui/Text.h"

namespace hollowtide::test {
namespace {

// Shared by the tests of the walkers, the office and the calls: a night is loaded, something is
// made to happen, and the sounds are then read back from the trace or from the sources under
// NightSounds.
class NightSoundsTest : public LocalizedNightTest {
protected:
    EnemyManager& Manager() const { return *EnemyManager::Instance; }
    std::vector<ht::Json> Played(const std::string& clip) const { return trace.Where("sound", "clip", "Audio/" + clip); }
    /// Both takes of a walker's steps, in the order played.
    std::vector<ht::Json> Steps(const std::string& who) const {
        // The two takes are gathered in one pass over the sound lines, because two separate
        // queries would lose the order between them, and the tests below read back() as the newest
        // step.
        std::vector<ht::Json> found;
        for (const auto& l : trace.OfType("sound"))
            if (l["clip"] == "Audio/steps/" + who + "1" || l["clip"] == "Audio/steps/" + who + "2") found.push_back(l);
        return found;
    }
    ht::AudioSource& Place(const std::string& name) const {
        return *Object("NightSounds/" + name).GetComponent<ht::AudioSource>();
    }
};

// One move to report. The type of put picks the setter among overloads of the same name:
// NewGarryPos, for one, also has a form without arguments that returns the room.
struct Walk {
    const char* who;
    void (EnemyManager::*put)(std::string);
    const char* room;
    bool announced;
};

// Set where the walker stands, as his move would, and report the move: his own steps come from that room, as
// far left or right and as loud as it is near, and at a door, the vent or the generator his arrival with them.
TEST_F(NightSoundsTest, EachWalkerIsHeardInHisOwnStepsFromWhereHeWent) {
    // The walkers' places carry over from row to row. newBert is still at the left door when
    // ronald is put there, for example, and the step heard has to be ronald's.
    const Walk walks[] = {
        {"bert", &EnemyManager::BertPos, "left door", true},
        {"bert", &EnemyManager::BertPos, "main hall2", true},
        {"bert", &EnemyManager::BertPos, "kichen", false},
        {"newBert", &EnemyManager::NewBertPos, "coridor", false},
        {"newBert", &EnemyManager::NewBertPos, "left door", true},
        {"ronald", &EnemyManager::RonaldPos, "left door", true},
        {"newRonald", &EnemyManager::NewRonaldPos, "vent2", false},
        {"newRonald", &EnemyManager::NewRonaldPos, "vent", true},
        {"eduard", &EnemyManager::EduardPos, "generator", true},
        {"newGarry", &EnemyManager::NewGarryPos, "main hall2", false},  // his quack is the manager's
    };
    Load(3);
    // The fool is who is heard when a move fits no walker. His count is kept here so that the
    // check after the loop can tell that no row fell through to him.
    const size_t fool = Steps("fool").size();  // his place outdoors, taken at the start
    for (const Walk& w : walks) {
        SCOPED_TRACE(std::string(w.who) + " to " + w.room);
        // The counts are taken before each move and compared as differences, since a walker with
        // several rows goes on adding to the same list.
        const size_t steps = Steps(w.who).size();
        const size_t arrivals = Played(std::string("arrivals/") + w.who).size();
        (Manager().*w.put)(w.room);
        // The position is set before the move is reported, because the report names rooms and no
        // walker: who went there has to be found from where the walkers stand. The room he left is
        // given as a name that is no room, so the result cannot rest on it.
        Night().updatePos("somewhere", w.room);
        const auto step = Steps(w.who);
        ASSERT_EQ(step.size(), steps + 1);
        const RoomSound place = RoomSound::Of(w.room);
        EXPECT_EQ(step.back()["source"], std::string("NightSounds/") + w.room);
        EXPECT_NEAR(step.back()["pan"].get<double>(), place.pan, 0.005);
        EXPECT_NEAR(step.back()["volume"].get<double>(), place.volume, 0.005);
        // A room where he does not threaten must add no arrival at all. Bert has two arrivals
        // after his first two rows and still two after "kichen".
        EXPECT_EQ(Played(std::string("arrivals/") + w.who).size(), arrivals + (w.announced ? 1 : 0));
    }
    EXPECT_EQ(Steps("fool").size(), fool) << "every move had a walker to hear";
    EXPECT_EQ(trace.warnings, std::vector<std::string>{});
}

// The volumes are compared in pairs and not with fixed numbers, so they can be tuned as long as
// the nearer room stays the louder. The pans of the doors are exact: -1 is fully left, 1 fully
// right, and an unknown room falls back to the middle, 0.
TEST_F(NightSoundsTest, TheNearerTheRoomTheLouderAndTheDoorsOnTheirSides) {
    EXPECT_LT(RoomSound::Of("scene").volume, RoomSound::Of("main hall1").volume);
    EXPECT_LT(RoomSound::Of("coridor").volume, RoomSound::Of("left door").volume);
    EXPECT_LT(RoomSound::Of("vent2").volume, RoomSound::Of("vent").volume);
    EXPECT_EQ(RoomSound::Of("left door").pan, -1);
    EXPECT_EQ(RoomSound::Of("main hall2").pan, 1);
    EXPECT_EQ(RoomSound::Of("right door").pan, 1);
    EXPECT_LT(RoomSound::Of("vent").pan, 0) << "the vent is low on the left";
    EXPECT_EQ(RoomSound::Of("nowhere").pan, 0);
}

// The fool taking his place outdoors is a move of nobody who walks: he is heard from the yard.
TEST_F(NightSoundsTest, AMoveOfNoWalkerIsHeardFromWhereItWasReported) {
    Load(4);
    const auto fool = Steps("fool");
    ASSERT_EQ(fool.size(), 1u) << "the fool's first pose at the start";
    EXPECT_EQ(fool[0]["source"], "NightSounds/outdoor");
    EXPECT_TRUE(Steps("bert").empty());
    // Twenty reports make it all but certain that both takes turn up: with even odds, one take
    // alone would come about once in a million runs.
    for (int i = 0; i < 20; ++i) Night().updatePos("outdoor", "outdoor");
    std::set<std::string> takes;
    for (const auto& l : Steps("fool")) takes.insert(l["clip"]);
    EXPECT_EQ(takes, (std::set<std::string>{"Audio/steps/fool1", "Audio/steps/fool2"})) << "one of two at random";
}

TEST_F(NightSoundsTest, NewGarrysQuackAndRonaldsEscapeComeFromTheirDoor) {
    Load(5);
    // The rooms are plain character pointers, so one side of each comparison below is made a
    // std::string; comparing two pointers would compare addresses and not names.
    for (const char* room : {"left door", "main hall2"}) {
        Manager().NewGarryPos(room == std::string("left door") ? "coridor" : "main hall1");
        // His next room is one of a few: walk until the door he is sent to comes up.
        for (int i = 0; i < 200 && Manager().NewGarryPos() != room; ++i) {
            // Each draw moves him on, perhaps to a room with no way to the wanted door, so he is
            // put back to the same starting room before the next one. The loop ends after 200
            // tries, and the assertion after it tells a missed draw from a wrong sound.
            Manager().NewGarryPos(room == std::string("left door") ? "coridor" : "main hall1");
            Manager().getNewGarryNewPos();
        }
        ASSERT_EQ(Manager().NewGarryPos(), room);
        const auto quack = Played("enemies/quack");
        ASSERT_FALSE(quack.empty());
        EXPECT_NEAR(quack.back()["pan"].get<double>(), RoomSound::Of(room).pan, 0.005) << room;
    }
    // No frame runs between the start of the routine and the check, so the escape has to be played
    // before the routine's first wait. Its pan, -1, is that of the left door.
    auto escape = Manager().RonaldEscape();
    Night().StartRoutine(std::move(escape));
    ASSERT_EQ(Played("enemies/ronaldEscape").size(), 1u);
    EXPECT_EQ(Played("enemies/ronaldEscape")[0]["pan"], -1.0);
}

TEST_F(NightSoundsTest, TheOfficeHumsAndTheMonitorBuzzesOverItWhileOpen) {
    Load(3);
    const auto office = Played("ambience/office");
    ASSERT_EQ(office.size(), 1u);
    EXPECT_EQ(office[0]["loop"], true);
    EXPECT_TRUE(Played("ambience/cameras").empty());
    EXPECT_TRUE(Place("Ambience").isPlaying());

    // The same button opens and closes the monitor. The frames after each click let the scene act
    // on it before the sources are read.
    Click("CameraButton");
    Frames(2);
    ASSERT_EQ(Played("ambience/cameras").size(), 1u);
    EXPECT_EQ(Played("ambience/cameras")[0]["loop"], true);
    EXPECT_TRUE(Place("Feeds").isPlaying());
    EXPECT_LT(Place("Ambience").volume, 1) << "the office goes on, quieter, under the feeds";
    Click("CameraButton");
    Frames(2);
    EXPECT_FALSE(Place("Feeds").isPlaying());
    // The volume has to come back to exactly 1; a hum that stayed lowered would grow quieter with
    // each opening.
    EXPECT_EQ(Place("Ambience").volume, 1);
}

TEST_F(NightSoundsTest, TheBulbBuzzesFromTheDoorwayItLightsUntilLetGo) {
    Load(3);
    for (const char* door : {"left door", "right door"}) {
        SCOPED_TRACE(door);
        // The button is held down over a frame, and the buzz has to last just as long: the loop
        // has no end of its own, so it is the release that must stop it.
        Press(std::string("Office/") + door);
        Frames(1);
        ASSERT_TRUE(Place("Bulb").isPlaying());
        const auto buzz = Played("night/lightBuzz");
        // The list still holds the first door's buzz when the second door is tried, so the newest
        // entry is the one compared.
        ASSERT_FALSE(buzz.empty());
        EXPECT_EQ(buzz.back()["loop"], true);
        EXPECT_NEAR(buzz.back()["pan"].get<double>(), RoomSound::Of(door).pan, 0.005);
        Release(std::string("Office/") + door);
        Frames(1);
        EXPECT_FALSE(Place("Bulb").isPlaying());
    }
}

TEST_F(NightSoundsTest, AWreckedGeneratorIsHeardOnceAndTheHumDrops) {
    Load(3);
    Night().DamageGenerator();
    // Several frames pass so that a sound started again on each frame while the generator is down
    // would show as more than one line.
    Frames(3);
    ASSERT_EQ(Played("night/generatorDown").size(), 1u);
    EXPECT_EQ(Played("night/generatorDown")[0]["volume"], 1.0);
    EXPECT_LT(Place("Ambience").volume, 1);
}

TEST_F(NightSoundsTest, BobCreepsLouderAsHeComesAndTheShockIsSilentOnTheWall) {
    // Set before Load, since the scene is built there and Bob has to be in it for his Instance to
    // be used.
    GameSceneOptions::enemies = true;
    Load(1);
    BobController& bob = *BobController::Instance;
    std::vector<double> volumes;
    // Pose 2 gives the first creep, pose 3 the second and pose 4 the third, hence pose - 1 lines
    // after each. The frame after Pose is where the change is noticed.
    for (int pose = 2; pose <= 4; ++pose) {
        bob.Pose(pose);
        Frames(1);
        const auto creeps = Played("enemies/bobCreep");
        ASSERT_EQ(creeps.size(), static_cast<size_t>(pose - 1));
        EXPECT_EQ(creeps.back()["source"], "NightSounds/Wall");
        EXPECT_LT(creeps.back()["pan"].get<double>(), 0) << "he hangs left of the desk";
        volumes.push_back(creeps.back()["volume"].get<double>());
    }
    EXPECT_LT(volumes[0], volumes[1]);
    EXPECT_LT(volumes[1], volumes[2]);
    // This changes his pose as well, so the count staying at 3 shows that a return is told apart
    // from a step nearer.
    bob.backToStartPos();
    Frames(1);
    EXPECT_EQ(Played("enemies/bobCreep").size(), 3u) << "going back is the shock's sound, not a creep";
}

// ---- the call's words

class CallSubtitlesTest : public NightSoundsTest {
protected:
    CallSubtitles& Subtitles() const { return *Object("HUD/CallSubtitles").GetComponent<CallSubtitles>(); }
    bool Shown() const { return Object("HUD/CallSubtitles/Line").activeSelf(); }
    std::string Words() const { return Object("HUD/CallSubtitles/Line/Words").GetComponent<ht::Text>()->text; }
    Phone& ThePhone() const { return *Object("Phone").GetComponent<Phone>(); }
    // The length of whatever clip the phone's source holds at that moment. The tests call it
    // straight after Load, while the phone rings, and add to it to land inside the call.
    double Ring() const { return Object("Phone").GetComponent<ht::AudioSource>()->clip->length(); }
};

TEST_F(CallSubtitlesTest, TheWordsFollowTheVoiceSentenceBySentence) {
    Load(1);
    EXPECT_FALSE(Shown()) << "not while the phone rings";
    // A tenth of a second past the ring, the call has just begun. The wait below then adds the
    // first sentence's start to that tenth, which lands just after the first word begins.
    Seconds(Ring() + 0.1);
    const auto& lines = Subtitles().lines();
    ASSERT_GT(lines.size(), 0u);
    EXPECT_FALSE(Shown()) << "not while the line opens, before the first word";
    Seconds(lines[0].start);
    ASSERT_TRUE(Shown());
    // Checked before lines[5] is used, which would otherwise read past the end of a short list.
    ASSERT_GT(lines.size(), 10u);
    EXPECT_EQ(Words(), "Hello?");
    // From here each wait is the wanted time in the call less the time already played, so the
    // small overshoots of earlier waits do not add up. With the call at 2.0 and a sentence
    // starting at 9.0, the wait is 7.05 seconds.
    Seconds(lines[5].start + 0.05 - ThePhone().CallTime());
    EXPECT_EQ(Words(), lines[5].words);
    // This lands a tenth of a second after the sentence ends, so the recording's next sentence has
    // to start later than that for the check to hold.
    Seconds(lines[5].end + 0.1 - ThePhone().CallTime());
    EXPECT_EQ(Words(), lines[5].words) << "the sentence stays up through the pause after it";
    Seconds(lines.back().end + 1.5 - ThePhone().CallTime());
    EXPECT_FALSE(Shown()) << "the call is over";
    EXPECT_EQ(trace.warnings, std::vector<std::string>{});
}

TEST_F(CallSubtitlesTest, TheyAreInThePlayersLanguage) {
    ht::StringTables::SetSelectedLocale(2);  // Russian
    Load(1);
    // The first sentence has to be on screen 1.2 seconds into the Russian recording, so a new
    // recording with a longer opening would need a longer wait here.
    Seconds(Ring() + 1.2);
    EXPECT_EQ(Words(), "Алло?");
}

TEST_F(CallSubtitlesTest, AHangUpTakesTheWordsAway) {
    Load(2);
    Seconds(Ring() + 2);
    ASSERT_TRUE(Shown());
    // A tap is a finger down, a frame for the press to be seen, and the finger up again. That the
    // phone is gone is asserted first, so the missing words are known to come from the hang-up.
    const int finger = FingerDown(Object("Phone"));
    Frames(1);
    FingerUp(finger);
    Frames(2);
    ASSERT_FALSE(Object("Phone").activeSelf());
    EXPECT_FALSE(Shown());
}

TEST_F(CallSubtitlesTest, ThePlayerCanSwitchThemOff) {
    // Written before Load, so the night starts with the subtitles already off. The call's time is
    // checked as well, because a call that never started would also show no words.
    ht::PrefsStore::SetInt(CallSubtitles::kPrefKey, 0);
    Load(1);
    Seconds(Ring() + 3);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(ThePhone().CallTime() > 0) << "the call itself plays on";
}

TEST_F(CallSubtitlesTest, NightsWithoutACallShowNothing) {
    // Night 8 lies past the seven nights that have a recording. Ten seconds is long enough for a
    // line to appear if a call were started by mistake.
    Load(8);
    Seconds(10);
    EXPECT_FALSE(Shown());
}

// Each recording's times belong to its text: as many sentences spoken as the table holds, in order, inside the
// recording. A table changed without speaking the calls again fails here.
TEST_F(CallSubtitlesTest, EveryCallsTimesFitItsText) {
    // The language's own langCode entry names the folder of its recordings, so the table's text,
    // the times and the sound checked together belong to one language.
    for (int locale = 0; locale < 5; ++locale) {
        ht::StringTables::SetSelectedLocale(locale);
        const std::string code = ht::StringTables::GetLocalizedString("MainMenu", "langCode");
        for (int night = 1; night <= 7; ++night) {
            SCOPED_TRACE(code + " night " + std::to_string(night));
            // The table's text is cut by the subtitles' own function. A change to how it splits
            // sentences can therefore break the match with the recorded times, even when no text
            // has changed.
            const auto sentences = CallSubtitles::Sentences(
                ht::StringTables::GetLocalizedString("Calls", "night" + std::to_string(night)));
            std::ifstream in(ht::test::SourceDir() + "/assets/Audio/Calls/" + code + "/" + std::to_string(night) +
                             ".json");
            ASSERT_TRUE(in);
            // The file holds "lines", a list of [start, end] pairs in seconds, one for each
            // sentence, and "length", the duration of the whole recording.
            const auto times = nlohmann::json::parse(std::string{std::istreambuf_iterator<char>(in), {}});
            ASSERT_EQ(times["lines"].size(), sentences.size());
            // Holds the end of the sentence before. Sentences may touch but not overlap: after
            // [0.8, 1.4] a start of 1.4 passes and 1.3 fails. Starting from 0 also refuses a
            // negative first time.
            double last = 0;
            for (const auto& pair : times["lines"]) {
                EXPECT_GE(pair[0].get<double>(), last);
                EXPECT_GT(pair[1].get<double>(), pair[0].get<double>());
                last = pair[1].get<double>();
            }
            auto clip = ht::Assets::LoadClip("Audio/Calls/" + code + "/" + std::to_string(night));
            ASSERT_NE(clip, nullptr);
            // After the loop, last is the end of the final sentence. The length written beside the
            // times must also match the sound to a hundredth of a second, which catches a
            // recording replaced without its times.
            EXPECT_LE(last, clip->length());
            EXPECT_NEAR(times["length"].get<double>(), clip->length(), 0.01);
        }
    }
}

}  // namespace
}  // namespace hollowtide::test
