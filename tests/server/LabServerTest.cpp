// The lab server end to end over loopback HTTP, with the exact replies the game's reply rules read.
#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "LabTestSupport.h"
#include "lab/AddressLimit.h"
#include "platform/picture/PictureEncoder.h"
#include "storage/SqliteLabStore.h"
#include "storage/SqliteSql.h"

namespace ht::test {
namespace {

// Both replies carry the same message; only the status differs. This one answers an id that cannot
// be used, the next one a list with nothing in it. The tests compare them byte for byte, so the
// order of the keys counts too.
constexpr const char* kNotFound = R"({"status":"error","message":"Not found"})";
// A list with no entries comes back as this object, not as []. That is why the tests check
// is_array() before they index a list.
constexpr const char* kNothingNew = R"({"status":"ok","message":"Not found"})";

// The tests of what is stored run on both stores: the embedded SQLite file and a shared PostgreSQL database.
class LabStoreTest : public LabServerTest, public ::testing::WithParamInterface<std::string> {
protected:
    // Picks the store from the test parameter. The text must match the value in the instantiation
    // below exactly, as any other spelling would run the test without PostgreSQL.
    bool OnPostgres() const override { return GetParam() == "PostgreSQL"; }
};

// The parameter doubles as the suffix of the test name, so each value must be unique and hold only
// what GoogleTest allows in a name: letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Stores, LabStoreTest, ::testing::Values("SQLite", "PostgreSQL"),
                         [](const auto& info) { return info.param; });

// The picture address in a record: our base address, "images/", and a name the server made.
void ExpectServerPicture(const std::string& image, const std::string& base) {
    // A failed ASSERT here leaves this helper only; the test that called it goes on.
    ASSERT_TRUE(image.starts_with(base + "images/")) << image;
    // 7 is the length of "images/", and 36 is a name of 32 characters with a four-character
    // extension such as ".jpg".
    EXPECT_EQ(image.size(), base.size() + 7 + 36) << image;
}

// One long scenario on one server: every step builds on the state the steps before it left. User 1
// and animatronic 1 are the first rows of a fresh store, and the clock moves forward from
// 12:00:00, so a step put in between can shift the ids, the like counts or the times expected
// further down.
TEST_P(LabStoreTest, WholeUserStory) {
    // A device without a user, then the user it creates.
    EXPECT_EQ(Call("checkUser.php", {{"deviceId", "device-ann"}}).body,
              R"({"status":"ok","message":"","is_exist":false,"username":""})");
    EXPECT_EQ(Call("createUser.php", {{"username", "Ann"}, {"deviceId", "device-ann"}}).body,
              R"({"status":"ok","message":"User created"})");
    EXPECT_EQ(Call("checkUser.php", {{"deviceId", "device-ann"}}).body,
              R"({"status":"ok","message":"","is_exist":true,"username":"Ann"})");

    // An animatronic with a JPEG, as the game uploads it.
    std::string jpeg = MakeJpeg(360, 480);
    // The texts are picked for what happens to them later: the angle brackets and quotes must be
    // escaped on the page, while the line break and the Cyrillic letters must come back from the
    // JSON unchanged.
    Reply created = Upload({{"animatronicName", "Bob <the> \"Bear\""},
                            {"animatronicDescription", "Line one\nLine two"},
                            {"language", "Українська"},
                            {"deviceId", "device-ann"}},
                           jpeg);
    EXPECT_EQ(created.body, R"({"status":"ok","message":"Animatronic created"})");

    // The first incremental list carries it, with the nine fields in order.
    Json list = CallJson("getLastAnimatronicsList.php", {{"lastUpdatedTime", "0001-01-01 00:00:00"}});
    // With nothing to send the reply is an object, so the type is settled before the size is read
    // and the record indexed.
    ASSERT_TRUE(list.is_array()) << list.dump();
    ASSERT_EQ(list.size(), 1u);
    const Json& record = list[0];
    // The expected order is not alphabetical, so the check relies on Json keeping the keys in the
    // order of the reply's text; an object type that sorts its keys would fail here.
    std::vector<std::string> keys;
    for (const auto& item : record.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "name", "description", "image", "language", "likes",
                                              "created_at", "creatorId", "creatorUsername"}));
    EXPECT_EQ(record["id"], 1);
    EXPECT_EQ(record["name"], "Bob <the> \"Bear\"");
    EXPECT_EQ(record["description"], "Line one\nLine two");
    EXPECT_EQ(record["language"], "Українська");
    EXPECT_EQ(record["likes"], 0);
    // No SetNow() has run yet, so this is the time at which the fixture's clock starts. The limits
    // per hour tested further down count from it as well.
    EXPECT_EQ(record["created_at"], "2026-05-01 12:00:00");
    // The creator's id is a string while the record's own id is a number. The JSON comparison
    // tells the two types apart, so a change of either type fails the test.
    EXPECT_EQ(record["creatorId"], "1");
    EXPECT_EQ(record["creatorUsername"], "Ann");
    std::string image = record["image"];
    ExpectServerPicture(image, base_);

    // The picture is served at that address, re-encoded but the same size.
    Reply picture = Get(image);
    EXPECT_EQ(picture.code, 200);
    EXPECT_EQ(picture.contentType, "image/jpeg");
    // SDL reads straight from the body without copying it, so the reply must outlive the decoding.
    // The final 1 makes SDL_image close the stream, on failure too; the surface is still ours to
    // free.
    SDL_Surface* decoded = IMG_Load_RW(SDL_RWFromConstMem(picture.body.data(), static_cast<int>(picture.body.size())), 1);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->w, 360);
    EXPECT_EQ(decoded->h, 480);
    SDL_FreeSurface(decoded);

    // Nothing changed since a time well after the creation.
    SetNow("2026-05-01 13:00:00");
    // The default margin of five minutes turns 12:30:00 into 12:25:00, which is still after the
    // creation at 12:00:00, so there is nothing to send.
    EXPECT_EQ(Call("getLastAnimatronicsList.php", {{"lastUpdatedTime", "2026-05-01 12:30:00"}}).body, kNothingNew);

    // A rename through createUser.php reaches the incremental list.
    EXPECT_EQ(Call("createUser.php", {{"username", "Annie"}, {"deviceId", "device-ann"}}).body,
              R"({"status":"ok","message":"User renamed"})");
    // The animatronic itself dates from 12:00:00, far before the time asked for. It is sent
    // because the rename at 13:00:00 counts as a change to each record that shows the name.
    list = CallJson("getLastAnimatronicsList.php", {{"lastUpdatedTime", "2026-05-01 13:00:00"}});
    ASSERT_EQ(list.size(), 1u) << list.dump();
    EXPECT_EQ(list[0]["creatorUsername"], "Annie");
    EXPECT_EQ(Call("userInfo.php", {{"userId", "1"}}).body,
              R"({"status":"ok","message":"","is_exist":true,"username":"Annie"})");

    // Like and unlike from another device; the count reaches the incremental list.
    SetNow("2026-05-01 14:00:00");
    // checkLike.php only reads: the same question after the like below gives the new state, and
    // asking does not change the count.
    EXPECT_EQ(Call("checkLike.php", {{"deviceId", "device-bob"}, {"animatronicId", "1"}}).body,
              R"({"status":"ok","message":"","liked":false,"likes":0})");
    // like.php is a toggle and takes no wanted state. This call sets the like and the same call
    // further down takes it back, so a request sent twice would end where it began.
    EXPECT_EQ(Call("like.php", {{"deviceId", "device-bob"}, {"animatronicId", "1"}}).body,
              R"({"status":"ok","message":"","liked":true,"likes":1})");
    EXPECT_EQ(Call("checkLike.php", {{"deviceId", "device-bob"}, {"animatronicId", "1"}}).body,
              R"({"status":"ok","message":"","liked":true,"likes":1})");
    // "liked" speaks for the device that asks, "likes" for all devices: Ann's device has not liked
    // it, yet sees the one like of the other device.
    EXPECT_EQ(Call("checkLike.php", {{"deviceId", "device-ann"}, {"animatronicId", "1"}}).body,
              R"({"status":"ok","message":"","liked":false,"likes":1})");
    list = CallJson("getLastAnimatronicsList.php", {{"lastUpdatedTime", "2026-05-01 14:00:00"}});
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["likes"], 1);
    EXPECT_EQ(Call("like.php", {{"deviceId", "device-bob"}, {"animatronicId", "1"}}).body,
              R"({"status":"ok","message":"","liked":false,"likes":0})");

    // The full record and the card list.
    Json data = CallJson("animatronicData.php", {{"animatronicId", "1"}});
    EXPECT_EQ(data["status"], "ok");
    EXPECT_EQ(data["id"], 1);
    EXPECT_EQ(data["creatorUsername"], "Annie");
    EXPECT_EQ(data["image"], image);
    EXPECT_NE(data["creatorDeviceId"], "device-ann");  // a credential never leaves the server
    Json cards = CallJson("animatronicsList.php", {{"filter", ""}, {"value", ""}, {"sort", ""}});
    ASSERT_TRUE(cards.is_array());
    // Comparing the dumped text pins the order of the keys and their types at once. In a card the
    // id is a string, unlike the number in the full record above.
    EXPECT_EQ(cards[0].dump(), R"({"id":"1","creatorUsername":"Annie","likes":0,"name":"Bob <the> \"Bear\"","image":")" +
                                   image + "\"}");

    // A report, once per device.
    Json report = CallJson("report.php", {{"deviceId", "device-bob"}, {"animatronicId", "1"}, {"reason", "scary"}});
    EXPECT_EQ(report["status"], "ok");
    EXPECT_FALSE(report["message"].get<std::string>().empty());
    // A repeated report is answered with "ok" just like the first. That it does not count towards
    // hiding is shown by the test of hidden animatronics.
    Json again = CallJson("report.php", {{"deviceId", "device-bob"}, {"animatronicId", "1"}, {"reason", "scary"}});
    EXPECT_EQ(again["status"], "ok");

    // Its page: preview tags, the picture, the escaped texts, the creator's link.
    Reply page = Get(base_ + "animatronicInfo.php?id=1");
    EXPECT_EQ(page.code, 200);
    EXPECT_EQ(page.contentType, "text/html; charset=utf-8");
    EXPECT_NE(page.body.find("<meta property=\"og:image\" content=\"" + image + "\">"), std::string::npos);
    // The quotes must be escaped here above all: the title stands inside a quoted attribute, which
    // a raw quote would end early.
    EXPECT_NE(page.body.find("<meta property=\"og:title\" content=\"Bob &lt;the&gt; &quot;Bear&quot; by Annie\">"),
              std::string::npos);
    EXPECT_NE(page.body.find("<h1>Bob &lt;the&gt; &quot;Bear&quot;</h1>"), std::string::npos);
    // Searches the whole page, so that a place not checked by name above cannot print the raw text
    // either.
    EXPECT_EQ(page.body.find("<the>"), std::string::npos);
    EXPECT_NE(page.body.find("href=\"" + base_ + "userInfo.php?id=1\""), std::string::npos);
    Reply userPage = Get(base_ + "userInfo.php?id=1");
    EXPECT_EQ(userPage.code, 200);
    EXPECT_NE(userPage.body.find("<h1>Annie</h1>"), std::string::npos);
    EXPECT_NE(userPage.body.find("href=\"" + base_ + "animatronicInfo.php?id=1\""), std::string::npos);

    // Each page opens the game on itself: its own address under the game's scheme.
    const std::string hostAndPath = base_.substr(base_.find("://"));
    EXPECT_NE(
        page.body.find("<a href=\"hollowtide" + hostAndPath + "animatronicInfo.php?id=1\">Open in Hollowtide 2</a>"),
        std::string::npos);
    EXPECT_NE(userPage.body.find("<a href=\"hollowtide" + hostAndPath + "userInfo.php?id=1\">Open in Hollowtide 2</a>"),
              std::string::npos);
}

