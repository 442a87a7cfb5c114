/*
 * Builds a 16-bit PCM WAV file in memory, a 44-byte header and then the samples, and writes byte
 * strings to disk.
 */
#include "platform/assets/WavWriter.h"

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"

namespace ht {

namespace {

// Low byte first whatever the machine's own order, as WAV requires: 0x1234 goes out as 34 12.
void Put16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>((v >> 8) & 0xff);
}
void Put32(std::string& out, uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}

}  // namespace

std::string EncodeWav16(const std::vector<int16_t>& samples, int sampleRate, int channels) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    const uint32_t blockAlign = static_cast<uint32_t>(channels) * 2;
    std::string out = "RIFF";
    // The RIFF size leaves out its own first 8 bytes, so the 44-byte header counts as 36.
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, static_cast<uint32_t>(channels));
    Put32(out, static_cast<uint32_t>(sampleRate));
    // Bytes per second: 44100 Hz in stereo gives 44100 * 4 = 176400.
    Put32(out, static_cast<uint32_t>(sampleRate) * blockAlign);
    Put16(out, blockAlign);
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    for (int16_t s : samples) Put16(out, static_cast<uint16_t>(s));
    return out;
}

bool WriteBinaryFile(const std::string& file, const std::string& bytes) {
    std::error_code ec;
    const auto folder = std::filesystem::path(file).parent_path();
    // The error code goes unread because a folder that could not be made shows up as a failed
    // stream below.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.good()) {
        Log::Warning("Cannot write '%s'", file.c_str());
        return false;
    }
    return true;
}

}  // namespace ht
