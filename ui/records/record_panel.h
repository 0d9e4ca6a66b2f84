#pragma once
// The record panel: a bordered child dialog with a vertical scroll bar
// (CEditDialog) holding a canvas (CMovebaleWnd) on which one label and one
// edit stand for each property of the open group. Scrolling moves the canvas
// up inside the panel. Every change of an edit goes to the panel's FieldSink,
// which stores it into the current record.
//
// Both take part in the main window's keyboard navigation: Tab moves from the
// control before the panel into its first field, through the fields, and on
// to the control after it; a field that takes the focus is scrolled into view.
#include "core/record_store.h"
#include "framework/win32/controls.h"
#include "framework/win32/dialog.h"

#include <memory>

class CEditDialog;

// Where the next control of the panel is created, in canvas pixels.
extern RECT g_fieldRect;

// Where a value typed into the panel goes.
class FieldSink {
public:
    // Field `property` now reads `text` (each keystroke, each paste, each text set).
    virtual void FieldEdited(int property, const CString& text) = 0;

protected:
    ~FieldSink() = default;
};

class CMovebaleWnd : public CDialog {
public:
    CMovebaleWnd(CEditDialog* panel, FieldSink* sink);

    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    // Enter and Escape in a field do nothing (the canvas must never be hidden,
    // nor the main window closed by a key meant for a field); Tab and the rest
    // go on to the main window's keyboard navigation.
    BOOL PreTranslateMessage(MSG* message) override;
    void OnOK() override {}
    void OnCancel() override {}

private:
    CEditDialog* m_pPanel;
    FieldSink* m_pSink;
};

class CEditDialog : public CDialog {
public:
    CEditDialog(CWnd* parent, FieldSink* sink);
    ~CEditDialog() override;

    // Appends the label and edit of the next property; nothing beyond
    // MAX_PROPERTIES. The edit is read-only while the panel is.
    void AddField(CString name);
    // Removes every pair and puts the canvas and the scroll position back at the top.
    void ClearFields();
    // The pairs of `count` properties, as ClearFields and AddField for each
    // name give them, but the windows of pairs that stay are kept (their labels
    // take the new names): a group's load makes and destroys only the
    // difference, where each window costs dozens of round trips under Wine.
    void ShowFields(const PropertyDef* properties, int count);
    // Label `i` shows `name` (cleared first, so that no pixel of a longer old name stays).
    void ShowLabel(int i, const char* name);
    // Edit `i` shows `text`.
    void ShowValue(int i, const char* text);
    // Whether the edits take typing: without a record to write into they are
    // read-only, so that nothing typed there can be lost.
    void SetEditable(bool editable);
    // Scrolls the canvas so that pair `i` stands inside the panel.
    void ScrollIntoView(int i);
    // Every pair, and those made later, `extra` pixels wider than g_fieldRect
    // (the panel as much wider than its place at the main window's template size).
    void GrowFields(int extra);
    // While frozen (calls nest), nothing on the canvas is drawn; it is drawn
    // once, whole, when the last freeze ends.
    void Freeze(bool frozen);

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
    // The panel's new height: the canvas placed again for the scroll position.
    void OnSize(UINT type, int width, int height);
    // The wheel scrolls by fields, as many per notch as the system's wheel setting says lines.
    void OnMouseWheel(UINT keys, short delta, POINT point);

private:
    // The canvas at (0, 0) with the panel's size.
    void PutCanvasAtTop();
    void PutCanvasAndScrollAtTop();
    // Places the canvas for the current scroll position (when the pairs are taller than the panel).
    void PlaceCanvas();
    // Pixels per scroll unit: negative when every pair fits inside the panel.
    float ScrollFactor() const;
    // How many pixels the canvas stands up at scroll position `position`.
    int OffsetAt(int position) const;
    // Moves the scroll position to `position` (kept within 0 to 100) and the canvas with it.
    void ScrollTo(int position);

    bool m_editable = true;
    int m_fieldGrowth = 0;  // pixels beyond g_fieldRect's width
    int m_wheelDelta = 0;  // wheel movement not yet turned into a whole field
    int m_frozen = 0;
};
