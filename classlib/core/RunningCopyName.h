// The name under which a platform knows the running copy for a key (Backend.h,
// ClaimRunningCopy): the same in every process that derives it from the same key, short,
// and of letters, digits and '-' only, as named mutexes and socket names take them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cl::backend {

// The key's bytes as the backend has made them canonical (the same file, the same bytes).
inline std::string RunningCopyName(std::string_view canonicalKey) {
    std::uint64_t hash = 14695981039346656037ull;  // 64-bit FNV-1a
    for (const char byte : canonicalKey) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 1099511628211ull;
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string name = "classlib-running-copy-";
    for (int shift = 60; shift >= 0; shift -= 4) name += kDigits[(hash >> shift) & 0xF];
    return name;
}

}  // namespace cl::backend
