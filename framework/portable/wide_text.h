#pragma once
// Wide (UTF-16) text to store text, and the characters of code page 1251, the
// code page of every name and value the program keeps. On Windows the
// conversion code page of WideToAnsi is the system's ANSI one, chosen once per
// run at the first conversion and published atomically; the native build
// takes code page 1251 for it.
#include "framework/portable/cstring.h"

#include <string>

// Converts `units` UTF-16 units (no terminator needed); characters the code
// page cannot show become its default character.
CString WideToAnsi(const char16_t* text, int units);

// The character of each byte of code page 1251 (UTF-16; the code page has
// nothing beyond the first plane), as the platform converts it: iconv
// natively, MultiByteToWideChar on Windows. Every byte has one: 0x98, which the
// code page leaves undefined, is the C1 control U+0098 of the same value, as
// Windows' own conversion gives it. Computed once per run.
const char16_t* Cp1251Characters() noexcept;

// The byte of code page 1251 for a character, or -1 when the code page lacks it.
int Cp1251ByteOf(char32_t character) noexcept;

#ifndef _WIN32
// The native build: file names are code page 1251 text in the program, UTF-8
// on the file system, as a Windows build under Wine names the same files.
std::string SystemFileName(const char* name);
// A file system name as the program sees it; what the code page lacks is '?'.
CString ProgramFileName(const char* systemName);
#endif