TEST_P(LabStoreTest, UnknownOrHiddenAnimatronicIsNotFoundEverywhere) {
    CreateUser("Ann", "device-ann");
    CreateAnimatronic("device-ann", "Kept");
    CreateAnimatronic("device-ann", "Hidden");
    const std::string keptPicture = CallJson("animatronicData.php", {{"animatronicId", "1"}})["image"];
    const std::string hiddenPicture = CallJson("animatronicData.php", {{"animatronicId", "2"}})["image"];
    // The picture must be there before the reports; otherwise the 404 at the end would prove
    // nothing.
    EXPECT_EQ(Get(hiddenPicture).code, 200);
    // A list before the reports, so that the server holds both when the second one disappears.
    EXPECT_EQ(CallJson("getLastAnimatronicsList.php", {{"lastUpdatedTime", "0001-01-01 00:00:00"}}).size(), 2u);
    EXPECT_EQ(CallJson("animatronicsList.php", {{"filter", ""}, {"value", ""}, {"sort", ""}}).size(), 2u);
    // Reports from three different devices hide animatronic 2; repeats from one device do not count.
    for (const char* device : {"r1", "r1", "r2", "r3"}) {
        // The "ok" for r3 proves that the repeat from r1 was not counted. Had it been, r1, r1 and
        // r2 would already make three, the animatronic would be hidden, and r3 would be told "Not
        // found".
        EXPECT_EQ(CallJson("report.php", {{"deviceId", device}, {"animatronicId", "2"}, {"reason", ""}})["status"],
                  "ok");
    }
    // Id 2 is hidden and id 999 never existed. Both must give the same bytes, so that a caller
    // cannot tell from the reply that something was hidden.
    for (const char* id : {"2", "999"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Call("checkLike.php", {{"deviceId", "d"}, {"animatronicId", id}}).body, kNotFound);
        EXPECT_EQ(Call("like.php", {{"deviceId", "d"}, {"animatronicId", id}}).body, kNotFound);
        EXPECT_EQ(Call("animatronicData.php", {{"animatronicId", id}}).body, kNotFound);
        EXPECT_EQ(Call("report.php", {{"deviceId", "r4"}, {"animatronicId", id}, {"reason", ""}}).body, kNotFound);
        EXPECT_EQ(Get(base_ + "animatronicInfo.php?id=" + std::string(id)).code, 404);
    }
    Json list = CallJson("getLastAnimatronicsList.php", {{"lastUpdatedTime", "0001-01-01 00:00:00"}});
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["name"], "Kept");
    Json cards = CallJson("animatronicsList.php", {{"filter", ""}, {"value", ""}, {"sort", ""}});
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0]["id"], "1");
    // The creator's own page lists its animatronics too, so it has to leave out the hidden one as
    // well.
    EXPECT_EQ(Get(base_ + "userInfo.php?id=1").body.find("Hidden"), std::string::npos);
    // Nor is its picture, for whoever kept its address.
    Reply picture = Get(hiddenPicture);
    EXPECT_EQ(picture.code, 404);
    EXPECT_EQ(picture.body, kNotFound);
    // Hiding one animatronic must not touch the picture of another by the same creator.
    EXPECT_EQ(Get(keptPicture).code, 200);
}

