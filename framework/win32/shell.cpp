#include "framework/win32/shell.h"

#include "framework/win32/test_seam.h"

#include <shellapi.h>

ShellHook SetShellHook(ShellHook hook) { return ReplaceSeamHook(std::move(hook)); }

INT_PTR ShellOpen(HWND owner, const char* verb, const char* file, int show) {
    if (SeamHook<ShellHook>())
        return SeamHook<ShellHook>()({ShellRequest::kOpen, verb, file, show, 0});
    return reinterpret_cast<INT_PTR>(::ShellExecuteA(owner, verb, file, nullptr, nullptr, show));
}

UINT ShellRun(const char* commandLine, int show) {
    if (SeamHook<ShellHook>())
        return static_cast<UINT>(SeamHook<ShellHook>()({ShellRequest::kRun, nullptr, commandLine, show, 0}));
    return ::WinExec(commandLine, static_cast<UINT>(show));
}

void ShellBeep(UINT sound) {
    if (SeamHook<ShellHook>()) {
        SeamHook<ShellHook>()({ShellRequest::kBeep, nullptr, nullptr, 0, sound});
        return;
    }
    ::MessageBeep(sound);
}
