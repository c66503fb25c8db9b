// The cases of the code page table (cp932-cases.txt) and their check against the backend's
// conversion, shared by the contract's test and the check of the win32 backend.
#pragma once

#include <string>
#include <vector>

namespace contract {

struct Cp932Case {
    std::string name;
    std::string direction;  // both, encode or decode
    std::string utf8;       // the characters
    std::string bytes;      // the code page's bytes; refused: none
    bool refused = false;
};

std::vector<Cp932Case> Cp932Cases();
// What the backend's conversion gets wrong in the case, in words; empty when nothing.
std::string Cp932Mismatch(const Cp932Case& c);
// The same for the lead bytes, all 256 bytes asked.
std::string Cp932LeadByteMismatch();
// Bytes as hexadecimal digits, for messages.
std::string Hex(const std::string& bytes);

}  // namespace contract
