// Every text of every screen fits its label in every language, measured as a 1280 x 720 window draws it: with the
// game's own fonts at the size the label has there. A text that does not fit runs past its box, and a word that is
// wider than its label is cut between letters.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/assets/Assets.h"
#include "platform/assets/Font.h"
#include "platform/services/StringTables.h"
#include "platform/ui/Layout.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"
#include "support/TestSupport.h"
#include "support/TextFit.h"

namespace ht::test {
namespace {

namespace fs = std::filesystem;

// Texts that the code puts into labels of a layout that name no entry of their own: the entries of a table
// (those whose key passes `keys`, every one when none) or texts made from them.
struct CodeText {
    const char* layout;
    const char* path;
    const char* table;
    std::function<bool(const std::string&)> keys;
};

bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The arguments the game fills in, at their widest: the highest night, the longest difficulty name.
std::vector<std::string> WidestArguments(const std::string& table, const std::string& key) {
    if (table == "MainMenu" && key == "difficult") {
        std::string widest;
        for (const char* name : {"difficultyEasy", "difficultyNormal", "difficultyHard"}) {
            const std::string s = StringTables::GetLocalizedString("MainMenu", name);
            if (s.size() > widest.size()) widest = s;
        }
        return {widest};
    }
    return {"7", "7"};
}

class TextFitTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Assets::SetRoot(SourceDir() + "/assets");
        StringTables::Initialize(SourceDir() + "/assets/l10n");
        StringTables::Tick();
        Font::ClearCache();
        Text::pixelScale = kSmallWindowScale;
    }
    void TearDown() override {
        Text::pixelScale = 1;
        Font::ClearCache();
        Layout::ClearCache();
        StringTables::Reset();
        Assets::Reset();
        UiFixture::TearDown();
    }

    static std::vector<std::string> Keys(const std::string& table) {
        std::vector<std::string> keys;
        std::ifstream in(SourceDir() + "/assets/l10n/en/" + table + ".json");
        std::stringstream text;
        text << in.rdbuf();
        const Json document = Json::parse(text.str());
        for (const auto& [key, value] : document.items()) keys.push_back(key);
        return keys;
    }
};

TEST_F(TextFitTest, EveryTextOfEveryLayoutFitsItsLabelInEveryLocaleAt1280x720) {
    const std::vector<CodeText> codeTexts = {
        {"Info", "Canvas/CallsLayout/CallText", "Calls", {}},
        {"Info", "Canvas/EnemiesLayout/EnemyDescriptionText", "EnemyDescription", {}},
        {"NightScreens", "Hint/Box/Words", "Hints", {}},
        {"Newspaper", "Paper/Headline", "Newspapers", [](const std::string& k) { return EndsWith(k, "Headline"); }},
        {"Newspaper", "Paper/Subhead", "Newspapers", [](const std::string& k) { return EndsWith(k, "Subhead"); }},
    };
    int labels = 0;
    for (const auto& entry : fs::directory_iterator(SourceDir() + "/assets/Layouts")) {
        if (entry.path().extension() != ".layout") continue;
        const std::string name = entry.path().stem().string();
        Scene screen("Layouts");
        Layout::Build(screen, "Layouts/" + name);
        for (int locale = 0; locale < static_cast<int>(StringTables::Locales().size()); ++locale) {
            StringTables::SetSelectedLocale(locale);
            const std::string where = name + " in " + StringTables::SelectedLocale().code + ": ";
            std::function<void(GameObject&)> visit = [&](GameObject& o) {
                for (const auto& child : o.children()) visit(*child);
                Text* label = o.GetComponent<Text>();
                if (!label) return;
                ++labels;
                if (auto* localized = o.GetComponent<LocalizedText>())
                    localized->SetArguments(WidestArguments(localized->table, localized->key));
                if (!label->text.empty()) {
                    EXPECT_EQ("", Misfit(*label, label->text)) << where << o.Path() << " \"" << label->text << "\"";
                }
            };
            for (const auto& root : screen.roots()) visit(*root);
            for (const CodeText& c : codeTexts) {
                if (name != c.layout) continue;
                GameObject* object = screen.FindPath(c.path);
                ASSERT_TRUE(object && object->GetComponent<Text>()) << name << " has no text " << c.path;
                Text& label = *object->GetComponent<Text>();
                for (const std::string& key : Keys(c.table)) {
                    if (c.keys && !c.keys(key)) continue;
                    std::string text = StringTables::GetLocalizedString(c.table, key);
                    text = StringTables::Format(text, {"7"});
                    EXPECT_EQ("", Misfit(label, text))
                        << where << c.path << " " << c.table << "/" << key << " \"" << text << "\"";
                }
            }
        }
    }
    EXPECT_GT(labels, 0);
}

// The measure itself: a label that is too small for its text, or too narrow for one of its words, is found.
TEST_F(TextFitTest, ATextTooLongOrAWordTooWideIsFound) {
    struct FitCase {
        const char* name;
        Rect box;
        std::string text;
        bool fits;
    } cases[] = {
        {"room to spare", {0, 0, 600, 120}, "Paused", true},
        {"two lines in a one-line box", {0, 0, 300, 50}, "Sound volume and more words", false},
        {"a word wider than the label", {0, 0, 120, 400}, "Українська", false},
        {"wraps into a box tall enough", {0, 0, 300, 300}, "Sound volume and more words", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& label = Element(c.name, c.box).AddComponent<Text>();
        label.fontSize = 48;
        EXPECT_EQ(c.fits, Misfit(label, c.text).empty()) << Misfit(label, c.text);
    }
}

}  // namespace
}  // namespace ht::test
