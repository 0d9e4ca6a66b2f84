#pragma once
// The property editor: the open group's properties in a list box, with Add,
// Delete, Up and Down, and an edit that renames the chosen property on every
// keystroke. It keeps no copy: every action changes the store, the record
// list and the record panel at once, and stays however the dialog is closed.
#include "core/properties.h"
#include "core/record_store.h"
#include "framework/win32/controls.h"
#include "framework/win32/dialog.h"
#include "ui/records/record_views.h"

#include <cstdint>

class CEditDialog;

class CRecordType : public CDialog {
public:
    CRecordType(CWnd* parent, PropertyDef* properties, int32_t* propertyCount, CListCtrl* recordList,
                RecordRow* records, int recordCount, CStatic* labels, CEdit* edits, CEditDialog* panel);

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
    bool InUse(int index) const { return index >= 0 && index < *m_pPropertyCount; }
    PropertyTable Table() const;
    // The record list and the panel over the store as it stands now.
    RecordViews Views() const;
    // Property `index` is chosen: highlighted, its name in the edit. With no
    // such property nothing is highlighted and the edit is empty.
    void ChooseProperty(int index);
    // List box entry `index` shows property index's name again.
    void ShowEntry(int index);
    // Moves the chosen property to the neighbouring place `to`; the choice follows it.
    void MoveChosenProperty(int to);

    CEditDialog* m_pPanel;
    PropertyDef* m_pProperties;
    int32_t* m_pPropertyCount;
    CListCtrl* m_pRecordList;
    CStatic* m_pLabels;  // the panel's labels and edits: RecordViews reaches them through m_pPanel
    CEdit* m_pEdits;
    CListBox m_propertyListBox;
    CString m_propertyName;
    RecordRow* m_pRecords;
    int32_t m_selectedProperty = 0;
    int32_t m_recordCount;  // no record is added or removed while the dialog runs
};
