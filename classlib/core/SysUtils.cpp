/*
 * Files, local time and text conversion for the library, passed on to the backend; file paths are
 * in the ANSI code page. TBinaryFile owns one backend file handle, with -1 for none, and closes it
 * at the latest in its destructor.
 */
#include "classlib/SysUtils.h"

#include <utility>

#include "Backend.h"

namespace cl {

// A file that cannot be opened gives nullopt, so an object returned from here starts with an open
// handle.
std::optional<TBinaryFile> TBinaryFile::Open(const std::string& pathAnsi, Mode mode) {
    backend::FileMode backendMode = backend::FileMode::Read;
    if (mode == Mode::CreateWrite) backendMode = backend::FileMode::CreateWrite;
    if (mode == Mode::CreateNew) backendMode = backend::FileMode::CreateNew;
    backend::FileHandle handle = backend::OpenFile(pathAnsi, backendMode);
    if (handle == -1) return std::nullopt;
    return TBinaryFile(handle);
}

// The source is left with -1, so its destructor does not close the handle that has moved here.
TBinaryFile::TBinaryFile(TBinaryFile&& other) noexcept : handle_(std::exchange(other.handle_, -1)) {}

TBinaryFile::~TBinaryFile() {
    if (handle_ != -1) backend::CloseFile(handle_);
}

std::size_t TBinaryFile::Read(void* buffer, std::size_t size) { return backend::ReadFile(handle_, buffer, size); }

std::size_t TBinaryFile::Write(const void* buffer, std::size_t size) {
    return backend::WriteFile(handle_, buffer, size);
}

// The handle is given up before the result is known, so the destructor does not close it a second
// time even when closing fails.
bool TBinaryFile::Close() { return backend::CloseFile(std::exchange(handle_, -1)); }

bool ReplaceFile(const std::string& fromAnsi, const std::string& toAnsi) {
    return backend::ReplaceFile(fromAnsi, toAnsi);
}

bool DeleteFile(const std::string& pathAnsi) { return backend::DeleteFile(pathAnsi); }

bool FileExists(const std::string& pathAnsi) { return backend::FileExists(pathAnsi); }

std::string SettingsFileLocation(const std::string& besideExecutableAnsi) {
    return backend::SettingsFileLocationAnsi(besideExecutableAnsi);
}

TTimeOfDay TimeOfDayNow() {
    // One reading supplies the four parts, so they belong to the same moment.
    backend::LocalTime now = backend::GetLocalTime();
    return {now.hour, now.minute, now.second, now.millisecond};
}

std::string AnsiToUtf8(std::string_view ansi) { return backend::AnsiToUtf8(ansi); }

std::optional<std::string> Utf8ToAnsi(std::string_view utf8) { return backend::Utf8ToAnsi(utf8); }

// Steps over whole characters: the second byte of a double-byte character may be any
// byte from 0x40 up, a backslash's 0x5C among them, and is never taken for a delimiter.
std::size_t LastDelimiterAnsi(std::string_view delimiters, std::string_view ansi) {
    // Stays npos when no delimiter occurs. With 0x83 as a lead byte, the bytes 'a', '\', 0x83,
    // 0x5C give 1: the scan jumps from 2 to 4 and never tests the 0x5C.
    std::size_t found = std::string_view::npos;
    for (std::size_t at = 0; at < ansi.size();) {
        const unsigned char byte = static_cast<unsigned char>(ansi[at]);
        if (backend::IsAnsiLeadByte(byte)) {
            // A lead byte at the very end moves the position past the size, which just ends the
            // loop.
            at += 2;
            continue;
        }
        if (delimiters.find(static_cast<char>(byte)) != std::string_view::npos) found = at;
        ++at;
    }
    return found;
}

}  // namespace cl
