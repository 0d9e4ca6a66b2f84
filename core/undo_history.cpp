#include "core/undo_history.h"

#include <utility>

void UndoHistory::Did(const Change& done, Change undo, int where) {
    m_undone.clear();
    if (m_typing && !m_done.empty() && TypesIntoTheSameField(m_done.back().redo, done)) {
        m_done.back().redo = done;  // the run's undo stays the value before its first key
        return;
    }
    m_done.push_back({done, std::move(undo), where});
    m_typing = IsTyping(done);
}

// A step whose change no longer applies (it cannot happen while every change
// goes through the history) is dropped rather than left to block the rest.
const Change* UndoHistory::Undo(const PropertyTable& table, int* where) {
    m_typing = false;
    if (m_done.empty())
        return nullptr;
    Step step = std::move(m_done.back());
    m_done.pop_back();
    if (!ApplyChange(table, step.undo))
        return nullptr;
    if (where)
        *where = step.where;
    m_undone.push_back(std::move(step));
    return &m_undone.back().undo;
}

const Change* UndoHistory::Redo(const PropertyTable& table) {
    m_typing = false;
    if (m_undone.empty())
        return nullptr;
    Step step = std::move(m_undone.back());
    m_undone.pop_back();
    if (!ApplyChange(table, step.redo))
        return nullptr;
    m_done.push_back(std::move(step));
    return &m_done.back().redo;
}

void UndoHistory::Clear() noexcept {
    m_done.clear();
    m_undone.clear();
    m_typing = false;
}