TEST_P(LabStoreTest, EmptyListsAnswerTheNotFoundObject) {
    EXPECT_EQ(Call("getLastAnimatronicsList.php", {{"lastUpdatedTime", "0001-01-01 00:00:00"}}).body, kNothingNew);
    EXPECT_EQ(Call("animatronicsList.php", {{"filter", ""}, {"value", ""}, {"sort", ""}}).body, kNothingNew);
}

// The time a client sends, and whether the like made at 12:00:00 must be in the reply to it.
struct MarginCase {
    const char* lastUpdatedTime;
    bool included;
};

class LabMarginTest : public LabServerTest, public ::testing::WithParamInterface<MarginCase> {};

// The like lands at 12:00:00; the default margin is five minutes.
TEST_P(LabMarginTest, ChangesAtOrAfterTheTimeLessTheMarginAreSent) {
    // The creation is put an hour before the like so that it cannot bring the record into the list
    // by itself: the earliest case reaches back to 11:54:59, well after 11:00:00.
    SetNow("2026-05-01 11:00:00");
    CreateUser("Ann", "device-ann");
    CreateAnimatronic("device-ann");
    SetNow("2026-05-01 12:00:00");
    ASSERT_EQ(CallJson("like.php", {{"deviceId", "fan"}, {"animatronicId", "1"}})["likes"], 1);
    Reply reply = Call("getLastAnimatronicsList.php", {{"lastUpdatedTime", GetParam().lastUpdatedTime}});
    if (GetParam().included) {
        Json list = Json::parse(reply.body);
        ASSERT_TRUE(list.is_array()) << reply.body;
        EXPECT_EQ(list[0]["likes"], 1);
    } else {
        EXPECT_EQ(reply.body, kNothingNew);
    }
}

