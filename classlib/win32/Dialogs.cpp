#include "Win32.h"

#include <commdlg.h>
#undef GetOpenFileName  // the seam has its own

namespace cl::backend {

namespace {

using GetOpenFileNameProc = BOOL(WINAPI*)(OPENFILENAMEW*);

// The common dialogs' library is loaded when the dialog is first asked for, not at
// start: most runs never browse for a sound, and loading it brings in the printing
// support it depends on. It stays loaded once it is.
GetOpenFileNameProc OpenDialogProc() {
    static const GetOpenFileNameProc proc = []() -> GetOpenFileNameProc {
        HMODULE library = LoadLibraryExW(L"comdlg32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (!library && GetLastError() == ERROR_INVALID_PARAMETER) library = LoadLibraryW(L"comdlg32.dll");  // older systems
        if (!library) return nullptr;
        return reinterpret_cast<GetOpenFileNameProc>(
            reinterpret_cast<void*>(GetProcAddress(library, "GetOpenFileNameW")));
    }();
    return proc;
}

// The title of the window that owns the dialog's window: the program's own name.
std::wstring RootOwnerTitle(HWND owner) {
    HWND root = owner ? GetAncestor(owner, GA_ROOTOWNER) : nullptr;
    wchar_t title[256] = L"";
    if (root) GetWindowTextW(root, title, 256);
    return title;
}

}  // namespace

// The current folder stays where it was, so that relative paths keep their meaning.
bool GetOpenFileName(Handle owner, std::string& fileName) {
    const GetOpenFileNameProc openDialog = OpenDialogProc();
    if (!openDialog) {
        MessageBoxW(win32::ToHwnd(owner),
                    L"ファイルを開くダイアログを表示できません。\n"
                    L"システムの comdlg32.dll を読み込めませんでした。",
                    RootOwnerTitle(win32::ToHwnd(owner)).c_str(), MB_OK | MB_ICONERROR);
        return false;
    }
    std::wstring buffer(32768, L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = win32::ToHwnd(owner);
    dialog.lpstrFile = buffer.data();
    dialog.nMaxFile = static_cast<DWORD>(buffer.size());
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR;
    if (!openDialog(&dialog)) return false;
    fileName = win32::Narrow(buffer.c_str());
    return true;
}

}  // namespace cl::backend
