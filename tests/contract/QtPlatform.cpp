#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QSystemTrayIcon>
#include <QWidget>

#include <sys/syscall.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <utility>

#include "Platform.h"
#include "qt/testing/Tray.h"

// The backend's calls of fsync come here first (the executable's own definition wins
// over the C library's), are counted, and then made.
namespace {
int fsyncCalls = 0;
}
extern "C" int fsync(int fd) {
    ++fsyncCalls;
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

int contract::DiskSyncs() { return fsyncCalls; }

void contract::Prepare() {
    static int argc = 1;
    static char name[] = "contract_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QApplication(argc, argv);
}

void contract::Pass(int ms) {
    Prepare();
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, ms);
}

// The notification area is seen from outside, on the X display: an icon is shown when the
// window at its place on the screen is one of ours, docked inside a window of the host
// that owns the tray's selection. Its tip is the one that window shows.
namespace {

// How long a host may take to dock an icon just shown.
constexpr int kDockingMs = 10000;

template <typename Reply>
std::unique_ptr<Reply, decltype(&std::free)> Owned(Reply* reply) {
    return {reply, &std::free};
}

xcb_connection_t* XConnection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Every window id carries its X client's base above the resource mask.
std::uint32_t ClientOf(xcb_connection_t* x, xcb_window_t window) {
    return window & ~xcb_get_setup(x)->resource_id_mask;
}
bool Ours(xcb_connection_t* x, xcb_window_t window) {
    return ClientOf(x, window) == xcb_get_setup(x)->resource_id_base;
}

// The X client that owns the tray's selection; none without a notification area.
std::optional<std::uint32_t> TrayHost(xcb_connection_t* x) {
    static constexpr char kSelection[] = "_NET_SYSTEM_TRAY_S0";
    auto atom = Owned(xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, sizeof kSelection - 1, kSelection), nullptr));
    if (!atom) return std::nullopt;
    auto owner = Owned(xcb_get_selection_owner_reply(x, xcb_get_selection_owner(x, atom->atom), nullptr));
    if (!owner || owner->owner == XCB_NONE) return std::nullopt;
    return ClientOf(x, owner->owner);
}

// The window of ours that the screen shows at a point, inside a window of the tray's host.
std::optional<xcb_window_t> DockedAt(xcb_connection_t* x, QPoint at) {
    const auto host = TrayHost(x);
    if (!host) return std::nullopt;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    xcb_window_t window = root;
    bool insideHost = false;
    for (;;) {
        auto below = Owned(xcb_translate_coordinates_reply(
            x, xcb_translate_coordinates(x, root, window, static_cast<std::int16_t>(at.x()), static_cast<std::int16_t>(at.y())),
            nullptr));
        if (!below || below->child == XCB_NONE) break;
        window = below->child;
        insideHost = insideHost || ClientOf(x, window) == *host;
    }
    if (window == root || !insideHost || !Ours(x, window)) return std::nullopt;
    return window;
}

// A window once docked that is still on show inside a window of the tray's host.
bool StillDocked(xcb_connection_t* x, xcb_window_t window) {
    const auto host = TrayHost(x);
    auto attributes = Owned(xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, window), nullptr));
    if (!host || !attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) return false;
    for (xcb_window_t at = window; at != XCB_NONE;) {
        auto tree = Owned(xcb_query_tree_reply(x, xcb_query_tree(x, at), nullptr));
        if (!tree) return false;
        at = tree->parent;
        if (at != XCB_NONE && ClientOf(x, at) == *host) return true;
    }
    return false;
}

std::string TipOf(xcb_window_t window) {
    const QWidget* widget = QWidget::find(window);
    return widget ? widget->toolTip().toStdString() : std::string();
}

}  // namespace

std::optional<std::string> contract::NotificationAreaShows(cl::backend::Handle window, std::uint32_t id) {
    // Where the area showed each icon, to see whether it still does once the backend has
    // let it go.
    static auto& docked = *new std::map<std::pair<cl::backend::Handle, std::uint32_t>, xcb_window_t>;
    xcb_connection_t* x = XConnection();
    if (!x) return std::nullopt;
    const auto key = std::make_pair(window, id);
    const QDeadlineTimer deadline(kDockingMs);
    for (;;) {
        const QSystemTrayIcon* icon = cl::backend::qt::NotificationIcon(window, id);
        if (!icon || !icon->isVisible()) break;
        const QRect place = icon->geometry();
        // Until the area has made room for a second icon, the place Qt reports for it can
        // still be on the first one: a window docked for another icon is not this one's.
        auto shown = place.isEmpty() ? std::nullopt : DockedAt(x, place.center());
        const auto another = [&](const auto& entry) { return entry.first != key && entry.second == shown; };
        if (shown && std::ranges::none_of(docked, another)) {
            docked[key] = *shown;
            return TipOf(*shown);
        }
        if (deadline.hasExpired()) break;
        Pass(50);
    }
    auto before = docked.find(key);
    if (before != docked.end() && StillDocked(x, before->second)) return TipOf(before->second);
    return std::nullopt;
}
