#pragma once
// The journal of the open group (a write-ahead log, fileconfig.journal): every
// change of the open group since its file was last saved, appended before the
// program handles its next message and made durable within a second. A clean
// save of the group writes the group file first and empties the journal after.
// Start-up (either program) applies a journal only to the exact group file it
// was written against.
//
// The file: "TVJ1", then entries, the first the header. Each entry is
//   uint32 length L, L bytes, uint64 checksum (XXH3 of the L bytes, seeded
//   with 0 for the header and with the base's hash for the others, so that an
//   entry of another journal never reads as one of this one)
// header:  uint64 base size, uint64 base hash, string group name
// change:  uint8 kind (Change::Kind), int32 row, count, property, tag, width,
//          string text, uint32 n, n strings (the values)
// saved:   uint8 0x80, uint64 size, uint64 hash: a clean save's new group file,
//          noted before it takes the old one's place
// renamed: uint8 0x81, string name: the group was given this name
// string:  uint32 length, its bytes (code page 1251, as the group file's)
// Every count, index and length read is checked against the program's
// capacities and against the bytes left before anything is kept or applied.
#include "core/changes.h"
#include "core/groups.h"
#include "framework/portable/append_file.h"
#include "storage/fingerprint.h"
#include "storage/group_files.h"

#include <string>
#include <vector>

class GroupJournal {
public:
    // The open group is `name`, read whole from a file of fingerprint `base`:
    // its changes are journalled from now on (the file is made at the first).
    void Begin(const CString& name, const FileFingerprint& base);
    // Nothing is journalled until the next Begin (the group was left without a
    // save: its file went away). A journal file made meanwhile is kept under
    // a kept journal's name: its changes are in no group file.
    void End() noexcept;
    // Writes `change` at the journal's end at once (durable at the next Flush).
    // A journal that cannot be written stops (Failed) and keeps what it has.
    void Append(const Change& change);
    // The open group was renamed: a start-up after a crash looks for it under `name`.
    void Renamed(const CString& name);
    // Makes what was appended durable.
    void Flush();
    // Whether something was appended since the last Flush.
    bool Waiting() const noexcept { return m_waiting; }
    // Whether a change could not be written (a full disk, the name taken):
    // the changes after it are not journalled.
    bool Failed() const noexcept { return m_failed; }

    // The clean save of group `name` (the open one, `store` through `view`)
    // by the safe save: when the journal holds changes, it notes the new file's
    // fingerprint before the file takes the old one's place, and is removed
    // once it has. Journalling ends. Throws as SaveGroupFile does; the journal
    // then stays, and goes on.
    void SaveGroup(const char* name, CRecordStore& store, GroupFileView& view);

private:
    bool Open();
    void Write(const std::string& entry);

    CAppendFile m_file;
    CString m_group;
    FileFingerprint m_base;
    bool m_on = false;       // a group whose changes are journalled is open
    bool m_failed = false;
    bool m_waiting = false;
};

// What start-up found of a journal in the folder, and what became of it.
struct JournalFinding {
    enum State {
        none,          // no journal (or an empty one, removed)
        applied,       // its changes are in the group file now; removed (kept, when it was damaged)
        alreadySaved,  // a clean save had brought every change into the file: removed
        kept,          // it does not apply: kept under `keptAs`, nothing applied
        unusable,      // it cannot be read or moved (a folder, held open): left as it is
        unsaved,       // it applies, but the group file could not be written: left as it is
    };
    enum Why {
        fine,
        unreadable,   // no journal of this program: garbage, a damaged or cut header
        notListed,    // its group is not in the group list, or has no file of its own
        baseChanged,  // the group file is no longer the one it was written against
        nothingWhole, // not one of its changes is whole and applies
    };
    State state = none;
    Why why = fine;
    CString group;          // the group it names
    int changes = 0;        // the changes applied, a run of typing counted once
    int entries = 0;        // whole entries read after the header
    bool damaged = false;   // it could not be read to its end: `damage` says where
    uint64_t damage = 0;    // the offset of the first entry not applied
    bool cutShort = false;  // the file ends inside that entry
    CString keptAs;         // kept (also applied but damaged): its name now
    CString error;          // unsaved: the file layer's message
};

// Start-up, in either program, after the group list is read (and a rename
// brought to its end): applies the folder's journal to its group's file when it
// is the exact file the journal was written against, saves the group by the
// safe save and removes the journal; a journal that does not apply, or could
// not be read to its end, is never deleted: it stays under a kept name.
JournalFinding ApplyPendingJournal(const GroupList& groups);

// The same look at the folder's journal, changing nothing (tolvek-data check):
// `state` is what ApplyPendingJournal would do (applied: it applies).
JournalFinding DescribePendingJournal(const GroupList& groups);

// For tolvek-data check: a line for each journal in the folder (the pending
// one, and those kept because they did not apply), each with its mend; the
// group names in them as the code page has them. Reads only.
std::vector<CString> DescribeJournals();

// Whether the folder's journal names group `name` (of `groups`): a write of
// another program to it would put the journal's changes out of reach, so it
// waits until Tolvek's start has applied it.
bool JournalPendingFor(const GroupList& groups, const CString& name);
