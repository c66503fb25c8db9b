// The ANSI code page is 932 (Shift-JIS), as on a Japanese Windows, so that the settings
// file and its paths mean the same on both systems; iconv converts at the boundary.
#include <iconv.h>

#include <cerrno>
#include <optional>

#include "QtBackend.h"

namespace cl::backend {

namespace {

constexpr const char* kAnsi = "CP932";

// Converts all of `text`; a character that cannot be converted is replaced by
// `replacement` (skipping one input byte) or, without one, fails the conversion.
std::optional<std::string> Convert(const char* to, const char* from, std::string_view text,
                                   std::optional<std::string_view> replacement) {
    iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string input(text), output;
    char* in = input.data();
    std::size_t inLeft = input.size();
    char buffer[256];
    while (inLeft > 0) {
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
        output.append(buffer, sizeof buffer - outLeft);
        if (result != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
        if (!replacement) {
            iconv_close(converter);
            return std::nullopt;
        }
        output += *replacement;
        // Skip the whole UTF-8 sequence, or one byte of anything else.
        std::size_t skip = 1;
        if (std::string_view(from) == "UTF-8") {
            while (skip < inLeft && (static_cast<unsigned char>(in[skip]) & 0xC0) == 0x80) ++skip;
        }
        in += skip;
        inLeft -= skip;
    }
    iconv_close(converter);
    return output;
}

}  // namespace

// Bytes that are no Shift-JIS text (a damaged file) are marked, the rest kept.
std::string AnsiToUtf8(std::string_view ansi) {
    return Convert("UTF-8", kAnsi, ansi, "\xEF\xBF\xBD").value_or(std::string());
}

std::optional<std::string> Utf8ToAnsi(std::string_view utf8) { return Convert(kAnsi, "UTF-8", utf8, std::nullopt); }

// Code page 932's lead bytes.
bool IsAnsiLeadByte(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

std::string qt::Utf8ToAnsiOrQuestionMarks(std::string_view utf8) {
    return Convert(kAnsi, "UTF-8", utf8, "?").value_or(std::string());
}

std::optional<std::string> qt::NativePath(std::string_view pathAnsi) {
    return Convert("UTF-8", kAnsi, pathAnsi, std::nullopt);
}

}  // namespace cl::backend
