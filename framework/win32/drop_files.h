#pragma once
// The files of a drop on a window (WM_DROPFILES): how many and their paths;
// the drop's memory is given back when the object goes.
#include "framework/portable/cstring.h"

#include <windows.h>
#include <shellapi.h>

class CDropFiles {
public:
    explicit CDropFiles(HDROP drop) noexcept : m_drop(drop) {}
    ~CDropFiles() { ::DragFinish(m_drop); }
    CDropFiles(const CDropFiles&) = delete;
    CDropFiles& operator=(const CDropFiles&) = delete;

    UINT Count() const { return ::DragQueryFileA(m_drop, 0xFFFFFFFF, nullptr, 0); }
    // The full path of file `index` (as the ANSI code page spells it).
    CString PathOf(UINT index) const;

private:
    HDROP m_drop;
};

inline CString CDropFiles::PathOf(UINT index) const {
    const UINT length = ::DragQueryFileA(m_drop, index, nullptr, 0);
    CString path;
    char* buffer = path.GetBuffer(static_cast<int>(length) + 1);
    ::DragQueryFileA(m_drop, index, buffer, length + 1);
    path.ReleaseBuffer(static_cast<int>(length));
    return path;
}
