#include "classlib/SysUtils.h"

#include <utility>

#include "Backend.h"

namespace cl {

std::optional<TBinaryFile> TBinaryFile::Open(const std::string& pathAnsi, Mode mode) {
    backend::FileHandle handle = backend::OpenFile(
        pathAnsi, mode == Mode::Read ? backend::FileMode::Read : backend::FileMode::CreateWrite);
    if (handle == -1) return std::nullopt;
    return TBinaryFile(handle);
}

TBinaryFile::TBinaryFile(TBinaryFile&& other) noexcept : handle_(std::exchange(other.handle_, -1)) {}

TBinaryFile::~TBinaryFile() {
    if (handle_ != -1) backend::CloseFile(handle_);
}

std::size_t TBinaryFile::Read(void* buffer, std::size_t size) { return backend::ReadFile(handle_, buffer, size); }

std::size_t TBinaryFile::Write(const void* buffer, std::size_t size) {
    return backend::WriteFile(handle_, buffer, size);
}

bool TBinaryFile::Close() { return backend::CloseFile(std::exchange(handle_, -1)); }

bool ReplaceFile(const std::string& fromAnsi, const std::string& toAnsi) {
    return backend::ReplaceFile(fromAnsi, toAnsi);
}

bool DeleteFile(const std::string& pathAnsi) { return backend::DeleteFile(pathAnsi); }

std::string SettingsFileLocation(const std::string& besideExecutableAnsi) {
    return backend::SettingsFileLocationAnsi(besideExecutableAnsi);
}

TTimeOfDay TimeOfDayNow() {
    backend::LocalTime now = backend::GetLocalTime();
    return {now.hour, now.minute, now.second, now.millisecond};
}

std::string AnsiToUtf8(std::string_view ansi) { return backend::AnsiToUtf8(ansi); }

std::optional<std::string> Utf8ToAnsi(std::string_view utf8) { return backend::Utf8ToAnsi(utf8); }

}  // namespace cl
