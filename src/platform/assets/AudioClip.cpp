/*
 * Holds a sound whose length is read from the file's header at once and whose samples are decoded
 * later. FromFile makes the clip, DecodeAhead may start decoding on another thread, and chunk
 * collects that result or decodes on the spot. The chunk is kept for later calls and freed with
 * the clip.
 */
#include "platform/assets/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/assets/Assets.h"
#include "platform/assets/SoundInfo.h"
#include "platform/core/Log.h"

namespace ht {

AudioClip::AudioClip(std::string path, float length, std::string file)
    : path_(std::move(path)), length_(length > 0 ? length : 0), file_(std::move(file)) {}

namespace {

bool DeviceOpen() {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    return Mix_QuerySpec(&frequency, &format, &channels) != 0;
}

std::pair<Mix_Chunk*, std::string> Decode(const std::string& file) {
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    // The error text travels with the chunk because the caller may be on another thread, where SDL
    // would not give it.
    return {chunk, chunk ? "" : Mix_GetError()};
}

}  // namespace

AudioClip::~AudioClip() {
    // Waits for a decode still running and takes over its chunk, which would otherwise leak.
    if (decoding_.valid()) chunk_ = decoding_.get().first;
    if (chunk_) Mix_FreeChunk(chunk_);
}

void AudioClip::DecodeAhead() const {
    if (chunk_ || decodeFailed_ || file_.empty() || Streams() || decoding_.valid() || !DeviceOpen()) return;
    // The thread gets its own copy of the file name and touches no member; the result comes back
    // only through the future.
    decoding_ = std::async(std::launch::async, [file = file_] {
        auto decoded = Decode(file);
        // SDL keeps its error text per thread; this thread is not SDL's, so it lets go of it itself.
        SDL_TLSCleanup();
        return decoded;
    });
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::string& file, std::string path) {
    const std::optional<std::string> bytes = Assets::ReadFile(file);
    if (!bytes) {
        Log::Warning("Sound '%s' cannot be read", file.c_str());
        return nullptr;
    }
    auto info = ReadWavInfo(*bytes);
    if (!info) info = ReadOggVorbisInfo(*bytes);
    if (!info) {
        Log::Warning("Sound '%s' is neither a PCM WAV nor an Ogg Vorbis file", file.c_str());
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(path), info->Seconds(), file);
}

Mix_Chunk* AudioClip::chunk() const {
    // After a failed decode this gives null without trying or warning again.
    if (chunk_ || decodeFailed_ || file_.empty()) return chunk_;
    std::pair<Mix_Chunk*, std::string> decoded;
    if (decoding_.valid()) {
        // Blocks until the thread is done and leaves the future empty, so the result is taken
        // once.
        decoded = decoding_.get();
    } else {
        // Not recorded as a failure, so a call made after the device opens still decodes.
        if (!DeviceOpen()) return nullptr;  // no device: nothing to decode into
        decoded = Decode(file_);
    }
    chunk_ = decoded.first;
    if (!chunk_) {
        decodeFailed_ = true;
        Log::Warning("Sound '%s' cannot be decoded: %s", file_.c_str(), decoded.second.c_str());
    }
    return chunk_;
}

}  // namespace ht
