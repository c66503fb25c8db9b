/*
 * Asks the session bus first and the X server only if the bus says no; nothing is cached, so each
 * call sees the desktop as it is now.
 */
#include "desktop/NotificationArea.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace cl::backend::qt {

namespace {

const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");

bool StatusNotifierHostRegistered() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The connection test comes first because interface() is null on a bus that is not connected.
    if (!bus.isConnected() || !bus.interface()->isServiceRegistered(kWatcher)) return false;
    QDBusInterface watcher(kWatcher, QStringLiteral("/StatusNotifierWatcher"), kWatcher, bus);
    // A watcher may run with no host to draw items, so its name alone is not enough; an unreadable
    // property counts as false.
    return watcher.property("IsStatusNotifierHostRegistered").toBool();
}

// The tray of the first screen owns the selection _NET_SYSTEM_TRAY_S0.
bool XEmbedTrayPresent() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return false;
    xcb_connection_t* connection = x11->connection();
    static constexpr char kSelection[] = "_NET_SYSTEM_TRAY_S0";
    // The length leaves out the terminating zero: 20 bytes, 19 sent. xcb allocates replies with
    // malloc, hence std::free.
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof kSelection - 1, kSelection), nullptr),
        &std::free);
    if (!atom) return false;
    std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr), &std::free);
    return owner && owner->owner != XCB_NONE;
}

}  // namespace

bool NotificationAreaPresent() { return StatusNotifierHostRegistered() || XEmbedTrayPresent(); }

}  // namespace cl::backend::qt
