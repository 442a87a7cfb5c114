// A creator's profile against the real server: the name asked afresh and put on every card, the cards laid out
// by the grid's arithmetic, the profile's share, and a profile the server does not know.
#include "LabScreenHelpers.h"
#include "lab/AnimatronicInfoCard.h"
#include "lab/UserProfileController.h"
#include "platform/ui/RectTransform.h"

namespace hollowtide::test {
namespace {

class ProfileScreenTest : public LabScreenTest {
protected:
    void SetUp() override {
        LabScreenTest::SetUp();
        Load("StartScene");
    }
    void Open(const std::string& userId) {
        UserProfileController::userId = userId;
        Load("UerProfile");
    }
};

TEST_F(ProfileScreenTest, EveryCardCarriesTheCreatorsFreshName) {
    CreateUser("Prof_Old");
    const int first = Publish("Prof one");
    const int second = Publish("Prof two");
    const std::string creator = *Cached(first)->creatorId;
    CreateUser("Prof_New");  // renamed since the cache was filled
    ASSERT_EQ(Cached(second)->creatorUsername, "Prof_Old");

    Open(creator);
    ASSERT_TRUE(RunUntil([&] { return TextOf("UsernameText") == "Prof_New"; }));
    auto& profile = Get<UserProfileController>("Canvas");
    ASSERT_EQ(profile.cards().size(), 2u);
    for (int id : {first, second}) {
        SCOPED_TRACE(id);
        const std::string card = "ListTransform/Card " + std::to_string(id);
        ASSERT_NE(Find(card), nullptr);
        Frames(1);  // a card fills its labels when it starts
        EXPECT_EQ(TextOf(card + "/AuthorNameText"), "Prof_New");
        EXPECT_EQ(Cached(id)->creatorUsername, "Prof_New") << "the cache keeps the fresh name";
    }

    // Cards of 360 x 440 in a list 1760 wide: 4 a row, spaced (1760 - 4 x 360) / (4 + 2) apart, in the cache's
    // order; the list is as tall as one row and its margins.
    const float spacing = (1760.0f - 4 * 360) / 6;
    ASSERT_EQ(Get<ht::RectTransform>("CardTemplate/Card").sizeDelta(), (ht::Vec2{360, 440}));
    EXPECT_FLOAT_EQ(profile.cards()[0]->LocalPosition().x, spacing + 180);
    EXPECT_FLOAT_EQ(profile.cards()[1]->LocalPosition().x, 2 * spacing + 360 + 180);
    EXPECT_FLOAT_EQ(profile.cards()[1]->LocalPosition().y, -10 - 220);
    EXPECT_EQ(Get<ht::RectTransform>("ListTransform").sizeDelta(), (ht::Vec2{1760, (440 + 10) * 1 + 20}));

    // Sharing sends the shown name and the creator's page.
    Tap("ShareButton");
    const auto extras = trace.Where("android", "method", "putExtra");
    ASSERT_EQ(extras.size(), 2u);
    const std::string text = extras[1]["args"][1];
    EXPECT_NE(text.find("Prof_New"), std::string::npos) << text;
    const std::string link = SharedServer().BaseUrl() + "userInfo.php?id=" + creator;
    EXPECT_EQ(text.substr(text.size() - link.size()), link) << text;

    // A card opens its creation.
    Tap("ListTransform/Card " + std::to_string(first));
    Frames(1);
    EXPECT_EQ(Scene(), "AnimatronicInfo");
}

TEST_F(ProfileScreenTest, ACreatorWithoutCachedCreationsShowsTheNameAndNoCards) {
    CreateUser("Prof_Empty");
    // The server numbers users as it makes them: this test's user is the newest, found through a creation.
    const std::string creator = *Cached(Publish("Prof lone"))->creatorId;
    AnimatronicsCacheManager::SaveAnimatronics(AnimatronicsList{});
    AnimatronicsCacheManager::ForgetLoadedCache();
    Open(creator);
    ASSERT_TRUE(RunUntil([&] { return TextOf("UsernameText") == "Prof_Empty"; }));
    EXPECT_TRUE(Get<UserProfileController>("Canvas").cards().empty());
    EXPECT_FALSE(Active("ErrorMessage"));
}

TEST_F(ProfileScreenTest, AProfileTheServerDoesNotKnowShowsTheErrorPanel) {
    Open("987654");
    ASSERT_TRUE(RunUntil([&] { return Active("ErrorMessage"); }));
    EXPECT_EQ(TextOf("ErrorMessage/MessageText").rfind("User Info Failed: ", 0), 0u)
        << TextOf("ErrorMessage/MessageText");
    EXPECT_EQ(trace.Where("analytics", "event", "AnimatronicsLabError").size(), 1u);
    EXPECT_TRUE(Get<UserProfileController>("Canvas").cards().empty());
}

}  // namespace
}  // namespace hollowtide::test
