// Tables on the clipboard: what a copy puts there (tab-separated text quoted
// as spreadsheets quote it, as UTF-16 and code page 1251, and an HTML table),
// and what a paste reads from the text a spreadsheet leaves: columns by
// position, a header row skipped, the capacities and the faults refused.
#include "formats/clipboard_table.h"

#include "support/group_files.h"
#include "support/std_string.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Code page 1251 bytes, written out from the code page's chart.
const std::string kName = "\xC8\xEC\xFF";         // Имя
const std::string kTown = "\xC3\xEE\xF0\xEE\xE4"; // Город
const std::string kAnna = "\xC0\xED\xED\xE0";     // Анна
const std::string kMoscow = "\xCC\xEE\xF1\xEA\xE2\xE0";  // Москва

// The clipboard's bytes of a UTF-16 text (the compiler's, not the program's, conversion).
std::string Utf16Bytes(std::u16string_view text) {
    // The low byte of each unit goes first, so И (U+0418) becomes 18 04. No closing zero is added:
    // the bytes end where the text does, and a case that needs a zero carries it in its own text.
    std::string bytes;
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// A group of the properties Имя and Город with `records` records.
std::unique_ptr<CRecordStore> Group(int records) {
    // Only the counts and the two names are set here; a test that looks at cells fills them
    // itself. The paste cases use just the count, so a group of 4999 records needs no contents.
    auto store = std::make_unique<CRecordStore>();
    store->m_propertyCount = 2;
    store->m_properties[0].name = kName.c_str();
    store->m_properties[1].name = kTown.c_str();
    store->m_recordCount = records;
    return store;
}

// The values come as one flat list, row after row, and as std::string they compare directly with a
// case's expected list.
std::vector<std::string> Values(const PastedRows& rows) {
    std::vector<std::string> values;
    for (const CString& value : rows.values)
        values.push_back(StdString(value));
    return values;
}

}  // namespace

TEST(ClipboardTable, ACopyQuotesAsSpreadsheetsDoInBothCodePagesAndAsATable) {
    auto store = Group(2);
    store->m_records[0][0] = kAnna.c_str();
    store->m_records[0][1] = kMoscow.c_str();
    store->m_records[1][0] = "tab\there";
    store->m_records[1][1] = "two\r\nlines, \"quoted\"";
    const std::vector<int> rows = {1, 0};  // the order the list shows
    // With both flags on, the text opens with the property names and the HTML is filled; the call
    // with both off, below, gives neither.
    const ClipboardTable both = ClipboardTextOf({store->Table(), rows}, true, true);
    // Record 1 comes first because the rows are {1, 0}. Its cells are quoted for the tab, the line
    // break and the quotes they hold, and each inner quote is doubled; the plain cells of record 0
    // stay bare.
    EXPECT_EQ(both.ansi, kName + "\t" + kTown + "\r\n\"tab\there\"\t\"two\r\nlines, \"\"quoted\"\"\"\r\n" + kAnna +
                             "\t" + kMoscow + "\r\n");
    EXPECT_EQ(both.unicode,
              Utf16Bytes(u"Имя\tГород\r\n\"tab\there\"\t\"two\r\nlines, \"\"quoted\"\"\"\r\nАнна\tМосква\r\n"));
    // UTF-8: Имя, Город, Анна, Москва.
    EXPECT_EQ(both.html,
              "<table>\n<thead>\n<tr><th>\xD0\x98\xD0\xBC\xD1\x8F</th><th>\xD0\x93\xD0\xBE\xD1\x80\xD0\xBE\xD0\xB4"
              "</th></tr>\n</thead>\n<tbody>\n<tr><td>tab\there</td><td>two\r\nlines, &quot;quoted&quot;</td></tr>\n"
              "<tr><td>\xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0</td><td>\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0"
              "</td></tr>\n</tbody>\n</table>\n");
    const std::vector<int> one = {0};
    const ClipboardTable record = ClipboardTextOf({store->Table(), one}, false, false);
    EXPECT_EQ(record.ansi, kAnna + "\t" + kMoscow + "\r\n");
    EXPECT_EQ(record.unicode, Utf16Bytes(u"Анна\tМосква\r\n"));
    EXPECT_EQ(record.html, "");
}

