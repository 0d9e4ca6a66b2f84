#include "tools/platform.h"

#include "framework/portable/file_names.h"
#include "tools/text_encoding.h"

#include <climits>
#include <cstdio>
#include <unistd.h>

std::vector<std::string> Utf8Arguments(int argc, char** argv) { return std::vector<std::string>(argv + 1, argv + argc); }

CString FilePathOf(const std::string& path) {
    std::string full = path;
    char folder[PATH_MAX];
    if (!path.empty() && path[0] != '/' && getcwd(folder, sizeof folder))
        full = std::string(folder) + "/" + path;
    std::string bytes;
    if (ToCp1251(full, bytes).kind != TextFault::none)
        return OutsidePath(full);  // a character beyond the code page: the path as the file system has it
    return CString(bytes.data(), static_cast<int>(bytes.size()));
}

FolderVisit::~FolderVisit() {
    if (m_entered && chdir(m_saved.c_str()) != 0)
        std::perror(m_saved.c_str());
}

bool FolderVisit::Enter(const std::string& folder) {
    char saved[PATH_MAX];
    if (m_entered || !getcwd(saved, sizeof saved) || chdir(folder.c_str()) != 0)
        return false;
    m_saved = saved;
    m_entered = true;
    return true;
}

unsigned long CurrentProcessId() { return static_cast<unsigned long>(getpid()); }

bool IsTerminal(Stream stream) { return isatty(stream == Stream::out ? STDOUT_FILENO : STDERR_FILENO) == 1; }

void WriteStream(Stream stream, std::string_view bytes, bool) {
    std::FILE* file = stream == Stream::out ? stdout : stderr;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fflush(file);
}
