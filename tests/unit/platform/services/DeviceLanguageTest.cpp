/*
 * Checks how locale codes become the fixed language names the game knows. FromLocale takes the
 * language and the region separately, FromTag first takes a whole tag apart, and Names and IsName
 * describe the allowed results. The tests run tables of inputs and share no state.
 */
#include <gtest/gtest.h>

#include "platform/services/DeviceLanguage.h"

namespace ht::test {
namespace {

// One row of the table. The region field may also hold a script such as "Hans" or a numeric area
// such as "419".
struct LocaleCase {
    const char* language;
    const char* region;
    const char* expected;
};

TEST(DeviceLanguageTest, LocalesMapToTheGamesLanguageNames) {
    // Besides plain pairs, the rows cover capitals in the code, Chinese split by region or script,
    // several codes that share one name, old codes such as "iw" and "in", three-letter codes, and
    // codes that end as "Unknown".
    const std::vector<LocaleCase> cases = {
        {"en", "US", "English"},
        {"EN", "", "English"},
        {"pt", "BR", "Portuguese"},
        {"pt", "PT", "Portuguese"},
        {"ru", "RU", "Russian"},
        {"es", "419", "Spanish"},
        {"uk", "UA", "Ukrainian"},
        {"pl", "PL", "Polish"},
        {"de", "AT", "German"},
        {"zh", "CN", "ChineseSimplified"},
        {"zh", "SG", "ChineseSimplified"},
        {"zh", "Hans", "ChineseSimplified"},
        {"zh", "TW", "ChineseTraditional"},
        {"zh", "HK", "ChineseTraditional"},
        {"zh", "MO", "ChineseTraditional"},
        {"zh", "Hant", "ChineseTraditional"},
        {"zh", "", "Chinese"},
        {"nb", "NO", "Norwegian"},
        {"nn", "NO", "Norwegian"},
        {"no", "", "Norwegian"},
        {"sh", "", "SerboCroatian"},
        {"sr", "RS", "SerboCroatian"},
        {"hr", "HR", "SerboCroatian"},
        {"bs", "BA", "SerboCroatian"},
        {"he", "IL", "Hebrew"},
        {"iw", "IL", "Hebrew"},
        {"id", "ID", "Indonesian"},
        {"in", "ID", "Indonesian"},
        {"hi", "IN", "Hindi"},
        {"fo", "FO", "Faroese"},
        {"eu", "ES", "Basque"},
        {"ca", "ES", "Catalan"},
        {"vi", "VN", "Vietnamese"},
        {"por", "", "Portuguese"},
        {"rus", "", "Russian"},
        {"ga", "IE", "Unknown"},
        {"sw", "", "Unknown"},
        {"C", "", "Unknown"},
        {"", "", "Unknown"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DeviceLanguage::FromLocale(c.language, c.region), c.expected) << c.language << "_" << c.region;
}

TEST(DeviceLanguageTest, WholeTagsAreTakenApart) {
    // Both "_" and "-" separate the parts, and an encoding after "." or a modifier after "@" has
    // no influence. A tag that is only a separator must not fail.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"en_US.UTF-8", "English"},
        {"pt-BR", "Portuguese"},
        {"ru_RU.KOI8-R", "Russian"},
        {"zh-Hans-CN", "ChineseSimplified"},
        {"zh_Hant_TW", "ChineseTraditional"},
        {"zh-Hant-CN", "ChineseTraditional"},  // the script decides, not the country
        {"zh_TW.Big5", "ChineseTraditional"},
        {"sr_RS@latin", "SerboCroatian"},
        {"uk", "Ukrainian"},
        {"POSIX", "Unknown"},
        {"", "Unknown"},
        {"-", "Unknown"},
    };
    for (const auto& [tag, expected] : cases) EXPECT_EQ(DeviceLanguage::FromTag(tag), expected) << tag;
}

TEST(DeviceLanguageTest, EveryMappedNameIsOneOfTheNames) {
    EXPECT_EQ(DeviceLanguage::Names().size(), 44u);
    EXPECT_EQ(DeviceLanguage::Names().back(), "Unknown");
    // These codes do not occur in the table above, so together the two tests reach more of the
    // mapping.
    for (const char* code : {"af", "ar", "be", "bg", "cs", "da", "nl", "et", "fi", "fr", "el", "hu", "is", "it", "ja",
                             "ko", "lv", "lt", "ro", "sk", "sl", "sv", "th", "tr"}) {
        const std::string name = DeviceLanguage::FromLocale(code, "");
        // Checked apart from IsName, because "Unknown" is itself one of the names and an unmapped
        // code would pass that check.
        EXPECT_NE(name, "Unknown") << code;
        EXPECT_TRUE(DeviceLanguage::IsName(name)) << code << " -> " << name;
    }
    // Names are compared with their capitals, unlike language codes, where "EN" works as well as
    // "en".
    EXPECT_FALSE(DeviceLanguage::IsName("english"));
}

}  // namespace
}  // namespace ht::test
