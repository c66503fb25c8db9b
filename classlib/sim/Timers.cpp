// The virtual clock and the timers it fires; moving it on pumps the program's loop
// (MessageLoop.cpp).
#include <algorithm>

#include "../emulated/Timers.h"
#include "World.h"

namespace cl::backend {

using namespace sim::detail;

bool StartTimer(unsigned timerId, unsigned requestedMs) {
    World& world = TheWorld();
    const unsigned intervalMs = emulated::TimerIntervalMs(requestedMs);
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

// Fires, one at a time, the timer or sound end that falls due first; a handler may stop
// or restart timers (its own included), so the next one is looked up afresh after each.
// A sound's end comes before a timer due at the same moment.
void Advance(std::int64_t ms) {
    World& world = TheWorld();
    const std::int64_t target = world.now + ms;
    for (;;) {
        RunPosted();
        if (!Dispatching()) break;
        const PlayingSound* sound = nullptr;
        for (const auto& [key, playing] : world.playingSounds)
            if (playing.endsAt <= target && (!sound || playing.endsAt < sound->endsAt ||
                                             (playing.endsAt == sound->endsAt && playing.order < sound->order)))
                sound = &playing;
        unsigned next = 0;
        const Timer* first = nullptr;
        for (const auto& [id, timer] : world.timers) {
            if (timer.due > target) continue;
            if (!first || timer.due < first->due || (timer.due == first->due && timer.order < first->order)) {
                first = &timer;
                next = id;
            }
        }
        if (sound && (!first || sound->endsAt <= first->due)) {
            world.now = std::max(world.now, sound->endsAt);
            std::function<void()> end = sound->end;
            end();
            continue;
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
