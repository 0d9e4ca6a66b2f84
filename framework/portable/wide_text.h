#pragma once
// Wide (UTF-16) text to store text. On Windows the conversion code page is
// chosen once per run, at the first conversion, and published atomically.
#include "framework/portable/cstring.h"

// Converts `units` UTF-16 units (no terminator needed); characters the code
// page cannot show become its default character.
CString WideToAnsi(const char16_t* text, int units);
