// tolvek-data import: a CSV or JSON file read into a group: a new one at the
// end of the group list, or with --append or --replace one the list has.
#include "core/table_merge.h"
#include "formats/text_guess.h"
#include "storage/folder_hold.h"
#include "storage/group_files.h"
#include "tools/arguments.h"
#include "tools/group_folder.h"
#include "tools/tool_error.h"
#include "tools/tool_view.h"
#include "tools/words.h"

#include <climits>
#include <memory>

namespace {

// What the command line asks of the file's reading.
struct ImportRequest {
    std::string file;
    CString group;
    ReadOptions options;
    EncodingAsked encoding = EncodingAsked::guess;
    // At most one of append and replace is set, and missingEmpty only along with append; Request
    // refuses other mixes. With neither set, the import makes a new group.
    bool append = false, replace = false, missingEmpty = false;
};

// Settles all that can be judged from the command line alone, so that a wrong mix of options is
// refused before the input is read or the folder entered.
ImportRequest Request(const CommandLine& line) {
    ImportRequest request;
    request.file = line.Argument(0);
    // The file's name is passed along so that its extension can decide the format when --format is
    // not given. The checks below depend on the format found here.
    request.options.format = FormatArgument(line, {TextFormat::csv, TextFormat::json}, request.file);
    request.append = line.Has("--append");
    request.replace = line.Has("--replace");
    request.missingEmpty = line.Has("--missing-empty");
    if (request.append && request.replace)
        throw ToolError(kStatusUserError, "--append and --replace: one or the other");
    if (request.missingEmpty && !request.append)
        throw ToolError(kStatusUserError, "--missing-empty is for --append");
    request.encoding = EncodingArgument(line);
    const bool csv = request.options.format == TextFormat::csv;
    // JSON passes with no --encoding, which arrives as a guess, or with UTF-8 named outright;
    // another choice is refused rather than ignored.
    if (!csv && request.encoding != EncodingAsked::guess && request.encoding != EncodingAsked::utf8)
        throw ToolError(kStatusUserError, "JSON is always UTF-8: --encoding " + line.Value("--encoding") +
                                              " is for CSV");
    if (!csv && (line.Has("--no-header") || line.Has("--delimiter")))
        throw ToolError(kStatusUserError, "--delimiter and --no-header are for CSV");
    request.options.delimiter = DelimiterArgument(line);
    request.options.header = !line.Has("--no-header");
    request.options.replaceUnmappable = line.Has("--replace-unmappable");
    // The option table has no way to mark an option as required, so this is checked by hand. A
    // CommandLineError carries the command's name, as the parser's own errors do.
    if (!line.Has("--group"))
        throw CommandLineError("import needs its --group NAME", "import");
    request.group = Cp1251Argument(line.Value("--group"), "the group");
    // The rules for names are applied only to a group about to be made. With --append or --replace
    // the name has to be in the group list already, which Merge checks, so a listed name is not
    // turned away here for breaking them.
    if (const GroupNameFault fault = CheckGroupName(request.group);
        !request.append && !request.replace && fault != GroupNameFault::none)
        throw ToolError(kStatusUserError, Quoted(request.group) + ": " + DescribeNameFault(fault));
    return request;
}

// Reads the file into the store; returns how many characters became '?'.
// What was found of the text stays in context.Prepared(). The bytes are kept
// in `bytes`, which the prepared text may point into.
size_t ReadFile(const ImportRequest& request, CommandContext& context, std::string& bytes, CRecordStore& store) {
    const std::string shown = InputShown(request.file);
    std::string cause;
    // INT_MAX is the limit handed to the reader for the size of the input.
    if (!ReadInput(request.file, bytes, cause, INT_MAX))
        throw ToolError(kStatusUserError, shown + ": " + cause);
    // Set before the text is prepared, so that a fault thrown by either of the next two steps can
    // be said with the file's name and its place in the text.
    context.SetText({shown, request.encoding, true});
    PreparedText& prepared = context.Prepared();
    PrepareText(bytes, request.options, request.encoding, prepared);
    const size_t replaced = ReadPrepared(prepared, store.Table(), store.m_columnWidths);
    // Reached only when both steps succeeded. From here on a fault concerns the folder or the
    // group, and must not be reported as a place in the input file. Only the source is cleared;
    // the prepared text stays, and RunImport takes the guess from it.
    context.SetText({});
    return replaced;
}

// The file's records after those of the group, each column under the
// property of its name.
void Append(const ImportRequest& request, CRecordStore& group, CRecordStore& imported) {
    const std::string shown = InputShown(request.file);
    // What match.at counts depends on the fault: for an extra column it is an index into the
    // file's properties, for a missing one into the group's. Mixing them up would name the wrong
    // property.
    const ColumnMatch match = MatchColumnsByName(group.Table(), imported.Table());
    if (match.fault == ColumnMatch::extraColumn)
        throw ToolError(kStatusUserError, shown + ": its column " + Quoted(imported.m_properties[match.at].name) +
                                              " is no property of " + Quoted(request.group));
    // With --missing-empty this fault is let through, and the same match then goes on to
    // AppendRecords.
    if (match.fault == ColumnMatch::missingProperty && !request.missingEmpty)
        throw ToolError(kStatusUserError, shown + ": no column for the property " +
                                              Quoted(group.m_properties[match.at].name) + " of " +
                                              Quoted(request.group) + " (--missing-empty leaves it empty)");
    // A false result means that the two record counts together exceed MAX_RECORDS. It is thrown
    // before Merge saves anything, so the group's file is left as it was.
    if (!AppendRecords(group.Table(), imported.Table(), match.columnOf))
        throw ToolError(kStatusUserError, Quoted(request.group) + ": " +
                                              std::to_string(group.m_recordCount + imported.m_recordCount) +
                                              " records, more than the " + std::to_string(MAX_RECORDS) +
                                              " a group can hold");
}

// The file brought into listed group `request.group`: its records added after
// the group's own (--append), or in the group's place (--replace).
void Merge(const ImportRequest& request, const std::string& folder, CommandContext& context, CRecordStore& imported) {
    FolderVisit visit;
    EnterFolder(visit, folder);
    if (IsFolderHeld())
        ThrowHeld();  // the first thing to say: nothing else matters until the program lets go
    GroupListNames list;
    const FileState listState = ReadListFile(list);
    // A list that cannot be read in full is a matter of damage, with its own status, and must not
    // pass for one that merely lacks the group. A folder with no list file goes on to the lookup
    // below.
    if (listState.kind == FileState::damaged || listState.kind == FileState::unreadable)
        throw ToolError(kStatusDamaged, std::string(kGroupListFileName) + ": " + DescribeState(listState));
    if (FindGroup(list.Groups(), request.group) < 0)
        throw ToolError(kStatusUserError, Quoted(request.group) + ": no such group in the group list (without "
                                                                  "--append and --replace, import makes a new group)");
    // The old group is read for --replace too, because a CSV file's kept properties take their
    // tags and widths from it.
    const auto group = std::make_unique<CRecordStore>();
    {
        // The inner block ends the reading view before the view for writing is made, which may be
        // on the other store.
        ToolView view(context, *group, "reading " + Shown(request.group));
        ReadWholeGroup(request.group, *group, view);
    }
    if (request.append)
        Append(request, *group, imported);
    else if (request.options.format == TextFormat::csv)  // CSV carries no tags and widths: a property kept keeps them
        KeepTagsAndWidthsByName(imported.Table(), imported.m_columnWidths, group->Table(), group->m_columnWidths);
    // An append has grown the group's own store, while a replace saves the imported one. With 10
    // records in the group and 3 in the file, an append saves and reports 13, a replace 3.
    CRecordStore& result = request.append ? *group : imported;
    ToolView view(context, result, "writing " + Shown(request.group));
    SaveOverGroup(request.group, result, view);
    if (request.append)
        context.Print("appended " + Plural(imported.m_recordCount, "record", "records") + " to " +
                      Quoted(request.group) + ": " + Plural(result.m_recordCount, "record", "records") + " now");
    else
        context.Print("replaced " + Quoted(request.group) + ": " +
                      Plural(result.m_propertyCount, "property", "properties") + ", " +
                      Plural(result.m_recordCount, "record", "records"));
}

// The input is read and parsed in full before the folder is entered, so a file that does not parse
// leaves the folder untouched. Notes about the text come last, after the save, and so appear only
// for an import that succeeded.
int RunImport(const CommandLine& line, CommandContext& context) {
    const ImportRequest request = Request(line);
    const auto store = std::make_unique<CRecordStore>();
    std::string bytes;
    const size_t replaced = ReadFile(request, context, bytes, *store);
    // A copy, kept for the note at the end.
    const TextGuess guess = context.Prepared().guess;
    if (request.append || request.replace) {
        Merge(request, FolderArgument(line), context, *store);
    } else {
        FolderVisit visit;
        EnterFolder(visit, FolderArgument(line));
        ToolView view(context, *store, "writing " + Shown(request.group));
        AddGroup(request.group, *store, view);
        context.Print("imported " + Quoted(request.group) + ": " +
                      Plural(store->m_propertyCount, "property", "properties") + ", " +
                      Plural(store->m_recordCount, "record", "records"));
    }
    const std::string shown = InputShown(request.file);
    // An empty description means there is nothing worth telling, and no note is written.
    if (const std::string guessed = DescribeGuess(guess, request.options.format == TextFormat::csv);
        !guessed.empty())
        context.Note(shown + ": " + guessed);
    // Replaced characters are told in a note but do not change the exit status: the user asked for
    // them with --replace-unmappable.
    if (replaced > 0)
        context.Note(shown + ": " + Plural(static_cast<long long>(replaced), "character", "characters") +
                     " without a code page 1251 form became \"?\"");
    return kStatusDone;
}

}  // namespace

