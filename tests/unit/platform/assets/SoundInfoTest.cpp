#include <gtest/gtest.h>

#include <string>

#include "platform/assets/SoundInfo.h"
#include "platform/assets/WavWriter.h"

namespace ht {
namespace {

std::string Le(uint64_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
    return out;
}

std::string OggPage(uint64_t granule, const std::string& packet) {
    std::string page = "OggS";
    page += '\0';                       // version
    page += '\0';                       // header type
    page += Le(granule, 8);
    page += Le(1234, 4) + Le(0, 4) + Le(0, 4);  // serial, sequence, checksum (not checked)
    page += static_cast<char>(1);
    page += static_cast<char>(packet.size());
    return page + packet;
}

std::string VorbisIdentification(int channels, int rate) {
    std::string p = "\x01vorbis";
    p += Le(0, 4);
    p += static_cast<char>(channels);
    p += Le(static_cast<uint64_t>(rate), 4);
    p += std::string(15, '\0');
    return p;
}

TEST(SoundInfo, OggLengthIsTheLastGranuleOverTheRate) {
    const std::string stream = OggPage(0, VorbisIdentification(2, 48000)) + OggPage(0, "comments") +
                               OggPage(30000, "audio") + OggPage(72000, "audio") +
                               OggPage(~uint64_t{0}, "a packet that does not end here");
    auto info = ReadOggVorbisInfo(stream);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->sampleRate, 48000);
    EXPECT_EQ(info->channels, 2);
    EXPECT_EQ(info->frames, 72000u);
    EXPECT_FLOAT_EQ(info->Seconds(), 1.5f);
}

TEST(SoundInfo, NotAVorbisStream) {
    EXPECT_FALSE(ReadOggVorbisInfo(""));
    EXPECT_FALSE(ReadOggVorbisInfo("OggS"));
    EXPECT_FALSE(ReadOggVorbisInfo(OggPage(0, "\x01opus-not-vorbis-at-all-here")));
    EXPECT_FALSE(ReadWavInfo(OggPage(0, VorbisIdentification(1, 8000))));
}

TEST(SoundInfo, WavSkipsOtherChunksWithTheirPadding) {
    // A LIST chunk of odd length sits between "fmt " and "data", as editors write them.
    std::string wav = EncodeWav16(std::vector<int16_t>(8000, 0), 8000, 1);
    const size_t data = wav.find("data");
    wav.insert(data, "LIST" + Le(5, 4) + "abcde" + '\0');
    auto info = ReadWavInfo(wav);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->frames, 8000u);
    EXPECT_FLOAT_EQ(info->Seconds(), 1.0f);
}

TEST(SoundInfo, WavDataSizeLargerThanTheFileCountsWhatIsThere) {
    std::string wav = EncodeWav16(std::vector<int16_t>(4000 * 2, 0), 4000, 2);
    const size_t sizeField = wav.find("data") + 4;
    wav.replace(sizeField, 4, Le(0xffffffffu, 4));  // a recorder that never came back to fill it in
    auto info = ReadWavInfo(wav);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->frames, 4000u);
}

TEST(SoundInfo, WavWithoutFormatOrDataIsRefused) {
    const std::string wav = EncodeWav16(std::vector<int16_t>(10, 0), 8000, 1);
    EXPECT_FALSE(ReadWavInfo(wav.substr(0, 20)));
    std::string noFormat = wav;
    noFormat.replace(noFormat.find("fmt "), 4, "junk");
    EXPECT_FALSE(ReadWavInfo(noFormat));
}

}  // namespace
}  // namespace ht
