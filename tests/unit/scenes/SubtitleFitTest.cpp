// Every sentence of every call fits the subtitles' line over the mask bar, in every language, as a 1280 x 720
// window draws it: one sentence shows at a time, and one that ran past the box would hide under the HUD.
#include "night/CallSubtitles.h"
#include "night/NightFixture.h"
#include "platform/assets/Font.h"
#include "platform/services/StringTables.h"
#include "support/TextFit.h"

namespace hollowtide::test {
namespace {

class SubtitleFitTest : public LocalizedNightTest {
protected:
    void TearDown() override {
        ht::Text::pixelScale = 1;
        ht::Font::ClearCache();
        LocalizedNightTest::TearDown();
    }
};

TEST_F(SubtitleFitTest, EverySentenceOfEveryCallFitsTheSubtitlesLine) {
    Load(1);
    ht::Text& words = *Object("HUD/CallSubtitles/Line/Words").GetComponent<ht::Text>();
    ht::Text::pixelScale = ht::test::kSmallWindowScale;
    ht::Font::ClearCache();
    for (int locale = 0; locale < static_cast<int>(ht::StringTables::Locales().size()); ++locale) {
        ht::StringTables::SetSelectedLocale(locale);
        for (int night = 1; night <= 7; ++night) {
            const std::string call = ht::StringTables::GetLocalizedString("Calls", "night" + std::to_string(night));
            for (const std::string& sentence : CallSubtitles::Sentences(call))
                EXPECT_EQ("", ht::test::Misfit(words, sentence))
                    << ht::StringTables::SelectedLocale().code << " night " << night << ": \"" << sentence << "\"";
        }
    }
}

}  // namespace
}  // namespace hollowtide::test
