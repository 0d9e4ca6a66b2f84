#include "framework/win32/shell.h"

#include "framework/win32/test_seam.h"

namespace {
struct ShellSeam {
    using Hook = ShellHook;
};

using ShellExecuteFunction = HINSTANCE(WINAPI*)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);

// The shell's library is loaded when the link is first opened, not with the
// program: under Wine it costs a start-up some 10 ms (`ratio startup-window`).
// From the system's folder only, never from the program's.
ShellExecuteFunction ShellExecuteOnce() {
    static const ShellExecuteFunction execute = [] {
        const HMODULE shell = ::LoadLibraryExA("shell32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        const FARPROC found = shell ? ::GetProcAddress(shell, "ShellExecuteA") : nullptr;
        return reinterpret_cast<ShellExecuteFunction>(reinterpret_cast<void (*)()>(found));
    }();
    return execute;
}
}  // namespace

ShellHook SetShellHook(ShellHook hook) { return ReplaceSeamHook<ShellSeam>(std::move(hook)); }

INT_PTR ShellOpen(HWND owner, const char* verb, const char* file, int show) {
    if (SeamHook<ShellSeam>())
        return SeamHook<ShellSeam>()({ShellRequest::kOpen, verb, file, show, 0});
    const ShellExecuteFunction execute = ShellExecuteOnce();
    // 0, as the shell says when it lacks the memory or resources, where its library cannot be had.
    return execute ? reinterpret_cast<INT_PTR>(execute(owner, verb, file, nullptr, nullptr, show)) : 0;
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
