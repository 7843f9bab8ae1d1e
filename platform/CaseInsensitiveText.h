#pragma once
// Hashing and comparison of byte text whose ASCII letters match regardless of case.

#include <cstddef>
#include <cstdint>
#include <string_view>

inline char FoldAsciiCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

// FNV-1a over the case-folded bytes, continued from seed.
inline std::size_t CaseInsensitiveHash(std::string_view text, std::uint64_t seed = 14695981039346656037ull) {
    std::uint64_t hash = seed;
    for (char c : text)
        hash = (hash ^ static_cast<unsigned char>(FoldAsciiCase(c))) * 1099511628211ull;
    return static_cast<std::size_t>(hash);
}

inline bool CaseInsensitiveEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldAsciiCase(a[i]) != FoldAsciiCase(b[i]))
            return false;
    return true;
}
