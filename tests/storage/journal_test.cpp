// The journal of the open group on the real file system: what the program
// writes is the format (held to a writer of its own here), a start after a
// crash applies it only to the exact group file it was written against, a cut
// or damaged journal gives back what is whole and is never deleted, and no
// hostile journal gets anything applied that is not whole and valid.
#include "storage/journal.h"

#include "core/unread_group_list.h"
#include "framework/portable/archive.h"
#include "storage/group_file.h"
#include "support/group_files.h"
#include "support/journal_bytes.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <memory>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

class NoView : public GroupFileView {
public:
    explicit NoView(const CRecordStore& store) : m_store(store) {}
    void SetProgress(int) override {}
    int ColumnWidth(int column) override { return m_store.m_columnWidths[column]; }

private:
    const CRecordStore& m_store;
};

// Groups A (2 properties, 3 records) and B (3 x 2) listed in a fresh folder.
class Journal : public testing::Test {
protected:
    void SetUp() override {
        TempFolder::Put("A", a.Bytes());
        TempFolder::Put("B", b.Bytes());
        TempFolder::Put("fileconfig.ctrl", GroupListBytes(2, 0, {"A", "B"}));
        list.count = 2;
        list.names[0] = "A";
        list.names[1] = "B";
    }
    // A with the values of `cells` set: {row, property, text}.
    std::string AWith(const std::vector<std::tuple<int, int, std::string>>& cells) const {
        GroupFileData changed = a;
        for (const auto& [row, property, text] : cells)
            changed.records[static_cast<size_t>(row)][static_cast<size_t>(property)] = text;
        return changed.Bytes();
    }

    // A's file read into `store`, and the fingerprint of its bytes.
    FileFingerprint LoadA() { return LoadGroupFileFingerprinted("A", *store, view); }

    TempFolder folder;
    GroupFileData a = GridGroup(2, 3), b = GridGroup(3, 2);
    GroupListNames list;
    std::unique_ptr<CRecordStore> store = std::make_unique<CRecordStore>();
    NoView view{*store};
};

// The program's journal after a crash: its bytes are the format, and the next
// start puts every change into the group's file and removes the journal.
TEST_F(Journal, WhatTheProgramWritesIsTheFormatAndAppliesAfterACrash) {
    const FileFingerprint base = LoadA();
    {
        GroupJournal journal;
        journal.Begin("A", base);
        for (const Change& change : {Change::SetValue(0, 1, "Тверь"), NewRecord(store->Table()), Change::DeleteRecords(0),
                                     Change::InsertProperty(1, {"Город", 5}, 77, {"x", "y", "z"}),
                                     Change::RenameProperty(0, "Имя"), Change::ExchangeProperties(1),
                                     Change::DeleteProperty(2), Change::SetValue(2, 0, "конец")}) {
            ASSERT_TRUE(ApplyChange(store->Table(), change));
            journal.Append(change);
        }
        journal.Renamed("A");  // the same name: nothing to note
        EXPECT_TRUE(journal.Waiting());
        journal.Flush();
        EXPECT_FALSE(journal.Waiting());
        EXPECT_FALSE(journal.Failed());
    }  // the program ends here without a save
    const std::string written = JournalBytes("A", a.Bytes())
                                    .SetValue(0, 1, "Тверь")
                                    .InsertRecords(3, 1, {"New Record", ""})
                                    .DeleteRecords(0, 1)
                                    .InsertProperty(1, "Город", 5, 77, {"x", "y", "z"})
                                    .RenameProperty(0, "Имя")
                                    .ExchangeProperties(1)
                                    .DeleteProperty(2)
                                    .SetValue(2, 0, "конец")
                                    .String();
    EXPECT_EQ(TempFolder::Get("fileconfig.journal"), written);

    const JournalFinding found = ApplyPendingJournal(list.Groups());
    EXPECT_EQ(found.state, JournalFinding::applied);
    EXPECT_EQ(found.group, "A");
    EXPECT_EQ(found.changes, 8);
    EXPECT_FALSE(found.damaged);
    GroupFileData expected = a;  // the new property came in, moved last and went again
    expected.properties[0].first = "Имя";
    expected.records = {{"r1c0", "r1c1"}, {"r2c0", "r2c1"}, {"конец", ""}};
    EXPECT_EQ(TempFolder::Get("A"), expected.Bytes());
    EXPECT_EQ(TempFolder::Get("B"), b.Bytes());
    EXPECT_EQ(TempFolder::Names(), (Names{"A", "B", "fileconfig.ctrl"}));
}

