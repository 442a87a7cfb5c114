// The lab client against the real lab server, in this process on loopback: a player's whole round from sign-up
// to a like, through the cache and the picture loader.
#include <gtest/gtest.h>

#include "LabFixture.h"
#include "app/LabServer.h"
#include "platform/ui/Image.h"

namespace hollowtide::test {
namespace {

using Text = QornApi::Text;

// Takes one player through the client's calls against a lab server running inside the test, with
// the fixture's stub left aside. The steps build on one another: the creation carries the name
// signed up before it, and the id from the first cache update serves the likes, the info and the
// report. Run steps frames until a routine has ended, so what its callback collected can be read
// on the next line.
class LabServerRoundTripTest : public LabFixture {
protected:
    void SetUp() override {
        LabFixture::SetUp();
        ht::lab::LabServerConfig config;
        config.lab.publicUrl = "";
        config.lab.dataDir = dir.File("lab-data");
        config.logRequests = false;
        lab = std::make_unique<ht::lab::LabServer>(config);
        lab->Start();
        // Has to follow LabFixture::SetUp, which points the client at the stub.
        UseServer(lab->PublicUrl());
        // Takes back the fixed time that LabFixture::SetUp put in place.
        TimeUtils::SetClock({});  // the server keeps real time too
    }
    void TearDown() override {
        // The server goes before the fixture beneath it, the reverse of SetUp.
        lab.reset();
        LabFixture::TearDown();
    }
    std::unique_ptr<ht::lab::LabServer> lab;
};

TEST_F(LabServerRoundTripTest, APlayerSignsUpCreatesBrowsesLikesAndReports) {
    std::vector<std::pair<Text, bool>> messages;
    auto message = [&](Text m, bool s) { messages.emplace_back(m, s); };
    Run(QornApi::CheckUser(message));
    Run(QornApi::CreateUser("Amy_1", message));
    Run(QornApi::CheckUser(message));
    Run(QornApi::CreateAnimatronic("Bert", "Waits at the door", "Русский", ht::Sprite::Solid(64, 48, {1, 0, 0, 1}),
                                   message));
    // The count is asserted first because the lines below index into the vector.
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[0], std::make_pair(Text(), true));  // no user yet
    EXPECT_EQ(messages[1], std::make_pair(Text(), true));
    // CheckUser succeeds with or without a user; the message tells the two apart, empty before the
    // sign-up and the name after it.
    EXPECT_EQ(messages[2], std::make_pair(Text("Amy_1"), true));
    EXPECT_EQ(messages[3], std::make_pair(Text(), true));

    std::vector<std::pair<Text, std::optional<std::vector<AnimatronicInfoPtr>>>> updates;
    Run(AnimatronicsCacheManager::LoadAnimatronics([&](Text e, auto list) { updates.emplace_back(e, list); }));
    ASSERT_EQ(updates.size(), 1u);
    ASSERT_EQ(updates[0].first, std::nullopt);
    ASSERT_EQ(updates[0].second->size(), 1u);
    // A copy of the shared pointer, so the record stays valid when a later update makes the vector
    // grow.
    const AnimatronicInfoPtr bert = (*updates[0].second)[0];
    EXPECT_EQ(bert->name, "Bert");
    EXPECT_EQ(bert->language, "Русский");
    EXPECT_EQ(bert->creatorUsername, "Amy_1");
    EXPECT_TRUE(bert->lastTimeLikesUpdate);
    // A successful update also saves its time, which moves it off the EarliestTime default.
    EXPECT_NE(TimeUtils::GetSavedZeroTimeZoneUpdateTime(), TimeUtils::EarliestTime);

    // Its picture comes down into an image.
    auto& image = HostObject().AddComponent<ht::Image>();
    bool ended = false;
    std::string pictureError;
    ht::RemoteImageLoader::Start(image, bert->image.value_or(""),
                                 {{}, [&](const std::string& e) { pictureError = e; }, [&] { ended = true; }});
    // Waits for the end callback rather than for a sprite, so the error text is checked once the
    // loader has finished.
    ASSERT_TRUE(RunUntil([&] { return ended; }));
    EXPECT_EQ(pictureError, "");
    ASSERT_TRUE(image.sprite);
    // The sprite published above was 64 wide, so the width has survived the upload and the
    // download.
    EXPECT_EQ(image.sprite->width(), 64);

    std::vector<std::tuple<Text, bool, int>> likes;
    auto like = [&](Text e, bool l, int n) { likes.emplace_back(e, l, n); };
    Run(QornApi::CheckLike(bert->id, like));
    Run(QornApi::Like(bert->id, like));
    Run(QornApi::CheckLike(bert->id, like));
    ASSERT_EQ(likes.size(), 3u);
    // The tuples hold error, liked and count: (false, 0) before the like, (true, 1) from Like
    // itself, and the same from a fresh CheckLike, which shows that the server kept it.
    EXPECT_EQ(likes[0], std::make_tuple(Text(), false, 0));
    EXPECT_EQ(likes[1], std::make_tuple(Text(), true, 1));
    EXPECT_EQ(likes[2], std::make_tuple(Text(), true, 1));
    // The count from the last reply is passed along with the id, and the record that comes back
    // has to show it.
    EXPECT_EQ(AnimatronicsCacheManager::GetAnimatronic(bert->id, std::get<2>(likes[2]))->likes, 1);

    std::vector<AnimatronicInfoData> infos;
    Run(QornApi::GetAnimatronicInfo(std::to_string(bert->id), [&](AnimatronicInfoData i) { infos.push_back(i); }));
    // The server holds a single creation, so 999 is unknown; the callback still runs, with the
    // failure in status and message.
    Run(QornApi::GetAnimatronicInfo("999", [&](AnimatronicInfoData i) { infos.push_back(i); }));
    ASSERT_EQ(infos.size(), 2u);
    EXPECT_EQ(infos[0].status, "ok");
    EXPECT_EQ(infos[0].likes, 1);
    EXPECT_EQ(infos[1].status, "error");
    EXPECT_EQ(infos[1].message, "Not found");

    std::vector<std::pair<bool, Text>> reports;
    // Report hands over success first and the message second, the other way round from CheckUser
    // and CreateUser.
    Run(QornApi::Report(bert->id, "too scary", [&](bool s, Text m) { reports.emplace_back(s, m); }));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].first);

    // A later update brings the record again with its likes; the cache keeps one of it.
    Run(AnimatronicsCacheManager::LoadAnimatronics([&](Text e, auto list) { updates.emplace_back(e, list); }));
    ASSERT_EQ(updates.size(), 2u);
    ASSERT_EQ(updates[1].first, std::nullopt);
    ASSERT_EQ(AnimatronicsCacheManager::GetCachedAnimatronics().size(), 1u);
    EXPECT_EQ(AnimatronicsCacheManager::GetCachedAnimatronics()[0]->likes, 1);

    std::vector<std::optional<std::vector<AnimatronicCardInfo>>> cards;
    Run(QornApi::GetAnimatronicsList([&](Text, auto list) { cards.push_back(list); }));
    ASSERT_EQ(cards.size(), 1u);
    // The list is optional, so it is checked before it is opened.
    ASSERT_TRUE(cards[0]);
    ASSERT_EQ(cards[0]->size(), 1u);
    // A card holds its id as text while a cached record holds a number, hence the conversion.
    EXPECT_EQ((*cards[0])[0].id, std::to_string(bert->id));
}

}  // namespace
}  // namespace hollowtide::test
