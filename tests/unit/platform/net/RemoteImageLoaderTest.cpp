// Pictures by address or file into UI images: headers for the lab's host only, limits, failures that change
// nothing.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <thread>

#include "NetFixture.h"
#include "platform/assets/Sprite.h"
#include "platform/net/PictureCodec.h"
#include "platform/net/PictureDecodeQueue.h"
#include "platform/net/RemoteImageLoader.h"
#include "platform/ui/Image.h"

namespace ht::test {
namespace {

// Checks that pictures given by web address, path or file address reach an Image's sprite, and
// that a failed load leaves the old sprite there. PngBytes makes real PNG data, which the tests
// serve from a StubServer or write to the fixture's folder. The fixture hangs an Image on the
// "Host" object and records the callbacks; its Load steps frames until the end callback, because
// results arrive only while frames run. Tests about timing or a destroyed image call Start
// themselves. Loader settings and host headers are global, so the fixture resets them.
std::string PngBytes(int w, int h) {
    SpritePtr sprite = Sprite::Solid(w, h, Color{1, 0, 0, 1});
    std::string out;
    SDL_RWops* rw = SDL_AllocRW();
    // SDL takes plain function pointers, so the lambda can't capture and finds the output string
    // through data1. It is asked for n items of s bytes and must return the number of items, not
    // bytes; a smaller number would mean a failed write.
    rw->write = [](SDL_RWops* c, const void* p, size_t s, size_t n) -> size_t {
        static_cast<std::string*>(c->hidden.unknown.data1)->append(static_cast<const char*>(p), s * n);
        return n;
    };
    // The stream came from SDL_AllocRW, so its own close function has to free it.
    rw->close = [](SDL_RWops* c) {
        SDL_FreeRW(c);
        return 0;
    };
    rw->hidden.unknown.data1 = &out;
    // The last argument makes the saver close the stream, which frees rw; it must not be used
    // after this call. EXPECT is used because ASSERT can't stand in a function that returns a
    // value.
    EXPECT_EQ(IMG_SavePNG_RW(sprite->surface(), rw, 1), 0);
    return out;
}

TEST(PictureCodecTest, ReadsTheSizeFromTheHeaderOfEachFormat) {
    std::string error;
    const std::string jpeg = PictureCodec::EncodeJpeg(*Sprite::Solid(33, 21, Color{0, 1, 0, 1}), 75, error);
    ASSERT_FALSE(jpeg.empty()) << error;
    std::string bmp(26, '\0');
    // A header with only the needed fields set. Width and height are little-endian 32-bit numbers
    // at bytes 18 and 22, so 5 is a single byte and FD FF FF FF is -3. The size read must be the
    // absolute value, 3.
    bmp[0] = 'B', bmp[1] = 'M', bmp[18] = 5, bmp[22] = char(0xFD), bmp[23] = char(0xFF), bmp[24] = char(0xFF),
    bmp[25] = char(0xFF);  // height -3: stored top-down
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<std::pair<int64_t, int64_t>> size;
    };
    // The GIF is given with its length, 23, because its NUL bytes would end a plain literal. Its
    // size bytes 40 01 and F0 00 are 0x0140 = 320 and 0x00F0 = 240. Six bytes of a JPEG end before
    // the segment that holds the size, so there is nothing to report.
    const std::vector<Case> cases = {
        {"png", PngBytes(17, 9), std::pair<int64_t, int64_t>{17, 9}},
        {"jpeg", jpeg, std::pair<int64_t, int64_t>{33, 21}},
        {"gif", std::string("GIF89a\x40\x01\xF0\x00\0\0\0,\0\0\0\0\x40\x01\xF0\x00\0", 23),
         std::pair<int64_t, int64_t>{320, 240}},
        {"bmp", bmp, std::pair<int64_t, int64_t>{5, 3}},
        {"text", "hello, this is not a picture at all", std::nullopt},
        {"a cut jpeg", jpeg.substr(0, 6), std::nullopt},
        {"nothing", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto size = PictureCodec::ReadSize(c.bytes);
        // Must stop on a mismatch: the lines below read c.size on the strength of size alone.
        ASSERT_EQ(size.has_value(), c.size.has_value());
        if (size) {
            EXPECT_EQ(size->width, c.size->first);
            EXPECT_EQ(size->height, c.size->second);
        }
    }
}

class RemoteImageLoaderTest : public NetFixture {
protected:
    void SetUp() override {
        // The base goes first because it loads the scene that HostObject() looks in.
        NetFixture::SetUp();
        RemoteImageLoader::Settings() = {};
        // Owned by the host object, so the pointer dangles once a test destroys that object.
        image = &HostObject().AddComponent<Image>();
        // Kept to compare by pointer: an untouched image still holds this very sprite, not just an
        // equal one.
        before = Sprite::Solid(2, 2, Color{0, 0, 1, 1});
        image->sprite = before;
    }
    void TearDown() override {
        RemoteImageLoader::SetHostHeaders("", {});
        RemoteImageLoader::Settings() = {};
        NetFixture::TearDown();
    }
    // Loads and steps frames until the end event.
    void Load(const std::string& address) {
        // Cleared first, or a second Load would see the end of the previous one and return at
        // once. loaded and errors are not cleared and add up over several loads.
        ended = false;
        RemoteImageLoader::Start(*image, address,
                                 {[this] { ++loaded; }, [this](const std::string& e) { errors.push_back(e); },
                                  [this] { ended = true; }});
        // A timeout here leaves only Load, so the test that called it goes on to its own checks.
        ASSERT_TRUE(RunUntil([this] { return ended; }));
    }

