#pragma once
// What the tool cannot do, in one line of its own words (UTF-8), and the exit
// status it ends with. Thrown anywhere in a command; turned into the message
// in one place, at the command's boundary (tool.cpp).
#include <stdexcept>
#include <string>

constexpr char kProgram[] = "tolvek-data";

// Exit statuses.
constexpr int kStatusDone = 0;
constexpr int kStatusUserError = 1;
constexpr int kStatusDamaged = 2;

class ToolError : public std::runtime_error {
public:
    ToolError(int status, const std::string& what) : std::runtime_error(what), m_status(status) {}
    int Status() const noexcept { return m_status; }

private:
    int m_status;
};

// A command line that does not fit: the message points to the help of
// `command` (empty: the tool's own).
class CommandLineError : public ToolError {
public:
    CommandLineError(const std::string& what, const std::string& command)
        : ToolError(kStatusUserError, what + " (see " + kProgram + (command.empty() ? "" : " " + command) + " --help)") {}
};
