/*
 * Checks that each kind of change to an open group does what it should, can be undone exactly, and
 * is refused whole when it does not fit. ApplyChange works on the store through a PropertyTable
 * and returns the change that reverses it, so feeding each result back in walks through undo and
 * redo. Snapshot turns the part in use into text for comparing, and separate checks look at the
 * slots beyond the counts. The later tests pass each change with its undo to an UndoHistory and
 * check how it groups typing into steps and when it drops what could be redone.
 */
#include "core/changes.h"
#include "core/undo_history.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Value(1, 'C') gives "r1C", so a value in the wrong place shows which record and property it came
// from.
std::string Value(int record, char property) {
    char text[16];
    std::snprintf(text, sizeof text, "r%d%c", record, property);
    return text;
}

std::vector<CString> Texts(std::initializer_list<const char*> texts) { return {texts.begin(), texts.end()}; }

// What a group file would hold of the store, and its widths: the counts, and
// every slot in use.
std::string Snapshot(const CRecordStore& store) {
    // The text starts like "4 x 3: A/1/10", with name, tag and width for each property. An empty
    // value still adds its separating blank, so the blanks at the end of expected texts count.
    std::string s = std::to_string(store.m_propertyCount) + " x " + std::to_string(store.m_recordCount) + ":";
    for (int p = 0; p < store.m_propertyCount; ++p)
        s += " " + std::string(store.m_properties[p].name) + "/" + std::to_string(store.m_properties[p].tag) + "/" +
             std::to_string(store.m_columnWidths[p]);
    for (int r = 0; r < store.m_recordCount; ++r) {
        s += " |";
        for (int p = 0; p < store.m_propertyCount; ++p)
            s += " " + std::string(store.m_records[r][p]);
    }
    return s;
}

// Properties A, B, C, D (tags 1 to 4, widths 10 to 40) over 3 records; the
// value of property X in record r is "r<r>X". Slots and rows beyond the counts
// hold leftovers.
class Changes : public ::testing::Test {
protected:
    void SetUp() override {
        // A fresh store each time, so a test may call this again to start over. A PropertyTable
        // taken earlier belongs to the store replaced here; ask Table() for a new one.
        store = std::make_unique<CRecordStore>();
        for (int i = 0; i < 4; ++i) {
            const char letter = static_cast<char>('A' + i);
            store->m_properties[i] = {std::string(1, letter).c_str(), i + 1};
            store->m_columnWidths[i] = 10 * (i + 1);
            for (int r = 0; r < 3; ++r)
                store->m_records[r][i] = Value(r, letter).c_str();
        }
        // The first slot beyond the count gets a tag and values of its own, so that a test can
        // tell what a new property takes over from it and what it must overwrite.
        store->m_properties[4] = {"left", 77};
        for (int r = 0; r < 4; ++r)
            store->m_records[r][4] = "leftover";
        store->m_records[3][0] = "row beyond the records";
        store->m_propertyCount = 4;
        store->m_recordCount = 3;
    }
    PropertyTable Table() { return store->Table(); }

    std::unique_ptr<CRecordStore> store;
};

