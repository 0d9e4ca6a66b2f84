/*
 * Passes a message box request to the test hook when one is set and to the ANSI system call
 * otherwise, and derives the application's name once from the executable's path.
 */
#include "framework/win32/message_box.h"

#include "framework/portable/cstring.h"
#include "framework/portable/file.h"
#include "framework/win32/test_seam.h"

#include <cstring>

namespace {
struct MessageBoxSeam {
    using Hook = MessageBoxHook;
};
}  // namespace

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) { return ReplaceSeamHook<MessageBoxSeam>(std::move(hook)); }

int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
    if (SeamHook<MessageBoxSeam>())
        return SeamHook<MessageBoxSeam>()(owner, text, caption, type);
    return ::MessageBoxA(owner, text, caption, type);
}

const char* AfxGetAppName() {
    static const CString name = [] {
        const CString path = GetModuleFilePath();
        const char* file = path.GetString() + FolderLength(path);
        // Only the last dot of the file part counts: "my.tool.exe" gives "my.tool", and a name
        // without a dot is kept whole.
        const char* dot = std::strrchr(file, '.');
        return CString(file, static_cast<int>(dot ? dot - file : std::strlen(file)));
    }();
    return name;
}
