#include "framework/win32/message_box.h"

#include "framework/portable/cstring.h"
#include "framework/portable/file.h"
#include "framework/win32/test_seam.h"

#include <cstring>

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) { return ReplaceSeamHook(std::move(hook)); }

int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
    if (SeamHook<MessageBoxHook>())
        return SeamHook<MessageBoxHook>()(owner, text, caption, type);
    return ::MessageBoxA(owner, text, caption, type);
}

const char* AfxGetAppName() {
    static const CString name = [] {
        const CString path = GetModuleFilePath();
        const char* file = path.GetString() + FolderLength(path);
        const char* dot = std::strrchr(file, '.');
        return CString(file, static_cast<int>(dot ? dot - file : std::strlen(file)));
    }();
    return name;
}
