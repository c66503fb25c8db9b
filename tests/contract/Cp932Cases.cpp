/*
 * Turns the text table kCp932Table into cases and holds the backend's code page conversion to
 * them. Cp932Cases() stores both sides of each case as raw bytes, UTF-8 and code page, so that
 * Cp932Mismatch() can compare them directly with what the backend gives. Differences come back as
 * text with the bytes in hexadecimal, and an empty string means agreement, so callers need no test
 * framework.
 */
#include "Cp932Cases.h"

#include <sstream>

#include "core/Backend.h"

extern const char* const kCp932Table;

namespace contract {

namespace {

// UTF-8 of any code point, an unpaired surrogate included (which no valid UTF-8 holds).
void AppendUtf8(std::string& out, unsigned long c) {
    // For 0x3A9 this is 1: the lead byte is 0xC0 | 0x0E = 0xCE, and the low six bits give 0xA9.
    const int continuations = c < 0x80 ? 0 : c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
    constexpr unsigned char kLead[] = {0x00, 0xC0, 0xE0, 0xF0};
    out += static_cast<char>(kLead[continuations] | (c >> (6 * continuations)));
    for (int i = continuations - 1; i >= 0; --i) out += static_cast<char>(0x80 | ((c >> (6 * i)) & 0x3F));
}

std::string Utf8Of(const std::string& codePoints) {
    std::string utf8;
    std::istringstream in(codePoints);
    for (std::string one; std::getline(in, one, '+');) AppendUtf8(utf8, std::stoul(one, nullptr, 16));
    return utf8;
}

std::string BytesOf(const std::string& hex) {
    std::string bytes;
    for (std::size_t at = 0; at + 1 < hex.size(); at += 2)
        bytes += static_cast<char>(std::stoul(hex.substr(at, 2), nullptr, 16));
    return bytes;
}

}  // namespace

std::vector<Cp932Case> Cp932Cases() {
    std::vector<Cp932Case> cases;
    std::istringstream table(kCp932Table);
    for (std::string line; std::getline(table, line);) {
        std::istringstream fields(line);
        Cp932Case c;
        std::string characters, bytes;
        // Skips blank lines, where no name can be read, and comment lines.
        if (!(fields >> c.name) || c.name[0] == '#') continue;
        fields >> c.direction >> characters >> bytes;
        c.utf8 = Utf8Of(characters);
        c.refused = bytes == "refused";
        c.bytes = c.refused ? "" : BytesOf(bytes);
        cases.push_back(c);
    }
    return cases;
}

std::string Hex(const std::string& bytes) {
    std::string hex;
    for (unsigned char byte : bytes) {
        constexpr char kDigits[] = "0123456789ABCDEF";
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0xF];
    }
    return hex;
}

// Encoding gives exactly the bytes, or refuses where they say so; decoding gives exactly
// the characters.
std::string Cp932Mismatch(const Cp932Case& c) {
    std::string mismatch;
    // Tested by exclusion, so that "both" runs this half and the decoding half.
    if (c.direction != "decode") {
        const std::optional<std::string> encoded = cl::backend::Utf8ToAnsi(c.utf8);
        if (c.refused && encoded) mismatch += "encoded to " + Hex(*encoded) + " instead of being refused; ";
        // An empty optional differs from every string, so a wrong refusal is caught here too.
        if (!c.refused && encoded != c.bytes)
            mismatch += "encoded to " + (encoded ? Hex(*encoded) : "nothing (refused)") + " instead of " + Hex(c.bytes) + "; ";
    }
    // A refused case has no bytes to decode, so its direction has to be "encode".
    if (c.direction != "encode") {
        const std::string decoded = cl::backend::AnsiToUtf8(c.bytes);
        if (decoded != c.utf8) mismatch += "decoded to UTF-8 " + Hex(decoded) + " instead of " + Hex(c.utf8) + "; ";
    }
    return mismatch;
}

// 0x81-0x9F and 0xE0-0xFC, nothing else.
std::string Cp932LeadByteMismatch() {
    std::string mismatch;
    // An int, because an unsigned char would wrap to 0 before reaching 256 and the loop would not
    // end.
    for (int byte = 0; byte < 256; ++byte) {
        const bool lead = (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
        if (cl::backend::IsAnsiLeadByte(static_cast<unsigned char>(byte)) != lead)
            mismatch += Hex(std::string(1, static_cast<char>(byte))) + (lead ? " is a lead byte; " : " is no lead byte; ");
    }
    return mismatch;
}

}  // namespace contract
