#pragma once
// tolvek-data: the console tool's command line and commands, run by its main
// and, in the same process, by the tests.
#include "tools/platform.h"

#include <string>
#include <string_view>
#include <vector>

// Where the tool's output goes: the process's streams, or a test's strings.
// Every write says how it went: the tool never reports success over output
// that was cut.
class ToolOutput {
public:
    virtual StreamWrite Write(Stream stream, std::string_view bytes, bool utf8Text) = 0;
    virtual bool IsTerminal(Stream stream) = 0;

protected:
    ~ToolOutput() = default;
};

// Runs one command line (the arguments after the program's name, UTF-8) and
// returns the exit status: 0 done, 1 a user's error, 2 damaged input.
int RunTool(const std::vector<std::string>& arguments, ToolOutput& output);