// A clean save writes the file and then removes the journal; a crash between
// the two leaves a journal whose last note names the file as it is now: the
// next start removes it and touches nothing.
TEST_F(Journal, ACleanSaveEmptiesTheJournalAndOneCutShortByACrashIsFoundDone) {
    const FileFingerprint base = LoadA();
    GroupJournal journal;
    journal.Begin("A", base);
    journal.SaveGroup("A", *store, view);  // no change: no journal made
    EXPECT_EQ(TempFolder::Names(), (Names{"A", "B", "fileconfig.ctrl"}));
    journal.Begin("A", base);
    ApplyChange(store->Table(), Change::SetValue(1, 1, "новое"));
    journal.Append(Change::SetValue(1, 1, "новое"));
    EXPECT_EQ(TempFolder::Names(), (Names{"A", "B", "fileconfig.ctrl", "fileconfig.journal"}));  // open: Get cannot read it
    journal.SaveGroup("A", *store, view);
    const std::string saved = AWith({{1, 1, "новое"}});
    EXPECT_EQ(TempFolder::Get("A"), saved);
    EXPECT_EQ(TempFolder::Names(), (Names{"A", "B", "fileconfig.ctrl"}));

    TempFolder::Put("fileconfig.journal", JournalBytes("A", a.Bytes()).SetValue(1, 1, "новое").Saved(saved).String());
    const JournalFinding found = ApplyPendingJournal(list.Groups());
    EXPECT_EQ(found.state, JournalFinding::alreadySaved);
    EXPECT_EQ(TempFolder::Get("A"), saved);
    EXPECT_EQ(TempFolder::Names(), (Names{"A", "B", "fileconfig.ctrl"}));
}

// A group left without a save (its file went away) leaves the journal's
// changes nowhere else: they are kept, and the next group's journal begins anew.
TEST_F(Journal, ChangesThatNoSaveTookInAreKept) {
    GroupJournal journal;
    journal.Begin("A", LoadA());
    journal.Append(Change::SetValue(0, 0, "x"));
    journal.End();
    EXPECT_EQ(TempFolder::Get("fileconfig.unapplied"), JournalBytes("A", a.Bytes()).SetValue(0, 0, "x").String());
    journal.Begin("B", {});
    journal.Append(Change::SetValue(0, 0, "y"));
    EXPECT_FALSE(journal.Failed());
    EXPECT_EQ(TempFolder::Names(), (Names{"A", "B", "fileconfig.ctrl", "fileconfig.journal", "fileconfig.unapplied"}));
}

// A journal cut at every byte of its last entry (a power cut in the middle of
// a write): the entries before it are applied and the cut is said; the
// journal, with bytes that could not be read, is kept, never deleted.
TEST_F(Journal, CutAtEveryByteOfItsLastEntryGivesBackTheEntriesBefore) {
    const JournalBytes journal = JournalBytes("A", a.Bytes())
                                     .SetValue(0, 0, "один")
                                     .RenameProperty(1, "два")
                                     .SetValue(2, 1, "последнее");
    const std::string& whole = journal.String();
    GroupFileData two = a;
    two.records[0][0] = "один";
    two.properties[1].first = "два";
    for (size_t cut = journal.EntryStart(3); cut < whole.size(); ++cut) {
        SCOPED_TRACE("cut at byte " + std::to_string(cut));
        TempFolder each;
        SetUp();
        TempFolder::Put("fileconfig.journal", whole.substr(0, cut));
        const JournalFinding found = ApplyPendingJournal(list.Groups());
        EXPECT_EQ(TempFolder::Get("A"), two.Bytes());
        const bool atAnEntry = cut == journal.EntryStart(3);
        EXPECT_EQ(found.state, JournalFinding::applied);
        EXPECT_EQ(found.changes, 2);
        EXPECT_EQ(found.damaged, !atAnEntry);
        if (atAnEntry) {  // nothing of the last entry was written: the journal is whole
            EXPECT_EQ(TempFolder::Names(), (Names{"A", "B", "fileconfig.ctrl"}));
            continue;
        }
        EXPECT_TRUE(found.cutShort);
        EXPECT_EQ(found.damage, journal.EntryStart(3));
        EXPECT_EQ(found.keptAs, "fileconfig.unapplied");
        EXPECT_EQ(TempFolder::Get("fileconfig.unapplied"), whole.substr(0, cut));
        EXPECT_EQ(TempFolder::Names(), (Names{"A", "B", "fileconfig.ctrl", "fileconfig.unapplied"}));
    }
}

