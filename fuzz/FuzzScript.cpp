// The driver's script parser on any text: it gives commands or an error naming the file and line, never both,
// and every command it gives has words and a line number inside the text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/engine/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto script = ht::ParseScript(text, "fuzz.script", error);
    if (!script) {
        if (error.rfind("fuzz.script:", 0) != 0) std::abort();
        return 0;
    }
    if (!error.empty()) std::abort();
    int previous = 0;
    for (const ht::ScriptLine& line : script->lines) {
        if (line.words.empty() || line.line <= previous || size_t(line.line) > size + 1) std::abort();
        previous = line.line;
    }
    return 0;
}
