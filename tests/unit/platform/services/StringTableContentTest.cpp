// The game's string tables say the same things in every language: a key missing in one locale shows the English
// text to that player, and a placeholder that differs drops or garbles a number.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/services/StringTables.h"
#include "support/TestSupport.h"

namespace ht::test {
namespace {

namespace fs = std::filesystem;

using Table = std::map<std::string, std::string>;

// Parsing runs with exceptions off, so broken JSON comes back as a discarded value that is no
// object. It then fails the check below and yields an empty table, and the run goes on to report
// the missing keys too. An entry that is not text is reported and left out.
Table Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    Table table;
    const auto document = nlohmann::json::parse(text.str(), nullptr, false);
    EXPECT_TRUE(document.is_object()) << file << " is not a JSON object";
    if (!document.is_object()) return table;
    for (const auto& [key, value] : document.items()) {
        EXPECT_TRUE(value.is_string()) << file << ": " << key << " is not text";
        if (value.is_string()) table[key] = value.get<std::string>();
    }
    return table;
}

// The placeholders of a text, "{0}", "{1}", ... as a set: translations may reorder them.
std::multiset<std::string> Placeholders(const std::string& text) {
    static const std::regex placeholder(R"(\{[0-9]+\})");
    // A multiset keeps repeats: "{0} and {0}" does not match a translation with a single "{0}",
    // while "{1}, {0}" matches "{0}, {1}".
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}

TEST(StringTableContentTest, EveryLocaleHasEveryTableKeyAndPlaceholderOfTheEnglishOne) {
    const fs::path root = SourceDir() + "/assets/l10n";
    int tables = 0;
    for (const auto& entry : fs::directory_iterator(root / "en")) {
        if (entry.path().extension() != ".json") continue;
        // Counted so that a folder without any .json file fails at the end instead of passing with
        // nothing compared.
        ++tables;
        const Table english = Read(entry.path());
        for (const Locale& locale : StringTables::Locales()) {
            if (locale.code == "en") continue;
            const fs::path file = root / locale.code / entry.path().filename();
            // A missing file ends the whole test here, so later locales and tables stay unchecked
            // until it exists. The checks below only record a failure and carry on.
            ASSERT_TRUE(fs::exists(file)) << file << " is missing";
            const Table other = Read(file);
            for (const auto& [key, text] : english) {
                auto found = other.find(key);
                if (found == other.end()) {
                    ADD_FAILURE() << file << " lacks \"" << key << "\"";
                    continue;
                }
                EXPECT_FALSE(found->second.empty()) << file << ": \"" << key << "\" is empty";
                EXPECT_EQ(Placeholders(text), Placeholders(found->second))
                    << file << ": \"" << key << "\" has other placeholders than the English text";
            }
            // The reverse direction catches keys left behind in a translation after the English
            // one was renamed or removed.
            for (const auto& [key, text] : other)
                EXPECT_TRUE(english.count(key)) << file << " has \"" << key << "\", which English lacks";
        }
    }
    EXPECT_GT(tables, 0);
}

}  // namespace
}  // namespace ht::test
