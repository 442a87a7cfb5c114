// Runs a call into game code so that an exception is logged instead of taking the frame down.
#pragma once

#include <exception>

#include "platform/core/Log.h"

namespace ht {

template <typename F>
void Guarded(const char* what, const std::string& where, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error("%s on '%s' failed: %s", what, where.c_str(), e.what());
    } catch (...) {
        Log::Error("%s on '%s' failed with an unknown exception", what, where.c_str());
    }
}

}  // namespace ht
