#pragma once
// The tool's text: code page 1251, the code page of every name and value the
// program keeps, to and from UTF-8, the text of files and terminals. Which
// character each byte stands for comes from the platform (wide_text.h), UTF-8
// from utfcpp; the tables here only remember their answers, for speed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Appends the UTF-8 form of code page 1251 text: every byte has one (0x98 is
// U+0098, see Cp1251Characters), so this never fails and is undone exactly by
// ToCp1251.
void AppendUtf8(std::string& out, std::string_view cp1251);
std::string Utf8Of(std::string_view cp1251);
// Writes the UTF-8 form of `n` bytes of code page 1251 at `to`, which has room
// for 3 * n + 1 bytes; returns where it ends.
char* WriteUtf8(char* to, const char* cp1251, size_t n);

// The UTF-8 form of a byte of code page 1251: its one to three bytes, padded
// so that four can be copied at once, and how many count.
struct Utf8Form {
    char bytes[4];
    uint32_t length;
};
// How each byte is written in UTF-8, for writers that convert as they copy.
struct Utf8Forms {
    Utf8Form of[256];
    // Whether the bytes C0 to FF are the letters U+0410 to U+044F, in order,
    // as the platform's characters say they are: UTF-8 D0 90 to D0 BF (C0 to
    // EF), D1 80 to D1 8F (F0 to FF), which a writer can work out a block at
    // a time instead of looking each up.
    bool lettersInOrder;
};
const Utf8Forms& Cp1251Utf8Forms();

struct TextFault {
    enum Kind { none, badUtf8, unmappable };
    Kind kind = none;
    size_t offset = 0;       // where the character begins in the UTF-8 text
    char32_t character = 0;  // unmappable: the character
};

// Converts UTF-8 to code page 1251, one byte per character, into `out`. Bad
// UTF-8 stops it, and so does a character that the code page lacks, unless
// `replaceUnmappable`: then '?' takes its place and `replaced` counts it.
TextFault ToCp1251(std::string_view utf8, std::string& out, bool replaceUnmappable = false,
                   size_t* replaced = nullptr);
// The same into `out`, which has room for utf8.size() bytes; `length` is set
// to the bytes written.
TextFault ToCp1251(std::string_view utf8, char* out, size_t& length, bool replaceUnmappable = false,
                   size_t* replaced = nullptr);

// Converts UTF-16 units (the clipboard's text) to code page 1251, one byte per
// unit, into `out`. A character the code page lacks (one beyond the first
// plane among them) stops it (unmappable), and so does half of a surrogate
// pair (badUtf8, the only kind for a text that does not decode); `offset` is
// the unit where it stands, which is also where its byte would be in `out`.
TextFault Utf16ToCp1251(std::u16string_view units, std::string& out);

// Converts a run of UTF-8 that is characters of two bytes only (a run of
// Cyrillic, say) to code page 1251, eight characters at a time: the `n` bytes
// (an even number) at `utf8`, which can be read sixteen bytes past them, to
// n / 2 at `out`, which has room for eight past them. False when any two
// bytes are no character of the code page; what is written then means nothing.
bool TwoByteRunToCp1251(const char* utf8, size_t n, char* out);

// Where a byte offset lies in a text, line and column from 1. Lines end at LF,
// CR LF or a lone CR; columns count characters.
struct TextPosition {
    size_t line = 1;
    size_t column = 1;
};
// In a UTF-8 text whose bytes before `offset` are valid UTF-8.
TextPosition PositionInUtf8(std::string_view utf8, size_t offset);
// In a text of one byte per character (code page 1251).
TextPosition PositionInBytes(std::string_view text, size_t offset);

// UTF-8 text as UTF-16 bytes, little- or big-endian, without a byte order
// mark. The text must be valid UTF-8 (as AppendUtf8 makes it).
std::string Utf16Of(std::string_view utf8, bool bigEndian);
// UTF-16 bytes (no byte order mark) as UTF-8. Throws TextError (malformed,
// badUtf16) at an odd number of bytes and at half of a surrogate pair.
std::string Utf8OfUtf16(std::string_view bytes, bool bigEndian);

// A fault in words, with the character: "U+1F600 has no form in code page 1251".
std::string DescribeFault(const TextFault& fault, std::string_view utf8);
