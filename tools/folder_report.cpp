/*
 * Reads a data folder into a FolderReport and puts that report into words and JSON. ReadFolder
 * enters the folder, reads the group list, sorts the folder's findings and reads the group files
 * one after another into the caller's one store, keeping of each only what the report shows. The
 * counts and ReportJson then work from the finished report. DescribeFinding supplies the cause and
 * the mend of the folder's findings, so the wording has one source.
 */
#include "tools/folder_report.h"

#include "storage/journal.h"
#include "tools/platform.h"
#include "tools/tool_error.h"
#include "tools/tool_view.h"
#include "tools/words.h"

#include "storage/group_files.h"

namespace {

using Json = nlohmann::ordered_json;

// The group list's own faults that its codec reads past: a name listed twice
// (letter case aside, as the file system sees names) and an open group's
// number outside the list.
std::vector<ListFinding> ListFindings(GroupListNames& list) {
    std::vector<ListFinding> findings;
    // With 3 groups the valid numbers are 0 to 2. An empty list is passed over, as no number could
    // lie inside it.
    if (list.count > 0 && (list.current < 0 || list.current >= list.count))
        findings.push_back({4, "the open group's number is " + std::to_string(list.current) + ", outside the " +
                                   Plural(list.count, "group", "groups") + " of the list"});
    for (int i = 1; i < list.count; ++i) {
        for (int j = 0; j < i; ++j) {
            // Each earlier name is passed as a list of one, so that IsListed decides what counts
            // as the same name and the loop still learns which group has it.
            int32_t one = 1;
            if (!IsListed(GroupList{list.names + j, &one}, list.names[i]))
                continue;
            findings.push_back({std::nullopt, "group " + std::to_string(i + 1) + " (" + Quoted(list.names[i]) +
                                                  ") has the name of group " + std::to_string(j + 1) + " (" +
                                                  Quoted(list.names[j]) + ")"});
            // Only the first match is reported: three groups of one name give two findings, both
            // pointing at group 1.
            break;
        }
    }
    return findings;
}

// A group's file read as the main window reads it, and what a report says of it.
GroupReport ReadGroup(const CString& name, CommandContext& context, CRecordStore& store) {
    // The store is overwritten by the next read, so whatever the report needs of it is copied out
    // here.
    GroupReport group;
    group.name = name;
    GroupFileReach reach;
    {
        ToolView view(context, store, "reading " + Shown(name));
        group.state = ReadGroupFile(name, store, view, reach);
    }
    // Reading ended at reach.offset: a file of 1010 bytes whose group ends at 1000 becomes damaged
    // at byte 1000, with 10 bytes after the end. This must come before the check below, so that
    // such a group reports no records or properties.
    if (group.state.kind == FileState::ok && group.state.size > reach.offset) {
        // The program reads such a file whole, and its next save drops the rest.
        group.state = {FileState::damaged,
                       Plural(static_cast<long long>(group.state.size - reach.offset), "byte", "bytes") +
                           " after the group's end",
                       reach.offset, group.state.size};
    }
    if (group.state.kind == FileState::ok) {
        group.records = store.m_recordCount;
        for (int p = 0; p < store.m_propertyCount; ++p)
            group.properties.push_back(Shown(store.m_properties[p].name));
    }
    return group;
}

// These words are the "state" values in the JSON, so scripts may compare against them.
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

// The "kind" values of the JSON's findings; changing one changes what scripts read.
const char* KindName(FolderFinding::Kind kind) {
    switch (kind) {
    case FolderFinding::Kind::unlistedGroupFile:
        return "unlisted group file";
    case FolderFinding::Kind::saveLeftover:
        return "save leftover";
    case FolderFinding::Kind::renamePassage:
        return "rename passage";
    case FolderFinding::Kind::renameNote:
        return "rename note";
    case FolderFinding::Kind::caseTwins:
        return "names alike but for letter case";
    case FolderFinding::Kind::notAFile:
        return "not a file";
    }
    return "";
}

// Keys that do not apply are left out, not set to null. GroupJson and ListJson add their own keys
// around these.
Json StateJson(const FileState& state) {
    Json json;
    json["state"] = StateName(state.kind);
    if (state.kind == FileState::damaged)
        json["offset"] = state.offset;
    if (!state.cause.empty())
        json["cause"] = state.cause;
    // No size for a missing file or a bad name, as no file was read there.
    if (state.kind == FileState::ok || state.kind == FileState::damaged || state.kind == FileState::unreadable)
        json["size"] = state.size;
    return json;
}

Json GroupJson(const GroupReport& group) {
    Json one;
    one["name"] = Shown(group.name);
    one["open"] = group.open;
    // Merges the state's keys in after "name" and "open"; ordered_json keeps the order of
    // insertion.
    one.update(StateJson(group.state));
    if (group.state.kind == FileState::ok) {
        one["records"] = group.records;
        one["properties"] = group.properties;
    }
    // The key is left out when there is no mend, whereas FindingJson writes null.
    if (const std::string mend = MendOfGroup(group); !mend.empty())
        one["mend"] = mend;
    return one;
}

Json FindingJson(const char* kind, const FindingWords& words) {
    Json one;
    one["file"] = words.file;
    one["kind"] = kind;
    one["cause"] = words.cause;
    one["mend"] = words.mend.empty() ? Json(nullptr) : Json(words.mend);
    return one;
}

Json ListJson(const FolderReport& report) {
    Json list = StateJson(report.list);
    list["file"] = kGroupListFileName;
    if (report.list.kind != FileState::noFile) {
        // "open" is here the group's number counted from 0, while in a group's own object it is
        // true or false.
        list["groups"] = report.count;
        list["open"] = report.current;
    }
    Json findings = Json::array();
    for (const ListFinding& finding : report.listFindings) {
        Json one;
        one["offset"] = finding.offset ? Json(*finding.offset) : Json(nullptr);
        one["cause"] = finding.cause;
        findings.push_back(one);
    }
    list["findings"] = findings;
    return list;
}

std::string ToolCommand(const std::string& words) { return std::string(kProgram) + " " + words; }

}  // namespace

