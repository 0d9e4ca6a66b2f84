// The record scan: which values match a search text, with and without match
// case and whole value, in code page 1251; and in what order rows and
// properties are looked at.
#include "search/record_scan.h"
#include "support/cp1251.h"
#include "support/std_string.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const UpperCaseTable kUpper = Cp1251UpperCase();

struct MatchCase {
    const char* what;
    std::string text;
    std::string value;
    bool matchCase;
    bool wholeValue;
    bool matches;
};

std::string W(const char16_t* text) { return Cp1251(text); }

// In Russian quotation marks «».
std::string Quoted(const char16_t* text) { return std::string("\xAB").append(W(text)).append("\xBB"); }

TEST(RecordMatcher, MatchesValuesAsTheSearchOptionsSay) {
    const MatchCase cases[] = {
        // Russian in either case, the case counted or not.
        {"small letters find capitals", W(u"иван"), W(u"ИВАН ПЕТРОВ"), false, false, true},
        {"... not when the case counts", W(u"иван"), W(u"ИВАН ПЕТРОВ"), true, false, false},
        {"capitals find small letters", W(u"ПЕТРОВ"), W(u"иван петров"), false, false, true},
        {"... not when the case counts", W(u"ПЕТРОВ"), W(u"иван петров"), true, false, false},
        {"ё and Ё", W(u"ёжик"), W(u"в ЁЖИКЕ"), false, false, true},
        {"я and Я, whole value", W(u"ЯНА"), W(u"яна"), false, true, true},
        {"mixed case both sides", W(u"ЁлКа"), W(u"еЛЁЛкА"), false, false, true},
        {"ў and Ў, in a long value", "\xA2" "ab", "........\xA1" "ABx", false, false, true},
        {"ґ and Ґ, in a long value", "a\xB4" "b", "........A\xA5" "B", false, false, true},
        {"ў is not a no-break space", "\xA2" "ab", "........\xA0" "ABx", false, false, false},
        {"Latin letters too", "abc", "xABCx", false, false, true},
        {"same case with the case counted", W(u"Иван"), W(u"Иван Петров"), true, false, true},
        // Whole value against part of a value.
        {"one word of a longer value", W(u"Иван"), W(u"Иван Петров"), false, true, false},
        {"the whole value", W(u"иван петров"), W(u"Иван Петров"), false, true, true},
        {"whole value, case counted", W(u"иван петров"), W(u"Иван Петров"), true, true, false},
        {"value a prefix of the text", W(u"Иван Петров"), W(u"Иван"), false, true, false},
        {"text longer than the value", W(u"Иван Петров"), W(u"Иван"), false, false, false},
        // The empty search text.
        {"empty text in a value", "", W(u"что угодно"), false, false, true},
        {"empty text in an empty value", "", "", true, false, true},
        {"empty text, whole value, empty value", "", "", false, true, true},
        {"empty text, whole value, a value", "", "x", false, true, false},
        // Bytes above 0x80 that are not letters stay what they are.
        {"« is not ‹", "\xAB", "\x8B", false, false, false},
        {"№ is not ™", "\xB9", "\x99", false, false, false},
        {"no-break space is not a space", "\xA0", " ", false, false, false},
        {"µ has no capital here", "\xB5", "\x95\x9C\xBC", false, false, false},
        {"µ finds itself", "\xB5", "5\xB5", false, false, true},
        {"quotes around folded letters", Quoted(u"ромашка"), Quoted(u"РОМАШКА"), false, true, true},
        {"dash in a value", "-", "\x96", false, false, false},
        // Where in the value.
        {"at the very end", "ab", "xxxab", false, false, true},
        {"after a partial match", "aab", "aaab", true, false, true},
        {"only before a zero byte", "cd", std::string("ab\0cd", 5), false, false, false},
        {"the text before a zero byte", "ab", std::string("ab\0cd", 5), false, true, true},
    };
    for (const MatchCase& c : cases) {
        const RecordMatcher matcher(CStringOf(c.text), c.matchCase, c.wholeValue, kUpper);
        EXPECT_EQ(matcher.Matches(CStringOf(c.value)), c.matches)
            << c.what << (c.matchCase ? ", match case" : "") << (c.wholeValue ? ", whole value" : "");
    }
}

// The folding works on copies: neither side changes.
TEST(RecordMatcher, LeavesTheSearchTextAndTheValueAsTheyWere) {
    const CString text = CStringOf(W(u"иван"));
    const CString value = CStringOf(W(u"Иван"));
    const RecordMatcher matcher(text, false, true, kUpper);
    EXPECT_TRUE(matcher.Matches(value));
    EXPECT_EQ(StdString(text), W(u"иван"));
    EXPECT_EQ(StdString(value), W(u"Иван"));
}