    Image* image = nullptr;
    SpritePtr before;
    int loaded = 0;
    std::vector<std::string> errors;
    bool ended = false;
};

TEST_F(RemoteImageLoaderTest, ThePicturesOfTheLabsHostAloneGetItsHeaders) {
    const std::string png = PngBytes(12, 8);
    StubServer server([png](const http::HttpRequest&) {
        http::HttpResponse r;
        r.contentType = "image/png";
        r.body = png;
        return r;
    });
    // The headers are tied to a host name without a port, as the server's port differs from run to
    // run.
    RemoteImageLoader::SetHostHeaders("127.0.0.1", {{"User-Agent", "Mozilla/5.0"}, {"Connection", "keep-alive"}});
    const std::string port = std::to_string(server.Port());
    Load("http://127.0.0.1:" + port + "/pictures/1.png");
    // Reaches the same server under another name. Hosts are compared as written, so this request
    // must go without the headers.
    Load("http://localhost:" + port + "/pictures/2.png");

    EXPECT_EQ(loaded, 2);
    EXPECT_TRUE(errors.empty());
    ASSERT_NE(image->sprite, before);
    EXPECT_EQ(image->sprite->width(), 12);
    EXPECT_EQ(image->sprite->height(), 8);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    ASSERT_NE(requests[0].Header("User-Agent"), nullptr);
    EXPECT_EQ(*requests[0].Header("User-Agent"), "Mozilla/5.0");
    EXPECT_EQ(*requests[0].Header("Connection"), "keep-alive");
    // The client may send a User-Agent of its own or none; only the lab's value is ruled out.
    const std::string* otherAgent = requests[1].Header("User-Agent");
    EXPECT_TRUE(!otherAgent || *otherAgent != "Mozilla/5.0");
}

TEST_F(RemoteImageLoaderTest, APictureThatFailsLeavesTheImageAsItWas) {
    const std::string big = PngBytes(300, 200);
    struct Case {
        const char* name;
        int code;
        std::string body;
        std::size_t maxBytes;
        uint64_t maxPixels;
        const char* errorPart;
    };
    // Each case breaks one rule and meets the others. 300 * 199 is 59700, one row short of the
    // 60000 pixels in the picture. The first 40 bytes of a PNG hold its signature (8) and its
    // whole size chunk (25), so the size is readable and the failure comes only in decoding.
    const std::vector<Case> cases = {
        {"not found", 404, "missing", 1 << 20, 1 << 20, "HTTP error 404"},
        {"not a picture", 200, "<html>hi</html>", 1 << 20, 1 << 20, "not a PNG"},
        {"too many pixels", 200, big, 1 << 20, 300 * 199, "300 x 200 pixels"},
        {"too many bytes", 200, big, 64, 1 << 20, "larger than 64 bytes"},
        {"damaged after its header", 200, big.substr(0, 40), 1 << 20, 1 << 20, "PNG picture is damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StubServer server(StubServer::Always(c.code, c.body));
        RemoteImageLoader::Settings().maxInputBytes = c.maxBytes;
        RemoteImageLoader::Settings().maxPixels = c.maxPixels;
        // The HTTP client has a body limit of its own, so it is set to the same value as the
        // loader's.
        HttpClient::Settings().maxBodyBytes = c.maxBytes;
        // Each case must add exactly one error, so the last one's is dropped; loaded stays 0
        // throughout.
        errors.clear();
        Load(server.BaseUrl() + "p.png");
        EXPECT_EQ(loaded, 0);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.errorPart), std::string::npos) << errors[0];
        EXPECT_EQ(image->sprite, before);
    }
}

TEST_F(RemoteImageLoaderTest, LocalFilesByPathOrFileAddress) {
    const std::string path = dir.File("picked image.png");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the load.
    std::ofstream(path, std::ios::binary) << PngBytes(5, 4);
    Load(path);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(image->sprite->width(), 5);
    image->sprite = before;
    // The file name has a space, so this works only if %20 is decoded.
    Load("file://" + dir.path() + "/picked%20image.png");
    EXPECT_EQ(loaded, 2);
    EXPECT_EQ(image->sprite->height(), 4);

    // What a player may point at by mistake: nothing, a folder, a file over the limit.
    image->sprite = before;
    // Lowered only now, since the picture at path has to load twice before it counts as too large.
    RemoteImageLoader::Settings().maxInputBytes = 64;
    for (const std::string& address : {dir.File("missing.png"), dir.path(), path}) Load(address);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("cannot open"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("is not a picture file"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("larger than 64 bytes"), std::string::npos) << errors[2];
    EXPECT_EQ(image->sprite, before);
}

TEST_F(RemoteImageLoaderTest, TheLoadEndsSilentlyWithItsImage) {
    // Never answers, so the request is still open when the image goes.
    RawServer silent(true);
    RemoteImageLoader::Start(*image, silent.BaseUrl() + "p.png", {[this] { ++loaded; },
                                                                   [this](const std::string& e) { errors.push_back(e); },
                                                                   [this] { ended = true; }});
    Frame();
    EXPECT_EQ(HttpClient::InFlight(), 1u);
    GameObject::Destroy(HostObject());
    Frame();
    EXPECT_EQ(HttpClient::InFlight(), 0u);
    // One more frame gives a late callback its chance to show up.
    Frame();
    EXPECT_FALSE(ended);
    EXPECT_TRUE(errors.empty());
}

// Each of these once hung the frame, overflowed, or was decoded as something it only pretended to be.
TEST_F(RemoteImageLoaderTest, HostilePicturesAreRefusedAndChangeNothing) {
    // The size reader knows GIF and BMP, yet the loader refuses both. 4294967295 squared is
    // 18446744065119617025, which fits in uint64_t but not in int64_t.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"damaged-trns.png", "PNG picture is damaged"},
        {"huge-frame.gif", "GIF pictures are not accepted"},
        {"jpeg-then-svg.jpg", "JPEG picture is damaged"},
        {"enormous.png", "4294967295 x 4294967295 pixels"},
        {"repeated-scan.jpg", "more than 64 scans"},
        {"os2.bmp", "BMP pictures are not accepted"},
    };
    for (const auto& [file, errorPart] : cases) {
        SCOPED_TRACE(file);
        errors.clear();
        Load(SourceDir() + "/tests/fixtures/pictures/" + file);
        EXPECT_EQ(loaded, 0);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(errorPart), std::string::npos) << errors[0];
        EXPECT_EQ(image->sprite, before);
    }
}

