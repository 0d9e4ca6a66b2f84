#include "tools/tool.h"

#include "framework/portable/exceptions.h"
#include "framework/portable/file.h"
#include "storage/group_files.h"
#include "tools/group_folder.h"
#include "tools/group_text.h"
#include "tools/text_encoding.h"

#include <CLI/CLI.hpp>

#include <climits>
#include <memory>

namespace {

constexpr char kProgram[] = "tolvek-data";
constexpr int kProgressFrom = 2000;  // records: fewer go by too fast to need a progress line

// The codec's view for the tool: column widths from the store, and a
// progress line on a terminal for a group of a few thousand records.
class ToolView : public GroupFileView {
public:
    ToolView(ToolOutput& output, const CRecordStore& store, std::string label)
        : m_output(output), m_store(store), m_label(std::move(label)), m_terminal(output.IsTerminal(Stream::err)) {}
    ~ToolView() {
        if (m_shown >= 0)
            m_output.Write(Stream::err, "\r" + std::string(m_label.size() + 6, ' ') + "\r", true);
    }
    void SetProgress(int position) override {
        if (!m_terminal || position == m_shown || m_store.m_recordCount < kProgressFrom)
            return;
        m_shown = position;
        m_output.Write(Stream::err, "\r" + m_label + " " + std::to_string(position) + "%", true);
    }
    int ColumnWidth(int column) override { return m_store.m_columnWidths[column]; }

private:
    ToolOutput& m_output;
    const CRecordStore& m_store;
    std::string m_label;
    bool m_terminal;
    int m_shown = -1;
};

// A name from the command line (UTF-8) in code page 1251.
CString Cp1251Argument(const std::string& utf8, const char* what) {
    std::string bytes;
    const TextFault fault = ToCp1251(utf8, bytes);
    if (fault.kind != TextFault::none)
        throw ToolError(kStatusUserError, std::string(what) + " \"" + utf8 + "\": " + DescribeFault(fault, utf8));
    return CString(bytes.data(), static_cast<int>(bytes.size()));
}

CString PathArgument(const std::string& path) {
    const CString file = FilePathOf(path);
    if (file.IsEmpty())
        throw ToolError(kStatusUserError, path + ": a path the file system of this program cannot name");
    return file;
}

void Enter(FolderVisit& visit, const std::string& folder) {
    if (!visit.Enter(folder))
        throw ToolError(kStatusUserError, folder + ": no data folder that can be entered");
}

std::string ReadWholeFile(const CString& path, const std::string& shown) {
    try {
        CFile file;
        file.Open(path, CFile::modeRead);
        const uint64_t size = file.GetRemainingLength();
        if (size > INT_MAX)
            throw ToolError(kStatusUserError, shown + ": too large for a group");
        std::string bytes(static_cast<size_t>(size), '\0');
        bytes.resize(file.Read(bytes.data(), static_cast<unsigned>(size)));
        file.Close();
        return bytes;
    } catch (const CException& e) {
        throw ToolError(kStatusUserError, Shown(e.GetErrorMessage()));
    }
}

std::string Plural(long long n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// --- the commands ------------------------------------------------------------

struct Options {
    std::string folder = ".";
    std::string group, file, out, to;
    std::string format, encoding = "utf-8", delimiter = ",";
    bool noHeader = false, bom = false, replaceUnmappable = false;
};

class Commands {
public:
    explicit Commands(ToolOutput& output) : m_output(output) {}

    int List(const Options& o);
    int Check(const Options& o);
    int Export(const Options& o);
    int Import(const Options& o);
    int Salvage(const Options& o);

private:
    void Print(const std::string& line) { m_output.Write(Stream::out, line + "\n", true); }
    void Note(const std::string& line) { m_output.Write(Stream::err, line + "\n", true); }
    TextOptions Text(const Options& o, TextFormat format) const;
    // Enters the folder and reads its group list, then, unless `onList` says
    // no, each listed group's file.
    template <class OnList, class OnGroup>
    void ReadFolder(const Options& o, OnList onList, OnGroup onGroup);

    ToolOutput& m_output;
    std::unique_ptr<CRecordStore> m_store = std::make_unique<CRecordStore>();
};

std::string PropertyList(const CRecordStore& store) {
    std::string names;
    for (int i = 0; i < store.m_propertyCount; ++i)
        names.append(i ? ", " : "").append(Shown(store.m_properties[i].name));
    return names;
}

template <class OnList, class OnGroup>
void Commands::ReadFolder(const Options& o, OnList onList, OnGroup onGroup) {
    FolderVisit visit;
    Enter(visit, o.folder);
    GroupListNames list;
    const FileState state = ReadListFile(list);
    if (!onList(state, list.count))
        return;
    for (int i = 0; i < list.count; ++i) {
        ToolView view(m_output, *m_store, "reading " + Shown(list.names[i]));
        GroupFileReach reach;
        onGroup(i == list.current, list.names[i], ReadGroupFile(list.names[i], *m_store, view, reach));
    }
}

int Commands::List(const Options& o) {
    const auto onList = [&](const FileState& state, int count) {
        if (state.kind == FileState::noFile) {
            Print("no groups: the folder has no group list (" + std::string(kGroupListFileName) + ")");
            return false;
        }
        Print(std::string(kGroupListFileName) + ": " + DescribeState(state) + ", " + Plural(count, "group", "groups") +
              (count ? " (* the open one)" : ""));
        return true;
    };
    ReadFolder(o, onList, [&](bool open, const CString& name, const FileState& state) {
        std::string line = (open ? "* " : "  ") + Shown(name) + ": " + DescribeState(state);
        if (state.kind == FileState::ok)
            line += ", " + Plural(m_store->m_recordCount, "record", "records") + ", " +
                    Plural(static_cast<long long>(state.size), "byte", "bytes");
        Print(line);
        if (state.kind == FileState::ok)
            Print("    " + Plural(m_store->m_propertyCount, "property", "properties") +
                  (m_store->m_propertyCount ? ": " + PropertyList(*m_store) : ""));
    });
    return kStatusDone;
}

int Commands::Check(const Options& o) {
    int files = 0, faults = 0;
    bool listWhole = false;  // only a list read whole tells which group files it does not name
    const auto onList = [&](const FileState& state, int) {
        listWhole = state.kind == FileState::ok || state.kind == FileState::noFile;
        files += state.kind != FileState::noFile;
        faults += state.kind == FileState::damaged || state.kind == FileState::unreadable;
        Print(std::string(kGroupListFileName) + ": " +
              (state.kind == FileState::noFile ? "no file: the folder has no groups" : DescribeState(state)));
        return true;
    };
    ReadFolder(o, onList, [&](bool, const CString& name, const FileState& state) {
        files += state.kind != FileState::noFile && state.kind != FileState::badName;
        faults += state.kind != FileState::ok;
        // What a crash in the middle of an add leaves, and its mend.
        const std::string mend = state.kind == FileState::noFile ? "; if an add was cut short, its mend: " + std::string(kProgram) +
                                                                       " import FILE --group " + Quoted(name)
                                                                 : "";
        Print(Shown(name) + ": " + DescribeState(state) + mend);
    });
    // What a crash in the middle of a delete leaves, and its mend.
    if (listWhole) {
        FolderVisit visit;
        Enter(visit, o.folder);
        for (const CString& name : UnlistedGroupFiles()) {
            ++files;
            ++faults;
            Print(Shown(name) + ": a group file that the group list does not name (a delete cut short leaves one); "
                                "to list it again: " + kProgram + " salvage " + Quoted(name) + " --to " + Quoted(name));
        }
    }
    Print(faults ? Plural(faults, "fault", "faults") + " in " + Plural(files, "file read", "files read")
                 : "all sound: " + Plural(files, "file read", "files read"));
    return faults ? kStatusDamaged : kStatusDone;
}

TextOptions Commands::Text(const Options& o, TextFormat format) const {
    TextOptions text;
    text.format = format;
    text.encoding = o.encoding == "cp1251" ? TextEncoding::cp1251 : TextEncoding::utf8;
    text.delimiter = o.delimiter == "tab" ? '\t' : o.delimiter[0];
    text.header = !o.noHeader;
    text.bom = o.bom;
    text.replaceUnmappable = o.replaceUnmappable;
    if (format == TextFormat::json && text.encoding != TextEncoding::utf8)
        throw ToolError(kStatusUserError, "JSON is always UTF-8: --encoding cp1251 is for CSV and HTML");
    if (format != TextFormat::csv && (o.noHeader || o.delimiter != ","))
        throw ToolError(kStatusUserError, "--delimiter and --no-header are for CSV");
    if (o.bom && (format == TextFormat::json || text.encoding != TextEncoding::utf8))
        throw ToolError(kStatusUserError, "--bom is for CSV and HTML in UTF-8");
    return text;
}

TextFormat FormatNamed(const std::string& name) {
    return name == "json" ? TextFormat::json : name == "html" ? TextFormat::html : TextFormat::csv;
}

// Group `name`'s file read whole into the store, or the reason why not.
void ReadWholeGroup(const CString& name, CRecordStore& store, GroupFileView& view) {
    GroupFileReach reach;
    const FileState state = ReadGroupFile(name, store, view, reach);
    if (state.kind == FileState::ok)
        return;
    const int status = state.kind == FileState::damaged ? kStatusDamaged : kStatusUserError;
    throw ToolError(status, Quoted(name) + ": " + (state.kind == FileState::noFile ? "no such group file" : DescribeState(state)) +
                                (state.kind == FileState::damaged ? " (salvage reads what is readable)" : ""));
}

int Commands::Export(const Options& o) {
    const TextOptions text = Text(o, FormatNamed(o.format.empty() ? "csv" : o.format));
    const CString name = Cp1251Argument(o.group, "the group");
    const CString out = o.out.empty() ? CString() : PathArgument(o.out);
    FolderVisit visit;
    Enter(visit, o.folder);
    {
        ToolView view(m_output, *m_store, "reading " + Shown(name));
        ReadWholeGroup(name, *m_store, view);
    }
    bool written = true;
    try {
        if (out.IsEmpty()) {
            const bool utf8 = text.encoding == TextEncoding::utf8;
            ExportGroup(*m_store, name, text, [&](std::string_view piece) { m_output.Write(Stream::out, piece, utf8); });
            return kStatusDone;
        }
        // An export never takes the place of a file of the folder; others are
        // replaced by the safe save: all of it or nothing.
        written = SaveOutsideFolder(out, [&](CFile& file) {
            ExportGroup(*m_store, name, text, [&](std::string_view piece) {
                file.Write(piece.data(), static_cast<unsigned>(piece.size()));
            });
        });
    } catch (const std::runtime_error& e) {
        throw ToolError(kStatusUserError, Quoted(name) + ": " + e.what());
    } catch (const CException& e) {
        throw ToolError(kStatusUserError, Shown(e.GetErrorMessage()));
    }
    if (!written)
        throw ToolError(kStatusUserError, o.out + ": a data file of the folder; the export goes elsewhere");
    return kStatusDone;
}

int Commands::Import(const Options& o) {
    std::string format = o.format;
    if (format.empty()) {
        const size_t dot = o.file.rfind('.');
        format = dot != std::string::npos && o.file.substr(dot) == ".json" ? "json" : "csv";
    }
    const TextOptions text = Text(o, FormatNamed(format));
    const CString name = Cp1251Argument(o.group, "the group");
    if (const GroupNameFault fault = CheckGroupName(name); fault != GroupNameFault::none)
        throw ToolError(kStatusUserError, Quoted(name) + ": " + DescribeNameFault(fault));
    const std::string bytes = ReadWholeFile(PathArgument(o.file), o.file);
    size_t replaced = 0;
    try {
        replaced = ImportGroup(bytes, text, *m_store);
    } catch (const ImportError& e) {
        std::string where = o.file;
        if (e.Line() > 0)
            where += ":" + std::to_string(e.Line()) + ":" + std::to_string(e.Column());
        throw ToolError(e.GetKind() == ImportError::malformed ? kStatusDamaged : kStatusUserError, where + ": " + e.what());
    }
    FolderVisit visit;
    Enter(visit, o.folder);
    ToolView view(m_output, *m_store, "writing " + Shown(name));
    AddGroup(name, *m_store, view);
    Print("imported " + Quoted(name) + ": " + Plural(m_store->m_propertyCount, "property", "properties") + ", " +
          Plural(m_store->m_recordCount, "record", "records"));
    if (replaced > 0)
        Note(o.file + ": " + Plural(static_cast<long long>(replaced), "character", "characters") +
             " without a code page 1251 form became \"?\"");
    return kStatusDone;
}

int Commands::Salvage(const Options& o) {
    const CString name = Cp1251Argument(o.group, "the group");
    const CString to = Cp1251Argument(o.to, "the new group");
    FolderVisit visit;
    Enter(visit, o.folder);
    GroupFileReach reach;
    FileState state;
    {
        ToolView view(m_output, *m_store, "reading " + Shown(name));
        state = ReadGroupFile(name, *m_store, view, reach);
    }
    if (state.kind != FileState::ok && state.kind != FileState::damaged)
        throw ToolError(kStatusUserError, Quoted(name) + ": " +
                                              (state.kind == FileState::noFile ? "no such group file" : DescribeState(state)));
    using Part = GroupFileReach::Part;
    if (state.kind == FileState::damaged && reach.part < Part::recordCount)
        throw ToolError(kStatusDamaged, Quoted(name) + ": nothing to salvage, the properties are damaged: " +
                                            DescribeState(state));
    if (to == name) {
        // A sound group file that no list names is listed again as it is.
        if (state.kind != FileState::ok)
            throw ToolError(kStatusUserError, Quoted(name) + ": a damaged file is salvaged into a group of another name");
        ListGroupFileAgain(name);
        Print("listed " + Quoted(name) + " again: " + Plural(m_store->m_recordCount, "record", "records"));
        return kStatusDone;
    }
    const int records = m_store->m_recordCount;
    if (state.kind == FileState::damaged) {
        m_store->m_recordCount = reach.part == Part::recordCount ? 0 : reach.wholeRecords;
        const int widths = reach.part == Part::columnWidth ? reach.index : reach.part == Part::end ? MAX_PROPERTIES : 0;
        for (int i = widths; i < m_store->m_propertyCount; ++i)
            m_store->m_columnWidths[i] = kImportedColumnWidth;
    }
    ToolView view(m_output, *m_store, "writing " + Shown(to));
    AddGroup(to, *m_store, view);
    if (state.kind == FileState::ok)
        Print("salvaged " + Quoted(name) + " into " + Quoted(to) + ": the file is sound, all " +
              Plural(records, "record", "records") + " copied");
    else
        Print("salvaged " + Quoted(name) + " into " + Quoted(to) + ": " +
              std::to_string(m_store->m_recordCount) + " of " +
              (reach.part == Part::recordCount ? std::string("its") : std::to_string(records)) +
              " records recovered; the damage begins at byte " + std::to_string(state.offset) + ": " + state.cause);
    return kStatusDone;
}

// --- the command line --------------------------------------------------------

const char kDescription[] =
    "Lists, checks, exports, imports and salvages the groups of a Tolvek data folder, with the program's "
    "own file formats and safe save. FOLDER is the data folder, by default the current directory.";

const char kEpilog[] =
    "Examples:\n"
    "  tolvek-data list ~/Tolvek\n"
    "  tolvek-data export Friends --folder ~/Tolvek --out friends.csv\n"
    "  tolvek-data import addresses.csv --group Addresses --folder ~/Tolvek\n"
    "Exit status: 0 done, 1 a user's error, 2 damaged input.";

void AddFolder(CLI::App& command, Options& o) {
    command.add_option("--folder", o.folder, "the data folder (default: the current directory)");
}

void AddTextOptions(CLI::App& command, Options& o, const std::vector<std::string>& formats) {
    command.add_option("--format", o.format, "the text's format")->check(CLI::IsMember(formats));
    command.add_option("--encoding", o.encoding, "the text's encoding (default utf-8)")
        ->check(CLI::IsMember({"utf-8", "cp1251"}));
    command.add_option("--delimiter", o.delimiter, "CSV: the field delimiter (default ,)")
        ->check(CLI::IsMember({",", ";", "tab"}));
    command.add_flag("--no-header", o.noHeader, "CSV: no header row of property names");
}

}  // namespace

int RunTool(const std::vector<std::string>& arguments, ToolOutput& output) {
    Options o;
    CLI::App app(kDescription, kProgram);
    app.footer(kEpilog);
    app.require_subcommand(1);

    CLI::App* list = app.add_subcommand("list", "the groups of the folder's group list in order, the open one "
                                                "marked, each with its properties, record count, file size and state");
    list->add_option("FOLDER", o.folder, "the data folder (default: the current directory)");

    CLI::App* check = app.add_subcommand("check", "reads the group list and every group file and reports each "
                                                  "damage with its byte offset; exit status 0 when all are sound, "
                                                  "2 otherwise. Reads only");
    check->add_option("FOLDER", o.folder, "the data folder (default: the current directory)");

    CLI::App* exportGroup = app.add_subcommand(
        "export", "one group's records, the properties as the header row, as CSV (RFC 4180), JSON or an HTML page");
    exportGroup->add_option("GROUP", o.group, "the group's name")->required();
    AddFolder(*exportGroup, o);
    AddTextOptions(*exportGroup, o, {"csv", "json", "html"});
    exportGroup->add_option("--out", o.out, "the file to write (default: the standard output)");
    exportGroup->add_flag("--bom", o.bom, "UTF-8: a byte order mark first");

    CLI::App* importGroup = app.add_subcommand(
        "import", "makes a new group from a CSV or JSON file (the header row gives the properties) and adds it to "
                  "the group list; never writes over a group");
    importGroup->add_option("FILE", o.file, "the CSV or JSON file (format by default from its extension)")
        ->required();
    importGroup->add_option("--group", o.group, "the new group's name")->required();
    AddFolder(*importGroup, o);
    AddTextOptions(*importGroup, o, {"csv", "json"});
    importGroup->add_flag("--replace-unmappable", o.replaceUnmappable,
                          "put \"?\" for characters that code page 1251 lacks, instead of refusing the file");

    CLI::App* salvage = app.add_subcommand(
        "salvage", "reads a damaged group file as far as it is readable and writes its properties and the whole "
                   "records read as a new group; the damaged file is left as it is");
    salvage->add_option("GROUP", o.group, "the damaged group")->required();
    salvage->add_option("--to", o.to, "the new group's name")->required();
    AddFolder(*salvage, o);

    std::vector<const char*> argv{kProgram};
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    try {
        app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::CallForHelp&) {
        const CLI::App* asked = app.get_subcommands().empty() ? &app : app.get_subcommands().front();
        output.Write(Stream::out, asked->help(), true);
        return kStatusDone;
    } catch (const CLI::ParseError& e) {
        output.Write(Stream::err, std::string(kProgram) + ": " + e.what() + " (see --help)\n", true);
        return kStatusUserError;
    }

    Commands commands(output);
    try {
        if (list->parsed())
            return commands.List(o);
        if (check->parsed())
            return commands.Check(o);
        if (exportGroup->parsed())
            return commands.Export(o);
        if (importGroup->parsed())
            return commands.Import(o);
        return commands.Salvage(o);
    } catch (const ToolError& e) {
        output.Write(Stream::err, std::string(kProgram) + ": " + e.what() + "\n", true);
        return e.Status();
    } catch (const CMemoryException&) {
        output.Write(Stream::err, std::string(kProgram) + ": out of memory\n", true);
        return kStatusUserError;
    } catch (const std::exception& e) {
        // What no command foresaw still ends in one line and a status.
        output.Write(Stream::err, std::string(kProgram) + ": " + e.what() + "\n", true);
        return kStatusUserError;
    }
}
