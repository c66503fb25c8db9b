// Windows' limits on a timer's interval, for the backends that are not Windows.
#pragma once

#include <algorithm>

namespace cl::emulated {

// SetTimer raises a shorter interval to USER_TIMER_MINIMUM and lowers a longer one to
// USER_TIMER_MAXIMUM: the interval a timer really runs with.
constexpr unsigned kShortestTimerMs = 10;
constexpr unsigned kLongestTimerMs = 0x7FFFFFFF;
constexpr unsigned TimerIntervalMs(unsigned requestedMs) {
    return std::clamp(requestedMs, kShortestTimerMs, kLongestTimerMs);
}

}  // namespace cl::emulated
