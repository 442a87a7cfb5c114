// What every lab screen shares: the language selector for new creations, the error panel and its mail, and the
// toast.
#include "LabSceneFixture.h"
#include "lab/ErrorMessage.h"
#include "lab/LanguageSelector.h"
#include "lab/Toast.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace hollowtide::test {
namespace {

// Tests the shared pieces on two small scenes of its own: "Shell", with a language selector and an
// error panel, and "Bare", with neither. Open sets the locale and then loads "Shell" afresh, so a
// test that wants a stored choice writes it to PrefsStore beforehand. Mail links and calls to the
// phone's plugin are read back from the trace.
class LabShellTest : public LabSceneTest {
protected:
    void SetUp() override {
        LabSceneTest::SetUp();
        ht::SceneManager::Register("Shell", [](ht::Scene& scene) {
            ht::GameObject& root = scene.CreateRoot("Selector");
            auto& selector = root.AddComponent<LanguageSelector>();
            selector.LanguageText = &root.AddChild("LanguageText").AddComponent<ht::Text>();
            ErrorMessage::AddTo(scene);
        });
        ht::SceneManager::Register("Bare", [](ht::Scene& scene) { scene.CreateRoot("Nothing"); });
    }
    /// The shell scene in a locale (0 English ... 4 Ukrainian), once the string tables are ready.
    LanguageSelector& Open(int locale) {
        // The string tables advance in a frame hook that LabSceneTest::SetUp adds, so a frame has
        // to pass before the locale is set.
        Frames(1);
        ht::StringTables::SetSelectedLocale(locale);
        // Loaded after the locale is set, because a selector without a stored choice takes its
        // first one from the game language.
        Load("Shell");
        return Get<LanguageSelector>("Selector");
    }
    std::string Shown() { return Get<ht::Text>("Selector/LanguageText").text; }
};

TEST_F(LabShellTest, TheFirstChoiceFollowsTheGameLanguageAndIsStored) {
    struct Case {
        int locale;
        std::string name;
        int index;
    };
    // Locale numbers and positions in the selector's list differ: locale 2 is Russian, which
    // stands at index 5 in the list. Index 1, Polish, has no case here because none of the five
    // locales leads to it.
    for (const Case& c : {Case{2, "Русский", 5}, Case{0, "English", 0}, Case{3, "Español", 3}, Case{1, "Português", 4},
                          Case{4, "Українська", 2}}) {
        SCOPED_TRACE(c.name);
        // The case before has stored its choice, which would otherwise win over the new locale.
        ht::PrefsStore::DeleteKey(LanguageSelector::LanguageIndexKey);
        Open(c.locale);
        EXPECT_EQ(Shown(), c.name);
        // The default of -1 is no valid index, so a choice that was not stored fails the check.
        EXPECT_EQ(ht::PrefsStore::GetInt(LanguageSelector::LanguageIndexKey, -1), c.index);
    }
}

TEST_F(LabShellTest, AStoredChoiceWinsAndOneOutsideTheListIsReplaced) {
    // Locale 2 alone would give Russian, so "Polski" can come only from the stored index 1.
    ht::PrefsStore::SetInt(LanguageSelector::LanguageIndexKey, 1);
    Open(2);
    EXPECT_EQ(Shown(), "Polski");
    // Valid indexes run from 0 to 5; 6 is the first one past the end and -1 the first one below
    // the start.
    for (int damaged : {6, -1, 1000}) {
        SCOPED_TRACE(damaged);
        ht::PrefsStore::SetInt(LanguageSelector::LanguageIndexKey, damaged);
        Open(2);
        EXPECT_EQ(Shown(), "Русский");
        EXPECT_EQ(ht::PrefsStore::GetInt(LanguageSelector::LanguageIndexKey, -1), 5);
    }
}

TEST_F(LabShellTest, TheArrowsGoRoundTheSixNames) {
    // With nothing stored, locale 2 starts the selector at index 5, the end of the list. Next
    // therefore wraps to 0, Previous wraps back to 5, and another Previous gives 4.
    LanguageSelector& selector = Open(2);
    ASSERT_EQ(selector.SelectedLanguage(), "Русский");
    selector.NextLanguage();
    EXPECT_EQ(selector.SelectedLanguage(), "English");
    EXPECT_EQ(Shown(), "English");
    EXPECT_EQ(ht::PrefsStore::GetInt(LanguageSelector::LanguageIndexKey, -1), 0);
    selector.PreviousLanguage();
    EXPECT_EQ(selector.SelectedLanguage(), "Русский");
    selector.PreviousLanguage();
    EXPECT_EQ(selector.SelectedLanguage(), "Português");
}

TEST_F(LabShellTest, TheMailWritesBlanksAsPercentTwentyAndAPlusEncoded) {
    // The body is the scene name, a blank, a line break and the message, so "%20%0A" stands
    // between the two. The plus becomes "%2B", since a bare one could be read as a blank.
    EXPECT_EQ(ErrorMessage::MailFor("UerProfile", "User Info Failed: a+b"),
              "mailto:" + ErrorMessage::SupportEmail() +
                  "?subject=Creative%20Animatronics%20Lab%20Error"
                  "&body=UerProfile%20%0AUser%20Info%20Failed%3A%20a%2Bb");
    // Non-ASCII text goes as its UTF-8 bytes.
    EXPECT_EQ(ErrorMessage::MailFor("S", "é"), "mailto:" + ErrorMessage::SupportEmail() +
                                                   "?subject=Creative%20Animatronics%20Lab%20Error&body=S%20%0A%C3%A9");
}

TEST_F(LabShellTest, TheErrorPanelShowsClosesAndMails) {
    Open(0);
    ASSERT_FALSE(Object("ErrorMessage").activeSelf());
    ErrorMessage* panel = ErrorMessage::ShowSceneError("Not enough coffee");
    ASSERT_NE(panel, nullptr);
    Frames(1);
    EXPECT_TRUE(Object("ErrorMessage").activeSelf());
    EXPECT_EQ(Get<ht::Text>("ErrorMessage/MessageText").text, "Not enough coffee");
    Tap("ErrorMessage/SendEmailButton");
    const auto opened = trace.OfType("open-url");
    ASSERT_EQ(opened.size(), 1u);
    // The scene name in the mail is that of the active scene, "Shell".
    EXPECT_EQ(opened[0]["url"], ErrorMessage::MailFor("Shell", "Not enough coffee"));
    Tap("ErrorMessage/CloseButton");
    EXPECT_FALSE(Object("ErrorMessage").activeSelf());
    // Shown again, Escape closes it.
    ErrorMessage::ShowSceneError("Again");
    Frames(1);
    ht::Input::KeyPressed("Escape");
    Frames(2);
    EXPECT_FALSE(Object("ErrorMessage").activeSelf());
    // Escape closes the panel without leaving the scene.
    EXPECT_EQ(Scene(), "Shell");
}

TEST_F(LabShellTest, AScreenWithoutAPanelShowsNothing) {
    Load("Bare");
    // Callers get null when the scene has no panel.
    EXPECT_EQ(ErrorMessage::ShowSceneError("lost"), nullptr);
}

TEST_F(LabShellTest, AToastGoesToThePhonesPluginAndFadesOnTheScreen) {
    Open(0);
    Toast::ShowToast("Select Image");
    const auto calls = trace.OfType("android");
    // Four calls in a fixed order: fetch the activity, create the plugin object, hand it the
    // activity, then show the text.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0]["call"], "activity");
    EXPECT_EQ(calls[1]["call"], "new");
    EXPECT_EQ(calls[1]["class"], Toast::ToastClass);
    EXPECT_EQ(calls[2]["method"], "setActivity");
    EXPECT_EQ(calls[3]["method"], "showToast");
    EXPECT_EQ(calls[3]["class"], Toast::ToastClass);
    EXPECT_EQ(calls[3]["args"], ht::Json::array({"Select Image"}));
    // Not on a phone: the game shows it too, and it fades away.
    Frames(1);
    ht::Text& text = Get<ht::Text>("Toast/Text");
    EXPECT_EQ(text.text, "Select Image");
    const float full = text.color.a;
    // At about 2.25 seconds the toast is still there but paler; half a second later its object is
    // gone from the scene, not merely transparent.
    Seconds(2.25);
    EXPECT_LT(Get<ht::Text>("Toast/Text").color.a, full);
    Seconds(0.5);
    EXPECT_EQ(Find("Toast"), nullptr);
}

}  // namespace
}  // namespace hollowtide::test
