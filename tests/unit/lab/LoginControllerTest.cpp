// The lab's name area against the real server: a device without a user picks a name, one with a user sees it
// and renames it, a name the server refuses keeps the player in edit mode with what they typed; and the lab
// screen's ways out.
#include <unistd.h>

#include "LabSceneFixture.h"
#include "lab/LoginController.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace hollowtide::test {
namespace {

// Gives a test a component of its own to start QornApi routines from, so a server call can run
// beside the screen's own controller.
class Host : public ht::Component {};

// Each test drives the real lab scene through taps and the name field, then compares what the
// screen shows with what the server itself says. The mode of the LoginController on the Canvas
// tells which state the name area is in.
class LoginTest : public LabSceneTest {
protected:
    void SetUp() override {
        LabSceneTest::SetUp();
        SeedCache({});
    }
    /// A name no other test of this run takes (the server is shared).
    static std::string FreshName() {
        static int made = 0;
        // The remainder keeps the name short: process 1234567 gives U34567_1, then U34567_2. The
        // counter is static, so it runs on from test to test within the process.
        return "U" + std::to_string(getpid() % 100000) + "_" + std::to_string(++made);
    }
    LoginController& Login() { return Get<LoginController>("Canvas"); }
    ht::InputField& Field() { return Get<ht::InputField>("UsernameField"); }
    ht::Button& NameButton() { return Get<ht::Button>("UsernameButton"); }
    std::string Icon() { return Get<ht::Image>("UsernameButton").spritePath(); }
    // Returns once the device check has been answered, so a test that wants to see the Waiting
    // mode must load the scene itself.
    void OpenLab() {
        Load("CreativeAnimatronicsLab");
        ASSERT_TRUE(RunUntil([&] { return Login().mode() != LoginController::Mode::Waiting; }));
    }
    /// The server's own answer: this device's user name, or none.
    QornApi::Text ServerName() {
        auto& host = Object("Canvas").AddComponent<Host>();
        // Two layers of optional: the outer one says whether a reply has come, the inner one
        // whether it named a user. A reply without a user therefore still ends the wait.
        std::optional<QornApi::Text> name;
        host.StartRoutine(QornApi::CheckUser([&](QornApi::Text message, bool) { name = message; }));
        EXPECT_TRUE(RunUntil([&] { return name.has_value(); }));
        // A missing reply comes back as a text, so it cannot pass for "this device has no user".
        return name.value_or(QornApi::Text("no reply"));
    }
    // The button is off from the tap until the answer, whether the name is taken or refused, so
    // its return marks the end of the save.
    void SaveAndWait() {
        Tap("UsernameButton");
        EXPECT_FALSE(NameButton().interactable) << "the save is under way";
        ASSERT_TRUE(RunUntil([&] { return NameButton().interactable; }));
    }
};

TEST_F(LoginTest, ADeviceWithoutAUserPicksItsName) {
    // Loaded without OpenLab, which would return only after the answer, when the button's first
    // state is gone.
    ASSERT_TRUE(ht::SceneManager::LoadNow("CreativeAnimatronicsLab"));
    EXPECT_FALSE(NameButton().interactable);  // until the server has answered
    ASSERT_TRUE(RunUntil([&] { return Login().mode() != LoginController::Mode::Waiting; }));
    EXPECT_EQ(Login().mode(), LoginController::Mode::Edit);
    EXPECT_TRUE(Object("UsernameField").activeSelf());
    EXPECT_FALSE(Object("UsernameText").activeSelf());
    EXPECT_EQ(Icon(), "Images/lab/save");
    const std::string name = FreshName();
    Field().Type(name);
    SaveAndWait();
    EXPECT_EQ(Login().mode(), LoginController::Mode::View);
    EXPECT_EQ(Get<ht::Text>("UsernameText").text, name);
    EXPECT_TRUE(Object("UsernameText").activeSelf());
    EXPECT_FALSE(Object("UsernameField").activeSelf());
    EXPECT_EQ(Icon(), "Images/lab/edit");
    // A separate question to the server shows that the name was stored and not merely displayed.
    EXPECT_EQ(ServerName(), name);
}

TEST_F(LoginTest, AKnownUserSeesTheNameAndRenamesIt) {
    const std::string first = FreshName(), second = FreshName();
    Load("StartScene");
    auto& host = Object("Canvas").AddComponent<Host>();
    bool made = false;
    // The user must exist before the lab opens, because the screen asks for it on loading. A
    // refusal leaves made false and the wait fails.
    host.StartRoutine(QornApi::CreateUser(first, [&](QornApi::Text, bool ok) { made = ok; }));
    ASSERT_TRUE(RunUntil([&] { return made; }));

    OpenLab();
    EXPECT_EQ(Login().mode(), LoginController::Mode::View);
    EXPECT_EQ(Get<ht::Text>("UsernameText").text, first);
    EXPECT_EQ(Field().text(), first);
    EXPECT_EQ(Icon(), "Images/lab/edit");
    Tap("UsernameButton");
    EXPECT_EQ(Login().mode(), LoginController::Mode::Edit);
    EXPECT_EQ(Icon(), "Images/lab/save");
    Field().SetText(second);
    SaveAndWait();
    EXPECT_EQ(Get<ht::Text>("UsernameText").text, second);
    EXPECT_EQ(ServerName(), second);
    // The edit button's handler was replaced, not added to: one tap is one step.
    Tap("UsernameButton");
    EXPECT_EQ(Login().mode(), LoginController::Mode::Edit);
    EXPECT_EQ(NameButton().onClick.Count(), 1u);
}

TEST_F(LoginTest, ARefusedNameKeepsEditModeAndWhatWasTyped) {
    OpenLab();
    Field().Type("A");  // shorter than the server takes
    SaveAndWait();
    EXPECT_EQ(Login().mode(), LoginController::Mode::Edit);
    EXPECT_EQ(Field().text(), "A");
    EXPECT_EQ(Icon(), "Images/lab/save");
    EXPECT_TRUE(NameButton().interactable);
    const auto toasts = trace.Where("android", "method", "showToast");
    ASSERT_EQ(toasts.size(), 1u);
    const std::string shown = toasts[0]["args"][0];
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(shown.rfind("User creation failed: ", 0), 0u) << shown;
    EXPECT_EQ(Get<ht::Text>("Toast/Text").text, shown);
    EXPECT_FALSE(Object("ErrorMessage").activeSelf());
    EXPECT_EQ(ServerName(), std::nullopt);
    // The player changes the name and saves again.
    Field().SetText(FreshName());
    // The save works again after a refusal, without reloading the scene.
    SaveAndWait();
    EXPECT_EQ(Login().mode(), LoginController::Mode::View);
}

TEST_F(LoginTest, AFailedCheckShowsTheErrorPanel) {
    UseServer("http://127.0.0.1:1/");
    // OpenLab cannot be used here: the mode stays Waiting when the check fails, and its wait would
    // run out.
    Load("CreativeAnimatronicsLab");
    auto failures = [&] { return trace.Where("analytics", "event", "AnimatronicsLabError"); };
    // The screen reports two failures with this server. The loop below picks out the name check's
    // by its prefix, in whichever order they came.
    ASSERT_TRUE(RunUntil([&] { return failures().size() == 2; }));
    std::string checkText;
    for (const auto& e : failures())
        if (e["props"]["message"].get<std::string>().rfind("User creation failed: ", 0) == 0)
            checkText = e["props"]["message"];
    EXPECT_NE(checkText, "");
    EXPECT_EQ(Login().mode(), LoginController::Mode::Waiting);
    EXPECT_FALSE(NameButton().interactable);
    EXPECT_EQ(trace.Where("log", "message", checkText).size(), 1u);
}

TEST_F(LoginTest, TheWaysOutOfTheLab) {
    struct Case {
        // Either the name of a button to tap or the word Escape for the key.
        const char* how;
        std::string scene;
    };
    // An empty builder is enough, since only the arrival at the scene is checked.
    ht::SceneManager::Register("CreateAnimatronic", [](ht::Scene&) {});
    for (const Case& c :
         {Case{"BackButton", "StartScene"}, Case{"Escape", "StartScene"}, Case{"CreateButton", "CreateAnimatronic"}}) {
        SCOPED_TRACE(c.how);
        // The pass before left the lab, so each way out starts from a freshly opened one.
        OpenLab();
        if (std::string(c.how) == "Escape") {
            ht::Input::KeyPressed("Escape");
            Frames(2);
        } else {
            Tap(c.how);
            Frames(1);
        }
        EXPECT_EQ(Scene(), c.scene);
    }
}

}  // namespace
}  // namespace hollowtide::test
