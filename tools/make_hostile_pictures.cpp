// Writes the hostile pictures the tests feed to the picture decoder: each is a small file that once hung,
// overflowed, exhausted memory or was misread. Their output is committed under tests/fixtures/pictures/; run
// `cmake --build <build> --target ht_generate_hostile_pictures` to make them again.
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/picture/PictureEncoder.h"

namespace {

void Put32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += char((v >> shift) & 0xFF);
}
void Put16Le(std::string& out, uint16_t v) {
    out += char(v & 0xFF);
    out += char(v >> 8);
}

const std::string kPngSignature("\x89PNG\r\n\x1a\n", 8);

// A chunk with its length and a correct CRC.
std::string PngChunk(const std::string& type, const std::string& data) {
    std::string out;
    Put32(out, uint32_t(data.size()));
    const std::string body = type + data;
    out += body;
    Put32(out, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
    return out;
}

std::string Ihdr(uint32_t width, uint32_t height, int colourType) {
    std::string data;
    Put32(data, width);
    Put32(data, height);
    data += char(8);           // bit depth
    data += char(colourType);  // 2: RGB, 3: palette
    data += std::string(3, '\0');
    return PngChunk("IHDR", data);
}

// 4 x 3 RGB with a tRNS chunk of sixteen bytes (an RGB picture's has six), then nothing: the 61 bytes on which
// the old decoder warned and read on for ever.
std::string DamagedTrnsPng() { return kPngSignature + Ihdr(4, 3, 2) + PngChunk("tRNS", std::string(16, '\0')); }

// Declares 4294967295 x 4294967295: the product overflows 64-bit signed arithmetic.
std::string EnormousPng() { return kPngSignature + Ihdr(0xFFFFFFFFu, 0xFFFFFFFFu, 2) + PngChunk("IEND", ""); }

// A 1 x 1 screen holding one 16000 x 16000 frame: 35 bytes.
std::string HugeFrameGif() {
    std::string out = "GIF89a";
    Put16Le(out, 1);
    Put16Le(out, 1);
    out += std::string("\x00\x00\x00", 3);  // no colour table
    out += ',';
    Put16Le(out, 0);
    Put16Le(out, 0);
    Put16Le(out, 16000);
    Put16Le(out, 16000);
    out += '\0';
    out += char(2);  // LZW code size
    out += char(8);  // one sub-block of eight bytes
    out += std::string("\x84\x8f\xa9\xcb\xed\x0f\xa3\x9c", 8);
    out += '\0';
    out += ';';
    return out;
}

// A JPEG start and frame header (257 x 257), then an SVG document asking for 16000 x 16000.
std::string JpegThenSvg() {
    std::string out("\xFF\xD8\xFF\xC0\x00\x11\x08\x01\x01\x01\x01\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 21);
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16000\" height=\"16000\">"
           "<rect width=\"16000\" height=\"16000\" fill=\"red\"/></svg>";
    return out;
}

// A valid OS/2 bitmap: 14-byte file header, 12-byte core header with 16-bit sizes, 2 x 2 at 24 bits.
std::string Os2Bmp() {
    std::string pixels;
    for (int row = 0; row < 2; ++row) pixels += std::string("\x00\x00\xFF\x00\xFF\x00\x00\x00", 8);  // padded to 4
    std::string out = "BM";
    const uint32_t size = 14 + 12 + uint32_t(pixels.size());
    for (int i = 0; i < 4; ++i) out += char((size >> (8 * i)) & 0xFF);
    out += std::string(4, '\0');
    out += std::string("\x1A\x00\x00\x00", 4);  // pixels at 26
    out += std::string("\x0C\x00\x00\x00", 4);  // core header
    Put16Le(out, 2);
    Put16Le(out, 2);
    Put16Le(out, 1);   // planes
    Put16Le(out, 24);  // bits
    return out + pixels;
}

std::string ProgressiveJpeg(uint32_t width, uint32_t height) {
    std::vector<uint8_t> rgb(std::size_t(width) * height * 3);
    for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = uint8_t((i / 3 % width) * 8 + (i / 3 / width) * 4 + (i % 3) * 40);
    return ht::PictureEncoder::Jpeg(rgb.data(), width, height, 80, true);
}

// A progressive JPEG whose last refinement scan comes a thousand times: every copy is valid on its own.
std::string RepeatedScanJpeg() {
    const std::string jpeg = ProgressiveJpeg(16, 16);
    // The last SOS segment runs to the EOI at the very end.
    std::size_t lastScan = std::string::npos;
    for (std::size_t at = 2; at + 1 < jpeg.size(); ++at)
        if (uint8_t(jpeg[at]) == 0xFF && uint8_t(jpeg[at + 1]) == 0xDA) lastScan = at;
    const std::size_t end = jpeg.size() - 2;
    std::string out = jpeg.substr(0, end);
    const std::string scan = jpeg.substr(lastScan, end - lastScan);
    for (int i = 1; i < 1000; ++i) out += scan;
    return out + jpeg.substr(end);
}

bool Write(const std::string& folder, const char* name, const std::string& bytes) {
    std::ofstream out(folder + "/" + name, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    std::cout << name << ": " << bytes.size() << " bytes\n";
    return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " FOLDER\n";
        return 2;
    }
    const std::string folder = argv[1];
    bool ok = Write(folder, "damaged-trns.png", DamagedTrnsPng());
    ok = Write(folder, "huge-frame.gif", HugeFrameGif()) && ok;
    ok = Write(folder, "jpeg-then-svg.jpg", JpegThenSvg()) && ok;
    ok = Write(folder, "enormous.png", EnormousPng()) && ok;
    ok = Write(folder, "repeated-scan.jpg", RepeatedScanJpeg()) && ok;
    ok = Write(folder, "os2.bmp", Os2Bmp()) && ok;
    return ok ? 0 : 1;
}
