#pragma once
// One command of the tool (tools/commands/*.cpp): its usage, arguments and
// options, and its run; and what a run is given: the tool's output, whether
// to keep quiet, and what it reads, for the messages of its faults.
#include "formats/text_guess.h"
#include "tools/command_line.h"
#include "tools/tool.h"

#include <string>
#include <string_view>

class CommandContext {
public:
    CommandContext(ToolOutput& output, bool quiet) : m_output(output), m_quiet(quiet) {}

    ToolOutput& Output() { return m_output; }
    bool Quiet() const { return m_quiet; }
    void SetQuiet(bool quiet) { m_quiet = quiet; }
    // A line of the command's report, on the standard output (none when quiet).
    void Print(const std::string& line);
    // A line about what was done or found, on the standard error (none when quiet).
    void Note(const std::string& line);
    // Data on the standard output, all of it or OutputFailed, also when quiet.
    void Emit(std::string_view bytes, bool utf8Text);

    // The text a command reads or writes: a fault of it is said as
    // "FILE:LINE:COLUMN: ...", with what was found of the text so far (a
    // text read is prepared here, so that it outlives the command's run).
    struct TextSource {
        std::string shown;
        EncodingAsked asked = EncodingAsked::guess;
        bool read = false;  // Prepared() holds it
    };
    void SetText(const TextSource& source) { m_text = source; }
    const TextSource& Text() const { return m_text; }
    PreparedText& Prepared() { return m_prepared; }

private:
    ToolOutput& m_output;
    bool m_quiet;
    TextSource m_text;
    PreparedText m_prepared;
};

// The standard output failed: the cause in words, or nothing for a reader
// that went away (a closed pipe is no news to the one who closed it).
class OutputFailed : public std::runtime_error {
public:
    explicit OutputFailed(const std::string& cause) : std::runtime_error(cause) {}
};

struct Command {
    CommandSpec spec;
    int (*run)(const CommandLine& line, CommandContext& context);
};

const Command& ListCommand();
const Command& CheckCommand();
const Command& ExportCommand();
const Command& ImportCommand();
const Command& SalvageCommand();
