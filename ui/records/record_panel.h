#pragma once
// The record panel: a bordered child dialog with a vertical scroll bar
// (CEditDialog) holding a canvas (CMovebaleWnd) on which one label and one
// edit stand for each property of the open group. Scrolling moves the canvas
// up inside the panel. Every change of an edit is stored at once into the
// record at the record list's selection mark (record 0 without a mark).
#include "core/record_store.h"
#include "framework/win32/controls.h"
#include "framework/win32/dialog.h"

#include <memory>

class CEditDialog;

// Where the next control of the panel is created, in canvas pixels.
extern RECT g_fieldRect;

// The record that the panel shows and writes into: the list's item at its
// selection mark, item 0 without a mark; -1 when the list has no such item.
int PanelRecord(const CListCtrl& list);

class CMovebaleWnd : public CDialog {
public:
    CMovebaleWnd(CEditDialog* panel, CListCtrl* recordList, RecordRow* records);

    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    // Whether there is a record for the panel's edits to write into.
    bool HasRecord() const { return PanelRecord(*m_pRecordList) >= 0; }
    // Enter and Escape in a field do nothing: the canvas must never be hidden.
    void OnOK() override {}
    void OnCancel() override {}

private:
    CEditDialog* m_pPanel;
    CListCtrl* m_pRecordList;
    RecordRow* m_pRecords;
};

class CEditDialog : public CDialog {
public:
    CEditDialog(CWnd* parent, CListCtrl* recordList, RecordRow* records);
    ~CEditDialog() override;

    // Appends the label and edit of the next property; nothing beyond
    // MAX_PROPERTIES. Without a record to write into, the edit is read-only.
    void AddField(CString name);
    // Removes every pair and puts the canvas and the scroll position back at the top.
    void ClearFields();
    // The pairs of `count` properties, as ClearFields and AddField for each
    // name give them, but the windows of pairs that stay are kept (their labels
    // take the new names): a group's load makes and destroys only the
    // difference, where each window costs dozens of round trips under Wine.
    void ShowFields(const PropertyDef* properties, int count);

    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}

    CEdit m_edits[MAX_PROPERTIES];
    std::unique_ptr<CMovebaleWnd> m_pCanvas;
    CStatic m_labels[MAX_PROPERTIES];
    int m_fieldCount = 0;

protected:
    const MessageMap* GetMessageMap() const override;
    void OnVScroll(UINT code, UINT pos, HWND scrollBar);

private:
    // The canvas at (0, 0) with the panel's size.
    void PutCanvasAtTop();
    void PutCanvasAndScrollAtTop();
    // Places the canvas for the current scroll position (when the pairs are taller than the panel).
    void PlaceCanvas();
};
