// The one random number generator of the game. Seeded, so that a seed replays a night exactly.
#pragma once

#include <cstdint>

namespace ht {

class Random {
public:
    static void InitState(uint64_t seed);
    /// An integer in [min, max); `min` when the range is empty.
    static int Range(int min, int max);
    /// A float in [min, max], both ends included.
    static float Range(float min, float max);
    /// A float in [0, 1].
    static float value();

private:
    static uint64_t Next();
    static inline uint64_t state_[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 1};
};

}  // namespace ht
