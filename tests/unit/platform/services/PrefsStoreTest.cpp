/*
 * Checks the preferences store and its file format, above all that a save or load that goes wrong
 * loses as little as possible. Values are set in memory and written by Save, which also keeps the
 * previous file as a backup; Load reads the main file and turns to the backup for what it cannot
 * read. Many tests damage or block one of these files between Close and the next Load, then
 * compare the values, the files left over, the warnings and the dirty flag. The last two tests use
 * PrefsFile alone, without the store or any files.
 */
#include <cfloat>
#include <climits>
#include <functional>

#include <nlohmann/json.hpp>

#include "ServicesFixture.h"
#include "platform/services/PrefsFile.h"

namespace ht::test {
namespace {

// Names the files that belong to one store. They lie side by side and differ only in what is added
// to the main file's name.
class PrefsStoreTest : public ServicesFixture {
protected:
    std::string Main() const { return dir.File("prefs.json"); }
    std::string Backup() const { return dir.File("prefs.json.bak"); }
    // A save uses this file on its way to the main one, and it must be gone once the save has
    // succeeded.
    std::string Temporary() const { return dir.File("prefs.json.tmp"); }

    // Closing first drops the values held in memory, so what is read afterwards comes from disk,
    // as in a new run of the game.
    void Reload() {
        PrefsStore::Close();
        PrefsStore::Load(Main());
    }

    /// Leaves "MaxNight" 1 in the backup and 2 in the main file.
    void SaveTwoVersions() { SaveTwoVersionsTo(Main()); }
    // Static and given a path, so that tests with a folder for each case can use it as well. The
    // second save turns the file of the first into the backup. A failed ASSERT here leaves only
    // this function, not the test that called it.
    static void SaveTwoVersionsTo(const std::string& main) {
        PrefsStore::Close();
        PrefsStore::Load(main);
        PrefsStore::SetInt("MaxNight", 1);
        ASSERT_TRUE(PrefsStore::Save());
        PrefsStore::SetInt("MaxNight", 2);
        ASSERT_TRUE(PrefsStore::Save());
    }

    /// The files of `folder` that a damaged "prefs.json" was moved aside to.
    static std::vector<std::string> MovedAside(const std::string& folder) {
        // The order of a directory listing is not specified, so callers check the number of files
        // found before they use the first.
        std::vector<std::string> aside;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().filename().string().rfind("prefs.json.damaged-", 0) == 0)
                aside.push_back(entry.path().string());
        return aside;
    }
};

TEST_F(PrefsStoreTest, EveryTypeSurvivesAReload) {
    PrefsStore::Load(Main());
    PrefsStore::SetInt("MaxNight", 7);
    PrefsStore::SetInt("Lowest", INT_MIN);
    PrefsStore::SetInt("Highest", INT_MAX);
    PrefsStore::SetFloat("BertDifficult", 5.0f);
    // One third has no exact decimal form, so the file must hold enough digits to lead back to the
    // very same float.
    PrefsStore::SetFloat("Third", 1.0f / 3.0f);
    PrefsStore::SetFloat("Tiny", -1.17549435e-38f);
    PrefsStore::SetFloat("Huge", FLT_MAX);
    PrefsStore::SetString("Difficulty", "Hard");
    PrefsStore::SetString("Cyrillic", "Ночь \"первая\"\n\t\\");
    PrefsStore::SetString("Empty", "");
    PrefsStore::SetString("CachedAnimatronics", R"({"items":[{"id":1,"name":"Bob"}]})");
    ASSERT_TRUE(PrefsStore::Save());

    Reload();
    EXPECT_EQ(PrefsStore::GetInt("MaxNight"), 7);
    EXPECT_EQ(PrefsStore::GetInt("Lowest"), INT_MIN);
    EXPECT_EQ(PrefsStore::GetInt("Highest"), INT_MAX);
    EXPECT_EQ(PrefsStore::GetFloat("BertDifficult"), 5.0f);
    EXPECT_EQ(PrefsStore::GetFloat("Third"), 1.0f / 3.0f) << "floats must come back bit for bit";
    EXPECT_EQ(PrefsStore::GetFloat("Tiny"), -1.17549435e-38f);
    EXPECT_EQ(PrefsStore::GetFloat("Huge"), FLT_MAX);
    EXPECT_EQ(PrefsStore::GetString("Difficulty"), "Hard");
    EXPECT_EQ(PrefsStore::GetString("Cyrillic"), "Ночь \"первая\"\n\t\\");
    // A stored empty text is not the same as an absent key: the key exists, and the caller's
    // default must not replace it.
    EXPECT_TRUE(PrefsStore::HasKey("Empty"));
    EXPECT_EQ(PrefsStore::GetString("Empty", "default"), "");
    EXPECT_EQ(PrefsStore::GetString("CachedAnimatronics"), R"({"items":[{"id":1,"name":"Bob"}]})");
    // A float that holds a whole number is still a float after the reload, and the reverse.
    EXPECT_EQ(PrefsStore::GetInt("BertDifficult", -1), -1);
    // The whole number 7 is not converted to 7.0, so the type has to be stored along with the
    // value.
    EXPECT_EQ(PrefsStore::GetFloat("MaxNight", -1), -1);
    EXPECT_FALSE(PrefsStore::IsDirty());
}

TEST_F(PrefsStoreTest, TheFileKeepsKeysInTheOrderTheyWereFirstSet) {
    PrefsStore::Load(Main());
    // The keys are in neither alphabetical nor reverse order, so a file with sorted keys would
    // fail the comparison.
    for (const char* key : {"zeta", "alpha", "Mid", "beta"}) PrefsStore::SetInt(key, 1);
    PrefsStore::SetInt("alpha", 2);  // a new value keeps the key's place
    ASSERT_TRUE(PrefsStore::Save());
    // The ordered variant is needed here, because the plain nlohmann::json type sorts object keys
    // and would hide their order in the file.
    const auto document = nlohmann::ordered_json::parse(ReadFile(Main()));
    std::vector<std::string> keys;
    for (const auto& [key, value] : document["values"].items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "Mid", "beta"}));
}

