#pragma once
// What a text to import is, before it is read: its encoding (a byte order
// mark decides; else valid UTF-8 is UTF-8 and anything else code page 1251),
// its CSV delimiter (one that the header line holds outside quotes: comma,
// semicolon or tab, see GuessDelimiter) and its end (a trailing Ctrl-Z, as old programs
// write, is no part of it). What was not given is guessed, and said.
#include "formats/group_text.h"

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
    // UTF-8 guessed before the text is read (ImportPrepared reads it again
    // as code page 1251 if it is no valid UTF-8).
    bool utf8Guessed = false;
    // What was guessed, or a byte order mark overruled, in words: "read as
    // UTF-8 (valid UTF-8)", "delimiter ";" (from the header line)"; empty when nothing was.
    std::string encodingSaid, delimiterSaid;
};

// Both in one line, or empty.
std::string Guessed(const ImportText& prepared);

// `delimiter` 0: guess it (CSV). Throws ImportError (malformed) at UTF-16
// that does not decode and at a CSV text with no header row (empty, or blank
// lines only).
void PrepareImport(std::string_view bytes, TextFormat format, InputEncoding encoding, char delimiter, bool header,
                   ImportText& out);

// Reads the prepared text into the store by ImportGroup with `options` and
// the encoding and delimiter prepared. A text guessed to be UTF-8 is read as
// such, and read again as code page 1251 when it proves to be no valid UTF-8
// (so valid UTF-8 costs no pass of its own): `prepared` then says so.
size_t ImportPrepared(ImportText& prepared, TextOptions options, CRecordStore& store);
