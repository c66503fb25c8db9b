// The devices of the emulated MCI. A device is one opened file; it plays from where it
// stands and, once its sound has ended, stands at the end, where a play has nothing left
// to play. A command given with MCI_NOTIFY tells the window when it is done: a play when
// its sound ends (or fails, or is cut short by another command), any other at once.
#include "Mci.h"

#include <map>
#include <utility>

#include "../include/classlib/MPlayer.h"
#include "Cp932.h"
#include "Messages.h"
#include "Sound.h"

namespace cl::emulated {

using namespace cl::mci;

namespace {

constexpr std::uint32_t kInvalidDeviceId = 257;
constexpr std::uint32_t kUnrecognizedCommand = 261;
constexpr std::uint32_t kHardware = 262;
constexpr std::uint32_t kCannotLoadDriver = 266;
constexpr std::uint32_t kUnsupportedFunction = 274;
constexpr std::uint32_t kFileNotFound = 275;
constexpr std::uint32_t kExtensionNotFound = 281;
constexpr std::uint32_t kInvalidFile = 296;

constexpr std::uintptr_t kNotifySuccessful = 1, kNotifySuperseded = 2, kNotifyAborted = 4, kNotifyFailure = 8;
constexpr std::uint32_t kSeekToEnd = 0x200;

// The texts of a Japanese Windows (as Wine words them), for the codes given here.
struct ErrorText {
    std::uint32_t code;
    const char* utf8;
};
constexpr ErrorText kErrorTexts[] = {
    {kInvalidDeviceId, "無効なMCIデバイスIDです。MCIデバイスをオープンしたときに返されたIDを使用して下さい。"},
    {kUnrecognizedCommand, "ドライバーは指定されたコマンドを認識できませんでした。"},
    {kHardware,
     "メディア デバイスに問題が発生しました。デバイスが正常に動作しているか確認するか、製造元に問い合わせて下さい。"},
    {kCannotLoadDriver, "指定されたデバイス ドライバーのロード中に不明なエラーが発生しました。"},
    {kUnsupportedFunction, "使用している MCI デバイスは指定されたコマンドをサポートしていません。"},
    {kFileNotFound, "指定されたファイルは見つかりません。ファイル名とパスを確認して下さい。"},
    {kExtensionNotFound, "指定されたファイルの拡張子からデバイスの種類を特定できません。"},
    {kInvalidFile,
     "指定されたファイルは指定された MCI デバイスでは再生できません。ファイルが破損しているか、フォーマットが不正です。"},
};

std::uint32_t ErrorOf(SoundFailure failure) {
    switch (failure) {
    case SoundFailure::None: return 0;
    case SoundFailure::FileNotFound: return kFileNotFound;
    case SoundFailure::NoDeviceForType: return kExtensionNotFound;
    case SoundFailure::Unplayable: return kInvalidFile;
    case SoundFailure::NoSoundOutput: return kHardware;
    case SoundFailure::NoPlayer: return kCannotLoadDriver;
    }
    return kHardware;
}

struct Device {
    std::string pathAnsi;
    std::unique_ptr<Sound> sound;
    std::uint32_t lengthMs = 0;
    std::uint32_t positionMs = 0;  // where it stands while it does not play
    bool playing = false;
    bool hasDoor = false;
    bool doorOpen = false;
    backend::Handle notifyWindow = 0;  // a play that asked to hear of its end
};

// MM_MCINOTIFY to the window that asked, from the program's loop after the current call.
void PostMciNotify(backend::Handle window, std::uintptr_t result, std::uint32_t deviceId) {
    PostFormMessage(window, MM_MCINOTIFY, result, static_cast<std::intptr_t>(deviceId));
}

// Never destroyed: a device left open at exit is closed with the player before this.
std::map<std::uint32_t, Device>& Devices() {
    static auto& devices = *new std::map<std::uint32_t, Device>;
    return devices;
}

// The play waiting for its end hears that it will not come.
void CutShort(std::uint32_t deviceId, Device& device, std::uintptr_t why) {
    if (device.notifyWindow) PostMciNotify(std::exchange(device.notifyWindow, 0), why, deviceId);
}

std::uint32_t PositionOf(Device& device) {
    if (!device.playing) return device.positionMs;
    const std::uint32_t position = device.sound->PositionMs();
    return device.lengthMs != 0 && position > device.lengthMs ? device.lengthMs : position;
}

bool Playing(Device& device) {
    return device.playing && (device.lengthMs == 0 || PositionOf(device) < device.lengthMs);
}

void Halt(std::uint32_t deviceId, Device& device, std::uint32_t newPosition, std::uintptr_t why) {
    if (device.playing) device.sound->Stop();
    device.playing = false;
    device.positionMs = newPosition;
    CutShort(deviceId, device, why);
}

void Ended(std::uint32_t deviceId, const Sound* sound, bool failed) {
    auto found = Devices().find(deviceId);
    if (found == Devices().end() || found->second.sound.get() != sound) return;
    Device& device = found->second;
    device.playing = false;
    device.positionMs = device.lengthMs;
    if (device.notifyWindow)
        PostMciNotify(std::exchange(device.notifyWindow, 0), failed ? kNotifyFailure : kNotifySuccessful, deviceId);
}

// Devices get the lowest free id, as MCI hands out ids again once closed.
std::uint32_t Open(std::uint32_t flags, backend::MciParams& params) {
    if (!(flags & MCI_OPEN_ELEMENT) || params.elementAnsi.empty()) return kExtensionNotFound;
    std::uint32_t id = 1;
    while (Devices().contains(id)) ++id;
    auto sound = std::make_shared<const Sound*>(nullptr);
    OpenedSound opened;
    const SoundFailure failure =
        OpenSound(params.elementAnsi, [id, sound](bool failed) { Ended(id, *sound, failed); }, opened);
    if (failure != SoundFailure::None) return ErrorOf(failure);
    *sound = opened.sound.get();
    Device& device = Devices()[id];
    device.pathAnsi = params.elementAnsi;
    device.sound = std::move(opened.sound);
    device.lengthMs = opened.lengthMs;
    device.hasDoor = opened.hasDoor;
    params.deviceId = id;
    return 0;
}

std::uint32_t Play(std::uint32_t deviceId, Device& device, std::uint32_t flags, backend::Handle callback) {
    const std::uintptr_t cut = (flags & MCI_NOTIFY) ? kNotifySuperseded : kNotifyAborted;
    const std::uint32_t from = PositionOf(device);
    Halt(deviceId, device, from, cut);
    if (device.lengthMs != 0 && from >= device.lengthMs) {
        if (flags & MCI_NOTIFY) PostMciNotify(callback, kNotifySuccessful, deviceId);
        return 0;
    }
    if (const std::uint32_t error = ErrorOf(device.sound->Play(from))) return error;
    device.playing = true;
    if (flags & MCI_NOTIFY) device.notifyWindow = callback;
    return 0;
}

std::uint32_t Status(Device& device, backend::MciParams& params) {
    switch (params.item) {
    case MCI_STATUS_LENGTH: params.returnValue = device.lengthMs; return 0;
    case MCI_STATUS_POSITION: params.returnValue = PositionOf(device); return 0;
    case MCI_STATUS_MODE:
        params.returnValue = device.doorOpen ? MCI_MODE_OPEN : Playing(device) ? MCI_MODE_PLAY : MCI_MODE_STOP;
        return 0;
    default: return kUnsupportedFunction;
    }
}

std::uint32_t Command(std::uint32_t deviceId, Device& device, unsigned message, std::uint32_t flags,
                      backend::MciParams& params) {
    switch (message) {
    case MCI_PLAY: return Play(deviceId, device, flags, params.callback);
    case MCI_STOP: Halt(deviceId, device, PositionOf(device), kNotifyAborted); return 0;
    case MCI_SEEK: Halt(deviceId, device, (flags & kSeekToEnd) ? device.lengthMs : 0, kNotifyAborted); return 0;
    case MCI_STATUS: return Status(device, params);
    case MCI_GETDEVCAPS:
        params.returnValue = params.item == MCI_GETDEVCAPS_CAN_EJECT && device.hasDoor ? 1 : 0;
        return 0;
    case MCI_SET:
        if (!(flags & MCI_SET_DOOR_OPEN) || !device.hasDoor) return kUnsupportedFunction;
        Halt(deviceId, device, PositionOf(device), kNotifyAborted);
        device.doorOpen = true;
        return 0;
    default: return kUnrecognizedCommand;
    }
}

}  // namespace

std::uint32_t SendMciCommand(std::uint32_t deviceId, unsigned message, std::uint32_t flags,
                             backend::MciParams& params) {
    std::uint32_t error = 0;
    if (message == MCI_OPEN) {
        error = Open(flags, params);
        deviceId = params.deviceId;
    } else if (auto found = Devices().find(deviceId); found == Devices().end()) {
        error = kInvalidDeviceId;
    } else if (message == MCI_CLOSE) {
        Halt(deviceId, found->second, 0, kNotifyAborted);
        Devices().erase(found);
    } else {
        error = Command(deviceId, found->second, message, flags, params);
    }
    if (error == 0 && message != MCI_PLAY && (flags & MCI_NOTIFY))
        PostMciNotify(params.callback, kNotifySuccessful, deviceId);
    return error;
}

}  // namespace cl::emulated

namespace cl::backend {

// mciGetErrorStringA: the text cut to the buffer, with room for its terminator.
bool MciGetErrorString(std::uint32_t error, std::string& textAnsi, std::size_t bufferSize) {
    if (bufferSize == 0) return false;
    for (const emulated::ErrorText& text : emulated::kErrorTexts) {
        if (text.code != error) continue;
        textAnsi = emulated::cp932::Encode(text.utf8).value_or("");
        if (textAnsi.size() >= bufferSize) textAnsi.resize(bufferSize - 1);
        return true;
    }
    return false;
}

}  // namespace cl::backend