TEST_F(PrefsStoreTest, ReadingAKeyAsAnotherTypeGivesTheDefault) {
    PrefsStore::SetInt("BertActive", 1);
    PrefsStore::SetFloat("EduardDifficult", 12.5f);
    PrefsStore::SetString("Difficulty", "Normal");

    // The stored 1 could be turned into 1.0, but a read as another type gives the caller's 5.0
    // instead.
    EXPECT_EQ(PrefsStore::GetFloat("BertActive", 5.0f), 5.0f);
    EXPECT_EQ(PrefsStore::GetString("BertActive", "none"), "none");
    EXPECT_EQ(PrefsStore::GetInt("EduardDifficult", 3), 3);
    EXPECT_EQ(PrefsStore::GetInt("Difficulty", 4), 4);
    EXPECT_TRUE(PrefsStore::HasKey("BertActive"));
    EXPECT_EQ(PrefsStore::GetValue("BertActive"), PrefValue(1)) << "the value itself, of its own type";
    EXPECT_EQ(PrefsStore::GetValue("EduardDifficult"), PrefValue(12.5f));
    // An absent key gives a result that tests as false, so it can be told apart from any stored
    // value.
    EXPECT_FALSE(PrefsStore::GetValue("absent"));

    // Setting another type replaces the value: the old type reads as the default from then on.
    PrefsStore::SetString("BertActive", "1");
    EXPECT_EQ(PrefsStore::GetInt("BertActive", 9), 9);
    EXPECT_EQ(PrefsStore::GetString("BertActive"), "1");
}

TEST_F(PrefsStoreTest, AbsentKeysGiveTheDefaults) {
    EXPECT_FALSE(PrefsStore::HasKey("MaxNight"));
    EXPECT_EQ(PrefsStore::GetInt("MaxNight", 1), 1);
    EXPECT_EQ(PrefsStore::GetFloat("BobDifficult", 5), 5);
    EXPECT_EQ(PrefsStore::GetString("Difficulty", "Easy"), "Easy");
    EXPECT_EQ(PrefsStore::GetInt("MaxNight"), 0);
}

