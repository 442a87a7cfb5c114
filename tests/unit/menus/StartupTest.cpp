// The language at start-up and on the settings panel: the first-run choice, what each entry reports, and a change
// that waits for the string tables.
#include "menus/MenuFixture.h"
#include "platform/services/PrefsStore.h"

namespace hollowtide::test {
namespace {

// Four device languages have a locale of their own and the others listed fall back to 0, English.
// The names do the same for ids outside 1 to 4, such as -1, 5 and 99.
TEST(StartupLocaleTest, FirstRunLocaleAndLanguageNames) {
    const struct {
        const char* device;
        int locale;
    } firstRun[] = {{"Portuguese", 1}, {"Russian", 2}, {"Spanish", 3}, {"Ukrainian", 4},
                    {"English", 0},    {"Polish", 0},  {"German", 0},  {"Unknown", 0}};
    for (const auto& c : firstRun) EXPECT_EQ(c.locale, Startup::FirstRunLocale(c.device)) << c.device;

    const struct {
        int id;
        const char* name;
    } names[] = {{-1, "English"}, {0, "English"},   {1, "Portuguese"}, {2, "Russian"},
                 {3, "Spanish"},  {4, "Ukrainian"}, {5, "English"},    {99, "English"}};
    for (const auto& c : names) EXPECT_EQ(c.name, Settings::languageById(c.id)) << c.id;
}

class StartupTest : public MenuTest {
protected:
    std::vector<ht::Json> LanguageEvents() const { return trace.Where("analytics", "event", "Language"); }
    // Frames alone do not make the tables ready, so a test picks the moment with this tick. The
    // two frames after it let a waiting change go through.
    void TablesReady() {
        ht::StringTables::Tick();
        Frames(2);
    }
};

TEST_F(StartupTest, EveryEntryReportsAndAppliesTheStoredLocaleButOnlyTheFirstStoresOne) {
    // Differs from the stored Spanish on purpose: had the first-run choice been made again, locale
    // 2 would show up in place of 3.
    ht::DeviceInfo::SetLanguageOverride("Russian");
    ht::PrefsStore::SetInt("localeId", 3);  // the player chose Spanish before
    Load("StartScene");
    TablesReady();
    // A second entry into the menu, which must report once more.
    Load("StartScene");
    TablesReady();
    const auto events = LanguageEvents();
    ASSERT_EQ(2u, events.size());
    for (const auto& e : events) {
        EXPECT_EQ("Russian", e["props"]["DeviceLanguage"]);
        EXPECT_EQ("Spanish", e["props"]["SeletedLanguage"]);
    }
    EXPECT_EQ(3, ht::PrefsStore::GetInt("localeId"));
    EXPECT_EQ(3, ht::StringTables::SelectedLocaleIndex());
}

TEST_F(StartupTest, TheLocaleIsSelectedOnlyOnceTheTablesAreReady) {
    ht::DeviceInfo::SetLanguageOverride("Ukrainian");
    Load("StartScene");
    Frames(3);
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(4, ht::PrefsStore::GetInt("localeId", -1));  // stored at once
    EXPECT_EQ(0, ht::StringTables::SelectedLocaleIndex());  // applied only when the tables are there
    TablesReady();
    EXPECT_EQ(4, ht::StringTables::SelectedLocaleIndex());
}

TEST_F(StartupTest, TwoQuickLanguageTapsBeforeTheTablesAreReadyMakeOneChange) {
    Load("StartScene");
    auto& settings = Get<Settings>("Startup");
    settings.setLanguage(1);
    // Ignored, because the first change is still waiting: the first tap wins, not the latest, and
    // only locale 1 is stored, selected and reported.
    settings.setLanguage(3);
    EXPECT_TRUE(Settings::isLocaleSelectingActive);
    TablesReady();
    EXPECT_FALSE(Settings::isLocaleSelectingActive);
    EXPECT_EQ(1, ht::StringTables::SelectedLocaleIndex());
    EXPECT_EQ(1, ht::PrefsStore::GetInt("localeId"));
    ASSERT_EQ(2u, LanguageEvents().size());  // the entry, then the one change
    EXPECT_EQ("Portuguese", LanguageEvents()[1]["props"]["SeletedLanguage"]);
}

TEST_F(StartupTest, ALocaleTheListDoesNotHaveChangesAndStoresNothingAndEndsTheChange) {
    Load("StartScene");
    TablesReady();
    // Read from the store instead of assumed, so the check holds whatever locale the entry chose.
    const int stored = ht::PrefsStore::GetInt("localeId");
    auto& settings = Get<Settings>("Startup");
    // The refused change must still clear the flag, or the valid one below would be ignored like a
    // second quick tap.
    settings.setLanguage(7);
    Frames(2);
    EXPECT_EQ(stored, ht::PrefsStore::GetInt("localeId"));
    EXPECT_FALSE(Settings::isLocaleSelectingActive);
    settings.setLanguage(2);
    Frames(2);
    EXPECT_EQ(2, ht::StringTables::SelectedLocaleIndex());
}

TEST_F(StartupTest, LeavingTheMenuWhileAChangeWaitsDoesNotLockTheLanguageButtons) {
    Load("StartScene");
    // The tables are not ready yet, so this change is still waiting when the scene is left.
    Get<Settings>("Startup").setLanguage(2);
    Load("Info");  // the change dies with the menu
    // The flag is static and would outlive the menu; left set, it would block each later change,
    // such as the one to Spanish below.
    EXPECT_FALSE(Settings::isLocaleSelectingActive);
    Load("StartScene");
    TablesReady();
    Get<Settings>("Startup").setLanguage(3);
    Frames(2);
    EXPECT_EQ(3, ht::StringTables::SelectedLocaleIndex());
}

}  // namespace
}  // namespace hollowtide::test