// The border is inclusive. 12:05:00 less five minutes is 12:00:00, the very second of the like, so
// it is sent; 12:05:01 gives 12:00:01 and is not. A different default margin would move these
// cases.
INSTANTIATE_TEST_SUITE_P(Margin, LabMarginTest,
                         ::testing::Values(MarginCase{"2026-05-01 11:59:59", true},
                                           MarginCase{"2026-05-01 12:04:59", true},
                                           MarginCase{"2026-05-01 12:05:00", true},
                                           MarginCase{"2026-05-01 12:05:01", false},
                                           MarginCase{"2026-05-02 00:00:00", false}));

TEST_P(LabStoreTest, ConcurrentLikesFromManyDevicesEndInTheRightCount) {
    CreateUser("Ann", "device-ann");
    CreateAnimatronic("device-ann");
    constexpr int kDevices = 24;
    // Sends one like request from each device at the same time and returns how many went wrong.
    // Since like.php toggles, the first round sets every like and a second round with the same
    // device names removes them all.
    auto likeFromAll = [&] {
        std::vector<std::thread> threads;
        std::atomic<int> failures{0};
        for (int i = 0; i < kDevices; ++i) {
            // The counter is captured by copy because the loop goes on changing it while the
            // threads start. The rest is captured by reference, which holds only because all
            // threads are joined before the lambda returns.
            threads.emplace_back([&, i] {
                Reply reply = Call("like.php", {{"deviceId", "fan-" + std::to_string(i)}, {"animatronicId", "1"}});
                if (reply.code != 200 || reply.body.find(R"("status":"ok")") == std::string::npos) ++failures;
            });
        }
        for (auto& thread : threads) thread.join();
        return failures.load();
    };
    // Lists read the snapshot while the likes rewrite it.
    std::atomic<bool> liking{true};
    std::atomic<int> badLists{0};
    std::thread reader([&] {
        while (liking) {
            // Animatronic 1 exists all the while, so each list read during the likes must contain
            // it. A list caught half rebuilt, or an error reply, lacks this text and is counted as
            // bad.
            Reply list = Call("getLastAnimatronicsList.php", {{"lastUpdatedTime", "0001-01-01 00:00:00"}});
            if (list.body.find(R"("id":1,)") == std::string::npos) ++badLists;
        }
    });
    EXPECT_EQ(likeFromAll(), 0);
    // The reader is stopped only after all likes are answered, so that it runs alongside them, and
    // it is joined before its count is read.
    liking = false;
    reader.join();
    EXPECT_EQ(badLists, 0);
    // A count read and written back without protection would lose some of the likes that arrive
    // together and end below 24. The list is compared as well, since it could lag behind the
    // stored count.
    EXPECT_EQ(CallJson("checkLike.php", {{"deviceId", "fan-3"}, {"animatronicId", "1"}})["likes"], kDevices);
    EXPECT_EQ(CallJson("getLastAnimatronicsList.php", {{"lastUpdatedTime", "0001-01-01 00:00:00"}})[0]["likes"],
              kDevices);
    EXPECT_EQ(likeFromAll(), 0);  // each device takes its like back
    EXPECT_EQ(Call("checkLike.php", {{"deviceId", "fan-3"}, {"animatronicId", "1"}}).body,
              R"({"status":"ok","message":"","liked":false,"likes":0})");
}

TEST_P(LabStoreTest, UserNamesAreUniqueWithoutRegardToCase) {
    CreateUser("Ёжик", "device-1");
    // Every letter has the other case here, and none is ASCII. Folding only A to Z would take the
    // two names for different ones and let the second user in.
    Json taken = CallJson("createUser.php", {{"username", "ёЖИК"}, {"deviceId", "device-2"}});
    EXPECT_EQ(taken["status"], "error");
    EXPECT_EQ(taken["message"], "This user name is taken");
    // The owner may change the case of its own name.
    EXPECT_EQ(CallJson("createUser.php", {{"username", "ЁЖИК"}, {"deviceId", "device-1"}})["status"], "ok");
    // Only the comparison ignores case: the name is kept and returned in the spelling last given.
    EXPECT_EQ(CallJson("checkUser.php", {{"deviceId", "device-1"}})["username"], "ЁЖИК");
}

