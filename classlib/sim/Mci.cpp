// A simulated MCI: one device per opened file, playing for the file's length on the
// virtual clock (a WAV file's from its header, any other type a fixed 3 s).
#include <cstdio>
#include <algorithm>
#include <fstream>
#include <utility>

#include "../include/classlib/MPlayer.h"
#include "World.h"

namespace sim::detail {
std::int64_t Position(const Device& device) {
    if (!device.playing) return device.position;
    return std::min(device.length, device.position + (TheWorld().now - device.playStartedAt));
}
}  // namespace sim::detail

namespace cl::backend {

using namespace sim::detail;
using namespace cl::mci;

namespace {

constexpr std::uint32_t kFileNotFound = 275;
constexpr std::uint32_t kExtensionNotFound = 281;
constexpr std::uint32_t kInvalidFile = 296;
constexpr std::uint32_t kFilenameRequired = 304;
constexpr std::uint32_t kInvalidDeviceId = 257;
constexpr std::uint32_t kUnrecognizedCommand = 261;

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string Extension(const std::string& path) {
    std::size_t dot = path.rfind('.');
    std::size_t slash = path.find_last_of("\\/");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return Lower(path.substr(dot + 1));
}

std::uint32_t ReadLE32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// The length of a WAV file in milliseconds from its "fmt " and "data" chunks; 0 when
// the header is not one.
std::int64_t WaveLength(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff fileSize = in ? static_cast<std::streamoff>(in.tellg()) : -1;  // -1 for a folder
    if (fileSize < 12) return 0;
    std::string bytes(static_cast<std::size_t>(fileSize), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), fileSize)) return 0;
    if (bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return 0;
    std::uint32_t byteRate = 0, dataSize = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        std::uint32_t size = ReadLE32(bytes, at + 4);
        if (bytes.compare(at, 4, "fmt ") == 0 && at + 20 <= bytes.size()) byteRate = ReadLE32(bytes, at + 16);
        if (bytes.compare(at, 4, "data") == 0) dataSize = size;
        at += 8 + size + (size & 1);
    }
    if (byteRate == 0) return 0;
    return static_cast<std::int64_t>(dataSize) * 1000 / byteRate;
}

std::uint32_t Open(std::uint32_t flags, MciParams& params) {
    if (!(flags & MCI_OPEN_ELEMENT) || params.elementAnsi.empty()) return kFilenameRequired;
    const std::string& path = params.elementAnsi;
    std::string extension = Extension(path);
    if (extension != "wav" && extension != "mid" && extension != "mp3" && extension != "wma" && extension != "cda")
        return kExtensionNotFound;
    if (!std::ifstream(path)) return kFileNotFound;
    Device device;
    device.path = path;
    device.canEject = extension == "cda";
    device.length = extension == "wav" ? WaveLength(path) : 3000;
    if (extension == "wav" && device.length == 0) return kInvalidFile;
    std::uint32_t id = 1;
    while (TheWorld().devices.count(id)) ++id;  // MCI hands out the lowest free id again
    TheWorld().devices[id] = device;
    params.deviceId = id;
    return 0;
}

std::uint32_t Command(Device& device, std::uint32_t deviceId, unsigned message, std::uint32_t flags,
                      MciParams& params) {
    World& world = TheWorld();
    switch (message) {
        case MCI_CLOSE:
            world.devices.erase(deviceId);
            return 0;
        case MCI_PLAY:
            device.position = Position(device);
            device.playing = true;
            device.playStartedAt = world.now;
            return 0;
        case MCI_STOP:
            device.position = Position(device);
            device.playing = false;
            return 0;
        case MCI_SEEK:
            device.position = 0;
            device.playing = false;
            return 0;
        case MCI_SET:
            if (!(flags & MCI_SET_DOOR_OPEN)) return kUnrecognizedCommand;
            device.position = Position(device);
            device.playing = false;
            device.doorOpen = true;
            return 0;
        case MCI_GETDEVCAPS:
            params.returnValue = params.item == MCI_GETDEVCAPS_CAN_EJECT && device.canEject ? 1 : 0;
            return 0;
        case MCI_STATUS:
            if (params.item == MCI_STATUS_LENGTH) params.returnValue = static_cast<std::uint32_t>(device.length);
            else if (params.item == MCI_STATUS_POSITION) params.returnValue = static_cast<std::uint32_t>(Position(device));
            else if (params.item == MCI_STATUS_MODE)
                params.returnValue = device.doorOpen                                   ? MCI_MODE_OPEN
                                     : device.playing && Position(device) < device.length ? MCI_MODE_PLAY
                                                                                          : MCI_MODE_STOP;
            return 0;
        default:
            return kUnrecognizedCommand;
    }
}

