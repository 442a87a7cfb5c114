// The pause as a player meets it: Escape, a lost focus, and a night that is over.
#include "night/NightFixture.h"
#include "platform/ui/Text.h"

namespace hollowtide::test {
namespace {

class PauseTest : public NightTest {
protected:
    void Key(const char* name) {
        ht::Input::KeyPressed(name);
        Frames(1);
    }
    bool PauseShown() const { return Find("PauseScreen")->activeSelf(); }
};

TEST_F(PauseTest, EscapeTogglesThePauseScreenInANight) {
    Load(3);
    Seconds(10);
    Key("Escape");
    EXPECT_TRUE(EndScreen::IsPaused());
    EXPECT_TRUE(PauseShown());
    const std::string time = Find("TimeText")->GetComponent<ht::Text>()->text;
    Seconds(30);
    EXPECT_EQ(Find("TimeText")->GetComponent<ht::Text>()->text, time);
    Key("Escape");
    EXPECT_FALSE(EndScreen::IsPaused());
    EXPECT_FALSE(PauseShown());
    Key("Return");
    EXPECT_FALSE(EndScreen::IsPaused()) << "only Escape pauses";
}

}  // namespace
}  // namespace hollowtide::test
