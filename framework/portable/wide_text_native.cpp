// Natively: code page 1251 from its one table, UTF-8 by utfcpp, letter case from the C library.
#include "framework/portable/wide_text.h"

#include <clocale>
#include <cwctype>
#include <locale.h>
#include <utf8cpp/utf8.h>

char16_t UpperCaseOf(char16_t character) noexcept {
    // The C library's Unicode case table, whatever the process's own locale.
    static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    if (!unicode || (character >= 0xD800 && character < 0xE000))
        return character;
    const wint_t upper = towupper_l(static_cast<wint_t>(character), unicode);
    return upper < 0x10000 ? static_cast<char16_t>(upper) : character;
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
