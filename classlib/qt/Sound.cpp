// The sounds of the native program: each opened file is a sound process (SoundProcess.h)
// that holds the file ready to play; it ends when its sound has ended or been stopped,
// so nothing of a sound runs (no process, no threads, no sound stream) while none
// plays. Opening waits until the file has been recognised and the sound is ready;
// playing does not wait, and the end is heard on the program's own loop.
#include <gst/gst.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QSocketNotifier>

#include <cerrno>
#include <cstdio>
#include <memory>

#include "../emulated/Sound.h"
#include "QtBackend.h"
#include "desktop/SoundProcess.h"

extern char** environ;

namespace cl::emulated {

using namespace backend::qt;

namespace {

constexpr int kOpenTimeoutMs = 15000, kAnswerTimeoutMs = 1000;

// The running sound process of one sound.
struct SoundProcess {
    pid_t pid = 0;
    int socket = -1;
    std::unique_ptr<QSocketNotifier> notifier;
    std::string pending;  // what has come in beyond the last whole line
};

// Starts the executable afresh as the sound process, its end of the socket as
// descriptor kSoundProcessSocket; the process id, or -1.
pid_t Spawn(const std::string& uri, std::uint32_t startMs, int socket) {
    const std::string executable = ExecutablePath(), start = std::to_string(startMs);
    if (executable.empty()) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, socket, kSoundProcessSocket);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    char* arguments[] = {const_cast<char*>(executable.c_str()), const_cast<char*>(kSoundProcessArgument),
                         const_cast<char*>(uri.c_str()), const_cast<char*>(start.c_str()), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, executable.c_str(), &actions, &attributes, arguments, environ) != 0) pid = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// The next whole line from the sound process, waiting at most `timeoutMs`; empty when
// none came (the process has gone, or is stuck).
std::string ReadLine(SoundProcess& process, int timeoutMs) {
    for (;;) {
        if (std::size_t end = process.pending.find('\n'); end != std::string::npos) {
            std::string line = process.pending.substr(0, end);
            process.pending.erase(0, end + 1);
            return line;
        }
        pollfd ready{process.socket, POLLIN, 0};
        if (::poll(&ready, 1, timeoutMs) <= 0) return {};
        char buffer[256];
        const ssize_t count = ::read(process.socket, buffer, sizeof buffer);
        if (count <= 0) return {};
        process.pending.append(buffer, static_cast<std::size_t>(count));
    }
}

// A sound process that has gone must not take the program with it: no SIGPIPE.
void Say(SoundProcess& process, char command) {
    while (::send(process.socket, &command, 1, MSG_NOSIGNAL) < 0 && errno == EINTR) {
    }
}

class ProcessSound final : public Sound {
  public:
    ProcessSound(std::string uri, SoundEnded ended) : uri_(std::move(uri)), ended_(std::move(ended)) {}
    ~ProcessSound() override { End(); }

    // Starts the sound process paused at `startMs`, learning the length.
    SoundFailure Start(std::uint32_t startMs, std::uint32_t* lengthMs) {
        int sockets[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) return SoundFailure::NoSoundOutput;
        const pid_t pid = Spawn(uri_, startMs, sockets[1]);
        ::close(sockets[1]);
        if (pid < 0) {
            ::close(sockets[0]);
            return SoundFailure::NoSoundOutput;
        }
        process_ = std::make_unique<SoundProcess>();
        process_->pid = pid;
        process_->socket = sockets[0];

        const std::string answer = ReadLine(*process_, kOpenTimeoutMs);
        unsigned value = 0;
        char kind = 0;
        if (std::sscanf(answer.c_str(), "%c %u", &kind, &value) != 2 || (kind != 'R' && kind != 'E')) {
            End();
            return SoundFailure::NoSoundOutput;
        }
        if (kind == 'E') {
            End();
            return static_cast<SoundFailure>(value);
        }
        if (lengthMs) *lengthMs = value;
        process_->notifier = std::make_unique<QSocketNotifier>(process_->socket, QSocketNotifier::Read);
        QObject::connect(process_->notifier.get(), &QSocketNotifier::activated, [this] { Listen(); });
        return SoundFailure::None;
    }

    SoundFailure Play(std::uint32_t fromMs) override {
        if (!process_) {
            if (const SoundFailure failure = Start(fromMs, nullptr); failure != SoundFailure::None) return failure;
        }
        Say(*process_, 'P');
        return SoundFailure::None;
    }

    void Stop() override { End(); }

    std::uint32_t PositionMs() override {
        if (!process_) return endedAt_;
        Say(*process_, 'Q');
        // Unasked lines that come first (the end) wait for the loop: they are kept, not lost.
        for (;;) {
            const std::string line = ReadLine(*process_, kAnswerTimeoutMs);
            unsigned position = 0;
            if (std::sscanf(line.c_str(), "Q %u", &position) == 1) return position;
            if (line.empty()) return 0;
            if (line == "D" || line == "F") {
                process_->pending.insert(0, line + "\n");
                return endedAt_;
            }
        }
    }

    void SetLength(std::uint32_t lengthMs) { endedAt_ = lengthMs; }

  private:
    // Ends the sound process at once (the sound stops with it) and collects it.
    void End() {
        if (!process_) return;
        std::unique_ptr<SoundProcess> process = std::move(process_);
        process->notifier.reset();
        ::kill(process->pid, SIGKILL);
        ::close(process->socket);
        while (::waitpid(process->pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }

    // Whatever the sound process says unasked: its sound has ended, or it has gone. An end
    // it told before going (kept by a position asked meanwhile) is no failure.
    void Listen() {
        if (!process_) return;
        char buffer[256];
        const ssize_t count = ::read(process_->socket, buffer, sizeof buffer);
        if (count > 0) process_->pending.append(buffer, static_cast<std::size_t>(count));
        while (process_->pending.find('\n') != std::string::npos) {
            const std::string line = ReadLine(*process_, 0);
            if (line == "D" || line == "F") return Finish(line == "F");
        }
        if (count <= 0) Finish(true);
    }

    void Finish(bool failed) {
        End();
        ended_(failed);
    }

    std::string uri_;
    SoundEnded ended_;
    std::unique_ptr<SoundProcess> process_;
    std::uint32_t endedAt_ = 0;  // where the sound stands once no process runs
};

}  // namespace

SoundFailure OpenSound(const std::string& pathAnsi, SoundEnded ended, OpenedSound& opened) {
    const std::optional<std::string> path = NativePath(pathAnsi);
    struct stat info{};
    if (!path || path->empty() || ::stat(path->c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return SoundFailure::FileNotFound;
    gchar* uri = gst_filename_to_uri(path->c_str(), nullptr);
    if (!uri) return SoundFailure::FileNotFound;
    auto sound = std::make_unique<ProcessSound>(uri, std::move(ended));
    g_free(uri);
    std::uint32_t length = 0;
    if (const SoundFailure failure = sound->Start(0, &length); failure != SoundFailure::None) return failure;
    sound->SetLength(length);
    opened.sound = std::move(sound);
    opened.lengthMs = length;
    return SoundFailure::None;
}

}  // namespace cl::emulated
