/*
 * Gathers findings in three steps: unlisted group files when asked for, then entries by their kind
 * or name, then pairs that differ in letter case. The steps are independent, so one entry can
 * appear in several findings.
 */
#include "storage/folder_findings.h"

#include "framework/portable/wide_text.h"

#include <algorithm>
#include <cstring>

namespace {

using Kind = FolderFinding::Kind;

FolderFinding Finding(Kind kind, const CString& name, const CString& other = CString(),
                      FileKind fileKind = FileKind::file,
                      GroupListOnDisk::RenameNote note = GroupListOnDisk::RenameNote::none) {
    return {kind, name, other, fileKind, note};
}

// The pairs of the folder's names that differ only in letter case.
void FindCaseTwins(const std::vector<CString>& entries, std::vector<FolderFinding>& findings) {
    // Starting j past i gives each pair once; three spellings of one name give three findings.
    for (size_t i = 0; i < entries.size(); ++i)
        for (size_t j = i + 1; j < entries.size(); ++j)
            if (SameTextIgnoringCase(entries[i], entries[j]))
                findings.push_back(Finding(Kind::caseTwins, entries[i], entries[j]));
}

}  // namespace

std::vector<FolderFinding> FindFolderFindings(bool withUnlisted) {
    std::vector<CString> entries = ListCurrentFolder();
    // Byte order puts "BETA" before "Beta" ('E' is 69, 'e' is 101), which settles which twin
    // becomes `name` and which `other`.
    std::sort(entries.begin(), entries.end(), [](const CString& a, const CString& b) { return std::strcmp(a, b) < 0; });
    GroupListNames list;
    // The result is not looked at: after a failed read the names read before it still count as
    // listed.
    ReadGroupListFile(list.Groups(), list.current);
    std::vector<FolderFinding> findings;
    if (withUnlisted)
        for (const CString& name : UnlistedGroupFiles())
            findings.push_back(Finding(Kind::unlistedGroupFile, name));
    // The first test that fits wins, so an entry gives at most one finding in this loop.
    for (const CString& entry : entries) {
        const FileKind kind = KindOfFile(entry);
        // A listed group's file that is none of them is said as the group's state.
        if (kind != FileKind::none && kind != FileKind::file && kind != FileKind::folder && !IsListed(list.Groups(), entry))
            findings.push_back(Finding(Kind::notAFile, entry, CString(), kind));
        else if (IsSaveLeftoverName(entry))
            findings.push_back(Finding(Kind::saveLeftover, entry));
        else if (IsSaveTempName(entry))
            findings.push_back(Finding(Kind::renamePassage, entry));
        else if (std::strcmp(entry, kRenameNoteFileName) == 0)
            findings.push_back(Finding(Kind::renameNote, entry, CString(), kind, ReadRenameNoteState()));
    }
    FindCaseTwins(entries, findings);
    return findings;
}
