// tolvek-data list: the groups of the group list in order, the open one
// marked, each with its state, record count, file size and properties; then
// the group files that the list does not name, marked too.
#include "tools/arguments.h"
#include "tools/folder_report.h"
#include "tools/tool_error.h"
#include "tools/words.h"

#include <memory>

namespace {

// A group's lines: its state, and when it was read whole its properties.
void PrintGroup(CommandContext& context, const GroupReport& group, const char* mark) {
    // The state is told for every group, but the counts only for one that was read whole, since
    // otherwise there are no full figures to give. That is also why the property line is skipped
    // then.
    std::string line = mark + Shown(group.name) + ": " + DescribeState(group.state);
    if (group.state.kind == FileState::ok)
        line += ", " + Plural(group.records, "record", "records") + ", " +
                Plural(static_cast<long long>(group.state.size), "byte", "bytes");
    context.Print(line);
    if (group.state.kind != FileState::ok)
        return;
    std::string names;
    for (const std::string& name : group.properties)
        names.append(names.empty() ? "" : ", ").append(name);
    // A group without properties shows just the count, with no colon after it.
    context.Print("    " + Plural(static_cast<long long>(group.properties.size()), "property", "properties") +
                  (names.empty() ? "" : ": " + names));
}

// Works from the same FolderReport as the check command, but prints the groups' contents where
// check prints mends.
int RunList(const CommandLine& line, CommandContext& context) {
    const auto store = std::make_unique<CRecordStore>();
    const FolderReport report = ReadFolder(FolderArgument(line, true), context, *store);
    // Damage anywhere in the report sets the status, for the JSON and the text alike, even though
    // the list itself is still printed.
    const int status = report.Faults() ? kStatusDamaged : kStatusDone;
    if (line.Has("--json")) {
        context.Print(ReportJson(report).dump(2));
        return status;
    }
    // This piece begins with a comma and a space so that it can follow "(* the open one". When the
    // list has no groups, that part is dropped and unlisted + 2 steps over those two characters,
    // giving "(? a group file that the list does not name)". With no unlisted files the string is
    // empty, and the mark "?" is not explained.
    const char* unlisted = report.unlisted.empty() ? "" : ", ? a group file that the list does not name";
    if (report.list.kind == FileState::noFile)
        context.Print("no groups: the folder has no group list (" + std::string(kGroupListFileName) + ")");
    else
        context.Print(std::string(kGroupListFileName) + ": " + DescribeState(report.list) + ", " +
                      Plural(report.count, "group", "groups") +
                      (report.count ? std::string(" (* the open one") + unlisted + ")"
                                    : *unlisted ? std::string(" (") + (unlisted + 2) + ")" : ""));
    for (const ListFinding& finding : report.listFindings)
        context.Print(std::string(kGroupListFileName) + ": " + finding.cause);
    // Both marks are two characters wide, so the names line up whether or not a group is the open
    // one.
    for (const GroupReport& group : report.groups)
        PrintGroup(context, group, group.open ? "* " : "  ");
    // These come after all the listed groups, as they have no place in the list's order.
    for (const GroupReport& group : report.unlisted)
        PrintGroup(context, group, "? ");
    return status;
}

}  // namespace

const Command& ListCommand() {
    static const Command command{
        {"list",
         "The groups of the folder's group list in order, the open one marked *, each with its state, record count, "
         "file size and properties; then the group files that the list does not name, marked ?. Exit status 2 when "
         "it reports damage. Reads only.",
         {{"FOLDER", "the data folder (default: the current directory)", false}},
         {{"--folder", 0, "FOLDER", "the data folder (default: the current directory)"},
          {"--json", 0, nullptr, "the same facts as one JSON document, for scripts"}}},
        RunList};
    return command;
}
