#include "tools/tool.h"

#include "framework/portable/exceptions.h"
#include "framework/portable/file.h"
#include "storage/folder_hold.h"
#include "storage/journal.h"
#include "storage/group_files.h"
#include "tools/group_folder.h"
#include "tools/group_text.h"
#include "tools/platform_causes.h"
#include "tools/text_encoding.h"
#include "tools/text_guess.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>
#include <utf8cpp/utf8.h>

#include <climits>
#include <memory>
#include <optional>

namespace {

using Json = nlohmann::ordered_json;

constexpr char kProgram[] = "tolvek-data";
constexpr char kVersion[] = "tolvek-data 1.1";
constexpr char kCommands[] = "list, check, export, import, salvage";
constexpr int kProgressFrom = 2000;  // records: fewer go by too fast to need a progress line

// The standard output failed: the cause in words, or nothing for a reader
// that went away (a closed pipe is no news to the one who closed it).
class OutputFailed : public ToolError {
public:
    explicit OutputFailed(const std::string& cause)
        : ToolError(kStatusUserError, cause.empty() ? "" : "the standard output: " + cause) {}
};

// Writes to the standard output, all of it or OutputFailed.
void Emit(ToolOutput& output, std::string_view bytes, bool utf8) {
    const StreamWrite written = output.Write(Stream::out, bytes, utf8);
    if (written.kind != StreamWrite::done)
        throw OutputFailed(written.kind == StreamWrite::closed ? "" : written.cause);
}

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

// The file to import as messages name it.
std::string InputShown(const std::string& file) { return file == "-" ? "the standard input" : file; }

std::string Plural(long long n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// --- reading a folder for list and check -------------------------------------

// A fact about a file beyond its own state: where (when a byte can be named) and why.
struct Finding {
    std::optional<uint64_t> offset;
    std::string cause;
};

struct GroupReport {
    CString name;
    bool open = false;
    bool nameListedBefore = false;  // an earlier group has the name (IsListed), which an import then refuses
    FileState state;
    int records = 0;
    std::vector<std::string> properties;
};

struct FolderReport {
    FileState list;
    int count = 0;
    int current = 0;
    std::vector<Finding> listFindings;
    std::vector<GroupReport> groups;
    std::vector<CString> unlisted;  // group files that the list does not name
    std::vector<CString> journals;  // a journal's line each, with its mend (storage/journal.h)

    // Files read (a list or group that is no file, or no file name, is none),
    // and the faults among them.
    int FilesRead() const {
        int files = list.kind != FileState::noFile;
        for (const GroupReport& group : groups)
            files += group.state.kind != FileState::noFile && group.state.kind != FileState::badName;
        return files + static_cast<int>(unlisted.size());
    }
    int Faults() const {
        int faults = (list.kind == FileState::damaged || list.kind == FileState::unreadable) +
                     static_cast<int>(listFindings.size());
        for (const GroupReport& group : groups)
            faults += group.state.kind != FileState::ok;
        return faults + static_cast<int>(unlisted.size() + journals.size());
    }
};

const char* StateName(FileState::Kind kind) {
    switch (kind) {
    case FileState::ok:
        return "ok";
    case FileState::noFile:
        return "no file";
    case FileState::badName:
        return "bad name";
    case FileState::damaged:
        return "damaged";
    case FileState::unreadable:
        return "unreadable";
    }
    return "";
}

// The group list's own faults that its codec reads past: a name listed twice
// (letter case aside, as the file system sees names) and an open group's
// number outside the list.
std::vector<Finding> ListFindings(GroupListNames& list) {
    std::vector<Finding> findings;
    if (list.count > 0 && (list.current < 0 || list.current >= list.count))
        findings.push_back({4, "the open group's number is " + std::to_string(list.current) + ", outside the " +
                                   Plural(list.count, "group", "groups") + " of the list"});
    for (int i = 1; i < list.count; ++i) {
        for (int j = 0; j < i; ++j) {
            int32_t one = 1;
            if (!IsListed(GroupList{list.names + j, &one}, list.names[i]))
                continue;
            findings.push_back({std::nullopt, "group " + std::to_string(i + 1) + " (" + Quoted(list.names[i]) +
                                                  ") has the name of group " + std::to_string(j + 1) + " (" +
                                                  Quoted(list.names[j]) + ")"});
            break;
        }
    }
    return findings;
}

FolderReport ReadFolder(const std::string& folder, ToolOutput& output, CRecordStore& store) {
    FolderVisit visit;
    Enter(visit, folder);
    FolderReport report;
    GroupListNames list;
    report.list = ReadListFile(list);
    report.count = list.count;
    report.current = list.current;
    report.journals = DescribeJournals();
    // Only a list read whole tells which group files it does not name (a
    // delete cut short leaves one).
    if (report.list.kind == FileState::ok || report.list.kind == FileState::noFile)
        report.unlisted = UnlistedGroupFiles();
    if (report.list.kind == FileState::noFile)
        return report;
    report.listFindings = ListFindings(list);
    for (int i = 0; i < list.count; ++i) {
        GroupReport group;
        group.name = list.names[i];
        group.open = i == list.current;
        int32_t earlier = i;
        group.nameListedBefore = IsListed(GroupList{list.names, &earlier}, list.names[i]);
        GroupFileReach reach;
        {
            ToolView view(output, store, "reading " + Shown(list.names[i]));
            group.state = ReadGroupFile(list.names[i], store, view, reach);
        }
        if (group.state.kind == FileState::ok && group.state.size > reach.offset) {
            // The program reads such a file whole, and its next save drops the rest.
            group.state = {FileState::damaged, Plural(static_cast<long long>(group.state.size - reach.offset), "byte", "bytes") +
                                                   " after the group's end",
                           reach.offset, group.state.size};
        }
        if (group.state.kind == FileState::ok) {
            group.records = store.m_recordCount;
            for (int p = 0; p < store.m_propertyCount; ++p)
                group.properties.push_back(Shown(store.m_properties[p].name));
        }
        report.groups.push_back(std::move(group));
    }
    return report;
}

Json StateJson(const FileState& state) {
    Json json;
    json["state"] = StateName(state.kind);
    if (state.kind == FileState::damaged)
        json["offset"] = state.offset;
    if (!state.cause.empty())
        json["cause"] = state.cause;
    if (state.kind == FileState::ok || state.kind == FileState::damaged || state.kind == FileState::unreadable)
        json["size"] = state.size;
    return json;
}

Json ReportJson(const FolderReport& report) {
    Json list = StateJson(report.list);
    list["file"] = kGroupListFileName;
    if (report.list.kind != FileState::noFile) {
        list["groups"] = report.count;
        list["open"] = report.current;
    }
    Json findings = Json::array();
    for (const Finding& finding : report.listFindings) {
        Json one;
        one["offset"] = finding.offset ? Json(*finding.offset) : Json(nullptr);
        one["cause"] = finding.cause;
        findings.push_back(one);
    }
    list["findings"] = findings;
    Json groups = Json::array();
    for (const GroupReport& group : report.groups) {
        Json one;
        one["name"] = Shown(group.name);
        one["open"] = group.open;
        one.update(StateJson(group.state));
        if (group.state.kind == FileState::ok) {
            one["records"] = group.records;
            one["properties"] = group.properties;
        }
        groups.push_back(one);
    }
    Json json;
    json["list"] = list;
    json["groups"] = groups;
    Json unlisted = Json::array();
    for (const CString& name : report.unlisted)
        unlisted.push_back(Shown(name));
    json["unlisted"] = unlisted;  // group files that the list does not name
    Json journals = Json::array();
    for (const CString& line : report.journals)
        journals.push_back(Shown(line));
    json["journals"] = journals;  // a journal's line each, with its mend
    json["files read"] = report.FilesRead();
    json["faults"] = report.Faults();
    return json;
}

// --- the commands ------------------------------------------------------------

struct Options {
    std::string folder = ".";
    std::string group, file, out, to;
    std::string format, encoding, delimiter;
    bool noHeader = false, bom = false, replaceUnmappable = false, json = false, append = false, replace = false;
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
    void Print(const std::string& line) { Emit(m_output, line + "\n", true); }
    void Note(const std::string& line) { m_output.Write(Stream::err, line + "\n", true); }
    void PrintJson(const Json& json) { Print(json.dump(2)); }
    // Reads the file to import (a group of its own, in m_store) and says what was guessed.
    // Returns how many characters became '?'; `guessed` says what was guessed.
    size_t ReadImport(const Options& o, const TextOptions& given, InputEncoding encoding, std::string& guessed);
    void Merge(const Options& o, const CString& name);

    ToolOutput& m_output;
    std::unique_ptr<CRecordStore> m_store = std::make_unique<CRecordStore>();
};

int Commands::List(const Options& o) {
    const FolderReport report = ReadFolder(o.folder, m_output, *m_store);
    const int status = report.Faults() ? kStatusDamaged : kStatusDone;
    if (o.json) {
        PrintJson(ReportJson(report));
        return status;
    }
    if (report.list.kind == FileState::noFile) {
        Print("no groups: the folder has no group list (" + std::string(kGroupListFileName) + ")");
        return status;
    }
    Print(std::string(kGroupListFileName) + ": " + DescribeState(report.list) + ", " +
          Plural(report.count, "group", "groups") + (report.count ? " (* the open one)" : ""));
    for (const Finding& finding : report.listFindings)
        Print(std::string(kGroupListFileName) + ": " + finding.cause);
    for (const GroupReport& group : report.groups) {
        std::string line = (group.open ? "* " : "  ") + Shown(group.name) + ": " + DescribeState(group.state);
        if (group.state.kind == FileState::ok)
            line += ", " + Plural(group.records, "record", "records") + ", " +
                    Plural(static_cast<long long>(group.state.size), "byte", "bytes");
        Print(line);
        if (group.state.kind != FileState::ok)
            continue;
        std::string names;
        for (const std::string& name : group.properties)
            names.append(names.empty() ? "" : ", ").append(name);
        Print("    " + Plural(static_cast<long long>(group.properties.size()), "property", "properties") +
              (names.empty() ? "" : ": " + names));
    }
    return status;
}

int Commands::Check(const Options& o) {
    const FolderReport report = ReadFolder(o.folder, m_output, *m_store);
    const int faults = report.Faults(), files = report.FilesRead();
    if (o.json) {
        PrintJson(ReportJson(report));
        return faults ? kStatusDamaged : kStatusDone;
    }
    Print(std::string(kGroupListFileName) + ": " +
          (report.list.kind == FileState::noFile ? "no file: the folder has no groups" : DescribeState(report.list)));
    for (const Finding& finding : report.listFindings)
        Print(std::string(kGroupListFileName) + ": " + finding.cause);
    for (const GroupReport& group : report.groups) {
        // What a crash in the middle of an add leaves, and its mend; none for
        // a name listed twice, which an import refuses (a finding above).
        const std::string mend = group.state.kind == FileState::noFile && !group.nameListedBefore
                                     ? "; if an add was cut short, its mend: " + std::string(kProgram) +
                                           " import FILE --group " + Quoted(group.name)
                                     : "";
        Print(Shown(group.name) + ": " + DescribeState(group.state) + mend);
    }
    // What a crash in the middle of a delete leaves, and its mend.
    for (const CString& name : report.unlisted)
        Print(Shown(name) + ": a group file that the group list does not name (a delete cut short leaves one); "
                            "to list it again: " + kProgram + " salvage " + Quoted(name) + " --to " + Quoted(name));
    for (const CString& line : report.journals)
        Print(Shown(line));
    Print(faults ? Plural(faults, "fault", "faults") + " in " + Plural(files, "file read", "files read")
                 : "all sound: " + Plural(files, "file read", "files read"));
    return faults ? kStatusDamaged : kStatusDone;
}

TextFormat FormatNamed(const std::string& name) {
    return name == "json" ? TextFormat::json : name == "html" ? TextFormat::html : TextFormat::csv;
}

bool DelimiterNamed(const std::string& name, char& delimiter) {
    static const std::pair<const char*, char> kNames[] = {{",", ','},     {"comma", ','}, {";", ';'},
                                                          {"semicolon", ';'}, {"tab", '\t'}, {"\t", '\t'}};
    for (const auto& [spelling, named] : kNames)
        if (name == spelling) {
            delimiter = named;
            return true;
        }
    return false;
}

// The text options the command line gives; what it leaves open stays so
// (encoding: guess, delimiter: 0).
TextOptions Text(const Options& o, const std::vector<std::string>& formats, InputEncoding& encoding) {
    const std::string& chosen = o.format.empty() ? formats.front() : o.format;
    if (std::find(formats.begin(), formats.end(), chosen) == formats.end())
        throw ToolError(kStatusUserError, "--format \"" + chosen + "\": " + formats[0] + ", " + formats[1] +
                                              (formats.size() > 2 ? " or " + formats[2] : ""));
    const TextFormat format = FormatNamed(chosen);
    TextOptions text;
    text.format = format;
    encoding = InputEncoding::guess;
    if (!o.encoding.empty() && !EncodingNamed(o.encoding, encoding))
        throw ToolError(kStatusUserError, "--encoding \"" + o.encoding +
                                              "\": not an encoding this tool knows (utf-8, cp1251, utf-16)");
    text.encoding = encoding == InputEncoding::cp1251 ? TextEncoding::cp1251 : TextEncoding::utf8;
    text.delimiter = 0;
    if (!o.delimiter.empty() && !DelimiterNamed(o.delimiter, text.delimiter))
        throw ToolError(kStatusUserError, "--delimiter \"" + o.delimiter + "\": a comma, a semicolon or tab");
    text.header = !o.noHeader;
    text.bom = o.bom;
    text.replaceUnmappable = o.replaceUnmappable;
    const bool utf8 = encoding == InputEncoding::guess || encoding == InputEncoding::utf8;
    if (format == TextFormat::json && encoding != InputEncoding::guess && !utf8)
        throw ToolError(kStatusUserError, "JSON is always UTF-8: --encoding " + o.encoding + " is for CSV and HTML");
    if (format != TextFormat::csv && (o.noHeader || !o.delimiter.empty()))
        throw ToolError(kStatusUserError, "--delimiter and --no-header are for CSV");
    if (o.bom && (format == TextFormat::json || !utf8))
        throw ToolError(kStatusUserError, "--bom is for CSV and HTML in UTF-8");
    return text;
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

// UTF-8 text as UTF-16 bytes, little- or big-endian.
std::string Utf16Of(std::string_view utf8, bool bigEndian) {
    std::u16string units;
    utf8::utf8to16(utf8.begin(), utf8.end(), std::back_inserter(units));
    std::string bytes(2 * units.size(), '\0');
    for (size_t i = 0; i < units.size(); ++i) {
        bytes[2 * i + (bigEndian ? 1 : 0)] = static_cast<char>(units[i] & 0xFF);
        bytes[2 * i + (bigEndian ? 0 : 1)] = static_cast<char>(units[i] >> 8);
    }
    return bytes;
}

int Commands::Export(const Options& o) {
    InputEncoding encoding;
    TextOptions text = Text(o, {"csv", "json", "html"}, encoding);
    if (text.delimiter == 0)
        text.delimiter = ',';
    // UTF-16: the text is made in UTF-8 and each piece (whole rows) turned into it, after a byte order mark.
    const bool utf16 = encoding == InputEncoding::utf16 || encoding == InputEncoding::utf16le ||
                       encoding == InputEncoding::utf16be;
    const bool bigEndian = encoding == InputEncoding::utf16be;
    if (utf16 && text.format == TextFormat::json)
        throw ToolError(kStatusUserError, "JSON is always UTF-8: --encoding " + o.encoding + " is for CSV and HTML");
    const CString name = Cp1251Argument(o.group, "the group");
    const bool toStandardOutput = o.out.empty() || o.out == "-";
    const CString out = toStandardOutput ? CString() : PathArgument(o.out);
    // Where the file layer would say only that the file was not found.
    if (!toStandardOutput && IsFolderAt(o.out))
        throw ToolError(kStatusUserError, o.out + ": a folder, where the export's file should be");
    if (!toStandardOutput && !IsFolderAt(FolderOfPath(o.out)))
        throw ToolError(kStatusUserError, o.out + ": no such folder");
    // Told only if the save fails: the folder visited below is no place to ask it.
    const std::string unwritable = toStandardOutput ? std::string() : WhyNotWritable(o.out);
    FolderVisit visit;
    Enter(visit, o.folder);
    {
        ToolView view(m_output, *m_store, "reading " + Shown(name));
        ReadWholeGroup(name, *m_store, view);
    }
    bool written = true;
    try {
        const auto write = [&](const auto& put) {
            if (!utf16) {
                ExportGroup(*m_store, name, text, put);
                return;
            }
            put(bigEndian ? "\xFE\xFF" : "\xFF\xFE");
            ExportGroup(*m_store, name, text, [&](std::string_view piece) { put(Utf16Of(piece, bigEndian)); });
        };
        if (toStandardOutput) {
            const bool utf8 = text.encoding == TextEncoding::utf8 && !utf16;
            write([&](std::string_view piece) { Emit(m_output, piece, utf8); });
            return kStatusDone;
        }
        // An export never takes the place of a file of the folder; others are
        // replaced by the safe save: all of it or nothing.
        written = SaveOutsideFolder(out, [&](CFile& file) {
            write([&](std::string_view piece) { file.Write(piece.data(), static_cast<unsigned>(piece.size())); });
        });
    } catch (const ToolError&) {
        throw;
    } catch (const std::runtime_error& e) {
        throw ToolError(kStatusUserError, Quoted(name) + ": " + e.what());
    } catch (const CException& e) {
        // Where the file layer would say only that the file was not found.
        const auto* file = dynamic_cast<const CFileException*>(&e);
        if (file && file->m_cause == CFileException::fileNotFound && !unwritable.empty())
            throw ToolError(kStatusUserError, o.out + ": " + unwritable);
        throw ToolError(kStatusUserError, Shown(e.GetErrorMessage()));
    }
    if (!written)
        throw ToolError(kStatusUserError, o.out + ": a data file of the folder; the export goes elsewhere");
    return kStatusDone;
}

size_t Commands::ReadImport(const Options& o, const TextOptions& given, InputEncoding encoding, std::string& guessed) {
    const std::string shown = InputShown(o.file);
    std::string bytes, cause;
    if (!ReadInput(o.file, bytes, cause, INT_MAX))
        throw ToolError(kStatusUserError, shown + ": " + cause);
    ImportText prepared;
    const TextOptions& text = given;
    try {
        PrepareImport(bytes, text.format, encoding, text.delimiter, text.header, prepared);
        const size_t replaced = ImportPrepared(prepared, text, *m_store);
        guessed = Guessed(prepared);
        return replaced;
    } catch (const ImportError& e) {
        guessed = Guessed(prepared);  // as far as it came, and as the text was read last
        std::string where = shown;
        if (e.Line() > 0)
            where += ":" + std::to_string(e.Line()) + ":" + std::to_string(e.Column());
        std::string what = e.what();
        if (encoding == InputEncoding::utf8 && what.rfind("bad UTF-8", 0) == 0)
            what += "; a file in code page 1251 reads with --encoding cp1251";
        if (!guessed.empty())
            what += "; " + guessed;
        throw ToolError(e.GetKind() == ImportError::malformed ? kStatusDamaged : kStatusUserError, where + ": " + what);
    }
}

// The imported group (m_store) brought into listed group `name`: its records
// added after the group's own (--append), or in the group's place (--replace).
void Commands::Merge(const Options& o, const CString& name) {
    const std::string shown = InputShown(o.file);
    FolderVisit visit;
    Enter(visit, o.folder);
    if (IsFolderHeld())
        ThrowHeld();  // the first thing to say: nothing else matters until the program lets go
    GroupListNames list;
    const FileState listState = ReadListFile(list);
    if (listState.kind == FileState::damaged || listState.kind == FileState::unreadable)
        throw ToolError(kStatusDamaged, std::string(kGroupListFileName) + ": " + DescribeState(listState));
    if (FindGroup(list.Groups(), name) < 0)
        throw ToolError(kStatusUserError, Quoted(name) + ": no such group in the group list (without --append and "
                                                         "--replace, import makes a new group)");
    auto group = std::make_unique<CRecordStore>();
    {
        ToolView view(m_output, *group, "reading " + Shown(name));
        ReadWholeGroup(name, *group, view);
    }
    CRecordStore& imported = *m_store;
    if (o.append) {
        const int properties = std::max(group->m_propertyCount, imported.m_propertyCount);
        for (int i = 0; i < properties; ++i) {
            const auto named = [i](const CRecordStore& store) {
                return i < store.m_propertyCount ? Quoted(store.m_properties[i].name) : std::string("none");
            };
            if (i < group->m_propertyCount && i < imported.m_propertyCount &&
                group->m_properties[i].name == imported.m_properties[i].name)
                continue;
            throw ToolError(kStatusUserError, shown + ": property " + std::to_string(i + 1) + " is " + named(imported) +
                                                  " in the file and " + named(*group) + " in " + Quoted(name) +
                                                  "; --append takes the group's properties in order");
        }
        const int records = group->m_recordCount + imported.m_recordCount;
        if (records > MAX_RECORDS)
            throw ToolError(kStatusUserError, Quoted(name) + ": " + std::to_string(records) + " records, more than the " +
                                                  std::to_string(MAX_RECORDS) + " a group can hold");
        for (int r = 0; r < imported.m_recordCount; ++r)
            for (int c = 0; c < properties; ++c)
                group->m_records[group->m_recordCount + r][c] = imported.m_records[r][c];
        group->m_recordCount = records;
    } else if (FormatNamed(o.format) == TextFormat::csv) {
        // A property the group keeps keeps its tag and width, which CSV does not carry.
        for (int i = 0; i < imported.m_propertyCount; ++i)
            for (int j = 0; j < group->m_propertyCount; ++j)
                if (group->m_properties[j].name == imported.m_properties[i].name) {
                    imported.m_properties[i].tag = group->m_properties[j].tag;
                    imported.m_columnWidths[i] = group->m_columnWidths[j];
                    break;
                }
    }
    CRecordStore& result = o.append ? *group : imported;
    ToolView view(m_output, result, "writing " + Shown(name));
    SaveOverGroup(name, result, view);
    if (o.append)
        Print("appended " + Plural(imported.m_recordCount, "record", "records") + " to " + Quoted(name) + ": " +
              Plural(result.m_recordCount, "record", "records") + " now");
    else
        Print("replaced " + Quoted(name) + ": " + Plural(result.m_propertyCount, "property", "properties") + ", " +
              Plural(result.m_recordCount, "record", "records"));
}

int Commands::Import(const Options& o) {
    std::string format = o.format;
    if (format.empty()) {
        const size_t dot = o.file.rfind('.');
        format = dot != std::string::npos && o.file.substr(dot) == ".json" ? "json" : "csv";
    }
    if (o.append && o.replace)
        throw ToolError(kStatusUserError, "--append and --replace: one or the other");
    InputEncoding encoding;
    Options chosen = o;
    chosen.format = format;
    const TextOptions text = Text(chosen, {"csv", "json"}, encoding);
    const CString name = Cp1251Argument(o.group, "the group");
    const bool merge = o.append || o.replace;
    if (const GroupNameFault fault = CheckGroupName(name); !merge && fault != GroupNameFault::none)
        throw ToolError(kStatusUserError, Quoted(name) + ": " + DescribeNameFault(fault));
    std::string guessed;
    const size_t replaced = ReadImport(o, text, encoding, guessed);
    if (merge) {
        Merge(chosen, name);
    } else {
        FolderVisit visit;
        Enter(visit, o.folder);
        ToolView view(m_output, *m_store, "writing " + Shown(name));
        AddGroup(name, *m_store, view);
        Print("imported " + Quoted(name) + ": " + Plural(m_store->m_propertyCount, "property", "properties") + ", " +
              Plural(m_store->m_recordCount, "record", "records"));
    }
    if (!guessed.empty())
        Note(InputShown(o.file) + ": " + guessed);
    if (replaced > 0)
        Note(InputShown(o.file) + ": " +
             Plural(static_cast<long long>(replaced), "character", "characters") +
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
    // A count beyond the capacity: its first MAX_RECORDS records were read whole.
    const bool beyond = reach.part == Part::recordCount && reach.count > MAX_RECORDS;
    if (state.kind == FileState::damaged) {
        m_store->m_recordCount = reach.wholeRecords;
        const int widths = reach.part == Part::columnWidth ? reach.index : reach.part == Part::end ? MAX_PROPERTIES : 0;
        for (int i = widths; i < m_store->m_propertyCount; ++i)
            m_store->m_columnWidths[i] = kImportedColumnWidth;
    }
    ToolView view(m_output, *m_store, "writing " + Shown(to));
    AddGroup(to, *m_store, view);
    const std::string into = "salvaged " + Quoted(name) + " into " + Quoted(to) + ": ";
    if (state.kind == FileState::ok)
        Print(into + "the file is sound, all " + Plural(records, "record", "records") + " copied");
    else if (beyond)
        Print(into + "the first " + std::to_string(m_store->m_recordCount) + " of " + std::to_string(reach.count) +
              " records recovered, as many as a group holds; the damage begins at byte " + std::to_string(state.offset) +
              ": " + state.cause);
    else
        Print(into + std::to_string(m_store->m_recordCount) + " of " +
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
    "  tolvek-data import friends.csv --group Friends --replace --folder ~/Tolvek\n"
    "FILE and --out may be - for the standard input and output.\n"
    "Exit status: 0 done, 1 a user's error, 2 damaged input.";

void AddFolder(CLI::App& command, Options& o) {
    command.add_option("--folder", o.folder, "the data folder (default: the current directory)")->type_name("FOLDER");
}

void AddTextOptions(CLI::App& command, Options& o, const char* formats, bool import) {
    command.add_option("--format", o.format, std::string("the text's format: ") + formats +
                                                 (import ? " (default: from the file's extension, else csv)" : " (default: csv)"))
        ->type_name("FORMAT");
    command.add_option("--encoding", o.encoding,
                       import ? "utf-8, cp1251 or utf-16, any letter case (default: a byte order mark decides, "
                                "else UTF-8 when the text is valid UTF-8, else cp1251)"
                              : "utf-8, cp1251 or utf-16, any letter case (default: utf-8)")
        ->type_name("ENCODING");
    command.add_option("--delimiter", o.delimiter,
                       import ? "CSV: the field delimiter: \",\" \";\" or tab (default: of those the header line holds, "
                                "the one under which the next rows read alike)"
                              : "CSV: the field delimiter: \",\" \";\" or tab (default: \",\")")
        ->type_name("DELIMITER");
    command.add_flag("--no-header", o.noHeader, "CSV: no header row of property names");
}

// The first argument that is neither a command nor an option of the command
// given, in words; empty when there is none.
std::string UnknownArgument(CLI::App& app, const std::vector<std::string>& arguments) {
    if (arguments.empty())
        return std::string("a command is needed: ") + kCommands;
    const std::string& first = arguments.front();
    const CLI::App* command = nullptr;
    for (const CLI::App* named : app.get_subcommands([&](const CLI::App* sub) { return sub->get_name() == first; }))
        command = named;
    if (first[0] != '-' && !command)
        return "unknown command \"" + first + "\"; the commands: " + kCommands;
    if (first[0] == '-')
        return first == "--help" || first == "-h" || first == "--version" ? "" : "unknown option \"" + first + "\" before the command; the commands: " + kCommands;
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--")
            break;
        if (argument.size() < 2 || argument[0] != '-')
            continue;
        const std::string option = argument.substr(0, argument.find('='));
        if (command->get_option_no_throw(option))
            continue;
        std::string known;
        for (const CLI::Option* o : command->get_options())
            if (!o->get_lnames().empty())
                known.append(known.empty() ? "" : ", ").append("--" + o->get_lnames().front());
        return "unknown option \"" + option + "\" for " + first + "; its options: " + known;
    }
    return "";
}

}  // namespace

int RunTool(const std::vector<std::string>& arguments, ToolOutput& output) {
    Options o;
    CLI::App app(kDescription, kProgram);
    app.footer(kEpilog);
    app.require_subcommand(1);
    app.set_version_flag("--version", kVersion, "the tool's version");

    CLI::App* list = app.add_subcommand("list", "the groups of the folder's group list in order, the open one "
                                                "marked, each with its properties, record count, file size and state; "
                                                "exit status 2 when it reports damage");
    CLI::App* check = app.add_subcommand("check", "reads the group list and every group file and reports each "
                                                  "damage with its byte offset; exit status 0 when all are sound, "
                                                  "2 otherwise. Reads only");
    for (CLI::App* reader : {list, check}) {
        reader->add_option("FOLDER", o.folder, "the data folder (default: the current directory)");
        AddFolder(*reader, o);
        reader->add_flag("--json", o.json, "the same facts as one JSON document, for scripts");
    }

    CLI::App* exportGroup = app.add_subcommand(
        "export", "one group's records, the properties as the header row, as CSV (RFC 4180), JSON or an HTML page");
    exportGroup->add_option("GROUP", o.group, "the group's name")->required();
    AddFolder(*exportGroup, o);
    AddTextOptions(*exportGroup, o, "csv, json or html", false);
    exportGroup->add_option("--out", o.out, "the file to write, - for the standard output (default)")->type_name("FILE");
    exportGroup->add_flag("--bom", o.bom, "UTF-8: a byte order mark first");

    CLI::App* importGroup = app.add_subcommand(
        "import", "makes a new group from a CSV or JSON file (the header row gives the properties) and adds it to "
                  "the group list, or with --append or --replace brings it into a group the list has");
    importGroup->add_option("FILE", o.file, "the CSV or JSON file, - for the standard input")->required();
    importGroup->add_option("--group", o.group, "the group's name")->required()->type_name("NAME");
    AddFolder(*importGroup, o);
    AddTextOptions(*importGroup, o, "csv or json", true);
    importGroup->add_flag("--replace-unmappable", o.replaceUnmappable,
                          "put \"?\" for characters that code page 1251 lacks, instead of refusing the file");
    importGroup->add_flag("--append", o.append,
                          "add the file's records after the group's own; its header must name the group's "
                          "properties in order");
    importGroup->add_flag("--replace", o.replace, "the file's properties and records in place of the group's");

    CLI::App* salvage = app.add_subcommand(
        "salvage", "reads a damaged group file as far as it is readable and writes its properties and the whole "
                   "records read as a new group; the damaged file is left as it is");
    salvage->add_option("GROUP", o.group, "the damaged group")->required();
    salvage->add_option("--to", o.to, "the new group's name")->required()->type_name("NAME");
    AddFolder(*salvage, o);

    const auto fail = [&](const std::string& what) {
        output.Write(Stream::err, std::string(kProgram) + ": " + what + " (see " + kProgram + " --help)\n", true);
        return kStatusUserError;
    };
    if (const std::string unknown = UnknownArgument(app, arguments); !unknown.empty())
        return fail(unknown);
    std::vector<const char*> argv{kProgram};
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    try {
        try {
            app.parse(static_cast<int>(argv.size()), argv.data());
        } catch (const CLI::CallForHelp&) {
            const CLI::App* asked = app.get_subcommands().empty() ? &app : app.get_subcommands().front();
            Emit(output, asked->help(), true);
            return kStatusDone;
        } catch (const CLI::CallForVersion&) {
            Emit(output, std::string(kVersion) + "\n", true);
            return kStatusDone;
        } catch (const CLI::ParseError& e) {
            return fail(e.what());
        }

        Commands commands(output);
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
        if (*e.what())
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
