/*
 * Converts text between UTF-8, the ANSI code page and UTF-16, going through UTF-16 because Windows
 * converts only to or from it. ToWide and FromWide each call the system twice, first to measure
 * and then to fill, and report trouble through a flag. Utf8ToAnsi turns a bad flag into an empty
 * optional; Widen, Narrow and AnsiToUtf8 drop it.
 */
#include "Win32.h"

namespace cl::backend {

namespace {

std::wstring ToWide(UINT codePage, DWORD flags, std::string_view bytes, bool& ok) {
    ok = true;
    // The system call treats a length of zero as an error, so empty text succeeds here without it.
    if (bytes.empty()) return {};
    int length = MultiByteToWideChar(codePage, flags, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    if (length <= 0) {
        ok = false;
        return {};
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, flags, bytes.data(), static_cast<int>(bytes.size()), wide.data(), length);
    return wide;
}

// The UTF code pages take neither WC_NO_BEST_FIT_CHARS nor a used-default flag, and
// cannot lose a character anyway.
bool IsUtfCodePage(UINT codePage) { return codePage == CP_UTF8 || codePage == CP_UTF7; }

std::string FromWide(UINT codePage, std::wstring_view wide, bool& lossless) {
    lossless = true;
    if (wide.empty()) return {};
    const bool utf = IsUtfCodePage(codePage);
    const DWORD flags = utf ? 0 : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    BOOL* usedDefaultFlag = utf ? nullptr : &usedDefault;
    int size = WideCharToMultiByte(codePage, flags, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                   nullptr, usedDefaultFlag);
    if (size <= 0) {
        lossless = false;
        return {};
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(codePage, flags, wide.data(), static_cast<int>(wide.size()), bytes.data(), size, nullptr,
                        usedDefaultFlag);
    // Stays true for the UTF pages, where usedDefault is never written.
    lossless = !usedDefault;
    return bytes;
}

}  // namespace

std::wstring win32::Widen(std::string_view utf8) {
    bool ok = false;
    return ToWide(CP_UTF8, 0, utf8, ok);
}

std::string win32::Narrow(std::wstring_view wide) {
    bool lossless = false;
    return FromWide(CP_UTF8, wide, lossless);
}

std::string AnsiToUtf8(std::string_view ansi) {
    bool ok = false;
    return win32::Narrow(ToWide(CP_ACP, 0, ansi, ok));
}

std::optional<std::string> Utf8ToAnsi(std::string_view utf8) {
    bool ok = false;
    // The strict flag makes malformed UTF-8 fail instead of turning into replacement characters.
    std::wstring wide = ToWide(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, ok);
    if (!ok) return std::nullopt;
    bool lossless = false;
    // GetACP gives the page's real number, so IsUtfCodePage also recognises an ANSI code page that
    // is UTF-8; CP_ACP would hide that.
    std::string ansi = FromWide(GetACP(), wide, lossless);
    if (!lossless) return std::nullopt;
    return ansi;
}

bool IsAnsiLeadByte(unsigned char byte) { return IsDBCSLeadByte(byte) != FALSE; }

}  // namespace cl::backend
