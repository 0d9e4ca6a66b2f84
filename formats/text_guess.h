#pragma once
// What a text to read is, before it is read: its encoding (a byte order mark
// decides; zero bytes in every second place are UTF-16; else valid UTF-8 is
// UTF-8, a text of no UTF-8 at all code page 1251, and one that is UTF-8 but
// for a few bytes is refused), its CSV delimiter (a first line "sep=;" as
// spreadsheets write it, else one that the header line holds outside quotes:
// comma, semicolon or tab, see GuessDelimiter) and its end (a trailing
// Ctrl-Z, as old programs write, is no part of it). What was not given is
// found, and the finding is kept as a value that the caller puts in words.
#include "formats/table_text.h"

#include <string>
#include <string_view>

// An encoding as the user names it.
enum class EncodingAsked { guess, utf8, cp1251, utf16, utf16le, utf16be };

// The usual spellings, any letter case: utf-8, utf8, cp1251, windows-1251,
// utf-16 (a byte order mark, else little-endian), utf-16le, utf-16be. False
// for any other.
bool EncodingNamed(std::string_view spelling, EncodingAsked& encoding);

// How a text's encoding and delimiter were found.
struct TextGuess {
    enum class EncodingFrom {
        asked,                   // as asked, and nothing in the text said otherwise: nothing to tell
        byteOrderMark,           // nothing asked: its byte order mark
        byteOrderMarkOverAsked,  // its byte order mark, over another encoding asked for
        validUtf8,               // nothing asked: the text is valid UTF-8
        notUtf8,                 // nothing asked: no UTF-8 in it, so code page 1251
        zeroBytes,               // no byte order mark: zero bytes in every second place (UTF-16)
    };
    enum class DelimiterFrom {
        asked,             // as asked: nothing to tell
        headerLine,        // found from the header line (the first that holds anything)
        firstLine,         // the same without a header
        sepLine,           // its first line "sep=X"
        sepLineOverAsked,  // its first line "sep=X", over another delimiter asked for
    };
    TextEncoding encoding = TextEncoding::utf8;  // what the bytes are
    EncodingFrom encodingFrom = EncodingFrom::asked;
    char delimiter = ',';
    DelimiterFrom delimiterFrom = DelimiterFrom::asked;
};

// A text ready for ReadTable: UTF-8 or code page 1251, without its byte order
// mark and trailing Ctrl-Z; `options` as given, with the encoding, the
// delimiter and where the rows begin as found.
struct PreparedText {
    std::string_view text;  // into the bytes given, or into `decoded`
    std::string decoded;    // a UTF-16 text in UTF-8
    ReadOptions options;
    TextGuess guess;
    // UTF-8 found before the text is read (ReadPrepared reads it again as
    // code page 1251 if it proves to hold no UTF-8).
    bool utf8Guessed = false;
};

// `given.delimiter` 0: find it (CSV). Throws TextError (malformed) at UTF-16
// that does not decode and at a CSV text with no rows (empty, or blank lines
// only).
void PrepareText(std::string_view bytes, const ReadOptions& given, EncodingAsked encoding, PreparedText& out);

// Reads the prepared text into the table by ReadTable. A text found to be
// UTF-8 before it is read is read as such; should it prove not to be valid
// UTF-8 (so that valid UTF-8 costs no pass of its own), it is read again as
// code page 1251 when it holds no UTF-8 to speak of, and refused (mostlyUtf8,
// at its first bad byte) when it is UTF-8 but for a few bytes; `prepared`
// then says which.
size_t ReadPrepared(PreparedText& prepared, const PropertyTable& table, int32_t* widths);
