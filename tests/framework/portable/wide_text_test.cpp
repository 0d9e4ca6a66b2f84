// The one table of code page 1251 against the platform's own conversion
// (iconv natively, MultiByteToWideChar on Windows), and the forms derived
// from it against a chart written out by hand.
#include "framework/portable/wide_text.h"

#include "support/cp1251.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

#include <string>

namespace {

// The platform's character for byte `b`, or the C1 control of its value where it has none.
char16_t PlatformCharacter(int b) {
    const char in = static_cast<char>(b);
#ifdef _WIN32
    wchar_t out[2] = {};
    return MultiByteToWideChar(1251, MB_ERR_INVALID_CHARS, &in, 1, out, 2) == 1 ? static_cast<char16_t>(out[0])
                                                                                : static_cast<char16_t>(b);
#else
    const iconv_t convert = iconv_open("UTF-16LE", "CP1251");
    char from[1] = {in};
    unsigned char out[4] = {};
    char* fromAt = from;
    char* to = reinterpret_cast<char*>(out);
    size_t inLeft = 1, outLeft = sizeof out;
    const bool converted = iconv(convert, &fromAt, &inLeft, &to, &outLeft) != static_cast<size_t>(-1) && outLeft == 2;
    iconv_close(convert);
    return converted ? static_cast<char16_t>(out[0] | out[1] << 8) : static_cast<char16_t>(b);
#endif
}

TEST(WideText, TheTableIsThePlatformsCodePageAndItsBytesComeBack) {
    const char16_t* characters = Cp1251Characters();
    for (int b = 0; b < 256; ++b) {
        EXPECT_EQ(characters[b], PlatformCharacter(b)) << std::hex << b;
        EXPECT_EQ(Cp1251ByteOf(characters[b]), b) << std::hex << b;
    }
    EXPECT_EQ(Cp1251ByteOf(U'\u00E9'), -1);  // é is not in the code page
    EXPECT_EQ(Cp1251ByteOf(U'\U0001F600'), -1);
}

TEST(WideText, LetterCaseAndUtf8LengthsAreDerivedFromTheTable) {
    const auto upper = Cp1251UpperCase();  // the chart, by hand
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(Cp1251Capital(static_cast<unsigned char>(b)), upper[b]) << std::hex << b;
    struct Case {
        const char* text;
        const char* other;
        bool same;
    };
    const Case cases[] = {
        {"\xE4\xF0\xF3\xE7\xFC\xFF", "\xC4\xF0\xF3\xE7\xFC\xFF", true},  // друзья, Друзья
        {"\xB8\xEB\xEA\xE0", "\xA8\xCB\xCA\xC0", true},                  // ёлка, ЁЛКА
        {"Work", "wORK", true},
        {"\xB5", "\xB5", true},  // the micro sign has no capital in the code page
        {"Work", "Works", false},
        {"\xE4", "\xE5", false},
        {"", "", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SameTextIgnoringCase(c.text, c.other), c.same) << c.text << " " << c.other;
        EXPECT_EQ(SameTextIgnoringCase(c.other, c.text), c.same) << c.other << " " << c.text;
    }
    // ASCII one byte, Cyrillic two, the typographic signs and the numero sign three.
    EXPECT_EQ(Utf8LengthOfCp1251("a\xC0\x85\xB9\xA0"), 1u + 2 + 3 + 3 + 2);
}

}  // namespace
