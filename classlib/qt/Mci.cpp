// The media player's device. Each open device is a sound process (SoundProcess.h) that
// holds the file ready to play; it ends when its sound has ended or been stopped, so
// nothing of a sound runs (no process, no threads, no sound stream) while none plays.
// Open waits until the file has been recognised and the sound is ready; play does not
// wait, and the end is heard on the program's own loop.
#include <gst/gst.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QSocketNotifier>

#include <cstdio>
#include <map>
#include <memory>

#include "QtBackend.h"
#include "SoundProcess.h"
#include "classlib/MPlayer.h"

namespace cl::backend {

using namespace cl::mci;
using namespace qt;

namespace {

// The MCI error codes this device reports beside the sound process's, and their texts.
constexpr std::uint32_t kInvalidDeviceId = 257;
constexpr std::uint32_t kUnrecognizedCommand = 261;
constexpr std::uint32_t kUnsupportedFunction = 274;
constexpr std::uint32_t kFilenameRequired = 304;

constexpr std::uintptr_t kNotifySuccessful = 1, kNotifyAborted = 4, kNotifyFailure = 8;
constexpr int kOpenTimeoutMs = 15000, kAnswerTimeoutMs = 1000;

struct SoundProcess {
    pid_t pid = 0;
    int socket = -1;
    std::unique_ptr<QSocketNotifier> notifier;
    std::string pending;  // what has come in beyond the last whole line
};

struct Device {
    std::string uri;
    std::unique_ptr<SoundProcess> process;
    std::uint32_t lengthMs = 0;
    std::uint32_t positionMs = 0;  // where the device stands while no process runs
    bool playing = false;
    Handle notifyWindow = 0;  // a play that asked to hear of its end
};

// Never destroyed: a device left open at exit is closed with the player before this.
auto& devices = *new std::map<std::uint32_t, Device>;

void TellWindow(Handle window, std::uintptr_t result, std::uint32_t deviceId) {
    if (!window) return;
    Post([window, result, deviceId] {
        if (!ObjectOf(window)) return;
        Deliver([&](EventSink& sink) {
            sink.FormMessage(window, MM_MCINOTIFY, result, static_cast<std::intptr_t>(deviceId));
        });
    });
}

// Ends the sound process at once (the sound stops with it) and collects it.
void End(Device& device) {
    if (!device.process) return;
    std::unique_ptr<SoundProcess> process = std::move(device.process);
    process->notifier.reset();
    ::kill(process->pid, SIGKILL);
    ::close(process->socket);
    while (::waitpid(process->pid, nullptr, 0) < 0 && errno == EINTR) {
    }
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

// The end of a sound (or a failure while it plays), heard on the program's loop.
void Ended(std::uint32_t deviceId, bool failed) {
    auto found = devices.find(deviceId);
    if (found == devices.end()) return;
    Device& device = found->second;
    End(device);
    device.positionMs = device.lengthMs;
    device.playing = false;
    TellWindow(std::exchange(device.notifyWindow, 0), failed ? kNotifyFailure : kNotifySuccessful, deviceId);
}

// Whatever the sound process says unasked: its sound has ended, or it has gone.
void Listen(std::uint32_t deviceId) {
    auto found = devices.find(deviceId);
    if (found == devices.end() || !found->second.process) return;
    SoundProcess& process = *found->second.process;
    char buffer[256];
    const ssize_t count = ::read(process.socket, buffer, sizeof buffer);
    if (count <= 0) {
        Ended(deviceId, true);
        return;
    }
    process.pending.append(buffer, static_cast<std::size_t>(count));
    while (process.pending.find('\n') != std::string::npos) {
        const std::string line = ReadLine(process, 0);
        if (line == "D" || line == "F") {
            Ended(deviceId, line == "F");
            return;
        }
    }
}

// Starts the sound process for the device's file, paused at `startMs`; 0 or an MCI error.
std::uint32_t Start(std::uint32_t deviceId, Device& device, std::uint32_t startMs, std::uint32_t* lengthMs) {
    int sockets[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) return kMciHardware;
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(sockets[0]);
        ::close(sockets[1]);
        return kMciHardware;
    }
    if (pid == 0) {
        ::close(sockets[0]);
        RunSoundProcess(device.uri, startMs, sockets[1]);
    }
    ::close(sockets[1]);
    auto process = std::make_unique<SoundProcess>();
    process->pid = pid;
    process->socket = sockets[0];
    device.process = std::move(process);

    const std::string answer = ReadLine(*device.process, kOpenTimeoutMs);
    std::uint32_t value = 0;
    char kind = 0;
    if (std::sscanf(answer.c_str(), "%c %u", &kind, &value) != 2 || (kind != 'R' && kind != 'E')) {
        End(device);
        return kMciHardware;
    }
    if (kind == 'E') {
        End(device);
        return value;
    }
    if (lengthMs) *lengthMs = value;
    device.process->notifier = std::make_unique<QSocketNotifier>(device.process->socket, QSocketNotifier::Read);
    QObject::connect(device.process->notifier.get(), &QSocketNotifier::activated, [deviceId] { Listen(deviceId); });
    return 0;
}

std::uint32_t PositionOf(Device& device) {
    if (!device.process) return device.positionMs;
    Say(*device.process, 'Q');
    // Unasked lines that come first (the end) wait for the loop: they are kept, not lost.
    for (;;) {
        const std::string line = ReadLine(*device.process, kAnswerTimeoutMs);
        std::uint32_t position = 0;
        if (std::sscanf(line.c_str(), "Q %u", &position) == 1) return position;
        if (line.empty()) return device.positionMs;
        if (line == "D" || line == "F") {
            device.process->pending.insert(0, line + "\n");
            return device.lengthMs;
        }
    }
}

std::uint32_t Open(std::uint32_t flags, MciParams& params) {
    if (!(flags & MCI_OPEN_ELEMENT) || params.elementAnsi.empty()) return kFilenameRequired;
    const std::optional<std::string> path = NativePath(params.elementAnsi);
    struct stat info{};
    if (!path || path->empty() || ::stat(path->c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return kMciFileNotFound;
    gchar* uri = gst_filename_to_uri(path->c_str(), nullptr);
    if (!uri) return kMciFileNotFound;
    std::uint32_t id = 1;
    while (devices.contains(id)) ++id;  // MCI hands out the lowest free id again
    Device& device = devices[id];
    device.uri = uri;
    g_free(uri);
    if (std::uint32_t error = Start(id, device, 0, &device.lengthMs)) {
        devices.erase(id);
        return error;
    }
    params.deviceId = id;
    return 0;
}

// Plays from where the device stands; a device at its end has nothing left to play.
std::uint32_t Play(std::uint32_t deviceId, Device& device, std::uint32_t flags, Handle callback) {
    if (device.lengthMs != 0 && PositionOf(device) >= device.lengthMs) {
        if (flags & MCI_NOTIFY) TellWindow(callback, kNotifySuccessful, deviceId);
        return 0;
    }
    if (!device.process) {
        if (std::uint32_t error = Start(deviceId, device, device.positionMs, nullptr)) return error;
    }
    Say(*device.process, 'P');
    if (device.notifyWindow) TellWindow(std::exchange(device.notifyWindow, 0), kNotifyAborted, deviceId);
    device.playing = true;
    if (flags & MCI_NOTIFY) device.notifyWindow = callback;
    return 0;
}

void Halt(std::uint32_t deviceId, Device& device, std::uint32_t newPosition) {
    End(device);
    device.positionMs = newPosition;
    device.playing = false;
    if (device.notifyWindow) TellWindow(std::exchange(device.notifyWindow, 0), kNotifyAborted, deviceId);
}

std::uint32_t Command(std::uint32_t deviceId, Device& device, unsigned message, std::uint32_t flags,
                      MciParams& params) {
    switch (message) {
    case MCI_PLAY: return Play(deviceId, device, flags, params.callback);
    case MCI_STOP: Halt(deviceId, device, PositionOf(device)); return 0;
    case MCI_SEEK: Halt(deviceId, device, 0); return 0;
    case MCI_STATUS:
        if (params.item == MCI_STATUS_LENGTH) params.returnValue = device.lengthMs;
        else if (params.item == MCI_STATUS_POSITION) params.returnValue = PositionOf(device);
        else if (params.item == MCI_STATUS_MODE) params.returnValue = device.playing ? MCI_MODE_PLAY : MCI_MODE_STOP;
        else return kUnsupportedFunction;
        return 0;
    case MCI_GETDEVCAPS: params.returnValue = 0; return 0;  // no door, nothing to eject
    case MCI_SET: return kUnsupportedFunction;
    default: return kUnrecognizedCommand;
    }
}

}  // namespace

std::uint32_t MciSendCommand(std::uint32_t deviceId, unsigned message, std::uint32_t flags, MciParams& params) {
    std::uint32_t error = 0;
    if (message == MCI_OPEN) {
        error = Open(flags, params);
        deviceId = params.deviceId;
    } else if (auto found = devices.find(deviceId); found == devices.end()) {
        error = kInvalidDeviceId;
    } else if (message == MCI_CLOSE) {
        Halt(deviceId, found->second, 0);
        devices.erase(found);
    } else {
        error = Command(deviceId, found->second, message, flags, params);
    }
    // A play's notification comes when its sound ends; any other command's at once.
    if (error == 0 && message != MCI_PLAY && (flags & MCI_NOTIFY)) TellWindow(params.callback, kNotifySuccessful, deviceId);
    return error;
}

bool MciGetErrorString(std::uint32_t error, std::string& textAnsi, std::size_t bufferSize) {
    const char* utf8 = nullptr;
    switch (error) {
    case kInvalidDeviceId: utf8 = "無効なデバイス ID です。"; break;
    case kUnrecognizedCommand: utf8 = "このデバイスにはない命令です。"; break;
    case kMciHardware: utf8 = "音を出すデバイスを使えません。サウンドの設定を確かめてください。"; break;
    case kMciCannotLoadDriver: utf8 = "音を再生する部品 (GStreamer) を読み込めません。"; break;
    case kUnsupportedFunction: utf8 = "このデバイスではその操作はできません。"; break;
    case kMciFileNotFound: utf8 = "指定されたファイルが見つかりません。"; break;
    case kMciInvalidFile: utf8 = "このファイルは再生できません。形式が正しくないか、対応していない種類のファイルです。"; break;
    case kFilenameRequired: utf8 = "ファイル名を指定してください。"; break;
    default: return false;
    }
    if (bufferSize == 0) return false;
    textAnsi = Utf8ToAnsi(utf8).value_or("");
    if (textAnsi.size() >= bufferSize) textAnsi.resize(bufferSize - 1);
    return true;
}

}  // namespace cl::backend
