// Code page 932 (Shift-JIS as Windows has it), the ANSI code page of a Japanese Windows,
// for the backends that are not Windows. It converts exactly as Windows' own
// MultiByteToWideChar and WideCharToMultiByte for code page 932 do.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cl::emulated::cp932 {

// Bytes to UTF-8 as MultiByteToWideChar without flags: a lead byte with a trail byte that
// forms no character, or with none, becomes U+30FB (the code page's default character).
std::string Decode(std::string_view bytes);
// The same with MB_ERR_INVALID_CHARS: nullopt when any byte sequence is no character.
std::optional<std::string> DecodeStrict(std::string_view bytes);
// UTF-8 to bytes as WideCharToMultiByte with WC_NO_BEST_FIT_CHARS: nullopt when a
// character has no form of its own in the code page (〜 U+301C is not ～ U+FF5E), or the
// UTF-8 is not valid.
std::optional<std::string> Encode(std::string_view utf8);
// The same, with '?' for each character that has no form of its own.
std::string EncodeOrQuestionMarks(std::string_view utf8);
// Whether a byte starts a double-byte character.
bool IsLeadByte(unsigned char byte);

}  // namespace cl::emulated::cp932