TEST_F(PrefsStoreTest, DeletionsAreSavedToo) {
    PrefsStore::Load(Main());
    PrefsStore::SetInt("a", 1);
    PrefsStore::SetInt("b", 2);
    PrefsStore::SetInt("c", 3);
    ASSERT_TRUE(PrefsStore::Save());
    // Removes the middle one of three keys, so that c changes its place among the entries and must
    // still be found. Deleting a key that does not exist does nothing.
    PrefsStore::DeleteKey("b");
    PrefsStore::DeleteKey("not there");
    EXPECT_FALSE(PrefsStore::HasKey("b"));
    EXPECT_EQ(PrefsStore::GetInt("c"), 3) << "the keys after a deleted one are still found";
    ASSERT_TRUE(PrefsStore::Save());
    Reload();
    EXPECT_TRUE(PrefsStore::HasKey("a"));
    EXPECT_FALSE(PrefsStore::HasKey("b"));
    EXPECT_EQ(PrefsStore::GetInt("c"), 3);

    PrefsStore::DeleteAll();
    ASSERT_TRUE(PrefsStore::Save());
    // The backup still holds a and c at this point. A main file without values is a valid one and
    // must win over it, or the deleted keys would return.
    Reload();
    EXPECT_FALSE(PrefsStore::HasKey("a"));
    EXPECT_FALSE(PrefsStore::HasKey("c"));
}

TEST_F(PrefsStoreTest, SavingAnUnchangedStoreWritesNothing) {
    PrefsStore::Load(Main());
    // Save reports success when there is nothing to write, so false is left for real failures.
    ASSERT_TRUE(PrefsStore::Save());
    EXPECT_FALSE(DurableFile::Exists(Main())) << "nothing was set: nothing to write";

    PrefsStore::SetInt("MaxNight", 3);
    ASSERT_TRUE(PrefsStore::Save());
    ASSERT_TRUE(DurableFile::Exists(Main()));

    // If anything were written now, the removed file would come back.
    std::filesystem::remove(Main());
    ASSERT_TRUE(PrefsStore::SaveIfDirty());
    PrefsStore::SetInt("MaxNight", 3);  // the value it already has
    PrefsStore::DeleteKey("absent");
    // Setting an equal value and deleting an absent key do not count as changes, so the Save below
    // leaves the disk alone.
    EXPECT_FALSE(PrefsStore::IsDirty());
    ASSERT_TRUE(PrefsStore::Save());
    EXPECT_FALSE(DurableFile::Exists(Main()));
    EXPECT_FALSE(DurableFile::Exists(Temporary()));

    PrefsStore::SetFloat("MaxNight", 3.0f);  // the same number as another type is a change
    EXPECT_TRUE(PrefsStore::IsDirty());
    ASSERT_TRUE(PrefsStore::Save());
    EXPECT_TRUE(DurableFile::Exists(Main()));
}

TEST_F(PrefsStoreTest, TheBackupHoldsThePreviousVersion) {
    SaveTwoVersions();
    std::string problem;
    // The file is decoded directly, because Load would read the main file first and show the 2
    // from there.
    const auto backup = PrefsFile::Decode(ReadFile(Backup()), problem);
    ASSERT_TRUE(backup) << problem;
    ASSERT_EQ(backup->size(), 1u);
    // The backup has the value of the first save, and as an int: std::get would throw on another
    // type.
    EXPECT_EQ(std::get<int>(backup->front().second), 1);
    EXPECT_FALSE(DurableFile::Exists(Temporary()));
}

// Each of these in the main file (a half-written save, a foreign file) makes the store fall back to the backup and
// move the damaged file aside unchanged.
TEST_F(PrefsStoreTest, ADamagedMainFileFallsBackToTheBackup) {
    // The later cases are well-formed JSON of the wrong shape. In the last one even the format and
    // version are right, and only the map of values is missing.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"cut short", R"({"format":"hollowtide-prefs","version":1,"values":{"MaxNight":{"i)"},
        {"not JSON", "garbage\x01\x02"},
        {"an array", "[1,2,3]"},
        {"another format", R"({"format":"other","version":1,"values":{}})"},
        {"a format of another type", R"({"format":7,"version":1,"values":{}})"},
        {"values that are not a map", R"({"format":"hollowtide-prefs","version":1,"values":[]})"},
    };
    for (const auto& [name, damaged] : cases) {
        SCOPED_TRACE(name);
        // A folder for each case makes the one file set aside below certain to come from this
        // case.
        TempDir caseDir;
        UserData::SetRoot(caseDir.path());
        const std::string main = caseDir.File("prefs.json");
        SaveTwoVersionsTo(main);
        WriteFile(main, damaged);

        traced.clear();
        PrefsStore::Close();
        PrefsStore::Load(main);
        // The main file held 2 before it was damaged, so 1 can only come from the backup.
        EXPECT_EQ(PrefsStore::GetInt("MaxNight"), 1);
        // The damaged file was renamed, not copied, so no main file exists until the next save.
        // That is why the store must count as dirty even though no value was set.
        EXPECT_FALSE(DurableFile::Exists(main));
        EXPECT_EQ(ReadFile(caseDir.File("prefs.json.bak")).find("hollowtide-prefs") != std::string::npos, true)
            << "the backup is still there";
        const std::vector<std::string> aside = MovedAside(caseDir.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadFile(aside[0]), damaged) << "the damaged file is kept as it was";
        EXPECT_FALSE(LogLines("warning").empty());
        EXPECT_TRUE(PrefsStore::IsDirty()) << "the main file is to be written again";
    }
}