// Damaged and unreadable files count too. A sound list, three groups of which one has no file, and
// one unlisted file make 1 + 2 + 1 = 4.
int FolderReport::FilesRead() const {
    int files = list.kind != FileState::noFile;
    for (const GroupReport& group : groups)
        files += group.state.kind != FileState::noFile && group.state.kind != FileState::badName;
    return files + static_cast<int>(unlisted.size());
}

int FolderReport::Faults() const {
    // A missing list is no fault, but a listed group without its file is one. An unlisted file
    // counts once whatever its state, and so does each journal line.
    int faults = (list.kind == FileState::damaged || list.kind == FileState::unreadable) +
                 static_cast<int>(listFindings.size());
    for (const GroupReport& group : groups)
        faults += group.state.kind != FileState::ok;
    // A save's leftover holds nothing anyone needs, and goes by itself.
    for (const FolderFinding& finding : findings)
        faults += finding.kind != FolderFinding::Kind::saveLeftover;
    return faults + static_cast<int>(unlisted.size() + journals.size());
}

FolderReport ReadFolder(const std::string& folder, CommandContext& context, CRecordStore& store) {
    // Comes first because the reads below take bare names and no folder path.
    FolderVisit visit;
    if (!visit.Enter(folder))
        throw ToolError(kStatusUserError, folder + ": no data folder that can be entered");
    FolderReport report;
    GroupListNames list;
    report.list = ReadListFile(list);
    report.count = list.count;
    report.current = list.current;
    report.journals = DescribeJournals();
    // Only a list read whole tells which group files it does not name (a
    // delete cut short leaves one).
    const bool readWhole = report.list.kind == FileState::ok || report.list.kind == FileState::noFile;
    // Unlisted group files go to report.unlisted and never to report.findings, so Faults and
    // ReportJson can add up both without counting a file twice.
    for (const FolderFinding& finding : FindFolderFindings(readWhole)) {
        if (finding.kind == FolderFinding::Kind::unlistedGroupFile)
            report.unlisted.push_back(ReadGroup(finding.name, context, store));
        else
            report.findings.push_back(finding);
    }
    // Leaves only after the folder's findings are gathered, so unlisted files and leftovers are
    // reported even without a list.
    if (report.list.kind == FileState::noFile)
        return report;
    report.listFindings = ListFindings(list);
    for (int i = 0; i < list.count; ++i) {
        GroupReport group = ReadGroup(list.names[i], context, store);
        // A current number outside the list marks no group as open; ListFindings reports it
        // instead.
        group.open = i == list.current;
        // A count of i limits the search to the names before this one: for i = 2 it looks at names
        // 0 and 1. MendOfGroup relies on the result.
        int32_t earlier = i;
        group.nameListedBefore = IsListed(GroupList{list.names, &earlier}, list.names[i]);
        report.groups.push_back(std::move(group));
    }
    return report;
}