// Journals nobody should trust: none gets anything applied that is not whole
// and valid, nothing is written beyond a capacity or outside the folder, and
// nothing is deleted: each is kept under a name of its own (or, where it
// cannot be read or moved, left where it is).
TEST_F(Journal, HostileJournalsApplyNothingAndAreKept) {
    const std::string aBytes = a.Bytes();
    const std::string listBytes = GroupListBytes(2, 0, {"A", "B"});
    const JournalBytes onA("A", aBytes);
    const std::string header = onA.String();
    const JournalBytes other = JournalBytes("A", b.Bytes()).SetValue(0, 0, "x");
    const std::string otherEntry = other.String().substr(other.EntryStart(1));
    struct Case {
        const char* what;
        std::string journal;
        JournalFinding::Why why;
        const char* aAfter = nullptr;  // A as it must be afterwards (default: untouched)
    };
    std::vector<Case> cases = {
        {"garbage", "not a journal of anything at all", JournalFinding::unreadable},
        {"an empty file", "", JournalFinding::unreadable},
        {"a header whose checksum fails", header.substr(0, header.size() - 1) + "\x01", JournalFinding::unreadable},
        {"a header cut short", header.substr(0, 20), JournalFinding::unreadable},
        {"more values than a group holds",
         JournalBytes(onA).Entry(std::string(1, '\x02') + std::string(20, '\0') + JournalBytes::U32(0) +
                                     JournalBytes::U32(0xFFFFFFFFu),
                                 onA.Seed()).String(),
         JournalFinding::nothingWhole},
        {"a record beyond the capacity", JournalBytes(onA).SetValue(MAX_RECORDS + 1, 0, "x").String(),
         JournalFinding::nothingWhole},
        {"a property beyond the capacity", JournalBytes(onA).RenameProperty(MAX_PROPERTIES + 1, "x").String(),
         JournalFinding::nothingWhole},
        {"a negative count", JournalBytes(onA).DeleteRecords(0, -1).String(), JournalFinding::nothingWhole},
        {"records beyond the capacity",
         JournalBytes(onA).InsertRecords(0, MAX_RECORDS, std::vector<std::string>(2 * MAX_RECORDS, "v")).String(),
         JournalFinding::nothingWhole},
        {"a record the group does not have", JournalBytes(onA).SetValue(3, 0, "x").String(),
         JournalFinding::nothingWhole},
        {"a text longer than its entry",
         JournalBytes(onA).Entry(std::string(1, '\x01') + std::string(20, '\0') + JournalBytes::U32(1000) + "abc",
                                 onA.Seed()).String(),
         JournalFinding::nothingWhole},
        {"an entry of another journal", header + otherEntry,
         JournalFinding::nothingWhole},
        {"a base that is another group's file", JournalBytes("A", b.Bytes()).SetValue(0, 0, "x").String(),
         JournalFinding::baseChanged},
        {"another group's name with its base", JournalBytes("B", aBytes).SetValue(0, 0, "x").String(),
         JournalFinding::baseChanged},
        {"a group the list does not name", JournalBytes("C", aBytes).SetValue(0, 0, "x").String(),
         JournalFinding::notListed},
        {"the group list file", JournalBytes("fileconfig.ctrl", listBytes).SetValue(0, 0, "x").String(),
         JournalFinding::notListed},
        {"a path outside the folder", JournalBytes("..\\A", aBytes).SetValue(0, 0, "x").String(),
         JournalFinding::notListed},
        {"a path into another folder", JournalBytes("sub/A", aBytes).SetValue(0, 0, "x").String(),
         JournalFinding::notListed},
        {"a whole change, then garbage", JournalBytes(onA).SetValue(1, 1, "целое").Raw("garbage after it").String(),
         JournalFinding::fine, "r1c1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder each;
        SetUp();
        TempFolder::Put("C", aBytes);  // a file no list names
        TempFolder::MakeFolder("sub");
        TempFolder::Put("sub/A", aBytes);
        TempFolder::Put("fileconfig.journal", c.journal);
        const JournalFinding found = ApplyPendingJournal(list.Groups());
        if (c.aAfter) {
            EXPECT_EQ(found.state, JournalFinding::applied);
            EXPECT_TRUE(found.damaged);
            EXPECT_EQ(TempFolder::Get("A"), AWith({{1, 1, "целое"}}));
        } else {
            EXPECT_EQ(found.state, JournalFinding::kept);
            EXPECT_EQ(found.why, c.why);
            EXPECT_EQ(TempFolder::Get("A"), aBytes);
        }
        EXPECT_EQ(found.keptAs, "fileconfig.unapplied");
        EXPECT_EQ(TempFolder::Get("fileconfig.unapplied"), c.journal);
        EXPECT_EQ(TempFolder::Get("B"), b.Bytes());
        EXPECT_EQ(TempFolder::Get("C"), aBytes);
        EXPECT_EQ(TempFolder::Get("sub/A"), aBytes);
        EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), listBytes);
        EXPECT_EQ(TempFolder::Names(), (Names{"A", "B", "C", "fileconfig.ctrl", "fileconfig.unapplied",
#ifdef _WIN32
                                              "sub\\"}));
#else
                                              "sub/"}));
