// The multimedia service: each command gets the parameter record its message takes.
#include "Win32.h"

#include <mmsystem.h>

namespace cl::backend {

namespace {

// The multimedia library is loaded with the first sound, not at start: with no sound set,
// as by default, the program never needs it, nor the audio support it brings along.
struct MciLibrary {
    decltype(&mciSendCommandA) sendCommand = nullptr;
    decltype(&mciGetErrorStringA) getErrorString = nullptr;
};

// Gives null when the library has no export of that name. The step through void* avoids compiler
// warnings about casting between unlike function types.
template <typename Proc>
Proc Find(HMODULE library, const char* name) {
    return reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

// The first call loads the library and later calls reuse the outcome, so a failed load is not
// tried again. The module is never freed, which keeps the stored pointers valid.
const MciLibrary& Mci() {
    static const MciLibrary mci = [] {
        MciLibrary found;
        HMODULE library = LoadLibraryExW(L"winmm.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (!library && GetLastError() == ERROR_INVALID_PARAMETER) library = LoadLibraryW(L"winmm.dll");  // older systems
        if (!library) return found;
        found.sendCommand = Find<decltype(found.sendCommand)>(library, "mciSendCommandA");
        found.getErrorString = Find<decltype(found.getErrorString)>(library, "mciGetErrorStringA");
        // Both functions or neither: a null check on one pointer then speaks for the pair.
        if (!found.sendCommand || !found.getErrorString) found = {};
        return found;
    }();
    return mci;
}

// Every command fails with this when the library cannot be loaded; its text says why.
constexpr MCIERROR kLibraryMissing = MCIERR_CANNOT_LOAD_DRIVER;

// The record travels by address, and the command may write its answer into it. The caller must
// have checked that sendCommand is not null.
template <typename Record>
MCIERROR Send(std::uint32_t deviceId, unsigned message, std::uint32_t flags, Record& record) {
    return Mci().sendCommand(deviceId, message, flags, reinterpret_cast<DWORD_PTR>(&record));
}

}  // namespace

// Each case fills a zeroed native record from params and sends it. Results are copied back only
// when the command returns 0, so after an error params is as it was.
std::uint32_t MciSendCommand(std::uint32_t deviceId, unsigned message, std::uint32_t flags, MciParams& params) {
    if (!Mci().sendCommand) return kLibraryMissing;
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
        // dwReturn is pointer-sized in this record, so a 64-bit process keeps just its low 32
        // bits.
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
    // Commands without a case of their own get the generic record, which holds nothing but the
    // callback.
    default: {
        MCI_GENERIC_PARMS generic{};
        generic.dwCallback = callback;
        return Send(deviceId, message, flags, generic);
    }
    }
}

// bufferSize counts the terminator, so the text has at most bufferSize - 1 bytes. When the result
// is false, textAnsi is unchanged.
bool MciGetErrorString(std::uint32_t error, std::string& textAnsi, std::size_t bufferSize) {
    if (bufferSize == 0) return false;
    if (!Mci().getErrorString) {
        // Without the library only our own error code can be put into words.
        if (error != kLibraryMissing) return false;
        textAnsi = Utf8ToAnsi("システムの winmm.dll を読み込めないため、サウンドを再生できません").value_or("winmm.dll");
        if (textAnsi.size() >= bufferSize) textAnsi.resize(bufferSize - 1);
        return true;
    }
    std::string buffer(bufferSize, '\0');
    if (!Mci().getErrorString(error, buffer.data(), static_cast<UINT>(bufferSize))) return false;
    // Copying from c_str() stops at the first null: a 20-byte message in a 128-byte buffer gives a
    // string of 20, without the padding.
    textAnsi.assign(buffer.c_str());
    return true;
}

}  // namespace cl::backend