FindingWords DescribeFinding(const FolderFinding& finding) {
    using Kind = FolderFinding::Kind;
    using Note = GroupListOnDisk::RenameNote;
    const std::string file = Shown(finding.name);
    switch (finding.kind) {
    case Kind::unlistedGroupFile:
        // Salvage into the group's own name lists a sound file again; a damaged one has to go into
        // another name.
        return {file, "a group file that the group list does not name (a delete cut short leaves one)",
                ToolCommand("salvage " + Quoted(finding.name) + " --to " + Quoted(finding.name)), "to list it again"};
    case Kind::saveLeftover:
        return {file, "a save's temporary file that a crash left, no fault: the next start of Tolvek or the tool's "
                      "next write in this folder removes it", ""};
    case Kind::renamePassage:
        return {file, "the passage file of a rename by letter case that a crash cut short; the next start of "
                      "Tolvek brings it to its name", ""};
    case Kind::renameNote:
        // A damaged note is the one case that the user must clear by hand, so it is told apart
        // before the notes that a later start brings to an end.
        if (finding.note == Note::damaged)
            return {file, "the note of a rename that a crash cut short, damaged (or a folder in its place): no start "
                          "reads it, and listed groups without their file stay listed; delete it once their files "
                          "are in place", ""};
        // The std::string is needed: the choice below yields a plain pointer, and two of those
        // cannot be added.
        return {file, std::string("the note of a rename that a crash cut short") +
                          (finding.note == Note::unread ? ", which another program holds open" : "") +
                          "; the next start of Tolvek that can read it brings the rename to its end", ""};
    case Kind::caseTwins:
        // The command acts on the second file, and its deletion comes after the salvage because
        // the salvage reads from it. NEW_NAME is for the user to fill in.
        return {file + " and " + Shown(finding.other),
                "two files whose names differ only in letter case: Windows and Tolvek see one of them",
                ToolCommand("salvage " + Quoted(finding.other) + " --to NEW_NAME") + " (then delete " +
                    Shown(finding.other) + ")",
                "to keep the second as a group of its own"};
    case Kind::notAFile:
        // The one case that uses finding.fileKind.
        return {file, DescribeKind(finding.fileKind) + ", which no file of the program can be; no command opens it",
                ""};
    }
    return {file, "", "", ""};
}

// Rebuilds a finding from the name, as ReadFolder keeps only the group's report. The other values
// are fillers that the unlisted case does not read.
FindingWords DescribeUnlisted(const GroupReport& group) {
    return DescribeFinding({FolderFinding::Kind::unlistedGroupFile, group.name, CString(), FileKind::file,
                            GroupListOnDisk::RenameNote::none});
}

std::string MendOfGroup(const GroupReport& group) {
    // What a crash in the middle of an add leaves, and its mend; none for a
    // name listed twice, which an import refuses (a finding of the list).
    if (group.state.kind != FileState::noFile || group.nameListedBefore)
        return "";
    // FILE is for the user to fill in; the group's name is given as the list has it.
    return ToolCommand("import FILE --group " + Quoted(group.name));
}

Json ReportJson(const FolderReport& report) {
    Json groups = Json::array(), unlisted = Json::array(), findings = Json::array();
    for (const GroupReport& group : report.groups)
        groups.push_back(GroupJson(group));
    // An unlisted file appears twice: by name under "unlisted", and with its cause and mend under
    // "findings". What was read of its state and records is not written.
    for (const GroupReport& group : report.unlisted) {
        unlisted.push_back(Shown(group.name));
        findings.push_back(FindingJson(KindName(FolderFinding::Kind::unlistedGroupFile), DescribeUnlisted(group)));
    }
    for (const FolderFinding& finding : report.findings)
        findings.push_back(FindingJson(KindName(finding.kind), DescribeFinding(finding)));
    Json json;
    json["list"] = ListJson(report);
    json["groups"] = groups;
    json["unlisted"] = unlisted;  // group files that the list does not name
    json["findings"] = findings;
    Json journals = Json::array();
    for (const CString& line : report.journals)
        journals.push_back(Shown(line));
    json["journals"] = journals;  // a journal's line each, with its mend
    json["files read"] = report.FilesRead();
    // Need not equal the length of "findings": a folder whose only finding is a save's leftover
    // shows one entry and 0 faults, while faulty groups, the list's faults and journal lines count
    // without an entry there.
    json["faults"] = report.Faults();
    return json;
}
