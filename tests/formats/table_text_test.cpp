// A table as text and back: JSON gives back the group file byte for byte, CSV
// the names, values and order; any records in any order are written; faults
// of a text read are refused with where they stand.
#include "formats/table_text.h"

#include "support/file_bytes.h"
#include "support/group_files.h"
#include "support/std_string.h"
#include "support/temp_folder.h"
#include "support/group_codec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The whole group as text, or the records `rows`.
std::string Export(CRecordStore& store, const WriteOptions& options, const std::vector<int>* rows = nullptr) {
    // Needed for the null case only, but a named vector, so the conditional below picks between
    // two lvalues and copies neither. A pointer to an empty vector is not null: it exports no
    // records, where null exports them all.
    const std::vector<int> all = AllRows(store.Table());
    return WriteTable({store.Table(), rows ? *rows : all, store.m_columnWidths}, options);
}

// Returns the count that ReadTable gives, which the question mark test below pins as one per
// character replaced, not per byte. A refused text leaves here as a TextError for the caller to
// catch.
size_t Import(std::string_view text, const ReadOptions& options, CRecordStore& store) {
    return ReadTable(text, options, store.Table(), store.m_columnWidths);
}

// Loads the bytes, writes them as JSON, reads that into a fresh store and saves it, so that a
// caller can compare two group files. A file that does not load gives a text no group file equals,
// and the comparison fails in place of a null pointer being followed.
std::string JsonRoundTrip(const std::string& groupFile) {
    const auto loaded = LoadedGroup(groupFile);
    if (!loaded)
        return "(does not load)";
    WriteOptions json;
    json.format = TextFormat::json;
    // The title goes into the JSON beside the properties but has no place in a group file, so it
    // must leave no trace in the saved bytes.
    json.title = "Group";
    const std::string text = Export(*loaded, json);
    auto imported = std::make_unique<CRecordStore>();
    Import(text, {.format = TextFormat::json}, *imported);
    return SavedGroup(*imported);
}

// Every value byte but zero, 0x98 among them, control characters and quotes.
GroupFileData EveryByte() {
    // Tags and widths take negative numbers, zero and the largest 32-bit value, and the second
    // name holds a quote and a backslash, which JSON has to escape.
    GroupFileData group{{{"all", -7}, {"\x98\x01\"\\", 2147483647}}, {}, {-1, 0}};
    std::string all;
    // The counter is an int because a char could never reach 256 and the loop would not end. Zero
    // is left out since an import refuses it.
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    group.records = {{all, ""}, {"\r\n\t", "\x7F\xFF"}};
    return group;
}

TEST(TableText, JsonGivesBackTheGroupFileByteForByte) {
    // The Cyrillic group is spelled out field by field, which shows the layout: the property
    // count, each name with its tag, the record count, the values record by record, then one width
    // per property with no count before them. Records without properties check that the number of
    // records survives when each of them is empty.
    const std::vector<std::pair<const char*, std::string>> groups = {
        {"worked example", GroupFileData{{{"Name", 0}}, {{"Bob"}}, {150}}.Bytes()},
        {"Cyrillic", FileBytes().Int32(2).Str("\xC8\xEC\xFF").Int32(11).Str("\xD2\xE5\xEB").Int32(-3)
                         .Int32(1).Str("\xC0\xED\xED\xE0").Str("+7 495 123").Int32(140).Int32(90).String()},
        {"every byte", EveryByte().Bytes()},
        {"empty", GroupFileData{}.Bytes()},
        {"records without properties", GridGroup(0, 3).Bytes()},
        {"full, mixed values", GridGroup(MAX_PROPERTIES, MAX_RECORDS, MixedValues(7)).Bytes()},
    };
    // Compared inside EXPECT_TRUE, so a failure prints the group's name and not two large binary
    // strings.
    for (const auto& [name, bytes] : groups)
        EXPECT_TRUE(JsonRoundTrip(bytes) == bytes) << name;
}

