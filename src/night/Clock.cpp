/*
 * Tests for the end before waiting, so an endTime of 2 gives ticks 1 and 2 and then onFinish, and
 * an endTime of 0 finishes without a tick.
 */
#include "night/Clock.h"

#include "progress/Parameters.h"

namespace hollowtide {

Clock::Clock(std::function<void(int)> tick, std::function<void()> finish, int end)
    : endTime(end), onTick(std::move(tick)), onFinish(std::move(finish)), interval(Parameters::timeForMinute()) {}

ht::TimedRoutine Clock::TimeUpdator() {
    for (;;) {
        if (time == endTime) {
            if (onFinish) onFinish();
            co_return;
        }
        co_await interval;
        ++time;
        if (onTick) onTick(time);
    }
}

}  // namespace hollowtide
