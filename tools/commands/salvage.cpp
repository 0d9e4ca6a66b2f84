// tolvek-data salvage: a damaged group file read as far as it is readable,
// its properties and every whole record read written as a new group; the
// damaged file left as it is. A sound file that no list names is listed
// again under its own name.
#include "tools/arguments.h"
#include "tools/group_folder.h"
#include "tools/tool_error.h"
#include "tools/tool_view.h"
#include "tools/words.h"

#include <memory>

namespace {

using Part = GroupFileReach::Part;

// What the salvage says it recovered.
std::string Recovered(const CString& name, const CString& to, const FileState& state, const GroupFileReach& reach,
                      int records, int kept) {
    const std::string into = "salvaged " + Quoted(name) + " into " + Quoted(to) + ": ";
    if (state.kind == FileState::ok)
        return into + "the file is sound, all " + Plural(records, "record", "records") + " copied";
    const std::string damage = "the damage begins at byte " + std::to_string(state.offset) + ": " + state.cause;
    // A count beyond the capacity: its first MAX_RECORDS records were read whole.
    if (reach.part == Part::recordCount && reach.count > MAX_RECORDS)
        return into + "the first " + std::to_string(kept) + " of " + std::to_string(reach.count) +
               " records recovered, as many as a group holds; " + damage;
    return into + std::to_string(kept) + " of " +
           (reach.part == Part::recordCount ? std::string("its") : std::to_string(records)) + " records recovered; " +
           damage;
}

int RunSalvage(const CommandLine& line, CommandContext& context) {
    if (!line.Has("--to"))
        throw CommandLineError("salvage needs its --to NAME", "salvage");
    const CString name = Cp1251Argument(line.Argument(0), "the group");
    const CString to = Cp1251Argument(line.Value("--to"), "the new group");
    FolderVisit visit;
    EnterFolder(visit, FolderArgument(line));
    const auto store = std::make_unique<CRecordStore>();
    GroupFileReach reach;
    FileState state;
    {
        ToolView view(context, *store, "reading " + Shown(name));
        state = ReadGroupFile(name, *store, view, reach);
    }
    if (state.kind != FileState::ok && state.kind != FileState::damaged)
        throw ToolError(kStatusUserError, Quoted(name) + ": " +
                                              (state.kind == FileState::noFile ? "no such group file" : DescribeState(state)));
    if (state.kind == FileState::damaged && reach.part < Part::recordCount)
        throw ToolError(kStatusDamaged, Quoted(name) + ": nothing to salvage, the properties are damaged: " +
                                            DescribeState(state));
    if (to == name) {
        // A sound group file that no list names is listed again as it is.
        if (state.kind != FileState::ok)
            throw ToolError(kStatusUserError, Quoted(name) + ": a damaged file is salvaged into a group of another name");
        ListGroupFileAgain(name);
        context.Print("listed " + Quoted(name) + " again: " + Plural(store->m_recordCount, "record", "records"));
        return kStatusDone;
    }
    const int records = store->m_recordCount;
    if (state.kind == FileState::damaged) {
        store->m_recordCount = reach.wholeRecords;
        const int widths = reach.part == Part::columnWidth ? reach.index : reach.part == Part::end ? MAX_PROPERTIES : 0;
        for (int i = widths; i < store->m_propertyCount; ++i)
            store->m_columnWidths[i] = kNewColumnWidth;
    }
    ToolView view(context, *store, "writing " + Shown(to));
    AddGroup(to, *store, view);
    context.Print(Recovered(name, to, state, reach, records, store->m_recordCount));
    return kStatusDone;
}

}  // namespace

const Command& SalvageCommand() {
    static const Command command{
        {"salvage",
         "Reads a damaged group file as far as it is readable and writes its properties and the whole records read "
         "as a new group; the damaged file is left as it is. With the group's own name, lists a sound group file "
         "that the list does not name again, as it is.",
         {{"GROUP", "the damaged group (its file's name)", true}},
         {{"--to", 't', "NAME", "the new group's name"},
          {"--folder", 0, "FOLDER", "the data folder (default: the current directory)"}}},
        RunSalvage};
    return command;
}
