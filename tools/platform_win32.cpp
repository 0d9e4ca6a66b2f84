#include "tools/platform.h"

#include "framework/portable/file_names.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

namespace {

std::wstring Wide(const std::string& utf8) {
    const int units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), units);
    return wide;
}

std::string Utf8(const wchar_t* wide) {
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(bytes > 0 ? bytes : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8.data(), bytes, nullptr, nullptr);
    utf8.resize(utf8.size() - 1);
    return utf8;
}

HANDLE Handle(Stream stream) { return GetStdHandle(stream == Stream::out ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE); }

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

}  // namespace

std::vector<std::string> Utf8Arguments(int, char**) {
    // The narrow arguments went through the ANSI code page: the wide ones are whole.
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; wide && i < count; ++i)
        arguments.push_back(Utf8(wide[i]));
    LocalFree(wide);
    // Data goes to the standard output as bytes, line ends and all.
    _setmode(_fileno(stdout), _O_BINARY);
    return arguments;
}

CString FilePathOf(const std::string& path) {
    const std::wstring wide = Wide(path);
    wchar_t full[MAX_PATH * 2];
    const DWORD length = GetFullPathNameW(wide.c_str(), MAX_PATH * 2, full, nullptr);
    if (length == 0 || length >= MAX_PATH * 2)
        return CString();
    BOOL lost = FALSE;
    const int bytes = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, full, static_cast<int>(length), nullptr, 0,
                                          nullptr, &lost);
    CString ansi;
    char* out = ansi.GetBuffer(bytes);
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, full, static_cast<int>(length), out, bytes, nullptr, &lost);
    ansi.ReleaseBuffer(bytes);
    // A character beyond the ANSI code page: the path as the file system has it.
    return lost ? OutsidePath(Utf8(std::wstring(full, length).c_str())) : ansi;
}

FolderVisit::~FolderVisit() {
    if (m_entered)
        SetCurrentDirectoryW(Wide(m_saved).c_str());
}

bool FolderVisit::Enter(const std::string& folder) {
    wchar_t saved[MAX_PATH * 2];
    const DWORD length = GetCurrentDirectoryW(MAX_PATH * 2, saved);
    if (m_entered || length == 0 || length >= MAX_PATH * 2 || !SetCurrentDirectoryW(Wide(folder).c_str()))
        return false;
    m_saved = Utf8(saved);
    m_entered = true;
    return true;
}

unsigned long CurrentProcessId() { return GetCurrentProcessId(); }

bool IsTerminal(Stream stream) { return IsConsole(Handle(stream)); }

void WriteStream(Stream stream, std::string_view bytes, bool utf8Text) {
    const HANDLE handle = Handle(stream);
    if (utf8Text && IsConsole(handle)) {
        const std::wstring wide = Wide(std::string(bytes));
        DWORD written = 0;
        WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        return;
    }
    std::FILE* file = stream == Stream::out ? stdout : stderr;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fflush(file);
}
