// The seam's calls that the emulated rules answer as they are, for a backend that adds
// nothing of its own to them (qt). The simulated platform defines these itself instead:
// it writes each call into its log of platform calls and fails the file steps a test
// asks to fail (sim/Files.cpp, Shell.cpp, Mci.cpp).
#include "FileSystem.h"
#include "Mci.h"
#include "NotifyIcons.h"

namespace cl::backend {

FileHandle OpenFile(const std::string& pathAnsi, FileMode mode) { return emulated::OpenFile(pathAnsi, mode); }

bool ReplaceFile(const std::string& fromAnsi, const std::string& toAnsi) {
    return emulated::ReplaceFile(fromAnsi, toAnsi);
}

bool DeleteFile(const std::string& pathAnsi) { return emulated::DeleteFile(pathAnsi); }

bool ShellNotifyIcon(std::uint32_t message, const winapi::NOTIFYICONDATAA& data) {
    return emulated::ShellNotifyIcon(message, data);
}

std::uint32_t MciSendCommand(std::uint32_t deviceId, unsigned message, std::uint32_t flags, MciParams& params) {
    return emulated::SendMciCommand(deviceId, message, flags, params);
}

}  // namespace cl::backend
