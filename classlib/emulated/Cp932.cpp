// The double-byte table is glibc's CP932, which decodes every valid pair as Windows does.
// Windows differs from it in three ways, settled here: five single bytes (0x80, 0xA0,
// 0xFD-0xFF) are characters of their own; what is no character decodes to U+30FB
// instead of failing; and encoding refuses the "best fit" characters that glibc maps
// onto another character's bytes (〜 U+301C onto ～'s 0x8160, ¥ onto 0x5C...). A character
// is encoded only when its bytes decode back to that very character.
#include "Cp932.h"

#include <iconv.h>

#include <array>
#include <cstdint>

namespace cl::emulated::cp932 {

namespace {

constexpr char32_t kDefaultChar = 0x30FB;  // ・, what a broken sequence decodes to

// The single bytes that Windows maps outside glibc's table, both ways; all but 0x80 are
// refused by a strict decoding.
struct WindowsOnlyByte {
    unsigned char byte;
    char32_t c;
    bool strict;
};
constexpr std::array<WindowsOnlyByte, 5> kWindowsOnlyBytes{
    {{0x80, 0x0080, true}, {0xA0, 0xF8F0, false}, {0xFD, 0xF8F1, false}, {0xFE, 0xF8F2, false}, {0xFF, 0xF8F3, false}}};

class Converter {
  public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    ~Converter() {
        if (handle_ != reinterpret_cast<iconv_t>(-1)) iconv_close(handle_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // The whole of `input` converted, or nullopt.
    std::optional<std::string> operator()(std::string_view input) const {
        if (handle_ == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        std::string in(input), out(input.size() * 4 + 8, '\0');
        char* inAt = in.data();
        char* outAt = out.data();
        std::size_t inLeft = in.size(), outLeft = out.size();
        if (iconv(handle_, &inAt, &inLeft, &outAt, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0)
            return std::nullopt;
        out.resize(out.size() - outLeft);
        return out;
    }

  private:
    iconv_t handle_;
};

const Converter& FromTable() {
    static const Converter converter("UTF-32LE", "CP932");
    return converter;
}

const Converter& ToTable() {
    static const Converter converter("CP932", "UTF-32LE");
    return converter;
}

std::string Utf32(char32_t c) {
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<char>((c >> (8 * i)) & 0xFF);
    return bytes;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The next character of valid UTF-8 (no surrogates, no overlong forms), or nullopt.
std::optional<char32_t> NextUtf8(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(at);
    const int length = first < 0x80 ? 1 : (first >> 5) == 0x6 ? 2 : (first >> 4) == 0xE ? 3 : (first >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || at + static_cast<std::size_t>(length) > text.size()) return std::nullopt;
    char32_t c = length == 1 ? first : first & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(at + static_cast<std::size_t>(i));
        if ((next & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (next & 0x3F);
    }
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    at += static_cast<std::size_t>(length);
    return c;
}

// The character of one single byte or one lead and trail pair, or nullopt; `strict`
// leaves out the single bytes that only a lenient decoding takes.
std::optional<char32_t> Lookup(std::string_view bytes, bool strict) {
    if (bytes.size() == 1) {
        for (const WindowsOnlyByte& single : kWindowsOnlyBytes)
            if (single.byte == static_cast<unsigned char>(bytes[0])) {
                if (strict && !single.strict) return std::nullopt;
                return single.c;
            }
    }
    const std::optional<std::string> utf32 = FromTable()(bytes);
    if (!utf32 || utf32->size() != 4) return std::nullopt;
    char32_t c = 0;
    for (int i = 3; i >= 0; --i) c = (c << 8) | static_cast<unsigned char>((*utf32)[static_cast<std::size_t>(i)]);
    return c;
}

// The bytes of a character that the code page holds as itself, or nullopt.
std::optional<std::string> BytesOf(char32_t c) {
    for (const WindowsOnlyByte& single : kWindowsOnlyBytes)
        if (single.c == c) return std::string(1, static_cast<char>(single.byte));
    std::optional<std::string> bytes = ToTable()(Utf32(c));
    if (!bytes || Lookup(*bytes, false) != c) return std::nullopt;
    return bytes;
}

// Decodes into `out`; false at the first sequence that is no character when `strict`.
bool DecodeInto(std::string_view bytes, std::string& out, bool strict) {
    for (std::size_t at = 0; at < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        // A lead byte takes the next byte with it, whatever it is, except the end of the
        // text: a NUL stays a character of its own.
        const std::size_t length = IsLeadByte(byte) && at + 1 < bytes.size() && bytes[at + 1] != '\0' ? 2 : 1;
        const std::optional<char32_t> c =
            IsLeadByte(byte) && length == 1 ? std::nullopt : Lookup(bytes.substr(at, length), strict);
        if (!c && strict) return false;
        AppendUtf8(out, c.value_or(kDefaultChar));
        at += length;
    }
    return true;
}

}  // namespace

bool IsLeadByte(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

std::string Decode(std::string_view bytes) {
    std::string out;
    DecodeInto(bytes, out, false);
    return out;
}

std::optional<std::string> DecodeStrict(std::string_view bytes) {
    std::string out;
    if (!DecodeInto(bytes, out, true)) return std::nullopt;
    return out;
}

std::optional<std::string> Encode(std::string_view utf8) {
    std::string out;
    for (std::size_t at = 0; at < utf8.size();) {
        const std::optional<char32_t> c = NextUtf8(utf8, at);
        if (!c) return std::nullopt;
        const std::optional<std::string> bytes = BytesOf(*c);
        if (!bytes) return std::nullopt;
        out += *bytes;
    }
    return out;
}

std::string EncodeOrQuestionMarks(std::string_view utf8) {
    std::string out;
    for (std::size_t at = 0; at < utf8.size();) {
        const std::optional<char32_t> c = NextUtf8(utf8, at);
        if (!c) ++at;
        out += c ? BytesOf(*c).value_or("?") : "?";
    }
    return out;
}

}  // namespace cl::emulated::cp932
