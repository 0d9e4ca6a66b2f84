#pragma once
// What the tool asks of the system beyond the file layer: its arguments and
// paths as UTF-8, the folder it works in, and its standard streams.
#include "framework/portable/cstring.h"

#include <cstdint>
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

// How a write went: done, the reader gone (a closed pipe), or failed for
// `cause` (in words: "no space left on the device").
struct StreamWrite {
    enum Kind { done, closed, failed };
    Kind kind = done;
    std::string cause;
};
// Writes bytes to the stream, all of them or the reason why not; `utf8Text`
// says they are UTF-8 text, which a Windows console is given as such.
StreamWrite WriteStream(Stream stream, std::string_view bytes, bool utf8Text);

// Reads all of `path` (UTF-8; "-" is the standard input) to its end, a
// block at a time, whatever it is: a file, a pipe, a process's output; its
// size is never asked. False with the cause in words when it cannot.
// `limit`: more bytes than that are refused ("too large").
bool ReadInput(const std::string& path, std::string& bytes, std::string& cause, size_t limit);

// Whether `path` (UTF-8, as the user gave it) is a folder.
bool IsFolderAt(const std::string& path);
// Why a save cannot make `path` (UTF-8, as the user gave it): a read-only
// file in its place; natively also a folder that cannot be written (a
// read-only file system, permission). Empty when nothing tells.
std::string WhyNotWritable(const std::string& path);

// Where an export's --out (UTF-8, as the user gave it) goes: a file, which
// the safe save replaces (through a link, to its target); the tool's own
// standard output or error under another name (/dev/stdout, /dev/fd/1,
// /proc/self/fd/1, a link to one of them, the file it is sent to); or another
// stream (a device, a FIFO; on Windows CON, NUL, \.\ names), written as it
// comes. Nothing of the system is ever replaced.
enum class OutTarget { file, standardOutput, standardError, stream };
OutTarget OutTargetOf(const std::string& path);

// A stream that --out names, open for writing.
class OutputStream {
public:
    OutputStream() = default;
    OutputStream(const OutputStream&) = delete;
    OutputStream& operator=(const OutputStream&) = delete;
    ~OutputStream();
    // False, with the cause in words, when it cannot be opened.
    bool Open(const std::string& path, std::string& cause);
    StreamWrite Write(std::string_view bytes);

private:
    intptr_t m_handle = -1;
};