TEST(ClipboardTable, APasteTakesColumnsByPositionAndSkipsAHeaderOfTheNames) {
    struct Case {
        const char* name;
        std::u16string text;
        int records;  // in the group before
        PasteRefusal refusal;
        bool header;
        int columns;
        std::vector<std::string> values;
    };
    // The line break belongs to the value: inside quotes it does not end the row, so the first
    // case yields two records and not three.
    const std::string boris = "\xC1\xEE\xF0\xE8\xF1\r\n\xC8.";  // Борис\r\nИ.
    // Short rows are filled up to the group's two properties, so one column "Анна" gives {Анна,
    // ""}. The limit counts the records already there: 4999 and one more fit, 4999 and two do not.
    // The length 19 is given because a string built from the bare pointer would stop at the
    // embedded zero; it takes in the 18 units written and the literal's own closing zero.
    const Case cases[] = {
        {"as a spreadsheet leaves it", u"Имя\tГород\r\nАнна\tМосква\r\n\"Борис\r\nИ.\"\t\"a\tb \"\"c\"\"\"\r\n", 0,
         PasteRefusal::none, true, 2, {kAnna, kMoscow, boris, "a\tb \"c\""}},
        {"no header", u"Анна\tМосква\r\n", 3, PasteRefusal::none, false, 2, {kAnna, kMoscow}},
        {"the header in other letters", u"имя\tГОРОД\nАнна\tМосква", 0, PasteRefusal::none, true, 2, {kAnna, kMoscow}},
        {"a header of the first column", u"Имя\nАнна\n\n", 0, PasteRefusal::none, true, 1, {kAnna, ""}},
        {"fewer columns", u"Анна\nМосква\n", 0, PasteRefusal::none, false, 1, {kAnna, "", kMoscow, ""}},
        {"a zero and what the block holds after it", std::u16string(u"Анна\tМосква\r\n\0junk", 19), 0,
         PasteRefusal::none, false, 2, {kAnna, kMoscow}},
        {"more columns than properties", u"a\tb\tc\r\n", 0, PasteRefusal::tooManyColumns, false, 3, {}},
        {"blank lines", u"\r\n\r\n", 0, PasteRefusal::noRows, false, 0, {}},
        {"nothing", u"", 0, PasteRefusal::noRows, false, 0, {}},
        {"the header alone", u"Имя\tГород\r\n", 0, PasteRefusal::noRows, true, 2, {}},
        {"past 5000 records", u"a\tb\r\nc\td\r\n", 4999, PasteRefusal::tooManyRecords, false, 2, {}},
        {"to 5000 records", u"a\tb\r\n", 4999, PasteRefusal::none, false, 2, {"a", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto group = Group(c.records);
        PastedRows rows;
        EXPECT_EQ(ReadPastedRows(Utf16Bytes(c.text), group->Table(), rows), c.refusal);
        EXPECT_EQ(rows.header, c.header);
        EXPECT_EQ(rows.columns, c.columns);
        EXPECT_EQ(Values(rows), c.values);
        // Two values stand for each record however many columns were pasted. A refused paste is
        // left out, since it may report a record count while its values are empty.
        if (c.refusal == PasteRefusal::none) {
            EXPECT_EQ(rows.records * 2, static_cast<int>(c.values.size()));
        }
    }
}

TEST(ClipboardTable, APasteOfMoreRecordsThanAGroupHoldsIsRefusedAndAFullOneTaken) {
    std::u16string text = u"Имя\tГород\r\n";
    for (int r = 0; r < MAX_RECORDS; ++r)
        text += u"a\tb\r\n";
    auto group = Group(0);
    PastedRows rows;
    EXPECT_EQ(ReadPastedRows(Utf16Bytes(text), group->Table(), rows), PasteRefusal::none);
    EXPECT_EQ(rows.records, MAX_RECORDS);
    // One record past the limit. `rows` still holds the values of the paste before, so the last
    // check also shows that a refusal leaves none of them behind.
    text += u"c\td\r\n";
    EXPECT_EQ(ReadPastedRows(Utf16Bytes(text), group->Table(), rows), PasteRefusal::tooManyRecords);
    EXPECT_GT(rows.records, MAX_RECORDS);
    EXPECT_TRUE(rows.values.empty());
}

TEST(ClipboardTable, APasteOfTextThatIsNoTableNamesTheFaultWhereItStands) {
    struct Case {
        const char* name;
        std::u16string text;
        TextError::Fault fault;
        size_t line, column;
    };
    // Lines and columns count from 1, and a tab takes one column: in "c, tab, д, 中" the last
    // character is at column 4. An unclosed quote is reported where it opens, not at the end of
    // the text, and a row of the wrong width at its first column.
    const Case cases[] = {
        {"a quote never closed", u"a\tb\r\nc\t\"d\r\ne\tf\r\n", TextError::Fault::quoteNeverClosed, 2, 3},
        {"rows of other widths", u"a\tb\r\nc\r\n", TextError::Fault::fieldCount, 2, 1},
        {"a character code page 1251 lacks", u"a\tb\r\nc\tд中\r\n", TextError::Fault::unmappable, 2, 4},
        {"half a surrogate pair", std::u16string(u"a\tb\r\n") + char16_t(0xD83D) + u"x", TextError::Fault::badUtf16, 2,
         1},
        {"a character beyond the first plane", u"a\tb\r\nc\t\U0001F600\r\n", TextError::Fault::unmappable, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto group = Group(0);
        PastedRows rows;
        try {
            ReadPastedRows(Utf16Bytes(c.text), group->Table(), rows);
            // Reached only when nothing was thrown; without it such a case would pass unnoticed.
            // It records the failure and lets the remaining cases run.
            ADD_FAILURE() << "read as a table";
        } catch (const TextError& e) {
            EXPECT_EQ(e.GetFault(), c.fault) << e.what();
            EXPECT_EQ(e.Line(), c.line);
            EXPECT_EQ(e.Column(), c.column);
        }
    }
}
