// Exceptions of the class library, and the program's few file and text helpers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace cl {

// The root of the class library's exception family. Messages are UTF-8.
class Exception : public std::exception {
  public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

  private:
    std::string message_;
};

class EOutOfResources : public Exception {
    using Exception::Exception;
};

// A layout or a program that does not fit its layout: a fault of the build, not of input.
class EComponentError : public Exception {
    using Exception::Exception;
};

// A binary file opened through the platform: the settings file.
class TBinaryFile {
  public:
    // CreateWrite creates or cuts to zero; CreateNew fails where the name is taken.
    enum class Mode { Read, CreateWrite, CreateNew };
    // Nothing when the file cannot be opened.
    static std::optional<TBinaryFile> Open(const std::string& pathAnsi, Mode mode);

    TBinaryFile(TBinaryFile&& other) noexcept;
    TBinaryFile& operator=(TBinaryFile&&) = delete;
    ~TBinaryFile();

    // Bytes transferred; fewer than asked means end of file or failure.
    std::size_t Read(void* buffer, std::size_t size);
    std::size_t Write(const void* buffer, std::size_t size);
    // False when the data may not have reached the disk.
    bool Close();

  private:
    explicit TBinaryFile(std::intptr_t handle) : handle_(handle) {}
    std::intptr_t handle_;
};

// Replaces `to` by `from` in one step; on failure `to` is left as it was.
bool ReplaceFile(const std::string& fromAnsi, const std::string& toAnsi);
bool DeleteFile(const std::string& pathAnsi);
// Whether a file or folder of that name exists.
bool FileExists(const std::string& pathAnsi);
// Where the platform keeps a settings file meant to lie beside the executable.
std::string SettingsFileLocation(const std::string& besideExecutableAnsi);

// The local time of day.
struct TTimeOfDay {
    int Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
};
TTimeOfDay TimeOfDayNow();

// Text in the system's ANSI code page, as paths are stored in the settings file.
std::string AnsiToUtf8(std::string_view ansi);
// Nothing when a character has no form in the ANSI code page.
std::optional<std::string> Utf8ToAnsi(std::string_view utf8);
// The offset of the last character of ANSI text that is one of the (ASCII) delimiters,
// or npos; the text is read character by character in the ANSI code page.
std::size_t LastDelimiterAnsi(std::string_view delimiters, std::string_view ansi);

}  // namespace cl
