// Code page 1251 natively, through the C library's iconv; UTF-8 by utfcpp.
#include "framework/portable/wide_text.h"

#include <array>
#include <iconv.h>
#include <utf8cpp/utf8.h>

namespace {

// Converts one byte per call, so a byte without a character does not stop the rest; if iconv_open
// fails, every byte keeps its own value.
std::array<char16_t, 256> ConvertEachByte() {
    std::array<char16_t, 256> characters{};
    const iconv_t convert = iconv_open("UTF-16LE", "CP1251");
    for (int b = 0; b < 256; ++b) {
        char in = static_cast<char>(b);
        unsigned char out[4] = {};
        char* from = &in;
        char* to = reinterpret_cast<char*>(out);
        size_t inLeft = 1, outLeft = sizeof out;
        // Success means exactly one UTF-16 unit, 2 of the 4 output bytes: 0xC0 gives 0x10, 0x04,
        // joined low byte first to U+0410.
        const bool converted = convert != reinterpret_cast<iconv_t>(-1) &&
                               iconv(convert, &from, &inLeft, &to, &outLeft) != static_cast<size_t>(-1) &&
                               outLeft == 2;
        // A byte without a character is the C1 control (or ASCII) of its value.
        characters[b] = converted ? static_cast<char16_t>(out[0] | out[1] << 8) : static_cast<char16_t>(b);
    }
    if (convert != reinterpret_cast<iconv_t>(-1))
        iconv_close(convert);
    return characters;
}

}  // namespace

const char16_t* Cp1251Characters() noexcept {
    static const std::array<char16_t, 256> characters = ConvertEachByte();
    return characters.data();
}

// Each unit yields at most one byte, so `units` is room enough. A pair collapses to a single '?',
// because the low surrogate looked up after the skip has no byte either.
CString WideToAnsi(const char16_t* text, int units) {
    CString result;
    if (units <= 0)
        return result;
    char* out = result.GetBuffer(units);
    int used = 0;
    for (int i = 0; i < units; ++i) {
        // A surrogate pair is one character beyond the code page, as a lone surrogate is.
        if (text[i] >= 0xD800 && text[i] < 0xDC00 && i + 1 < units && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            ++i;
        const int b = Cp1251ByteOf(text[i]);
        out[used++] = b < 0 ? '?' : static_cast<char>(b);
    }
    result.ReleaseBuffer(used);
    return result;
}

std::string SystemFileName(const char* name) {
    std::string system;
    // The cast to unsigned char below keeps bytes from 0x80 up from becoming negative indexes
    // where char is signed.
    const char16_t* characters = Cp1251Characters();
    for (const char* p = name; *p; ++p)
        utf8::append(characters[static_cast<unsigned char>(*p)], std::back_inserter(system));
    return system;
}

CString ProgramFileName(const char* systemName) {
    std::string bytes;
    const char* it = systemName;
    const char* end = systemName + std::char_traits<char>::length(systemName);
    while (it != end) {
        // The run up to `invalid` is known to be well formed, so it is decoded without checks;
        // unchecked::next advances `it`.
        const char* invalid = utf8::find_invalid(it, end);
        for (; it != invalid;) {
            const int b = Cp1251ByteOf(utf8::unchecked::next(it));
            bytes += b < 0 ? '?' : static_cast<char>(b);
        }
        // A malformed byte costs one '?' and one step, then validation resumes behind it.
        if (it != end) {
            bytes += '?';
            ++it;
        }
    }
    return CString(bytes.data(), static_cast<int>(bytes.size()));
}
