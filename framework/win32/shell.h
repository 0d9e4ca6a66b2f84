#pragma once
// What following a link asks of the system outside the program's windows:
// the shell opening an address, a program started from a command line, and
// the warning beep. All of it goes through one hook, so that a test sees each
// request and answers it without a browser ever starting. Production sets none.
#include <windows.h>

#include <functional>

struct ShellRequest {
    enum Kind { kOpen, kRun, kBeep };
    Kind kind;
    const char* verb;    // kOpen: the verb ("open"); otherwise null
    const char* target;  // kOpen: the file or address; kRun: the command line; kBeep: null
    int show;            // kOpen, kRun: the show command
    UINT sound;          // kBeep: the sound (MB_ICONEXCLAMATION, ...)
};

// Answers a request: for kOpen what ShellExecuteA returns, for kRun what
// WinExec returns (greater than 31, or 32 for an open, is success); ignored for kBeep.
using ShellHook = std::function<INT_PTR(const ShellRequest& request)>;

// Installs a hook (an empty one restores the system calls); returns the old one.
ShellHook SetShellHook(ShellHook hook);

// ShellExecuteA(owner, verb, file, no parameters, no directory, show).
INT_PTR ShellOpen(HWND owner, const char* verb, const char* file, int show);
// WinExec(commandLine, show).
UINT ShellRun(const char* commandLine, int show);
// MessageBeep(sound).
void ShellBeep(UINT sound);
