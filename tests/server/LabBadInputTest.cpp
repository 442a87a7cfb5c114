// Every kind of bad input gets a clear error reply and leaves the stored data exactly as it was.
#include <fstream>
#include <functional>
#include <sstream>
#include <optional>

#include "LabTestSupport.h"

namespace ht::test {
namespace {

constexpr std::size_t kMaxUpload = 64 * 1024;

struct BadCase {
    std::string name;
    std::string endpoint;
    Fields fields;
    std::function<std::string()> picture;  // sent as the file part "file" when set
    std::string pictureType = "image/jpg";
    std::string message;  // the expected message, exactly
    long code = 200;
};

std::ostream& operator<<(std::ostream& out, const BadCase& c) { return out << c.name; }

const std::string kSql = "1' OR '1'='1";
const std::string kSqlDrop = "x';DROP TABLE u--";
const std::string kPath = "../../etc/passwd";
const std::string kBadUtf8 = "Bo\xC3\x28";  // a lead byte followed by a non-continuation
const std::string kOverlong = "\xC0\xAF";   // "/" written in two bytes

Fields Creation(std::string name, std::string description, std::string language, std::string deviceId) {
    return {{"animatronicName", std::move(name)},
            {"animatronicDescription", std::move(description)},
            {"language", std::move(language)},
            {"deviceId", std::move(deviceId)}};
}

std::string SmallJpeg() { return MakeJpeg(16, 16); }

std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(HT_PICTURE_FIXTURES) + "/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    if (bytes.str().empty()) ADD_FAILURE() << "missing fixture " << name;
    return bytes.str();
}

std::vector<BadCase> Cases() {
    const std::string ok = "device-ann";
    const std::string badDevice = "Invalid deviceId";
    const std::string badId = "Invalid animatronicId";
    const std::string names = "User name may only contain letters, digits and _-.";
    return {
        // createUser.php
        {"UserMissingName", "createUser.php", {{"deviceId", "device-new"}}, {}, "", "Enter a user name"},
        {"UserMissingDevice", "createUser.php", {{"username", "Zed"}}, {}, "", "Missing deviceId"},
        {"UserSqlName", "createUser.php", {{"username", kSqlDrop}, {"deviceId", "device-new"}}, {}, "", names},
        {"UserSqlDevice", "createUser.php", {{"username", "Zed"}, {"deviceId", kSql}}, {}, "", badDevice},
        {"UserPathDevice", "createUser.php", {{"username", "Zed"}, {"deviceId", kPath}}, {}, "", badDevice},
        {"UserPathName", "createUser.php", {{"username", kPath}, {"deviceId", "device-new"}}, {}, "", names},
        {"UserBadUtf8", "createUser.php", {{"username", kBadUtf8}, {"deviceId", "device-new"}}, {}, "",
         "User name is not valid text"},
        {"UserOverlongUtf8", "createUser.php", {{"username", "abc" + kOverlong}, {"deviceId", "device-new"}}, {}, "",
         "User name is not valid text"},
        {"UserTooShort", "createUser.php", {{"username", "Al"}, {"deviceId", "device-new"}}, {}, "",
         "User name is too short"},
        {"UserTooLong", "createUser.php", {{"username", std::string(21, 'a')}, {"deviceId", "device-new"}}, {}, "",
         "User name is too long"},
        {"UserTenMegabyteName", "createUser.php", {{"username", std::string(10'000'000, 'a')}, {"deviceId", "d"}},
         {}, "", "Field too large: username", 413},
        {"UserNameTaken", "createUser.php", {{"username", "aNN"}, {"deviceId", "device-new"}}, {}, "",
         "This user name is taken"},
        {"RenameToTakenName", "createUser.php", {{"username", "BEN"}, {"deviceId", ok}}, {}, "",
         "This user name is taken"},
        // checkUser.php, userInfo.php
        {"CheckUserSqlDevice", "checkUser.php", {{"deviceId", kSql}}, {}, "", badDevice},
        {"UserInfoSql", "userInfo.php", {{"userId", "1; DROP TABLE users"}}, {}, "", "Invalid userId"},
        {"UserInfoPath", "userInfo.php", {{"userId", kPath}}, {}, "", "Invalid userId"},
        {"UserInfoMissing", "userInfo.php", {}, {}, "", "Invalid userId"},
        {"UserInfoUnknown", "userInfo.php", {{"userId", "77"}}, {}, "", "User not found"},
        // createAnimatronic.php
        {"CreateMissingName", "createAnimatronic.php", Creation("", "d", "English", ok), SmallJpeg, "image/jpg",
         "Enter animatronic name"},
        {"CreateMissingDescription", "createAnimatronic.php", Creation("Bob", "", "English", ok), SmallJpeg,
         "image/jpg", "Enter animatronic description"},
        {"CreateMissingFile", "createAnimatronic.php", Creation("Bob", "d", "English", ok), {}, "",
         "Select an image"},
        {"CreateNoUser", "createAnimatronic.php", Creation("Bob", "d", "English", "device-new"), SmallJpeg,
         "image/jpg", "Choose a user name first"},
        {"CreateSqlDevice", "createAnimatronic.php", Creation("Bob", "d", "English", kSql), SmallJpeg, "image/jpg",
         badDevice},
        {"CreateSqlLanguage", "createAnimatronic.php", Creation("Bob", "d", kSql, ok), SmallJpeg, "image/jpg",
         "Unknown language"},
        {"CreatePathLanguage", "createAnimatronic.php", Creation("Bob", "d", kPath, ok), SmallJpeg, "image/jpg",
         "Unknown language"},
        {"CreateLanguageCode", "createAnimatronic.php", Creation("Bob", "d", "en", ok), SmallJpeg, "image/jpg",
         "Unknown language"},
        {"CreateNameTooLong", "createAnimatronic.php", Creation(std::string(41, 'x'), "d", "English", ok), SmallJpeg,
         "image/jpg", "Animatronic name is too long (at most 40 characters)"},
        {"CreateNameControl", "createAnimatronic.php", Creation("Bo\x01" "b", "d", "English", ok), SmallJpeg,
         "image/jpg", "Animatronic name contains control characters"},
        {"CreateNameBadUtf8", "createAnimatronic.php", Creation(kBadUtf8, "d", "English", ok), SmallJpeg, "image/jpg",
         "Animatronic name is not valid text"},
        {"CreateDescriptionBadUtf8", "createAnimatronic.php", Creation("Bob", "\xFF\xFE", "English", ok), SmallJpeg,
         "image/jpg", "Animatronic description is not valid text"},
        {"CreateDescriptionTooLong", "createAnimatronic.php", Creation("Bob", std::string(501, 'x'), "English", ok),
         SmallJpeg, "image/jpg", "Animatronic description is too long (at most 500 characters)"},
        {"TextFileDeclaredAsJpeg", "createAnimatronic.php", Creation("Bob", "d", "English", ok),
         [] { return std::string("GIF89a? no, just a text file\n"); }, "image/jpg",
         "Image must be a JPEG or PNG picture"},
        {"PngDeclaredAsText", "createAnimatronic.php", Creation("Bob", "d", "English", ok),
         [] { return MakePng(8, 8); }, "text/plain", "Image must be a JPEG or PNG picture"},
        {"PictureOverPixelLimitByHeader", "createAnimatronic.php", Creation("Bob", "d", "English", ok),
         [] { return PngHeaderOnly(20000, 20000); }, "image/png", "Image has too many pixels"},
        {"JpegOverPixelLimit", "createAnimatronic.php", Creation("Bob", "d", "English", ok),
         [] { return MakeJpeg(1100, 1000); }, "image/jpg", "Image has too many pixels"},
        {"UploadOverByteLimit", "createAnimatronic.php", Creation("Bob", "d", "English", ok),
         [] { return SmallJpeg() + std::string(kMaxUpload, '\0'); }, "image/jpg", "File too large", 413},
        {"TruncatedPng", "createAnimatronic.php", Creation("Bob", "d", "English", ok),
         [] { return PngHeaderOnly(10, 10); }, "image/png", "Image could not be read"},
        // Pictures that once hung, overflowed or were decoded as something else (tests/fixtures/pictures/).
        {"DamagedTrnsPng", "createAnimatronic.php", Creation("Bob", "d", "English", ok),
         [] { return Fixture("damaged-trns.png"); }, "image/png", "Image could not be read"},
        {"GifWithAHugeFrame", "createAnimatronic.php", Creation("Bob", "d", "English", ok),
         [] { return Fixture("huge-frame.gif"); }, "image/jpg", "Image must be a JPEG or PNG picture"},
        {"JpegStartThenSvg", "createAnimatronic.php", Creation("Bob", "d", "English", ok),
         [] { return Fixture("jpeg-then-svg.jpg"); }, "image/jpg", "Image could not be read"},
        {"PngOfFourBillionSquared", "createAnimatronic.php", Creation("Bob", "d", "English", ok),
         [] { return Fixture("enormous.png"); }, "image/png", "Image has too many pixels"},
        {"JpegWithAThousandScans", "createAnimatronic.php", Creation("Bob", "d", "English", ok),
         [] { return Fixture("repeated-scan.jpg"); }, "image/jpg", "Image could not be read"},
        {"Os2Bitmap", "createAnimatronic.php", Creation("Bob", "d", "English", ok),
         [] { return Fixture("os2.bmp"); }, "image/jpg", "Image must be a JPEG or PNG picture"},
        // checkLike.php, like.php, report.php
        {"LikeSqlId", "like.php", {{"deviceId", ok}, {"animatronicId", "1 OR 1=1"}}, {}, "", badId},
        {"LikeNegativeId", "like.php", {{"deviceId", ok}, {"animatronicId", "-1"}}, {}, "", badId},
        {"LikeHugeId", "like.php", {{"deviceId", ok}, {"animatronicId", "99999999999"}}, {}, "", badId},
        {"LikePathId", "like.php", {{"deviceId", ok}, {"animatronicId", "../1"}}, {}, "", badId},
        {"LikeMissingDevice", "like.php", {{"animatronicId", "1"}}, {}, "", "Missing deviceId"},
        {"LikeSqlDevice", "like.php", {{"deviceId", kSql}, {"animatronicId", "1"}}, {}, "", badDevice},
        {"LikeUnknown", "like.php", {{"deviceId", ok}, {"animatronicId", "2"}}, {}, "", "Not found"},
        {"CheckLikeMissingId", "checkLike.php", {{"deviceId", ok}}, {}, "", badId},
        {"ReportBadUtf8", "report.php", {{"deviceId", "device-r"}, {"animatronicId", "1"}, {"reason", kBadUtf8}}, {},
         "", "Reason is not valid text"},
        {"ReportTooLong", "report.php",
         {{"deviceId", "device-r"}, {"animatronicId", "1"}, {"reason", std::string(501, 'r')}}, {}, "",
         "Reason is too long (at most 500 characters)"},
        {"ReportSqlDevice", "report.php", {{"deviceId", kSql}, {"animatronicId", "1"}, {"reason", "x"}}, {}, "",
         badDevice},
        // the lists
        {"ListSqlTime", "getLastAnimatronicsList.php", {{"lastUpdatedTime", kSql}}, {}, "", "Invalid lastUpdatedTime"},
        {"ListBadDate", "getLastAnimatronicsList.php", {{"lastUpdatedTime", "2026-02-30 00:00:00"}}, {}, "",
         "Invalid lastUpdatedTime"},
        {"ListMissingTime", "getLastAnimatronicsList.php", {}, {}, "", "Missing lastUpdatedTime"},
        {"CardsSqlFilter", "animatronicsList.php", {{"filter", kSqlDrop}, {"value", ""}, {"sort", ""}}, {}, "",
         "Unknown filter"},
        {"CardsSqlSort", "animatronicsList.php", {{"filter", ""}, {"value", ""}, {"sort", kSqlDrop}}, {}, "",
         "Unknown sort"},
        {"AnimatronicDataSql", "animatronicData.php", {{"animatronicId", kSql}}, {}, "", badId},
    };
}

class LabBadInputTest : public LabServerTest, public ::testing::WithParamInterface<BadCase> {
protected:
    void SetUp() override {
        LabServerTest::SetUp();
        config_.lab.maxImageBytes = kMaxUpload;
        config_.http.maxFileBytes = kMaxUpload;
        config_.lab.maxImagePixels = 1000 * 1000;
        Restart();
        CreateUser("Ann", "device-ann");
        CreateUser("Ben", "device-ben");
        CreateAnimatronic("device-ann");
        ASSERT_EQ(CallJson("like.php", {{"deviceId", "device-ben"}, {"animatronicId", "1"}})["likes"], 1);
    }
};

TEST_P(LabBadInputTest, GetsAClearErrorAndChangesNothing) {
    const BadCase& c = GetParam();
    std::string before = StoredState();
    Reply reply;
    if (c.picture) {
        reply = PostMultipart(base_ + "api/" + c.endpoint, c.fields,
                              {{"file", "../../animatronicImage.jpg", c.pictureType, c.picture()}});
    } else if (c.endpoint == "createAnimatronic.php") {
        // A picture sent as a text field, not as a file part: no picture at all.
        Fields fields = c.fields;
        fields.emplace_back("file", MakePng(4, 4));
        reply = PostMultipart(base_ + "api/" + c.endpoint, fields, {});
    } else {
        reply = Call(c.endpoint, c.fields);
    }
    EXPECT_EQ(reply.code, c.code) << reply.body;
    EXPECT_EQ(reply.contentType, "application/json; charset=utf-8");
    Json expected{{"status", "error"}, {"message", c.message}};
    EXPECT_EQ(reply.body, expected.dump());
    EXPECT_EQ(StoredState(), before);
    // And the server is still there.
    EXPECT_EQ(Get(base_ + "health").code, 200);
}

INSTANTIATE_TEST_SUITE_P(Inputs, LabBadInputTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace ht::test
