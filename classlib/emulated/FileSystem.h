// What a backend that is not Windows gives the emulated file rules (Files.cpp): the
// host's own file operations by ANSI path, each doing only what it says. Windows' rules
// (a folder is no file, a read-only file is neither written, replaced nor deleted, a file
// the program holds open is not written, replaced or deleted elsewhere) stay in Files.cpp.
#pragma once

#include <cstddef>
#include <string>

#include "../core/Backend.h"

namespace cl::emulated::host {

struct FileStatus {
    bool exists = false;
    bool folder = false;
    bool readOnly = false;  // a file without any write permission
};

FileStatus Status(const std::string& pathAnsi);
// Opens as the mode says (CreateNew fails where anything of that name exists); -1 on failure.
backend::FileHandle Open(const std::string& pathAnsi, backend::FileMode mode);
std::size_t Read(backend::FileHandle file, void* buffer, std::size_t size);
std::size_t Write(backend::FileHandle file, const void* buffer, std::size_t size);
// Brings what was written to the file onto the disk itself; false when that fails.
bool Sync(backend::FileHandle file);
bool Close(backend::FileHandle file);
// Replaces `to` with `from` in one step.
bool Rename(const std::string& fromAnsi, const std::string& toAnsi);
bool Remove(const std::string& pathAnsi);

}  // namespace cl::emulated::host

namespace cl::emulated {

// OpenFile, ReplaceFile and DeleteFile under Windows' rules: the seam's calls are these
// (SeamCalls.cpp; the simulated platform adds its log and the failures a test asks for).
backend::FileHandle OpenFile(const std::string& pathAnsi, backend::FileMode mode);
bool ReplaceFile(const std::string& fromAnsi, const std::string& toAnsi);
bool DeleteFile(const std::string& pathAnsi);

}  // namespace cl::emulated
