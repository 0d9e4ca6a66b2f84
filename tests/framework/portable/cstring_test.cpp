#include "framework/portable/cstring.h"
#include "support/std_string.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// 150,000 value slots cost one pointer each.
static_assert(sizeof(CString) == sizeof(void*), "a CString is one pointer");

// However a string becomes empty, it ends on the one shared empty representation.
TEST(CString, EveryEmptyStringSharesOneRepresentation) {
    const CString reference;
    const std::pair<const char*, std::function<CString()>> cases[] = {
        {"default", [] { return CString(); }},
        {"from \"\"", [] { return CString(""); }},
        {"from nullptr", [] { return CString(static_cast<const char*>(nullptr)); }},
        {"zero length", [] { return CString("abc", 0); }},
        {"Empty()", [] { CString s("abc"); s.Empty(); return s; }},
        {"assigned \"\"", [] { CString s("abc"); s = ""; return s; }},
        {"assigned an empty", [] { CString s("abc"); s = CString(); return s; }},
        {"moved from", [] { CString s("abc"); CString t(std::move(s)); return s; }},
        {"ReleaseBuffer(0)", [] { CString s("abc"); s.GetBuffer(8); s.ReleaseBuffer(0); return s; }},
        {"buffer of a NUL", [] { CString s; s.GetBuffer(8)[0] = '\0'; s.ReleaseBuffer(); return s; }},
        {"Replace to nothing", [] { CString s("xx"); s.Replace("x", ""); return s; }},
        {"empty + empty", [] { return CString() + ""; }},
    };
    for (const auto& [name, make] : cases) {
        const CString s = make();
        EXPECT_TRUE(s.IsEmpty()) << name;
        EXPECT_STREQ(s.GetString(), "") << name;
        EXPECT_TRUE(s.SharesBufferWith(reference)) << name;
    }
}

// A copy shares the text until one of them changes; the change never shows in the other.
TEST(CString, CopiesShareUntilWritten) {
    const std::pair<const char*, std::function<void(CString&)>> writes[] = {
        {"+= CString", [](CString& s) { s += CString("!"); }},
        {"+= const char*", [](CString& s) { s += "!"; }},
        {"Replace", [](CString& s) { s.Replace("l", "L"); }},
        {"GetBuffer", [](CString& s) { s.GetBuffer(0)[0] = 'J'; s.ReleaseBuffer(); }},
        {"assign", [](CString& s) { s = "other"; }},
        {"Empty", [](CString& s) { s.Empty(); }},
    };
    for (const auto& [name, write] : writes) {
        const CString original("hello");
        CString copy(original);
        EXPECT_TRUE(copy.SharesBufferWith(original)) << name;
        CString assigned;
        assigned = original;
        EXPECT_TRUE(assigned.SharesBufferWith(original)) << name;
        write(copy);
        EXPECT_EQ(StdString(original), "hello") << name;
        EXPECT_EQ(StdString(assigned), "hello") << name;
        EXPECT_FALSE(copy.SharesBufferWith(original)) << name;
        EXPECT_NE(StdString(copy), "hello") << name;
    }
}

TEST(CString, SharedTextOutlivesTheStringItCameFrom) {
    auto first = std::make_unique<CString>("kept");
    CString second(*first);
    CString third;
    third = second;
    first.reset();
    second = "changed";
    EXPECT_EQ(StdString(third), "kept");
    CString& alias = third;
    third = alias;  // self-assignment keeps the text
    EXPECT_EQ(StdString(third), "kept");
}

TEST(CString, HoldsZeroBytesWhenGivenALength) {
    const CString s("a\0b", 3);
    EXPECT_EQ(s.GetLength(), 3);
    EXPECT_EQ(StdString(s), std::string("a\0b", 3));
    EXPECT_FALSE(s == "a");  // comparison counts every byte
    EXPECT_TRUE(s == CString("a\0b", 3));
}

TEST(CString, Appends) {
    CString s("ab");
    s += s;  // the tail is the string itself
    EXPECT_EQ(StdString(s), "abab");
    s += static_cast<const char*>(nullptr);
    s += "";
    EXPECT_EQ(StdString(s), "abab");
    s += CString("c\0d", 3);
    EXPECT_EQ(StdString(s), std::string("ababc\0d", 7));
    EXPECT_EQ(StdString("x" + CString("y") + "z"), "xyz");
}

