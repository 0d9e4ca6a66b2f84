#pragma once
// Wide (UTF-16) text to store text, and the characters of code page 1251, the
// code page of every name and value the program keeps. On Windows the
// conversion code page of WideToAnsi is the system's ANSI one, chosen once per
// run at the first conversion and published atomically; the native build
// takes code page 1251 for it.
#include "framework/portable/cstring.h"

#include <cstddef>
#include <string>

// Converts `units` UTF-16 units (no terminator needed); characters the code
// page cannot show become its default character.
CString WideToAnsi(const char16_t* text, int units);

// The character of each byte of code page 1251 (UTF-16; the code page has
// nothing beyond the first plane): the one table of the code page, from which
// every other form (the bytes of characters, UTF-8 forms, letter case) is
// derived. Every byte has one: 0x98, which the code page leaves undefined, is
// the C1 control U+0098 of the same value, as Windows' own conversion gives it.
const char16_t* Cp1251Characters() noexcept;

// The byte of code page 1251 for a character, or -1 when the code page lacks it.
int Cp1251ByteOf(char32_t character) noexcept;

// The platform's simple upper case of a character of the first plane, as the
// file system compares names (CharUpper's table on Windows, the C library's
// Unicode one natively).
char16_t UpperCaseOf(char16_t character) noexcept;

// The capital letter of a code page 1251 byte (the byte itself where it has
// none): "д" gives "Д", "ё" gives "Ё", "a" gives "A".
unsigned char Cp1251Capital(unsigned char byte) noexcept;

// Whether two code page 1251 texts are the same, letter case aside, as the
// file system compares names ("друзья" and "Друзья" name one file).
bool SameTextIgnoringCase(const char* text, const char* other) noexcept;

// The length in bytes of a code page 1251 text as UTF-8.
size_t Utf8LengthOfCp1251(const char* text) noexcept;

#ifndef _WIN32
// The native build: file names are code page 1251 text in the program, UTF-8
// on the file system, as a Windows build under Wine names the same files.
std::string SystemFileName(const char* name);
#endif
// A UTF-8 name (a file system's, natively) as the program sees it: code page
// 1251, '?' for what the code page lacks and for bytes that are no UTF-8.
CString ProgramFileName(const char* systemName);