// The fuzz targets' seeds that load whole: those the program writes as they
// are come back byte for byte; those of other forms (wide strings, longer
// length prefixes) as the program's own save writes them.
TEST(TableText, JsonGivesBackEveryGroupFileOfTheFixtures) {
    // Seven seeds are tried and the counts at the end add up to five, so exactly two must fail to
    // load. Without those counts, a loader that refused everything would pass by way of the
    // `continue`.
    int identical = 0, rewritten = 0;
    for (const char* seed : {"worked_example", "empty", "every_prefix", "many_cells", "long_values",
                             "cut_in_last_width", "property_count_31"}) {
        // A missing fixture becomes an empty string, which the next line reports by name. Even the
        // seed of an empty group has bytes, namely its counts.
        const std::string bytes = TempFolder::Get((std::string(TEST_FIXTURE_CORPUS "/group_file/") + seed).c_str()).value_or("");
        ASSERT_FALSE(bytes.empty()) << seed;
        const auto loaded = LoadedGroup(bytes);
        if (!loaded)
            continue;
        const std::string saved = SavedGroup(*loaded);
        EXPECT_TRUE(JsonRoundTrip(bytes) == saved) << seed;
        (saved == bytes ? identical : rewritten) += 1;
    }
    EXPECT_EQ(identical, 4);
    EXPECT_EQ(rewritten, 1);
}

TEST(TableText, CsvGivesBackNamesValuesAndOrder) {
    const GroupFileData group = GridGroup(MAX_PROPERTIES, 300, MixedValues(11));
    // Names and values that need quotes under one delimiter or another, or that a careless reader
    // would trim or split. The widths 1, 2, 3 differ from what an import sets, so the result shows
    // that they were not carried over.
    const GroupFileData tricky{{{"a,b", 0}, {"\"q\"", 0}, {" ", 0}}, {{"", "\r\n", "  "}, {";", "\t", "\x98\xFF"}}, {1, 2, 3}};
    // Words of Cyrillic letters among spaces, Latin letters and characters
    // that take three bytes in UTF-8 or two but are no letters, values long
    // and short: beside rows of letters alone, which go to UTF-8 and back the
    // fast way, rows where that way cannot be taken.
    const GroupFileData scripts = GridGroup(6, 60, [](int r, int c) {
        static const char* const parts[] = {"\xC8\xE2\xE0\xED", " ", "abc", "\x88", "\xB9", "\xC6", "\xFF\xE0"};
        std::string value;
        // Lengths run from 0 to 80 steps: record 0, column 0 is empty, and record 11, column 1
        // gives 77 + 3 = 80.
        for (int k = 0; k < (r * 7 + c * 3) % 81; ++k) {
            // Odd records are letters alone, taken in turn from C0 to FF: record 1, column 0 is
            // the seven bytes C5 to CB. Even records mix the parts above, so both kinds lie side
            // by side in one text.
            if (r % 2)
                value += static_cast<char>(0xC0 + (r * 5 + c * 3 + k) % 64);
            else
                value += parts[(r + c * k) % 7];
        }
        return value;
    });
    for (const GroupFileData* source : {&group, &tricky, &scripts}) {
        for (const char delimiter : {',', ';', '\t'}) {
            for (const TextEncoding encoding : {TextEncoding::utf8, TextEncoding::cp1251}) {
                const auto loaded = LoadedGroup(source->Bytes());
                WriteOptions csv;
                csv.delimiter = delimiter;
                csv.encoding = encoding;
                // The import is not told of the mark. If it were not skipped, it would become part
                // of the first property's name and the comparison would fail.
                csv.bom = encoding == TextEncoding::utf8;
                auto imported = std::make_unique<CRecordStore>();
                Import(Export(*loaded, csv), {.encoding = encoding, .delimiter = delimiter}, *imported);
                // The same group, but for tags and widths, which CSV does not carry.
                GroupFileData expected = *source;
                for (auto& [name, tag] : expected.properties)
                    tag = 0;
                // One default width for each property, whatever the source had: the widths 1, 2, 3
                // become three times the default.
                expected.widths.assign(expected.properties.size(), kImportedColumnWidth);
                EXPECT_TRUE(SavedGroup(*imported) == expected.Bytes()) << delimiter << static_cast<int>(encoding);
            }
        }
    }
}

