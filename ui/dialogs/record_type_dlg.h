#pragma once
// ui/dialogs: the property editor, the group manager and the find window;
// each reaches the main window only through what it is given.
//
// The property editor: the open group's properties in a list box, with Add,
// Delete, Up and Down, and an edit that renames the chosen property on every
// keystroke. It keeps no copy: every action is a change of the open group
// (GroupEdits), which the store, the record list and the record panel show at
// once, and stays however the dialog is closed.
#include "core/record_store.h"
#include "framework/win32/controls.h"
#include "framework/win32/dialog.h"

#include <cstdint>

class GroupEdits;

class CRecordType : public CDialog {
public:
    CRecordType(CWnd* parent, const PropertyTable& table, GroupEdits& edits);

protected:
    const MessageMap* GetMessageMap() const override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnSelChangePropertyList();
    // The rename: runs on every change of the name edit.
    void OnChangePropertyName();
    void OnKillFocusPropertyName();
    void OnAddProperty();
    void OnMovePropertyUp();
    void OnMovePropertyDown();
    void OnDeleteProperty();

private:
    // Property `index` is chosen: highlighted, its name in the edit. With no
    // such property nothing is highlighted and the edit is empty.
    void ChooseProperty(int index);
    // List box entries `first` to `last` show their properties' names again.
    void ShowEntries(int first, int last);
    // Moves the chosen property to the neighbouring place `to`; the choice follows it.
    void MoveChosenProperty(int to);

    PropertyTable m_table;  // the store's, read; changed through m_edits
    GroupEdits& m_edits;
    CListBox m_propertyListBox;
    CString m_propertyName;
    int32_t m_selectedProperty = 0;
};
