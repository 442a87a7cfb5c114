#include "platform/assets/SoundInfo.h"

#include <algorithm>

namespace ht {

namespace {

uint32_t U16(std::string_view b, size_t at) {
    return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8;
}
uint32_t U32(std::string_view b, size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }
uint64_t U64(std::string_view b, size_t at) { return U32(b, at) | static_cast<uint64_t>(U32(b, at + 4)) << 32; }

}  // namespace

std::optional<SoundInfo> ReadWavInfo(std::string_view b) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return std::nullopt;
    SoundInfo info;
    uint32_t blockAlign = 0;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string_view id = b.substr(at, 4);
        const uint64_t size = U32(b, at + 4);
        const size_t body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > b.size()) return std::nullopt;
            info.channels = static_cast<int>(U16(b, body + 2));
            info.sampleRate = static_cast<int>(U32(b, body + 4));
            blockAlign = U16(b, body + 12);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat || blockAlign == 0 || info.sampleRate <= 0) return std::nullopt;
            // A writer that streamed the file may leave the size unset or too large: trust what is really there.
            const uint64_t available = b.size() - body;
            info.frames = std::min<uint64_t>(size, available) / blockAlign;
            return info;
        }
        at = body + size + (size & 1);  // chunks are padded to an even length
    }
    return std::nullopt;
}

std::optional<SoundInfo> ReadOggVorbisInfo(std::string_view b) {
    // First page: "OggS", 22 more header bytes, a segment table, then the identification packet.
    if (b.size() < 27 || b.substr(0, 4) != "OggS") return std::nullopt;
    const size_t segments = static_cast<uint8_t>(b[26]);
    const size_t packet = 27 + segments;
    if (packet + 16 > b.size() || b[packet] != 1 || b.substr(packet + 1, 6) != "vorbis") return std::nullopt;
    SoundInfo info;
    info.channels = static_cast<uint8_t>(b[packet + 11]);
    info.sampleRate = static_cast<int>(U32(b, packet + 12));
    if (info.sampleRate <= 0) return std::nullopt;
    // The last page's granule position counts every sample frame of the stream.
    for (size_t at = b.rfind("OggS"); at != std::string_view::npos && at > 0; at = b.rfind("OggS", at - 1)) {
        if (at + 14 > b.size()) continue;
        const uint64_t granule = U64(b, at + 6);
        if (granule == ~uint64_t{0}) continue;  // a page on which no packet ends
        info.frames = granule;
        return info;
    }
    return info;
}

}  // namespace ht
