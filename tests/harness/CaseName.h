// Names for the cases of a parameterised test, so that each case of a table is its own
// test that `ctest -R` can find.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

// The words of a case's description as one identifier: "ManualWait counting" becomes
// "ManualWaitCounting", "-7" becomes "Minus7", "read-only" "ReadOnly"; every other character is dropped.
inline std::string CaseName(std::string_view description) {
    std::string name;
    bool startWord = true;
    for (std::size_t i = 0; i < description.size(); ++i) {
        const char c = description[i];
        const auto u = static_cast<unsigned char>(c);
        const bool beforeDigit =
            i + 1 < description.size() && std::isdigit(static_cast<unsigned char>(description[i + 1]));
        if (c == '-' && beforeDigit) {
            name += "Minus";
            startWord = true;
        } else if (std::isalnum(u) && u < 0x80) {
            name += startWord ? static_cast<char>(std::toupper(u)) : c;
            startWord = false;
        } else {
            startWord = true;
        }
    }
    return name.empty() ? "Empty" : name;
}

// Names each case of a table by the description in its `name` member.
struct NameOfCase {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return CaseName(info.param.name);
    }
};
