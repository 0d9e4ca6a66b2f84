#pragma once
// A CString's bytes as a std::string (zero bytes included), for comparisons
// that print well when they fail, and back; and test texts of any length.
#include "framework/portable/cstring.h"

#include <string>

inline std::string StdString(const CString& s) { return std::string(s.GetString(), static_cast<size_t>(s.GetLength())); }

// The other way, zero bytes included.
inline CString CStringOf(const std::string& s) { return CString(s.data(), static_cast<int>(s.size())); }

// n bytes "abc...zabc...", so that a shifted or cut text never looks whole.
inline std::string Letters(size_t n) {
    std::string text(n, '\0');
    for (size_t i = 0; i < n; ++i)
        text[i] = static_cast<char>('a' + i % 26);
    return text;
}
