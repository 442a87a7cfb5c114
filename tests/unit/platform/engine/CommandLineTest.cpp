/*
 * Passes argument lists to CommandLine::Parse and checks either the Options it returns or the
 * exact error text it leaves. Options added with AddOption are kept outside any one Parse call and
 * also show up in Usage. For that reason the tests that add options finish with ClearOptions, so
 * that the next test starts without them.
 */
#include <gtest/gtest.h>

#include "platform/engine/CommandLine.h"

namespace ht::test {
namespace {

std::optional<Options> Parse(std::vector<std::string> args, std::string& error) { return CommandLine::Parse(args, error); }

TEST(CommandLineTest, DefaultsAndEveryOption) {
    std::string error;
    auto o = Parse({}, error);
    ASSERT_TRUE(o);
    EXPECT_FALSE(o->headless);
    EXPECT_EQ(o->seed, 1u);
    EXPECT_EQ(o->fps, 60);
    o = Parse({"--script", "a.script", "--trace", "-", "--seed", "42", "--fps", "30", "--data-dir", "/tmp/x",
               "--scene", "Game", "--fullscreen"},
              error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless) << "a script always runs headless";
    EXPECT_EQ(o->script, "a.script");
    EXPECT_EQ(o->trace, "-");
    EXPECT_EQ(o->seed, 42u);
    EXPECT_EQ(o->fps, 30);
    EXPECT_EQ(o->dataDir, "/tmp/x");
    EXPECT_EQ(o->scene, "Game");
    EXPECT_TRUE(o->fullscreen);
    EXPECT_TRUE(o->link.empty());
    // The desktop opens the game on a link with the link as its argument, before or after the options.
    o = Parse({"--data-dir", "/tmp/x", "https://lab.example/animatronicInfo.php?id=17"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->link, "https://lab.example/animatronicInfo.php?id=17");
    EXPECT_EQ(o->dataDir, "/tmp/x");
}

TEST(CommandLineTest, BadArgumentsSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // Each message is compared whole, so a change of wording in the parser has to be made here
    // too.
    const Case cases[] = {
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "x1"}, "--seed needs a whole number, not 'x1'"},
        {{"--fps", "0"}, "--fps needs a whole number from 1 to 1000, not '0'"},
        {{"--frobnicate"}, "unknown option '--frobnicate' (see --help)"},
        {{"hollowtide://a/userInfo.php?id=1", "https://b/"}, "more than one link: 'https://b/' (see --help)"},
        {{"two\nlines"}, "the link must be one line of at most 4096 bytes"},
    };
    for (const Case& c : cases) {
        // A new string for each row, so that a message left by the row before cannot pass for this
        // one.
        std::string error;
        EXPECT_FALSE(Parse(c.args, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(CommandLineTest, GameOptionsAreParsedByTheirHandler) {
    int night = 0;
    // The handler stores the number before it judges it, so a refused "0" still leaves night at 0.
    // atoi also gives 0 for text without digits, which the same check refuses.
    CommandLine::AddOption("--night", "N", "the night to open", [&](const std::string& v, std::string& error) {
        night = std::atoi(v.c_str());
        if (night < 1) error = "--night needs 1 to 9";
        return night >= 1;
    });
    std::string error;
    EXPECT_TRUE(Parse({"--night", "3"}, error));
    EXPECT_EQ(night, 3);
    EXPECT_FALSE(Parse({"--night", "0"}, error));
    EXPECT_EQ(error, "--night needs 1 to 9");
    EXPECT_NE(CommandLine::Usage().find("--night N"), std::string::npos);
    // The handler refers to the local variable night, so it must be gone before this test returns.
    CommandLine::ClearOptions();
}

TEST(CommandLineTest, TheHelpOfALongOptionStaysApartFromItsName) {
    auto ignore = [](const std::string&, std::string&) { return true; };
    CommandLine::AddOption("--gps-fail", "REQUEST=STATUS", "the game services fail", ignore);
    CommandLine::AddOption("--night", "N", "the night to open", ignore);
    const std::string usage = CommandLine::Usage();
    // Help text starts after 22 characters. "  --gps-fail REQUEST=STATUS" takes 27, so its help
    // moves to a line of its own behind 22 blanks; "  --night N" takes 11 and is padded with 11
    // more.
    EXPECT_NE(usage.find("  --gps-fail REQUEST=STATUS\n" + std::string(22, ' ') + "the game services fail\n"),
              std::string::npos)
        << usage;
    EXPECT_NE(usage.find("  --night N           the night to open\n"), std::string::npos) << usage;
    CommandLine::ClearOptions();
}

}  // namespace
}  // namespace ht::test
