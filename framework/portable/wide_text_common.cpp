#include "framework/portable/wide_text.h"

#include <array>
#include <string>
#include <utf8cpp/utf8.h>
#include <cstdint>

namespace {

// The characters of bytes 0x80 to 0xBF; 0xC0 to 0xFF are А to я in order, and
// below 0x80 each byte is the ASCII character of its value. 0x98, which the
// code page leaves undefined, is the C1 control U+0098 of the same value, as
// Windows' own conversion gives it.
constexpr char16_t kUpperHalf[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

constexpr std::array<char16_t, 256> MakeCharacters() {
    std::array<char16_t, 256> characters{};
    for (int b = 0; b < 256; ++b)
        characters[b] = b < 0x80 ? static_cast<char16_t>(b)
                        : b < 0xC0 ? kUpperHalf[b - 0x80]
                                   : static_cast<char16_t>(0x0410 + (b - 0xC0));
    return characters;
}

constexpr std::array<char16_t, 256> kCharacters = MakeCharacters();

// Every character of the code page lies below U+2200 (the highest is the
// trade mark sign, U+2122): one byte per character up to there, 0 for none.
constexpr char32_t kTableEnd = 0x2200;

std::array<uint8_t, kTableEnd> MakeByteTable() {
    std::array<uint8_t, kTableEnd> bytes{};
    for (int b = 1; b < 256; ++b)
        if (kCharacters[b] < kTableEnd)
            bytes[kCharacters[b]] = static_cast<uint8_t>(b);
    return bytes;
}

// Each byte's capital letter, the byte itself where it has none in the code
// page: the platform's upper case of each character, taken back to a byte.
std::array<unsigned char, 256> MakeCapitals() {
    std::array<unsigned char, 256> capitals{};
    for (int b = 0; b < 256; ++b) {
        const int capital = Cp1251ByteOf(UpperCaseOf(kCharacters[b]));
        capitals[b] = static_cast<unsigned char>(capital > 0 ? capital : b);
    }
    return capitals;
}

}  // namespace

const char16_t* Cp1251Characters() noexcept { return kCharacters.data(); }

int Cp1251ByteOf(char32_t character) noexcept {
    static const std::array<uint8_t, kTableEnd> bytes = MakeByteTable();
    if (character == 0)
        return 0;
    return character < kTableEnd && bytes[character] != 0 ? bytes[character] : -1;
}

unsigned char Cp1251Capital(unsigned char byte) noexcept {
    static const std::array<unsigned char, 256> capitals = MakeCapitals();
    return capitals[byte];
}

bool SameTextIgnoringCase(const char* text, const char* other) noexcept {
    for (;; ++text, ++other) {
        const auto a = static_cast<unsigned char>(*text), b = static_cast<unsigned char>(*other);
        if (Cp1251Capital(a) != Cp1251Capital(b))
            return false;
        if (a == 0)
            return true;
    }
}

size_t Utf8LengthOfCp1251(const char* text) noexcept {
    size_t length = 0;
    for (const char* p = text; *p; ++p) {
        const char16_t c = kCharacters[static_cast<unsigned char>(*p)];
        length += c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
    }
    return length;
}

CString ProgramFileName(const char* systemName) {
    std::string bytes;
    const char* it = systemName;
    const char* end = systemName + std::char_traits<char>::length(systemName);
    while (it != end) {
        const char* invalid = utf8::find_invalid(it, end);
        for (; it != invalid;) {
            const int b = Cp1251ByteOf(utf8::unchecked::next(it));
            bytes += b < 0 ? '?' : static_cast<char>(b);
        }
        if (it != end) {
            bytes += '?';
            ++it;
        }
    }
    return CString(bytes.data(), static_cast<int>(bytes.size()));
}
