#pragma once
// The undo history of the open group, in memory, from its opening to the next
// switch or close: a step per change, but a run of typing in one field of one
// record (or in the name of one property) is one step. An undo applies the step's undo and keeps the step for a
// redo; a new change forgets the steps undone.
#include "core/changes.h"

#include <vector>

class UndoHistory {
public:
    // `done` has been applied; `undo` is what ApplyChange gave back for it;
    // `where` is what the caller wants back when the step is undone (the
    // record that was current). Typing into the field that the last step typed
    // into, with no undo, redo or EndTyping since, joins that step.
    void Did(const Change& done, Change undo, int where = -1);
    // The next value typed starts a step of its own (the user moved elsewhere).
    void EndTyping() noexcept { m_typing = false; }

    bool CanUndo() const noexcept { return !m_done.empty(); }
    bool CanRedo() const noexcept { return !m_undone.empty(); }
    // Undoes the last step on `table`: the change applied, kept here until the
    // history changes again (null when nothing is left to undo, or the undo did
    // not apply).
    const Change* Undo(const PropertyTable& table, int* where = nullptr);
    // Does again the step undone last: the change applied (null as Undo).
    const Change* Redo(const PropertyTable& table);

    // The group was switched or closed: nothing of it is left to undo.
    void Clear() noexcept;

private:
    struct Step {
        Change redo;  // applied, does the step
        Change undo;  // applied, undoes it
        int where;
    };
    std::vector<Step> m_done;
    std::vector<Step> m_undone;
    bool m_typing = false;  // the last step is a run of typing that may go on
};
