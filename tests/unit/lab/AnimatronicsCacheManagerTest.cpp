// The community list kept locally: incremental updates, merges by id, the screens' changes, restarts and a
// damaged store.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "LabFixture.h"

namespace hollowtide::test {
namespace {

using Text = std::optional<std::string>;
using List = std::optional<std::vector<AnimatronicInfoPtr>>;
const char* kPath = "api/getLastAnimatronicsList.php";

// The JSON is joined as plain text with no escaping, so creatorId and name must hold no quote or
// backslash. An empty name becomes "A" plus the id: Record(3, 1) is named "A3". The record carries
// no lastTimeLikesUpdate, so any such value seen later was added on the client.
std::string Record(int id, int likes, const std::string& creatorId = "u1", const std::string& name = "") {
    return R"({"id":)" + std::to_string(id) + R"(,"name":")" + (name.empty() ? "A" + std::to_string(id) : name) +
           R"(","description":"d","image":"https://lab/p.jpg","language":"English","likes":)" +
           std::to_string(likes) + R"(,"created_at":"2026-01-02 03:04:05","creatorId":")" + creatorId +
           R"(","creatorUsername":"Amy"})";
}

std::vector<int> Ids(const std::vector<AnimatronicInfoPtr>& list) {
    std::vector<int> ids;
    for (const auto& r : list) ids.push_back(r->id);
    return ids;
}

class AnimatronicsCacheManagerTest : public LabFixture {
protected:
    // One invocation of the load callback. The time kept in the store is sampled inside the
    // callback, because reading it afterwards could not show which of the two came first.
    struct Call {
        Text error;
        List list;
        std::string storedTimeDuringCallback;
    };
    // One incremental update; the calls it made.
    std::vector<Call> Update() {
        // The callback writes into this local vector by reference, so the coroutine must be over
        // when Run returns. A vector is returned, not a single call, so that tests can tell no
        // callback and a repeated callback from exactly one.
        std::vector<Call> calls;
        Run(AnimatronicsCacheManager::LoadAnimatronics([&](Text error, List list) {
            calls.push_back({error, list, ht::PrefsStore::GetString(TimeUtils::ZeroTimeZonePrefKey, "<none>")});
        }));
        return calls;
    }
    std::string Stored() const { return ht::PrefsStore::GetString(AnimatronicsCacheManager::AnimatronicsCacheKey); }
    std::string StoredTime() const { return ht::PrefsStore::GetString(TimeUtils::ZeroTimeZonePrefKey, "<none>"); }
    // Reads what is on the disk, not what the store holds in memory, so a change that was never
    // saved does not show here. Binary mode keeps the bytes as they are for whole-text
    // comparisons.
    std::string FileText() const {
        std::ifstream in(dir.File("prefs.json"), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The app starts again: the store is read from its file and the cache from the store.
    void Restart() {
        // The loaded cache is forgotten last: records still held in memory would otherwise answer
        // in place of the reloaded store. Values set directly by a test need a Save before this,
        // since the store is read back from its file.
        ht::PrefsStore::Close();
        ht::PrefsStore::Load(dir.File("prefs.json"));
        AnimatronicsCacheManager::ForgetLoadedCache();
    }
};

TEST_F(AnimatronicsCacheManagerTest, FirstLaunchAsksForEverythingAndStoresTheListSortedById) {
    // The ids arrive as 3, 1, 2, so the ascending order expected below cannot come from the reply
    // itself.
    Answer(kPath, 200, "[" + Record(3, 1) + "," + Record(1, 5) + "," + Record(2, 0) + "]");
    const auto calls = Update();

    // With no stored time the request carries the earliest date, which asks the server for every
    // record.
    EXPECT_EQ(*LastRequest().Field("lastUpdatedTime"), "0001-01-01 00:00:00");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].error, std::nullopt);
    ASSERT_TRUE(calls[0].list);
    EXPECT_EQ(Ids(*calls[0].list), (std::vector<int>{1, 2, 3}));
    // The reply has no such field; the record is stamped with the test clock when it is taken in.
    EXPECT_EQ((*calls[0].list)[0]->lastTimeLikesUpdate, "2026-12-23 09:30:05");
    EXPECT_EQ(calls[0].storedTimeDuringCallback, "<none>");  // stored only after the callback
    EXPECT_EQ(StoredTime(), "2026-12-23 09:30:05");
    EXPECT_EQ(Ids(AnimatronicsCacheManager::GetCachedAnimatronics()), (std::vector<int>{1, 2, 3}));
    const std::string first =
        R"({"items":[{"id":1,"name":"A1","description":"d","image":"https://lab/p.jpg","language":"English",)"
        R"("likes":5,"created_at":"2026-01-02 03:04:05","creatorId":"u1",)";
    // rfind with position 0 can match only at the start, so this is a prefix test. It fixes the
    // key order as well as the values, with the lowest id first.
    EXPECT_EQ(Stored().rfind(first, 0), 0u) << Stored();
    EXPECT_NE(Stored().find(R"("creatorUsername":"Amy","lastTimeLikesUpdate":"2026-12-23 09:30:05"})"),
              std::string::npos);
    EXPECT_NE(FileText().find("CachedAnimatronics"), std::string::npos);  // flushed to the file
}

