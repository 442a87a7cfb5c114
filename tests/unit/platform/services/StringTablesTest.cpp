/*
 * Checks how string tables are looked up, formatted and switched between locales, using small
 * tables written to a temporary folder. Each test starts with initialization begun and ticked
 * once, and with English selected. Lookups go from the selected locale to English and then to the
 * key itself, while the log lines traced by the fixture show what was reported and how often. The
 * later tests start initialization again, or reset the service, to check when it finishes and what
 * it reports.
 */
#include "ServicesFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/TimedRoutine.h"

namespace ht::test {
namespace {

// Each locale folder stands for one situation: English is complete, Russian lacks one key,
// Portuguese is cut off in the middle, Spanish has a number where text belongs, and Ukrainian has
// no tables at all.
class StringTablesTest : public ServicesFixture {
protected:
    void SetUp() override {
        // The base comes first because it resets the service and would undo an Initialize made
        // before it.
        ServicesFixture::SetUp();
        for (const char* code : {"en", "pt", "ru", "es", "uk"}) std::filesystem::create_directory(dir.File(code));
        WriteFile(dir.File("en/MainMenu.json"),
                  R"({"hello":"Hello","greet":"Hi {0}, night {1}","onlyEnglish":"English only","langCode":"en"})");
        WriteFile(dir.File("ru/MainMenu.json"), R"({"hello":"Привет","greet":"Привет, {0}! Ночь {1}","langCode":"ru"})");
        WriteFile(dir.File("pt/MainMenu.json"), R"({"hello":"Olá", "broken)");
        WriteFile(dir.File("es/MainMenu.json"), R"({"hello":"Hola","langCode":7})");
        StringTables::Initialize(dir.path());
        // Initialize only starts the work; a tick is needed before it can count as done.
        StringTables::Tick();
    }
};

TEST_F(StringTablesTest, TheLocalesAreTheFiveInTheirOrder) {
    std::vector<std::string> codes;
    for (const Locale& locale : StringTables::Locales()) codes.push_back(locale.code);
    EXPECT_EQ(codes, (std::vector<std::string>{"en", "pt", "ru", "es", "uk"}));
    EXPECT_EQ(StringTables::Locales()[2].name, "Russian");
    EXPECT_EQ(StringTables::Locales()[4].nativeName, "Українська");
    EXPECT_EQ(StringTables::SelectedLocaleIndex(), 0);
}

TEST_F(StringTablesTest, TextComesFromTheSelectedLocaleThenEnglishThenTheKey) {
    EXPECT_EQ(StringTables::GetLocalizedString("MainMenu", "hello"), "Hello");
    StringTables::SetSelectedLocale(2);
    EXPECT_EQ(StringTables::GetLocalizedString("MainMenu", "hello"), "Привет");
    EXPECT_EQ(StringTables::GetLocalizedString("MainMenu", "langCode"), "ru");
    EXPECT_EQ(StringTables::GetLocalizedString("MainMenu", "onlyEnglish"), "English only");
    EXPECT_EQ(StringTables::GetLocalizedString("Cameras", "kichen"), "kichen") << "no such table anywhere";
    EXPECT_EQ(StringTables::GetLocalizedString("MainMenu", "nowhere"), "nowhere");

    StringTables::SetSelectedLocale(4);  // a locale folder with no tables yet
    EXPECT_EQ(StringTables::GetLocalizedString("MainMenu", "hello"), "Hello");
}

TEST_F(StringTablesTest, ADamagedTableActsAsEmpty) {
    StringTables::SetSelectedLocale(1);
    // The broken file does contain "Olá" before the damage, yet English is shown: a table that
    // fails to parse is dropped whole, not kept up to the error.
    EXPECT_EQ(StringTables::GetLocalizedString("MainMenu", "hello"), "Hello");
    EXPECT_EQ(LogLines("error").size(), 1u);
    StringTables::GetLocalizedString("MainMenu", "greet");
    EXPECT_EQ(LogLines("error").size(), 1u) << "a damaged table is read and reported once";

    // An entry that is not text is left out; the others of the table stand.
    StringTables::SetSelectedLocale(3);
    EXPECT_EQ(StringTables::GetLocalizedString("MainMenu", "hello"), "Hola");
    // Spanish has the number 7 here, so the key counts as absent and the English "en" is used.
    EXPECT_EQ(StringTables::GetLocalizedString("MainMenu", "langCode"), "en");
}

TEST_F(StringTablesTest, AMissingKeyIsWarnedOnce) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(StringTables::GetLocalizedString("MainMenu", "nowhere"), "nowhere");
    StringTables::GetLocalizedString("Calls", "nowhere");
    const auto warnings = LogLines("warning");
    // Only warnings naming the key are counted, so others cannot disturb the result. Three lookups
    // in MainMenu give one warning and the lookup in Calls gives the second.
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& w) { return w.find("nowhere") != std::string::npos; }),
              2)
        << "once for each table and key";
}

