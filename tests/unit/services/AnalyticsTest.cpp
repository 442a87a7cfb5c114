/*
 * Checks what the game reports to its analytics service: events are sent through Analytics and
 * read back as the JSON lines they leave in the trace, or in the file on disk. Names, key order
 * and number forms are compared as text, since a receiver would see them that way. Night and
 * difficulty come from the static Parameters at the moment of sending, so tests set them first.
 * The last test starts a headless engine with the real game scene to show where an attack's hour
 * comes from, and takes it down again in order.
 */
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "enemies/EnemyWalk.h"
#include "night/LeveController.h"
#include "platform/assets/Assets.h"
#include "platform/core/Input.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/render/PointerRouter.h"
#include "scenes/GameScene.h"
#include "services/Analytics.h"
#include "ServicesTestFixture.h"

namespace hollowtide::test {
namespace {

using Level = Parameters::DifficultyLevel;

class AnalyticsTest : public ServicesTestFixture {};

// One event to send and the exact line it must leave. The call is kept as a function so that the
// loop can clear the trace just before it runs.
struct EventCase {
    const char* what;
    std::function<void()> send;
    // The trace line's "event" and "props" as the service must see them, key order and number forms included.
    std::string expected;
};

// Night 3 on Normal; no night controller is running, so the clock's hour is 0.
TEST_F(AnalyticsTest, EveryEventHasItsNameAndItsKeysInOrderWithNumbersAsNumbers) {
    Parameters::Difficulty(Level::Normal);
    Parameters::CurrentNight = 3;
    // The values differ on purpose where an event could take the night from two places. Share is
    // given 5 while the current night is 3 and must send 5.0, whereas Win takes no argument and
    // must send the current 3.0. GiftOpen has nothing to add and so carries no "props" key at all.
    const std::vector<EventCase> cases = {
        {"StartNight", [] { Analytics::StartNight(3); },
         R"({"event":"Start Night","props":{"Night":3.0,"difficult":"Normal"}})"},
        {"Share", [] { Analytics::Share(5); }, R"({"event":"Share","props":{"Night":5.0}})"},
        {"Rate", [] { Analytics::Rate(3, false); }, R"({"event":"Rate","props":{"stars":3.0,"sent":false}})"},
        {"Rate sent", [] { Analytics::Rate(0, true); }, R"({"event":"Rate","props":{"stars":0.0,"sent":true}})"},
        {"Ghost", [] { Analytics::Ghost(true); }, R"({"event":"Ghost","props":{"appear":true}})"},
        {"Attack", [] { Analytics::Attack("New Garry", 4); },
         R"({"event":"Attack","props":{"enemy":"New Garry","night":3.0,"time":4.0,"difficult":"Normal"}})"},
        {"Win", [] { Analytics::Win(); }, R"({"event":"Win","props":{"night":3.0,"difficult":"Normal"}})"},
        {"endlessNight", [] { Analytics::endlessNight(7); },
         R"({"event":"Endless Night","props":{"hour":7.0,"difficult":"Normal"}})"},
        {"GiftOpen", [] { Analytics::GiftOpen(); }, R"({"event":"GiftOpen"})"},
        {"CallOff", [] { Analytics::CallOff(); }, R"({"event":"CallOff","props":{"night":3.0}})"},
        {"Language", [] { Analytics::Language("Russian", "English"); },
         R"({"event":"Language","props":{"DeviceLanguage":"Russian","SeletedLanguage":"English"}})"},
        {"onFlashlightChargeIsOver", [] { Analytics::onFlashlightChargeIsOver(); },
         R"({"event":"FlashlightChargeIsOver","props":{"night":3.0,"difficult":"Normal"}})"},
        {"GPS", [] { Analytics::GPS("Login Success"); }, R"({"event":"GPS","props":{"message":"Login Success"}})"},
        {"Exception", [] { Analytics::Exception("m", "CameraScript", "st", "", "std::runtime_error: m"); },
         R"({"event":"Exception","props":{"message":"m","Source":"CameraScript","StackTrace":"st",)"
         R"("InnerException":"","ToString":"std::runtime_error: m"}})"},
        {"AnimatronicsLabError", [] { Analytics::AnimatronicsLabError("Anim creation failed: 500", "CreateAnimatronic"); },
         R"({"event":"AnimatronicsLabError","props":{"message":"Anim creation failed: 500",)"
         R"("Source":"CreateAnimatronic"}})"},
    };
    for (const auto& c : cases) {
        // With the trace emptied before each send, one line afterwards means that the call sent
        // its event once and nothing besides.
        traced.clear();
        c.send();
        const auto lines = Lines("analytics");
        ASSERT_EQ(lines.size(), 1u) << c.what;
        // Comparing the dumped text is stricter than comparing JSON values: 3 and 3.0 are equal as
        // numbers but not as text, and keys in another order would fail too.
        EXPECT_EQ(lines[0].dump(), c.expected) << c.what;
    }
}

TEST_F(AnalyticsTest, ACaughtFailureIsSentWithItsReadableTypeAndTheStackThatCaughtIt) {
    // This overload takes the caught exception itself and fills the message, type name and stack
    // on its own. ToString is the type, a colon, the message, a line break and then the same stack
    // that stands in StackTrace.
    Analytics::Exception(std::out_of_range("no such room"), "CameraScript");
    const auto lines = Lines("analytics");
    ASSERT_EQ(lines.size(), 1u);
    const auto& props = lines[0]["props"];
    EXPECT_EQ(props["message"], "no such room");
    EXPECT_EQ(props["InnerException"], "");
    const std::string stack = props["StackTrace"];
    EXPECT_NE(stack.find("\n"), std::string::npos) << "frames, one a line";
    EXPECT_EQ(props["ToString"], "std::out_of_range: no such room\n" + stack);
}

// Nothing is stored beforehand, so these are the defaults the events fall back on.
TEST_F(AnalyticsTest, OnAFreshInstallTheDifficultyIsEasyAndTheNightIsOne) {
    Analytics::Win();
    Analytics::Attack("Bob", 0);
    Analytics::Share(Parameters::CurrentNight);
    const auto lines = Lines("analytics");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["props"]["difficult"], "Easy");
    EXPECT_EQ(lines[1]["props"]["difficult"], "Easy");
    EXPECT_EQ(lines[2]["props"]["Night"], 1.0);
}

TEST_F(AnalyticsTest, TheStateIsReadAtTheMomentOfSending) {
    // Sent before and after the state changes. The first line must keep night 1 and Easy, which
    // shows that later changes do not reach an event already sent.
    Analytics::Win();
    Parameters::Difficulty(Level::Hard);
    Parameters::CurrentNight = 8;
    Analytics::Win();
    const auto lines = Lines("analytics");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["props"].dump(), R"({"night":1.0,"difficult":"Easy"})");
    EXPECT_EQ(lines[1]["props"].dump(), R"({"night":8.0,"difficult":"Hard"})");
}

