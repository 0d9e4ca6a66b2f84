/*
 * Moves bytes between the program and the Windows clipboard, and builds the text of its HTML
 * format. The constructor opens the clipboard and the destructor closes it only if that succeeded,
 * so a caller checks IsOpen before moving data. HtmlClipboardText uses no clipboard itself; its
 * result is meant for SetData with the format from HtmlFormat.
 */
#include "framework/win32/clipboard.h"

#include <cstdio>
#include <cstring>

CClipboard::CClipboard(HWND owner) {
    // Ten tries with nine pauses of 10 ms between them: about 90 ms of requested sleep before
    // m_open stays false.
    for (int attempt = 0; attempt < 10 && !m_open; ++attempt) {
        if (attempt > 0)
            ::Sleep(10);
        m_open = ::OpenClipboard(owner) != FALSE;
    }
}

CClipboard::~CClipboard() {
    if (m_open)
        ::CloseClipboard();
}

bool CClipboard::SetData(UINT format, std::string_view bytes) {
    // SetClipboardData wants movable memory, and a movable block of size 0 could not be locked, so
    // empty input still gets one byte.
    const HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size() > 0 ? bytes.size() : 1);
    if (!block)
        return false;
    void* at = ::GlobalLock(block);
    if (!at) {
        ::GlobalFree(block);
        return false;
    }
    std::memcpy(at, bytes.data(), bytes.size());
    ::GlobalUnlock(block);
    if (!::SetClipboardData(format, block)) {
        ::GlobalFree(block);  // the system took no ownership
        return false;
    }
    // The block now belongs to the system and must not be freed here.
    return true;
}

bool CClipboard::GetData(UINT format, std::string& bytes) const {
    // The handle stays the clipboard's: it is locked for copying and unlocked, but never freed.
    const HANDLE block = ::GetClipboardData(format);
    if (!block)
        return false;
    const void* at = ::GlobalLock(block);
    if (!at)
        return false;
    bytes.assign(static_cast<const char*>(at), ::GlobalSize(block));
    ::GlobalUnlock(block);
    return true;
}

UINT CClipboard::HtmlFormat() {
    static const UINT format = ::RegisterClipboardFormatA("HTML Format");
    return format;
}

// The description's offsets are byte counts from its own start, each written
// in ten digits so that the description's length is known before they are.
std::string HtmlClipboardText(std::string_view fragment) {
    static constexpr char kDescription[] =
        "Version:0.9\r\nStartHTML:%010zu\r\nEndHTML:%010zu\r\nStartFragment:%010zu\r\nEndFragment:%010zu\r\n";
    static constexpr char kBefore[] = "<html><head><meta charset=\"utf-8\"></head><body>\r\n<!--StartFragment-->";
    static constexpr char kAfter[] = "<!--EndFragment-->\r\n</body></html>";
    char description[160];
    const int length = std::snprintf(description, sizeof description, kDescription, size_t{0}, size_t{0}, size_t{0},
                                     size_t{0});
    // The description is 105 bytes and kBefore 69, so a 10-byte fragment runs from 174 to 184, and
    // the 34 bytes of kAfter end the page at 218. Each `- 1` leaves out a literal's terminator.
    const size_t startHtml = static_cast<size_t>(length), startFragment = startHtml + sizeof kBefore - 1,
                 endFragment = startFragment + fragment.size(), endHtml = endFragment + sizeof kAfter - 1;
    std::snprintf(description, sizeof description, kDescription, startHtml, endHtml, startFragment, endFragment);
    std::string text;
    text.reserve(endHtml + 1);
    text.append(description).append(kBefore).append(fragment).append(kAfter);
    return text;
}
