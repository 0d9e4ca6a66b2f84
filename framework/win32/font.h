/*
 * Holds one HFONT from a successful creation until the next creation, DeleteObject or destruction.
 */
#pragma once
// CFont: a GDI font that the object owns and deletes.
#include <windows.h>

class CFont {
public:
    CFont() noexcept = default;
    // A copy would delete the same handle a second time.
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;
    ~CFont() { DeleteObject(); }

    BOOL CreateFontIndirect(const LOGFONTA* logFont) {
        // The old font goes first, so a failed creation leaves the object empty.
        DeleteObject();
        m_hObject = ::CreateFontIndirectA(logFont);
        return m_hObject != nullptr;
    }
    void DeleteObject() noexcept {
        if (m_hObject)
            ::DeleteObject(m_hObject);
        m_hObject = nullptr;
    }
    HFONT GetSafeHandle() const noexcept { return m_hObject; }
    operator HFONT() const noexcept { return m_hObject; }

private:
    HFONT m_hObject = nullptr;
};
