// The cases of the notification icon's rules (Shell_NotifyIcon's add, modify and delete)
// and the calls they make, shared by the contract's test and the check of the win32 backend.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Backend.h"

namespace contract {

// A tip as the program hands it over (code page 932) and as the user reads it.
struct NotifyIconTip {
    const char* ansi;
    const char* text;
};

using Shown = std::optional<std::string>;  // the tip of the icon shown, or nothing

struct NotifyIconCall {
    std::uint32_t message;  // NIM_ADD, NIM_MODIFY or NIM_DELETE
    std::uint32_t id;
    std::uint32_t flags;
    const NotifyIconTip* tip;  // none: an empty szTip
    bool succeeds;
    Shown shows;  // what the area shows for the id afterwards
};

// A run of calls on one window, each with the answer Windows gives and what the area then
// shows for its id, and what the area shows for ids 1 and 2 at the end.
struct NotifyIconCase {
    const char* name;
    std::vector<NotifyIconCall> calls;
    Shown first;
    Shown second;
};

const std::vector<NotifyIconCase>& NotifyIconCases();
// Makes the call on the window's icon of the call's id; Shell_NotifyIcon's answer.
bool Send(cl::backend::Handle window, const NotifyIconCall& call);
// Deletes whatever icons of ids 1 and 2 the window has.
void DeleteIcons(cl::backend::Handle window);
// "Add of id 1", for messages.
std::string Describe(const NotifyIconCall& call);

}  // namespace contract
