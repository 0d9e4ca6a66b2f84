#pragma once
// Code page 1251 written out by hand from the code page's chart (not
// computed by any code under test): Russian text as its bytes, and the upper
// case that the search's case folding must give in a Russian system.
#include <array>
#include <stdexcept>
#include <string>

struct CasePair {
    unsigned char lower;
    unsigned char upper;
};

// Every small letter of code page 1251 that has its capital in the code page.
// (0xB5, the micro sign, is a small letter whose capital is not in the code
// page: it has no pair and stays as it is.)
inline constexpr CasePair kCp1251Letters[] = {
    // а..я
    {0xE0, 0xC0}, {0xE1, 0xC1}, {0xE2, 0xC2}, {0xE3, 0xC3}, {0xE4, 0xC4}, {0xE5, 0xC5}, {0xE6, 0xC6},
    {0xE7, 0xC7}, {0xE8, 0xC8}, {0xE9, 0xC9}, {0xEA, 0xCA}, {0xEB, 0xCB}, {0xEC, 0xCC}, {0xED, 0xCD},
    {0xEE, 0xCE}, {0xEF, 0xCF}, {0xF0, 0xD0}, {0xF1, 0xD1}, {0xF2, 0xD2}, {0xF3, 0xD3}, {0xF4, 0xD4},
    {0xF5, 0xD5}, {0xF6, 0xD6}, {0xF7, 0xD7}, {0xF8, 0xD8}, {0xF9, 0xD9}, {0xFA, 0xDA}, {0xFB, 0xDB},
    {0xFC, 0xDC}, {0xFD, 0xDD}, {0xFE, 0xDE}, {0xFF, 0xDF},
    // ё ђ ѓ љ њ ќ ћ џ ў і ґ є ј ѕ ї
    {0xB8, 0xA8}, {0x90, 0x80}, {0x83, 0x81}, {0x9A, 0x8A}, {0x9C, 0x8C}, {0x9D, 0x8D}, {0x9E, 0x8E},
    {0x9F, 0x8F}, {0xA2, 0xA1}, {0xB3, 0xB2}, {0xB4, 0xA5}, {0xBA, 0xAA}, {0xBC, 0xA3}, {0xBE, 0xBD},
    {0xBF, 0xAF},
};

// The whole table: a..z and the letters above to their capitals, every other byte itself.
inline std::array<unsigned char, 256> Cp1251UpperCase() {
    std::array<unsigned char, 256> upper{};
    for (int b = 0; b < 256; ++b)
        upper[b] = static_cast<unsigned char>(b);
    for (int b = 'a'; b <= 'z'; ++b)
        upper[b] = static_cast<unsigned char>(b - 'a' + 'A');
    for (const CasePair& pair : kCp1251Letters)
        upper[pair.lower] = pair.upper;
    return upper;
}

// Russian text (ASCII, А..я, Ё, ё) as its code page 1251 bytes, so that a test
// reads the same natively, where narrow literals are UTF-8, and under Windows.
inline std::string Cp1251(const char16_t* text) {
    std::string bytes;
    for (; *text; ++text) {
        const char16_t c = *text;
        if (c < 0x80)
            bytes += static_cast<char>(c);
        else if (c >= u'А' && c <= u'я')
            bytes += static_cast<char>(0xC0 + (c - u'А'));
        else if (c == u'Ё' || c == u'ё')
            bytes += static_cast<char>(c == u'Ё' ? 0xA8 : 0xB8);
        else
            throw std::invalid_argument("a character this helper does not know");
    }
    return bytes;
}