TEST(TableText, CsvWithoutHeaderNamesTheColumns) {
    auto store = std::make_unique<CRecordStore>();
    // The CSV reader gives the blank line as a row without fields, and here it must be dropped:
    // kept, it would be a row of unequal length. The made-up names count from 1.
    Import("x,y\r\n\r\nz,w\r\n", {.header = false}, *store);
    EXPECT_EQ(SavedGroup(*store), (GroupFileData{{{"Column 1", 0}, {"Column 2", 0}}, {{"x", "y"}, {"z", "w"}}, {150, 150}}.Bytes()));
    EXPECT_EQ(Export(*store, {.header = false}), "x,y\r\nz,w\r\n");
}

// One text that must not import, with the fault expected from it. `what` is a part of the message,
// so the rest of the wording may change freely.
struct Refusal {
    const char* name;
    std::string text;
    TextFormat format;
    // In the cases below, `refused` goes with characters that have no place in code page 1251,
    // zero characters and counts beyond the limits; the other faults are `malformed`.
    TextError::Kind kind;
    // Both count from 1, and columns count characters, not bytes: in "Ж,\xD0x" the bad byte is at
    // column 3, though it is the fourth byte. Two zeros mean that the fault carries no place in
    // the text, as when a JSON value parses but does not fit.
    size_t line, column;
    const char* what;
};

