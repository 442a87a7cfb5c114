/*
 * Checks how the text of a call is cut into sentences and how each sentence gets its start and
 * end. Timed takes such a list with a timing text and the recording's length, keeps the given
 * times when they fit, and otherwise shares the length out by letters. Both functions are called
 * directly, without an engine.
 */
#include "night/CallSubtitles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hollowtide::test {
namespace {

using Strings = std::vector<std::string>;

// The dot in "3.5" ends nothing, as no blank follows it. Blanks around a sentence are dropped, and
// words after the last mark still make a sentence.
TEST(CallSubtitlesSentences, ASentenceEndsAtItsMarkFollowedByABlank) {
    struct Case {
        const char* text;
        Strings sentences;
    };
    const Case cases[] = {
        {"Hello? Hello, hello! Good.", {"Hello?", "Hello, hello!", "Good."}},
        {"  Six o'clock.   You can do it.  ", {"Six o'clock.", "You can do it."}},
        {"A 3.5 volt cell. Really.", {"A 3.5 volt cell.", "Really."}},
        {"¿Hola? ¡Hola, hola!", {"¿Hola?", "¡Hola, hola!"}},
        {"Снимешь раньше… В общем, не снимай.", {"Снимешь раньше…", "В общем, не снимай."}},
        {"No mark at the end", {"No mark at the end"}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(CallSubtitles::Sentences(c.text), c.sentences) << c.text;
}

TEST(CallSubtitlesTimes, TheRecordingsTimesWhenTheyFitTheText) {
    const auto lines = CallSubtitles::Timed({"Hello?", "Good."}, R"({"length": 4, "lines": [[0.9, 1.4], [1.7, 2.9]]})", 4);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_DOUBLE_EQ(lines[0].start, 0.9);
    EXPECT_DOUBLE_EQ(lines[1].end, 2.9);
    EXPECT_EQ(lines[1].words, "Good.");
}

// No file, a damaged one, or a text changed since it was spoken: the words are spread over the recording by
// their letters, so they still go by with the voice and none is lost.
TEST(CallSubtitlesTimes, OtherwiseSpreadOverTheRecordingByTheirLetters) {
    // In turn: nothing, broken JSON, one pair for two sentences, a time that is no number, and a
    // list where an object belongs.
    for (const char* timing : {"", "{not json", R"({"lines": [[0, 1]]})", R"({"lines": [[0, "x"], [1, 2]]})",
                               R"([1, 2])"}) {
        const auto lines = CallSubtitles::Timed({"Да.", "Нет!!"}, timing, 10);
        ASSERT_EQ(lines.size(), 2u) << timing;
        EXPECT_DOUBLE_EQ(lines[0].start, 0);
        // Three letters against five, marks included: 10 * 3 / 8 = 3.75 s. Counted in UTF-8 bytes
        // it would be 5 of 13, about 3.85 s.
        EXPECT_NEAR(lines[0].end, 10.0 * 3 / 8, 1e-9) << "letters, not bytes: " << timing;
        EXPECT_DOUBLE_EQ(lines[1].start, lines[0].end);
        EXPECT_NEAR(lines[1].end, 10, 1e-9);
    }
    EXPECT_TRUE(CallSubtitles::Timed({}, "", 10).empty());
}

}  // namespace
}  // namespace hollowtide::test