const char* CommandName(unsigned message) {
    switch (message) {
        case MCI_OPEN: return "MCI_OPEN";
        case MCI_CLOSE: return "MCI_CLOSE";
        case MCI_PLAY: return "MCI_PLAY";
        case MCI_SEEK: return "MCI_SEEK";
        case MCI_STOP: return "MCI_STOP";
        case MCI_GETDEVCAPS: return "MCI_GETDEVCAPS";
        case MCI_SET: return "MCI_SET";
        case MCI_STATUS: return "MCI_STATUS";
    }
    return "MCI_?";
}

}  // namespace

std::uint32_t MciSendCommand(std::uint32_t deviceId, unsigned message, std::uint32_t flags, MciParams& params) {
    std::uint32_t error = 0;
    if (message == MCI_OPEN) {
        error = Open(flags, params);
    } else {
        auto device = TheWorld().devices.find(deviceId);
        error = device == TheWorld().devices.end() ? kInvalidDeviceId
                                                   : Command(device->second, deviceId, message, flags, params);
    }
    char line[96];
    std::snprintf(line, sizeof line, "mci %s device=%u flags=%#x", CommandName(message), deviceId, flags);
    std::string text = line;
    if (message == MCI_OPEN) text += " element=" + params.elementAnsi;
    if (message == MCI_STATUS || message == MCI_GETDEVCAPS) text += " item=" + std::to_string(params.item);
    if (error) text += " error=" + std::to_string(error);
    else if (message == MCI_OPEN) text += " -> " + std::to_string(params.deviceId);
    Record(std::move(text));
    return error;
}

bool MciGetErrorString(std::uint32_t error, std::string& textAnsi, std::size_t bufferSize) {
    const char* utf8 = nullptr;
    switch (error) {
        case kFileNotFound: utf8 = "指定されたファイルが見つかりません。"; break;
        case kExtensionNotFound: utf8 = "この種類のファイルを再生できるデバイスがありません。"; break;
        case kInvalidFile: utf8 = "ファイルの形式が正しくありません。"; break;
        case kFilenameRequired: utf8 = "ファイル名を指定してください。"; break;
        default: return false;
    }
    textAnsi = Utf8ToAnsi(utf8).value_or("");
    if (textAnsi.size() >= bufferSize) textAnsi.resize(bufferSize - 1);
    return true;
}

LocalTime GetLocalTime() {
    const World& world = TheWorld();
    std::int64_t ms = (world.timeOfDayAtZero + world.now) % (24 * 3600 * 1000);
    return {static_cast<int>(ms / 3600000), static_cast<int>(ms / 60000 % 60), static_cast<int>(ms / 1000 % 60),
            static_cast<int>(ms % 1000)};
}

}  // namespace cl::backend

namespace sim {

using namespace detail;

void SetTimeOfDay(int hour, int minute, int second, int millisecond) {
    std::int64_t wanted = ((hour * 60LL + minute) * 60 + second) * 1000 + millisecond;
    const std::int64_t day = 24 * 3600 * 1000;
    TheWorld().timeOfDayAtZero = ((wanted - TheWorld().now) % day + day) % day;
}

std::vector<std::uint32_t> OpenDevices() {
    std::vector<std::uint32_t> ids;
    for (const auto& [id, device] : TheWorld().devices) ids.push_back(id);
    return ids;
}

std::string DevicePath(std::uint32_t id) { return TheWorld().devices.at(id).path; }

bool DevicePlaying(std::uint32_t id) {
    auto found = TheWorld().devices.find(id);
    return found != TheWorld().devices.end() && found->second.playing &&
           Position(found->second) < found->second.length;
}

void OpenDoor(std::uint32_t id) { TheWorld().devices.at(id).doorOpen = true; }

}  // namespace sim
