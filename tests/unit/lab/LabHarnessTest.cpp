// The harness the lab's screen tests stand on: the real server program, reached by the game's own client.
#include "LabSceneFixture.h"

namespace hollowtide::test {
namespace {

class Host : public ht::Component {};

TEST_F(LabSceneTest, TheGameTalksToTheServerProgramAsAFreshDevice) {
    Load("StartScene");
    auto& host = Object("Canvas").AddComponent<Host>();
    std::vector<std::pair<QornApi::Text, bool>> replies;
    auto record = [&](QornApi::Text message, bool success) { replies.emplace_back(message, success); };
    host.StartRoutine(QornApi::CheckUser(record));
    ASSERT_TRUE(RunUntil([&] { return replies.size() == 1; }));
    host.StartRoutine(QornApi::CreateUser("Harness_2", record));
    ASSERT_TRUE(RunUntil([&] { return replies.size() == 2; }));
    host.StartRoutine(QornApi::CheckUser(record));
    ASSERT_TRUE(RunUntil([&] { return replies.size() == 3; }));
    EXPECT_EQ(replies[0], std::make_pair(QornApi::Text(), true));  // this device has no user yet
    EXPECT_EQ(replies[1], std::make_pair(QornApi::Text(), true));
    EXPECT_EQ(replies[2], std::make_pair(QornApi::Text("Harness_2"), true));
}

}  // namespace
}  // namespace hollowtide::test
