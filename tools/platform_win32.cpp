/*
 * Answers the tool's questions to the system with the wide Windows calls, so that names do not
 * pass through the ANSI code page on the way. Paths and arguments are UTF-8 outside and UTF-16 at
 * each call, converted by Wide and Utf8. Byte output goes through WriteAll, while text for a
 * console takes its own way in WriteStream. FolderVisit changes the current folder of the whole
 * process, and relative paths follow it while the visit lasts.
 */
#include "tools/platform.h"

#include "framework/portable/file_names.h"
#include "framework/portable/os_error.h"
#include "tools/platform_causes.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

namespace {

std::wstring Wide(const std::string& utf8) {
    // The first call only counts the units and the second fills them. The length is passed, so no
    // terminator is counted; an empty text gives an empty result.
    const int units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), units);
    return wide;
}

std::string Utf8(const wchar_t* wide) {
    // A length of -1 makes the count include the terminator, which the last resize cuts: "ab"
    // counts 3 and ends as 2. A failed count of 0 starts from one character, so the result is
    // empty and the resize never goes below zero.
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(bytes > 0 ? bytes : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8.data(), bytes, nullptr, nullptr);
    utf8.resize(utf8.size() - 1);
    return utf8;
}

HANDLE Handle(Stream stream) { return GetStdHandle(stream == Stream::out ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE); }

// A Windows error code in words.
std::string Described(DWORD error) {
    if (const char* words = DescribeOsFault(OsFaultOfWindowsError(static_cast<long>(error))))
        return words;
    wchar_t* text = nullptr;
    // The system allocates the text, hence the LocalFree below. When it has no message for the
    // code, `text` stays null and the number itself is shown.
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string words = text ? Utf8(text) : "error " + std::to_string(error);
    LocalFree(text);
    // System messages end in a full stop and a line break, which would split the tool's own
    // sentence.
    while (!words.empty() && (words.back() == '\n' || words.back() == '\r' || words.back() == '.'))
        words.pop_back();
    return words;
}

// Writes all the bytes, or says why not.
StreamWrite WriteAll(HANDLE handle, std::string_view bytes) {
    for (size_t at = 0; at < bytes.size();) {
        // WriteFile counts in 32 bits, so large data goes in pieces of at most 1 GiB: 3 GiB takes
        // three full writes.
        const DWORD piece = bytes.size() - at > (1u << 30) ? (1u << 30) : static_cast<DWORD>(bytes.size() - at);
        DWORD written = 0;
        // A write that succeeds with no bytes also ends the loop, which would otherwise not move
        // on.
        if (!WriteFile(handle, bytes.data() + at, piece, &written, nullptr) || written == 0) {
            const DWORD error = GetLastError();
            if (OsFaultOfWindowsError(static_cast<long>(error)) == OsFault::pipeClosed)
                return {StreamWrite::closed, ""};
            return {StreamWrite::failed, Described(error)};
        }
        at += written;
    }
    return {};
}

bool IsFolderAttributes(DWORD attributes) {
    // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a missing path would
    // pass for a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    // The call succeeds only for a console handle, so a stream sent to a file or a pipe gives
    // false.
    return GetConsoleMode(handle, &mode) != 0;
}

}  // namespace

std::vector<std::string> Utf8Arguments(int, char**) {
    // The narrow arguments went through the ANSI code page: the wide ones are whole.
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    // A null `wide` (the split failed) leaves the list empty. Counting starts at 1 to pass over
    // the program's name.
    for (int i = 1; wide && i < count; ++i)
        arguments.push_back(Utf8(wide[i]));
    // The array and its strings are one block, freed by one call.
    LocalFree(wide);
    // Data goes to the standard output as bytes, line ends and all.
    _setmode(_fileno(stdout), _O_BINARY);
    return arguments;
}

CString FilePathOf(const std::string& path) {
    const std::wstring wide = Wide(path);
    wchar_t full[MAX_PATH * 2];
    const DWORD length = GetFullPathNameW(wide.c_str(), MAX_PATH * 2, full, nullptr);
    // On success the length leaves out the terminator; when the buffer is too small it is the size
    // needed. So a length equal to the buffer's size or above means that `full` holds no path.
    if (length == 0 || length >= MAX_PATH * 2)
        return CString();
    BOOL lost = FALSE;
    // Without WC_NO_BEST_FIT_CHARS a character that the code page lacks could turn into a similar
    // one, naming another file while `lost` stays false.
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
    // A visit already begun is refused, as a second one would overwrite the folder to go back to.
    // The old folder is read before this line changes it.
    if (m_entered || length == 0 || length >= MAX_PATH * 2 || !SetCurrentDirectoryW(Wide(folder).c_str()))
        return false;
    m_saved = Utf8(saved);
    m_entered = true;
    return true;
}

unsigned long CurrentProcessId() { return GetCurrentProcessId(); }

bool IsTerminal(Stream stream) { return IsConsole(Handle(stream)); }

StreamWrite WriteStream(Stream stream, std::string_view bytes, bool utf8Text) {
    const HANDLE handle = Handle(stream);
    // A console takes the text as UTF-16, whatever its code page is. Redirected output, and data
    // that is not text, goes on as the bytes given.
    if (utf8Text && IsConsole(handle)) {
        const std::wstring wide = Wide(std::string(bytes));
        DWORD written = 0;
        if (!WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr))
            return {StreamWrite::failed, Described(GetLastError())};
        return {};
    }
    return WriteAll(handle, bytes);
}

