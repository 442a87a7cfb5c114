#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/TraceCatcher.h"
#include "platform/core/Log.h"
#include "platform/core/Utf8.h"

namespace ht::test {
namespace {

// A line too long for the log is cut between characters, so that Cyrillic names and emoji near the cut stay whole
// and the line stays text the trace can carry.
TEST(LogTest, ALongLineIsCutBetweenCharacters) {
    const std::string two = "\xD0\x96";           // Ж
    const std::string four = "\xF0\x9F\x91\xBB";  // a ghost
    struct Case {
        const char* name;
        std::string message;
        std::string expected;
    };
    const std::string a2045(2045, 'a'), a2046(2046, 'a'), a2047(2047, 'a');
    const std::vector<Case> cases = {
        {"short", "Ночь 5", "Ночь 5"},
        {"exactly the longest line", a2047, a2047},
        {"ASCII past the end", a2047 + "bbb", a2047},
        {"a two-byte letter across the cut", a2046 + two + "tail", a2046},
        {"a two-byte letter just inside", a2045 + two + "tail", a2045 + two},
        {"a four-byte letter across the cut", a2045 + four, a2045},
        {"a line of Cyrillic",
         [&] {
             std::string text;
             for (int i = 0; i < 1500; ++i) text += two;
             return text;
         }(),
         [&] {
             std::string text;
             for (int i = 0; i < 1023; ++i) text += two;
             return text;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TraceCatcher trace;
        Log::Info("%s", c.message.c_str());
        const auto logged = trace.OfType("log");
        ASSERT_EQ(logged.size(), 1u);
        const std::string line = logged[0]["message"];
        EXPECT_EQ(line, c.expected);
        EXPECT_TRUE(IsValidUtf8(line));
    }
}

}  // namespace
}  // namespace ht::test
