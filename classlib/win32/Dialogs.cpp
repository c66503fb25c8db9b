#include "Win32.h"

#include <commdlg.h>
#include <shlobj.h>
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

// The filters as the dialog takes them: description and patterns, each ended by a zero,
// and one more zero at the end.
std::wstring FilterText(const std::vector<FileFilter>& filters) {
    std::wstring text;
    for (const FileFilter& filter : filters) {
        text += win32::Widen(filter.description) + L'\0';
        text += win32::Widen(filter.patterns) + L'\0';
    }
    return text + L'\0';
}

}  // namespace

// The current folder stays where it was, so that relative paths keep their meaning.
bool GetOpenFileName(Handle owner, const OpenFileDialogDesc& desc, std::string& fileName) {
    const GetOpenFileNameProc openDialog = OpenDialogProc();
    if (!openDialog) {
        MessageBoxW(win32::ToHwnd(owner),
                    L"ファイルを開くダイアログを表示できません。\n"
                    L"システムの comdlg32.dll を読み込めませんでした。",
                    RootOwnerTitle(win32::ToHwnd(owner)).c_str(), MB_OK | MB_ICONERROR);
        return false;
    }
    std::wstring buffer(32768, L'\0');
    const std::wstring filters = FilterText(desc.filters);
    const std::wstring folder = win32::Widen(desc.folder);
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = win32::ToHwnd(owner);
    if (!desc.filters.empty()) {
        dialog.lpstrFilter = filters.c_str();
        dialog.nFilterIndex = 1;
    }
    if (!folder.empty()) dialog.lpstrInitialDir = folder.c_str();
    dialog.lpstrFile = buffer.data();
    dialog.nMaxFile = static_cast<DWORD>(buffer.size());
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR;
    if (!openDialog(&dialog)) return false;
    fileName = win32::Narrow(buffer.c_str());
    return true;
}

// The shell's own folders: the user's Music folder and profile.
std::string UserFolderPath(UserFolder folder) {
    wchar_t path[MAX_PATH] = L"";
    const int id = folder == UserFolder::Music ? CSIDL_MYMUSIC : CSIDL_PROFILE;
    if (FAILED(SHGetFolderPathW(nullptr, id, nullptr, SHGFP_TYPE_CURRENT, path))) return {};
    return win32::Narrow(path);
}

bool FolderExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(win32::Widen(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// What MCI opens by its automatic choice of device: wave audio, MIDI, and through its
// DirectShow device the compressed kinds that Windows (or an installed codec) decodes.
std::string MediaFilePatterns() {
    return "*.wav;*.mp3;*.mid;*.midi;*.rmi;*.wma;*.ogg;*.flac;*.m4a;*.aac;*.aif;*.aiff;*.au;*.snd;*.mp2";
}

}  // namespace cl::backend
