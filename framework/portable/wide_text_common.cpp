#include "framework/portable/wide_text.h"

#include <array>
#include <cstdint>

namespace {

// Every character of the code page lies below U+2200 (the highest is the
// trade mark sign, U+2122): one byte per character up to there, 0 for none.
constexpr char32_t kTableEnd = 0x2200;

std::array<uint8_t, kTableEnd> MakeByteTable() {
    std::array<uint8_t, kTableEnd> bytes{};
    const char16_t* characters = Cp1251Characters();
    for (int b = 1; b < 256; ++b)
        if (characters[b] < kTableEnd)
            bytes[characters[b]] = static_cast<uint8_t>(b);
    return bytes;
}

}  // namespace

int Cp1251ByteOf(char32_t character) noexcept {
    static const std::array<uint8_t, kTableEnd> bytes = MakeByteTable();
    if (character == 0)
        return 0;
    return character < kTableEnd && bytes[character] != 0 ? bytes[character] : -1;
}
