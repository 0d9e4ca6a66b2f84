// The native build has no code pages: ASCII passes, everything else becomes '?'
// (the default character of the Windows code pages). Cyrillic conversion is
// tested in the Windows build.
#include "framework/portable/wide_text.h"

CString WideToAnsi(const char16_t* text, int units) {
    CString result;
    if (units <= 0)
        return result;
    char* out = result.GetBuffer(units);
    for (int i = 0; i < units; ++i)
        out[i] = text[i] < 0x80 ? static_cast<char>(text[i]) : '?';
    result.ReleaseBuffer(units);
    return result;
}
