// The multimedia service: each command gets the parameter record its message takes.
#include "Win32.h"

#include <mmsystem.h>

namespace cl::backend {

namespace {

template <typename Record>
MCIERROR Send(std::uint32_t deviceId, unsigned message, std::uint32_t flags, Record& record) {
    return mciSendCommandA(deviceId, message, flags, reinterpret_cast<DWORD_PTR>(&record));
}

}  // namespace

std::uint32_t MciSendCommand(std::uint32_t deviceId, unsigned message, std::uint32_t flags, MciParams& params) {
    const auto callback = static_cast<DWORD_PTR>(params.callback);
    switch (message) {
    case MCI_OPEN: {
        MCI_OPEN_PARMSA open{};
        open.dwCallback = callback;
        open.lpstrElementName = params.elementAnsi.c_str();
        MCIERROR error = Send(deviceId, message, flags, open);
        if (error == 0) params.deviceId = open.wDeviceID;
        return error;
    }
    case MCI_STATUS: {
        MCI_STATUS_PARMS status{};
        status.dwCallback = callback;
        status.dwItem = params.item;
        MCIERROR error = Send(deviceId, message, flags, status);
        if (error == 0) params.returnValue = static_cast<std::uint32_t>(status.dwReturn);
        return error;
    }
    case MCI_GETDEVCAPS: {
        MCI_GETDEVCAPS_PARMS caps{};
        caps.dwCallback = callback;
        caps.dwItem = params.item;
        MCIERROR error = Send(deviceId, message, flags, caps);
        if (error == 0) params.returnValue = caps.dwReturn;
        return error;
    }
    case MCI_PLAY: {
        MCI_PLAY_PARMS play{};
        play.dwCallback = callback;
        return Send(deviceId, message, flags, play);
    }
    case MCI_SEEK: {
        MCI_SEEK_PARMS seek{};
        seek.dwCallback = callback;
        return Send(deviceId, message, flags, seek);
    }
    case MCI_SET: {
        MCI_SET_PARMS set{};
        set.dwCallback = callback;
        return Send(deviceId, message, flags, set);
    }
    default: {
        MCI_GENERIC_PARMS generic{};
        generic.dwCallback = callback;
        return Send(deviceId, message, flags, generic);
    }
    }
}

bool MciGetErrorString(std::uint32_t error, std::string& textAnsi, std::size_t bufferSize) {
    if (bufferSize == 0) return false;
    std::string buffer(bufferSize, '\0');
    if (!mciGetErrorStringA(error, buffer.data(), static_cast<UINT>(bufferSize))) return false;
    textAnsi.assign(buffer.c_str());
    return true;
}

}  // namespace cl::backend
