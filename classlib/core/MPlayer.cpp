/*
 * Plays a media file through one MCI device of the backend. Open obtains the device id, and 0 in
 * deviceId_ means that none is open; Play, Stop and Eject throw without a device, while Close then
 * does nothing. Commands pass through Send, which keeps the result in error_ and uses up notify_;
 * only the destructor goes to the backend directly.
 */
#include "classlib/MPlayer.h"

#include "Backend.h"
#include "classlib/Forms.h"
#include "classlib/Layout.h"

namespace cl {

using namespace mci;

namespace {
std::string ErrorText(std::uint32_t error) {
    std::string text;
    if (backend::MciGetErrorString(error, text, 4096)) return AnsiToUtf8(text);
    return "原因不明のエラー";
}
}  // namespace

// Bypassing Send means that no notification is requested and the owner is not looked up during
// destruction.
TMediaPlayer::~TMediaPlayer() {
    if (deviceId_) {
        backend::MciParams params;
        backend::MciSendCommand(deviceId_, MCI_CLOSE, MCI_WAIT, params);
    }
}

// Every command but the open goes to the open device; a notification, when asked for,
// goes to the owner form's window.
std::uint32_t TMediaPlayer::Send(unsigned message, std::uint32_t flags, backend::MciParams& params) {
    // The request serves one command only: it is cleared before sending, whether or not the
    // command succeeds.
    if (notify_) flags |= MCI_NOTIFY;
    notify_ = false;
    if (auto* form = dynamic_cast<TForm*>(Owner())) params.callback = form->Handle();
    error_ = backend::MciSendCommand(message == MCI_OPEN ? 0 : deviceId_, message, flags, params);
    return error_;
}

void TMediaPlayer::RequireDevice() const {
    if (!deviceId_) throw EMCIDeviceError("MCI デバイスがありません");
}

// Gives 0 when the query fails, which looks the same as a true 0; error_ tells them apart.
std::uint32_t TMediaPlayer::Status(std::uint32_t item) {
    backend::MciParams params;
    params.item = item;
    if (Send(MCI_STATUS, MCI_WAIT | MCI_STATUS_ITEM, params) != 0) return 0;
    return params.returnValue;
}

void TMediaPlayer::Open() {
    if (deviceId_) Close();
    backend::MciParams params;
    params.elementAnsi = fileName_;
    if (Send(MCI_OPEN, MCI_WAIT | MCI_OPEN_ELEMENT, params) != 0) {
        deviceId_ = 0;
        throw EMCIDeviceError(ErrorText(error_));
    }
    deviceId_ = params.deviceId;
}

// Plays from where the device stands, rewinding first when it stands at the end; does
// not wait for the sound.
void TMediaPlayer::Play() {
    RequireDevice();
    // The queries and the seek below also go through Send and would use up the request, so it is
    // set aside and put back just before the play command.
    const bool notify = notify_;
    notify_ = false;
    std::uint32_t length = Status(MCI_STATUS_LENGTH);
    // Length 0 also stands for a failed query, and then there is no rewinding. With length 5000,
    // position 5000 rewinds and 4999 plays on.
    if (length != 0 && Status(MCI_STATUS_POSITION) >= length) {
        backend::MciParams seek;
        Send(MCI_SEEK, MCI_WAIT | MCI_SEEK_TO_START, seek);
    }
    notify_ = notify;
    backend::MciParams params;
    Send(MCI_PLAY, 0, params);
}

void TMediaPlayer::Stop() {
    RequireDevice();
    backend::MciParams params;
    Send(MCI_STOP, MCI_WAIT, params);
}

// A device that cannot eject, or does not answer the question, is left alone without an error.
void TMediaPlayer::Eject() {
    RequireDevice();
    backend::MciParams caps;
    caps.item = MCI_GETDEVCAPS_CAN_EJECT;
    if (Send(MCI_GETDEVCAPS, MCI_WAIT | MCI_GETDEVCAPS_ITEM, caps) != 0 || caps.returnValue == 0) return;
    backend::MciParams params;
    Send(MCI_SET, MCI_WAIT | MCI_SET_DOOR_OPEN, params);
}

void TMediaPlayer::Close() {
    if (!deviceId_) return;
    backend::MciParams params;
    // The id is kept when closing fails, so a later Close or the destructor can try again.
    if (Send(MCI_CLOSE, MCI_WAIT, params) == 0) deviceId_ = 0;
}

// Modes without a case of their own come out as mpNotReady.
TMPModes TMediaPlayer::Mode() {
    switch (Status(MCI_STATUS_MODE)) {
        case MCI_MODE_PLAY: return mpPlaying;
        case MCI_MODE_OPEN: return mpOpen;
        case MCI_MODE_STOP: return mpStopped;
        default: return mpNotReady;
    }
}

void TMediaPlayer::Notified() {
    if (OnNotify) OnNotify(this);
}

// The player's buttons are not shown: it serves only as the media device.
void TMediaPlayer::SetProperty(const std::string& property, const LayoutValue& value) {
    if (property == "Left" || property == "Top" || property == "Width" || property == "Height" ||
        property == "TabOrder")
        (void)value.AsInt();
    else UnknownProperty(property);
}

void TMediaPlayer::BindEvent(const std::string& event, const std::any& handler) {
    if (event != "OnNotify") UnknownEvent(event);
    OnNotify = std::any_cast<TNotifyEvent>(handler);
}

}  // namespace cl