TEST_F(RemoteImageLoaderTest, PicturesDecodeOffTheMainThreadAndArriveOnIt) {
    const std::string path = dir.File("large.png");
    std::ofstream(path, std::ios::binary) << PngBytes(1500, 1000);
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id deliveredOn;
    ended = false;
    // The callbacks refer to locals, so the load has to end before the test returns. There is no
    // error callback: a failed load would leave deliveredOn at its default and fail the thread
    // check.
    RemoteImageLoader::Start(*image, path, {[&] { deliveredOn = std::this_thread::get_id(); }, {}, [this] { ended = true; }});
    EXPECT_FALSE(ended);  // not in the frame that asked for it
    EXPECT_EQ(image->sprite, before);
    ASSERT_TRUE(RunUntil([this] { return ended; }));
    EXPECT_EQ(deliveredOn, mainThread);
    EXPECT_EQ(image->sprite->width(), 1500);
}

TEST_F(RemoteImageLoaderTest, APictureStillDecodingWhenItsSceneGoesIsNeverDelivered) {
    const std::string path = dir.File("large.png");
    std::ofstream(path, std::ios::binary) << PngBytes(2000, 2000);
    // Six pictures of four million pixels each give the decoder enough work to be still busy when
    // the host object is destroyed.
    for (int i = 0; i < 6; ++i)
        RemoteImageLoader::Start(*image, path, {[this] { ++loaded; }, [this](const std::string& e) { errors.push_back(e); },
                                                [this] { ended = true; }});
    GameObject::Destroy(HostObject());
    // Waits for the queue to drain, so that finished pictures exist and could have been delivered
    // wrongly.
    ASSERT_TRUE(RunUntil([] { return PictureDecodeQueue::Pending() == 0; }));
    Frame();
    EXPECT_EQ(loaded, 0);
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(ended);
}

TEST(RemoteImageLoaderHostTest, HostOfAnAddress) {
    EXPECT_EQ(RemoteImageLoader::HostOf("https://Lab.Example.org:8443/p/1.jpg?x=1"), "lab.example.org");
    // A host name in the query must not count, or the lab's headers would go to another server.
    EXPECT_EQ(RemoteImageLoader::HostOf("http://evil.example/?lab.example.org"), "evil.example");
    EXPECT_EQ(RemoteImageLoader::HostOf("/tmp/picture.png"), "");
}

}  // namespace
}  // namespace ht::test