TEST_P(LabStoreTest, CreationsPerHourAreLimitedPerDevice) {
    // The settings are changed first and the server restarted after, so that it starts with the
    // new limit. The other tests that touch config_ keep the same order.
    config_.lab.creationsPerHour = 2;
    Restart();
    CreateUser("Ann", "device-ann");
    CreateAnimatronic("device-ann");
    CreateAnimatronic("device-ann");
    // Taken just before the refused upload and compared after it: a refusal must leave the stored
    // state as it was.
    std::string before = StoredState();
    Reply third = Upload({{"animatronicName", "Third"},
                          {"animatronicDescription", "d"},
                          {"language", "English"},
                          {"deviceId", "device-ann"}},
                         MakeJpeg(8, 8));
    EXPECT_EQ(third.body,
              R"({"status":"error","message":"Too many animatronics created in the last hour, try again later"})");
    EXPECT_EQ(StoredState(), before);
    // The first two creations were made at 12:00:00. One hour and one second later both have left
    // the window, so the device may create again.
    SetNow("2026-05-01 13:00:01");
    CreateAnimatronic("device-ann");
}

// New users cost nothing, so one address has a limit of its own, and a refused picture counts: it was decoded.
TEST_F(LabServerTest, CreationsPerHourAreLimitedPerAddress) {
    config_.lab.creationsPerAddressPerHour = 2;
    Restart();
    // Three users, each with a device of its own, so that no single device sends more than two
    // pictures here and what stops the third must be the shared address.
    for (const char* name : {"Ann", "Ben", "Cat"}) CreateUser(name, std::string("device-") + name);
    CreateAnimatronic("device-Ann");
    Fields creation{{"animatronicName", "Bad"}, {"animatronicDescription", "d"}, {"language", "English"},
                    {"deviceId", "device-Ben"}};
    std::ifstream in(std::string(HT_PICTURE_FIXTURES) + "/damaged-trns.png", std::ios::binary);
    std::string hostile((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Refused as unreadable, yet it uses up the second of the two places for this address.
    EXPECT_EQ(Upload(creation, hostile, "image/png").body, R"({"status":"error","message":"Image could not be read"})");
    std::string before = StoredState();
    // Changes the device by its position in the list, so deviceId has to stay the fourth field
    // above.
    creation[3].second = "device-Cat";
    // The picture is good and this device has sent nothing before: the refusal comes from Ann's
    // creation and Ben's refused upload, both sent from the same address.
    EXPECT_EQ(Upload(creation, MakeJpeg(8, 8)).body,
              R"({"status":"error","message":"Too many animatronics sent from your network in the last hour, try again later"})");
    EXPECT_EQ(StoredState(), before);
    SetNow("2026-05-01 13:00:01");
    CreateAnimatronic("device-Cat");
}

// A progressive JPEG of 4096 x 4096 whose last scan comes a thousand times: every copy is valid, and each costs
// a pass over sixteen million pixels, so that it decodes for as long as the server lets it.
std::string EndlessScansJpeg() {
    const uint32_t side = 4096;
    const std::size_t stride = std::size_t(side) * 3;
    std::vector<uint8_t> rgb(stride * side);
    for (uint32_t y = 0; y < side; y += 16) {  // bands of sixteen equal rows
        uint8_t* band = rgb.data() + y * stride;
        // The value depends on the pixel's block of sixteen columns, the band and the colour
        // channel, and wraps at 256. For i = 50 and y = 32 the pixel is 16, so its block is 1, the
        // band adds 2 and channel 2 adds 80, which makes 83.
        for (std::size_t i = 0; i < stride; ++i) band[i] = uint8_t((i / 3) / 16 + y / 16 + (i % 3) * 40);
        for (uint32_t row = 1; row < 16; ++row) std::copy(band, band + stride, band + row * stride);
    }
    const std::string jpeg = PictureEncoder::Jpeg(rgb.data(), side, side, 20, true);
    // Finds the last start-of-scan marker, FF DA. Inside the compressed data of a scan an FF byte
    // is followed by 00 or a restart marker, so that data cannot be mistaken for one. The search
    // begins after the two bytes of the start-of-image marker.
    std::size_t lastScan = 0;
    for (std::size_t at = 2; at + 1 < jpeg.size(); ++at) {
        if (uint8_t(jpeg[at]) == 0xFF && uint8_t(jpeg[at + 1]) == 0xDA) lastScan = at;
    }
    const std::size_t end = jpeg.size() - 2;  // before the EOI
    std::string out = jpeg.substr(0, end);
    // Adds 999 copies to the one already there, a thousand in all. Each copy begins at the scan's
    // own header, and the tables defined before it stay in force, so a decoder accepts it again.
    for (int i = 1; i < 1000; ++i) out += jpeg.substr(lastScan, end - lastScan);
    return out + jpeg.substr(end);
}

// One thread answering requests, and a picture that decodes for its whole budget: the server goes on answering
// while it runs, and the upload is refused when its time is up.
TEST_F(LabServerTest, AnUploadDecodingForItsWholeBudgetKeepsNoOneWaiting) {
    // With a single thread the test is decisive: if the decoding ran on the thread that answers
    // requests, the health check below could not be answered until it ended.
    config_.http.threads = 1;
    config_.lab.decodeTimeout = std::chrono::milliseconds(500);
    Restart();
    CreateUser("Ann", "device-ann");
    const std::string picture = EndlessScansJpeg();
    // Set only after the reply is stored. The main thread looks at this flag alone while the
    // upload runs, and reads the reply itself only after the join.
    std::atomic<bool> uploadAnswered{false};
    Reply upload;
    std::thread uploader([&] {
        upload = Upload({{"animatronicName", "Slow"}, {"animatronicDescription", "d"}, {"language", "English"},
                         {"deviceId", "device-ann"}},
                        picture);
        uploadAnswered = true;
    });
    // The pause has to stay well below the decode budget of 500 ms: about 400 ms remain for the
    // two requests below. Whoever changes one of the times must look at the other.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the picture is sent and decoding
    EXPECT_EQ(Get(base_ + "health").code, 200);
    EXPECT_EQ(Call("checkUser.php", {{"deviceId", "device-ann"}}).code, 200);
    EXPECT_FALSE(uploadAnswered.load()) << "the answers above waited for the decoding";
    uploader.join();
    EXPECT_EQ(upload.body, R"({"status":"error","message":"Image could not be read"})");
}

// Behind a proxy every client has the proxy's address: the address the trusted proxy names is the one counted,
// and a client that is not the proxy cannot name another address for itself.
TEST_F(LabServerTest, TheAddressLimitCountsWhomATrustedProxyNames) {
    config_.lab.creationsPerAddressPerHour = 1;
    auto create = [&](const std::string& device, const std::string& forwardedFor) {
        return PostMultipart(base_ + "api/createAnimatronic.php",
                             {{"animatronicName", "Bob"}, {"animatronicDescription", "d"}, {"language", "English"},
                              {"deviceId", device}},
                             {{"file", "a.jpg", "image/jpeg", MakeJpeg(8, 8)}}, {"X-Forwarded-For: " + forwardedFor})
            .body;
    };
    const std::string created = R"({"status":"ok","message":"Animatronic created"})";
    const std::string limited =
        R"({"status":"error","message":"Too many animatronics sent from your network in the last hour, try again later"})";
    Restart();  // no trusted proxy: the header is the client's own words
    for (const char* name : {"Ann", "Ben"}) CreateUser(name, std::string("device-") + name);
    EXPECT_EQ(create("device-Ann", "192.0.2.1"), created);
    // The header names a new address, but it is not believed: both requests count for the address
    // of the connection, whose one place Ann has taken.
    EXPECT_EQ(create("device-Ben", "192.0.2.2"), limited);

    // The test client connects from this address, so from here on it plays the part of the proxy.
    // The users are still stored after the restart and need not be created again.
    config_.trustedProxies = {"127.0.0.1"};
    Restart();
    EXPECT_EQ(create("device-Ann", "198.51.100.9, 192.0.2.1"), created);
    EXPECT_EQ(create("device-Ben", "192.0.2.1, 192.0.2.2"), created);  // the proxy saw 192.0.2.2
    EXPECT_EQ(create("device-Ann", "192.0.2.2"), limited);
}

TEST(AddressLimitTest, Ipv6CountsByItsNetwork) {
    // The first four groups are the same and only the later ones differ. One client can usually
    // choose freely among the addresses of such a network, so counting each by itself would not
    // limit it.
    EXPECT_EQ(lab::AddressLimit::KeyOf("2001:db8:1:2:aaaa::1"), lab::AddressLimit::KeyOf("2001:db8:1:2:bbbb::9"));
    // The fourth group differs, 2 against 3, so these are two networks with separate counts.
    EXPECT_NE(lab::AddressLimit::KeyOf("2001:db8:1:2::1"), lab::AddressLimit::KeyOf("2001:db8:1:3::1"));
    EXPECT_EQ(lab::AddressLimit::KeyOf("192.0.2.7"), "192.0.2.7");
    EXPECT_NE(lab::AddressLimit::KeyOf("192.0.2.7"), lab::AddressLimit::KeyOf("192.0.2.8"));
}

// Pages and pictures say what they are and what may run in them; every reply is read as its declared type.
TEST_P(LabStoreTest, PagesAndPicturesCarryTheirSecurityHeaders) {
    CreateUser("Ann", "device-ann");
    CreateAnimatronic("device-ann");
    std::string image = CallJson("animatronicData.php", {{"animatronicId", "1"}})["image"];
    // The API call leaves out its deviceId on purpose: the header that forbids guessing the type
    // must be on a reply to an incomplete request too.
    Reply page = Get(base_ + "animatronicInfo.php?id=1"), picture = Get(image), api = Call("checkUser.php", {});
    for (const Reply* reply : {&page, &picture, &api}) {
        EXPECT_NE(reply->headers.find("X-Content-Type-Options: nosniff"), std::string::npos) << reply->headers;
    }
    // The expected text stops before the port, which differs from run to run.
    EXPECT_NE(page.headers.find("Content-Security-Policy: default-src 'none'; img-src 'self' http://127.0.0.1:"),
              std::string::npos)
        << page.headers;
    EXPECT_NE(picture.headers.find("Content-Security-Policy: default-src 'none'; sandbox"), std::string::npos)
        << picture.headers;
    // The picture comes whole from its file.
    EXPECT_EQ(picture.body.substr(0, 3), "\xFF\xD8\xFF");
}

TEST_P(LabStoreTest, PictureIsJudgedByItsBytesAndStoredUnderANameOfOurs) {
    CreateUser("Ann", "device-ann");
    // A PNG declared as a JPEG, under a file name that is a path: the bytes decide, the name is ours.
    Reply reply = PostMultipart(base_ + "api/createAnimatronic.php",
                                {{"animatronicName", "Png"},
                                 {"animatronicDescription", "d"},
                                 {"language", "Polski"},
                                 {"deviceId", "device-ann"}},
                                {{"file", "../../../etc/cron.d/evil.php", "image/jpg", MakePng(20, 10)}});
    EXPECT_EQ(reply.body, R"({"status":"ok","message":"Animatronic created"})");
    std::string image = CallJson("animatronicData.php", {{"animatronicId", "1"}})["image"];
    ExpectServerPicture(image, base_);
    // The extension follows the bytes, not the declared image/jpg and not the .php of the file
    // name sent.
    EXPECT_TRUE(image.ends_with(".png")) << image;
    EXPECT_EQ(Get(image).contentType, "image/png");
    EXPECT_FALSE(std::filesystem::exists(dataDir_ / "etc"));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path("/etc/cron.d/evil.php")));
}

