// The info screen's answer to a like reply for a creation the cache does not hold, for each reply the cache's
// update can bring: canned replies, since the real server never knows a creation that its list leaves out.
#include "LabFixture.h"
#include "lab/AinimatronicInfoController.h"

namespace hollowtide::test {
namespace {

// Runs AinimatronicInfoController for creation 5 against an emptied cache, with the like check
// answered the same way each time and the list update differing by case. Each round resets the
// shared state, sets the replies, then adds the controller and waits for a record or for the lab
// scene.
class InfoControllerRepliesTest : public LabFixture {
protected:
    void SetUp() override {
        LabFixture::SetUp();
        ht::SceneManager::Register("CreativeAnimatronicsLab", [](ht::Scene& s) { s.CreateRoot("Lab"); });
    }
    // Counts the trace lines of one type whose key holds the value; a line without the key is
    // passed over before its value is read.
    size_t Traced(const std::string& type, const std::string& key, const std::string& value) const {
        size_t n = 0;
        for (const auto& line : traced)
            if (line["type"] == type && line.contains(key) && line[key] == value) ++n;
        return n;
    }
};

TEST_F(InfoControllerRepliesTest, ARecordTheCacheLacksIsLookedForOnceThenShownOrLeftWithAToast) {
    const struct {
        const char* what;
        std::string listReply;
        bool shown;
    } cases[] = {
        {"the update brings it",
         R"([{"id":5,"name":"Late","image":"","language":"English","likes":0,"created_at":"2026-12-23 09:00:00","creatorId":"2","creatorUsername":"Ann"}])",
         true},
        {"nothing new on the server", R"({"status":"ok","message":"Not found"})", false},
        {"a reply the list gives no answer to", R"({"status":"ok","message":"busy"})", false},
        {"other records only",
         R"([{"id":6,"name":"Other","image":"","language":"English","likes":0,"created_at":"2026-12-23 09:00:00","creatorId":"2","creatorUsername":"Ann"}])",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cache and its update time outlive a scene, so each case puts them back; otherwise
        // record 5 from the first case could still be found in the later ones.
        AnimatronicsCacheManager::SaveAnimatronics(AnimatronicsList{});
        AnimatronicsCacheManager::ForgetLoadedCache();
        TimeUtils::SaveZeroTimeZoneUpdateTime("0001-01-01 00:00:00");
        traced.clear();
        // Leaves the lab scene where the previous case may have ended; without this the wait for
        // that scene would succeed at once.
        ASSERT_TRUE(ht::SceneManager::LoadNow("Net"));
        Answer("api/checkLike.php", 200, R"({"status":"ok","liked":true,"likes":3})");
        Answer("api/getLastAnimatronicsList.php", 200, c.listReply);
        // Requests add up over the cases, so only the difference from here on belongs to this one.
        const size_t asked = Requests().size();
        // Set before the controller is added, so that it starts with this id.
        AinimatronicInfoController::animatronicId = 5;
        auto& info = HostObject().AddComponent<AinimatronicInfoController>();
        if (c.shown) {
            ASSERT_TRUE(RunUntil([&] { return info.info() != nullptr; }));
            EXPECT_EQ(info.info()->name, "Late");
            EXPECT_EQ(info.info()->likes, 3) << "the like reply's count, stored into the record";
            EXPECT_EQ(Traced("android", "method", "showToast"), 0u);
        } else {
            ASSERT_TRUE(RunUntil([&] { return ht::SceneManager::ActiveSceneName() == "CreativeAnimatronicsLab"; }));
            EXPECT_EQ(Traced("android", "method", "showToast"), 1u);
        }
        // Checked for both outcomes: a second update after "other records only" would make this 3.
        EXPECT_EQ(Requests().size() - asked, 2u) << "the like check and one update, no more";
    }
}

}  // namespace
}  // namespace hollowtide::test
