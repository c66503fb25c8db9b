// File names reach the file system in UTF-8; the program holds them in code page 932.
#include "../emulated/Cp932.h"
#include "QtBackend.h"

namespace cl::backend {

std::string qt::Utf8ToAnsiOrQuestionMarks(std::string_view utf8) {
    return emulated::cp932::EncodeOrQuestionMarks(utf8);
}

std::optional<std::string> qt::NativePath(std::string_view pathAnsi) {
    return emulated::cp932::DecodeStrict(pathAnsi);
}

}  // namespace cl::backend
