// A sound to play: its asset path, its length in seconds (known headless too, from the file's header) and, while
// an audio device is open, its decoded samples.
#pragma once

#include <future>
#include <memory>
#include <string>
#include <utility>

struct Mix_Chunk;

namespace ht {

class AudioClip {
public:
    /// A clip of that length; `file` is the sound file to decode when a device wants it ("" plays silence).
    AudioClip(std::string path, float length, std::string file = "");
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// Reads a WAV or Ogg Vorbis file's header; null (and a warning) when the file is unreadable or no such sound.
    static std::shared_ptr<AudioClip> FromFile(const std::string& file, std::string path);

    /// The asset path ("Audio/ui/click").
    const std::string& path() const { return path_; }
    /// Seconds of sound.
    float length() const { return length_; }
    const std::string& file() const { return file_; }

    /// The samples in the open device's format, decoded on first use; null while no device is open, or when the
    /// file cannot be decoded (warned once). A decode started by DecodeAhead is waited for.
    Mix_Chunk* chunk() const;
    /// Starts decoding the samples on a thread of their own, while a device is open, so that a long sound (a
    /// phone call: a minute and a half is 16 MB and some 60 ms of work) is ready before it is played instead of
    /// stalling the frame that plays it. Does nothing once decoded or decoding, or without a device.
    void DecodeAhead() const;

private:
    std::string path_;
    float length_ = 0;
    std::string file_;
    mutable Mix_Chunk* chunk_ = nullptr;
    mutable bool decodeFailed_ = false;
    mutable std::future<std::pair<Mix_Chunk*, std::string>> decoding_;  // the samples and, failing, why
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace ht
