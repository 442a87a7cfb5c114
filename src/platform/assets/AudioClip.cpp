#include "platform/assets/AudioClip.h"

#include <SDL_mixer.h>

#include <fstream>
#include <iterator>

#include "platform/assets/SoundInfo.h"
#include "platform/core/Log.h"

namespace ht {

AudioClip::AudioClip(std::string path, float length, std::string file)
    : path_(std::move(path)), length_(length > 0 ? length : 0), file_(std::move(file)) {}

AudioClip::~AudioClip() {
    if (chunk_) Mix_FreeChunk(chunk_);
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::string& file, std::string path) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Warning("Sound '%s' cannot be read", file.c_str());
        return nullptr;
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto info = ReadWavInfo(bytes);
    if (!info) info = ReadOggVorbisInfo(bytes);
    if (!info) {
        Log::Warning("Sound '%s' is neither a PCM WAV nor an Ogg Vorbis file", file.c_str());
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(path), info->Seconds(), file);
}

Mix_Chunk* AudioClip::chunk() const {
    if (chunk_ || decodeFailed_ || file_.empty()) return chunk_;
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) return nullptr;  // no device: nothing to decode into
    chunk_ = Mix_LoadWAV(file_.c_str());
    if (!chunk_) {
        decodeFailed_ = true;
        Log::Warning("Sound '%s' cannot be decoded: %s", file_.c_str(), Mix_GetError());
    }
    return chunk_;
}

}  // namespace ht
