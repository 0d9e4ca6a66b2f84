// Code page 1251 to UTF-8 and back: every byte both ways, and the faults of a
// UTF-8 text where they stand.
#include "formats/text_encoding.h"

#include "support/cp1251.h"
#include "support/group_codec.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextEncoding, EveryByteHasACharacterAndComesBack) {
    std::string all;
    for (int b = 1; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        const std::string utf8 = Utf8Of(byte);
        std::string back;
        EXPECT_EQ(ToCp1251(utf8, back).kind, TextFault::none) << b;
        EXPECT_EQ(back, byte) << b;
        all += byte;
    }
    std::string back;
    ToCp1251(Utf8Of(all), back);
    EXPECT_EQ(back, all);
}

// The characters as the code page's chart has them, written here by hand.
TEST(TextEncoding, BytesAreTheCodePagesCharacters) {
    EXPECT_EQ(Utf8Of(Cp1251(u"Ёжик в тумане, ЯЩИК")), U8(u8"Ёжик в тумане, ЯЩИК"));
    EXPECT_EQ(Utf8Of("\x88\xB9\x96\x97\xAB\xBB"), U8(u8"€№–—«»"));
    EXPECT_EQ(Utf8Of("\x98"), "\xC2\x98");  // undefined in the code page: the C1 control U+0098
}

TEST(TextEncoding, FaultsStandWhereTheCharacterBegins) {
    struct Case {
        std::string utf8;
        TextFault::Kind kind;
        size_t offset;
        char32_t character;
    };
    const Case cases[] = {
        {"plain", TextFault::none, 0, 0},
        {"ab\xE4\xB8\xAD", TextFault::unmappable, 2, 0x4E2D},   // Chinese
        {U8(u8"Жж\xF0\x9F\x98\x80"), TextFault::unmappable, 4, 0x1F600},  // an emoji after two Cyrillic letters
        {"\xCB\x9C", TextFault::unmappable, 0, 0x2DC},           // the small tilde, 0x98 in another code page
        {"a\xC3\x28", TextFault::badUtf8, 1, 0},                 // a lead byte without its continuation
        {"\xC0\x80", TextFault::badUtf8, 0, 0},                  // an overlong zero
        {"x\xED\xA0\x80", TextFault::badUtf8, 1, 0},             // a surrogate
        {"\x80", TextFault::badUtf8, 0, 0},                      // a continuation alone
        {"ab\xD0", TextFault::badUtf8, 2, 0},                    // cut inside a character
        {"\xF4\x90\x80\x80", TextFault::badUtf8, 0, 0},          // beyond U+10FFFF
        // The fourth of four two-byte characters, which are converted four at a time
        {U8(u8"ЖжЖ\u03B1"), TextFault::unmappable, 6, 0x3B1},    // Greek
        {U8(u8"ЖжЖ") + "\xC0\x80", TextFault::badUtf8, 6, 0},
        {U8(u8"ЖжЖ") + "\xD0" + "ab", TextFault::badUtf8, 6, 0},
    };
    for (const Case& c : cases) {
        std::string out;
        const TextFault fault = ToCp1251(c.utf8, out);
        EXPECT_EQ(fault.kind, c.kind) << c.utf8;
        EXPECT_EQ(fault.offset, c.offset) << c.utf8;
        EXPECT_EQ(fault.character, c.character) << c.utf8;
    }
}

TEST(TextEncoding, ReplacingPutsAQuestionMarkPerCharacterButStopsAtBadUtf8) {
    std::string out;
    size_t replaced = 0;
    EXPECT_EQ(ToCp1251(U8(u8"a\xE4\xB8\xAD\xF0\x9F\x98\x80Я"), out, true, &replaced).kind, TextFault::none);
    EXPECT_EQ(out, "a??\xDF");
    EXPECT_EQ(replaced, 2u);
    EXPECT_EQ(ToCp1251(U8(u8"ЖжЖ\u03B1Я"), out, true, &replaced).kind, TextFault::none);
    EXPECT_EQ(out, "\xC6\xE6\xC6?\xDF");
    EXPECT_EQ(replaced, 3u);
    EXPECT_EQ(ToCp1251("a\xE4\xB8\xAD\xFF", out, true, &replaced).kind, TextFault::badUtf8);
}

TEST(TextEncoding, PositionsCountLinesAndCharacters) {
    const std::string text = U8(u8"ab\nЖЖx\r\ny\rz");
    struct Case {
        size_t offset, line, column;
    };
    for (const Case& c : {Case{0, 1, 1}, Case{2, 1, 3}, Case{3, 2, 1}, Case{7, 2, 3}, Case{10, 3, 1}, Case{12, 4, 1}}) {
        const TextPosition position = PositionInUtf8(text, c.offset);
        EXPECT_EQ(position.line, c.line) << c.offset;
        EXPECT_EQ(position.column, c.column) << c.offset;
    }
    const TextPosition bytes = PositionInBytes("\xC6\xC6x\r\n\xC6y", 6);
    EXPECT_EQ(bytes.line, 2u);
    EXPECT_EQ(bytes.column, 2u);
}

}  // namespace
