#pragma once
// What list and check read of a data folder: the group list, every listed
// group's file, the group files the list does not name, and the folder's
// findings (storage/folder_findings.h), each in words with the command that
// mends it, and all of it as one JSON document for scripts.
#include "storage/folder_findings.h"
#include "tools/command.h"
#include "tools/group_folder.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

// A fact about the group list beyond its own state: where (when a byte can be named) and why.
struct ListFinding {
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
    std::vector<ListFinding> listFindings;
    std::vector<GroupReport> groups;
    std::vector<GroupReport> unlisted;    // group files that the list does not name, read as groups
    std::vector<FolderFinding> findings;  // the folder's others: leftovers, names alike, what is no file
    std::vector<CString> journals;        // a journal's line each, with its mend (storage/journal.h)

    // Files read (a list or group that is no file, or no file name, is none),
    // and the faults among them and the findings (a save's leftover is none).
    int FilesRead() const;
    int Faults() const;
};

FolderReport ReadFolder(const std::string& folder, CommandContext& context, CRecordStore& store);

// A finding in words: the file it is about, why it is one, and the command
// that mends it (empty where the next start or write does, or none can).
struct FindingWords {
    std::string file, cause, mend;
    const char* mendLead = "its mend";
};
FindingWords DescribeFinding(const FolderFinding& finding);
FindingWords DescribeUnlisted(const GroupReport& group);
// The mend of a listed group without its file: what a crash in an add leaves.
std::string MendOfGroup(const GroupReport& group);

nlohmann::ordered_json ReportJson(const FolderReport& report);
