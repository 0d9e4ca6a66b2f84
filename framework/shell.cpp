/*
 * Routes opening, running and beeping through one shared hook when it is set, otherwise to
 * Windows. An installed hook replaces the system call, and its result goes back to the caller of
 * ShellOpen or ShellRun.
 */
#include "framework/shell.h"

#include <shellapi.h>

#include <utility>

namespace {
// Built at first use, so a hook can be set even during static initialisation.
ShellHook& Hook() {
    static ShellHook hook;
    return hook;
}
}  // namespace

ShellHook SetShellHook(ShellHook hook) { return std::exchange(Hook(), std::move(hook)); }

INT_PTR ShellOpen(HWND owner, const char* verb, const char* file, int show) {
    if (Hook())
        return Hook()({ShellRequest::kOpen, verb, file, show, 0});
    return reinterpret_cast<INT_PTR>(::ShellExecuteA(owner, verb, file, nullptr, nullptr, show));
}

UINT ShellRun(const char* commandLine, int show) {
    if (Hook())
        return static_cast<UINT>(Hook()({ShellRequest::kRun, nullptr, commandLine, show, 0}));
    return ::WinExec(commandLine, static_cast<UINT>(show));
}

void ShellBeep(UINT sound) {
    if (Hook()) {
        Hook()({ShellRequest::kBeep, nullptr, nullptr, 0, sound});
        return;
    }
    ::MessageBeep(sound);
}
