// Following the link: the shell's open, the registry's browser command when
// the shell fails, and the box that tells why the address did not open.
#include "ui/controls/link_open.h"

#include "framework/win32/message_box.h"
#include "framework/win32/shell.h"
#include "ui/controls/link_static.h"

#include <shellapi.h>

#include <cstdio>
#include <cstring>

namespace {

// The buffer for a registry value in bytes, including the terminating zero.
constexpr int kRegistryValueSize = 260;

// Why an address did not open, by the shell's or the program start's code.
struct OpenError {
    int code;
    const char* text;
};
// Searched from the top by OpenErrorText. The codes are those of the shell's open, where values up
// to 32 mean failure.
constexpr OpenError kOpenErrors[] = {
    {0, "The operating system is out\nof memory or resources."},
    {ERROR_FILE_NOT_FOUND, "The specified file was not found."},
    {ERROR_PATH_NOT_FOUND, "The specified path was not found."},
    {SE_ERR_ACCESSDENIED, "The operating system denied\naccess to the specified file."},
    {SE_ERR_OOM, "There was not enough memory to complete the operation."},
    {ERROR_BAD_FORMAT, "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image)."},
    {SE_ERR_SHARE, "A sharing violation occurred. "},
    {SE_ERR_ASSOCINCOMPLETE, "The filename association is\nincomplete or invalid."},
    {SE_ERR_DDETIMEOUT, "The DDE transaction could not\nbe completed because the request timed out."},
    {SE_ERR_DDEFAIL, "The DDE transaction failed."},
    {SE_ERR_DDEBUSY, "The DDE transaction could not\nbe completed because other DDE transactions\nwere being processed."},
    {SE_ERR_NOASSOC, "There is no application associated\nwith the given filename extension."},
    {SE_ERR_DLLNOTFOUND, "The specified dynamic-link library was not found."},
};

// A code that is not in the table still gets a text with its number, such as "Unknown Error (7)
// occurred."; the buffer has room for the longest int.
CString OpenErrorText(int code) {
    for (const OpenError& error : kOpenErrors)
        if (error.code == code)
            return error.text;
    char text[64];
    std::snprintf(text, sizeof text, "Unknown Error (%d) occurred.", code);
    return text;
}

}  // namespace

// Reads the default value of a key. `out` is written only on success, and every failure returns
// the registry's own error code. The key is closed before the query's result is looked at, so
// neither way out leaves it open.
LONG CLinkStatic::ReadRegistryDefault(HKEY root, const char* keyName, CString& out) {
    HKEY key = nullptr;
    const LONG opened = ::RegOpenKeyExA(root, keyName, 0, KEY_QUERY_VALUE, &key);
    if (opened != ERROR_SUCCESS)
        return opened;
    char value[kRegistryValueSize];
    LONG size = sizeof value;
    // A longer value fails here (ERROR_MORE_DATA): it is refused, never cut.
    const LONG queried = ::RegQueryValueA(key, nullptr, value, &size);
    ::RegCloseKey(key);
    if (queried != ERROR_SUCCESS)
        return queried;
    // A value stored without its terminating zero is read no further than the buffer.
    const size_t stored = size > 0 && size <= static_cast<LONG>(sizeof value) ? static_cast<size_t>(size) : 0;
    out = CString(value, static_cast<int>(strnlen(value, stored)));
    return ERROR_SUCCESS;
}

// Two steps: the default value of ".htm" names a class, and that class's open command is the
// result. If the first step fails, `command` stays as it was.
LONG ReadBrowserOpenCommand(HKEY classes, CString& command) {
    CString pageClass;
    if (const LONG error = CLinkStatic::ReadRegistryDefault(classes, ".htm", pageClass); error != ERROR_SUCCESS)
        return error;
    return CLinkStatic::ReadRegistryDefault(classes, pageClass + "\\shell\\open\\command", command);
}

// With the command b.exe "%1" -x and the address page.htm, the six characters before the quote are
// kept, then a space and the address follow; -x is dropped. That needs 6 + 1 + 8 + 1 = 16 bytes,
// within the limit.
bool BuildFallbackCommand(const CString& command, const char* address, CString& commandLine) {
    const char* text = command;
    // The quoted form is looked for first: a cut at the bare %1 would leave its opening quote in
    // the command.
    const char* cut = std::strstr(text, "\"%1\"");
    if (!cut)
        cut = std::strstr(text, "%1");
    const size_t kept = cut ? static_cast<size_t>(cut - text) : std::strlen(text);
    if (kept + 1 + std::strlen(address) + 1 > static_cast<size_t>(kFallbackCommandSize))
        return false;
    commandLine = CString(text, static_cast<int>(kept)) + " " + address;
    return true;
}

INT_PTR OpenAddressWith(HKEY classes, const char* address, int showCommand) {
    const INT_PTR opened = ShellOpen(nullptr, "open", address, showCommand);
    // The shell's open reports success by a value above 32; anything lower is an error code.
    if (opened > 32)
        return opened;
    CString command, commandLine;
    if (ReadBrowserOpenCommand(classes, command) != ERROR_SUCCESS ||
        !BuildFallbackCommand(command, address, commandLine))
        return opened;
    // From here the result is that of the program start, so a failure shows its code and not the
    // shell's.
    return ShellRun(commandLine, showCommand);
}

INT_PTR CLinkStatic::OpenAddress(const char* address, int showCommand) {
    return OpenAddressWith(HKEY_CLASSES_ROOT, address, showCommand);
}

void CLinkStatic::ShowOpenError(int code) {
    // The box is owned by the top-level window around the label, or by none while the label has no
    // window.
    const HWND owner = m_hWnd ? ::GetAncestor(m_hWnd, GA_ROOT) : nullptr;
    ShowMessageBox(owner, CString("Unable to open hyperlink:\n\n") + OpenErrorText(code), AfxGetAppName(),
                   MB_ICONEXCLAMATION);
}
