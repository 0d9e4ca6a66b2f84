#include "framework/win32/message_box.h"

#include "framework/portable/cstring.h"
#include "framework/portable/file.h"
#include "framework/win32/test_seam.h"

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) { return ReplaceSeamHook(std::move(hook)); }

int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
    if (SeamHook<MessageBoxHook>())
        return SeamHook<MessageBoxHook>()(owner, text, caption, type);
    return ::MessageBoxA(owner, text, caption, type);
}

const char* AfxGetAppName() {
    static const CString name = [] {
        const CString full = GetModuleFilePath();
        const char* start = full.GetString();
        for (const char* p = start; *p; ++p)
            if (*p == '\\' || *p == '/')
                start = p + 1;
        const char* dot = nullptr;
        for (const char* p = start; *p; ++p)
            if (*p == '.')
                dot = p;
        return CString(start, static_cast<int>(dot ? dot - start : full.GetLength() - (start - full.GetString())));
    }();
    return name;
}
