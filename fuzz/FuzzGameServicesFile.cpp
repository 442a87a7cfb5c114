// The game services' records file read from any bytes: nothing throws, and what reads is written as a file that
// reads back to the same records.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/Log.h"
#include "platform/sdk/LocalGameServices.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (ht::Log::SetQuiet(true), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    ht::LocalGameServices records;
    std::string problem;
    if (!records.Decode(text, problem)) {
        if (problem.empty()) std::abort();
        return 0;
    }
    const std::string encoded = records.Encode();
    ht::LocalGameServices back;
    if (!back.Decode(encoded, problem) || back.Encode() != encoded) std::abort();
    return 0;
}
