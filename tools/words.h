#pragma once
// The tool's words for what it prints (UTF-8): the program's text (code page
// 1251) as shown, counts, what the formats found of a text and what they
// could not read.
#include "core/groups.h"
#include "formats/text_error.h"
#include "formats/text_guess.h"

#include <string>

// Code page 1251 text as UTF-8, and a name quoted.
std::string Shown(const CString& text);
std::string Quoted(const CString& name);

// "1 record", "2 records".
std::string Plural(long long n, const char* one, const char* many);

// Why a name is no group name.
std::string DescribeNameFault(GroupNameFault fault);

// What was found of a text read (its encoding, its delimiter) where the user
// did not say it, or the text said otherwise: "read as UTF-8 (valid UTF-8),
// delimiter ";" (from the header line)"; empty when there is nothing to tell.
std::string DescribeGuess(const TextGuess& guess, bool csv);

// A fault of a text read from `shown`: "in.csv:7:12: a quoted field that is
// never closed", with the choice it leaves (--encoding cp1251 for a text
// that is UTF-8 but for a few bytes) and what was found of the text.
std::string DescribeTextError(const TextError& error, const std::string& shown, const PreparedText* prepared,
                              EncodingAsked asked);
