// The simulated notification area, cursor, foreground window and popup menus.
#include <cstdio>
#include <cstring>

#include "World.h"
#include "classlib/WinApi.h"

namespace cl::backend {

using namespace sim::detail;

namespace {
const char* MessageName(NotifyIconMessage message) {
    switch (message) {
        case NotifyIconMessage::Add: return "Add";
        case NotifyIconMessage::Modify: return "Modify";
        case NotifyIconMessage::Delete: return "Delete";
    }
    return "?";
}

std::string Describe(const NotifyIconData& data) {
    char fields[160];
    std::snprintf(fields, sizeof fields, " cbSize=%u hWnd=%s uID=%u uFlags=%u uCallbackMessage=%u hIcon=%#llx tip=",
                  data.cbSize, data.hWnd ? WindowOf(data.hWnd).name.c_str() : "0", data.uID, data.uFlags,
                  data.uCallbackMessage, static_cast<unsigned long long>(data.hIcon));
    std::string text = fields;
    for (char c : std::string(data.szTip, strnlen(data.szTip, sizeof data.szTip))) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(c));
        text += hex;
    }
    return text;
}

// An icon takes only the fields its flags name; uFlags keeps every flag it was given.
void Apply(NotifyIconData& icon, const NotifyIconData& data) {
    if (data.uFlags & winapi::NIF_MESSAGE) icon.uCallbackMessage = data.uCallbackMessage;
    if (data.uFlags & winapi::NIF_ICON) icon.hIcon = data.hIcon;
    if (data.uFlags & winapi::NIF_TIP) std::memcpy(icon.szTip, data.szTip, sizeof icon.szTip);
    icon.uFlags |= data.uFlags;
}
}  // namespace

bool ShellNotifyIcon(NotifyIconMessage message, const NotifyIconData& data) {
    World& world = TheWorld();
    const auto key = std::make_pair(data.hWnd, data.uID);
    auto found = world.trayIcons.find(key);
    bool done = false;
    if (message == NotifyIconMessage::Add) {
        if (found == world.trayIcons.end()) {
            NotifyIconData icon;
            icon.cbSize = data.cbSize;
            icon.hWnd = data.hWnd;
            icon.uID = data.uID;
            Apply(icon, data);
            world.trayIcons.emplace(key, icon);
            done = true;
        }
    } else if (found != world.trayIcons.end()) {
        if (message == NotifyIconMessage::Modify) Apply(found->second, data);
        else world.trayIcons.erase(found);
        done = true;
    }
    Record(std::string("Shell_NotifyIcon ") + MessageName(message) + Describe(data) + (done ? "" : " failed"));
    return done;
}

unsigned RegisterWindowMessage(const std::string& name) {
    auto& messages = TheWorld().registeredMessages;
    auto found = messages.find(name);
    if (found != messages.end()) return found->second;
    unsigned id = 0xC000 + static_cast<unsigned>(messages.size());
    messages[name] = id;
    return id;
}

bool GetCursorPos(Point& point) {
    point = TheWorld().cursor;
    Record("GetCursorPos");
    return true;
}

bool SetForegroundWindow(Handle window) {
    Record("SetForegroundWindow " + WindowOf(window).name);
    return true;
}

Handle CreatePopupMenu(Handle owner, const std::vector<std::string>& captions) {
    sim::Window menu;
    menu.parent = owner;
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
    World& world = TheWorld();
    world.openMenu = menu;
    world.menuAt = at;
}

}  // namespace cl::backend

namespace sim {

using namespace detail;

std::vector<cl::backend::NotifyIconData> TrayIcons() {
    std::vector<cl::backend::NotifyIconData> icons;
    for (const auto& [key, data] : TheWorld().trayIcons) icons.push_back(data);
    return icons;
}

std::optional<std::string> TrayTip(Handle window, std::uint32_t id) {
    const auto& icons = TheWorld().trayIcons;
    auto found = icons.find({window, id});
    if (found == icons.end()) return std::nullopt;
    const char* tip = found->second.szTip;
    return cl::backend::AnsiToUtf8(std::string_view(tip, strnlen(tip, sizeof found->second.szTip)));
}

// The shell comes back after a restart: the icons are gone, and every top-level window
// hears the registered "TaskbarCreated" message.
void RecreateTaskbar() {
    World& world = TheWorld();
    world.trayIcons.clear();
    Record("TaskbarCreated");
    const unsigned message = cl::backend::RegisterWindowMessage("TaskbarCreated");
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
    if (!menu || !Dispatching()) return false;
    world.openMenu = 0;
    Record("MenuItem " + std::to_string(index));
    world.sink->MenuItemChosen(menu, index);
    return true;
}

void DismissMenu() { TheWorld().openMenu = 0; }

}  // namespace sim