TEST(CString, Replace) {
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        const char* expected;
        int count;
    };
    const Case cases[] = {
        {"aXbXc", "X", "YY", "aYYbYYc", 2},
        {"%1 was not found.", "%1", "C:\\a%1b", "C:\\a%1b was not found.", 1},  // the new text is not searched again
        {"aaa", "aa", "b", "ba", 1},
        {"abc", "abc", "", "", 1},
        {"abc", "x", "y", "abc", 0},
        {"abc", "", "y", "abc", 0},
        {"", "a", "b", "", 0},
    };
    for (const Case& c : cases) {
        CString s(c.text);
        EXPECT_EQ(s.Replace(c.from, c.to), c.count) << c.text << " / " << c.from;
        EXPECT_EQ(StdString(s), c.expected) << c.text << " / " << c.from;
    }
}

TEST(CString, GetBufferAndReleaseBuffer) {
    CString s("abc");
    char* buffer = s.GetBuffer(10);
    EXPECT_STREQ(buffer, "abc");  // the text is kept in the larger buffer
    std::memcpy(buffer, "0123456789", 10);
    s.ReleaseBuffer(10);
    EXPECT_EQ(StdString(s), "0123456789");

    std::memcpy(s.GetBuffer(0), "xy\0zz", 5);
    s.ReleaseBuffer();  // -1: up to the first NUL
    EXPECT_EQ(StdString(s), "xy");

    CString full;
    std::memset(full.GetBuffer(4), 'q', 5);  // four bytes and no terminator in reach
    full.ReleaseBuffer();
    EXPECT_EQ(StdString(full), "qqqq");
}

}  // namespace

// Assigning in whole blocks reuses the string's own buffer only when nobody
// else shares it and it fits the new text without being much larger; the old
// text never reaches another string, and nothing past the length shows.
TEST(CString, AssignBlocks) {
    struct Case {
        const char* what;
        size_t oldLength;
        bool shared;
        int newLength;
        bool reused;
    };
    const Case cases[] = {
        {"same length", 20, false, 20, true},
        {"shorter", 40, false, 5, true},
        {"longer than the old capacity", 20, false, 40, false},
        {"shared", 20, true, 20, false},
        {"far larger buffer", 100000, false, 3, false},
        {"nothing", 20, false, 0, false},
    };
    const std::string source = std::string(64, 'z') + std::string(64, 'y');  // whole blocks past any length used
    for (const Case& c : cases) {
        CString s = CStringOf(Letters(c.oldLength));
        const CString sharer = c.shared ? s : CString();
        const char* before = s.GetString();
        s.AssignBlocks(source.data(), c.newLength);
        EXPECT_EQ(s.GetString() == before, c.reused) << c.what;
        EXPECT_EQ(StdString(s), std::string(static_cast<size_t>(c.newLength), 'z')) << c.what;
        EXPECT_EQ(std::strlen(s.GetString()), static_cast<size_t>(c.newLength)) << c.what;
        if (c.shared) {
            EXPECT_EQ(StdString(sharer), Letters(c.oldLength)) << c.what;
        }
    }
}

// Texts of one and two blocks come from pools of equal slots. Thousands of
// strings of every length around the block sizes (more than one chunk of
// slots each), freed in a scattered order and made anew, keep their own
// bytes; a freed slot serves the next text of its size.
TEST(CString, PooledTextsKeepTheirOwnBytesThroughFreesAndReuse) {
    constexpr size_t kCount = 6000;
    const auto text = [](size_t i, char first) { return std::string(i % 100, static_cast<char>(first + i % 26)); };
    std::vector<std::string> expected(kCount);
    std::vector<CString> strings(kCount);
    for (size_t i = 0; i < kCount; ++i) {
        expected[i] = text(i, 'a');
        strings[i] = CStringOf(expected[i]);
    }
    for (size_t i = 0; i < kCount; i += 3)
        strings[i] = CString();
    for (size_t i = 0; i < kCount; i += 3) {
        expected[i] = text(i * 7, 'A');
        strings[i] = CStringOf(expected[i]);
    }
    for (size_t i = 0; i < kCount; ++i)
        ASSERT_EQ(StdString(strings[i]), expected[i]) << "string " << i;

    for (const int length : {1, 31, 32, 63}) {
        const CString first = CStringOf(std::string(static_cast<size_t>(length), 'q'));
        CString gone = CStringOf(std::string(static_cast<size_t>(length), 'r'));
        const char* slot = gone.GetString();
        gone = CString();
        const CString next = CStringOf(std::string(static_cast<size_t>(length), 's'));
        EXPECT_EQ(next.GetString(), slot) << length;
        EXPECT_EQ(StdString(first), std::string(static_cast<size_t>(length), 'q')) << length;
    }
}
