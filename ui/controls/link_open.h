#pragma once
// Opening a link's address when the shell cannot: the browser's open command
// for web pages, read from the registry, and the command line made of it.
#include "framework/portable/cstring.h"

#include <windows.h>

// The fallback's command line, with its terminating zero, never takes more bytes than this.
constexpr int kFallbackCommandSize = 520;

// The open command of the class that ".htm" files belong to, read under `classes`.
LONG ReadBrowserOpenCommand(HKEY classes, CString& command);

// The command line that opens `address` with `command`: the command is cut at
// its first "%1" in double quotes (at the opening quote), or else at its first
// "%1", and " " and the address follow. False when that would not fit.
bool BuildFallbackCommand(const CString& command, const char* address, CString& commandLine);

// Opens `address` with the shell, or else with the browser command under
// `classes`; the shell's code when the fallback cannot run, else the fallback's.
INT_PTR OpenAddressWith(HKEY classes, const char* address, int showCommand);
