// The delimiter found from a header line: outside quotes, confirmed by the
// rows after it, and where they cannot tell, the one a name holds least often.
#include "formats/text_guess.h"

#include "support/group_codec.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

TEST(TextGuess, TheDelimiterComesFromTheHeaderLine) {
    struct Case {
        std::string text;
        char delimiter;
    };
    const Case cases[] = {
        {"a,b\r\n1,2\r\n", ','},
        {"a;b\r\n", ';'},
        {"a\tb", '\t'},
        {"a\r\n", ','},                                   // none: comma
        {"\"a;b\";\"c;d\",e\r\n1,2\r\n", ','},            // inside quotes they count for nothing
        {"\"a\r\nb;c\",d\r\n1,2\r\n", ','},               // a quoted line break is no line's end
        {"\r\n\r\na;b\r\n", ';'},                         // the first line that holds anything
        {U8(u8"Фамилия, имя;Город\r\nИванов;Москва\r\nПетров;Тверь\r\n"), ';'},  // the rows say which
        {"a,b,c;d\r\n1,2,3;4\r\n", ','},                  // both agree: the more of them
        {"a,b;c\r\n1,2;3\r\n", ';'},                      // nothing tells: a name holds a comma sooner
        {"a,b\tc\r\n", '\t'},
        {U8(u8"E-mail,Дом; кв.\r\nЁлка; ель,\"lf\nonly\"\r\n"), ','},  // a quote opens a field only at its start
        {U8(u8"Дом; кв.,\"Фамилия, имя\"\r\n§ 3,\"x,y;z\"\r\n"), ','},  // under ";" its quotes are stray
    };
    for (const Case& c : cases) {
        PreparedText prepared;
        PrepareText(c.text, {.delimiter = 0}, EncodingAsked::utf8, prepared);
        EXPECT_EQ(prepared.options.delimiter, c.delimiter) << c.text;
    }
}

TEST(TextGuess, EncodingsGoByTheirUsualSpellingsInAnyCase) {
    struct Case {
        const char* spelling;
        bool known;
        EncodingAsked encoding;
    };
    const Case cases[] = {{"utf-8", true, EncodingAsked::utf8},         {"UTF8", true, EncodingAsked::utf8},
                          {"Windows-1251", true, EncodingAsked::cp1251}, {"CP1251", true, EncodingAsked::cp1251},
                          {"utf-16", true, EncodingAsked::utf16},        {"UTF-16LE", true, EncodingAsked::utf16le},
                          {"utf-16be", true, EncodingAsked::utf16be},    {"latin1", false, EncodingAsked::guess},
                          {"utf", false, EncodingAsked::guess},          {"", false, EncodingAsked::guess}};
    for (const Case& c : cases) {
        EncodingAsked encoding = EncodingAsked::guess;
        EXPECT_EQ(EncodingNamed(c.spelling, encoding), c.known) << c.spelling;
        EXPECT_EQ(encoding, c.encoding) << c.spelling;
    }
}

}  // namespace

