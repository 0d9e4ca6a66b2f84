// tolvek-data's dispatcher: the command named first, its arguments read by
// its own table, its run; and the one place where whatever a command could
// not do becomes the tool's message and exit status.
#include "tools/tool.h"

#include "framework/portable/exceptions.h"
#include "tools/command.h"
#include "tools/tool_error.h"
#include "tools/words.h"

#include <new>

namespace {

constexpr char kVersion[] = "tolvek-data 1.2";

// The order here is the order of the help text and of the command lists in error messages.
// Dispatch searches the same table, so a command that is not in it cannot be run.
const Command* const kCommands[] = {&ListCommand(), &CheckCommand(), &ExportCommand(), &ImportCommand(),
                                    &SalvageCommand()};

std::string CommandNames() {
    std::string names;
    for (const Command* command : kCommands)
        names.append(names.empty() ? "" : ", ").append(command->spec.name);
    return names;
}

std::string ToolHelp() {
    std::string help = std::string("Usage: ") + kProgram +
                       " COMMAND [ARGUMENTS] [options]\n\n"
                       "Lists, checks, exports, imports and salvages the groups of a Tolvek data folder, with the "
                       "program's own file formats and safe save. FOLDER is the data folder, by default the current "
                       "directory.\n\nCommands:\n";
    for (const Command* command : kCommands) {
        const std::string usage = UsageLine(command->spec);
        // The usage line is cut to begin at the command's name. The name must occur in it:
        // otherwise find gives npos, at which substr throws std::out_of_range.
        help.append("  ").append(usage.substr(usage.find(command->spec.name))).append("\n");
    }
    return help + "\nEvery command has --help (-h) and --quiet (-q). FILE and --out may be - for the standard input "
                  "and output.\n\nExamples:\n"
                  "  tolvek-data list ~/Tolvek\n"
                  "  tolvek-data export Friends --folder ~/Tolvek -o friends.csv\n"
                  "  tolvek-data import addresses.csv --group Addresses --folder ~/Tolvek\n"
                  "  tolvek-data import friends.csv --group Friends --replace --folder ~/Tolvek\n\n"
                  "Exit status: 0 done, 1 a user's error, 2 damaged input.\n";
}

// What a command line asks: a command run, or the tool's help or version.
int Dispatch(const std::vector<std::string>& arguments, CommandContext& context) {
    // Tested first because front() on an empty vector is undefined. The empty second argument
    // makes the message point to the tool's own help.
    if (arguments.empty())
        throw CommandLineError("a command is needed: " + CommandNames(), "");
    const std::string& first = arguments.front();
    if (first == "--help" || first == "-h") {
        context.Emit(ToolHelp(), true);
        return kStatusDone;
    }
    if (first == "--version") {
        context.Emit(std::string(kVersion) + "\n", true);
        return kStatusDone;
    }
    for (const Command* command : kCommands) {
        if (first != command->spec.name)
            continue;
        // The command's name is left out: "list --quiet" is parsed as the single argument
        // "--quiet". A --help found here gives the help of this command, not the tool's.
        const CommandLine line = ParseCommandLine(command->spec, {arguments.begin() + 1, arguments.end()});
        if (line.Has("--help")) {
            context.Emit(CommandHelp(command->spec), true);
            return kStatusDone;
        }
        // Set before the run, since a ToolView reads Quiet() once, in its constructor.
        context.SetQuiet(line.Has("--quiet"));
        return command->run(line, context);
    }
    // A lone "-" fails the size test and is reported as an unknown command. So is an empty
    // argument, whose first[0] is the terminating zero.
    if (first[0] == '-' && first.size() > 1)
        throw CommandLineError("unknown option \"" + first + "\" before the command; the commands: " + CommandNames(), "");
    throw CommandLineError("unknown command \"" + first + "\"; the commands: " + CommandNames(), "");
}

}  // namespace

int RunTool(const std::vector<std::string>& arguments, ToolOutput& output) {
    // Declared outside the try block, because the TextError handler still asks it which text was
    // being read or written.
    CommandContext context(output, false);
    const auto fail = [&](int status, const std::string& message) {
        if (!message.empty())
            output.Write(Stream::err, std::string(kProgram) + ": " + message + "\n", true);
        return status;
    };
    // The first handler that matches wins, so std::exception must stay last: ToolError derives
    // from it, and caught there a status of 2 would turn into 1.
    try {
        return Dispatch(arguments, context);
    } catch (const ToolError& e) {
        return fail(e.Status(), e.what());
    } catch (const OutputFailed& e) {
        // With an empty reason fail prints nothing, and the run ends with status 1 alone.
        return fail(kStatusUserError, *e.what() ? std::string("the standard output: ") + e.what() : "");
    } catch (const TextError& e) {
        // A text read or written, said with where it comes from (CommandContext::SetText).
        const CommandContext::TextSource& text = context.Text();
        // Malformed text gives status 2, other kinds of text error 1. The prepared text is handed
        // on only if a text was read; with null the message leaves out what was guessed.
        return fail(e.GetKind() == TextError::malformed ? kStatusDamaged : kStatusUserError,
                    DescribeTextError(e, text.shown, text.read ? &context.Prepared() : nullptr, text.asked));
    } catch (const CMemoryException&) {
        return fail(kStatusUserError, "out of memory");
    } catch (const CException& e) {
        // The file layer's or an archive's: its own message names the file.
        return fail(kStatusUserError, Shown(e.GetErrorMessage()));
    } catch (const std::bad_alloc&) {
        return fail(kStatusUserError, "out of memory");
    } catch (const std::exception& e) {
        // What no command foresaw still ends in one line and a status.
        return fail(kStatusUserError, e.what());
    }
}