TEST_F(AnalyticsTest, EventsAreWrittenToTheAnalyticsFile) {
    Analytics::GiftOpen();
    Analytics::Ghost(false);
    // A file that is missing reads as empty text, so it fails in the searches below with the text
    // printed. The closing brace right after "GiftOpen" is part of the search and proves that no
    // props follow.
    const std::string text = ht::DurableFile::Read(dir.File("analytics.jsonl")).value_or("");
    EXPECT_NE(text.find(R"("event":"GiftOpen"})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("event":"Ghost","props":{"appear":false}})"), std::string::npos) << text;
}

TEST_F(AnalyticsTest, AnEnemysAttackCarriesTheHourOfTheRunningNight) {
    // The engine keeps its clock, input, pointers and scenes in static state, so each is reset
    // before an engine is started here; the other tests in this file run without one.
    ht::Time::Reset();
    ht::Input::Reset();
    ht::PointerRouter::Reset();
    ht::SceneManager::Reset();
    ht::Assets::SetRoot(ht::test::SourceDir() + "/assets");
    ht::SceneManager::Register("Game", BuildGameScene);
    RegisterNewspapers();
    auto engine = std::make_unique<ht::Engine>(ht::MakeHeadlessBackend());
    Parameters::Difficulty(Level::Normal);  // a clock minute is one second
    Parameters::CurrentNight = 2;
    ASSERT_TRUE(ht::SceneManager::LoadNow("Game"));
    // Reports an attack the way an enemy does and returns the hour it carried. ReportAttack is
    // given just the name, so the hour has to be looked up by the code under test.
    auto hourOfAttack = [&] {
        traced.clear();
        EnemyWalk::ReportAttack("Bert");
        return Lines("analytics").at(0)["props"]["time"];
    };
    engine->Step(1.0f / 60, false);
    ASSERT_NE(LeveController::Instance, nullptr);
    EXPECT_EQ(hourOfAttack(), 0.0);  // the first hour of the night
    // At one second for a clock minute, an hour takes 60 seconds. 61 * 60 frames of 1/60 second
    // make 61 seconds, a second past the change, so rounding in the summed frame times cannot
    // leave the clock just short of it.
    for (int frame = 0; frame < 61 * 60; ++frame) engine->Step(1.0f / 60, false);
    ASSERT_EQ(LeveController::Instance->Hour(), 1);
    EXPECT_EQ(hourOfAttack(), 1.0);

    // The scenes are unloaded while the engine still exists, and the engine goes before the static
    // state is reset.
    ht::SceneManager::UnloadAll();
    engine.reset();
    ht::SceneManager::Reset();
    ht::Assets::Reset();
    ht::Time::Reset();
    // The hour was 1 a moment ago, so 0 here shows that it is not remembered from the night that
    // ended.
    EXPECT_EQ(hourOfAttack(), 0.0);  // no night running
}

}  // namespace
}  // namespace hollowtide::test
