#include <gtest/gtest.h>

#include "core/Backend.h"

namespace {

using cl::backend::AnsiToUtf8;
using cl::backend::Utf8ToAnsi;

struct Conversion {
    const char* utf8;
    const char* ansi;  // the Shift-JIS bytes Windows' code page 932 gives
};

// Checks that text converts both ways as code page 932 does on Windows, including the
// characters where Windows' table differs from plain Shift-JIS.
TEST(TextTest, ConvertsAsCodePage932) {
    const Conversion cases[] = {
        {"パウザロ 2.0.0", "\x83\x70\x83\x45\x83\x55\x83\x8D 2.0.0"},
        {"～", "\x81\x60"},   // FULLWIDTH TILDE, where Shift-JIS has WAVE DASH
        {"－", "\x81\x7C"},   // FULLWIDTH HYPHEN-MINUS
        {"①", "\x87\x40"},   // an NEC special character
        {"ｱ", "\xB1"},        // half-width katakana, one byte
        {"C:\\音\\a.wav", "C:\\\x89\xB9\\a.wav"},
        {"", ""},
    };
    for (const Conversion& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(Utf8ToAnsi(c.utf8), std::optional<std::string>(c.ansi));
        EXPECT_EQ(AnsiToUtf8(c.ansi), c.utf8);
    }
}

// Checks that a character the code page cannot hold makes the whole text refused.
TEST(TextTest, RefusesTextTheCodePageCannotHold) {
    for (const char* text : {"a€b", "😀.wav", "Ωmega\xC3", "한국어"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Utf8ToAnsi(text), std::nullopt);
    }
}

// Checks that bytes that are no Shift-JIS (a damaged file) are marked and the rest kept.
TEST(TextTest, MarksBytesThatAreNoShiftJis) {
    EXPECT_EQ(AnsiToUtf8(std::string("ab\x81", 3)), "ab\xEF\xBF\xBD");
    EXPECT_EQ(AnsiToUtf8(std::string("\xA0x", 2)), "\xEF\xBF\xBDx");
}

}  // namespace