// Every kind: what it makes of the group, and that its undo gives the group
// back as it was and the undo's undo does the change again.
TEST_F(Changes, EachKindDoesWhatItSaysAndItsUndoGivesTheGroupBack) {
    const std::string before = Snapshot(*store);
    struct Case {
        const char* what;
        Change change;
        const char* after;
    };
    // These changes are built from the store as the fixture first set it up, but applied to later
    // ones. That works because SetUp fills every store alike. "New property" expects tag 77, the
    // one left in slot 4, yet a new name and empty values in place of "leftover". A new record has
    // its text in the first property and three empty values after it.
    const Case cases[] = {
        {"value", Change::SetValue(1, 2, "Тверь"),
         "4 x 3: A/1/10 B/2/20 C/3/30 D/4/40 | r0A r0B r0C r0D | r1A r1B Тверь r1D | r2A r2B r2C r2D"},
        {"new record", NewRecord(Table()),
         "4 x 4: A/1/10 B/2/20 C/3/30 D/4/40 | r0A r0B r0C r0D | r1A r1B r1C r1D | r2A r2B r2C r2D "
         "| New Record   "},
        {"two records in the middle", Change::InsertRecords(1, 2, Texts({"a", "b", "c", "d", "e", "f", "g", "h"})),
         "4 x 5: A/1/10 B/2/20 C/3/30 D/4/40 | r0A r0B r0C r0D | a b c d | e f g h | r1A r1B r1C r1D "
         "| r2A r2B r2C r2D"},
        {"first record", Change::DeleteRecords(0),
         "4 x 2: A/1/10 B/2/20 C/3/30 D/4/40 | r1A r1B r1C r1D | r2A r2B r2C r2D"},
        {"last two records", Change::DeleteRecords(1, 2), "4 x 1: A/1/10 B/2/20 C/3/30 D/4/40 | r0A r0B r0C r0D"},
        {"new property", NewProperty(Table()),
         "5 x 3: A/1/10 B/2/20 C/3/30 D/4/40 New Type/77/150 | r0A r0B r0C r0D  | r1A r1B r1C r1D  "
         "| r2A r2B r2C r2D "},
        {"property with values in front", Change::InsertProperty(0, {"Z", 9}, 55, Texts({"x", "y", "z"})),
         "5 x 3: Z/9/55 A/1/10 B/2/20 C/3/30 D/4/40 | x r0A r0B r0C r0D | y r1A r1B r1C r1D | z r2A r2B r2C r2D"},
        {"rename", Change::RenameProperty(3, "Город"),
         "4 x 3: A/1/10 B/2/20 C/3/30 Город/4/40 | r0A r0B r0C r0D | r1A r1B r1C r1D | r2A r2B r2C r2D"},
        {"exchange", Change::ExchangeProperties(1),
         "4 x 3: A/1/10 C/3/30 B/2/20 D/4/40 | r0A r0C r0B r0D | r1A r1C r1B r1D | r2A r2C r2B r2D"},
        {"delete property", Change::DeleteProperty(1),
         "3 x 3: A/1/10 C/3/30 D/4/40 | r0A r0C r0D | r1A r1C r1D | r2A r2C r2D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs the untouched group again, since the one before ends with its change
        // applied.
        SetUp();
        const Change undo = ApplyChange(Table(), c.change);
        ASSERT_TRUE(undo);
        EXPECT_EQ(Snapshot(*store), c.after);
        // Applying an undo returns the undo of that undo, which is the change itself again. It
        // must come out complete enough to give the same text a second time.
        const Change redo = ApplyChange(Table(), undo);
        ASSERT_TRUE(redo);
        EXPECT_EQ(Snapshot(*store), before);
        EXPECT_TRUE(ApplyChange(Table(), redo));
        EXPECT_EQ(Snapshot(*store), c.after);
        EXPECT_EQ(store->m_records[3][4], "leftover");  // beyond both counts: never touched
    }
}

// The undo of a property's delete puts every slot back, also the one beyond
// the count that the delete left the property in.
TEST_F(Changes, DeletedPropertyEndsBeyondTheCountAndItsUndoPutsEverySlotBack) {
    // B, C and D move down one slot each and A goes to slot 3, the last one that was in use, with
    // its values. The count is then 3, so Snapshot no longer shows A and the slots are read
    // directly.
    const Change undo = ApplyChange(Table(), Change::DeleteProperty(0));
    EXPECT_EQ(store->m_properties[3].name, "A");
    EXPECT_EQ(store->m_properties[3].tag, 1);
    EXPECT_EQ(store->m_records[2][3], "r2A");
    EXPECT_EQ(store->m_properties[4].name, "left");
    EXPECT_EQ(undo.kind, Change::Kind::insertProperty);
    // The width is part of what a delete must hand to its undo: 10 is what SetUp gave A.
    EXPECT_EQ(undo.width, 10);
    ApplyChange(Table(), undo);
    EXPECT_EQ(store->m_properties[4].name, "left");
    EXPECT_EQ(store->m_properties[4].tag, 77);
    EXPECT_EQ(store->m_records[1][4], "leftover");
}

// A change is refused whole: ApplyChange returns a Change that tests false and the store stays as
// it was.
TEST_F(Changes, WhatDoesNotApplyChangesNothing) {
    const std::string before = Snapshot(*store);
    // The group has 4 properties and 3 records. An insert may go at the count itself, so 4 is the
    // first bad record position and 5 the first bad property position. A delete must lie wholly
    // inside: two records from 2 would need record 3. An exchange takes a property and the next
    // one, so 3 has no partner.
    const Change cases[] = {
        {},
        Change::SetValue(3, 0, "x"),
        Change::SetValue(-1, 0, "x"),
        Change::SetValue(0, 4, "x"),
        Change::InsertRecords(4, 1, Texts({"a", "b", "c", "d"})),
        Change::InsertRecords(-1, 1, Texts({"a", "b", "c", "d"})),
        Change::InsertRecords(0, 1, Texts({"a", "b", "c"})),  // a value short
        Change::InsertRecords(0, 0, {}),
        Change::InsertRecords(0, MAX_RECORDS, std::vector<CString>(4 * MAX_RECORDS)),  // beyond the capacity
        Change::DeleteRecords(3),
        Change::DeleteRecords(2, 2),
        Change::DeleteRecords(0, 0),
        Change::DeleteRecords(-1),
        Change::InsertProperty(5, {"X", 0}, 1, {}),
        Change::InsertProperty(-1, {"X", 0}, 1, {}),
        Change::InsertProperty(0, {"X", 0}, 1, Texts({"a", "b"})),  // a record short
        Change::RenameProperty(4, "x"),
        Change::RenameProperty(-1, "x"),
        Change::ExchangeProperties(3),
        Change::ExchangeProperties(-1),
        Change::DeleteProperty(4),
        Change::DeleteProperty(MAX_PROPERTIES),
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        EXPECT_FALSE(ApplyChange(Table(), cases[i]));
        EXPECT_EQ(Snapshot(*store), before);
        // Snapshot stops at the counts, so a refused change that wrote just beyond them would only
        // be noticed here.
        EXPECT_EQ(store->m_properties[4].name, "left");
        EXPECT_EQ(store->m_records[3][0], "row beyond the records");
    }
}

// The largest group there is: a paste-sized insert is one change, and every
// change stays inside the tables at their edges.
TEST(ChangesFullGroup, CapacitiesAreKeptAtTheEdgesOfTheTables) {
    const auto store = std::make_unique<CRecordStore>();
    store->m_propertyCount = MAX_PROPERTIES;
    for (int p = 0; p < MAX_PROPERTIES; ++p)
        store->m_properties[p].name = std::to_string(p).c_str();
    // One table serves the whole test: it works on the store's own counts, so it follows them as
    // they change.
    const PropertyTable table = store->Table();
    std::vector<CString> values;
    // Values run record by record, so the remainder makes each one the number of its property: "0"
    // to "29" in every record.
    for (int i = 0; i < MAX_RECORDS * MAX_PROPERTIES; ++i)
        values.emplace_back(std::to_string(i % MAX_PROPERTIES).c_str());
    // The record count is still 0 here, so the insert fills the capacity exactly; one record more
    // would be refused.
    const Change undoPaste = ApplyChange(table, Change::InsertRecords(0, MAX_RECORDS, values));
    ASSERT_TRUE(undoPaste);
    EXPECT_EQ(store->m_recordCount, MAX_RECORDS);
    EXPECT_EQ(store->m_records[MAX_RECORDS - 1][MAX_PROPERTIES - 1], "29");
    EXPECT_FALSE(ApplyChange(table, NewRecord(table)));
    EXPECT_FALSE(ApplyChange(table, NewProperty(table)));

    // The last exchange possible, of properties 28 and 29. It leaves "28" in the last slot, which
    // is why the delete below brings "28", and not "29", into slot 28.
    EXPECT_TRUE(ApplyChange(table, Change::ExchangeProperties(MAX_PROPERTIES - 2)));
    const Change undoDelete = ApplyChange(table, Change::DeleteProperty(0));
    for (int r : {0, MAX_RECORDS - 1}) {
        EXPECT_EQ(store->m_records[r][0], "1");
        EXPECT_EQ(store->m_records[r][MAX_PROPERTIES - 2], "28");
        EXPECT_EQ(store->m_records[r][MAX_PROPERTIES - 1], "0");
    }
    // The new property lands in slot 29, where the delete left the "0" values, so these must be
    // cleared.
    EXPECT_TRUE(ApplyChange(table, NewProperty(table)));
    EXPECT_TRUE(store->m_records[MAX_RECORDS - 1][MAX_PROPERTIES - 1].IsEmpty());
    EXPECT_FALSE(ApplyChange(table, undoDelete));  // 30 properties already

    // Makes room for one record, which the next line takes again. The count is back at the maximum
    // by the time undoPaste removes that many records; with one fewer it would not apply.
    EXPECT_TRUE(ApplyChange(table, Change::DeleteRecords(MAX_RECORDS - 1)));
    EXPECT_TRUE(ApplyChange(table, NewRecord(table)));
    EXPECT_EQ(store->m_records[MAX_RECORDS - 1][0], kNewRecordText);
    EXPECT_TRUE(ApplyChange(table, undoPaste));
    EXPECT_EQ(store->m_recordCount, 0);
}

// Adds a history to the same group, so that steps are undone on a real store.
class History : public Changes {
protected:
    void Do(const Change& change) {
        Change undo = ApplyChange(Table(), change);
        // A fatal failure leaves only this helper, not the test that called it. The refused change
        // is then not recorded.
        ASSERT_TRUE(undo);
        history.Did(change, std::move(undo));
    }
    // Undoes every step; returns how many there were.
    int UndoAll() {
        int steps = 0;
        // Undo returns null once no step is left, which ends the loop.
        while (history.Undo(Table()))
            ++steps;
        return steps;
    }
    UndoHistory history;
};

TEST_F(History, ARunOfTypingInOneFieldIsOneStepAndAnythingElseStartsAnother) {
    const std::string before = Snapshot(*store);
    // Three changes but one step. Undoing it must bring back "r0B" from before the first letter,
    // and redoing it the last text, "Мос".
    for (const char* typed : {"М", "Мо", "Мос"})
        Do(Change::SetValue(0, 1, typed));
    Do(Change::SetValue(0, 2, "x"));  // another field
    Do(Change::SetValue(0, 2, "xy"));
    history.EndTyping();              // the user moved to another record and back
    Do(Change::SetValue(0, 2, "xyz"));
    for (const char* typed : {"Г", "Го"})
        Do(Change::RenameProperty(3, typed));
    Do(Change::DeleteRecords(1));
    const std::string after = Snapshot(*store);
    // The steps are the run in property 1, "x" with "xy", "xyz" after EndTyping, the run of
    // renames, and the delete.
    EXPECT_EQ(UndoAll(), 5);
    EXPECT_EQ(Snapshot(*store), before);
    EXPECT_FALSE(history.CanUndo());

    ASSERT_NE(history.Redo(Table()), nullptr);
    EXPECT_EQ(store->m_records[0][1], "Мос");  // the whole run at once
    ASSERT_NE(history.Redo(Table()), nullptr);
    EXPECT_EQ(store->m_records[0][2], "xy");
    while (history.Redo(Table()))
        ;
    EXPECT_EQ(Snapshot(*store), after);
}

TEST_F(History, ANewChangeForgetsWhatWasUndoneAndTypingAfterAnUndoIsANewStep) {
    Do(Change::SetValue(0, 0, "a"));
    Do(Change::DeleteRecords(2));
    const Change* undone = history.Undo(Table());
    ASSERT_NE(undone, nullptr);
    // What comes back is the change that was applied to undo the step, so for a delete it is an
    // insert.
    EXPECT_EQ(undone->kind, Change::Kind::insertRecords);
    EXPECT_EQ(store->m_records[2][0], "r2A");
    EXPECT_TRUE(history.CanRedo());
    // Same field as the first change, which is again the latest step. Were the two joined, one
    // undo would go straight to "r0A" and skip "a".
    Do(Change::SetValue(0, 0, "ab"));  // after an undo: not part of the first run
    EXPECT_FALSE(history.CanRedo());
    ASSERT_NE(history.Undo(Table()), nullptr);
    EXPECT_EQ(store->m_records[0][0], "a");
    ASSERT_NE(history.Undo(Table()), nullptr);
    EXPECT_EQ(store->m_records[0][0], "r0A");
    EXPECT_EQ(history.Undo(Table()), nullptr);
    // Both steps are undone by now and could be redone, so this shows that Clear drops those too.
    history.Clear();
    EXPECT_FALSE(history.CanRedo());
}

}  // namespace
