// The library's integer types are those of the Windows API on every backend, so that
// arithmetic that overflows on Windows overflows (and is caught) in the tests too.
#pragma once

#include <cstdint>

namespace cl {

// Windows' LONG and the spin edit's values: 32 bits, also where the C++ `long` has 64.
using Longint = std::int32_t;

}  // namespace cl