TEST_P(LabStoreTest, SqlTextInFreeTextIsStoredAsText) {
    // The quote and the bracket would end a statement built by joining strings, and the rest would
    // then drop the table that holds the animatronics. The list at the end of the test shows that
    // the table still answers.
    const std::string sql = "Robert'); DROP TABLE animatronics;--";
    CreateUser("Ann", "device-ann");
    CreateAnimatronic("device-ann", sql);
    Json data = CallJson("animatronicData.php", {{"animatronicId", "1"}});
    EXPECT_EQ(data["name"], sql);
    EXPECT_EQ(CallJson("report.php", {{"deviceId", "d"}, {"animatronicId", "1"}, {"reason", sql}})["status"], "ok");
    EXPECT_EQ(CallJson("getLastAnimatronicsList.php", {{"lastUpdatedTime", "0001-01-01 00:00:00"}}).size(), 1u);
}

TEST_F(LabServerTest, RoutesAnswerJsonErrorsForWrongMethodsAndPaths) {
    EXPECT_EQ(Get(base_ + "health").code, 200);
    Reply get = Get(base_ + "api/like.php");
    EXPECT_EQ(get.code, 405);
    EXPECT_EQ(get.body, R"({"status":"error","message":"Method not allowed"})");
    Reply unknown = Call("deleteEverything.php", {});
    EXPECT_EQ(unknown.code, 404);
    EXPECT_EQ(Json::parse(unknown.body)["status"], "error");
    // Ways of asking for something that is no stored picture: climbing out of the folder plainly
    // and percent-encoded, a name not shaped like a picture's, a well-formed name that was never
    // given out, and the database by its own name.
    for (const char* path : {"images/../lab.sqlite", "images/%2e%2e%2flab.sqlite", "images/device-salt",
                             "images/00000000000000000000000000000000.jpg", "lab.sqlite"}) {
        Reply reply = Get(base_ + path);
        EXPECT_EQ(reply.code, 404) << path;
        // An SQLite file starts with the text "SQLite format 3", so finding the word would mean
        // that the database had been sent.
        EXPECT_EQ(reply.body.find("SQLite"), std::string::npos) << path;
    }
    EXPECT_EQ(Get(base_ + "animatronicInfo.php?id=abc").code, 404);
    EXPECT_EQ(Get(base_ + "userInfo.php").code, 404);
}

