// The media player's device over GStreamer: each open device is one playbin, which is
// torn down once its sound has ended or been stopped, so that nothing runs (no
// threads, no sound stream) while no sound plays. Open waits until the file has been
// recognised and the sound is ready; play does not wait.
#include <gst/gst.h>
#include <malloc.h>
#include <sys/stat.h>

#include <map>

#include "QtBackend.h"
#include "classlib/MPlayer.h"

namespace cl::backend {

using namespace cl::mci;
using namespace qt;

namespace {

// The MCI error codes this device reports, and their texts.
constexpr std::uint32_t kInvalidDeviceId = 257;
constexpr std::uint32_t kUnrecognizedCommand = 261;
constexpr std::uint32_t kHardware = 262;
constexpr std::uint32_t kCannotLoadDriver = 266;
constexpr std::uint32_t kUnsupportedFunction = 274;
constexpr std::uint32_t kFileNotFound = 275;
constexpr std::uint32_t kInvalidFile = 296;
constexpr std::uint32_t kFilenameRequired = 304;

constexpr std::uintptr_t kNotifySuccessful = 1, kNotifyAborted = 4, kNotifyFailure = 8;
constexpr unsigned kPlayFlagAudio = 0x2, kPlayFlagSoftVolume = 0x10;
constexpr GstClockTime kOpenTimeout = 10 * GST_SECOND;

struct Device {
    std::string uri;
    GstElement* pipeline = nullptr;
    std::uint32_t lengthMs = 0;
    std::uint32_t positionMs = 0;  // where the device stands while no pipeline runs
    bool playing = false;
    Handle notifyWindow = 0;  // a play that asked to hear of its end
    unsigned generation = 0;  // tells a late report of an old pipeline from a current one
};

// Never destroyed: a device left open at exit is closed with the player before this.
auto& devices = *new std::map<std::uint32_t, Device>;

// GStreamer is loaded with the first sound only. Its streaming threads come from GLib's
// pool, which would keep them waiting for more work a while after a sound: none is kept.
bool Initialised() {
    static const bool initialised = [] {
        if (!gst_init_check(nullptr, nullptr, nullptr)) return false;
        g_thread_pool_set_max_unused_threads(0);
        return true;
    }();
    return initialised;
}

void TellWindow(Handle window, std::uintptr_t result, std::uint32_t deviceId) {
    if (!window) return;
    Post([window, result, deviceId] {
        if (!ObjectOf(window)) return;
        Deliver([&](EventSink& sink) {
            sink.FormMessage(window, MM_MCINOTIFY, result, static_cast<std::intptr_t>(deviceId));
        });
    });
}

// What the pipeline held goes back to the system, not only to the allocator.
void TearDown(Device& device) {
    if (!device.pipeline) return;
    gst_element_set_state(device.pipeline, GST_STATE_NULL);
    gst_object_unref(device.pipeline);
    device.pipeline = nullptr;
    ++device.generation;
    malloc_trim(0);
}

std::uint32_t PositionOf(const Device& device) {
    gint64 position = 0;
    if (device.pipeline && gst_element_query_position(device.pipeline, GST_FORMAT_TIME, &position) && position > 0)
        return static_cast<std::uint32_t>(position / GST_MSECOND);
    return device.positionMs;
}

// The end of a sound (or a failure while it plays), heard on the program's loop.
void Ended(std::uint32_t deviceId, unsigned generation, bool failed) {
    auto found = devices.find(deviceId);
    if (found == devices.end() || found->second.generation != generation) return;
    Device& device = found->second;
    TearDown(device);
    device.positionMs = device.lengthMs;
    device.playing = false;
    TellWindow(std::exchange(device.notifyWindow, 0), failed ? kNotifyFailure : kNotifySuccessful, deviceId);
}

struct Watch {
    std::uint32_t deviceId;
    unsigned generation;
};

// Runs on GStreamer's threads: hands the end over to the program's loop and keeps no
// message on the bus.
GstBusSyncReply OnBusMessage(GstBus*, GstMessage* message, gpointer data) {
    const GstMessageType type = GST_MESSAGE_TYPE(message);
    if (type == GST_MESSAGE_EOS || type == GST_MESSAGE_ERROR) {
        const Watch watch = *static_cast<Watch*>(data);
        const bool failed = type == GST_MESSAGE_ERROR;
        Post([watch, failed] { Ended(watch.deviceId, watch.generation, failed); });
    }
    gst_message_unref(message);
    return GST_BUS_DROP;
}

std::uint32_t ErrorOf(GstMessage* message) {
    GError* error = nullptr;
    gst_message_parse_error(message, &error, nullptr);
    std::uint32_t code = kInvalidFile;
    if (error && error->domain == GST_RESOURCE_ERROR) {
        const bool reading = error->code == GST_RESOURCE_ERROR_NOT_FOUND || error->code == GST_RESOURCE_ERROR_OPEN_READ ||
                             error->code == GST_RESOURCE_ERROR_READ;
        code = reading ? kFileNotFound : kHardware;
    } else if (error && error->domain == GST_CORE_ERROR && error->code == GST_CORE_ERROR_MISSING_PLUGIN) {
        code = kInvalidFile;
    }
    if (error) g_error_free(error);
    return code;
}

// A playbin for the file, prerolled (paused, its first sound ready) when `wait` is set.
// 0 or an MCI error; on an error nothing is left running.
std::uint32_t Build(std::uint32_t deviceId, Device& device, bool wait) {
    GstElement* pipeline = gst_element_factory_make("playbin", nullptr);
    if (!pipeline) return kCannotLoadDriver;
    g_object_set(pipeline, "uri", device.uri.c_str(), "flags", kPlayFlagAudio | kPlayFlagSoftVolume, nullptr);
    device.pipeline = pipeline;
    GstBus* bus = gst_element_get_bus(pipeline);
    if (wait) {
        std::uint32_t error = 0;
        if (gst_element_set_state(pipeline, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE) error = kInvalidFile;
        GstMessage* message = gst_bus_timed_pop_filtered(
            bus, kOpenTimeout, static_cast<GstMessageType>(GST_MESSAGE_ASYNC_DONE | GST_MESSAGE_ERROR));
        if (!message) error = error ? error : kInvalidFile;
        else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) error = ErrorOf(message);
        if (message) gst_message_unref(message);
        if (error) {
            gst_object_unref(bus);
            TearDown(device);
            return error;
        }
        while (GstMessage* stale = gst_bus_pop(bus)) gst_message_unref(stale);
    }
    gst_bus_set_sync_handler(bus, OnBusMessage, new Watch{deviceId, device.generation},
                             [](gpointer data) { delete static_cast<Watch*>(data); });
    gst_object_unref(bus);
    return 0;
}

std::uint32_t Open(std::uint32_t flags, MciParams& params) {
    if (!(flags & MCI_OPEN_ELEMENT) || params.elementAnsi.empty()) return kFilenameRequired;
    const std::optional<std::string> path = NativePath(params.elementAnsi);
    struct stat info{};
    if (!path || path->empty() || ::stat(path->c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return kFileNotFound;
    if (!Initialised()) return kCannotLoadDriver;
    gchar* uri = gst_filename_to_uri(path->c_str(), nullptr);
    if (!uri) return kFileNotFound;
    std::uint32_t id = 1;
    while (devices.contains(id)) ++id;  // MCI hands out the lowest free id again
    Device device;
    device.uri = uri;
    g_free(uri);
    if (std::uint32_t error = Build(id, device, true)) return error;
    gint64 duration = 0;
    if (gst_element_query_duration(device.pipeline, GST_FORMAT_TIME, &duration) && duration > 0)
        device.lengthMs = static_cast<std::uint32_t>(duration / GST_MSECOND);
    devices.emplace(id, device);
    params.deviceId = id;
    return 0;
}

// Plays from where the device stands; a device at its end has nothing left to play.
std::uint32_t Play(std::uint32_t deviceId, Device& device, std::uint32_t flags, Handle callback) {
    if (device.lengthMs != 0 && PositionOf(device) >= device.lengthMs) {
        if (flags & MCI_NOTIFY) TellWindow(callback, kNotifySuccessful, deviceId);
        return 0;
    }
    if (!device.pipeline) {
        const bool resume = device.positionMs > 0;
        if (std::uint32_t error = Build(deviceId, device, resume)) return error;
        if (resume) {
            gst_element_seek_simple(device.pipeline, GST_FORMAT_TIME,
                                    static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
                                    static_cast<gint64>(device.positionMs) * GST_MSECOND);
        }
    }
    if (gst_element_set_state(device.pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        TearDown(device);
        return kHardware;
    }
    if (device.notifyWindow) TellWindow(std::exchange(device.notifyWindow, 0), kNotifyAborted, deviceId);
    device.playing = true;
    if (flags & MCI_NOTIFY) device.notifyWindow = callback;
    return 0;
}

void Halt(std::uint32_t deviceId, Device& device, std::uint32_t newPosition) {
    device.positionMs = newPosition;
    TearDown(device);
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
    case kHardware: utf8 = "音を出すデバイスを使えません。サウンドの設定を確かめてください。"; break;
    case kCannotLoadDriver: utf8 = "音を再生する部品 (GStreamer) を読み込めません。"; break;
    case kUnsupportedFunction: utf8 = "このデバイスではその操作はできません。"; break;
    case kFileNotFound: utf8 = "指定されたファイルが見つかりません。"; break;
    case kInvalidFile: utf8 = "このファイルは再生できません。形式が正しくないか、対応していない種類のファイルです。"; break;
    case kFilenameRequired: utf8 = "ファイル名を指定してください。"; break;
    default: return false;
    }
    if (bufferSize == 0) return false;
    textAnsi = Utf8ToAnsi(utf8).value_or("");
    if (textAnsi.size() >= bufferSize) textAnsi.resize(bufferSize - 1);
    return true;
}

}  // namespace cl::backend
