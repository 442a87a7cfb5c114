/*
 * Runs short text scripts through ParseScript and Driver on a headless engine, then checks the
 * exit code and the JSON lines written to the trace. The fixture sends the trace to a string
 * stream, where small probe components in the "Widgets" scene add lines of type "test". So what
 * the objects saw can be compared with what the driver reported. Much of the engine's state is
 * static, so the fixture resets it around each test, while the trace keeps growing over several
 * runs within one test until it is cleared.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/engine/Driver.h"
#include "platform/engine/Engine.h"
#include "platform/render/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/PointerRouter.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/PrefsStore.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "scenes/SceneKit.h"
#include "support/TestSupport.h"

namespace ht::test {
namespace {

namespace kit = hollowtide::kit;

// Counts pointer calls on a world object, and notes random numbers so that seeds show in the trace.
class Tappable : public Component {
public:
    bool WantsPointer() const override { return true; }
    // The random number is drawn at each press, so two traces match only when the seed and the
    // number of earlier draws match.
    void OnPointerDown(const PointerEventData&) override { Trace::Emit("test", Json{{"down", Random::Range(0, 1000)}}); }
    void OnPointerUp(const PointerEventData&) override { Trace::Emit("test", Json{{"up", gameObject().name()}}); }
    void OnPointerClick(const PointerEventData&) override { Trace::Emit("test", Json{{"click", gameObject().name()}}); }
};

// Follows the fingers of a drag as a panning view would.
class DragProbe : public Component {
public:
    void Update() override {
        // A touch that ends is noted whichever command made it, so a test has to pick out its drag
        // by the end position.
        for (const Touch& t : Input::touches())
            if (t.phase == TouchPhase::Ended) Trace::Emit("test", Json{{"drag end", {t.position.x, t.position.y}}});
    }
};

// Notes the frames in which Escape went down.
class KeyProbe : public Component {
public:
    void Update() override {
        // The frame number lets a test check both that a press was seen once and in which frame.
        if (Input::GetKeyDown("Escape")) Trace::Emit("test", Json{{"escape", Time::frameCount}});
    }
};

// The names given here are the ones the scripts use. Door keeps the default position in front of
// the camera, so a finger can reach it.
void BuildWidgets(Scene& scene) {
    Camera::CreateMain(scene);
    auto& world = scene.CreateRoot("Door");
    world.AddComponent<BoxCollider2D>().size = {1, 1};
    world.AddComponent<Tappable>();
    auto& far = scene.CreateRoot("FarAway");
    // 50 units to the side is outside the camera's view, which is why a tap or press here is
    // reported as "off screen".
    far.transform.localPosition = {50, 0, 0};
    far.AddComponent<BoxCollider2D>().size = {1, 1};
    far.AddComponent<Tappable>();
    scene.CreateRoot("Drag").AddComponent<DragProbe>();
    scene.CreateRoot("Keys").AddComponent<KeyProbe>();

    auto& canvas = kit::MakeCanvas(scene, "Canvas");
    auto& field = kit::AddRect(canvas, "Name", {300, 100}, {400, 80});
    field.AddComponent<InputField>();
    auto& slider = kit::AddRect(canvas, "Volume", {300, 250}, {400, 40});
    // With whole numbers and a maximum of 10, "slide Volume 3.6" ends at 4.
    slider.AddComponent<Slider>().wholeNumbers = true;
    slider.GetComponent<Slider>()->maxValue = 10;
    auto& toggle = kit::AddRect(canvas, "Endless", {300, 400}, {60, 60});
    toggle.AddComponent<Image>();
    toggle.AddComponent<Toggle>();
    kit::AddText(canvas, "Label", "hello", 30, {1500, 900}, {300, 60});
}

class DriverTest : public ::testing::Test {
protected:
    // These resets clear what an earlier test may have left in static state. The scene is
    // registered after SceneManager::Reset, so that every test finds "Widgets" to load.
    void SetUp() override {
        Time::Reset();
        Input::Reset();
        PointerRouter::Reset();
        PrefsStore::Close();
        DeviceInfo::Reset();
        DeviceInfo::SetHeadless(true);
        SceneManager::Reset();
        SceneManager::Register("Widgets", BuildWidgets);
        Trace::SetStream(&trace);
    }
    void TearDown() override {
        // Trace was given the address of a member of this fixture, so it must let go before the
        // fixture is destroyed.
        Trace::SetStream(nullptr);
        SceneManager::Reset();
        PrefsStore::Close();
        Input::Reset();
    }

    // Returns the driver's exit code, or -1 with a recorded test failure when the text does not
    // parse. Each call makes a new engine and driver at 60 frames a second, but it does not clear
    // the trace: a test that runs two scripts and wants only the second one's lines has to empty
    // the stream itself.
    int Run(const std::string& text) {
        std::string error;
        auto script = ParseScript(text, "test.script", error);
        EXPECT_TRUE(script) << error;
        if (!script) return -1;
        // Clock and random numbers start from the same point on each run, which the comparison of
        // whole traces depends on.
        Time::Reset();
        Random::InitState(1);
        Engine engine(MakeHeadlessBackend());
        Driver driver(engine, 60);
        const int code = driver.Run(*script);
        // The scene is unloaded while the engine and the driver still exist; both are destroyed
        // when this function returns.
        SceneManager::UnloadAll();
        return code;
    }
    // Each line of the trace is parsed by itself, so one event must fit on one line.
    std::vector<Json> Lines() const {
        std::vector<Json> lines;
        std::istringstream in(trace.str());
        for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
        return lines;
    }
    // Keeps the order of the trace, so an index into the result counts the events of that type
    // from the start of the stream.
    std::vector<Json> LinesOfType(const std::string& type) const {
        std::vector<Json> out;
        for (auto& l : Lines())
            if (l["type"] == type) out.push_back(l);
        return out;
    }

    std::ostringstream trace;
};

TEST(ScriptParseTest, WordsQuotesAndComments) {
    std::string error;
    auto script = ParseScript("load Game   # start\n\n  tap \"Cam kichen\"\ntype Name \"say \\\"hi\\\"\"\n# only a comment\n",
                              "a.script", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->lines.size(), 3u);
    EXPECT_EQ(script->lines[0].words, (std::vector<std::string>{"load", "Game"}));
    EXPECT_EQ(script->lines[1].line, 3);
    EXPECT_EQ(script->lines[1].words, (std::vector<std::string>{"tap", "Cam kichen"}));
    EXPECT_EQ(script->lines[2].words, (std::vector<std::string>{"type", "Name", "say \"hi\""}));
}

TEST(ScriptParseTest, ANewlineInQuotesIsWrittenBackslashN) {
    std::string error;
    auto script = ParseScript("expect Label text \"Night 3\\nDifficult Normal\" a\\nb \"c\\\\nd\"\n", "c.script", error);
    ASSERT_TRUE(script) << error;
    // Inside quotes a backslash and n become a line break, and a doubled backslash becomes a
    // single one, so the n after it stays a letter. Outside quotes nothing is replaced: the word
    // a\nb keeps its four characters.
    EXPECT_EQ(script->lines[0].words,
              (std::vector<std::string>{"expect", "Label", "text", "Night 3\nDifficult Normal", "a\\nb", "c\\nd"}));
}

TEST(ScriptParseTest, UnterminatedQuoteNamesFileAndLine) {
    std::string error;
    EXPECT_FALSE(ParseScript("load Game\ntap \"Cam kichen\n", "b.script", error));
    // The line named is the one holding the open quote, counted from 1.
    EXPECT_EQ(error, "b.script:2: unterminated quote");
}

TEST_F(DriverTest, ScriptErrorsExitTwoWithTheirLine) {
    struct Case {
        const char* script;
        const char* message;
        int line;
    };
    const Case cases[] = {
        {"load Widgets\nfly away\n", "unknown command", 2},
        {"load Widgets\nwait\n", "usage: wait SECONDS", 2},
        {"load Widgets\nwait soon\n", "'soon' is not a number", 2},
        // Frame counts that overflowed once ran 0 or 44 frames without a word.
        {"load Widgets\nwait 35791395\n", "a wait cannot take 35791395 seconds: the longest is 86400 (a day)", 2},
        {"load Widgets\nwait 1e300\n", "a wait cannot take 1e+300 seconds: the longest is 86400 (a day)", 2},
        {"load Widgets\nwait -1\n", "a wait cannot take a negative time", 2},
        {"load Widgets\ndrag 0 0 1 1 1e300\n", "a drag cannot take 1e+300 seconds: the longest is 86400 (a day)", 2},
        {"load Nowhere\n", "no scene named 'Nowhere'", 1},
        {"load Widgets\ntap Ghost\n", "no object 'Ghost' in scene 'Widgets'", 2},
        {"load Widgets\nslide Name 3\n", "'Name' is not a slider", 2},
        {"load Widgets\nrelease Door\n", "'Door' is not pressed", 2},
        {"load Widgets\npress FarAway\npress FarAway\n", "'FarAway' is already pressed", 3},
        {"load Widgets\nseed 3\n", "seed must come before the first load", 2},
        {"load Widgets\nexpect Label colour red\n", "'Label' has no field 'colour' to compare", 2},
        {"tap Door\n", "no scene is loaded (use load first)", 1},
    };
    for (const Case& c : cases) {
        // The stream still holds the error of the row before, and the check for exactly one error
        // would fail from the second row on.
        trace.str("");
        EXPECT_EQ(Run(c.script), Driver::kScriptError) << c.script;
        auto errors = LinesOfType("error");
        ASSERT_EQ(errors.size(), 1u) << c.script;
        EXPECT_EQ(errors[0]["message"], c.message) << c.script;
        EXPECT_EQ(errors[0]["line"], c.line) << c.script;
    }
}

TEST_F(DriverTest, FailedExpectExitsOneWithTheValueFound) {
    EXPECT_EQ(Run("load Widgets\nexpect Label text hello\nexpect Label text bye\nwait 1\n"), Driver::kExpectFailed);
    auto expects = LinesOfType("expect");
    // The first expect held and wrote no line; only the failed one is in the trace, with both the
    // wanted and the found value.
    ASSERT_EQ(expects.size(), 1u);
    EXPECT_EQ(expects[0]["expected"], "bye");
    EXPECT_EQ(expects[0]["found"], "hello");
    EXPECT_EQ(LinesOfType("dump").size(), 0u);
}

TEST_F(DriverTest, EveryCommandOnAWidgetScene) {
    TempDir dir;
    const std::string script = R"(
seed 7
device-language Russian
pref int MaxNight 3
pref float Volume 0.5
pref string Difficulty Hard
pref delete Volume
load Widgets
pref get MaxNight
pref get Volume
pref get Difficulty
tap Door
press Door
frames 3
release Door
tap FarAway
type Name "Night guard"
expect Name text "Night guard"
slide Volume 3.6
expect Volume value 4
toggle Endless on
expect Endless value true
drag 100 100 500 300 0.5
touch down 5 10 10
touch up 5 10 10
frames 2
focus off
wait 2
focus on
screenshot )" + dir.File("shot.png") + R"(
dump
dump Label
expect Label active true
expect Label position "960"
)";
    const int code = Run(script);
    EXPECT_EQ(code, Driver::kExpectFailed) << "the last expect compares a list with a number";
    EXPECT_TRUE(std::filesystem::exists(dir.File("shot.png")));
    auto prefs = LinesOfType("pref");
    // Only "pref get" writes a line: the three sets and the delete leave none, so the indexes
    // follow the three gets.
    ASSERT_EQ(prefs.size(), 3u);
    EXPECT_EQ(prefs[0]["value"], 3);
    // A deleted pref is read as null and does not stop the script.
    EXPECT_TRUE(prefs[1]["value"].is_null());
    EXPECT_EQ(prefs[2]["value"], "Hard");
    EXPECT_EQ(DeviceInfo::Language(), "Russian");

    auto tests = LinesOfType("test");
    // Each line from Tappable has a single key, so at most one of the three checks below matches
    // it.
    std::vector<std::string> pointer;  // what the world objects heard, without the random numbers
    for (auto& t : tests) {
        if (t.contains("down")) pointer.push_back("down");
        if (t.contains("up")) pointer.push_back("up " + t["up"].get<std::string>());
        if (t.contains("click")) pointer.push_back("click " + t["click"].get<std::string>());
    }
    // tap, then press and release three frames later; the far object is out of a finger's reach.
    EXPECT_EQ(pointer, (std::vector<std::string>{"down", "up Door", "click Door", "down", "up Door", "click Door"}));

    auto driverLines = LinesOfType("driver");
    ASSERT_GE(driverLines.size(), 4u);
    EXPECT_EQ(driverLines[0]["command"], "tap");
    EXPECT_EQ(driverLines[0]["target"], "Door");
    EXPECT_EQ(driverLines[3]["command"], "tap");
    EXPECT_EQ(driverLines[3]["missed"], "off screen");
    EXPECT_FALSE(driverLines[3].contains("target"));

    bool sawDragEnd = false;
    // Other touches end in this script too, so the loop looks for one line with the drag's end
    // point, 500 and 300, and passes over the rest.
    for (auto& t : tests)
        if (t.contains("drag end")) sawDragEnd |= t["drag end"] == Json::array({500.0, 300.0});
    EXPECT_TRUE(sawDragEnd);

    auto dumps = LinesOfType("dump");
    // Both forms of dump share one type: without a name it describes the scene, with a name that
    // object.
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0]["scene"], "Widgets");
    EXPECT_EQ(dumps[1]["text"], "hello");
    EXPECT_EQ(dumps[1]["alpha"], 1.0);
}

TEST_F(DriverTest, SameScriptAndSeedGiveTheSameTrace) {
    const char* script = "seed 11\nload Widgets\ntap Door\ntap Door\nwait 0.5\ntap FarAway\n";
    ASSERT_EQ(Run(script), Driver::kPassed);
    const std::string first = trace.str();
    // The two runs are compared as whole text, so the second must start from an empty stream.
    trace.str("");
    ASSERT_EQ(Run(script), Driver::kPassed);
    EXPECT_EQ(trace.str(), first);
    trace.str("");
    // Only the seed differs from the first script; the two numbers drawn by Door's presses carry
    // it into the trace.
    ASSERT_EQ(Run("seed 12\nload Widgets\ntap Door\ntap Door\nwait 0.5\ntap FarAway\n"), Driver::kPassed);
    EXPECT_NE(trace.str(), first) << "another seed draws other numbers";
}

TEST_F(DriverTest, APressThatFindsNothingToTouchTouchesNothingAndSaysWhy) {
    ASSERT_EQ(Run("load Widgets\npress FarAway\nframes 2\nrelease FarAway\n"), Driver::kPassed);
    // DragProbe is silent as well: no touch ended, so the missed press did not put a finger down
    // somewhere else.
    EXPECT_TRUE(LinesOfType("test").empty()) << trace.str();
    auto lines = LinesOfType("driver");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["missed"], "off screen");
    EXPECT_EQ(lines[1]["command"], "release");
    // A press that missed is still remembered, so its release is accepted and marked as missed.
    // Without that, the script would stop with "is not pressed".
    EXPECT_EQ(lines[1]["missed"], "its press missed");
}

TEST_F(DriverTest, KeyPressesAKeyForOneFrameAsTheKeyboardWould) {
    ASSERT_EQ(Run("load Widgets\nkey Escape\nframes 3\nkey escape\n"), Driver::kPassed);
    auto tests = LinesOfType("test");
    ASSERT_EQ(tests.size(), 2u) << "each press is seen in one frame only";
    // The load takes frame 1 and the first key press frame 2. Three more frames are 3 to 5, so the
    // second press falls in frame 6.
    EXPECT_EQ(tests[0]["escape"], 2);
    EXPECT_EQ(tests[1]["escape"], 6);
    auto keys = LinesOfType("driver");
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[1]["key"], "Escape") << "the keyboard's own name, whatever the script's spelling";

    trace.str("");
    EXPECT_EQ(Run("load Widgets\nkey Escapade\n"), Driver::kScriptError);
    EXPECT_EQ(LinesOfType("error").at(0)["message"], "'Escapade' is not a key");
}

TEST_F(DriverTest, WaitRunsWholeFramesAtTheFixedRate) {
    ASSERT_EQ(Run("load Widgets\nwait 1.5\nframes 10\ndump\n"), Driver::kPassed);
    auto dumps = LinesOfType("dump");
    ASSERT_EQ(dumps.size(), 1u);
    // One frame for the load, 1.5 seconds times 60 for the wait, and the 10 asked for make 101.
    EXPECT_EQ(dumps[0]["frame"], 1 + 90 + 10);
    // 101 frames divided by 60 is 1.68333..., which the trace holds rounded to six decimals.
    EXPECT_DOUBLE_EQ(dumps[0]["t"].get<double>(), 1.683333);
}

}  // namespace
}  // namespace ht::test
