// Links into the lab, handled by the manager the menu makes: at start, while the game runs whatever scene shows,
// and the links that do nothing.
#include "LabSceneFixture.h"
#include "lab/AinimatronicInfoController.h"
#include "lab/ProcessDeepLinkMngr.h"
#include "lab/UserProfileController.h"
#include "platform/os/DeepLinks.h"

namespace hollowtide::test {
namespace {

class DeepLinkTest : public LabSceneTest {
protected:
    void SetUp() override {
        LabSceneTest::SetUp();
        // The screens a link opens stand still here: what matters is which one loads, and with what selection.
        for (const char* name : {"AnimatronicInfo", "UerProfile", "CreativeAnimatronicsLab"})
            ht::SceneManager::Register(name, [](ht::Scene& s) { s.CreateRoot("Screen"); });
    }
};

TEST_F(DeepLinkTest, ALinkThatStartsTheGameOpensItsScreenOnce) {
    ht::DeepLinks::SetLaunchUrl("https://any.host.example/animatronicInfo.php?id=17");
    Load("StartScene");
    Frames(1);
    EXPECT_EQ(Scene(), "AnimatronicInfo");
    EXPECT_EQ(AinimatronicInfoController::animatronicId, 17);
    ProcessDeepLinkMngr* manager = ProcessDeepLinkMngr::Instance();
    ASSERT_NE(manager, nullptr) << "kept across the load";

    // Back at the menu, its new manager gives way to the first, and the launch link is not opened again.
    AinimatronicInfoController::animatronicId = 3;
    Load("StartScene");
    Frames(2);
    EXPECT_EQ(Scene(), "StartScene");
    EXPECT_EQ(AinimatronicInfoController::animatronicId, 3);
    EXPECT_EQ(ProcessDeepLinkMngr::Instance(), manager);
}

TEST_F(DeepLinkTest, ALinkWhileTheGameRunsOpensItsScreenFromAnyScene) {
    Load("StartScene");
    Load("Info");
    ht::DeepLinks::Deliver("hollowtide://lab.example.org/userInfo.php?id=42");
    Frames(1);
    EXPECT_EQ(Scene(), "UerProfile");
    EXPECT_EQ(UserProfileController::userId, "42");
    ht::DeepLinks::Deliver("http://127.0.0.1:8787/animatronicInfo.php?id=17");
    Frames(1);
    EXPECT_EQ(Scene(), "AnimatronicInfo");
    EXPECT_EQ(AinimatronicInfoController::animatronicId, 17);
}

TEST_F(DeepLinkTest, LinksToOtherPagesOrWithIdsThatAreNotNumbersDoNothing) {
    Load("StartScene");
    for (const char* url : {"https://lab.example.org/createAnimatronic.php?id=17", "https://lab.example.org/",
                            "https://lab.example.org/animatronicInfo.php?id=17abc",
                            "https://lab.example.org/userInfo.php?id=../../etc", "animatronicInfo.php?id=17"}) {
        SCOPED_TRACE(url);
        ht::DeepLinks::Deliver(url);
        Frames(1);
        EXPECT_EQ(Scene(), "StartScene");
        EXPECT_EQ(AinimatronicInfoController::animatronicId, 1);
        EXPECT_EQ(UserProfileController::userId, "0");
    }
    EXPECT_EQ(trace.warnings.size(), 2u) << "each id that is not a number is logged";
}

}  // namespace
}  // namespace hollowtide::test
