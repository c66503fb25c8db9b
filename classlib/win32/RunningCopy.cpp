// One running copy per key: the running copy holds a named mutex, which Windows releases
// when the process ends, however it ends; a later start finds it taken and broadcasts a
// message registered under the same name, which only the running copy's application
// window answers.
#include "Win32.h"

#include "../core/RunningCopyName.h"

namespace cl::backend {

using namespace win32;

namespace {

UINT comeForwardMessage = 0;

// Windows names one file by its full path, its folder's long names and any case: that
// path in capitals. The folder exists, the file may not yet.
std::wstring NameFor(const std::string& keyAnsi) {
    const std::wstring given = Widen(AnsiToUtf8(keyAnsi));
    std::wstring path(32768, L'\0');
    const DWORD length = GetFullPathNameW(given.c_str(), static_cast<DWORD>(path.size()), path.data(), nullptr);
    path = length > 0 && length < path.size() ? path.substr(0, length) : given;
    const std::size_t slash = path.find_last_of(L"\\/");
    if (slash != std::wstring::npos && slash > 0) {
        std::wstring folder(32768, L'\0');
        const DWORD folderLength = GetLongPathNameW(path.substr(0, slash).c_str(), folder.data(),
                                                    static_cast<DWORD>(folder.size()));
        if (folderLength > 0 && folderLength < folder.size()) path = folder.substr(0, folderLength) + path.substr(slash);
    }
    CharUpperBuffW(path.data(), static_cast<DWORD>(path.size()));
    return Widen(RunningCopyName(Narrow(path)));
}

std::wstring MutexName(const std::wstring& name) { return L"Local\\" + name; }

}  // namespace

UINT win32::ComeForwardMessage() { return comeForwardMessage; }

// The mutex stays open until the process ends.
bool ClaimRunningCopy(const std::string& keyAnsi) {
    const std::wstring name = NameFor(keyAnsi);
    HANDLE mutex = CreateMutexW(nullptr, FALSE, MutexName(name).c_str());
    if (!mutex) return true;
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        return false;
    }
    comeForwardMessage = RegisterWindowMessageW(name.c_str());
    return true;
}

// A broadcast reaches nobody once the running copy has gone: the call counts only while
// its mutex is still there.
bool CallRunningCopy(const std::string& keyAnsi) {
    const std::wstring name = NameFor(keyAnsi);
    const UINT message = RegisterWindowMessageW(name.c_str());
    if (!message) return false;
    AllowSetForegroundWindow(ASFW_ANY);
    if (!PostMessageW(HWND_BROADCAST, message, 0, 0)) return false;
    HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, MutexName(name).c_str());
    if (!mutex) return false;
    CloseHandle(mutex);
    return true;
}

}  // namespace cl::backend
