// The simulated notification area, cursor, foreground window and popup menus. The icons
// follow the shell's emulated rules (emulated/NotifyIcons.h); this file adds the log.
#include <cstdio>
#include <cstring>

#include "../emulated/NotifyIcons.h"
#include "World.h"
#include "../include/classlib/WinConstants.h"

namespace cl::emulated {

using namespace sim::detail;

// Stores just the pair of window and uID, so adding the same pair twice leaves one entry; the
// icon's contents are read back through NotifyIcon.
bool ShowNotifyIcon(const winapi::NOTIFYICONDATAA& icon) {
    TheWorld().trayIcons.insert({icon.hWnd, icon.uID});
    return true;
}

// Nothing to change here: the set holds identities only, and TrayIcons and TrayTip fetch the
// contents afresh at each call.
void UpdateNotifyIcon(const winapi::NOTIFYICONDATAA&) {}

void RemoveNotifyIcon(const winapi::NOTIFYICONDATAA& icon) { TheWorld().trayIcons.erase({icon.hWnd, icon.uID}); }

}  // namespace cl::emulated

namespace sim::detail {

void ForgetTrayIcons() {
    // Walks a copy of the set, because RemoveNotifyIcon erases from the set itself and would
    // invalidate the iterator in use.
    for (const auto& [window, id] : std::set(TheWorld().trayIcons)) {
        cl::winapi::NOTIFYICONDATAA icon;
        icon.hWnd = window;
        icon.uID = id;
        // Goes to the emulated shell directly, not through the backend's ShellNotifyIcon, so the
        // icons vanish without a Delete line in the log.
        cl::emulated::ShellNotifyIcon(cl::winapi::NIM_DELETE, icon);
    }
}

}  // namespace sim::detail

namespace cl::backend {

using namespace sim::detail;
using winapi::NOTIFYICONDATAA;

namespace {
const char* MessageName(std::uint32_t message) {
    switch (message) {
        case winapi::NIM_ADD: return "Add";
        case winapi::NIM_MODIFY: return "Modify";
        case winapi::NIM_DELETE: return "Delete";
    }
    return "?";
}

std::string Describe(const NOTIFYICONDATAA& data) {
    char fields[160];
    // A zero hWnd is written as "0" without asking WindowOf, which needs a window to look up.
    // snprintf cuts the text to what fits in the buffer.
    std::snprintf(fields, sizeof fields, " cbSize=%u hWnd=%s uID=%u uFlags=%u uCallbackMessage=%u hIcon=%#llx tip=",
                  data.cbSize, data.hWnd ? WindowOf(data.hWnd).name.c_str() : "0", data.uID, data.uFlags,
                  data.uCallbackMessage, static_cast<unsigned long long>(data.hIcon));
    std::string text = fields;
    // The tip may fill its array without a terminator, so strnlen bounds the read by the array's
    // size.
    for (char c : std::string(data.szTip, strnlen(data.szTip, sizeof data.szTip))) {
        char hex[4];
        // Hex keeps the log ASCII whatever the code page: "A" becomes 41. Without the cast a byte
        // such as 0x83 could be sign-extended to ffffff83 and cut to "fff".
        std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(c));
        text += hex;
    }
    return text;
}
}  // namespace

// The seam's call, not emulated/SeamCalls.cpp's: the shell's answer, written into the log.
bool ShellNotifyIcon(std::uint32_t message, const NOTIFYICONDATAA& data) {
    const bool done = emulated::ShellNotifyIcon(message, data);
    Record(std::string("Shell_NotifyIcon ") + MessageName(message) + Describe(data) + (done ? "" : " failed"));
    return done;
}

bool GetCursorPos(Point& point) {
    point = TheWorld().cursor;
    Record("GetCursorPos");
    return true;
}

bool SetForegroundWindow(Handle window) {
    // Only logged: the active form and the stacking order stay as they were.
    Record("SetForegroundWindow " + WindowOf(window).name);
    return true;
}