// A preferences file with one value we never write, or from another version, keeps every value that reads: the
// highest night stays 5 although the backup holds 4. A value that does not read is taken from the backup when it
// is there; a copy of the file as it was is kept aside, and the warning names what was set aside.
TEST_F(PrefsStoreTest, AFileWithAValueThatDoesNotReadKeepsEveryOtherValue) {
    // The version and bert texts are put into the file as raw JSON, so they carry their own quotes
    // and braces.
    struct Case {
        const char* name;
        const char* version;
        const char* bert;  // the value stored under "BertDifficult"
        float expectedBert;
        const char* named;  // what the warning names
    };
    // Where the value itself does not read, the backup's 3.0 is expected. Where only the version
    // is odd, the file's own 6.5 is kept. 4294967296 is 2 to the power of 32 and does not fit a
    // 32-bit int, and a value with two tags does not say which type it has.
    const std::vector<Case> cases = {
        {"an untagged value", "1", "2", 3.0f, "BertDifficult"},
        {"a wrong tag", "1", R"({"bool": true})", 3.0f, "BertDifficult"},
        {"a text as float", "1", R"({"float": "6.5"})", 3.0f, "BertDifficult"},
        {"an int too wide", "1", R"({"int": 4294967296})", 3.0f, "BertDifficult"},
        {"two tags", "1", R"({"float": 6.5, "int": 6})", 3.0f, "BertDifficult"},
        {"a later version", "2", R"({"float": 6.5})", 6.5f, "version"},
        {"a version as text", R"("1")", R"({"float": 6.5})", 6.5f, "version"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir caseDir;
        const std::string main = caseDir.File("prefs.json");
        PrefsStore::Close();
        PrefsStore::Load(main);
        // These values go into the backup. Night 4, "Normal" and 3.0 all differ from what the
        // damaged file will hold, so each check below shows which file a value came from.
        PrefsStore::SetInt("MaxNight", 4);
        PrefsStore::SetString("Difficulty", "Normal");
        PrefsStore::SetFloat("BertDifficult", 3.0f);
        ASSERT_TRUE(PrefsStore::Save());
        PrefsStore::SetInt("MaxNight", 5);
        ASSERT_TRUE(PrefsStore::Save());  // the backup now holds night 4
        // Night 5 and "Hard" are stored properly around the one doubtful value, and both must
        // survive.
        const std::string damaged = std::string(R"({"format": "hollowtide-prefs", "version": )") + c.version +
                                    R"(, "values": {"MaxNight": {"int": 5}, "BertDifficult": )" + c.bert +
                                    R"(, "Difficulty": {"string": "Hard"}}})";
        WriteFile(main, damaged);

        traced.clear();
        PrefsStore::Close();
        PrefsStore::Load(main);
        EXPECT_EQ(PrefsStore::GetInt("MaxNight"), 5);
        EXPECT_EQ(PrefsStore::GetString("Difficulty"), "Hard");
        EXPECT_EQ(PrefsStore::GetFloat("BertDifficult"), c.expectedBert);
        // Here the file is copied aside and also left in place, unlike a file that does not read
        // at all, which is moved away.
        const std::vector<std::string> aside = MovedAside(caseDir.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadFile(aside[0]), damaged) << "the file is kept as it was";
        EXPECT_EQ(ReadFile(main), damaged) << "and stays in place until the next save";
        // Other warnings may appear too, so it is enough that one of them names the cause.
        const auto warnings = LogLines("warning");
        EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(),
                                [&](const std::string& w) { return w.find(c.named) != std::string::npos; }))
            << "a warning names " << c.named;
        EXPECT_TRUE(PrefsStore::IsDirty()) << "the main file is to be written again";

        // A game killed before its next save finds the same values at the next start, not the older backup's.
        PrefsStore::Close();
        // The main file on disk is still the damaged one, so this load has to reach the same
        // result again from the same two files.
        PrefsStore::Load(main);
        EXPECT_EQ(PrefsStore::GetInt("MaxNight"), 5);
        EXPECT_EQ(PrefsStore::GetFloat("BertDifficult"), c.expectedBert);

        // This save replaces the damaged main file with a whole one, so the load after it finds
        // nothing to repair and the store stays clean.
        ASSERT_TRUE(PrefsStore::Save());
        PrefsStore::Close();
        PrefsStore::Load(main);
        EXPECT_EQ(PrefsStore::GetInt("MaxNight"), 5);
        EXPECT_EQ(PrefsStore::GetFloat("BertDifficult"), c.expectedBert);
        EXPECT_FALSE(PrefsStore::IsDirty());
        // Had the save turned the partly read file into the backup, night 5 would stand here and
        // the last version that read whole would be gone.
        EXPECT_NE(ReadFile(main + ".bak").find("\"MaxNight\": {\"int\": 4}"), std::string::npos)
            << "the file that did not read whole never became the backup";
    }
}

