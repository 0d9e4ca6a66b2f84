#include "framework/win32/message_filter.h"

#include "framework/win32/guard.h"
#include "framework/win32/wnd.h"

namespace {

// IsDialogMessageW, which a modeless dialog's PreTranslateMessage calls, runs
// the filter hooks again for the same message: that inner call only passes the
// message on, or each level would nest another (25 deep under Wine).
bool g_filtering = false;

LRESULT CALLBACK MessageFilter(int code, WPARAM wParam, LPARAM lParam) {
    if (code == MSGF_DIALOGBOX && !g_filtering) {
        auto* message = reinterpret_cast<MSG*>(lParam);
        BOOL handled = FALSE;
        g_filtering = true;
        RunGuarded(message->hwnd, [&] { handled = CWnd::WalkPreTranslate(message); });
        g_filtering = false;
        if (handled)
            return TRUE;
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

void InstallMessageFilter() {
    static const HHOOK filter = ::SetWindowsHookExW(WH_MSGFILTER, &MessageFilter, nullptr, ::GetCurrentThreadId());
    (void)filter;
}

void PumpOneMessage(MSG& message) {
    if (::CallMsgFilterW(&message, MSGF_DIALOGBOX))
        return;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
}
