// Players' pictures from untrusted bytes: PNG and JPEG decode to the right pixels, every other format is refused
// by name, and each hostile picture that once hung, overflowed or exhausted the game is refused quickly.
#include <gtest/gtest.h>

#include "TestPictures.h"
#include "platform/picture/PictureDecoder.h"

namespace ht::test {
namespace {

// Feeds picture bytes to PictureDecoder and checks that they become the right pixels or a refusal
// with a reason. Most tests walk a table of cases through Decode or DecodeJpegPlanar and compare
// the problem, the error text and the buffers. The input comes from EncodePng and EncodeJpeg,
// whose pixels TestPixels can reproduce, from fixture files, or from short handmade byte strings.
// Limits are passed with each call, {} meaning the defaults, so one case cannot affect another.
TEST(PictureDecoderTest, PngAndJpegDecodeToTheirPixels) {
    struct Case {
        const char* name;
        std::string bytes;
        PictureFormat format;
        int tolerance;  // JPEG is lossy
    };
    // Neither 37 nor 21 is a multiple of 8, so the interlaced PNG, whose passes follow an 8 x 8
    // pattern, ends in incomplete blocks on both sides.
    const std::vector<Case> cases = {
        {"png", EncodePng(37, 21), PictureFormat::Png, 0},
        {"interlaced png", EncodePng(37, 21, true), PictureFormat::Png, 0},
        {"jpeg", EncodeJpeg(40, 24, false, 100), PictureFormat::Jpeg, 12},
        {"progressive jpeg", EncodeJpeg(40, 24, true, 100), PictureFormat::Jpeg, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.empty());
        const PictureDecodeResult result = PictureDecoder::Decode(c.bytes, {});
        ASSERT_TRUE(result.ok()) << result.error;
        const DecodedPicture& p = result.picture;
        EXPECT_EQ(p.format, c.format);
        const uint32_t width = c.format == PictureFormat::Png ? 37 : 40, height = c.format == PictureFormat::Png ? 21 : 24;
        ASSERT_EQ(p.width, width);
        ASSERT_EQ(p.height, height);
        ASSERT_EQ(p.rgba.size(), std::size_t(width) * height * 4);
        const std::vector<uint8_t> expected = TestPixels(width, height, 4);
        // The first pixel, one just past the middle and the last: for the 37 x 21 PNG these are 0,
        // 391 and 776 of 777. A wrong row length would shift the later two.
        for (uint32_t at : {0u, width * height / 2 + 3, width * height - 1}) {
            for (int channel = 0; channel < 3; ++channel)
                EXPECT_NEAR(p.rgba[at * 4 + channel], expected[at * 4 + channel], c.tolerance) << at << "/" << channel;
            // JPEG has no alpha, so it must come out opaque; a PNG's alpha has to match exactly.
            EXPECT_EQ(p.rgba[at * 4 + 3], c.format == PictureFormat::Png ? expected[at * 4 + 3] : 255);
        }
        // The same pixels into a buffer of the caller's (the game decodes straight into a surface).
        std::vector<uint8_t> own;
        // The callback learns the size before any pixel is written and must return room for w * h
        // * 4 bytes that stays valid until Decode returns.
        const PictureDecodeResult into = PictureDecoder::Decode(c.bytes, {}, [&](uint32_t w, uint32_t h) {
            own.resize(std::size_t(w) * h * 4);
            return own.data();
        });
        ASSERT_TRUE(into.ok()) << into.error;
        // The pixels are in the caller's buffer alone, not in a second copy in the result.
        EXPECT_TRUE(into.picture.rgba.empty());
        EXPECT_EQ(own, p.rgba);
        // A null buffer is the caller's way to decline the size, and it is reported as TooLarge.
        const PictureDecodeResult refused = PictureDecoder::Decode(c.bytes, {}, [](uint32_t, uint32_t) { return nullptr; });
        EXPECT_EQ(refused.problem, PictureProblem::TooLarge);
    }
}

// The pictures of tests/fixtures/pictures/ (made by tools/make_hostile_pictures.cpp).
TEST(PictureDecoderTest, HostilePicturesAreRefusedWithAReason) {
    struct Case {
        const char* file;
        PictureProblem problem;
        const char* errorPart;
    };
    // The size in the enormous.png row is 2^32 - 1 each way. At four bytes a pixel that is about
    // 2^66 bytes, which would wrap around in a 64-bit product.
    const std::vector<Case> cases = {
        {"damaged-trns.png", PictureProblem::Damaged, "PNG picture is damaged"},
        {"huge-frame.gif", PictureProblem::FormatRefused, "GIF pictures are not accepted"},
        {"jpeg-then-svg.jpg", PictureProblem::Damaged, "JPEG picture is damaged"},
        {"enormous.png", PictureProblem::TooLarge, "4294967295 x 4294967295"},
        {"repeated-scan.jpg", PictureProblem::TooSlow, "more than 64 scans"},
        {"os2.bmp", PictureProblem::FormatRefused, "BMP pictures are not accepted"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string bytes = HostilePicture(c.file);
        // Without this a lost fixture would show up as a puzzling NotAPicture, the answer for
        // empty input.
        ASSERT_FALSE(bytes.empty()) << "missing fixture";
        const PictureDecodeResult result = PictureDecoder::Decode(bytes, {});
        EXPECT_EQ(result.problem, c.problem);
        EXPECT_NE(result.error.find(c.errorPart), std::string::npos) << result.error;
        // A refusal must not bring along pixels that were decoded before the fault was met.
        EXPECT_TRUE(result.picture.rgba.empty());
    }
}

TEST(PictureDecoderTest, EachLimitRefusesBeforeDecoding) {
    const std::string png = EncodePng(64, 48);
    const std::string jpeg = EncodeJpeg(64, 48, true);
    struct Case {
        const char* name;
        PictureLimits limits;
        PictureProblem problem;
        const char* errorPart;
    };
    // Starts from the default limits and changes one of them, so a refusal can be put down to that
    // limit.
    auto with = [](auto change) {
        PictureLimits limits;
        change(limits);
        return limits;
    };
    // The size limits sit one below what a 64 x 48 picture needs: 3071 pixels against 3072, and
    // 12287 decoded bytes against 12288. The time limit is negative, so it has run out before
    // decoding starts, however fast the machine is.
    const std::vector<Case> cases = {
        {"width", with([](PictureLimits& l) { l.maxWidth = 63; }), PictureProblem::TooLarge, "64 x 48 pixels"},
        {"height", with([](PictureLimits& l) { l.maxHeight = 47; }), PictureProblem::TooLarge, "64 x 48 pixels"},
        {"pixels", with([](PictureLimits& l) { l.maxPixels = 64 * 48 - 1; }), PictureProblem::TooLarge, "64 x 48"},
        {"decoded bytes", with([](PictureLimits& l) { l.maxDecodedBytes = 64 * 48 * 4 - 1; }), PictureProblem::TooLarge,
         "64 x 48"},
        {"input bytes", with([](PictureLimits& l) { l.maxInputBytes = 100; }), PictureProblem::TooLarge,
         "larger than 100 bytes"},
        {"time", with([](PictureLimits& l) { l.maxDecodeTime = std::chrono::milliseconds(-1); }),
         PictureProblem::TooSlow, "too long"},
    };
    for (const Case& c : cases) {
        // Both formats go through every limit, since each has a decoder of its own; the addresses
        // are compared below just to label the trace.
        for (const std::string* bytes : {&png, &jpeg}) {
            SCOPED_TRACE(std::string(c.name) + (bytes == &png ? " png" : " jpeg"));
            const PictureDecodeResult result = PictureDecoder::Decode(*bytes, c.limits);
            EXPECT_EQ(result.problem, c.problem);
            EXPECT_NE(result.error.find(c.errorPart), std::string::npos) << result.error;
        }
    }
    // The JPEG decoder's own buffers (a progressive picture keeps all its coefficients) are capped too.
    const PictureDecodeResult tight =
        PictureDecoder::Decode(EncodeJpeg(1024, 1024, true), with([](PictureLimits& l) { l.maxWorkingBytes = 1 << 20; }));
    // The cap is 1048576 bytes, while the brightness coefficients alone, one for each of 1024 x
    // 1024 pixels at two bytes, need 2097152. Running out of this memory is reported as Damaged,
    // not as TooLarge.
    EXPECT_EQ(tight.problem, PictureProblem::Damaged) << tight.error;
    // The same picture decodes under the default limits, which shows that the cap caused the
    // refusal above.
    EXPECT_TRUE(PictureDecoder::Decode(EncodeJpeg(1024, 1024, true), {}).ok());
}

TEST(PictureDecoderTest, OnlyTheFormatTheBytesAnnounceIsTried) {
    const std::string png = EncodePng(8, 8);
    const std::string jpeg = EncodeJpeg(8, 8);
    struct Case {
        const char* name;
        std::string bytes;
        PictureFormat format;
        PictureProblem problem;
    };
    // The cut-off rows show that 8 bytes of PNG or 3 of JPEG are enough to settle the format, so
    // what is missing afterwards counts as Damaged, not NotAPicture. The WebP bytes contain zeros,
    // hence the explicit length of 16.
    const std::vector<Case> cases = {
        {"webp", std::string("RIFF\x10\x00\x00\x00WEBPVP8 ", 16), PictureFormat::WebP, PictureProblem::FormatRefused},
        {"text", "<svg width=\"10\" height=\"10\"/>", PictureFormat::Unknown, PictureProblem::NotAPicture},
        {"nothing", "", PictureFormat::Unknown, PictureProblem::NotAPicture},
        {"png cut short", png.substr(0, png.size() / 2), PictureFormat::Png, PictureProblem::Damaged},
        {"png signature only", png.substr(0, 8), PictureFormat::Png, PictureProblem::Damaged},
        {"jpeg start only", jpeg.substr(0, 3), PictureFormat::Jpeg, PictureProblem::Damaged},
        // A PNG body behind a JPEG start is read as the JPEG it claims to be, and fails as one.
        {"png behind a jpeg start", "\xFF\xD8\xFF" + png, PictureFormat::Jpeg, PictureProblem::Damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PictureDecoder::FormatOf(c.bytes), c.format);
        const PictureDecodeResult result = PictureDecoder::Decode(c.bytes, {});
        EXPECT_EQ(result.problem, c.problem) << result.error;
        // Even empty input has to come with a text that can be shown.
        EXPECT_FALSE(result.error.empty());
    }
}

// The game's own JPEGs go straight to the planes a YUV texture takes: every luma sample, and each 2 x 2 block's
// colour, as the full-range BT.601 of a JPEG gives them for the pixels the RGBA decode shows.
TEST(PictureDecoderTest, AJpegDecodesStraightToPlanarYuv) {
    for (bool progressive : {false, true}) {
        SCOPED_TRACE(progressive ? "progressive" : "baseline");
        const uint32_t w = 40, h = 24;
        const std::string jpeg = EncodeJpeg(w, h, progressive, 95);
        const PictureDecodeResult planar = PictureDecoder::DecodeJpegPlanar(jpeg, {});
        ASSERT_TRUE(planar.ok()) << planar.error;
        ASSERT_EQ(planar.picture.width, w);
        ASSERT_EQ(planar.picture.height, h);
        EXPECT_TRUE(planar.picture.rgba.empty());
        // A full plane of brightness, then two colour planes of a quarter each: for 40 x 24 that
        // is 960 + 240 + 240 = 1440 bytes.
        ASSERT_EQ(planar.picture.planar.size(), std::size_t(w) * h * 3 / 2);
        const PictureDecodeResult rgba = PictureDecoder::Decode(jpeg, {});
        ASSERT_TRUE(rgba.ok());
        const uint8_t* px = rgba.picture.rgba.data();
        const uint8_t* y = planar.picture.planar.data();
        // The planes follow each other without padding: here u starts at byte 960 and v at 1200.
        const uint8_t* u = y + w * h;
        const uint8_t* v = u + (w / 2) * (h / 2);
        auto at = [&](uint32_t x, uint32_t yy, int c) { return double(px[(yy * w + x) * 4 + c]); };
        for (uint32_t yy = 0; yy < h; ++yy)
            for (uint32_t x = 0; x < w; ++x) {
                // The weights add up to 1, so white stays at 255: this is the full range, not the
                // 16 to 235 of video.
                const double luma = 0.299 * at(x, yy, 0) + 0.587 * at(x, yy, 1) + 0.114 * at(x, yy, 2);
                ASSERT_NEAR(y[yy * w + x], luma, 2.5) << x << "," << yy;
            }
        for (uint32_t by = 0; by < h / 2; ++by)
            for (uint32_t bx = 0; bx < w / 2; ++bx) {
                double cb = 0, cr = 0;
                for (uint32_t dy = 0; dy < 2; ++dy)
                    for (uint32_t dx = 0; dx < 2; ++dx) {
                        const double r = at(bx * 2 + dx, by * 2 + dy, 0), g = at(bx * 2 + dx, by * 2 + dy, 1),
                                     b = at(bx * 2 + dx, by * 2 + dy, 2);
                        // Each of the four pixels adds a quarter of its value, so the sum is the
                        // block's mean. For grey the three weights cancel out and 128 remains, the
                        // neutral colour.
                        cb += (128 - 0.168736 * r - 0.331264 * g + 0.5 * b) / 4;
                        cr += (128 + 0.5 * r - 0.418688 * g - 0.081312 * b) / 4;
                    }
                // The RGBA decode smooths the stored colour samples between blocks: a little more room.
                ASSERT_NEAR(u[by * (w / 2) + bx], cb, 6) << bx << "," << by;
                ASSERT_NEAR(v[by * (w / 2) + bx], cr, 6) << bx << "," << by;
            }
    }

    struct Refused {
        const char* what;
        std::string bytes;
        PictureLimits limits;
        PictureProblem problem;
    };
    const std::string good = EncodeJpeg(64, 48);
    // Odd sizes are refused because a colour plane has half the width and height: 41 columns would
    // give 20 samples and leave the last column without colour. A PNG is NotAPicture here,
    // although Decode accepts it, since this entry takes JPEG alone.
    const std::vector<Refused> refused = {
        {"an odd width", EncodeJpeg(41, 24), {}, PictureProblem::FormatRefused},
        {"an odd height", EncodeJpeg(40, 25), {}, PictureProblem::FormatRefused},
        {"a png", EncodePng(40, 24), {}, PictureProblem::NotAPicture},
        {"only its start", good.substr(0, 3), {}, PictureProblem::Damaged},
        {"over the size limit", good, PictureLimits{.maxWidth = 32}, PictureProblem::TooLarge},
        {"over the byte limit", good, PictureLimits{.maxInputBytes = 100}, PictureProblem::TooLarge},
    };
    for (const Refused& c : refused) {
        SCOPED_TRACE(c.what);
        const PictureDecodeResult result = PictureDecoder::DecodeJpegPlanar(c.bytes, c.limits);
        EXPECT_EQ(result.problem, c.problem) << result.error;
        EXPECT_FALSE(result.error.empty());
        // This entry fills planar and not rgba, so planar is the buffer that has to stay empty on
        // a refusal.
        EXPECT_TRUE(result.picture.planar.empty());
    }
}

}  // namespace
}  // namespace ht::test
