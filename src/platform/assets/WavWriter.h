// Writes 16-bit PCM WAV files: the sounds our generators make, and sounds made by tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ht {

/// A complete WAV file of interleaved 16-bit samples.
std::string EncodeWav16(const std::vector<int16_t>& samples, int sampleRate, int channels);
/// Writes bytes to a file, making its folder; false (and a warning) on failure.
bool WriteBinaryFile(const std::string& file, const std::string& bytes);

}  // namespace ht
