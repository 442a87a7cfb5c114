// The harness the lab's screen tests stand on: the real server program, reached by the game's own client.
#include <unistd.h>

#include "LabSceneFixture.h"

namespace hollowtide::test {
namespace {

class Host : public ht::Component {};

int made = 0;  // names taken on the shared server by this program

TEST_F(LabSceneTest, TheGameTalksToTheServerProgramAsAFreshDevice) {
    Load("StartScene");
    auto& host = Object("Canvas").AddComponent<Host>();
    std::vector<std::pair<QornApi::Text, bool>> replies;
    auto record = [&](QornApi::Text message, bool success) { replies.emplace_back(message, success); };
    host.StartRoutine(QornApi::CheckUser(record));
    ASSERT_TRUE(RunUntil([&] { return replies.size() == 1; }));
    const std::string name = "Harness_" + std::to_string(getpid() % 100000) + "_" + std::to_string(++made);
    host.StartRoutine(QornApi::CreateUser(name, record));
    ASSERT_TRUE(RunUntil([&] { return replies.size() == 2; }));
    host.StartRoutine(QornApi::CheckUser(record));
    ASSERT_TRUE(RunUntil([&] { return replies.size() == 3; }));
    EXPECT_EQ(replies[0], std::make_pair(QornApi::Text(), true));  // this device has no user yet
    EXPECT_EQ(replies[1], std::make_pair(QornApi::Text(), true));
    EXPECT_EQ(replies[2], std::make_pair(QornApi::Text(name), true));
}

}  // namespace
}  // namespace hollowtide::test
