// The notification area, the cursor, the foreground window and popup menus.
//
// Every icon publishes a menu (QSystemTrayIcon::setContextMenu): StatusNotifierItem hosts
// fetch and draw it themselves over D-Bus, and an XEmbed tray has Qt pop it up at the
// pointer. Just before any of them shows it, the program hears the right-button press
// it would hear on Windows and runs its own handling, whose popup then fills the shown
// menu instead of opening a second one. A host that asks for the menu by a ContextMenu
// call instead has the press delivered after the call has been answered, and the
// program's popup opens on its own. The icons themselves, and what each holds, follow
// the shell's emulated rules (emulated/NotifyIcons.h); this file shows them.
#include <QCoreApplication>
#include <QCursor>
#include <QIcon>
#include <QMenu>
#include <QMessageBox>
#include <QSystemTrayIcon>
#include <QTimer>

#include <cstring>
#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

#include "../emulated/NotifyIcons.h"
#include "desktop/NotificationArea.h"
#include "TrayIcons.h"
#include "Widgets.h"
#include "../include/classlib/WinConstants.h"

namespace cl::backend {

using namespace qt;
using winapi::NOTIFYICONDATAA;

namespace {

// How often a program started without a notification area looks for one.
constexpr int kTrayPollMs = 2000;

auto& trayIcons = TrayIcons();
// The window each popup menu belongs to.
auto& menuOwners = *new std::map<Handle, Handle>;
// The icon whose host is showing its menu right now, while the press is delivered.
TrayIcon* hostAsking = nullptr;
bool noTrayNoticeShown = false;

void Notify(const TrayKey& key, std::intptr_t mouseMessage) {
    const NOTIFYICONDATAA* record = emulated::NotifyIcon(key.first, key.second);
    if (!record || !record->uCallbackMessage) return;
    const unsigned message = record->uCallbackMessage;
    Deliver([&](EventSink& sink) { sink.FormMessage(key.first, message, key.second, mouseMessage); });
}

// Later, from the program's loop: a host's D-Bus call is answered first.
void NotifyLater(const TrayKey& key, std::initializer_list<std::intptr_t> mouseMessages) {
    std::vector<std::intptr_t> messages(mouseMessages);
    Post([key, messages] {
        for (std::intptr_t message : messages) Notify(key, message);
    });
}

void OnActivated(const TrayKey& key, QSystemTrayIcon::ActivationReason reason) {
    using namespace winapi;
    switch (reason) {
    case QSystemTrayIcon::Context: {
        // An XEmbed tray has just popped the published menu up itself.
        auto found = trayIcons.find(key);
        if (found == trayIcons.end() || found->second.published->isVisible()) return;
        NotifyLater(key, {WM_RBUTTONDOWN, WM_RBUTTONUP});
        break;
    }
    case QSystemTrayIcon::Trigger: NotifyLater(key, {WM_LBUTTONDOWN, WM_LBUTTONUP}); break;
    case QSystemTrayIcon::DoubleClick: NotifyLater(key, {WM_LBUTTONDBLCLK}); break;
    case QSystemTrayIcon::MiddleClick: NotifyLater(key, {WM_MBUTTONUP}); break;
    default: break;
    }
}

std::vector<QString> CaptionsOf(const QMenu* menu) {
    std::vector<QString> captions;
    for (const QAction* action : menu->actions()) captions.push_back(action->text());
    return captions;
}

// The published menu takes the items of a program's menu; unchanged items stay as they
// are, so that a host showing them sees no new layout.
void Publish(TrayIcon& entry, Handle menu) {
    entry.shownMenu = menu;
    auto* source = As<QMenu>(menu);
    const std::vector<QString> wanted = source ? CaptionsOf(source) : std::vector<QString>{};
    if (CaptionsOf(entry.published) == wanted) return;
    entry.published->clear();
    int index = 0;
    for (const QString& caption : wanted) entry.published->addAction(caption)->setData(index++);
}

// Before any popup, an icon's menu is the one menu of its window.
void PublishOwnersMenu(TrayIcon& entry, Handle window) {
    for (const auto& [menu, owner] : menuOwners) {
        if (owner == window) {
            Publish(entry, menu);
            return;
        }
    }
}

// A host is about to show the menu: the program hears the press and pops its menu up,
// which TrackPopupMenu turns into the published menu's items.
void OnHostAboutToShow(const TrayKey& key) {
    auto found = trayIcons.find(key);
    if (found == trayIcons.end()) return;
    hostAsking = &found->second;
    Notify(key, winapi::WM_RBUTTONDOWN);
    hostAsking = nullptr;
    Notify(key, winapi::WM_RBUTTONUP);
}

void OnPublishedItem(const TrayKey& key, QAction* action) {
    auto found = trayIcons.find(key);
    if (found == trayIcons.end()) return;
    const Handle menu = found->second.shownMenu;
    const int index = action->data().toInt();
    Post([menu, index] {
        if (!ObjectOf(menu)) return;
        Deliver([&](EventSink& sink) { sink.MenuItemChosen(menu, index); });
    });
}

// Told once per run, without stopping anything: breaks come as ever, and the icon shows
// as soon as a notification area appears.
void TellNoNotificationArea(const QString& caption) {
    if (noTrayNoticeShown) return;
    noTrayNoticeShown = true;
    auto* box = new QMessageBox(
        QMessageBox::Information, caption,
        QStringLiteral("通知領域（システムトレイ）が見つからないため、アイコンを表示できません。\n\n"
                       "アイコンの右クリックメニューを使うには、通知領域のあるパネル"
                       "（Xfce や LXQt のパネル、GNOME では AppIndicator 拡張機能など）を"
                       "用意してください。通知領域が現れると、アイコンはすぐに表示されます。\n\n"
                       "休憩の時間はこのまま計っています。"),
        QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->setTextFormat(Qt::PlainText);
    box->show();
}

void CreatePublishedMenu(const TrayKey& key, TrayIcon& entry) {
    entry.published = new QMenu;
    PublishOwnersMenu(entry, key.first);
    QObject::connect(entry.published, &QMenu::aboutToShow, [key] { OnHostAboutToShow(key); });
    QObject::connect(entry.published, &QMenu::triggered, [key](QAction* action) { OnPublishedItem(key, action); });
}

QIcon* IconOf(Handle handle) { return reinterpret_cast<QIcon*>(handle); }

// The picture and the tip that the shell's record holds.
void ShowRecord(QSystemTrayIcon& icon, const NOTIFYICONDATAA& record) {
    if (record.hIcon) icon.setIcon(*IconOf(record.hIcon));
    icon.setToolTip(ToQString(emulated::TipOf(record)));
}

void CreateQtIcon(const TrayKey& key, TrayIcon& entry, const NOTIFYICONDATAA& record) {
    entry.icon = new QSystemTrayIcon(QCoreApplication::instance());
    entry.icon->setContextMenu(entry.published);
    ShowRecord(*entry.icon, record);
    QObject::connect(entry.icon, &QSystemTrayIcon::activated,
                     [key](QSystemTrayIcon::ActivationReason reason) { OnActivated(key, reason); });
    entry.icon->show();
}

void Destroy(TrayIcon& entry) {
    if (entry.icon) entry.icon->hide();
    delete entry.icon;
    delete entry.published;
    delete entry.trayWatch;
}

// Qt never shows an icon made while there was no tray, and settles on a tray's protocol
// the first time it is asked: the icon is made once a notification area has appeared.
void WatchForNotificationArea(const TrayKey& key, TrayIcon& entry) {
    entry.trayWatch = new QTimer;
    entry.trayWatch->setInterval(kTrayPollMs);
    QObject::connect(entry.trayWatch, &QTimer::timeout, [key] {
        auto found = trayIcons.find(key);
        const NOTIFYICONDATAA* record = emulated::NotifyIcon(key.first, key.second);
        if (found == trayIcons.end() || !record || !NotificationAreaPresent()) return;
        TrayIcon& appeared = found->second;
        appeared.trayWatch->deleteLater();
        appeared.trayWatch = nullptr;
        CreateQtIcon(key, appeared, *record);
    });
    entry.trayWatch->start();
}

}  // namespace

std::map<qt::TrayKey, qt::TrayIcon>& qt::TrayIcons() {
    static auto& icons = *new std::map<TrayKey, TrayIcon>;
    return icons;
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

Handle CreatePopupMenu(Handle owner, const std::vector<std::string>& captions) {
    auto* menu = new QMenu;
    int index = 0;
    for (const std::string& caption : captions) menu->addAction(ToQString(caption))->setData(index++);
    const Handle handle = Register(menu);
    menuOwners[handle] = owner;
    for (auto& [key, entry] : trayIcons) {
        if (key.first == owner && entry.published && !entry.shownMenu) Publish(entry, handle);
    }
    return handle;
}

void DestroyPopupMenu(Handle menu) {
    menuOwners.erase(menu);
    for (auto& [key, entry] : trayIcons) {
        if (entry.shownMenu == menu && entry.published) Publish(entry, 0);
    }
    delete As<QMenu>(menu);
}

// While a host shows an icon's menu, the popup becomes that menu. Otherwise the menu runs
// its own loop, and the chosen item arrives afterwards through the program's loop, as on
// Windows.
void TrackPopupMenu(Handle menu, Handle, Point at) {
    if (hostAsking) {
        Publish(*hostAsking, menu);
        return;
    }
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

namespace cl::emulated {

using namespace backend;

// The desktop's tray may come and go: Qt shows the icon again on a new one by itself.
bool ShowNotifyIcon(const NOTIFYICONDATAA& icon) {
    if (!ObjectOf(icon.hWnd)) return false;
    const TrayKey key{icon.hWnd, icon.uID};
    TrayIcon& entry = trayIcons[key];
    CreatePublishedMenu(key, entry);
    if (NotificationAreaPresent()) {
        CreateQtIcon(key, entry, icon);
    } else {
        TellNoNotificationArea(ToQString(TipOf(icon)));
        WatchForNotificationArea(key, entry);
    }
    return true;
}

void UpdateNotifyIcon(const NOTIFYICONDATAA& icon) {
    auto found = trayIcons.find({icon.hWnd, icon.uID});
    if (found != trayIcons.end() && found->second.icon) ShowRecord(*found->second.icon, icon);
}

void RemoveNotifyIcon(const NOTIFYICONDATAA& icon) {
    auto found = trayIcons.find({icon.hWnd, icon.uID});
    if (found == trayIcons.end()) return;
    Destroy(found->second);
    trayIcons.erase(found);
}

}  // namespace cl::emulated