#endif
    }
}

// A journal that cannot be opened (a folder in its place; one another
// program holds open) is left as it is; a kept journal's name already taken
// gives the next one a number.
TEST_F(Journal, JournalThatCannotBeOpenedIsLeftAndKeptNamesAreNeverReused) {
    ASSERT_TRUE(TempFolder::MakeFolder("fileconfig.journal"));
    EXPECT_EQ(ApplyPendingJournal(list.Groups()).state, JournalFinding::unusable);
    EXPECT_EQ(TempFolder::Names(), (Names{"A", "B", "fileconfig.ctrl",
#ifdef _WIN32
                                          "fileconfig.journal\\"}));
#else
                                          "fileconfig.journal/"}));
#endif
    GroupJournal journal;  // the name is taken: the changes cannot be journalled
    journal.Begin("A", {});
    journal.Append(Change::SetValue(0, 0, "x"));
    EXPECT_TRUE(journal.Failed());
    journal.End();

    TempFolder other;
    SetUp();
    const std::string hostile = "garbage";
    TempFolder::Put("fileconfig.unapplied", "an earlier one");
    TempFolder::Put("fileconfig.journal", hostile);
#ifdef _WIN32
    const HANDLE held = CreateFileA("fileconfig.journal", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(ApplyPendingJournal(list.Groups()).state, JournalFinding::unusable);
    CloseHandle(held);
#endif
    const JournalFinding found = ApplyPendingJournal(list.Groups());
    EXPECT_EQ(found.state, JournalFinding::kept);
    EXPECT_EQ(found.keptAs, "fileconfig.unapplied2");
    EXPECT_EQ(TempFolder::Get("fileconfig.unapplied"), "an earlier one");
    EXPECT_EQ(TempFolder::Get("fileconfig.unapplied2"), hostile);
}

// The look that `tolvek-data check` takes changes nothing.
TEST_F(Journal, DescribingAJournalChangesNothing) {
    const std::string journal = JournalBytes("A", a.Bytes()).SetValue(0, 0, "x").SetValue(0, 0, "xy").String();
    TempFolder::Put("fileconfig.journal", journal);
    const JournalFinding found = DescribePendingJournal(list.Groups());
    EXPECT_EQ(found.state, JournalFinding::applied);
    EXPECT_EQ(found.entries, 2);
    EXPECT_EQ(found.changes, 1);  // a run of typing in one field
    EXPECT_EQ(TempFolder::Get("fileconfig.journal"), journal);
    EXPECT_EQ(TempFolder::Get("A"), a.Bytes());
}

}  // namespace
