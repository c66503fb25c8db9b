// The shell's notification icons as Windows keeps them, for the backends that are not
// Windows (which take RegisterWindowMessage from here as it is, NotifyIcons.cpp). The
// backend only shows the icons it is told of (the functions it fills, below).
#pragma once

#include <cstdint>
#include <string>

#include "../core/Backend.h"
#include "../include/classlib/WinTypes.h"

namespace cl::emulated {

// Shell_NotifyIconA: one icon per window and id. NIM_ADD adds one that is not there yet,
// NIM_MODIFY changes one that is, NIM_DELETE removes one that is; otherwise the call
// fails and changes nothing. An icon takes only the members its flags name, and keeps
// every flag it was given.
bool ShellNotifyIcon(std::uint32_t message, const winapi::NOTIFYICONDATAA& data);
// The icon of (window, id) as the shell keeps it; null when there is none.
const winapi::NOTIFYICONDATAA* NotifyIcon(backend::Handle window, std::uint32_t id);
// The icon's tip as the user reads it (its ANSI bytes converted).
std::string TipOf(const winapi::NOTIFYICONDATAA& icon);

// --- Filled by the backend ------------------------------------------------------------
// Shows a new icon; false when it cannot (its window is gone), and the icon is not added.
bool ShowNotifyIcon(const winapi::NOTIFYICONDATAA& icon);
// The icon's members changed as a modify call's flags said.
void UpdateNotifyIcon(const winapi::NOTIFYICONDATAA& icon);
void RemoveNotifyIcon(const winapi::NOTIFYICONDATAA& icon);

}  // namespace cl::emulated
