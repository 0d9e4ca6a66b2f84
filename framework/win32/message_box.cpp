#include "framework/win32/message_box.h"

#include "framework/portable/cstring.h"
#include "framework/portable/file.h"
#include "framework/win32/test_seam.h"

#include <cstring>
#include <utility>

namespace {
struct MessageBoxSeam {
    using Hook = MessageBoxHook;
};
}  // namespace

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) { return ReplaceSeamHook<MessageBoxSeam>(std::move(hook)); }

int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
    if (SeamHook<MessageBoxSeam>())
        return SeamHook<MessageBoxSeam>()(owner, text, caption, type);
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

// Where the keyboard goes back to once the window system has had its say.
struct PendingReturn {
    HWND window = nullptr;
    HWND focus = nullptr;
};
PendingReturn g_pendingReturn;

// The window system tells of the closed window's keyboard after it closed,
// and under Wine that word can leave no window active: then, once the queue
// is empty, the keyboard goes back again.
void CALLBACK ReturnKeyboardAgain(HWND, UINT, UINT_PTR timer, DWORD) {
    ::KillTimer(nullptr, timer);
    const PendingReturn pending = std::exchange(g_pendingReturn, {});
    if (pending.window && ::IsWindow(pending.window) && ::IsWindowVisible(pending.window) &&
        ::IsWindowEnabled(pending.window) && !::GetActiveWindow())
        ReturnKeyboard(pending.window, pending.focus);
}

}  // namespace

KeyboardReturn::~KeyboardReturn() {
    HWND window = m_owner && ::IsWindow(m_owner) ? ::GetAncestor(m_owner, GA_ROOT) : nullptr;
    while (window && !(::IsWindowVisible(window) && ::IsWindowEnabled(window)))
        window = ::GetWindow(window, GW_OWNER);
    if (!window)
        return;
    ReturnKeyboard(window, m_focus);
    g_pendingReturn = {window, ::GetFocus()};
    ::SetTimer(nullptr, 0, 0, &ReturnKeyboardAgain);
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