TEST_F(StringTablesTest, TablesAreReadOnceAndReadAgainAfterInitialize) {
    EXPECT_EQ(StringTables::GetLocalizedString("MainMenu", "hello"), "Hello");
    WriteFile(dir.File("en/MainMenu.json"), R"({"hello":"Good evening"})");
    EXPECT_EQ(StringTables::GetLocalizedString("MainMenu", "hello"), "Hello");
    // Initialize alone drops the tables already read, without a Reset. The next lookup reads the
    // file again even before a tick.
    StringTables::Initialize(dir.path());
    EXPECT_EQ(StringTables::GetLocalizedString("MainMenu", "hello"), "Good evening");
}

TEST_F(StringTablesTest, PlaceholdersTakeTheArgumentsInOrder) {
    EXPECT_EQ(StringTables::GetLocalizedString("MainMenu", "greet", "Bob", 3), "Hi Bob, night 3");
    StringTables::SetSelectedLocale(2);
    EXPECT_EQ(StringTables::GetLocalizedString("MainMenu", "greet", std::string("Боб"), 7), "Привет, Боб! Ночь 7");
    // With one argument for two placeholders, "{1}" stays in the text as written.
    EXPECT_EQ(StringTables::GetLocalizedString("MainMenu", "greet", "Bob"), "Привет, Bob! Ночь {1}");

    struct Case {
        const char* text;
        std::vector<std::string> args;
        const char* expected;
    };
    // Only digits between braces form a placeholder, and an index without an argument is left as
    // it stands. "{10}" is read as ten, not as "{1}" and a zero. Doubled braces are no escape: in
    // "{{0}}" the inner "{0}" is replaced and the outer pair remains. The twenty-digit index is
    // too large for a 64-bit integer and must neither wrap round to a valid one nor throw.
    const std::vector<Case> cases = {
        {"{0}{0} and {1}", {"a", "b"}, "aa and b"},
        {"{1} before {0}", {"a", "b"}, "b before a"},
        {"{2} has no argument", {"a", "b"}, "{2} has no argument"},
        {"{10}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten"},
        {"{x} { } {} {0", {"a"}, "{x} { } {} {0"},
        {"{{0}}", {"a"}, "{a}"},
        {"{99999999999999999999}", {"a"}, "{99999999999999999999}"},
        {"no placeholders", {}, "no placeholders"},
        {"ends with {", {"a"}, "ends with {"},
    };
    for (const auto& c : cases) EXPECT_EQ(StringTables::Format(c.text, c.args), c.expected) << c.text;
}

TEST_F(StringTablesTest, NumbersBecomeTheirShortestText) {
    // Writing this after Initialize works because a table is read at its first lookup.
    WriteFile(dir.File("en/Numbers.json"), R"({"all":"{0} {1} {2} {3}"})");
    // The last argument is a float and must be formatted as one: widened to double, its shortest
    // text would be 0.3333333432674408.
    EXPECT_EQ(StringTables::GetLocalizedString("Numbers", "all", 0.5f, 12.0, -3, 1.0f / 3), "0.5 12 -3 0.33333334");
}

