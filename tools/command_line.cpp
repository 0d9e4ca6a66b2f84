/*
 * Turns a command's arguments into a CommandLine by that command's table, and writes the usage
 * line and help from the same table, so that both follow one list of options. Reader walks the
 * arguments once, left to right, and sorts them into plain arguments and options; long and short
 * forms both end in Take, which stores the option and may use up the next argument as its value.
 * The number of plain arguments is judged only after that walk, and not at all when --help was
 * given.
 */
#include "tools/command_line.h"

#include "tools/tool_error.h"

#include <algorithm>

namespace {

// What every command takes besides its own options.
const OptionSpec kCommon[] = {
    {"--help", 'h', nullptr, "this help"},
    {"--quiet", 'q', nullptr, "nothing on the standard output or error but errors (an export's text still goes out)"},
};

// The common options are tried first, so a command whose own table used "-h" or "-q" for something
// else would never have that entry found. Null means that nothing matched, which the callers turn
// into an error.
const OptionSpec* Find(const CommandSpec& spec, const auto& matches) {
    for (const OptionSpec& option : kCommon)
        if (matches(option))
            return &option;
    for (const OptionSpec& option : spec.options)
        if (matches(option))
            return &option;
    return nullptr;
}

std::string Known(const CommandSpec& spec) {
    std::string known;
    for (const OptionSpec& option : spec.options)
        known.append(known.empty() ? "" : ", ").append(option.name);
    return known.empty() ? "none but --help and --quiet" : known + ", --help, --quiet";
}

// Reads the command line into `line`, one argument at a time.
class Reader {
public:
    Reader(const CommandSpec& spec, const std::vector<std::string>& arguments, CommandLine& line)
        : m_spec(spec), m_arguments(arguments), m_line(line) {}

    void Read() {
        bool optionsEnd = false;
        // The position is a member because Take moves it past an argument that it uses as a value;
        // the loop's own step then goes on after that value.
        for (m_at = 0; m_at < m_arguments.size(); ++m_at) {
            const std::string& argument = m_arguments[m_at];
            // An empty argument and a lone "-" are shorter than two characters and so count as
            // plain arguments, as does whatever follows "--".
            if (optionsEnd || argument.size() < 2 || argument[0] != '-')
                m_line.arguments.push_back(argument);
            else if (argument == "--")
                optionsEnd = true;
            else if (argument[1] == '-')
                LongOption(argument);
            else
                ShortOptions(argument);
        }
    }

private:
    [[noreturn]] void Fail(const std::string& what) const { throw CommandLineError(what, m_spec.name); }

    void LongOption(const std::string& argument) {
        // Only the first "=" splits, so "--out=a=b" has the value "a=b". Without one, substr takes
        // the whole argument as the name.
        const size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        const OptionSpec* option = Find(m_spec, [&](const OptionSpec& o) { return name == o.name; });
        if (!option)
            Fail("unknown option \"" + name + "\" for " + m_spec.name + "; its options: " + Known(m_spec));
        if (equals != std::string::npos && !option->value)
            Fail(name + " takes no value");
        // For "--out=" this points at the string's closing zero: an empty value, not null, so Take
        // leaves the next argument alone.
        Take(*option, equals == std::string::npos ? nullptr : &argument[equals + 1]);
    }

    // "-q", "-o FILE", "-oFILE", "-qo FILE": letters of flags, the last of them perhaps one with a value.
    void ShortOptions(const std::string& argument) {
        for (size_t i = 1; i < argument.size(); ++i) {
            const char letter = argument[i];
            const OptionSpec* option = Find(m_spec, [&](const OptionSpec& o) { return o.letter == letter; });
            if (!option)
                Fail("unknown option \"-" + std::string(1, letter) + "\" for " + m_spec.name + "; its options: " +
                     Known(m_spec));
            // An option with a value ends the run of letters. In "-qo" the "o" is last and takes
            // the next argument; in "-oq" its value is "q".
            if (option->value) {
                Take(*option, i + 1 < argument.size() ? &argument[i + 1] : nullptr);
                return;
            }
            Take(*option, nullptr);
        }
    }

