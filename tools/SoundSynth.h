// What the asset generators share: their one argument, and noise that is the same on every machine. (The sounds
// themselves are made by the scripts in tools/sound.)
#pragma once

#include <cstdint>
#include <cstdio>

namespace ht::tools {

inline constexpr double kPi = 3.14159265358979323846;

/// The content folder every generator takes as its one argument; null, after a usage line, without it.
inline const char* AssetsDirArgument(int argc, char** argv) {
    if (argc == 2) return argv[1];
    std::fprintf(stderr, "usage: %s ASSETS_DIR\n", argv[0]);
    return nullptr;
}

// A tiny linear congruential generator.
struct Noise {
    uint32_t state = 12345;
    double Next() {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / double(1 << 24) * 2 - 1;
    }
};

}  // namespace ht::tools
