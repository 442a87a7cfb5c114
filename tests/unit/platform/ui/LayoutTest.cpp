/*
 * Checks the layout text format from parsing to live objects: placement, nesting, components,
 * localized texts, and the error message for each kind of mistake. Most tests parse a string and
 * build it under the fixture's canvas, then look objects up by their path from the returned root.
 * The last two go through Layout::Build and files on disk, including all the layouts in the assets
 * folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "UiFixture.h"
#include "platform/assets/Assets.h"
#include "platform/services/StringTables.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "support/TestSupport.h"

namespace ht::test {
namespace {

class LayoutTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Pictures and layouts are looked up under this root, so it has to be set before anything
        // is built.
        Assets::SetRoot(SourceDir() + "/assets");
    }
    void TearDown() override {
        // The layout cache and the asset root are static and outlive the test object, so they are
        // cleared before the fixture itself is taken down.
        Layout::ClearCache();
        Assets::Reset();
        UiFixture::TearDown();
    }
    GameObject& Build(const std::string& text) {
        // The name given to the parser is the one that error messages begin with.
        return Layout::BuildInto(*canvas, LayoutFile::Parse(text, "Test.layout"));
    }
    // The message of the error building `text` gives, or "" when it builds.
    std::string Error(const std::string& text) {
        // Only LayoutError is turned into text. Another exception leaves this helper and fails the
        // test, so it cannot pass for a layout mistake.
        try {
            Build(text);
        } catch (const LayoutError& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(LayoutTest, ObjectsArePlacedNestedAndGivenTheirComponents) {
    // Each two spaces of indentation put an object one level deeper. With at= and size= the
    // position is the centre of the object, measured from the parent's top-left corner with y
    // down.
    GameObject& panel = Build(R"(# a settings panel
Panel image at=960,540 size=800,600 color=#10203040
  Title text at=400,60 size=700,80 text="Settings" fontsize=48 align=UpperLeft
  Close button at=700,540 size=160,80 color=#ff0000 label=X
  Choices group anchors=0.1,0.5,0.9,0.9 margin=10,20,30,40
    Easy toggle at=100,50 size=200,60 group=Choices on
    Hard toggle at=400,50 size=200,60 group=Choices
  Volume slider at=400,300 size=600,40 min=0 max=10 value=4 whole
)");
    GoLive();
    EXPECT_EQ("Panel", panel.name());
    // The centre at 960,540 less half of 800 x 600 gives the corner at 560,240.
    ExpectRect({560, 240, 800, 600}, panel.GetComponent<RectTransform>()->ScreenRect());
    const Color c = panel.GetComponent<Image>()->color;
    // The four pairs of digits are red, green, blue and alpha, so 0x40 gives an alpha of about
    // 0.25.
    EXPECT_NEAR(0x10 / 255.0f, c.r, 1e-6);
    EXPECT_NEAR(0x40 / 255.0f, c.a, 1e-6);

    Text& title = Layout::Get<Text>(panel, "Title");
    EXPECT_EQ("Settings", title.text);
    EXPECT_EQ(48, title.fontSize);
    EXPECT_EQ(TextAnchor::UpperLeft, title.alignment);
    EXPECT_FALSE(title.raycastTarget);
    // Measured from the panel's corner: 560 + 400 - 350 = 610 and 240 + 60 - 40 = 260.
    ExpectRect({610, 260, 700, 80}, Layout::Get<RectTransform>(panel, "Title").ScreenRect());

    Button& close = Layout::Get<Button>(panel, "Close");
    // label= on a button makes a child object named Label that carries the text.
    EXPECT_EQ("X", Layout::Get<Text>(panel, "Close/Label").text);
    int clicks = 0;
    close.onClick.Subscribe([&] { ++clicks; });
    close.Click();
    EXPECT_EQ(1, clicks);

    // Anchors count y down like everything else in a layout; margins go in from the anchored edges.
    ExpectRect({560 + 80 + 10, 240 + 300 + 20, 640 - 10 - 30, 240 - 20 - 40},
               Layout::Get<RectTransform>(panel, "Choices").ScreenRect());
    Toggle& easy = Layout::Get<Toggle>(panel, "Choices/Easy");
    Toggle& hard = Layout::Get<Toggle>(panel, "Choices/Hard");
    EXPECT_EQ(&Layout::Get<ToggleGroup>(panel, "Choices"), easy.group());
    EXPECT_TRUE(easy.isOn());
    // The toggles found their group by its name in group=, so turning one on must turn the other
    // off.
    hard.SetIsOn(true);
    EXPECT_FALSE(easy.isOn());

    Slider& volume = Layout::Get<Slider>(panel, "Volume");
    EXPECT_EQ(4, volume.value());
    // The word whole in the layout makes the slider round, so 6.6 becomes 7.
    volume.SetValue(6.6f);
    EXPECT_EQ(7, volume.value());
}

TEST_F(LayoutTest, HiddenObjectsAreBuiltInactiveWithTheirChildren) {
    GameObject& screen = Build("Screen rect stretch hidden\n  Inner text stretch text=hi\n");
    GoLive();
    EXPECT_FALSE(screen.activeSelf());
    // hidden sets only the object's own flag. The child stays active in itself and is switched off
    // through its parent, so showing the screen brings it back.
    EXPECT_TRUE(Layout::Object(screen, "Inner").activeSelf());
    EXPECT_FALSE(Layout::Object(screen, "Inner").activeInHierarchy());
}

TEST_F(LayoutTest, KeyedTextsFollowTheStringTables) {
    StringTables::Initialize(SourceDir() + "/assets/l10n");
    // The tables are initialised, ticked and given a locale before the text is built, so its key
    // can be resolved straight away.
    StringTables::Tick();
    StringTables::SetSelectedLocale(0);
    GameObject& root = Build("Title text at=100,100 size=200,50 key=Night/paused\n");
    GoLive();
    EXPECT_EQ("Paused", root.GetComponent<Text>()->text);
    // The text that already exists has to change by itself; nothing is rebuilt.
    StringTables::SetSelectedLocale(2);
    EXPECT_EQ("Пауза", root.GetComponent<Text>()->text);
    // TearDown does not cover the string tables, so this test resets them itself.
    StringTables::Reset();
}

TEST_F(LayoutTest, ABadLineIsOneErrorNamingTheFileAndTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"A rect stretch\n  B image stretch colr=#ffffff\n", "Test.layout:2: unknown key 'colr' for a image"},
        {"A rect stretch\n\n# note\nB image stretch image=Images/nothing/here\n",
         "Test.layout:4: no picture 'Images/nothing/here'"},
        {"A text at=1,2 size=3 text=x\n", "Test.layout:1: size takes 2 numbers, not '3'"},
        {"A text at=1,x size=3,4 text=x\n", "Test.layout:1: at: not a number: 'x'"},
        {"A image stretch color=#12345\n", "Test.layout:1: color is #rrggbb or #rrggbbaa"},
        {"A image stretch color=#12345g\n", "Test.layout:1: not a colour: #12345g"},
        {"A widget stretch\n", "Test.layout:1: unknown kind 'widget'"},
        {"A rect stretch\n    B rect stretch\n", "Test.layout:2: indented deeper than one level below the line above"},
        {"A rect stretch\n B rect stretch\n", "Test.layout:2: indentation is two spaces a level"},
        {"A rect\n", "Test.layout:1: a rectangle needs at= and size=, stretch or anchors="},
        {"A rect stretch at=1,2 size=3,4\n", "Test.layout:1: a rectangle is placed by at=, stretch or anchors=, only one"},
        {"A button stretch interactable=maybe\n", "Test.layout:1: interactable is on or off, not 'maybe'"},
        {"A text stretch key=NoSlash\n", "Test.layout:1: key is Table/entry, not 'NoSlash'"},
        {"A text stretch text=\"open\n", "Test.layout:1: a quote is not closed"},
        {"A rect stretch stretch\n", "Test.layout:1: a key given twice: stretch"},
        {"A toggle stretch group=Nowhere\n", "Test.layout:1: no group named 'Nowhere'"},
        {"A canvas\n", "Test.layout:1: a canvas is a root object"},
        {"# only a comment\n", "Test.layout:2: the layout has no objects"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.error, Error(c.text)) << c.text;
}

TEST_F(LayoutTest, AMissingFileIsAnErrorNamingIt) {
    try {
        Layout::Build(*scene, "Layouts/NoSuchScreen");
        // Reached only when nothing was thrown; without it a missing file that built quietly would
        // pass.
        FAIL() << "a missing layout built";
    } catch (const LayoutError& e) {
        // The caller gives the path without an extension, and the message shows it with .layout
        // added. There is no line number, as no line was read.
        EXPECT_STREQ("Layouts/NoSuchScreen.layout: no such layout", e.what());
    }
}

// Every screen the game ships must build: a mistake in one shows here, not in front of a player.
TEST_F(LayoutTest, EveryLayoutOfTheGameBuilds) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(SourceDir() + "/assets/Layouts")) {
        if (entry.path().extension() != ".layout") continue;
        ++files;
        // Build adds the extension itself, so only the stem is passed on.
        const std::string path = "Layouts/" + entry.path().stem().string();
        // Each file gets its own scene, so objects left by one layout cannot affect the next.
        Scene fresh("Layouts");
        try {
            Layout::Build(fresh, path);
        } catch (const LayoutError& e) {
            // ADD_FAILURE does not stop the loop, so one run lists every layout that fails to
            // build.
            ADD_FAILURE() << e.what();
        }
    }
    // An empty folder would otherwise let the test pass without building anything.
    EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace ht::test