bool ReadInput(const std::string& path, std::string& bytes, std::string& cause, size_t limit) {
    const bool standardInput = path == "-";
    const std::wstring wide = Wide(path);
    // Asked first because CreateFileW, opened as below, refuses a folder with "access denied",
    // which would hide the real cause.
    if (!standardInput && IsFolderAttributes(GetFileAttributesW(wide.c_str()))) {
        cause = DescribeOsFault(OsFault::isFolder);
        return false;
    }
    const HANDLE handle = standardInput ? GetStdHandle(STD_INPUT_HANDLE)
                                        : CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // The code comes by value, as the calls made here may change the last error. A file not found
    // is told as a missing folder when the path's folder part is no folder.
    const auto fail = [&](DWORD error) {
        cause = Described(error);
        if (error == ERROR_FILE_NOT_FOUND && !IsFolderAttributes(GetFileAttributesW(Wide(FolderOfPath(path)).c_str())))
            cause = DescribeOsFault(OsFault::noFolder);
        if (!standardInput && handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
        return false;
    };
    // GetStdHandle gives null when the process has no standard input, so both values are tested.
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr)
        return fail(GetLastError());
    bytes.clear();
    constexpr DWORD kRead = 64 * 1024;
    for (;;) {
        const size_t at = bytes.size();
        // Tested before each read: exactly `limit` bytes pass, and one block at most is read
        // beyond them.
        if (at > limit) {
            cause = DescribeOsFault(OsFault::tooLarge);
            if (!standardInput)
                CloseHandle(handle);
            return false;
        }
        bytes.resize(at + kRead);
        DWORD got = 0;
        if (!ReadFile(handle, bytes.data() + at, kRead, &got, nullptr)) {
            const DWORD error = GetLastError();
            // Drops the unused block before either way out, so that a closed pipe leaves just the
            // bytes that came.
            bytes.resize(at);
            if (error == ERROR_BROKEN_PIPE)
                break;  // the writer's end of a pipe closed: its end
            return fail(error);
        }
        bytes.resize(at + got);
        if (got == 0)
            break;
    }
    if (!standardInput)
        CloseHandle(handle);
    return true;
}

bool IsFolderAt(const std::string& path) { return IsFolderAttributes(GetFileAttributesW(Wide(path).c_str())); }

std::string WhyNotWritable(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
        return kReadOnlyFileText;
    return "";
}

namespace {

// The last part of a path, upper case, without its extension: "CON" for "c:\\x\\con.txt".
std::wstring DeviceStem(const std::wstring& path) {
    // The colon counts as a separator, so "c:nul" gives "NUL". The cut is at the first dot and the
    // spaces go after it: "con .tar.gz" becomes "con ", then "CON".
    const size_t slash = path.find_last_of(L"\\/:");
    std::wstring stem = path.substr(slash == std::wstring::npos ? 0 : slash + 1);
    stem = stem.substr(0, stem.find(L'.'));
    while (!stem.empty() && stem.back() == L' ')
        stem.pop_back();
    for (wchar_t& c : stem)
        c = static_cast<wchar_t>(towupper(c));
    return stem;
}

bool IsDeviceStem(const std::wstring& stem) {
    static const wchar_t* const kDevices[] = {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"};
    for (const wchar_t* device : kDevices)
        if (stem == device)
            return true;
    // Takes COM1 to COM9 and LPT1 to LPT9; "COM10" has five characters and is an ordinary name.
    return stem.size() == 4 && (stem.rfind(L"COM", 0) == 0 || stem.rfind(L"LPT", 0) == 0) && stem[3] >= L'1' &&
           stem[3] <= L'9';
}

bool SameFile(HANDLE handle, const std::wstring& path) {
    BY_HANDLE_FILE_INFORMATION a, b;
    // A console or a pipe has no file identity to compare, so only a stream sent to a disk file
    // can match.
    if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &a))
        return false;
    // Access 0 asks only for the file's information, not its data, and the backup flag lets a
    // folder be opened as well.
    const HANDLE other = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                     OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (other == INVALID_HANDLE_VALUE)
        return false;
    const bool known = GetFileInformationByHandle(other, &b) != 0;
    CloseHandle(other);
    return known && a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
           a.nFileIndexLow == b.nFileIndexLow;
}

}  // namespace

OutTarget OutTargetOf(const std::string& path) {
    const std::wstring wide = Wide(path);
    // Device names are told by their text, before SameFile would open the path.
    if (wide.rfind(L"\\\\.\\", 0) == 0 || IsDeviceStem(DeviceStem(wide)))
        return OutTarget::stream;
    if (SameFile(Handle(Stream::out), wide))
        return OutTarget::standardOutput;
    if (SameFile(Handle(Stream::err), wide))
        return OutTarget::standardError;
    // A path that does not exist yet ends here too, as SameFile cannot open it.
    return OutTarget::file;
}

OutputStream::~OutputStream() {
    // -1 is both the value before Open and INVALID_HANDLE_VALUE, so an object that never opened
    // closes nothing.
    if (m_handle != -1)
        CloseHandle(reinterpret_cast<HANDLE>(m_handle));
}

bool OutputStream::Open(const std::string& path, std::string& cause) {
    // OPEN_EXISTING makes a missing name fail instead of creating a file.
    const HANDLE handle = CreateFileW(Wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        cause = Described(GetLastError());
        return false;
    }
    m_handle = reinterpret_cast<intptr_t>(handle);
    return true;
}

StreamWrite OutputStream::Write(std::string_view bytes) { return WriteAll(reinterpret_cast<HANDLE>(m_handle), bytes); }