const Command& ImportCommand() {
    static const Command command{
        {"import",
         "Makes a new group from a CSV or JSON file (the header row, or the keys of the first record, give the "
         "properties) and adds it to the end of the group list, or with --append or --replace brings it into a "
         "group the list has.",
         {{"FILE", "the CSV or JSON file, - for the standard input", true}},
         {{"--group", 'g', "NAME", "the group's name"},
          {"--folder", 0, "FOLDER", "the data folder (default: the current directory)"},
          {"--format", 'f', "FORMAT", "csv or json (default: from the file's extension, any letter case, else csv)"},
          {"--encoding", 0, "ENCODING",
           "utf-8, cp1251, utf-16, utf-16le or utf-16be, any letter case (default: a byte order mark decides; else "
           "zero bytes in every second place are UTF-16, valid UTF-8 is UTF-8, a text of no UTF-8 cp1251)"},
          {"--delimiter", 0, "DELIMITER",
           "CSV: the field delimiter: \",\" \";\" or tab (also \\t) (default: a first line \"sep=X\", else of those the "
           "header line holds, the one under which the next rows read alike)"},
          {"--no-header", 0, nullptr, "CSV: no header row of property names"},
          {"--replace-unmappable", 0, nullptr,
           "put \"?\" for characters that code page 1251 lacks, instead of refusing the file"},
          {"--append", 0, nullptr,
           "add the file's records after the group's own, each column under the property of its name (letter case "
           "aside, in any order)"},
          {"--missing-empty", 0, nullptr, "with --append: a property the file has no column for is left empty"},
          {"--replace", 0, nullptr, "the file's properties and records in place of the group's"}}},
        RunImport};
    return command;
}
