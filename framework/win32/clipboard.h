#pragma once
// The clipboard, opened for one window while the object lives: emptied and
// given data in a format, or read. Each method is one call to the system (or
// one block of global memory moved in or out).
#include <windows.h>

#include <string>
#include <string_view>

class CClipboard {
public:
    // Opens the clipboard for `owner`. Another program may hold it for a
    // moment (a clipboard manager copying what was put there): a few tries.
    explicit CClipboard(HWND owner);
    ~CClipboard();
    CClipboard(const CClipboard&) = delete;
    CClipboard& operator=(const CClipboard&) = delete;

    // Precondition for the calls below: the clipboard opened.
    bool IsOpen() const noexcept { return m_open; }
    // Takes the clipboard for `owner`: what other programs put there is gone.
    bool Empty() { return ::EmptyClipboard() != FALSE; }
    // Puts a copy of `bytes` there as format `format` (the system owns the copy).
    bool SetData(UINT format, std::string_view bytes);
    // The bytes of format `format` (false when it holds none): as the system
    // keeps them, which may be a little more than was put (its blocks' size).
    bool GetData(UINT format, std::string& bytes) const;

    // Whether the clipboard holds format `format` (asked without opening it).
    static bool IsFormatAvailable(UINT format) { return ::IsClipboardFormatAvailable(format) != FALSE; }
    // The format that word processors and browsers read a table from ("HTML Format").
    static UINT HtmlFormat();

private:
    bool m_open = false;
};

// Text in the clipboard's HTML format: UTF-8 `fragment` (an HTML table, say)
// in a page, after the description whose offsets say where the page and the
// fragment begin and end.
std::string HtmlClipboardText(std::string_view fragment);