// The text is looked for many places at a time (32 or 8, in blocks or
// words); at no place, in no length of value, across no border of a block or
// word, may it be missed or seen where it is not whole. The portable way,
// which the 32-bit build without SSE2 takes, is held to the same.
TEST(RecordMatcher, FindsTheTextAtEveryPlaceInValuesOfEveryLength) {
    const std::string text = W(u"ёжик"), inValue = W(u"ЁЖИК"), cut = W(u"ЁЖИ");
    const std::string pair = W(u"ёж"), pairInValue = W(u"ЁЖ");
    const RecordMatcher matcher(CStringOf(text), false, false, kUpper);
    const RecordMatcher pairMatcher(CStringOf(pair), false, false, kUpper);  // two letters: no third to check
    const auto expect = [](const RecordMatcher& m, const std::string& value, bool matches, size_t at) {
        EXPECT_EQ(m.Matches(CStringOf(value)), matches) << "length " << value.size() << " at " << at;
        EXPECT_EQ(m.MatchesPortably(CStringOf(value)), matches) << "portably, length " << value.size() << " at " << at;
    };
    for (size_t length = 0; length <= 100; ++length) {
        for (size_t at = 1; at + cut.size() <= length; ++at) {
            std::string value(length, '.');
            const bool whole = at + inValue.size() <= length;  // else only its first three letters fit
            value.replace(at, whole ? inValue.size() : cut.size(), whole ? inValue : cut);
            expect(matcher, value, whole, at);
            value[at - 1] = '\0';  // the value ends just before the text
            expect(matcher, value, false, at);
        }
        for (size_t at = 0; at + pairInValue.size() <= length; ++at) {
            std::string value(length, '.');
            value.replace(at, pairInValue.size(), pairInValue);
            expect(pairMatcher, value, true, at);
            value[at + 1] = '\0';  // only the first letter is in the value
            expect(pairMatcher, value, false, at);
        }
    }
}

// With a table where more than two bytes fold to the same capital.
TEST(RecordMatcher, FoldsThroughAnyTable) {
    UpperCaseTable upper = kUpper;
    upper['1'] = upper['2'] = 'A';
    const RecordMatcher matcher(CStringOf("a2b"), false, false, upper);
    EXPECT_TRUE(matcher.Matches(CStringOf("xx1AB")));
    EXPECT_TRUE(matcher.Matches(CStringOf("xxA1Bxxxxxxxx")));
    EXPECT_FALSE(matcher.Matches(CStringOf("xxA3Bxxxxxxxx")));
}

class FindNext : public ::testing::Test {
protected:
    // Rows of (name, city) values.
    void Put(const std::vector<std::vector<std::u16string>>& rows) {
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t p = 0; p < rows[r].size(); ++p)
                store->m_records[r][p] = CStringOf(W(rows[r][p].c_str()));
    }
    // Every row found by successive searches from the first row, until none.
    std::vector<int> Walk(const std::u16string& text, int rows, int properties, bool wholeValue = false) {
        const RecordMatcher matcher(CStringOf(W(text.c_str())), false, wholeValue, kUpper);
        std::vector<int> found;
        for (int row = FindNextRecord(store->m_records, rows, properties, 0, matcher); row >= 0;
             row = FindNextRecord(store->m_records, rows, properties, row + 1, matcher))
            found.push_back(row);
        return found;
    }
    std::unique_ptr<CRecordStore> store = std::make_unique<CRecordStore>();
};

TEST_F(FindNext, FindsEachMatchingRowOnceInOrderOfRows) {
    Put({{u"Анна", u"Москва"},
         {u"Мария Москвина", u"Москва"},  // three matches in one row
         {u"Пётр", u"Тверь"},
         {u"Яков", u"москва"}});
    EXPECT_EQ(Walk(u"МОСКВ", 4, 2), (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(Walk(u"москва", 4, 2, true), (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(Walk(u"пётр", 4, 2), (std::vector<int>{2}));
    EXPECT_EQ(Walk(u"Казань", 4, 2), (std::vector<int>{}));
}

TEST_F(FindNext, EmptyTextFindsEveryRowOrOnlyRowsWithAnEmptyValue) {
    Put({{u"а", u"б"}, {u"в", u""}, {u"г", u"д"}});
    EXPECT_EQ(Walk(u"", 3, 2), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Walk(u"", 3, 2, true), (std::vector<int>{1}));
}

// Rows and properties beyond the counts keep the texts of earlier records and
// groups: the scan never looks at them.
TEST_F(FindNext, LooksOnlyAtTheRowsAndPropertiesInUse) {
    Put({{u"один", u"два", u"клад"}, {u"три", u"клад"}, {u"клад", u"четыре"}});
    EXPECT_EQ(Walk(u"клад", 2, 1), (std::vector<int>{}));
    EXPECT_EQ(Walk(u"клад", 2, 2), (std::vector<int>{1}));
    EXPECT_EQ(Walk(u"клад", 3, 1), (std::vector<int>{2}));
    EXPECT_EQ(Walk(u"клад", 3, 3), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Walk(u"", 3, 0), (std::vector<int>{}));
    EXPECT_EQ(Walk(u"", 0, 3), (std::vector<int>{}));

    const RecordMatcher anything(CString(), false, false, kUpper);
    EXPECT_EQ(FindNextRecord(store->m_records, 3, 2, 3, anything), -1);
    EXPECT_EQ(FindNextRecord(store->m_records, 3, 2, MAX_RECORDS, anything), -1);
    EXPECT_EQ(FindNextRecord(store->m_records, 3, 2, -1, anything), 0);
}

}  // namespace
