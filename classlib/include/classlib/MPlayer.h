// The media player: one MCI device at a time, opened from a file.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "classlib/Classes.h"
#include "classlib/SysUtils.h"

namespace cl::backend {
struct MciParams;
}

namespace cl {

class EMCIDeviceError : public Exception {
    using Exception::Exception;
};

enum TMPDeviceTypes { dtAutoSelect };
enum TMPModes { mpNotReady, mpStopped, mpPlaying, mpRecording, mpSeeking, mpPaused, mpOpen };

namespace mci {
constexpr unsigned MCI_OPEN = 0x0803;
constexpr unsigned MCI_CLOSE = 0x0804;
constexpr unsigned MCI_PLAY = 0x0806;
constexpr unsigned MCI_SEEK = 0x0807;
constexpr unsigned MCI_STOP = 0x0808;
constexpr unsigned MCI_GETDEVCAPS = 0x080B;
constexpr unsigned MCI_SET = 0x080D;
constexpr unsigned MCI_STATUS = 0x0814;
constexpr std::uint32_t MCI_NOTIFY = 0x1;
constexpr std::uint32_t MCI_WAIT = 0x2;
constexpr std::uint32_t MCI_OPEN_SHAREABLE = 0x100;
constexpr std::uint32_t MCI_OPEN_ELEMENT = 0x200;
constexpr std::uint32_t MCI_OPEN_TYPE = 0x2000;
constexpr std::uint32_t MCI_SEEK_TO_START = 0x100;
constexpr std::uint32_t MCI_STATUS_ITEM = 0x100;
constexpr std::uint32_t MCI_GETDEVCAPS_ITEM = 0x100;
constexpr std::uint32_t MCI_SET_DOOR_OPEN = 0x100;
constexpr std::uint32_t MCI_STATUS_LENGTH = 1;
constexpr std::uint32_t MCI_STATUS_POSITION = 2;
constexpr std::uint32_t MCI_STATUS_MODE = 4;
constexpr std::uint32_t MCI_GETDEVCAPS_CAN_EJECT = 7;
constexpr std::uint32_t MCI_MODE_NOT_READY = 524;
constexpr std::uint32_t MCI_MODE_STOP = 525;
constexpr std::uint32_t MCI_MODE_PLAY = 526;
constexpr std::uint32_t MCI_MODE_OPEN = 530;
constexpr unsigned MM_MCINOTIFY = 0x3B9;
}  // namespace mci

class TMediaPlayer : public TComponent {
  public:
    using TComponent::TComponent;
    ~TMediaPlayer() override;

    // The file to open, as ANSI bytes handed to MCI unchanged.
    const std::string& FileName() const { return fileName_; }
    void SetFileName(const std::string& fileNameAnsi) { fileName_ = fileNameAnsi; }
    TMPDeviceTypes DeviceType() const { return deviceType_; }
    void SetDeviceType(TMPDeviceTypes type) { deviceType_ = type; }
    // Whether the next command asks for a notification; each command uses it up.
    void SetNotify(bool notify) { notify_ = notify; }
    bool Notify() const { return notify_; }

    // Opens FileName, closing an open device first; raises EMCIDeviceError on failure.
    void Open();
    void Play();
    void Stop();
    void Eject();
    void Close();
    TMPModes Mode();
    bool DeviceOpen() const { return deviceId_ != 0; }
    std::uint32_t DeviceID() const { return deviceId_; }
    std::uint32_t Error() const { return error_; }

    std::function<void(TObject* Sender)> OnNotify;
    // An MCI notification for this player's device.
    void Notified();

    void SetProperty(const std::string& property, const LayoutValue& value) override;
    void BindEvent(const std::string& event, const std::any& handler) override;

  private:
    std::uint32_t Send(unsigned message, std::uint32_t flags, backend::MciParams& params);
    void RequireDevice() const;
    std::uint32_t Status(std::uint32_t item);

    std::string fileName_;
    TMPDeviceTypes deviceType_ = dtAutoSelect;
    bool notify_ = false;
    std::uint32_t deviceId_ = 0;
    std::uint32_t error_ = 0;
};

}  // namespace cl
