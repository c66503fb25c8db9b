// The notification area, the cursor, the foreground window and popup menus.
#include <QCoreApplication>
#include <QCursor>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>

#include <cstring>
#include <map>
#include <utility>

#include "Widgets.h"

namespace cl::backend {

using namespace qt;

namespace {

// The mouse messages the program hears from its icon, as Windows sends them.
constexpr std::intptr_t kLeftButtonDown = 0x0201, kLeftButtonUp = 0x0202, kLeftButtonDoubleClick = 0x0203;
constexpr std::intptr_t kRightButtonDown = 0x0204, kRightButtonUp = 0x0205, kMiddleButtonUp = 0x0208;
constexpr std::uint32_t kMessageFlag = 1, kIconFlag = 2, kTipFlag = 4;

struct TrayIcon {
    QSystemTrayIcon* icon = nullptr;
    std::uint32_t callbackMessage = 0;
};
// Keyed by window and id, as the shell keys them. Never destroyed, as exit may come late.
auto& trayIcons = *new std::map<std::pair<Handle, std::uint32_t>, TrayIcon>;

void Notify(Handle window, std::uint32_t id, std::intptr_t mouseMessage) {
    auto found = trayIcons.find({window, id});
    if (found == trayIcons.end() || !(found->second.callbackMessage)) return;
    const unsigned message = found->second.callbackMessage;
    Deliver([&](EventSink& sink) { sink.FormMessage(window, message, id, mouseMessage); });
}

// Qt reports the right button as it goes down (the context request); the program opens
// its menu itself from the callback it is given.
void OnActivated(Handle window, std::uint32_t id, QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
    case QSystemTrayIcon::Context:
        Notify(window, id, kRightButtonDown);
        Notify(window, id, kRightButtonUp);
        break;
    case QSystemTrayIcon::Trigger:
        Notify(window, id, kLeftButtonDown);
        Notify(window, id, kLeftButtonUp);
        break;
    case QSystemTrayIcon::DoubleClick: Notify(window, id, kLeftButtonDoubleClick); break;
    case QSystemTrayIcon::MiddleClick: Notify(window, id, kMiddleButtonUp); break;
    default: break;
    }
}

QIcon* IconOf(Handle handle) { return reinterpret_cast<QIcon*>(handle); }

void Apply(TrayIcon& entry, const NotifyIconData& data) {
    if (data.uFlags & kMessageFlag) entry.callbackMessage = data.uCallbackMessage;
    if ((data.uFlags & kIconFlag) && data.hIcon) entry.icon->setIcon(*IconOf(data.hIcon));
    if (data.uFlags & kTipFlag) {
        entry.icon->setToolTip(ToQString(AnsiToUtf8(std::string_view(data.szTip, strnlen(data.szTip, sizeof data.szTip)))));
    }
}

}  // namespace

// The desktop's tray may come and go: Qt shows the icon again on a new one by itself.
bool ShellNotifyIcon(NotifyIconMessage message, const NotifyIconData& data) {
    const auto key = std::make_pair(data.hWnd, data.uID);
    auto found = trayIcons.find(key);
    switch (message) {
    case NotifyIconMessage::Add: {
        if (found != trayIcons.end() || !ObjectOf(data.hWnd)) return false;
        TrayIcon entry{new QSystemTrayIcon(QCoreApplication::instance()), 0};
        Apply(entry, data);
        const Handle window = data.hWnd;
        const std::uint32_t id = data.uID;
        QObject::connect(entry.icon, &QSystemTrayIcon::activated,
                         [window, id](QSystemTrayIcon::ActivationReason reason) { OnActivated(window, id, reason); });
        entry.icon->show();
        trayIcons.emplace(key, entry);
        return true;
    }
    case NotifyIconMessage::Modify:
        if (found == trayIcons.end()) return false;
        Apply(found->second, data);
        return true;
    case NotifyIconMessage::Delete:
        if (found == trayIcons.end()) return false;
        found->second.icon->hide();
        delete found->second.icon;
        trayIcons.erase(found);
        return true;
    }
    return false;
}

unsigned RegisterWindowMessage(const std::string& name) {
    static std::map<std::string, unsigned> messages;
    auto [entry, added] = messages.try_emplace(name, 0xC000 + static_cast<unsigned>(messages.size()));
    return entry->second;
}

bool GetCursorPos(Point& point) {
    const QPoint at = QCursor::pos();
    point = {at.x(), at.y()};
    return true;
}

// A hidden form stays hidden; a form on show comes forward.
bool SetForegroundWindow(Handle window) {
    auto* widget = As<QWidget>(window);
    if (!widget) return false;
    if (widget->isVisible()) widget->activateWindow();
    return true;
}

Handle CreatePopupMenu(const std::vector<std::string>& captions) {
    auto* menu = new QMenu;
    int index = 0;
    for (const std::string& caption : captions) menu->addAction(ToQString(caption))->setData(index++);
    return Register(menu);
}

void DestroyPopupMenu(Handle menu) { delete As<QMenu>(menu); }

// The menu runs its own loop; the chosen item arrives afterwards through the program's
// loop, as on Windows.
void TrackPopupMenu(Handle menu, Handle, Point at) {
    auto* popup = As<QMenu>(menu);
    if (!popup) return;
    QAction* chosen = popup->exec(QPoint(at.x, at.y));
    if (!chosen) return;
    const int index = chosen->data().toInt();
    Post([menu, index] {
        if (!ObjectOf(menu)) return;
        Deliver([&](EventSink& sink) { sink.MenuItemChosen(menu, index); });
    });
}

}  // namespace cl::backend
