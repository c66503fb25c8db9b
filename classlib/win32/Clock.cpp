/*
 * Reads the local wall-clock time from Windows, to the millisecond.
 */
#include "Win32.h"

namespace cl::backend {

LocalTime GetLocalTime() {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    return {now.wHour, now.wMinute, now.wSecond, now.wMilliseconds};
}

}  // namespace cl::backend
