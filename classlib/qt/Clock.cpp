/*
 * Reads the system's real-time clock as local time, cutting its nanoseconds down to whole
 * milliseconds.
 */
#include <ctime>

#include "QtBackend.h"

namespace cl::backend {

LocalTime GetLocalTime() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    return {local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(now.tv_nsec / 1000000)};
}

}  // namespace cl::backend