TEST(TableText, ImportRefusesWithWhereAndWhy) {
    // The "p" counts as a name too, so the loop makes one property more than the limit: 31 where
    // 30 are allowed.
    std::string tooMany = "p";
    for (int i = 1; i <= MAX_PROPERTIES; ++i)
        tooMany += "," + std::to_string(i);
    std::string tooLong = "p\r\n", cyrillicRows;
    for (int i = 0; i <= MAX_RECORDS; ++i)
        tooLong += "v\r\n";
    // Twenty rows of 11 bytes each, put after a faulty row so that the fault lies among letters
    // and not near the end of the text, and its line and column must still come out right.
    for (int i = 0; i < 20; ++i)
        cyrillicRows += U8(u8"Жж,жЖ\r\n");
    const TextFormat csv = TextFormat::csv, json = TextFormat::json;
    const auto malformed = TextError::malformed, refused = TextError::refused;
    // Where a key comes twice, the place is the opening quote of the second one. The tag
    // 4294967296 is 2 to the 32nd, which would turn into 0 if it were cut to 32 bits; the width
    // 3e9 is whole but above 2147483647.
    const Refusal cases[] = {
        {"rows of unequal length", "a,b\r\n1,2\r\n3\r\n", csv, malformed, 3, 1, "a row of 1 fields"},
        {"an unclosed quote", "a,b\r\n1,\"2\r\n", csv, malformed, 2, 3, "never closed"},
        {"bad UTF-8", U8(u8"a,b\r\nЖ,\xD0x\r\n"), csv, malformed, 2, 3, "bad UTF-8"},
        {"bad UTF-8 among rows of letters", U8(u8"a,b\r\nЖж,жЖ\r\nЖж,\xD0x\r\n") + cyrillicRows, csv, malformed, 3,
         4, "bad UTF-8"},
        {"an emoji", U8(u8"имя\r\nЖЖ\xF0\x9F\x98\x80\r\n"), csv, refused, 2, 3, "U+1F600"},
        {"a Greek letter among rows of letters", U8(u8"a,b\r\nЖж,жЖ\r\nЖж,жЖ\u03B1\r\n") + cyrillicRows, csv,
         refused, 3, 6, "U+03B1"},
        {"Chinese", U8(u8"a\r\n\xE4\xB8\xAD\r\n"), csv, refused, 2, 1, "U+4E2D"},
        {"31 properties", tooMany, csv, refused, 1, 1, "31 properties"},
        {"5001 records", tooLong, csv, refused, 5002, 1, "5001 records"},
        {"JSON cut short", "{\"properties\": [\n", json, malformed, 2, 1, "not JSON"},
        {"JSON Chinese as it stands", U8(u8"{\"properties\": [{\"name\": \"\xE4\xB8\xAD\"}], \"records\": []}"), json,
         refused, 1, 27, "U+4E2D"},
        {"JSON Chinese escaped", "{\"properties\": [{\"name\": \"\\u4e2d\"}], \"records\": []}", json, refused, 0, 0,
         "properties[0].name"},
        {"JSON zero character", "{\"properties\": [{\"name\": \"a\\u0000\"}], \"records\": []}", json, refused, 0, 0,
         "zero"},
        {"JSON record too short", "{\"properties\": [{\"name\": \"a\"}], \"records\": [[]]}", json, malformed, 0, 0,
         "records[0]"},
        {"JSON tag beyond 32 bits", "{\"properties\": [{\"name\": \"a\", \"tag\": 4294967296}], \"records\": []}", json,
         malformed, 0, 0, "tag"},
        {"JSON without records", "{\"properties\": []}", json, malformed, 0, 0, "records"},
        {"JSON number beyond a double", "{\"properties\": [], \"records\": [], \"n\": 8E88375}", json, malformed, 0, 0,
         "a value beyond what can be read"},
        {"JSON records twice", "{\"properties\": [{\"name\": \"a\"}], \"records\": [[\"x\"]],\n \"records\": []}", json,
         malformed, 2, 2, "the key \"records\" a second time"},
        {"JSON a property's key twice", "{\"properties\": [{\"name\": \"a\", \"tag\": 1,\"tag\": 2}], \"records\": []}",
         json, malformed, 1, 40, "the key \"tag\" a second time"},
        {"JSON a tag with a fraction", "{\"properties\": [{\"name\": \"a\", \"tag\": 3.5}], \"records\": []}", json,
         malformed, 0, 0, "tag: not a 32-bit whole number"},
        {"JSON a width beyond 32 bits by its exponent", "{\"properties\": [{\"name\": \"a\", \"width\": 3e9}], "
         "\"records\": []}", json, malformed, 0, 0, "width: not a 32-bit whole number"},
    };
    for (const Refusal& c : cases) {
        // A new store for each case, so that nothing a failed import left behind can reach the
        // next one.
        auto store = std::make_unique<CRecordStore>();
        try {
            Import(c.text, {.format = c.format}, *store);
            // Reached when nothing was thrown; without it, a text wrongly accepted would pass
            // unnoticed.
            ADD_FAILURE() << c.name << ": imported";
        } catch (const TextError& e) {
            EXPECT_EQ(e.GetKind(), c.kind) << c.name;
            EXPECT_EQ(e.Line(), c.line) << c.name;
            EXPECT_EQ(e.Column(), c.column) << c.name;
            EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

// A whole number written with a fraction or an exponent is that number; the
// same key in two objects is no duplicate.
TEST(TableText, JsonTakesWholeNumbersInAnyForm) {
    auto store = std::make_unique<CRecordStore>();
    // The forms work out as 3.0 to 3, 1.2e2 to 120, -2E0 to -2 and -0.0 to 0.
    Import("{\"properties\": [{\"name\": \"a\", \"tag\": 3.0, \"width\": 1.2e2}, "
                "{\"name\": \"b\", \"tag\": -2E0, \"width\": -0.0}], \"records\": [[\"x\", \"y\"]]}",
                {.format = TextFormat::json}, *store);
    EXPECT_EQ(SavedGroup(*store), (GroupFileData{{{"a", 3}, {"b", -2}}, {{"x", "y"}}, {120, 0}}.Bytes()));
}

TEST(TableText, UnmappableCharactersBecomeQuestionMarksOnlyWhenAsked) {
    auto store = std::make_unique<CRecordStore>();
    // Seven bytes of UTF-8, four for the emoji and three for the Chinese character, count as two
    // replacements and give two question marks. The Cyrillic letter before them maps to C6 and is
    // not counted.
    EXPECT_EQ(Import(U8(u8"имя\r\nЖ\xF0\x9F\x98\x80\xE4\xB8\xAD\r\n"), {.replaceUnmappable = true}, *store), 2u);
    EXPECT_EQ(StdString(store->m_records[0][0]), "\xC6??");
}

TEST(TableText, HtmlIsOneEscapedTable) {
    const auto store = LoadedGroup(GroupFileData{{{"<b>", 0}}, {{"a & \"b\" 'c'"}, {"\xC6"}}, {150}}.Bytes());
    WriteOptions html;
    html.format = TextFormat::html;
    html.title = "G<1>";
    // The page is checked by fragments, which leaves the markup around them free to change.
    const std::string page = Export(*store, html);
    EXPECT_NE(page.find("<title>G&lt;1&gt;</title>"), std::string::npos);
    EXPECT_NE(page.find("<th>&lt;b&gt;</th>"), std::string::npos);
    // An ampersand escaped twice would show as "&amp;quot;" and miss this match. The fragment
    // spans two rows, so it also holds their order and the line break between them.
    EXPECT_NE(page.find("<tr><td>a &amp; &quot;b&quot; &#39;c&#39;</td></tr>\n<tr><td>" + U8(u8"Ж") + "</td></tr>"),
              std::string::npos);
    EXPECT_NE(page.find("charset=\"utf-8\""), std::string::npos);
}

}  // namespace

namespace {

// A writer takes any records in any order, as a selection or a sorted view
// gives them, in every format and encoding.
TEST(TableText, WritersTakeTheRecordsGivenInTheOrderGiven) {
    const auto store = LoadedGroup(GroupFileData{{{"\xC8\xEC\xFF", 4}, {"N", 0}}, {{"a", "1"}, {"\xC6", "2"}, {"c", "3"}},
                                                 {140, 90}}.Bytes());
    // Leaves out the middle record and turns the other two round, so a writer that ignored the
    // list or sorted it would be caught.
    const std::vector<int> rows = {2, 0};
    struct Case {
        const char* name;
        WriteOptions options;
        std::string text;
    };
    // The UTF-16 texts hold zero bytes and so need their lengths given: 10 units make 20 bytes,
    // and 18 units with the byte order mark make 36. Their literals are split before a digit
    // because "\0" followed by "3" would read as the single octal escape \03.
    const Case cases[] = {
        {"CSV", {}, U8(u8"Имя,N\r\nc,3\r\na,1\r\n")},
        {"TSV in code page 1251", {.encoding = TextEncoding::cp1251, .delimiter = '\t'}, "\xC8\xEC\xFF\tN\r\nc\t3\r\na\t1\r\n"},
        {"UTF-16 LE without a byte order mark, no header", {.encoding = TextEncoding::utf16le, .header = false},
         std::string("c\0,\0" "3\0\r\0\n\0a\0,\0" "1\0\r\0\n\0", 20)},
        {"UTF-16 BE after its byte order mark", {.encoding = TextEncoding::utf16be, .bom = true, .delimiter = ';'},
         std::string("\xFE\xFF\x04\x18\x04\x3C\x04\x4F\0;\0N\0\r\0\n\0c\0;\0" "3\0\r\0\n\0a\0;\0" "1\0\r\0\n", 36)},
        {"JSON", {.format = TextFormat::json, .title = "G"},
         U8(u8"{\n  \"group\": \"G\",\n  \"properties\": [\n    {\"name\":\"Имя\",\"tag\":4,\"width\":140},\n"
            u8"    {\"name\":\"N\",\"tag\":0,\"width\":90}\n  ],\n  \"records\": [\n    [\"c\",\"3\"],\n    [\"a\",\"1\"]\n  ]\n}\n")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Export(*store, c.options, &rows), c.text) << c.name;
    // HtmlTable gives the bare table with its text still in code page 1251, unlike the whole page,
    // which is UTF-8. It is given no widths here.
    EXPECT_EQ(HtmlTable({store->Table(), rows, nullptr}),
              "<table>\n<thead>\n<tr><th>\xC8\xEC\xFF</th><th>N</th></tr>\n</thead>\n<tbody>\n"
              "<tr><td>c</td><td>3</td></tr>\n<tr><td>a</td><td>1</td></tr>\n</tbody>\n</table>\n");
    // An empty selection, passed by address, must write an empty list and not fall back to the
    // whole group.
    const std::vector<int> none;
    EXPECT_TRUE(Export(*store, {.format = TextFormat::json}, &none).ends_with("],\n  \"records\": []\n}\n"));
}

// JSON as most programs write a table: an array of objects, whose keys are
// the properties in the order of the first; a later object may leave a key
// out, but brings none of its own.
TEST(TableText, JsonReadsAnArrayOfObjects) {
    struct Case {
        const char* name;
        std::string text;
        GroupFileData group;  // empty properties and records: refused with `what`
        // This field decides what a case expects: left empty, the text must import. "[]" is such a
        // case, and its empty group is the result wanted, not a sign of refusal.
        const char* what = "";
    };
    // The second object of the first case has its keys the other way round, so values must be
    // placed by key and not by position. Numbers and truth values become their text; null and a
    // key left out both become an empty value. Indexes in the messages count from zero.
    const Case cases[] = {
        {"two records", U8(u8R"([{"Имя": "Анна", "Город": "Москва"}, {"Город": "Тверь", "Имя": "Борис"}])"),
         {{{"\xC8\xEC\xFF", 0}, {"\xC3\xEE\xF0\xEE\xE4", 0}},
          {{"\xC0\xED\xED\xE0", "\xCC\xEE\xF1\xEA\xE2\xE0"}, {"\xC1\xEE\xF0\xE8\xF1", "\xD2\xE2\xE5\xF0\xFC"}},
          {150, 150}}},
        {"numbers, truth and null", R"([{"a": 42, "b": -1.5, "c": true, "d": null}, {"a": "x"}])",
         {{{"a", 0}, {"b", 0}, {"c", 0}, {"d", 0}}, {{"42", "-1.5", "true", ""}, {"x", "", "", ""}}, {150, 150, 150, 150}}},
        {"none", "[]", {}},
        {"a key of its own", R"([{"a": "1"}, {"a": "2", "b": "3"}])", {}, "[1]: the key \"b\", which the first record does not have"},
        {"no object", R"([["a"]])", {}, "[0]: not an object"},
        {"a list as a value", R"([{"a": [1]}])", {}, "[0].a: a list or an object"},
        {"a key twice", R"([{"a": "1", "a": "2"}])", {}, "the key \"a\" a second time"},
        {"neither shape", R"("text")", {}, "neither a group"},
    };
    for (const Case& c : cases) {
        auto store = std::make_unique<CRecordStore>();
        try {
            Import(c.text, {.format = TextFormat::json}, *store);
            // Fails when a text that should have been refused was read.
            EXPECT_EQ(*c.what, '\0') << c.name << ": read";
            EXPECT_EQ(SavedGroup(*store), c.group.Bytes()) << c.name;
        } catch (const TextError& e) {
            EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << c.name << ": " << e.what();
            // Needed beside the search above, because an empty `what` is found in any message:
            // this line is the one that fails when a good text is refused.
            EXPECT_NE(*c.what, '\0') << c.name;
        }
    }
}

}  // namespace
