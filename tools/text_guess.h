#pragma once
// What a text to import is, before it is read: its encoding (a byte order
// mark decides; else valid UTF-8 is UTF-8 and anything else code page 1251),
// its CSV delimiter (one that the header line holds outside quotes: comma,
// semicolon or tab, see GuessDelimiter) and its end (a trailing Ctrl-Z, as old programs
// write, is no part of it). What was not given is guessed, and said.
#include "tools/group_text.h"

#include <string>
#include <string_view>

// An encoding as the command line names it.
enum class InputEncoding { guess, utf8, cp1251, utf16, utf16le, utf16be };

// The usual spellings, any letter case: utf-8, utf8, cp1251, windows-1251,
// utf-16 (a byte order mark, else little-endian), utf-16le, utf-16be. False
// for any other.
bool EncodingNamed(std::string_view spelling, InputEncoding& encoding);

// A text ready for ImportGroup: in UTF-8 or code page 1251, without its byte
// order mark and trailing Ctrl-Z.
struct ImportText {
    std::string_view text;  // into the bytes given, or into `decoded`
    std::string decoded;    // a UTF-16 text in UTF-8
    TextEncoding encoding = TextEncoding::utf8;
    char delimiter = ',';
    // What was guessed, or a byte order mark overruled, in words: "read as
    // UTF-8 (valid UTF-8), delimiter ";" (from the header line)"; empty when nothing was.
    std::string guessed;
};

// `delimiter` 0: guess it (CSV). Throws ImportError (malformed) at UTF-16
// that does not decode and at a CSV text with no header row (empty, or blank
// lines only).
void PrepareImport(std::string_view bytes, TextFormat format, InputEncoding encoding, char delimiter, bool header,
                   ImportText& out);
