#pragma once
// What the tool asks of the system beyond the file layer: its arguments and
// paths as UTF-8, the folder it works in, and its standard streams.
#include "framework/portable/cstring.h"

#include <string>
#include <string_view>
#include <vector>

// The command line's arguments after the program's name, as UTF-8.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// `path` (UTF-8) made absolute against the current folder, as the file layer
// takes names (code page 1251 natively, the ANSI code page on Windows), or,
// where that lacks one of its characters, as a path from outside the program
// (OutsidePath). Empty when the system cannot make it absolute.
CString FilePathOf(const std::string& path);

// Makes `folder` (UTF-8) the current folder for the object's life.
class FolderVisit {
public:
    FolderVisit() = default;
    FolderVisit(const FolderVisit&) = delete;
    FolderVisit& operator=(const FolderVisit&) = delete;
    ~FolderVisit();
    // False, changing nothing, when the folder cannot be entered.
    bool Enter(const std::string& folder);

private:
    std::string m_saved;
    bool m_entered = false;
};

unsigned long CurrentProcessId();

enum class Stream { out, err };
// Whether the stream is a terminal (a console on Windows).
bool IsTerminal(Stream stream);
// Writes bytes to the stream; `utf8Text` says they are UTF-8 text, which a
// Windows console is given as such.
void WriteStream(Stream stream, std::string_view bytes, bool utf8Text);
