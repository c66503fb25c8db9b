// One running copy per key: the running copy listens on a socket in Linux's abstract
// namespace, named after the key and the user. The kernel frees the name when the process
// ends, however it ends, so a copy that crashed leaves no stale lock behind; a later start
// finds the name taken and connects to ask the running copy to come forward.
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "../../core/RunningCopyName.h"
#include "Input.h"
#include "QtBackend.h"

namespace cl::backend {

using namespace qt;

namespace {

constexpr char kRequest[] = "come forward\n";
constexpr int kRequestWaitMs = 1000;

// The same file under any of its names: the folder's real path, then the file's name.
std::string CanonicalKey(const std::string& keyAnsi) {
    const std::optional<std::string> path = NativePath(keyAnsi);
    const std::size_t slash = path ? path->find_last_of('/') : std::string::npos;
    if (slash == std::string::npos) return keyAnsi;
    char* folder = ::realpath(slash == 0 ? "/" : path->substr(0, slash).c_str(), nullptr);
    if (!folder) return *path;
    std::string canonical = std::string(folder) + path->substr(slash);
    std::free(folder);
    return canonical;
}

struct Address {
    sockaddr_un socket{};
    socklen_t length = 0;
};

// An abstract socket name (a leading zero byte): it belongs to no file.
Address AddressFor(const std::string& keyAnsi) {
    const std::string name = std::to_string(::geteuid()) + "/" + RunningCopyName(CanonicalKey(keyAnsi));
    Address address;
    address.socket.sun_family = AF_UNIX;
    std::memcpy(address.socket.sun_path + 1, name.data(), name.size());
    address.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    return address;
}

// Anyone may take a name in the abstract namespace: only a process of this user counts.
bool OfThisUser(int socket) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
}

bool ReadsRequest(int socket) {
    std::string received;
    char buffer[64];
    while (received.size() < sizeof kRequest - 1) {
        pollfd ready{socket, POLLIN, 0};
        if (::poll(&ready, 1, kRequestWaitMs) <= 0) return false;
        const ssize_t count = ::read(socket, buffer, sizeof buffer);
        if (count <= 0) return false;
        received.append(buffer, static_cast<std::size_t>(count));
    }
    return received.starts_with(kRequest);
}

void Answer(int listening) {
    const int caller = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
    if (caller < 0) return;
    const bool called = OfThisUser(caller) && ReadsRequest(caller);
    ::close(caller);
    if (!called) return;
    ForegroundHandedOver();
    Deliver([](EventSink& sink) { sink.CalledByAnotherStart(); });
}

}  // namespace

// The socket is closed on exec, so that no sound process the program starts holds the
// name after the program has ended.
bool ClaimRunningCopy(const std::string& keyAnsi) {
    const int listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listening < 0) return true;
    const Address address = AddressFor(keyAnsi);
    if (::bind(listening, reinterpret_cast<const sockaddr*>(&address.socket), address.length) != 0) {
        const bool taken = errno == EADDRINUSE;
        ::close(listening);
        return !taken;
    }
    if (::listen(listening, SOMAXCONN) != 0) {
        ::close(listening);
        return true;
    }
    auto* notifier = new QSocketNotifier(listening, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, [listening] { Answer(listening); });
    return true;
}

// The request waits in the socket until the running copy's loop takes it, also after
// this process has ended.
bool CallRunningCopy(const std::string& keyAnsi) {
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) return false;
    const Address address = AddressFor(keyAnsi);
    const bool called = ::connect(socket, reinterpret_cast<const sockaddr*>(&address.socket), address.length) == 0 &&
                        OfThisUser(socket) &&
                        ::send(socket, kRequest, sizeof kRequest - 1, MSG_NOSIGNAL) == sizeof kRequest - 1;
    ::close(socket);
    return called;
}

}  // namespace cl::backend