TEST_F(PrefsStoreTest, RestoredValuesAreWrittenBackWithoutTouchingTheBackup) {
    SaveTwoVersions();
    // A lone brace does not parse, so the reload restores night 1 from the backup and moves this
    // file aside.
    WriteFile(Main(), "{");
    Reload();
    const std::string backupBefore = ReadFile(Backup());
    ASSERT_TRUE(PrefsStore::Save());
    // No main file is left to become the backup when the save runs, so the good backup must stay
    // byte for byte as it was.
    EXPECT_EQ(ReadFile(Backup()), backupBefore);
    Reload();
    EXPECT_EQ(PrefsStore::GetInt("MaxNight"), 1);
    EXPECT_FALSE(PrefsStore::IsDirty());
}

TEST_F(PrefsStoreTest, BothFilesDamagedGiveDefaultsAndAreBothKept) {
    SaveTwoVersions();
    // With neither file readable nothing can be restored, and the store has to start empty instead
    // of failing.
    WriteFile(Main(), "{\"format\":");
    WriteFile(Backup(), "");
    Reload();
    EXPECT_FALSE(PrefsStore::HasKey("MaxNight"));
    EXPECT_EQ(PrefsStore::GetInt("MaxNight", 1), 1);
    const auto aside = FilesStartingWith("prefs.json");
    ASSERT_EQ(aside.size(), 2u) << "only the two moved-aside files remain";
    // The indexes rely on sorted names: ".bak.damaged-" comes before ".damaged-" because b sorts
    // before d.
    EXPECT_EQ(aside[0].rfind("prefs.json.bak.damaged-", 0), 0u);
    EXPECT_EQ(aside[1].rfind("prefs.json.damaged-", 0), 0u);
    EXPECT_EQ(ReadFile(dir.File(aside[0])), "");
    EXPECT_EQ(ReadFile(dir.File(aside[1])), "{\"format\":");
    // Two files were set aside, so at least two warnings are expected.
    EXPECT_GE(LogLines("warning").size(), 2u);

    // The game goes on and saves anew; the damaged files stay untouched.
    PrefsStore::SetInt("MaxNight", 5);
    ASSERT_TRUE(PrefsStore::Save());
    Reload();
    EXPECT_EQ(PrefsStore::GetInt("MaxNight"), 5);
    // The new save writes a main file of its own, and the damaged text under the other name stays
    // as it was.
    EXPECT_EQ(ReadFile(dir.File(aside[1])), "{\"format\":");
}

TEST_F(PrefsStoreTest, AFileDamagedTwiceIsMovedAsideUnderTwoNames) {
    SaveTwoVersions();
    WriteFile(Main(), "first damage");
    Reload();
    // Puts a whole main file back, so that there is something to damage a second time.
    ASSERT_TRUE(PrefsStore::Save());
    WriteFile(Main(), "second damage");
    Reload();
    const auto aside = FilesStartingWith("prefs.json.damaged-");
    // A second move to the same name would overwrite the first file and leave only one here.
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents = {ReadFile(dir.File(aside[0])), ReadFile(dir.File(aside[1]))};
    // The names need not show which damage came first, so the contents are sorted before
    // comparing.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first damage", "second damage"}));
}

