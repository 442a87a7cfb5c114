// The timing scheme every enemy shares: the Custom Nightmare's difficulty divisor, the Endless Nightmare's
// speed-up with the hours, and the random wait between two moves.
#pragma once

namespace hollowtide {

class LeveController;

namespace EnemyTiming {

/// ln(d + 1): a Custom Nightmare enemy's timings are divided by it.
float CustomDivisor(float difficulty);
/// `base` / `divisor`. A divisor of 0 (difficulty 0) gives +infinity: that enemy's waits never end, so he stays
/// where he is all night instead of moving every frame or stopping the game.
float Custom(float base, float divisor);
/// The Endless Nightmare's r: the minutes since 12 AM to the power 1/8, as three square roots.
float EndlessRoot(const LeveController& night);
/// A uniform number of seconds in [min, max], both included; +infinity when either bound is not finite.
double RandomWait(float min, float max);

}  // namespace EnemyTiming
}  // namespace hollowtide
