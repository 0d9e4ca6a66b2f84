/*
 * Sends each of three shell requests either to the hook, packed as a ShellRequest with the fields
 * that its kind does not use left null or zero, or to the matching system call; while a hook is
 * set, the system call is not made.
 */
#include "framework/win32/shell.h"

#include "framework/win32/test_seam.h"

#include <shellapi.h>

namespace {
struct ShellSeam {
    using Hook = ShellHook;
};
}  // namespace

ShellHook SetShellHook(ShellHook hook) { return ReplaceSeamHook<ShellSeam>(std::move(hook)); }

INT_PTR ShellOpen(HWND owner, const char* verb, const char* file, int show) {
    // The request has no field for the owner window, so a hook does not see it.
    if (SeamHook<ShellSeam>())
        return SeamHook<ShellSeam>()({ShellRequest::kOpen, verb, file, show, 0});
    return reinterpret_cast<INT_PTR>(::ShellExecuteA(owner, verb, file, nullptr, nullptr, show));
}

UINT ShellRun(const char* commandLine, int show) {
    if (SeamHook<ShellSeam>())
        return static_cast<UINT>(SeamHook<ShellSeam>()({ShellRequest::kRun, nullptr, commandLine, show, 0}));
    return ::WinExec(commandLine, static_cast<UINT>(show));
}

void ShellBeep(UINT sound) {
    if (SeamHook<ShellSeam>()) {
        SeamHook<ShellSeam>()({ShellRequest::kBeep, nullptr, nullptr, 0, sound});
        return;
    }
    ::MessageBeep(sound);
}
