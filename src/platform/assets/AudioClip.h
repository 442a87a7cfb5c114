// A sound to play: its asset path, its length in seconds (known headless too, from the file's header) and, while
// an audio device is open, its decoded samples.
#pragma once

#include <memory>
#include <string>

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
    /// file cannot be decoded (warned once).
    Mix_Chunk* chunk() const;

private:
    std::string path_;
    float length_ = 0;
    std::string file_;
    mutable Mix_Chunk* chunk_ = nullptr;
    mutable bool decodeFailed_ = false;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace ht
