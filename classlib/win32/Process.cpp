#include "Win32.h"

namespace cl::backend {

Handle LoadMainIcon() {
    return reinterpret_cast<Handle>(LoadIconW(GetModuleHandleW(nullptr), L"MAINICON"));
}

// A long path does not fit MAX_PATH; a filled buffer means the name was cut.
std::string ModuleFileNameAnsi() {
    std::string name(MAX_PATH, '\0');
    for (;;) {
        DWORD length = GetModuleFileNameA(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) return {};
        if (length < name.size()) {
            name.resize(length);
            return name;
        }
        name.resize(name.size() * 2);
    }
}

std::string SettingsFileLocationAnsi(const std::string& besideExecutableAnsi) { return besideExecutableAnsi; }

}  // namespace cl::backend
