// The simulated system's ANSI code page is 932 (Shift-JIS), as on a Japanese Windows.
#include <iconv.h>

#include <cerrno>

#include "World.h"

namespace cl::backend {
namespace {

std::optional<std::string> Convert(const char* to, const char* from, std::string_view text) {
    iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string input(text), output(text.size() * 4 + 4, '\0');
    char* in = input.data();
    char* out = output.data();
    std::size_t inLeft = input.size(), outLeft = output.size();
    std::size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
    if (result == static_cast<std::size_t>(-1)) return std::nullopt;
    output.resize(output.size() - outLeft);
    return output;
}

}  // namespace

std::string AnsiToUtf8(std::string_view ansi) {
    if (auto utf8 = Convert("UTF-8", "CP932", ansi)) return *utf8;
    // Bytes that are no Shift-JIS text (a damaged file): keep the ASCII, mark the rest.
    std::string kept;
    for (char c : ansi) kept += static_cast<unsigned char>(c) < 0x80 ? std::string(1, c) : "\xEF\xBF\xBD";
    return kept;
}

std::optional<std::string> Utf8ToAnsi(std::string_view utf8) { return Convert("CP932", "UTF-8", utf8); }

bool IsAnsiLeadByte(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

}  // namespace cl::backend