TEST_F(AnimatronicsCacheManagerTest, TheNextUpdateAsksSinceTheLastAndRepeatedIdsReplace) {
    Answer(kPath, 200, "[" + Record(1, 1) + "," + Record(4, 0) + "]");
    Update();
    // Moving the clock gives the second reply its own stamp, 09:35:05, so replaced records can be
    // told from those left alone at 09:30:05.
    now += std::chrono::minutes(5);
    // Id 4 is cached with 0 likes and comes twice here, with 7 and then 9. The last one wins,
    // leaving a single record 4, and the new id 2 goes between 1 and 4.
    Answer(kPath, 200, "[" + Record(4, 7) + "," + Record(2, 0) + "," + Record(4, 9, "u1", "Renamed") + "]");
    const auto calls = Update();

    EXPECT_EQ(*LastRequest().Field("lastUpdatedTime"), "2026-12-23 09:30:05");
    ASSERT_EQ(calls.size(), 1u);
    const auto cache = AnimatronicsCacheManager::GetCachedAnimatronics();
    EXPECT_EQ(Ids(cache), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(cache[2]->likes, 9);
    EXPECT_EQ(cache[2]->name, "Renamed");
    EXPECT_EQ(cache[2]->lastTimeLikesUpdate, "2026-12-23 09:35:05");
    EXPECT_EQ(cache[0]->lastTimeLikesUpdate, "2026-12-23 09:30:05");  // untouched by this reply
    EXPECT_EQ(StoredTime(), "2026-12-23 09:35:05");
}

// Each case starts from a cache holding only record 5, then gets one reply. The stored list must
// survive every reply in the table; only the "Not found" answer may move the update time forward.
TEST_F(AnimatronicsCacheManagerTest, RepliesThatBringNothingNew) {
    struct Case {
        const char* name;
        Canned reply;
        bool called;
        Text error;  // a prefix
        bool list;
        bool timeRefreshed;
    };
    // Two rows carry a well-formed record that must not be taken in: the 502 reply, where the
    // status decides before the body, and the text after a closed empty array, where id 77 must
    // not be picked out of an invalid reply.
    const std::vector<Case> cases = {
        {"nothing found hands back the cache", {200, R"({"status":"ok","message":"Not found"})"}, true, std::nullopt,
         true, true},
        {"a refusal", {200, R"({"status":"error","message":"Busy"})"}, true, "Busy", false, false},
        {"ok with another message", {200, R"({"status":"ok","message":"Hm"})"}, false, std::nullopt, false, false},
        {"an empty array", {200, "[]"}, true, "Error handling animatronics list: ", false, false},
        {"a transport failure", {502, "[" + Record(9, 9) + "]"}, true,
         "Error getting animatronics list: The server is not available right now", false, false},
        {"text after an empty list", {200, "[], \"items\": [" + Record(77, 1) + "]"}, true,
         "Error handling animatronics list: ", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store and the loaded cache are both cleared and the clock is put back, so that no
        // record or time from the previous case leaks into this one.
        ht::PrefsStore::DeleteAll();
        AnimatronicsCacheManager::ForgetLoadedCache();
        now = At(2026, 12, 23, 9, 30, 5);
        Answer(kPath, 200, "[" + Record(5, 2) + "]");
        Update();
        const std::string storedBefore = Stored();
        // A different time from the first update, so a refreshed stored time cannot be mistaken
        // for the old one.
        now = At(2026, 12, 24, 0, 0, 0);
        Answer(kPath, c.reply.code, c.reply.body);
        const auto calls = Update();

        ASSERT_EQ(calls.size(), c.called ? 1u : 0u);
        if (c.called) {
            // Messages that begin with "Error " are compared by their beginning only, as details
            // may follow. "Busy" and the absence of an error must match exactly.
            if (c.error && c.error->rfind("Error ", 0) == 0) {
                ASSERT_TRUE(calls[0].error);
                EXPECT_EQ(calls[0].error->rfind(*c.error, 0), 0u) << *calls[0].error;
            } else {
                EXPECT_EQ(calls[0].error, c.error);
            }
            ASSERT_EQ(calls[0].list.has_value(), c.list);
            if (c.list) {
                EXPECT_EQ(Ids(*calls[0].list), std::vector<int>{5});
            }
        }
        // The whole text is compared, so even a changed like stamp on record 5 would fail.
        EXPECT_EQ(Stored(), storedBefore);
        EXPECT_EQ(Ids(AnimatronicsCacheManager::GetCachedAnimatronics()), std::vector<int>{5});
        EXPECT_EQ(StoredTime(), c.timeRefreshed ? "2026-12-24 00:00:00" : "2026-12-23 09:30:05");
    }
}

TEST_F(AnimatronicsCacheManagerTest, TheTimeStoredIsWhenTheUpdateWasAskedFor) {
    // A record the server adds while the reply travels must come with the next update.
    Answer(kPath, 200, "[" + Record(1, 1) + "]");
    // Started without waiting, unlike Update, so that the clock can move between the request and
    // the handling of its reply.
    Host().StartRoutine(AnimatronicsCacheManager::LoadAnimatronics([&](Text, List) {}));
    now += std::chrono::seconds(3);  // the reply arrives later
    // The time is stored after the callback, so waiting for its key means the reply has been fully
    // handled.
    ASSERT_TRUE(RunUntil([&] { return ht::PrefsStore::HasKey(TimeUtils::ZeroTimeZonePrefKey); }));
    EXPECT_EQ(StoredTime(), "2026-12-23 09:30:05");
    // Two clocks readings meet here: the update time is that of the request, 09:30:05, while the
    // likes are stamped when the reply is handled, three seconds later.
    EXPECT_EQ(AnimatronicsCacheManager::GetCachedAnimatronics()[0]->lastTimeLikesUpdate, "2026-12-23 09:30:08");
}

TEST_F(AnimatronicsCacheManagerTest, TheScreensChangesAreStoredAtOnce) {
    Answer(kPath, 200, "[" + Record(7, 1, "u1") + "," + Record(8, 2, "u2") + "," + Record(9, 3, "u1") + "]");
    Update();
    now = At(2027, 1, 1, 12, 0, 0);

    // Likes of a cached record, in place.
    const AnimatronicInfoPtr seven = AnimatronicsCacheManager::GetAnimatronic(7, 12);
    // The second argument of GetAnimatronic is the new like count, so the call is a write as well
    // as a lookup: it sets the likes, stamps them with the present time and stores the list. An
    // unknown id gives null.
    ASSERT_TRUE(seven);
    EXPECT_EQ(seven->likes, 12);
    EXPECT_EQ(seven->lastTimeLikesUpdate, "2027-01-01 12:00:00");
    EXPECT_NE(Stored().find(R"("likes":12,)"), std::string::npos);
    EXPECT_NE(Stored().find("2027-01-01 12:00:00"), std::string::npos);
    EXPECT_EQ(AnimatronicsCacheManager::GetAnimatronic(70, 1), nullptr);

    // A creator's records get the creator's current name.
    const auto mine = AnimatronicsCacheManager::GetAnimatronicsByUserID("u1", "Amelia");
    // This lookup writes too: the name passed in replaces creatorUsername on each matching record.
    // In the cache, index 2 is record 9 by u1 and index 1 is record 8 by u2, which keeps "Amy".
    EXPECT_EQ(Ids(mine), (std::vector<int>{7, 9}));
    EXPECT_EQ(AnimatronicsCacheManager::GetCachedAnimatronics()[2]->creatorUsername, "Amelia");
    EXPECT_EQ(AnimatronicsCacheManager::GetCachedAnimatronics()[1]->creatorUsername, "Amy");
    EXPECT_NE(Stored().find("Amelia"), std::string::npos);
    EXPECT_TRUE(AnimatronicsCacheManager::GetAnimatronicsByUserID("nobody", "X").empty());

    // A list handed out is a copy; its records are the cache's own.
    auto copy = AnimatronicsCacheManager::GetCachedAnimatronics();
    copy.clear();
    EXPECT_EQ(AnimatronicsCacheManager::GetCachedAnimatronics().size(), 3u);

    // Removal keeps the others in order; an unknown id writes nothing.
    AnimatronicsCacheManager::RemoveAnimatronic(8);
    EXPECT_EQ(Ids(AnimatronicsCacheManager::GetCachedAnimatronics()), (std::vector<int>{7, 9}));
    // Taken after the real removal, so the repeated and the unknown removal must leave both the
    // file unchanged and no unsaved change pending.
    const std::string file = FileText();
    AnimatronicsCacheManager::RemoveAnimatronic(8);
    AnimatronicsCacheManager::RemoveAnimatronic(123);
    EXPECT_FALSE(ht::PrefsStore::IsDirty());
    EXPECT_EQ(FileText(), file);
}

TEST_F(AnimatronicsCacheManagerTest, ARestartReadsTheSameRecordsInTheSameOrder) {
    Answer(kPath, 200, "[" + Record(20, 1) + "," + Record(3, 2) + "," + Record(11, 0) + "]");
    Update();
    AnimatronicsCacheManager::RemoveAnimatronic(11);
    AnimatronicsCacheManager::GetAnimatronic(20, 40);
    const std::string before = Stored();

    Restart();
    const auto cache = AnimatronicsCacheManager::GetCachedAnimatronics();
    // Records 3, 11 and 20 less the removed 11 leave 3 and 20, so index 1 is the record whose
    // likes were set to 40.
    EXPECT_EQ(Ids(cache), (std::vector<int>{3, 20}));
    EXPECT_EQ(cache[1]->likes, 40);
    // Writing the reread records again must give the very same text, which shows that no field is
    // lost or reformatted on the way through the file.
    EXPECT_EQ(ht::JsonCodec::Write(AnimatronicsList(cache)), before);
    EXPECT_EQ(StoredTime(), "2026-12-23 09:30:05");
}

TEST_F(AnimatronicsCacheManagerTest, ADamagedStoredCacheIsSetAsideAndEverythingComesBack) {
    Answer(kPath, 200, "[" + Record(1, 1) + "]");
    Update();
    // Two kinds of damage: text cut off in the middle, and valid JSON of the wrong shape, an array
    // where an object is expected.
    for (const std::string& damaged : {std::string(R"({"items":[{"id":1,)"), std::string("[1,2,3]")}) {
        SCOPED_TRACE(damaged);
        ht::PrefsStore::SetString(AnimatronicsCacheManager::AnimatronicsCacheKey, damaged);
        // The time is put back on each pass so that its absence after the restart proves it was
        // dropped. Keeping it would make the next request ask only for later changes.
        ht::PrefsStore::SetString(TimeUtils::ZeroTimeZonePrefKey, "2026-12-23 09:30:05");
        ht::PrefsStore::Save();
        Restart();

        EXPECT_TRUE(AnimatronicsCacheManager::GetCachedAnimatronics().empty());
        EXPECT_EQ(ht::PrefsStore::GetString(AnimatronicsCacheManager::DamagedCacheKey), damaged);
        EXPECT_FALSE(ht::PrefsStore::HasKey(TimeUtils::ZeroTimeZonePrefKey));
        EXPECT_EQ(LogLines("error", "the stored lab cache cannot be read"), 1);
        // Without this the second pass would also count the first pass's log line.
        traced.clear();

        Answer(kPath, 200, "[" + Record(1, 1) + "," + Record(2, 2) + "]");
        Update();
        EXPECT_EQ(*LastRequest().Field("lastUpdatedTime"), "0001-01-01 00:00:00");
        EXPECT_EQ(Ids(AnimatronicsCacheManager::GetCachedAnimatronics()), (std::vector<int>{1, 2}));
    }
}

// A cache that yields no record to trust must not keep the update time: the old creations would never return.
TEST_F(AnimatronicsCacheManagerTest, AStoredCacheWithoutRecordsAsksForEverythingAgain) {
    // These differ in shape, from a missing list to a record whose id is text, but each leaves an
    // empty cache and must therefore drop the update time.
    const std::vector<std::string> stored = {
        "", "null", "{}", R"({"items":{}})", R"({"items":[]})", R"({"items":[{"id":"7","name":"text id"}]})"};
    for (const std::string& text : stored) {
        SCOPED_TRACE(text);
        ht::PrefsStore::SetString(AnimatronicsCacheManager::AnimatronicsCacheKey, text);
        ht::PrefsStore::SetString(TimeUtils::ZeroTimeZonePrefKey, "2026-12-23 09:30:05");
        ht::PrefsStore::Save();
        Restart();

        EXPECT_TRUE(AnimatronicsCacheManager::GetCachedAnimatronics().empty());
        EXPECT_FALSE(ht::PrefsStore::HasKey(TimeUtils::ZeroTimeZonePrefKey));
        Answer(kPath, 200, "[" + Record(1, 1) + "]");
        Update();
        EXPECT_EQ(*LastRequest().Field("lastUpdatedTime"), "0001-01-01 00:00:00");
        EXPECT_EQ(Ids(AnimatronicsCacheManager::GetCachedAnimatronics()), std::vector<int>{1});
    }
}

// Records whose id is not a number would all become id 0 and replace one another.
TEST_F(AnimatronicsCacheManagerTest, RecordsWithoutANumericIdAreSkipped) {
    const std::string textId = R"({"id":"5","name":"text"})", noId = R"({"name":"none"})", floatId = R"({"id":2.5})";
    const std::string zero = R"({"id":0,"name":"zero"})", huge = R"({"id":99999999999,"name":"huge"})";
    // Of the six records only 6 and 0 are kept. Text, a missing id and 2.5 are not whole numbers,
    // and 99999999999 does not fit a 32-bit int, whose largest value is 2147483647. A true 0 is a
    // valid id.
    Answer(kPath, 200, "[" + textId + "," + Record(6, 1) + "," + noId + "," + floatId + "," + zero + "," + huge + "]");
    const auto calls = Update();
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_TRUE(calls[0].list);
    EXPECT_EQ(Ids(*calls[0].list), (std::vector<int>{0, 6}));
    EXPECT_EQ(AnimatronicsCacheManager::GetCachedAnimatronics()[0]->name, "zero");

    ht::PrefsStore::SetString(AnimatronicsCacheManager::AnimatronicsCacheKey,
                              R"({"items":[)" + textId + "," + Record(8, 1) + "," + noId + "]}");
    ht::PrefsStore::Save();
    Restart();
    // Record 8 is kept although its neighbours are skipped, yet the time still goes: one
    // unreadable record is enough to ask for the full list again.
    EXPECT_EQ(Ids(AnimatronicsCacheManager::GetCachedAnimatronics()), std::vector<int>{8});
    EXPECT_FALSE(ht::PrefsStore::HasKey(TimeUtils::ZeroTimeZonePrefKey));  // the skipped ones come back
}

// The server compares the stored time with its own clock; a device running fast must not skip creations.
TEST_F(AnimatronicsCacheManagerTest, TheTimeStoredIsTheServersClock) {
    // The offset is added to the device's time: 09:30:05 less ten minutes gives 09:20:05, and with
    // three hours ahead 12:30:05. The second reply brings no records, so the server's clock counts
    // for "Not found" as well.
    serverAhead = -std::chrono::minutes(10);  // the device runs ten minutes fast
    Answer(kPath, 200, "[" + Record(1, 1) + "]");
    Update();
    EXPECT_EQ(StoredTime(), "2026-12-23 09:20:05");
    serverAhead = std::chrono::hours(3);
    Answer(kPath, 200, R"({"status":"ok","message":"Not found"})");
    Update();
    EXPECT_EQ(StoredTime(), "2026-12-23 12:30:05");
}

TEST(TimeUtilsTest, TimeTextIsUtcWithFixedSeparators) {
    using namespace std::chrono;
    EXPECT_EQ(TimeUtils::Format(system_clock::from_time_t(0)), "1970-01-01 00:00:00");
    // The first number is midnight of the leap day 2000-02-29, and 3723 seconds are 1 hour, 2
    // minutes and 3 seconds.
    EXPECT_EQ(TimeUtils::Format(system_clock::from_time_t(951782400 + 3723)), "2000-02-29 01:02:03");
    // Past 2147483647, so a 32-bit count of seconds would overflow before reaching this date.
    EXPECT_EQ(TimeUtils::Format(system_clock::from_time_t(4102444799)), "2099-12-31 23:59:59");
}

}  // namespace
}  // namespace hollowtide::test