TEST_F(PrefsStoreTest, AFileThatCannotBeReadIsMovedAsideToo) {
    SaveTwoVersions();
    // Something that exists under the name but cannot be read as a file (permissions do not stop root).
    std::filesystem::remove(Main());
    // A folder under the file's name exists but cannot be read as a file, whoever runs the test.
    // The file put inside shows later that the folder was moved with its contents.
    std::filesystem::create_directory(Main());
    WriteFile(Main() + "/inside", "kept");
    Reload();
    EXPECT_EQ(PrefsStore::GetInt("MaxNight"), 1);
    const auto aside = FilesStartingWith("prefs.json.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(dir.File(aside[0]) + "/inside"), "kept");

    ASSERT_TRUE(PrefsStore::Save());
    Reload();
    EXPECT_EQ(PrefsStore::GetInt("MaxNight"), 1);
    // The backup was readable all along, so it must not have been set aside together with the main
    // file.
    EXPECT_EQ(FilesStartingWith("prefs.json.bak.damaged-").size(), 0u);
}

TEST_F(PrefsStoreTest, ALeftOverTemporaryFileIsIgnored) {
    SaveTwoVersions();
    // A save that stopped half-way: a whole-looking temporary file must not win over the saved one.
    WriteFile(Temporary(), PrefsFile::Encode({{"MaxNight", PrefValue(6)}}));
    Reload();
    // Each file holds another night: 1 in the backup, 2 in the main file and 6 in the temporary
    // one. A 2 therefore shows that the main file was used.
    EXPECT_EQ(PrefsStore::GetInt("MaxNight"), 2);
    EXPECT_FALSE(PrefsStore::IsDirty());

    // This time the leftover is cut short. The next save must replace it and finish, leaving no
    // temporary file behind.
    WriteFile(Temporary(), R"({"format":"hollowtide-prefs","ver)");
    PrefsStore::SetInt("MaxNight", 3);
    ASSERT_TRUE(PrefsStore::Save());
    EXPECT_FALSE(DurableFile::Exists(Temporary()));
    Reload();
    EXPECT_EQ(PrefsStore::GetInt("MaxNight"), 3);
}

// Something in the way of the backup or of the temporary file costs at most the backup, never the save itself.
TEST_F(PrefsStoreTest, SomethingInTheWayOfTheBackupOrTheTemporaryFileDoesNotStopASave) {
    // Each case pairs a label with a function that puts the obstacle next to the given main file.
    // The functions run after two good saves, so a main file and a backup already exist.
    const std::vector<std::pair<const char*, std::function<void(const std::string& main)>>> cases = {
        {"a folder at the backup",
         [](const std::string& main) {
             std::filesystem::remove(main + ".bak");
             std::filesystem::create_directory(main + ".bak");
         }},
        {"a folder at the backup's temporary file",
         [](const std::string& main) { std::filesystem::create_directory(main + ".bak.tmp"); }},
        {"a folder at the temporary file",
         [](const std::string& main) { std::filesystem::create_directory(main + ".tmp"); }},
        {"a read-only temporary file",
         [](const std::string& main) {
             // An ASSERT inside the lambda ends only the lambda, and the test goes on with the
             // checks below.
             ASSERT_TRUE(DurableFile::WriteSynced(main + ".tmp", "left over"));
             // The owner may only read this file, so opening it for writing fails for an ordinary
             // user.
             std::filesystem::permissions(main + ".tmp", std::filesystem::perms::owner_read);
         }},
    };
    for (const auto& [name, block] : cases) {
        SCOPED_TRACE(name);
        TempDir caseDir;
        const std::string main = caseDir.File("prefs.json");
        SaveTwoVersionsTo(main);
        block(main);

        // Saves twice, because the second save meets whatever the first one left of the obstacle.
        // Each must succeed and clear the dirty flag.
        for (int night : {3, 4}) {
            PrefsStore::SetInt("MaxNight", night);
            EXPECT_TRUE(PrefsStore::Save());
            EXPECT_FALSE(PrefsStore::IsDirty());
        }
        PrefsStore::Close();
        PrefsStore::Load(main);
        // Reading 4 after a reload proves that the second save reached the main file and that Save
        // did not just report success.
        EXPECT_EQ(PrefsStore::GetInt("MaxNight"), 4);
    }
}

TEST_F(PrefsStoreTest, AMissingMainFileWithABackupUsesTheBackup) {
    SaveTwoVersions();
    std::filesystem::remove(Main());
    Reload();
    // The last save wrote 2, but that file is gone, so the version before it is used rather than
    // the defaults.
    EXPECT_EQ(PrefsStore::GetInt("MaxNight"), 1);
}

TEST_F(PrefsStoreTest, AFailedSaveKeepsTheChangesPending) {
    // The parent folder does not exist. Loading from there simply gives an empty store, and only
    // the save fails.
    PrefsStore::Load(dir.File("missing-folder/prefs.json"));
    PrefsStore::SetInt("MaxNight", 2);
    EXPECT_FALSE(PrefsStore::Save());
    EXPECT_TRUE(PrefsStore::IsDirty());
    EXPECT_FALSE(LogLines("warning").empty());
    // Once the folder exists, the same store can save without a new Load or another SetInt,
    // because the failed attempt left it dirty.
    std::filesystem::create_directory(dir.File("missing-folder"));
    EXPECT_TRUE(PrefsStore::Save());
    EXPECT_FALSE(PrefsStore::IsDirty());
}

TEST_F(PrefsStoreTest, ANumberThatIsNotFiniteIsNotStored) {
    PrefsStore::SetFloat("x", 1.0f);
    // JSON has no form for infinity or NaN. The call is ignored, so x keeps its earlier 1.0 and y
    // never comes into being.
    PrefsStore::SetFloat("x", std::numeric_limits<float>::infinity());
    PrefsStore::SetFloat("y", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(PrefsStore::GetFloat("x"), 1.0f);
    EXPECT_FALSE(PrefsStore::HasKey("y"));
}

TEST_F(PrefsStoreTest, LoadWithoutAPathUsesTheUserDataFolder) {
    // Without a path the file goes to the user data folder, which the fixture has pointed at its
    // temporary one.
    PrefsStore::Load();
    PrefsStore::SetString("Difficulty", "Easy");
    ASSERT_TRUE(PrefsStore::Save());
    EXPECT_TRUE(DurableFile::Exists(dir.File("prefs.json")));
}

}  // namespace
}  // namespace ht::test

