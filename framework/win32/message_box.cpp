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
    // A hidden owner (a dialog that is closing) gives way to its nearest visible
    // owner: the box returns to a window that stays.
    HWND shown = owner && ::IsWindow(owner) ? ::GetAncestor(owner, GA_ROOT) : nullptr;
    while (shown && !::IsWindowVisible(shown))
        shown = ::GetWindow(shown, GW_OWNER);
    if (shown && shown != ::GetAncestor(owner, GA_ROOT))
        owner = shown;
    const KeyboardReturn back(owner);
    return ::MessageBoxA(owner, text, caption, type);
}

namespace {

// Gives `window` the activation and the focus to `focus` (or to itself when that is gone).
void ReturnKeyboard(HWND window, HWND focus) {
    if (::GetForegroundWindow() != window || ::GetActiveWindow() != window)
        ::SetForegroundWindow(window);
    const bool focusStayed = focus && ::IsWindow(focus) && ::IsWindowVisible(focus) && ::IsWindowEnabled(focus) &&
                             (focus == window || ::IsChild(window, focus));
    if (focusStayed && ::GetFocus() != focus)
        ::SetFocus(focus);
    else if (!focusStayed && !::IsChild(window, ::GetFocus()))
        ::SetFocus(window);  // a dialog gives it to its first control
}

}  // namespace

KeyboardReturn::~KeyboardReturn() {
    HWND window = m_owner && ::IsWindow(m_owner) ? ::GetAncestor(m_owner, GA_ROOT) : nullptr;
    while (window && !(::IsWindowVisible(window) && ::IsWindowEnabled(window)))
        window = ::GetWindow(window, GW_OWNER);
    if (!window)
        return;
    ReturnKeyboard(window, m_focus);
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
