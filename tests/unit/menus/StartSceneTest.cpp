// The main menu as progress leaves it, its title flicker and sound with their waits, and the keyboard in it.
#include <cmath>

#include "menus/MenuFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/services/PrefsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace hollowtide::test {
namespace {

// A stored difficulty is what counts as a started game. The lab opens from a MaxNight of 2, the
// night shown stops at 7 even when 8 is stored, and the endless mode opens for a key of exactly 1,
// so 2 leaves it shut.
TEST_F(MenuTest, TheMenuShowsWhatProgressHasOpened) {
    const struct Case {
        const char* name;
        const char* difficulty;  // null: no game started
        int maxNight, endless, custom;
        bool stats, endlessOn, customOn, labOn;
        const char* night;
    } cases[] = {
        {"fresh install", nullptr, 0, 0, 0, false, false, false, false, ""},
        {"night 1 started", "Hard", 1, 0, 0, true, false, false, false, "Current night 1"},
        {"night 1 won", "Easy", 2, 0, 0, true, false, false, true, "Current night 2"},
        {"night 7 won", "Normal", 8, 1, 1, true, true, true, true, "Current night 7"},
        {"an unlock key of 2", "Normal", 5, 2, 1, true, false, true, true, "Current night 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one store, so each starts from an empty one; otherwise the difficulty of
        // the case before would still count.
        ht::PrefsStore::DeleteAll();
        if (c.difficulty) ht::PrefsStore::SetString("Difficulty", c.difficulty);
        // A zero leaves the key out, as on a fresh install, while the two unlock keys below are
        // written even when they are 0.
        if (c.maxNight) ht::PrefsStore::SetInt("MaxNight", c.maxNight);
        ht::PrefsStore::SetInt("EndlessNightmareUnlocked", c.endless);
        ht::PrefsStore::SetInt("CustomNightmareUnlocked", c.custom);
        // The menu takes its state from the store as it loads, so the keys have to be written
        // first.
        Load("StartScene");
        EXPECT_EQ(c.stats, Object("StatsView").activeSelf());
        EXPECT_EQ(c.stats, Object("ContinueGameButton").activeSelf());
        EXPECT_EQ(c.endlessOn, Get<ht::Button>("EndlessNightmareButton").interactable);
        EXPECT_EQ(c.customOn, Get<ht::Button>("CustomNightmareButton").interactable);
        EXPECT_EQ(c.labOn, Get<ht::Button>("CreativeLabButton").interactable);
        EXPECT_EQ(!c.labOn, Object("LabNotAvailableText").activeSelf());
        // With no game started the difficulty is null and could not be joined to a string below.
        if (c.stats) {
            EXPECT_EQ(c.night, Get<ht::Text>("currentNightText").text);
            EXPECT_EQ(std::string("Difficult ") + c.difficulty, Get<ht::Text>("difficultText").text);
        }
    }
}

TEST_F(MenuTest, TheModesLeadToTheirScenesWithTheirNightCodes) {
    // These three keys open both special modes, so that their buttons can be clicked.
    ht::PrefsStore::SetInt("MaxNight", 8);
    ht::PrefsStore::SetInt("EndlessNightmareUnlocked", 1);
    ht::PrefsStore::SetInt("CustomNightmareUnlocked", 1);
    const struct {
        const char* button;
        const char* scene;
        int night;
    } cases[] = {{"EndlessNightmareButton", "Game", 8}, {"CustomNightmareButton", "CustonNightmareSettings", 9},
                 {"InfoButton", "Info", 1}};
    for (const auto& c : cases) {
        // The night is static and keeps the last mode's code: without this the Info case would
        // find 9 left over from the Custom Nightmare.
        Parameters::CurrentNight = 1;
        Load("StartScene");
        Click(c.button);
        EXPECT_EQ(c.scene, Scene()) << c.button;
        EXPECT_EQ(c.night, Parameters::CurrentNight) << c.button;
    }
    EXPECT_TRUE(trace.Where("analytics", "event", "Start Night").empty());  // only a newspaper's night sends it
}

// The title's picture at every frame, and the menu's one-shots, over 50 s (each menu sound lasts 16 s).
TEST_F(MenuTest, TheTitleFlickersAndTheSoundsTakeTurnsWithTheirWaits) {
    Load("StartScene");
    auto& title = Get<ht::Image>("TitleImage");
    // The picture at rest, against which each flicker is compared.
    const auto rest = title.sprite;
    std::vector<std::pair<double, std::string>> changes;  // when the picture changed, and to what
    std::string shown = title.spritePath();
    for (int i = 0; i < 50 * kFps; ++i) {
        Frames(1);
        if (title.spritePath() != shown) {
            shown = title.spritePath();
            // The time is read after the frame has run, so a change is known only to about one
            // frame; the tolerances below allow for it.
            changes.emplace_back(ht::Time::time, shown);
        }
    }
    // Each flicker: the alternative 0.3 s, the rest 0.15 s, the same alternative 0.2 s, then the rest 3 to 5 s.
    ASSERT_GE(changes.size(), 8u);
    // The title rests for a full wait before its first flicker, too.
    EXPECT_GE(changes[0].first, 3.0 - 1e-6);
    EXPECT_LE(changes[0].first, 5.0 + 2.0 / kFps);
    // Four changes make one flicker, and the fifth is needed to measure the pause after it. With 8
    // changes only the flicker at 0 is checked, with 9 the one at 4 as well; an unfinished one at
    // the end is left out.
    for (size_t i = 0; i + 4 < changes.size(); i += 4) {
        EXPECT_NE(rest->path(), changes[i].second);
        EXPECT_EQ(rest->path(), changes[i + 1].second);
        EXPECT_EQ(changes[i].second, changes[i + 2].second);
        EXPECT_EQ(rest->path(), changes[i + 3].second);
        // One and a half frames, 0.025 s at 60 frames a second, absorb the rounding of a wait to
        // whole frames.
        EXPECT_NEAR(0.3, changes[i + 1].first - changes[i].first, 1.5 / kFps);
        EXPECT_NEAR(0.15, changes[i + 2].first - changes[i + 1].first, 1.5 / kFps);
        EXPECT_NEAR(0.2, changes[i + 3].first - changes[i + 2].first, 1.5 / kFps);
        const double pause = changes[i + 4].first - changes[i + 3].first;
        EXPECT_GE(pause, 3.0 - 1.5 / kFps);
        EXPECT_LE(pause, 5.0 + 1.5 / kFps);
    }

    const auto sounds = trace.Where("sound", "action", "oneshot");
    // At 16 s a sound, the starts come about 0, 16, 32 and 48 s after the first, so the 50 s have
    // room for four.
    ASSERT_GE(sounds.size(), 4u);
    const float second = ht::Assets::LoadClip("Audio/menu/menu2")->length();
    const float first = ht::Assets::LoadClip("Audio/menu/menu1")->length();
    const char* order[] = {"Audio/menu/menu2", "Audio/menu/menu1", "Audio/menu/menu2", "Audio/menu/menu1"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(order[i], sounds[static_cast<size_t>(i)]["clip"]) << i;
    // Times are measured from the first sound, so the delay before it does not matter.
    const double t0 = sounds[0]["t"].get<double>();
    EXPECT_NEAR(second, sounds[1]["t"].get<double>() - t0, 1.5 / kFps);
    // Two waits have been rounded to frames by now, hence the wider tolerance.
    EXPECT_NEAR(second + first, sounds[2]["t"].get<double>() - t0, 2.5 / kFps);
}

TEST_F(MenuTest, TheKeyboardMovesTheFocusInsideTheTopPanelAndEscapeClosesItFirst) {
    // A stored difficulty makes the continue button active, which gives the second Down somewhere
    // to go.
    ht::PrefsStore::SetString("Difficulty", "Normal");
    Load("StartScene");
    auto key = [this](const char* name) {
        ht::Input::KeyPressed(name);
        Frames(1);
    };
    // Gives an empty name when nothing holds the focus, which the last check relies on.
    auto focused = [] { return ht::FocusNavigator::focused() ? ht::FocusNavigator::focused()->gameObject().name() : ""; };
    key("Down");
    EXPECT_EQ("NewGameButton", focused());
    key("Down");
    EXPECT_EQ("ContinueGameButton", focused());
    // Goes back to the new game button, so that Return opens its panel.
    key("Up");
    key("Return");
    EXPECT_TRUE(Object("NewGamePanel").activeSelf());
    // The panel holds the focus: Tab goes round its own buttons only.
    for (int i = 0; i < 6; ++i) {
        // Six presses among four buttons are enough to pass the last one, so going round is
        // covered as well.
        key("Tab");
        const std::string name = focused();
        EXPECT_TRUE(name == "CloseButton" || name == "Easy" || name == "Normal" || name == "Hard") << name;
    }
    key("Escape");
    EXPECT_FALSE(Object("NewGamePanel").activeSelf());
    // Escape was spent on closing the panel, so the menu itself is still there.
    EXPECT_EQ("StartScene", Scene());
    // A finger takes over from the keyboard: the focus goes.
    key("Down");
    EXPECT_NE("", focused());
    ht::Input::FingerDown(0, {10, 10});
    Frames(1);
    EXPECT_EQ("", focused());
}

}  // namespace
}  // namespace hollowtide::test
