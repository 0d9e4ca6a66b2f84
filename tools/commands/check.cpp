// tolvek-data check: the group list and every group file read, each damage
// reported with its byte offset and cause, and what a crash left in the
// folder (and what no file of the program can be), each with its mend.
#include "tools/arguments.h"
#include "tools/folder_report.h"
#include "tools/tool_error.h"
#include "tools/words.h"

#include <memory>

namespace {

// The mend is left out together with its lead when there is none, so such a finding ends at its
// cause.
void PrintFinding(CommandContext& context, const FindingWords& words) {
    context.Print(words.file + ": " + words.cause + (words.mend.empty() ? "" : "; " + std::string(words.mendLead) + ": " + words.mend));
}

// Everything is gathered into one FolderReport first and only then printed, so the text and the
// JSON tell of the same reading. With --quiet, Print writes nothing and the exit status alone
// carries the result.
int RunCheck(const CommandLine& line, CommandContext& context) {
    const auto store = std::make_unique<CRecordStore>();
    const FolderReport report = ReadFolder(FolderArgument(line, true), context, *store);
    const int faults = report.Faults(), files = report.FilesRead();
    // Settled before the output form is chosen, so that --json returns the same status as the
    // text.
    const int status = faults ? kStatusDamaged : kStatusDone;
    if (line.Has("--json")) {
        context.Print(ReportJson(report).dump(2));
        return status;
    }
    // A missing list file gets words of its own here, since it means a folder without groups.
    context.Print(std::string(kGroupListFileName) + ": " +
                  (report.list.kind == FileState::noFile ? "no file: the folder has no groups"
                                                         : DescribeState(report.list)));
    for (const ListFinding& finding : report.listFindings)
        context.Print(std::string(kGroupListFileName) + ": " + finding.cause);
    for (const GroupReport& group : report.groups) {
        // The mend is worded as a condition because it applies only if an add was cut short; an
        // empty one adds nothing to the group's line.
        const std::string mend = MendOfGroup(group);
        context.Print(Shown(group.name) + ": " + DescribeState(group.state) +
                      (mend.empty() ? "" : "; if an add was cut short, its mend: " + mend));
    }
    for (const GroupReport& group : report.unlisted)
        PrintFinding(context, DescribeUnlisted(group));
    for (const FolderFinding& finding : report.findings)
        PrintFinding(context, DescribeFinding(finding));
    for (const CString& line : report.journals)
        context.Print(Shown(line));
    // The same count that sets the exit status picks this last line, so "all sound" goes with
    // status 0 and a number of faults with status 2.
    context.Print(faults ? Plural(faults, "fault", "faults") + " in " + Plural(files, "file read", "files read")
                         : "all sound: " + Plural(files, "file read", "files read"));
    return status;
}

}  // namespace

const Command& CheckCommand() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for the callers.
    static const Command command{
        {"check",
         "Reads the group list and every group file and reports each damage with its byte offset and cause, and "
         "what a crash left in the folder, each with the command that mends it. Exit status 0 when all are sound, "
         "2 otherwise. Reads only.",
         {{"FOLDER", "the data folder (default: the current directory)", false}},
         {{"--folder", 0, "FOLDER", "the data folder (default: the current directory)"},
          {"--json", 0, nullptr, "the same facts as one JSON document, for scripts, each finding with its mend"}}},
        RunCheck};
    return command;
}