TEST_F(LabServerTest, LogHasOneLinePerRequestAndNoDeviceIdentifier) {
    CreateUser("Ann", "secret-device-4711");
    Call("checkLike.php", {{"deviceId", "secret-device-4711"}, {"animatronicId", "5"}});
    Get(base_ + "health");
    // The server is stopped before its log is read, so that no request is still being written to
    // it.
    server_->Stop();
    std::string log = log_.str();
    EXPECT_EQ(log.find("secret-device-4711"), std::string::npos) << log;
    EXPECT_NE(log.find("POST /api/createUser.php 200 "), std::string::npos) << log;
    // Animatronic 5 does not exist, yet the line says 200: the API reports such an error in its
    // JSON, whereas the pages answer with 404.
    EXPECT_NE(log.find("POST /api/checkLike.php 200 "), std::string::npos) << log;
    EXPECT_NE(log.find("GET /health 200 "), std::string::npos) << log;
    // Three requests make three lines, one of them from CreateUser(). Anything more the server
    // wrote to this log would fail the test.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 3) << log;
}

TEST_P(LabStoreTest, DataSurvivesARestart) {
    CreateUser("Ann", "device-ann");
    CreateAnimatronic("device-ann");
    Call("like.php", {{"deviceId", "fan"}, {"animatronicId", "1"}});
    std::string before = Call("getLastAnimatronicsList.php", {{"lastUpdatedTime", "0001-01-01 00:00:00"}}).body;
    // Restart() changes base_, so the old address is kept first; it is needed to rewrite the
    // expected reply.
    std::string oldBase = base_;
    Restart();
    // The new server listens on another free port, and the picture addresses follow it.
    for (auto at = before.find(oldBase); at != std::string::npos; at = before.find(oldBase, at + base_.size())) {
        before.replace(at, oldBase.size(), base_);
    }
    EXPECT_EQ(Call("getLastAnimatronicsList.php", {{"lastUpdatedTime", "0001-01-01 00:00:00"}}).body, before);
    Json list = CallJson("getLastAnimatronicsList.php", {{"lastUpdatedTime", "0001-01-01 00:00:00"}});
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["likes"], 1);
    EXPECT_EQ(list[0]["creatorUsername"], "Ann");
    EXPECT_EQ(Get(list[0]["image"]).code, 200);
}

