// The info screen against the real server: the like check and the like, the icon turned at once and set by the
// reply, a creation the server no longer knows, a record the cache lacked, reports and shares.
#include "LabScreenHelpers.h"
#include "lab/AinimatronicInfoController.h"
#include "lab/ReportWindow.h"
#include "lab/ShareAnimatronic.h"
#include "platform/engine/Engine.h"
#include "platform/services/StringTables.h"
#include "platform/ui/InputField.h"

namespace hollowtide::test {
namespace {

constexpr const char* kLiked = "Images/lab/ActiveLike";
constexpr const char* kNotLiked = "Images/lab/InactiveLike";

class InfoScreenTest : public LabScreenTest {
protected:
    void SetUp() override {
        LabScreenTest::SetUp();
        // Where "Not found" and Close go; the lab's own scene when it is registered.
        if (!ht::SceneManager::Has("CreativeAnimatronicsLab"))
            ht::SceneManager::Register("CreativeAnimatronicsLab", [](ht::Scene& s) { s.CreateRoot("Lab"); });
        Load("StartScene");
    }
    void Open(int id) {
        AinimatronicInfoController::animatronicId = id;
        Load("AnimatronicInfo");
    }
    bool Shown(const std::string& likes) {
        return RunUntil([&] { return TextOf("LikesText") == likes && !TextOf("AnimatronicNameText").empty(); });
    }
    void LikeBehindTheScreensBack(int id) {
        bool done = false;
        Run(QornApi::Like(id, [&](auto, bool, int) { done = true; }), [&] { return done; });
    }
};

TEST_F(InfoScreenTest, TheCheckShowsTheRecordAndALikeTurnsTheIconAtOnceThenTheReplyDecides) {
    CreateUser("Info_Ann");
    const int id = Publish("Bob", "A rag doll");
    Open(id);
    ASSERT_TRUE(Shown("0"));
    EXPECT_EQ(TextOf("AnimatronicNameText"), "Bob");
    EXPECT_EQ(TextOf("AnimatronicDescriptionText"), "A rag doll");
    EXPECT_EQ(TextOf("CreatorUsernameText"), "Info_Ann");
    EXPECT_EQ(TextOf("LanguageText"), "English");
    EXPECT_EQ(TextOf("CreatedAtText"), *Cached(id)->created_at);
    EXPECT_EQ(SpriteOf("LikeImage"), kNotLiked);

    Tap("LikeButton");
    EXPECT_EQ(SpriteOf("LikeImage"), kLiked) << "turned before any reply";
    ASSERT_TRUE(Shown("1"));
    EXPECT_EQ(SpriteOf("LikeImage"), kLiked);
    EXPECT_EQ(Cached(id)->likes, 1) << "the cached record holds the latest count";

    // Liked meanwhile from elsewhere on this device: the screen still shows not liked, the server says liked.
    Tap("LikeButton");
    ASSERT_TRUE(Shown("0"));
    LikeBehindTheScreensBack(id);
    Tap("LikeButton");
    EXPECT_EQ(SpriteOf("LikeImage"), kLiked) << "turned at once";
    ASSERT_TRUE(RunUntil([&] { return SpriteOf("LikeImage") == kNotLiked; })) << "the reply (not liked) turns it back";
    EXPECT_EQ(TextOf("LikesText"), "0");
    EXPECT_EQ(Cached(id)->likes, 0);

    // A device that liked it before sees it liked once the check is in.
    LikeBehindTheScreensBack(id);
    Open(id);
    ASSERT_TRUE(Shown("1"));
    EXPECT_EQ(SpriteOf("LikeImage"), kLiked);
}

TEST_F(InfoScreenTest, ACreationTheServerNoLongerKnowsLeavesTheCacheWithAToast) {
    auto gone = std::make_shared<AnimatronicInfo>();
    gone->id = 999999;
    gone->name = "Gone";
    AnimatronicsCacheManager::SaveAnimatronics(AnimatronicsList({gone}));
    AnimatronicsCacheManager::ForgetLoadedCache();
    Open(999999);
    ASSERT_TRUE(RunUntil([&] { return Scene() == "CreativeAnimatronicsLab"; }));
    EXPECT_EQ(Cached(999999), nullptr);
    const auto toasts = trace.Where("android", "method", "showToast");
    ASSERT_EQ(toasts.size(), 1u);
    const std::string text = ht::StringTables::GetLocalizedString("CreativeAnimatronicsLab", "animatronic_not_found");
    EXPECT_EQ(toasts[0]["args"][0], text);
    // On a desktop the toast is the game's own note: it goes on over the lab, where the player now is.
    ASSERT_TRUE(Active("Toast"));
    EXPECT_EQ(TextOf("Toast/Text"), text);
    Seconds(3);
    EXPECT_EQ(Find("Toast"), nullptr) << "gone after its time";
}

TEST_F(InfoScreenTest, ALinkToACreationTheCacheLacksBringsTheCacheUpToDateFirst) {
    CreateUser("Info_Bea");
    const int id = Publish("Fresh");
    AnimatronicsCacheManager::SaveAnimatronics(AnimatronicsList{});  // the cache as it was before the creation
    AnimatronicsCacheManager::ForgetLoadedCache();
    ASSERT_EQ(Cached(id), nullptr);
    Open(id);
    ASSERT_TRUE(Shown("0"));
    EXPECT_EQ(TextOf("AnimatronicNameText"), "Fresh");
    ASSERT_NE(Cached(id), nullptr);
    EXPECT_EQ(Scene(), "AnimatronicInfo");
}

TEST_F(InfoScreenTest, APictureAddressThatIsAFileOfThisMachineIsNotRead) {
    CreateUser("Info_Eve");
    const int id = Publish("Local");
    // A record as a hostile server could send it: its picture "on" this machine, a picture the decoder would show.
    Cached(id)->image = ht::test::SourceDir() + "/assets/Images/info/Bob.jpg";
    Open(id);
    ASSERT_TRUE(Shown("0"));
    Frames(30);
    EXPECT_EQ(Get<ht::Image>("AnimatronicImage").sprite, nullptr);
    ASSERT_EQ(trace.warnings.size(), 1u);
    EXPECT_NE(trace.warnings[0].find("not a web address"), std::string::npos);
}

TEST_F(InfoScreenTest, AFailedReportShowsTheErrorPanelAndSendingAgainHidesItUntilTheReply) {
    CreateUser("Info_Cy");
    const int id = Publish("Reported");
    Open(id);
    ASSERT_TRUE(Shown("0"));
    Tap("ReportButton");
    ASSERT_TRUE(Active("ReportWindow"));
    Get<ht::InputField>("ReasonInputField").Type("too scary");

    UseServer("http://127.0.0.1:9/");  // the server is gone: nothing listens there
    Tap("SendReportButton");
    ASSERT_TRUE(RunUntil([&] { return Active("ErrorMessage"); }));
    EXPECT_EQ(TextOf("ErrorMessage/MessageText").rfind("Error getting like: ", 0), 0u)
        << TextOf("ErrorMessage/MessageText");
    EXPECT_TRUE(Active("ReportWindow")) << "the reason stays for another try";
    EXPECT_EQ(Get<ht::InputField>("ReasonInputField").text(), "too scary");
    EXPECT_EQ(trace.Where("analytics", "event", "AnimatronicsLabError").size(), 1u);

    UseServer(SharedServer().BaseUrl());
    // The panel covers the report window, so a finger closes it first; the report window's own rule (it hides
    // the panel it showed) is asked of it directly.
    Get<ReportWindow>("ReportWindow").SendReport();
    EXPECT_FALSE(Active("ErrorMessage")) << "hidden while the new report is under way";
    ASSERT_TRUE(RunUntil([&] { return !Active("ReportWindow"); })) << "a report that went through closes the panel";
    EXPECT_FALSE(Active("ErrorMessage"));
}

TEST_F(InfoScreenTest, TwoQuickShareTapsOpenOneChooserWithThePageLink) {
    CreateUser("Info_Dee");
    const int id = Publish("Bob");
    Open(id);
    ASSERT_TRUE(Shown("0"));
    ht::Engine::Current()->SetFocus(false);  // the share sheet takes the focus
    Tap("ShareButton");
    Tap("ShareButton");  // a second tap before the focus is back
    ht::Engine::Current()->SetFocus(true);
    const auto choosers = trace.Where("android", "method", "createChooser");
    ASSERT_EQ(choosers.size(), 1u);
    EXPECT_EQ(choosers[0]["args"][1], "Share animatronic");
    const std::string link = SharedServer().BaseUrl() + "animatronicInfo.php?id=" + std::to_string(id);
    const std::string expected = ht::StringTables::Format(
        ht::StringTables::GetLocalizedString("CreativeAnimatronicsLab", "share_animatronic_text"), {"Bob", link});
    EXPECT_NE(expected.find("Bob"), std::string::npos);
    EXPECT_NE(expected.find(link), std::string::npos);
    const auto extras = trace.Where("android", "method", "putExtra");
    ASSERT_EQ(extras.size(), 2u);
    EXPECT_EQ(extras[1]["args"][1], expected);
    Frames(2);
    EXPECT_EQ(trace.Where("analytics", "event", "Share").size(), 1u) << "sent once the game has the focus back";
}

}  // namespace
}  // namespace hollowtide::test