TEST_F(StringTablesTest, ChangingTheLocaleRaisesTheEventOncePerChange) {
    int raised = 0;
    std::string seen;
    StringTables::selectedLocaleChanged.Subscribe([&] {
        ++raised;
        // Looking up text inside the callback proves that the selection has changed before the
        // event is raised.
        seen = StringTables::GetLocalizedString("MainMenu", "hello");
    });
    StringTables::SetSelectedLocale(2);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(seen, "Привет") << "subscribers read the new locale's text";
    StringTables::SetSelectedLocale(2);
    EXPECT_EQ(raised, 1) << "no change, no event";
    // Valid indexes run from 0 to 4, so 5 is the first one past the end. Each rejected index keeps
    // the selection, raises no event and logs one warning, which makes the three counted below.
    for (int outside : {5, -1, 100}) {
        StringTables::SetSelectedLocale(outside);
        EXPECT_EQ(StringTables::SelectedLocaleIndex(), 2);
    }
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(LogLines("warning").size(), 3u);
    StringTables::SetSelectedLocale(0);
    EXPECT_EQ(raised, 2);
}

// An empty component, needed only as the owner on which the routine is started.
class Host : public Component {};

TEST_F(StringTablesTest, InitializationEndsOnALaterFrameAndCanBeAwaited) {
    Time::Reset();
    Scene scene("Test");
    Host& host = scene.CreateRoot("host").AddComponent<Host>();
    scene.GoLive();

    std::vector<std::string> steps;
    // The coroutine reaches `steps` through the lambda object, so the lambda is kept in a named
    // variable that outlives the routine's run. Called as a temporary, it would leave the captures
    // dangling after the first suspension.
    auto setLocale = [&]() -> TimedRoutine {
        steps.push_back("waiting");
        co_await StringTables::InitializationOperation();
        steps.push_back("ready");
        StringTables::SetSelectedLocale(2);
    };
    // SetUp has already ticked an earlier initialization, so this starts a new one that is still
    // pending.
    StringTables::Initialize(dir.path());
    EXPECT_FALSE(StringTables::IsDone()) << "never done in the frame that started it";
    host.StartRoutine(setLocale());
    // StartRoutine runs the body at once up to its first co_await, before any frame has passed.
    EXPECT_EQ(steps, std::vector<std::string>{"waiting"});

    // The engine's frame: its frame hooks (the service's tick) first, then the scene's phases.
    auto frame = [&] {
        ++Time::frameCount;
        // The tick comes before RunRoutines so that the waiting routine sees the finished
        // operation in the same frame, as the checks after the first frame() require.
        StringTables::Tick();
        scene.RunStarts();
        scene.RunUpdates();
        scene.RunRoutines();
        scene.RunEndOfFrame();
        scene.ProcessDestroys();
    };
    frame();
    EXPECT_TRUE(StringTables::IsDone());
    EXPECT_EQ(steps, (std::vector<std::string>{"waiting", "ready"}));
    EXPECT_EQ(StringTables::SelectedLocaleIndex(), 2);
    // A further frame shows that the finished routine is not resumed again.
    frame();
    EXPECT_EQ(steps.size(), 2u);
}

TEST_F(StringTablesTest, NeverInitializedItNeitherFinishesNorReadsFiles) {
    StringTables::Reset();
    StringTables::Tick();
    EXPECT_FALSE(StringTables::IsDone());
    // The English file is still on disk with "Hello" in it, so getting the key back shows that no
    // table was read.
    EXPECT_EQ(StringTables::GetLocalizedString("MainMenu", "hello"), "hello");
}

TEST_F(StringTablesTest, MissingLocaleFoldersAreReportedWhenInitializing) {
    std::filesystem::remove_all(dir.File("uk"));
    // Clears what SetUp traced, so that the single warning expected below can only come from the
    // second Initialize and its tick.
    traced.clear();
    StringTables::Initialize(dir.path());
    StringTables::Tick();
    const auto warnings = LogLines("warning");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("\"uk\""), std::string::npos);
}

}  // namespace
}  // namespace ht::test