// A server killed mid-creation leaves a temporary file, or a whole picture whose row never committed. The next
// start removes both, and nothing else; but not while another server uses the same folder, whose creations in
// flight look just the same.
TEST_F(LabServerTest, StartRemovesWhatAKilledServerLeftInThePictureFolder) {
    CreateUser("Ann", "device-ann");
    CreateAnimatronic("device-ann");
    std::string kept = CallJson("animatronicData.php", {{"animatronicId", "1"}})["image"];
    kept = kept.substr(kept.rfind('/') + 1);
    // The first server has to let go of the folder before another user of it can be set up below.
    server_.reset();
    auto images = dataDir_ / "images";
    auto put = [&](const std::string& name) { std::ofstream(images / name) << "left over"; };
    // Both made-up names have the shape of the server's own, 32 hexadecimal digits and an
    // extension. A file shaped otherwise, such as the README, does not belong to the server and
    // must be left alone.
    const std::string temporary = "0123456789abcdef0123456789abcdef.jpg.tmp";
    const std::string orphan = "fedcba9876543210fedcba9876543210.png";
    const std::string notOurs = "README.txt";
    put(temporary);
    put(orphan);
    put(notOurs);

    {
        // Holds the folder until the end of this block, so the server started next finds it in use
        // and removes nothing, though it still runs.
        lab::PictureStore other(images, {});  // another server on the folder
        Restart();
        EXPECT_TRUE(std::filesystem::exists(images / temporary));
        EXPECT_TRUE(std::filesystem::exists(images / orphan));
        EXPECT_NE(log_.str().find("another server uses the picture folder"), std::string::npos) << log_.str();
        // Stops that server while the other store still holds the folder. Both are gone after the
        // block, and the next start has the folder to itself.
        server_.reset();
    }
    Restart();
    EXPECT_FALSE(std::filesystem::exists(images / temporary));
    EXPECT_FALSE(std::filesystem::exists(images / orphan));
    EXPECT_TRUE(std::filesystem::exists(images / notOurs));
    // The two are the temporary file and the orphan. The kept picture and the README are not
    // counted.
    EXPECT_NE(log_.str().find("removed 2 picture files"), std::string::npos) << log_.str();
    // The picture of the committed creation stays, and is served.
    EXPECT_TRUE(std::filesystem::exists(images / kept));
    EXPECT_EQ(Get(base_ + "images/" + kept).code, 200);
}

TEST(SqliteLabStoreTest, MigratesADatabaseOfTheFirstSchema) {
    // The process id keeps test runs going on at the same time apart; a file left by an earlier
    // run with the same id is removed first.
    auto path = std::filesystem::temp_directory_path() / ("ht-older-" + std::to_string(getpid()) + ".sqlite");
    std::filesystem::remove(path);
    {
        lab::SqliteConnection connection(path.string(), 1000);
        // Runs the first migration alone and then marks the file as version 1, so that opening the
        // store has to apply the later ones to a database that already holds rows. The block
        // closes this connection before the store opens the file.
        connection.Execute(lab::sql::kMigrations[0]);
        connection.Execute(
            "PRAGMA user_version = 1;"
            "INSERT INTO users VALUES (1, 'dev', 'Ann', 'ann', '2026-01-01 00:00:00', '2026-01-01 00:00:00');"
            "INSERT INTO animatronics (id, creator_id, name, description, image, language, created_at, updated_at)"
            " VALUES (7, 1, 'Old', 'd', 'x.jpg', 'English', '2026-01-01 00:00:00', '2026-01-01 00:00:00');");
    }
    {
        lab::SqliteLabStore store({path.string()});
        std::vector<lab::AnimatronicRecord> records = store.ChangesSince(0).records;
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].name, "Old");
        // The old row comes out of the migration with version 7, here equal to its id, so clients
        // that ask for changes since 0 receive it.
        EXPECT_EQ(records[0].version, 7);
        ASSERT_TRUE(store.ToggleLike("fan", 7, "2026-01-02 00:00:00"));
        // The like must get a version beyond the migrated 7. A counter that started again from 1
        // would leave the change out of this reply.
        records = store.ChangesSince(7).records;
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].likes, 1);
    }
    lab::SqliteConnection check(path.string(), 1000);
    lab::SqliteQuery version = check.Query(lab::sql::kUserVersion);
    ASSERT_TRUE(version.Step());
    // Compared with the store's own figure rather than a fixed number, so a new migration needs no
    // change here.
    EXPECT_EQ(version.Int(0), lab::SqliteLabStore::SchemaVersion());
    std::filesystem::remove(path);
}

TEST(SqliteLabStoreTest, RefusesADatabaseFromANewerServer) {
    auto path = std::filesystem::temp_directory_path() / ("ht-newer-" + std::to_string(getpid()) + ".sqlite");
    std::filesystem::remove(path);
    {
        lab::SqliteConnection connection(path.string(), 1000);
        connection.Execute("PRAGMA user_version = 99");
    }
    // The constructor itself must throw: a schema version above the one it knows is refused at
    // opening, before the store can be used.
    EXPECT_THROW(lab::SqliteLabStore({path.string()}), lab::SqliteError);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace ht::test
