#pragma once
// The command line as the tool reads it, once, before anything touches a
// file: a command's arguments and options from a table of what it takes, in
// the tool's own words when they do not fit. Only an argument that begins
// with "-" can be an option (and "-" alone is the standard stream), so a path
// is never taken for one, whatever its first character; "--" ends the
// options. Options: "--out FILE", "--out=FILE", "-o FILE", "-oFILE", and
// flags together ("-q").
#include <string>
#include <string_view>
#include <vector>

// An option a command takes: its long name ("--out"), its short letter (or
// 0), the name of its value ("FILE"; null for a flag) and its help.
struct OptionSpec {
    const char* name;
    char letter;
    const char* value;
    const char* help;
};

// An argument a command takes, by its place: "GROUP", "FILE", "FOLDER".
struct ArgumentSpec {
    const char* name;
    const char* help;
    bool required;
};

struct CommandSpec {
    const char* name;
    const char* summary;  // what it does, a sentence or two
    std::vector<ArgumentSpec> arguments;
    std::vector<OptionSpec> options;  // besides --help and --quiet, which every command takes
};

// What the command line gave: the options by their long names, the arguments in order.
class CommandLine {
public:
    bool Has(std::string_view option) const;
    // The option's value; empty when it was not given.
    std::string Value(std::string_view option) const;
    // Argument `i` (from 0); empty when it was not given.
    std::string Argument(size_t i) const;

    std::vector<std::pair<std::string, std::string>> options;
    std::vector<std::string> arguments;
};

// Reads the arguments after the command's name. Throws ToolError (a user's
// error) naming what does not fit: an unknown option (with the command's
// options), a value missing or given to a flag, an option given twice, an
// argument missing or one too many.
CommandLine ParseCommandLine(const CommandSpec& spec, const std::vector<std::string>& arguments);

// The command's help: its usage line (with the program's name), what it
// does, its arguments and its options.
std::string CommandHelp(const CommandSpec& spec);
// The usage line alone: "Usage: tolvek-data export GROUP [options]".
std::string UsageLine(const CommandSpec& spec);
