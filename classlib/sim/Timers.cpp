// The virtual clock and the timers it fires.
#include "World.h"

namespace cl::backend {

using namespace sim::detail;

bool StartTimer(unsigned timerId, unsigned intervalMs) {
    World& world = TheWorld();
    if (world.refuseTimers && world.allowedTimerStarts-- <= 0) {
        Record("StartTimer " + std::to_string(timerId) + " " + std::to_string(intervalMs) + " refused");
        return false;
    }
    world.timers[timerId] = {intervalMs, world.now + intervalMs, ++world.timerStarts};
    Record("StartTimer " + std::to_string(timerId) + " " + std::to_string(intervalMs));
    return true;
}

void StopTimer(unsigned timerId) {
    if (TheWorld().timers.erase(timerId)) Record("StopTimer " + std::to_string(timerId));
}

}  // namespace cl::backend

namespace sim {

using namespace detail;

std::int64_t Now() { return TheWorld().now; }

// Fires, one at a time, the timer that falls due first; a handler may stop or restart
// timers (its own included), so the next one is looked up afresh after each tick.
void Advance(std::int64_t ms) {
    World& world = TheWorld();
    const std::int64_t target = world.now + ms;
    for (;;) {
        if (!Dispatching()) break;
        unsigned next = 0;
        const Timer* first = nullptr;
        for (const auto& [id, timer] : world.timers) {
            if (timer.due > target) continue;
            if (!first || timer.due < first->due || (timer.due == first->due && timer.order < first->order)) {
                first = &timer;
                next = id;
            }
        }
        if (!first) break;
        world.now = first->due;
        world.timers[next].due += world.timers[next].interval;
        world.sink->TimerTick(next);
    }
    if (world.now < target) world.now = target;
}

bool TimerRunning(unsigned id) { return TheWorld().timers.count(id) != 0; }
int RunningTimerCount() { return static_cast<int>(TheWorld().timers.size()); }
void RefuseTimers(bool refuse, int allowedStarts) {
    TheWorld().refuseTimers = refuse;
    TheWorld().allowedTimerStarts = allowedStarts;
}

}  // namespace sim
