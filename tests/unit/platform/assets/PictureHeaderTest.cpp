#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/assets/PictureHeader.h"
#include "support/TestSupport.h"

namespace ht::test {
namespace {

std::string Fixture(const std::string& name) {
    std::ifstream in(SourceDir() + "/tests/fixtures/pictures/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Put16(std::string& out, unsigned value) {
    out += char(value & 0xFF);
    out += char((value >> 8) & 0xFF);
}

// A GIF with a `screenWidth` x `screenHeight` screen, `before` (colour tables, extensions) after the screen
// descriptor, and one frame of `width` x `height`.
std::string Gif(unsigned screenWidth, unsigned screenHeight, unsigned char packed, const std::string& before,
                unsigned width, unsigned height) {
    std::string out = "GIF89a";
    Put16(out, screenWidth);
    Put16(out, screenHeight);
    out += char(packed);
    out += std::string("\0\0", 2);
    out += before;
    out += ',';
    Put16(out, 3);
    Put16(out, 4);
    Put16(out, width);
    Put16(out, height);
    out += std::string("\0\x02\x02\x4C\x01\0;", 7);
    return out;
}

// The size a picture's decoder makes is the size its header reader reports: a GIF's frame (not its screen), an
// OS/2 bitmap's 16-bit sizes.
TEST(PictureHeaderTest, ReportsTheSizeThePictureDecodesTo) {
    const std::string graphicControl("\x21\xF9\x04\x00\x00\x00\x00\x00", 8);
    const std::string comment = std::string("\x21\xFE\x05") + "hello" + std::string("\x03zzz\0", 5);
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<std::pair<int64_t, int64_t>> size;
        PictureFormat format;
    };
    const std::vector<Case> cases = {
        {"a 1 x 1 screen with a 16000 x 16000 frame", Fixture("huge-frame.gif"), {{16000, 16000}}, PictureFormat::Gif},
        {"a frame smaller than its screen", Gif(320, 240, 0, "", 20, 10), {{20, 10}}, PictureFormat::Gif},
        {"a global colour table and extensions before the frame",
         Gif(1, 1, 0x81, std::string(12, '\x7F') + graphicControl + comment, 640, 480),
         {{640, 480}},
         PictureFormat::Gif},
        {"a GIF cut before its frame", Gif(1, 1, 0x81, "", 64, 64).substr(0, 20), std::nullopt, PictureFormat::Gif},
        {"a GIF that ends without a frame", std::string("GIF87a\x01\0\x01\0\0\0\0;", 14), std::nullopt,
         PictureFormat::Gif},
        {"an OS/2 bitmap", Fixture("os2.bmp"), {{2, 2}}, PictureFormat::Bmp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.empty());
        const auto size = ReadPictureSize(c.bytes);
        ASSERT_EQ(size.has_value(), c.size.has_value());
        if (!size) continue;
        EXPECT_EQ(size->width, c.size->first);
        EXPECT_EQ(size->height, c.size->second);
        EXPECT_EQ(size->format, c.format);
    }
}

}  // namespace
}  // namespace ht::test
