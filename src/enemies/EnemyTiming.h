// The timing scheme every enemy shares: the Custom Nightmare's difficulty divisor, the Endless Nightmare's
// speed-up with the hours, and the random wait between two moves.
#pragma once

namespace hollowtide {

class LeveController;

namespace EnemyTiming {

/// The four values an updater walks by, in seconds of scaled game time.
struct Timing {
    float minRate = 0;
    float maxRate = 0;
    float waitBeforeAttack = 0;
    float waitBeforeMove = 0;
};

/// The pace of an enemy's first nights: one move at most, 350 s in, and none after it.
inline constexpr Timing kFirstNights{550, 600, 1000, 350};

/// ln(d + 1): a Custom Nightmare enemy's timings are divided by it.
float CustomDivisor(float difficulty);
/// `base` / `divisor`. A divisor of 0 (difficulty 0) gives +infinity: that enemy's waits never end, so he stays
/// where he is all night instead of moving every frame or stopping the game.
float Custom(float base, float divisor);
/// Each of `base` divided by ln(`difficulty` + 1).
Timing Custom(const Timing& base, float difficulty);
/// A story night's values: the two rates scaled by the difficulty's factor on the enemies, the waits as given.
Timing Story(float minRate, float maxRate, float waitBeforeAttack, float waitBeforeMove);
/// The Endless Nightmare's r: the minutes since 12 AM to the power 1/8, as three square roots.
float EndlessRoot(const LeveController& night);
/// A uniform number of seconds in [min, max], both included; +infinity when either bound is not finite.
double RandomWait(float min, float max);

/// Gives an updater its four values.
template <typename Updator>
void Apply(const Timing& timing, Updator& updator) {
    updator.MinRate = timing.minRate;
    updator.MaxRate = timing.maxRate;
    updator.WaitBeforeAttack = timing.waitBeforeAttack;
    updator.WaitBeforeMove = timing.waitBeforeMove;
}

}  // namespace EnemyTiming
}  // namespace hollowtide