namespace ht::test {
namespace {

TEST(PrefsFileTextTest, KeysAndTextsComeBackAsTheyWent) {
    // Every byte below 0x20, quotes and backslashes in keys and values, Cyrillic and a four-byte letter.
    std::string controls;
    // Runs from 1 to 31. JSON does not allow these characters unescaped in a string, so each has
    // to be escaped on writing and restored on reading.
    for (char c = 1; c < 0x20; ++c) controls += c;
    const PrefEntries entries = {
        {"plain", PrefValue(std::string("Easy"))},
        {"controls", PrefValue(controls)},
        {"key \"with\" \\ quotes", PrefValue(std::string("\"\\\"\\\\"))},
        {"Ночь", PrefValue(std::string("Добро пожаловать \xF0\x9F\x91\xBB"))},
        {"nested json", PrefValue(std::string(R"({"items":[{"name":"a\"b"}]})"))},
    };
    std::string problem;
    const auto decoded = PrefsFile::Decode(PrefsFile::Encode(entries), problem);
    ASSERT_TRUE(decoded) << problem;
    // The entries form a sequence, so this compares their order as well as the keys, types and
    // values.
    EXPECT_EQ(*decoded, entries);
}

TEST(PrefsFileTextTest, TextThatIsNotUtf8IsStoredWithReplacementCharacters) {
    // 0xFF never occurs in UTF-8, and 0xC3 opens a two-byte character whose second byte is missing
    // here.
    const PrefEntries entries = {{"broken", PrefValue(std::string("ok\xFF\xC3"))}};
    std::string problem;
    const auto decoded = PrefsFile::Decode(PrefsFile::Encode(entries), problem);
    ASSERT_TRUE(decoded) << problem;
    ASSERT_EQ(decoded->size(), 1u);
    const std::string& text = std::get<std::string>((*decoded)[0].second);
    // Only the bad bytes are replaced, so the readable start of the text survives. The test does
    // not fix how many replacement characters follow it.
    EXPECT_EQ(text.substr(0, 2), "ok");
    EXPECT_NE(text.find("\xEF\xBF\xBD"), std::string::npos) << "the bad bytes become U+FFFD";
}

}  // namespace
}  // namespace ht::test