namespace {

// UTF-16 bytes of a text, little- or big-endian, without a byte order mark.
std::string Utf16Bytes(const char16_t* text, bool bigEndian) {
    std::string bytes;
    for (const char16_t* c = text; *c; ++c) {
        const char high = static_cast<char>(*c >> 8), low = static_cast<char>(*c & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

using EncodingFrom = TextGuess::EncodingFrom;
using DelimiterFrom = TextGuess::DelimiterFrom;

// What is found of a text as spreadsheets write it: a "sep=" line names the
// delimiter and is no row; UTF-16 without a byte order mark shows by its
// zero bytes; each finding is kept as a value.
TEST(TextGuess, SepLinesAndUtf16WithoutAByteOrderMarkAreFoundAndSaid) {
    struct Case {
        const char* name;
        std::string bytes;
        EncodingAsked asked;
        char given;
        TextEncoding encoding;
        EncodingFrom encodingFrom;
        char delimiter;
        DelimiterFrom delimiterFrom;
        std::vector<std::vector<std::string>> table;  // header first, code page 1251
    };
    const std::vector<std::vector<std::string>> ab = {{"a", "b"}, {"1", "2"}};
    const EncodingAsked guess = EncodingAsked::guess;
    const Case cases[] = {
        {"sep=;", "sep=;\r\na;b\r\n1;2\r\n", guess, 0, TextEncoding::utf8, EncodingFrom::validUtf8, ';',
         DelimiterFrom::sepLine, ab},
        {"quoted, after a BOM", "\xEF\xBB\xBF\"sep=\t\"\na\tb\n1\t2", guess, 0, TextEncoding::utf8,
         EncodingFrom::byteOrderMark, '\t', DelimiterFrom::sepLine, ab},
        {"SEP=, over a delimiter asked for", "SEP=,\ra,b\r1,2\r", EncodingAsked::utf8, ';', TextEncoding::utf8,
         EncodingFrom::asked, ',', DelimiterFrom::sepLineOverAsked, ab},
        {"sep= of three columns", "sep=;\r\na;b;c\r\n1;2;3\r\n", guess, 0, TextEncoding::utf8,
         EncodingFrom::validUtf8, ';', DelimiterFrom::sepLine, {{"a", "b", "c"}, {"1", "2", "3"}}},
        {"sep=| is no sep line", "sep=|\r\na\r\n", guess, 0, TextEncoding::utf8, EncodingFrom::validUtf8, ',',
         DelimiterFrom::headerLine, {{"sep=|"}, {"a"}}},
        {"sep=; with more on its line is a row", "sep=;x\r\n1;2\r\n", guess, 0, TextEncoding::utf8,
         EncodingFrom::validUtf8, ';', DelimiterFrom::headerLine, {{"sep=", "x"}, {"1", "2"}}},
        {"UTF-16 LE without a BOM", Utf16Bytes(u"Имя;Город\r\nАнна;Тверь\r\n", false), guess, 0,
         TextEncoding::utf16le, EncodingFrom::zeroBytes, ';', DelimiterFrom::headerLine,
         {{"\xC8\xEC\xFF", "\xC3\xEE\xF0\xEE\xE4"}, {"\xC0\xED\xED\xE0", "\xD2\xE2\xE5\xF0\xFC"}}},
        {"UTF-16 BE without a BOM, utf-16 asked", Utf16Bytes(u"sep=,\r\na,b\r\n1,2\r\n", true), EncodingAsked::utf16,
         0, TextEncoding::utf16be, EncodingFrom::zeroBytes, ',', DelimiterFrom::sepLine, ab},
        {"UTF-16 LE behind its BOM", "\xFF\xFE" + Utf16Bytes(u"a\tb\r\n1\t2", false), guess, 0, TextEncoding::utf16le,
         EncodingFrom::byteOrderMark, '\t', DelimiterFrom::headerLine, ab},
        {"code page 1251", "a;\xC6\r\n1;2\r\n", guess, 0, TextEncoding::cp1251, EncodingFrom::notUtf8, ';',
         DelimiterFrom::headerLine, {{"a", "\xC6"}, {"1", "2"}}},
    };
    for (const Case& c : cases) {
        PreparedText prepared;
        PrepareText(c.bytes, {.delimiter = c.given}, c.asked, prepared);
        auto store = std::make_unique<CRecordStore>();
        ReadPrepared(prepared, store->Table(), store->m_columnWidths);
        EXPECT_EQ(prepared.guess.encoding, c.encoding) << c.name;
        EXPECT_EQ(prepared.guess.encodingFrom, c.encodingFrom) << c.name;
        EXPECT_EQ(prepared.guess.delimiter, c.delimiter) << c.name;
        EXPECT_EQ(prepared.guess.delimiterFrom, c.delimiterFrom) << c.name;
        std::vector<std::vector<std::string>> table(1);
        for (int p = 0; p < store->m_propertyCount; ++p)
            table[0].push_back(store->m_properties[p].name.GetString());
        for (int r = 0; r < store->m_recordCount; ++r) {
            table.emplace_back();
            for (int p = 0; p < store->m_propertyCount; ++p)
                table.back().push_back(store->m_records[r][p].GetString());
        }
        EXPECT_EQ(table, c.table) << c.name;
    }
}

// A text that is UTF-8 but for a few bytes is refused at the first of them,
// never read as code page 1251 in silence; one without UTF-8 to speak of is
// code page 1251; a fault after a sep line names the file's own line.
TEST(TextGuess, ATextThatIsUtf8ButForAFewBytesIsRefusedWhereTheyStand) {
    struct Case {
        const char* name;
        std::string bytes;
        TextError::Fault fault;
        size_t line, column;
    };
    const Case cases[] = {
        {"a stray byte on line 3", U8(u8"Имя,Город\r\nАнна,Москва\r\nБорис,\xFFТверь\r\n"), TextError::Fault::mostlyUtf8,
         3, 7},
        {"a stray byte in the header", U8(u8"Им\xC0я,Город\r\nАнна,Москва\r\n"), TextError::Fault::mostlyUtf8, 1, 3},
        {"a row too short after a sep line", "sep=;\r\na;b\r\n1\r\n", TextError::Fault::fieldCount, 3, 1},
        {"a quote never closed after a quoted sep line", "\"sep=,\"\na,\"b\n", TextError::Fault::quoteNeverClosed, 2,
         3},
        {"a sep line alone", "sep=;\r\n\r\n", TextError::Fault::noRows, 0, 0},
        {"UTF-16 of an odd length", Utf16Bytes(u"a,b\r\n", false) + "x", TextError::Fault::badUtf16, 0, 0},
    };
    for (const Case& c : cases) {
        PreparedText prepared;
        auto store = std::make_unique<CRecordStore>();
        try {
            PrepareText(c.bytes, {.delimiter = 0}, EncodingAsked::guess, prepared);
            ReadPrepared(prepared, store->Table(), store->m_columnWidths);
            ADD_FAILURE() << c.name << ": read";
        } catch (const TextError& e) {
            EXPECT_EQ(e.GetFault(), c.fault) << c.name << ": " << e.what();
            EXPECT_EQ(e.Line(), c.line) << c.name;
            EXPECT_EQ(e.Column(), c.column) << c.name;
        }
    }
    // Code page 1251 that happens to hold a UTF-8 pair ("Р—" is D0 97) is still code page 1251.
    PreparedText prepared;
    auto store = std::make_unique<CRecordStore>();
    PrepareText("\xD0\x97\xC0\xC1\xC2,\xE0\xE1\r\n", {.delimiter = 0}, EncodingAsked::guess, prepared);
    ReadPrepared(prepared, store->Table(), store->m_columnWidths);
    EXPECT_EQ(prepared.guess.encodingFrom, EncodingFrom::notUtf8);
    EXPECT_STREQ(store->m_properties[0].name.GetString(), "\xD0\x97\xC0\xC1\xC2");
}

}  // namespace
