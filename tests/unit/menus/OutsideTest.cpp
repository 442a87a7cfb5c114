// Leaving the game: the escaping of the feedback e-mail, the Custom Nightmare's labels, the share text and the
// share that waits for the focus, and the desktop's share that goes to the clipboard.
#include "menus/MenuFixture.h"
#include "menus/RateUs.h"
#include "menus/Share.h"
#include "platform/engine/Engine.h"
#include "platform/os/AndroidStandIn.h"
#include "progress/CustonMightmareSettings.h"

namespace hollowtide::test {
namespace {

// A plus is escaped so that it cannot be read as a space, and the hyphen is escaped too. Text
// beyond ASCII goes byte by byte: one accented letter of two UTF-8 bytes becomes two escapes.
TEST(EscapeTest, FormEncodingWithSpacesAsPercentTwenty) {
    const struct {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"4 stars feedback QORN 2", "4%20stars%20feedback%20QORN%202"},
        {"", ""},
        {"a+b", "a%2Bb"},
        {"x&y=z?", "x%26y%3Dz%3F"},
        {"\xC3\xA9t\xC3\xA9", "%C3%A9t%C3%A9"},
        {"new-line\n", "new%2Dline%0A"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.escaped, RateUs::MyEscapeURL(c.text)) << c.text;
}

// The eighths are exact in binary, so they are true halves: 12.5 hundredths go to 12, 37.5 to 38
// and 62.5 to 62. 19.999 rounds to 20.00 and loses its zeros.
TEST(LabelTest, HundredthsWithHalvesToEvenAndNoTrailingZeros) {
    const struct {
        float value;
        const char* shown;
    } cases[] = {{0.125f, "0.12"}, {0.375f, "0.38"}, {5, "5"}, {7.25f, "7.25"}, {20, "20"}, {1.5f, "1.5"},
                 {19.999f, "20"},  {0.625f, "0.62"}, {12.3456f, "12.35"}};
    for (const auto& c : cases) EXPECT_EQ(c.shown, CustonMightmareSettings::LabelOf(c.value)) << c.value;
}

// Only night 8 uses the last two numbers, joined by a colon without padding, so 2 and 5 read
// "2:5". Nights 3 and 9 leave them out.
TEST(ShareTextTest, TheNightCompletedOrTheEndlessNightmaresTime) {
    const std::string store = "\nCan you beat it?\nhttps://play.google.com/store/apps/details?id=org.hollowtide.hollowtide2";
    EXPECT_EQ("I've completed 3 night at Hollowtide 2!" + store, Share::ResultText(3, 6, 0));
    EXPECT_EQ("I've completed 9 night at Hollowtide 2!" + store, Share::ResultText(9, 6, 0));
    EXPECT_EQ("My result in Endless Nightmare is 2:5" + store, Share::ResultText(8, 2, 5));
    EXPECT_EQ("My result in Endless Nightmare is 10:0" + store, Share::ResultText(8, 10, 0));
}

TEST_F(MenuTest, AShareWaitsForTheFocusAndIgnoresTapsMeanwhile) {
    Load("Info");
    auto& share = Object("Canvas").AddComponent<Share>();
    Parameters::CurrentNight = 5;
    engine->SetFocus(false);  // the share sheet is up
    share.ShareText();
    Frames(3);
    // Comes while the first share still waits for the focus, so it must start nothing: the trace
    // holds a single "new" call and, later, a single event.
    share.ShareText();
    Frames(3);
    EXPECT_TRUE(share.isProcessing());
    EXPECT_EQ(1u, trace.Where("android", "call", "new").size());
    // The event is sent only once the focus is back, not when the share begins.
    EXPECT_TRUE(trace.Where("analytics", "event", "Share").empty());
    engine->SetFocus(true);
    Frames(2);
    EXPECT_FALSE(share.isProcessing());
    const auto shared = trace.Where("analytics", "event", "Share");
    ASSERT_EQ(1u, shared.size());
    EXPECT_EQ(5.0, shared[0]["props"]["Night"]);
}

TEST_F(MenuTest, OnADesktopASharedTextGoesToTheClipboardWithANotice) {
    // Replaces the bridge before the share is made, so the text takes the desktop's way out.
    ht::AndroidBridge::Set(std::make_unique<ht::DesktopAndroid>());
    Load("StartScene");
    Parameters::CurrentNight = 2;
    auto& share = Object("Canvas").AddComponent<Share>();
    share.ShareText();
    Frames(2);
    // The text for night 2 has no time in it, so zeros do for the other two arguments.
    EXPECT_EQ(Share::ResultText(2, 0, 0), ht::DeviceInfo::GetClipboardText());
    const auto notices = trace.OfType("notice");
    ASSERT_EQ(1u, notices.size());
    EXPECT_EQ("Copied to the clipboard", notices[0]["text"]);
    EXPECT_TRUE(Object("Notice").activeInHierarchy());
    // The notice goes by itself: after these 180 frames it is no longer found in the scene.
    Frames(3 * kFps);
    EXPECT_EQ(nullptr, ht::SceneManager::GetActiveScene()->FindPath("Notice"));
    EXPECT_EQ(1u, trace.Where("analytics", "event", "Share").size());
}

}  // namespace
}  // namespace hollowtide::test
