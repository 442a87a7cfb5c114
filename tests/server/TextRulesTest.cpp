// The text checks that stand between players' input and the database.
#include <gtest/gtest.h>

#include "lab/PictureStore.h"
#include "lab/TextRules.h"
#include "lab/TimeText.h"

namespace ht::lab {
namespace {

TEST(TextRulesTest, Utf8Validation) {
    struct Case {
        std::string text;
        bool valid;
    };
    // C0 AF and E0 80 AF both carry the bits of 2F, "/", in more bytes than it needs; ED A0 80
    // would be U+D800, and F4 90 80 80 U+110000, one past the last code point. The explicit length
    // in the last case keeps the NUL inside the text; without it the string would end after "a".
    for (const Case& c : std::vector<Case>{{"plain", true},
                                           {"Українська Español 🦴", true},
                                           {"\xC3", false},               // cut short
                                           {"\xC3\x28", false},           // bad continuation
                                           {"\xC0\xAF", false},           // overlong "/"
                                           {"\xE0\x80\xAF", false},       // overlong "/"
                                           {"\xED\xA0\x80", false},       // surrogate
                                           {"\xF4\x90\x80\x80", false},   // above U+10FFFF
                                           {"\xFF", false},
                                           {std::string("a\0b", 3), true}}) {
        EXPECT_EQ(DecodeUtf8(c.text).has_value(), c.valid) << c.text;
    }
}

TEST(TextRulesTest, UsernameKeyFoldsCaseOfTheLabsLanguages) {
    EXPECT_EQ(UsernameKey("ANN"), UsernameKey("ann"));
    EXPECT_EQ(UsernameKey("ЁЖИК"), UsernameKey("ёжик"));
    EXPECT_EQ(UsernameKey("ŁUKASZ_Ż"), UsernameKey("łukasz_ż"));
    EXPECT_EQ(UsernameKey("ÑANDÚ"), UsernameKey("ñandú"));
    EXPECT_EQ(UsernameKey("ЄВГЕН_ЇҐІ"), UsernameKey("євген_їґі"));
    // Without an unequal pair, a key that came out the same for every name would pass all the
    // checks above.
    EXPECT_NE(UsernameKey("ann"), UsernameKey("anne"));
}

TEST(TextRulesTest, UsernameCharacters) {
    UsernameRules rules;
    // A result that tests false means the name is accepted; one that tests true is an objection to
    // it.
    EXPECT_FALSE(CheckUsername("Łucja-99", rules));
    EXPECT_FALSE(CheckUsername("Дмитро_К", rules));
    EXPECT_TRUE(CheckUsername("Ann Smith", rules));  // no blanks by default
    EXPECT_TRUE(CheckUsername("<script>", rules));
    EXPECT_TRUE(CheckUsername("a/b/c", rules));
    rules.extraCharacters = " ";
    EXPECT_FALSE(CheckUsername("Ann Smith", rules));
}

TEST(TextRulesTest, IdsAreDecimalDigitsWithinInt32) {
    EXPECT_EQ(ParseId("42"), 42);
    EXPECT_EQ(ParseId("2147483647"), 2147483647);
    // Zero is refused although it is a digit, and 2147483648 is one past the int32 maximum
    // accepted above.
    for (const char* bad : {"", "0", "-1", "+1", " 1", "1 ", "2147483648", "1e3", "0x10", "12345678901"}) {
        EXPECT_FALSE(ParseId(bad)) << bad;
    }
}

TEST(TextRulesTest, TimesRoundTripAndRejectOtherShapes) {
    for (const char* text : {"0001-01-01 00:00:00", "2026-05-01 12:00:00", "2028-02-29 23:59:59"}) {
        auto time = ParseTime(text);
        ASSERT_TRUE(time) << text;
        // Comparing with the original text pins the zero padding as well as the value.
        EXPECT_EQ(FormatTime(*time), text);
    }
    // 2027 is no leap year, so its February 29 fails where that of 2028 passes above; year 0000
    // fails next to 0001.
    for (const char* bad : {"2026-05-01T12:00:00", "2026-5-1 12:00:00", "2027-02-29 00:00:00", "2026-05-01 24:00:00",
                            "0000-01-01 00:00:00", "2026-05-01 12:00:00Z", ""}) {
        EXPECT_FALSE(ParseTime(bad)) << bad;
    }
}

TEST(PictureHeaderTest, FormatAndSizeComeFromTheBytes) {
    // A JPEG with an APP0 segment before its baseline frame header (height 480, width 360).
    std::string jpeg("\xFF\xD8\xFF\xE0\x00\x04\x00\x00\xFF\xC0\x00\x11\x08\x01\xE0\x01\x68", 17);
    // The frame header holds height before width: 01 E0 is 256 + 224 = 480, 01 68 is 256 + 104 =
    // 360. Unequal sides make a swap show up.
    auto header = ReadPictureHeader(jpeg);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->kind, PictureKind::Jpeg);
    EXPECT_EQ(header->width, 360u);
    EXPECT_EQ(header->height, 480u);
    EXPECT_FALSE(ReadPictureHeader("\xFF\xD8\xFF\xE0\x00\x04"));  // ends before any frame
    EXPECT_FALSE(ReadPictureHeader("GIF89a"));
    EXPECT_TRUE(PictureStore::IsStoredName("0123456789abcdef0123456789abcdef.jpg"));
    EXPECT_FALSE(PictureStore::IsStoredName("0123456789abcdef0123456789abcdef.php"));
    // "../" takes the place of the first three digits, so the length still fits and only the
    // characters can cause the refusal.
    EXPECT_FALSE(PictureStore::IsStoredName("../3456789abcdef0123456789abcdef.jpg"));
}

}  // namespace
}  // namespace ht::lab
