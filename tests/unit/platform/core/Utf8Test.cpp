#include <gtest/gtest.h>

#include <string>

#include "platform/core/Utf8.h"

namespace ht::test {
namespace {

TEST(Utf8CheckTest, TellsWellFormedFromBrokenText) {
    struct Case {
        std::string text;
        bool valid;
    };
    const Case cases[] = {
        {"", true},
        {"plain ASCII text that is longer than eight bytes", true},
        {"Нажатий: 2", true},
        {"\xF0\x9F\x91\xBB ghost", true},             // U+1F47B, four bytes
        {"\xF4\x8F\xBF\xBF", true},                     // U+10FFFF, the last code point
        {"\xC3", false},                                // cut short
        {"abcdefgh\xE2\x82", false},                    // cut short after an ASCII run
        {"\xC0\xAF", false},                            // overlong "/"
        {"\xE0\x80\xAF", false},                        // overlong, three bytes
        {"\xED\xA0\x80", false},                        // an encoded surrogate
        {"\xF4\x90\x80\x80", false},                    // above U+10FFFF
        {"\x80 stray continuation", false},
        {"\xFF", false},
        {"\xE2\x28\xA1", false},                        // a bad continuation byte
    };
    for (const Case& c : cases) EXPECT_EQ(IsValidUtf8(c.text), c.valid) << testing::PrintToString(c.text);
}

TEST(Utf8CutTest, CutsBeforeTheCharacterTheLimitFallsIn) {
    struct Case {
        std::string text;
        size_t maxBytes;
        size_t cut;
    };
    const Case cases[] = {
        {"abc", 5, 3},  // fits
        {"abc", 3, 3},
        {"ab\xD0\x96", 3, 2},                // inside a two-byte letter
        {"\xD0\x96", 1, 0},                  // inside the first letter
        {"a\xF0\x9F\x91\xBB", 4, 1},         // inside a four-byte letter, at its last byte
        {"a\xF0\x9F\x91\xBB\x62", 5, 5},     // just after it (then "b")
        {"\x80\x80\x80\x80\x80\x80", 5, 5},  // stray continuation bytes: cut where asked
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8CutPoint(c.text, c.maxBytes), c.cut) << testing::PrintToString(c.text) << " at " << c.maxBytes;
}

}  // namespace
}  // namespace ht::test
