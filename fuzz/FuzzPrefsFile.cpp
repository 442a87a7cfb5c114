// The preferences file's decoding on any bytes: what decodes, whole or in part, encodes to a file that decodes whole
// to the same values.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/Log.h"
#include "platform/services/PrefsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (ht::Log::SetQuiet(true), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    const auto entries = ht::PrefsFile::Decode(text, problem);
    if (!entries) {
        if (problem.empty()) std::abort();
        return 0;
    }
    // What was read, whole or in part, is written as a file that reads whole.
    const std::string encoded = ht::PrefsFile::Encode(*entries);
    const auto back = ht::PrefsFile::Decode(encoded, problem);
    if (!back || !problem.empty() || ht::PrefsFile::Encode(*back) != encoded) std::abort();
    return 0;
}
