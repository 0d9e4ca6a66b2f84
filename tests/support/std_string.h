#pragma once
// A CString's bytes as a std::string (zero bytes included), for comparisons
// that print well when they fail.
#include "framework/cstring.h"

#include <string>

inline std::string StdString(const CString& s) { return std::string(s.GetString(), static_cast<size_t>(s.GetLength())); }
