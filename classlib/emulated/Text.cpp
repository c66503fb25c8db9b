// The ANSI code page of the backends that are not Windows is 932, as on a Japanese
// Windows, so that the settings file and the paths inside it mean the same everywhere.
#include "../core/Backend.h"
#include "Cp932.h"

namespace cl::backend {

std::string AnsiToUtf8(std::string_view ansi) { return emulated::cp932::Decode(ansi); }

std::optional<std::string> Utf8ToAnsi(std::string_view utf8) { return emulated::cp932::Encode(utf8); }

bool IsAnsiLeadByte(unsigned char byte) { return emulated::cp932::IsLeadByte(byte); }

}  // namespace cl::backend
