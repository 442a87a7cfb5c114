/*
 * Checks the phone on the desk: it rings once through, then plays the night's recording unless it
 * is hung up first. Each test loads a night through the fixture, lets game seconds pass or taps
 * the phone, and reads the outcome back from the trace of sounds and events. Calls() picks the
 * recordings out of that trace, so an empty result means no call since the trace was last cleared.
 */
#include "night/MonitorFixture.h"

namespace hollowtide::test {
namespace {

class PhoneTest : public MonitorTest {
protected:
    std::vector<ht::Json> Calls() const {
        std::vector<ht::Json> found;
        // With position 0, rfind matches only at the very start of the path, so the ring under
        // Audio/phone/ is not taken for a call.
        for (const auto& l : trace.OfType("sound"))
            if (l["clip"].get<std::string>().rfind("Audio/Calls/", 0) == 0) found.push_back(l);
        return found;
    }
};

struct CallCase {
    int locale;
    int night;
    const char* call;
};

class PhoneCallTest : public PhoneTest, public ::testing::WithParamInterface<CallCase> {};

// The phone rings once through, then the night's call plays in the player's language.
TEST_P(PhoneCallTest, TheRingPlaysForItsLengthThenTheCall) {
    const CallCase c = GetParam();
    ht::StringTables::SetSelectedLocale(c.locale);
    Load(c.night);
    ASSERT_EQ(Sounds("Audio/phone/ring").size(), 1u);
    const double rang = Sounds("Audio/phone/ring")[0]["t"].get<double>();
    Seconds(kRingSeconds - 0.05);
    EXPECT_TRUE(Calls().empty()) << "not before the ring has played through";
    // The two waits straddle the end of the ring: silence 0.05 seconds before it, one call 0.05
    // seconds after it.
    Seconds(0.1);
    const auto calls = Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0]["clip"], c.call);
    // One and a half frames of slack, because the call can only start on a frame at or after the
    // ring's end.
    EXPECT_NEAR(calls[0]["t"].get<double>() - rang, kRingSeconds, 1.5 / kFps);
    Seconds(30);
    EXPECT_EQ(Calls().size(), 1u);
    EXPECT_TRUE(Events("CallOff").empty());
}

INSTANTIATE_TEST_SUITE_P(Languages, PhoneCallTest,
                         ::testing::Values(CallCase{0, 1, "Audio/Calls/en/1"}, CallCase{2, 3, "Audio/Calls/ru/3"}));

TEST_F(PhoneTest, TheOpenMonitorCoversThePhoneAndAfterItATapHangsUp) {
    Load(1);
    ToggleMonitor();
    EXPECT_TRUE(Missed(phone->gameObject()).starts_with("covered by Canvas/Monitor")) << "the monitor hides the desk";
    EXPECT_TRUE(phone->gameObject().activeSelf());
    EXPECT_TRUE(Events("CallOff").empty());
    ToggleMonitor();
    Tap(phone->gameObject());
    EXPECT_FALSE(phone->gameObject().activeSelf());
    const auto off = Events("CallOff");
    ASSERT_EQ(off.size(), 1u);
    EXPECT_EQ(off[0]["props"]["night"], 1.0);
    Seconds(10);
    EXPECT_TRUE(Calls().empty()) << "hung up during the ring: no call follows";
}

TEST_F(PhoneTest, AHangUpByTouchDuringTheCallCutsItOff) {
    Load(3);
    Seconds(kRingSeconds + 1);
    ASSERT_EQ(Calls().size(), 1u);
    ht::AudioSource& source = *phone->gameObject().GetComponent<ht::AudioSource>();
    Tap(phone->gameObject());
    EXPECT_FALSE(phone->gameObject().activeSelf());
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(Events("CallOff").size(), 1u);
    EXPECT_EQ(Events("CallOff")[0]["props"]["night"], 3.0);
}

// The nightmares have no call; a phone without a ring has nothing to wait for; a night without a recording in
// the language only rings.
TEST_F(PhoneTest, NoCallWithoutAStoryNightARingOrARecording) {
    struct Case {
        int night;
        bool rings;
    };
    // Nights 8 and 9 are nightmares, night 3 has its ring switched off, and night 2 rings but has
    // no English recording.
    for (const Case c : {Case{8, true}, Case{9, true}, Case{3, false}, Case{2, true}}) {
        SCOPED_TRACE(c.night);
        phoneRings = c.rings;
        Load(c.night);
        Seconds(kRingSeconds + 5);
        EXPECT_TRUE(Calls().empty());
        EXPECT_EQ(Sounds("Audio/phone/ring").size(), c.rings ? 1u : 0u);
        if (c.night > 7) {
            EXPECT_EQ(phone->callClip, nullptr) << "nothing is even loaded";
        }
        ht::SceneManager::UnloadAll();
        // Only the lines are cleared, so the next case counts from zero while the warnings last
        // for the check after the loop.
        trace.lines.clear();
    }
    bool warned = false;
    for (const auto& w : trace.warnings) warned = warned || w.find("Audio/Calls/en/2") != std::string::npos;
    EXPECT_TRUE(warned) << "the missing recording is reported";
}

}  // namespace
}  // namespace hollowtide::test
