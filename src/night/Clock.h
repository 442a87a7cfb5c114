// The night's minute counter: one tick per clock minute of scaled game time, and the end of the night at
// `endTime` (never when it is -1).
#pragma once

#include <functional>

#include "platform/core/TimedRoutine.h"

namespace hollowtide {

class Clock {
public:
    Clock(std::function<void(int)> onTick, std::function<void()> onFinish, int endTime);

    /// The routine that counts the minutes; the caller starts it on a host.
    ht::TimedRoutine TimeUpdator();

    int time = 0;
    int endTime = -1;
    std::function<void(int)> onTick;
    std::function<void()> onFinish;
    /// The length of a clock minute, read once when the clock is built.
    ht::WaitForSeconds interval;
};

}  // namespace hollowtide
