/*
 * Turns base timings, difficulty and the clock into the waits the updaters use. Infinity stands
 * for a wait that never ends and is carried through to `RandomWait`.
 */
#include "enemies/EnemyTiming.h"

#include <cmath>
#include <limits>

#include "night/LeveController.h"
#include "progress/Parameters.h"
#include "platform/core/Random.h"

namespace hollowtide::EnemyTiming {

float CustomDivisor(float difficulty) { return std::log(difficulty + 1); }

float Custom(float base, float divisor) {
    if (divisor == 0) return std::numeric_limits<float>::infinity();
    return base / divisor;
}

Timing Custom(const Timing& base, float difficulty) {
    // At difficulty 20 the divisor is ln 21, about 3.04, so a base of {50, 55, 10, 40} becomes
    // roughly {16.4, 18.1, 3.3, 13.1}.
    const float divisor = CustomDivisor(difficulty);
    return {Custom(base.minRate, divisor), Custom(base.maxRate, divisor), Custom(base.waitBeforeAttack, divisor),
            Custom(base.waitBeforeMove, divisor)};
}

Timing Story(float minRate, float maxRate, float waitBeforeAttack, float waitBeforeMove) {
    const float m = Parameters::DifficultyEnemyParameter();
    return {minRate * m, maxRate * m, waitBeforeAttack, waitBeforeMove};
}

float EndlessRoot(const LeveController& night) {
    const float t = static_cast<float>(night.Min() + night.Hour() * 60);
    // At 256 minutes the roots go 16, 4, 2.
    return std::sqrt(std::sqrt(std::sqrt(t)));
}

double RandomWait(float min, float max) {
    // An infinite bound has no uniform range to draw from, so it is caught before `Random::Range`.
    if (!std::isfinite(min) || !std::isfinite(max)) return std::numeric_limits<double>::infinity();
    return ht::Random::Range(min, max);
}

}  // namespace hollowtide::EnemyTiming
