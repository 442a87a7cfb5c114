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

// "path(_ZN2ht5Scene10RunUpdatesEv+0x5c) [0x55d4...]" -> "ht::Scene::RunUpdates()+0x5c"; a frame without a
// name keeps its file and offset ("path(+0x1a2b)"). The address in brackets changes from run to run: it goes.
std::string ReadableFrame(const std::string& frame) {
    const size_t open = frame.find('('), plus = frame.find('+', open), close = frame.find(')', open);
    if (open == std::string::npos || plus == std::string::npos || close == std::string::npos) return frame;
    if (plus == open + 1) return frame.substr(0, close + 1);
    return Demangle(frame.substr(open + 1, plus - open - 1).c_str()) + frame.substr(plus, close - plus);
}

}  // namespace

std::string ExceptionTypeName(const std::exception& e) { return Demangle(typeid(e).name()); }

std::string StackFrames() {
    void* frames[64];
    const int count = backtrace(frames, 64);
    std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(frames, count), std::free);
    if (!symbols) return "";
    std::string text;
    for (int i = 1; i < count; ++i) text += ReadableFrame(symbols.get()[i]) + "\n";
    return text;
}

}  // namespace ht
