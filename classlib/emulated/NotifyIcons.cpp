/*
 * Keeps the program's notification icons in one map and has the backend show them. ShellNotifyIcon
 * looks an icon up by window and id, changes the map first, then hands the backend the stored
 * state rather than the caller's data. Numbers for registered window messages sit in a separate
 * table.
 */
#include "NotifyIcons.h"

#include <cstring>
#include <map>
#include <utility>

#include "../include/classlib/WinConstants.h"

namespace cl::emulated {

using winapi::NOTIFYICONDATAA;

namespace {

using IconKey = std::pair<backend::Handle, std::uint32_t>;

// Never destroyed: an icon may still be removed while the program ends.
std::map<IconKey, NOTIFYICONDATAA>& Icons() {
    static auto& icons = *new std::map<IconKey, NOTIFYICONDATAA>;
    return icons;
}

void Apply(NOTIFYICONDATAA& icon, const NOTIFYICONDATAA& data) {
    if (data.uFlags & winapi::NIF_MESSAGE) icon.uCallbackMessage = data.uCallbackMessage;
    if (data.uFlags & winapi::NIF_ICON) icon.hIcon = data.hIcon;
    if (data.uFlags & winapi::NIF_TIP) std::memcpy(icon.szTip, data.szTip, sizeof icon.szTip);
    icon.uFlags |= data.uFlags;
}

bool Add(const IconKey& key, const NOTIFYICONDATAA& data) {
    NOTIFYICONDATAA icon;
    icon.cbSize = data.cbSize;
    icon.hWnd = data.hWnd;
    icon.uID = data.uID;
    Apply(icon, data);
    // Stored before it is shown, so that the backend gets the map's own entry; a refusal takes it
    // out again.
    const auto [added, _] = Icons().emplace(key, icon);
    if (ShowNotifyIcon(added->second)) return true;
    Icons().erase(added);
    return false;
}

}  // namespace

bool ShellNotifyIcon(std::uint32_t message, const NOTIFYICONDATAA& data) {
    const IconKey key{data.hWnd, data.uID};
    auto found = Icons().find(key);
    if (message == winapi::NIM_ADD) return found == Icons().end() && Add(key, data);
    if (found == Icons().end()) return false;
    if (message == winapi::NIM_MODIFY) {
        Apply(found->second, data);
        UpdateNotifyIcon(found->second);
        return true;
    }
    if (message == winapi::NIM_DELETE) {
        // Copied first, as erasing destroys the entry and the backend still has to be given it.
        const NOTIFYICONDATAA removed = found->second;
        Icons().erase(found);
        RemoveNotifyIcon(removed);
        return true;
    }
    return false;
}

// The pointer stays good through modify calls, which change the entry in place, until the icon is
// deleted.
const NOTIFYICONDATAA* NotifyIcon(backend::Handle window, std::uint32_t id) {
    auto found = Icons().find({window, id});
    return found == Icons().end() ? nullptr : &found->second;
}

std::string TipOf(const NOTIFYICONDATAA& icon) {
    // The length stops at the array's size, in case the tip fills it without a terminator.
    return backend::AnsiToUtf8(std::string_view(icon.szTip, strnlen(icon.szTip, sizeof icon.szTip)));
}

}  // namespace cl::emulated

namespace cl::backend {

// RegisterWindowMessageA: the same number for the same name in every window, from 0xC000.
unsigned RegisterWindowMessage(const std::string& name) {
    static auto& messages = *new std::map<std::string, unsigned>;
    // Names are never removed, so the count gives a fresh number: 0xC000 for the first name,
    // 0xC001 for the second. A known name keeps its own.
    auto [entry, added] = messages.try_emplace(name, 0xC000 + static_cast<unsigned>(messages.size()));
    return entry->second;
}

}  // namespace cl::backend
