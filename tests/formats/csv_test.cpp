// The CSV reader and writer: a table of the cases that trip readers up, the
// faults with their line and column, and the writer read back.
#include "formats/csv.h"

#include "framework/portable/cstring.h"
#include "support/group_codec.h"
#include "formats/text_encoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;
using Rows = std::vector<std::vector<std::string>>;

Rows Read(std::string text, char delimiter = ',') {
    CsvReader reader(text.data(), text.size(), delimiter);
    Rows rows;
    std::vector<std::string_view> fields;
    while (reader.Next(fields))
        rows.emplace_back(fields.begin(), fields.end());
    return rows;
}

TEST(Csv, ReadsTheCasesThatTripReadersUp) {
    struct Case {
        const char* name;
        std::string text;
        char delimiter;
        Rows rows;
    };
    const Case cases[] = {
        {"plain, CR LF", "a,b\r\nc,d\r\n", ',', {{"a", "b"}, {"c", "d"}}},
        {"LF and no last line end", "a,b\nc,d", ',', {{"a", "b"}, {"c", "d"}}},
        {"a lone CR ends a line", "a\rb\r", ',', {{"a"}, {"b"}}},
        {"quotes around a delimiter", "\"a,b\",c\r\n", ',', {{"a,b", "c"}}},
        {"doubled quotes", "\"say \"\"hi\"\"\",\"\"\"\"\r\n", ',', {{"say \"hi\"", "\""}}},
        {"line breaks inside quotes", "\"1\r\n2\",\"3\n4\",\"5\r6\"\r\nx,y\r\n", ',',
         {{"1\r\n2", "3\n4", "5\r6"}, {"x", "y"}}},
        {"empty fields", ",,\r\n\"\",\r\n", ',', {{"", "", ""}, {"", ""}}},
        {"a delimiter at the end", "a,b,\r\n", ',', {{"a", "b", ""}}},
        {"spaces are kept", "   , a ,\" \"\r\n", ',', {{"   ", " a ", " "}}},
        {"blank lines are rows without fields", "\r\na\n\nb\r\n", ',', {{}, {"a"}, {}, {"b"}}},
        {"a quote inside a field is a character", "a\"b,c\"\r\n", ',', {{"a\"b", "c\""}}},
        {"a space before a quote makes no quoted field", " \"a\",b\n", ',', {{" \"a\"", "b"}}},
        {"semicolons; a comma is a character", "a,b;c\r\n\"x;y\";z\r\n", ';', {{"a,b", "c"}, {"x;y", "z"}}},
        {"tabs", "a\tb c\t\r\n\"\t\"\tz\n", '\t', {{"a", "b c", ""}, {"\t", "z"}}},
        {"Cyrillic in code page 1251", "\xC8\xEC\xFF,\xC0\xED\xED\xE0\r\n", ',', {{"\xC8\xEC\xFF", "\xC0\xED\xED\xE0"}}},
        {"nothing", "", ',', {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Read(c.text, c.delimiter), c.rows) << c.name;
}

// The reader looks for a field's end in the 64 bytes from its start, then in
// the 64 after them, then block by block; its bits are made a kilobyte at a
// time. Fields of every length up to three hundred bytes, plain or with one
// byte above ASCII, cross all of those places; the text ends at each byte of a
// block, with a line break and without.
TEST(Csv, ReadsFieldsOfEveryLengthWhereverTheyLie) {
    Rows rows;
    std::string text;
    for (size_t n = 0, row = 0; n <= 300; ++row) {
        auto& fields = rows.emplace_back();
        for (size_t i = 0; i < 2 + row % 5 && n <= 300; ++i, ++n) {
            std::string field(n, static_cast<char>('a' + n % 26));
            if (n % 3 == 1)
                field[n * 7 % n] = '\xE0';
            fields.push_back(field);
            text += (i > 0 ? "," : "") + field;
        }
        text += row % 2 ? "\r\n" : "\n";
    }
    CsvReader reader(text.data(), text.size(), ',');
    std::vector<std::string_view> fields;
    for (const auto& row : rows) {
        ASSERT_TRUE(reader.Next(fields));
        const std::vector<std::string> read(fields.begin(), fields.end());
        ASSERT_EQ(read, row);
        for (size_t i = 0; i < row.size(); ++i)
            EXPECT_EQ(reader.FieldIsAscii(i), row[i].find('\xE0') == std::string::npos) << row[i].size();
    }
    EXPECT_FALSE(reader.Next(fields));
    // The text cut short at each byte of its last blocks, in the last field.
    for (size_t size = text.size() - 200; size < text.size(); ++size) {
        if (text[size - 1] == '\r' || text[size - 1] == '\n')
            continue;
        const size_t start = text.find_last_of(",\r\n", size - 1) + 1;
        const Rows read = Read(text.substr(0, size));
        ASSERT_FALSE(read.empty());
        EXPECT_EQ(read.back().back(), text.substr(start, size - start)) << size;
    }
}

TEST(Csv, FaultsNameTheirLineAndColumn) {
    struct Case {
        std::string text;
        size_t line, column;
        const char* what;
    };
    const Case cases[] = {
        {"a,b\r\nc,\"d\r\ne\r\n", 2, 3, "never closed"},        // at the opening quote
        {"a,\"b\"c\r\n", 1, 6, "closing quote"},
        {"\"a\r\nb\" x\r\n", 2, 3, "closing quote"},              // counted across the quoted line break
        {"\"a\"\"b\"x", 1, 7, "closing quote"},                  // the doubled quote before it was undone
        {"ab\ncd\0e\n"s, 2, 3, "zero"},
        {"\"\0\""s, 1, 2, "zero"},
    };
    for (const Case& c : cases) {
        try {
            Read(c.text);
            ADD_FAILURE() << "read without a fault: " << c.text;
        } catch (const CsvError& e) {
            EXPECT_EQ(e.Line(), c.line) << c.text;
            EXPECT_EQ(e.Column(), c.column) << c.text;
            EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
        }
    }
}

std::string Write(const Rows& rows, char delimiter = ',', bool utf8 = false) {
    std::string out;
    CsvWriter writer([&out](std::string_view piece) { out.append(piece); }, delimiter, utf8);
    for (const auto& row : rows)
        writer.Row(row.size(), [&](size_t i) { return std::string_view(row[i]); });
    writer.Finish();
    return out;
}

// What the writer must write, field by field and byte by byte: quotes where
// a field needs them, each byte in UTF-8 on its own.
std::string Reference(const Rows& rows, char delimiter, bool utf8) {
    std::string out;
    for (const auto& row : rows) {
        for (size_t i = 0; i < row.size(); ++i) {
            const std::string& field = row[i];
            const bool quoted = field.find_first_of(std::string("\"\r\n") + delimiter) != std::string::npos ||
                                (field.empty() ? row.size() == 1 : field.front() == ' ' || field.back() == ' ');
            std::string text;
            for (const char c : field)
                text += c == '"' && quoted ? "\"\"" : std::string(1, c);
            text = quoted ? "\"" + text + "\"" : text;
            out += (i ? std::string(1, delimiter) : "") + (utf8 ? Utf8Of(text) : text);
        }
        out += "\r\n";
    }
    return out;
}

// Writes the rows with each field alone in a block of memory of its exact
// size, so that the sanitizer stops a read past any field's end.
std::string WriteExactFields(const Rows& rows, char delimiter, bool utf8) {
    std::vector<std::vector<std::unique_ptr<char[]>>> alone;
    for (const auto& row : rows) {
        auto& fields = alone.emplace_back();
        for (const std::string& field : row) {
            fields.push_back(std::make_unique<char[]>(field.size()));
            std::copy(field.begin(), field.end(), fields.back().get());
        }
    }
    std::string out;
    CsvWriter writer([&out](std::string_view piece) { out.append(piece); }, delimiter, utf8);
    for (size_t r = 0; r < rows.size(); ++r)
        writer.Row(rows[r].size(), [&](size_t i) { return std::string_view(alone[r][i].get(), rows[r][i].size()); });
    writer.Finish();
    return out;
}

// Writes the rows with each field in a CString of its own, read in whole
// blocks as WholeBlocks allows: the sanitizer stops a read past the blocks.
std::string WriteCStringFields(const Rows& rows, char delimiter, bool utf8) {
    std::vector<std::vector<CString>> texts;
    for (const auto& row : rows) {
        auto& fields = texts.emplace_back();
        for (const std::string& field : row)
            fields.emplace_back(field.data(), static_cast<int>(field.size()));
    }
    std::string out;
    CsvWriter writer([&out](std::string_view piece) { out.append(piece); }, delimiter, utf8, true);
    for (const auto& row : texts)
        writer.Row(row.size(), [&](size_t i) { return std::string_view(row[i].GetString(), row[i].GetLength()); });
    writer.Finish();
    return out;
}

TEST(Csv, TheWriterReadsOnlyEachFieldsBytesAndWritesThemAsBytesAlone) {
    // Fields of every length up to three blocks: plain, Cyrillic letters
    // (which UTF-8 writes two at a time), and each with one byte at every
    // place that needs quotes, UTF-8 of another length, or breaks a run of letters.
    Rows rows;
    for (const size_t n : {0, 1, 2, 3, 7, 8, 9, 15, 16, 17, 30, 31, 32, 33, 34, 47, 63, 64, 65, 95, 96, 97}) {
        const std::string plain(n, 'a');
        std::string letters;  // every letter, C0 to FF, in turn
        for (size_t i = 0; i < n; ++i)
            letters += static_cast<char>(0xC0 + (i * 7 + 3) % 64);
        rows.push_back({plain, letters, plain + "|" + letters});
        for (size_t at = 0; at < n; ++at) {
            for (const char odd : {',', '"', '\r', '\n', ' ', '\x88', '\x98', 'z'}) {
                std::vector<std::string> row;
                for (std::string field : {plain, letters}) {
                    field[at] = odd;
                    row.push_back(field);
                }
                rows.push_back(row);
            }
        }
    }
    for (const char delimiter : {',', ';', '\t'}) {
        for (const bool utf8 : {false, true}) {
            const std::string expected = Reference(rows, delimiter, utf8);
            EXPECT_TRUE(WriteExactFields(rows, delimiter, utf8) == expected) << delimiter << utf8;
            EXPECT_TRUE(WriteCStringFields(rows, delimiter, utf8) == expected) << delimiter << utf8;
        }
    }
    EXPECT_EQ(WriteExactFields({{"\xC0\xFF", "\xC0\xFF\xC0"}}, ',', true), U8(u8"Ая,АяА\r\n"));
}

TEST(Csv, WriterQuotesOnlyWhatNeedsItAndReadsBack) {
    EXPECT_EQ(Write({{"a", "b c", ""}, {"x,y", "say \"hi\"", "1\r\n2"}, {" lead", "trail ", "   "}, {""}}),
              "a,b c,\r\n\"x,y\",\"say \"\"hi\"\"\",\"1\r\n2\"\r\n\" lead\",\"trail \",\"   \"\r\n\"\"\r\n");
    EXPECT_EQ(Write({{"a;b", "c,d", "e\tf"}}, ';'), "\"a;b\";c,d;e\tf\r\n");
    const Rows tricky = {{"\"", "\"\"", ",", "\r", "\n", "\r\n", ""},
                         {" ", "a\"", "\"a", "x\ty", ";", "\xC0\xFF\x98", "end"}};
    for (const char delimiter : {',', ';', '\t'})
        EXPECT_EQ(Read(Write(tricky, delimiter), delimiter), tricky) << delimiter;
    EXPECT_EQ(Write({{"\xC6\x98", "\"\xB9\""}}, ',', true), U8(u8"Ж\u0098,\"\"\"№\"\"\"\r\n"));
}

}  // namespace
