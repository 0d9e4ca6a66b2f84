#pragma once
// Windows only: the clipboard as another program of the session reads it and
// fills it, with the system's calls alone (never the program's wrapper).
#ifdef _WIN32
#include <windows.h>

#include <cstring>
#include <string>
#include <string_view>

// The bytes of a format, as the system keeps them ("" when it holds none).
inline std::string ClipboardBytes(UINT format) {
    std::string bytes;
    if (!::OpenClipboard(nullptr))
        return "(the clipboard did not open)";
    if (const HANDLE block = ::GetClipboardData(format)) {
        if (const void* at = ::GlobalLock(block)) {
            bytes.assign(static_cast<const char*>(at), ::GlobalSize(block));
            ::GlobalUnlock(block);
        }
    }
    ::CloseClipboard();
    return bytes;
}

// The Unicode text, up to its terminating zero.
inline std::u16string ClipboardText() {
    const std::string bytes = ClipboardBytes(CF_UNICODETEXT);
    std::u16string text(bytes.size() / 2, u'\0');
    std::memcpy(text.data(), bytes.data(), text.size() * 2);
    return text.substr(0, text.find(u'\0'));
}

// The clipboard emptied and given `text` as its Unicode text.
inline void PutClipboardText(std::u16string_view text) {
    if (!::OpenClipboard(nullptr))
        return;
    ::EmptyClipboard();
    const HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * 2);
    auto* at = static_cast<char16_t*>(::GlobalLock(block));
    std::memcpy(at, text.data(), text.size() * 2);
    at[text.size()] = u'\0';
    ::GlobalUnlock(block);
    ::SetClipboardData(CF_UNICODETEXT, block);
    ::CloseClipboard();
}
#endif
