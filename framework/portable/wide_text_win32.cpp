/*
 * Converts UTF-16 text to an ANSI code page and upper-cases single characters through the Windows
 * API. Each conversion calls through an atomic function pointer that first leads to the chooser
 * and afterwards to the chosen rule. What is kept is the rule, not a code page number, so
 * LocaleAnsiCodePage looks at the calling thread's locale each time.
 */
#include "framework/portable/wide_text.h"

#include <windows.h>

#include <atomic>
#include <cstdlib>

namespace {

UINT ChooseCodePage();
UINT ThreadAnsiCodePage() { return CP_THREAD_ACP; }
UINT LocaleAnsiCodePage();

// The first conversion runs ChooseCodePage, which publishes the rule it picked;
// every later conversion goes straight to that rule.
std::atomic<UINT (*)()> g_codePageRule{&ChooseCodePage};

UINT LocaleAnsiCodePage() {
    char digits[7] = {};
    if (GetLocaleInfoA(GetThreadLocale(), LOCALE_IDEFAULTANSICODEPAGE, digits, sizeof digits) > 0) {
        const UINT codePage = static_cast<UINT>(std::strtoul(digits, nullptr, 10));
        // A locale without an ANSI code page reports 0, which leads to the system's code page
        // below.
        if (codePage != 0)
            return codePage;
    }
    return GetACP();
}

UINT ChooseCodePage() {
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof version;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const bool modernNt = GetVersionExA(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT &&
                          version.dwMajorVersion >= 5;
#pragma GCC diagnostic pop
    UINT (*rule)() = modernNt ? &ThreadAnsiCodePage : &LocaleAnsiCodePage;
    // Threads that race through their first conversion pick the same rule, so storing it twice
    // changes nothing.
    g_codePageRule.exchange(rule);
    return rule();
}

}  // namespace

CString WideToAnsi(const char16_t* text, int units) {
    CString result;
    if (units <= 0)
        return result;
    const UINT codePage = g_codePageRule.load()();
    const auto* wide = reinterpret_cast<const wchar_t*>(text);
    // This call only measures: in a double-byte code page the bytes can outnumber the units. With
    // an explicit length no terminator is counted, and ReleaseBuffer sets the final length.
    const int bytes = WideCharToMultiByte(codePage, 0, wide, units, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return result;
    char* out = result.GetBuffer(bytes);
    const int written = WideCharToMultiByte(codePage, 0, wide, units, out, bytes, nullptr, nullptr);
    result.ReleaseBuffer(written > 0 ? written : 0);
    return result;
}

char16_t UpperCaseOf(char16_t character) noexcept {
    wchar_t upper = static_cast<wchar_t>(character);
    // Half of a surrogate pair is no character by itself, so it has no case to map.
    if (character >= 0xD800 && character < 0xE000)
        return character;
    // The invariant upper case, which the file system's comparison of names follows.
    return LCMapStringW(LOCALE_INVARIANT, LCMAP_UPPERCASE, &upper, 1, &upper, 1) == 1 ? static_cast<char16_t>(upper)
                                                                                       : character;
}
