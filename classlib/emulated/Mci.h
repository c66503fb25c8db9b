// MCI, the multimedia service, as Windows answers it: devices by the lowest free id,
// their modes and positions, notifications, and the error codes with their Japanese
// texts. The sounds themselves are the backend's (Sound.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "../core/Backend.h"

namespace cl::emulated {

// mciSendCommandA: 0 or an MCI error code.
std::uint32_t SendMciCommand(std::uint32_t deviceId, unsigned message, std::uint32_t flags,
                             backend::MciParams& params);

}  // namespace cl::emulated