    // The option, with the value given (null: the next argument, for an option that takes one).
    void Take(const OptionSpec& option, const char* value) {
        // Stored names are the long ones whichever form was typed, so "-q --quiet" is also refused
        // as given twice.
        if (m_line.Has(option.name))
            Fail(std::string(option.name) + " given twice");
        std::string taken;
        if (option.value && value) {
            taken = value;
        } else if (option.value) {
            if (m_at + 1 >= m_arguments.size())
                Fail(std::string(option.name) + " needs its " + option.value);
            taken = m_arguments[++m_at];
        }
        m_line.options.emplace_back(option.name, taken);
    }

    const CommandSpec& m_spec;
    const std::vector<std::string>& m_arguments;
    CommandLine& m_line;
    size_t m_at = 0;
};

}  // namespace

bool CommandLine::Has(std::string_view option) const {
    return std::any_of(options.begin(), options.end(), [&](const auto& given) { return given.first == option; });
}

std::string CommandLine::Value(std::string_view option) const {
    for (const auto& [name, value] : options)
        if (name == option)
            return value;
    return "";
}

std::string CommandLine::Argument(size_t i) const { return i < arguments.size() ? arguments[i] : ""; }

CommandLine ParseCommandLine(const CommandSpec& spec, const std::vector<std::string>& arguments) {
    CommandLine line;
    Reader(spec, arguments, line).Read();
    // Help is given even when required arguments are missing, but an unknown option anywhere on
    // the line has already thrown in Read.
    if (line.Has("--help"))
        return line;
    if (line.arguments.size() > spec.arguments.size())
        throw CommandLineError(std::string(spec.name) + " takes " +
                                   (spec.arguments.empty() ? "no argument" : "no argument after its " +
                                                                                 std::string(spec.arguments.back().name)) +
                                   ": \"" + line.arguments[spec.arguments.size()] + "\"",
                               spec.name);
    // Places below the number given are filled, so the search for a missing required argument
    // starts right after them.
    for (size_t i = line.arguments.size(); i < spec.arguments.size(); ++i)
        if (spec.arguments[i].required)
            throw CommandLineError(std::string(spec.name) + " needs its " + spec.arguments[i].name, spec.name);
    return line;
}

std::string UsageLine(const CommandSpec& spec) {
    std::string usage = std::string("Usage: ") + kProgram + " " + spec.name;
    for (const ArgumentSpec& argument : spec.arguments)
        usage.append(argument.required ? " " : " [").append(argument.name).append(argument.required ? "" : "]");
    return usage + " [options]";
}

std::string CommandHelp(const CommandSpec& spec) {
    std::string help = UsageLine(spec) + "\n\n" + spec.summary + "\n";
    const auto line = [&help](const std::string& what, const char* words) {
        help.append("  ").append(what);
        // Words start in a column 24 wide: "-q, --quiet" has 11 characters and gets 13 spaces. A
        // longer entry still gets one space, and the test keeps the unsigned subtraction from
        // wrapping.
        help.append(what.size() < 24 ? 24 - what.size() : 1, ' ').append(words).append("\n");
    };
    if (!spec.arguments.empty())
        help += "\nArguments:\n";
    for (const ArgumentSpec& argument : spec.arguments)
        line(argument.name, argument.help);
    help += "\nOptions:\n";
    const auto option = [&](const OptionSpec& o) {
        std::string what = o.letter ? std::string("-") + o.letter + ", " : "    ";
        what += o.name;
        if (o.value)
            what.append(" ").append(o.value);
        line(what, o.help);
    };
    for (const OptionSpec& o : spec.options)
        option(o);
    for (const OptionSpec& o : kCommon)
        option(o);
    return help;
}
