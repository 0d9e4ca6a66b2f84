#pragma once
// The formats' own writers and readers, which table_text.cpp chooses among
// and wraps in the encoding asked for: each writes code page 1251 or UTF-8
// and reads what ReadTable is given.
#include "formats/table_text.h"

#include <string>
#include <string_view>

// CSV of the rows, in UTF-8 (`utf8`) or code page 1251.
void WriteCsvTable(const TableRows& rows, const WriteOptions& options, bool utf8, const TextSink& sink);
size_t ReadCsvTable(std::string_view text, const ReadOptions& options, const PropertyTable& table);

// JSON of the rows, in UTF-8.
std::string JsonTable(const TableRows& rows, const CString& title);
size_t ReadJsonTable(std::string_view utf8, const ReadOptions& options, const PropertyTable& table, int32_t* widths);

// The HTML page of the rows in code page 1251; `charset` names the encoding it will be sent in.
std::string HtmlPage(const TableRows& rows, const CString& title, const char* charset);

// What the readers share: a count checked against a capacity (`line` 0 when
// none can be named), a code page 1251 value of UTF-8 text.
void CheckCapacity(size_t count, int capacity, const char* what, size_t line = 0);
CString Cp1251Value(std::string_view utf8, const ReadOptions& options, size_t& replaced, const std::string& where);
// The first fault of a UTF-8 text, where it stands (TextError).
[[noreturn]] void ThrowFirstFault(std::string_view utf8, const ReadOptions& options);