Handle CreatePopupMenu(Handle owner, const std::vector<std::string>& captions) {
    sim::Window menu;
    menu.parent = owner;
    // Menus share the windows' handle counter and map, so WindowOf finds them and MenusOf can pick
    // them out by owner.
    menu.handle = TheWorld().nextHandle++;
    menu.kind = sim::WindowKind::Menu;
    menu.name = "PopupMenu";
    menu.items = captions;
    TheWorld().windows[menu.handle] = menu;
    return menu.handle;
}

void DestroyPopupMenu(Handle menu) { TheWorld().windows.erase(menu); }

void TrackPopupMenu(Handle menu, Handle owner, Point at) {
    Record("TrackPopupMenu " + WindowOf(owner).name + " " + std::to_string(at.x) + "," + std::to_string(at.y));
    // Returns at once, without waiting for a choice; the menu stays on show until ChooseMenuItem
    // or DismissMenu.
    World& world = TheWorld();
    world.openMenu = menu;
    world.menuAt = at;
}

}  // namespace cl::backend

namespace sim {

using namespace detail;

std::vector<cl::winapi::NOTIFYICONDATAA> TrayIcons() {
    std::vector<cl::winapi::NOTIFYICONDATAA> icons;
    // Dereferenced unchecked, so each pair in the set must also be known to the emulated shell.
    // TrayTip takes its pair from the caller and therefore checks.
    for (const auto& [window, id] : TheWorld().trayIcons) icons.push_back(*cl::emulated::NotifyIcon(window, id));
    return icons;
}

std::optional<std::string> TrayTip(Handle window, std::uint32_t id) {
    const cl::winapi::NOTIFYICONDATAA* icon = cl::emulated::NotifyIcon(window, id);
    if (!icon) return std::nullopt;
    return cl::emulated::TipOf(*icon);
}

// The shell comes back after a restart: the icons are gone, and every top-level window
// hears the registered "TaskbarCreated" message.
void RecreateTaskbar() {
    World& world = TheWorld();
    // The icons go before the message is sent; the other way round, an icon that a form adds again
    // in answer would be wiped too.
    ForgetTrayIcons();
    Record("TaskbarCreated");
    const unsigned message = cl::backend::RegisterWindowMessage("TaskbarCreated");
    // The handles are gathered first, since a form's handler may create or destroy windows and so
    // disturb a walk over the map.
    std::vector<Handle> forms;
    for (const auto& [handle, window] : world.windows)
        if (window.kind == WindowKind::Form) forms.push_back(handle);
    for (Handle form : forms) SendMessage(form, message, 0, 0);
}

void SetCursorPos(int x, int y) { TheWorld().cursor = {x, y}; }

std::vector<std::string> OpenMenu() {
    World& world = TheWorld();
    if (!world.openMenu) return {};
    return WindowOf(world.openMenu).items;
}

cl::backend::Point OpenMenuPosition() { return TheWorld().menuAt; }

std::vector<std::vector<std::string>> MenusOf(Handle window) {
    std::vector<std::vector<std::string>> menus;
    for (const auto& [handle, candidate] : TheWorld().windows) {
        if (candidate.kind == WindowKind::Menu && candidate.parent == window) menus.push_back(candidate.items);
    }
    return menus;
}

bool ChooseMenuItem(int index) {
    World& world = TheWorld();
    Handle menu = world.openMenu;
    // While the loop is not dispatching the choice is refused and the menu stays open.
    if (!menu || !Dispatching()) return false;
    // Closed before the program hears of the choice, so that a menu opened by its handler is not
    // closed again here.
    world.openMenu = 0;
    Record("MenuItem " + std::to_string(index));
    UserInput();
    world.sink->MenuItemChosen(menu, index);
    return true;
}

void DismissMenu() { TheWorld().openMenu = 0; }

}  // namespace sim
