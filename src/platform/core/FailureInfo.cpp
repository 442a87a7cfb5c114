#include "platform/core/FailureInfo.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace ht {

namespace {

std::string Demangle(const char* name) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(name);
}

// "path(_ZN2ht5Scene10RunUpdatesEv+0x5c) [0x55d4...]" -> "ht::Scene::RunUpdates()"; empty for a frame without a
// name. Offsets, addresses and paths change from build to build and clone to clone: a report (and the trace that
// records it) keeps only the names.
std::string ReadableFrame(const std::string& frame) {
    const size_t open = frame.find('('), plus = frame.find('+', open);
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1) return "";
    return Demangle(frame.substr(open + 1, plus - open - 1).c_str());
}

// The standard library's own frames (std::function's calls and the like) say nothing about the game.
bool Says(const std::string& name) {
    return !name.empty() && !name.starts_with("std::") && !name.starts_with("void std::") && !name.starts_with("__") &&
           !name.starts_with("ht::StackFrames");
}

}  // namespace

std::string ExceptionTypeName(const std::exception& e) { return Demangle(typeid(e).name()); }

std::string StackFrames() {
    void* frames[64];
    const int count = backtrace(frames, 64);
    std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(frames, count), std::free);
    if (!symbols) return "";
    std::string text;
    for (int i = 1; i < count; ++i)
        if (const std::string name = ReadableFrame(symbols.get()[i]); Says(name)) text += name + "\n";
    return text;
}

}  // namespace ht
