#pragma once
// The find window: a modeless dialog over the main window's record table.
// Each press of "Найти далее" selects the next record, after the one found
// last by any find window, that has a value matching the search text; when
// none is left it says so, and the next press starts at the first record.
//
// It owns itself: closing it (close box, Escape, Enter) destroys the window
// and frees the object, and so does the end of the main window that owns it.
#include "core/record_store.h"
#include "framework/win32/dialog.h"
#include "search/record_scan.h"

#include <cstdint>

class RecordViews;

// The row of the last record found by any find window; -1: start at the first record.
extern int32_t g_lastFoundRow;

// The ANSI code page's upper case as the system gives it, read once.
const UpperCaseTable& AnsiUpperCase();

class CFindRecord : public CDialog {
public:
    // The counts are taken now; the window also never looks beyond the
    // table's current counts (records deleted, properties removed, a smaller
    // group). A record found becomes the current record of `views`.
    CFindRecord(CWnd* parent, const PropertyTable& table, RecordViews& views);

    void OnFindNext();

protected:
    const MessageMap* GetMessageMap() const override;
    // Opens beside the main window (or below it), where it covers neither the
    // record list nor the panel when the screen has room, with the focus in
    // the search text so that typing goes there at once.
    BOOL OnInitDialog() override;
    void OnOK() override { DestroyWindow(); }
    void OnCancel() override { DestroyWindow(); }
    void PostNcDestroy() override { delete this; }

private:
    PropertyTable m_table;  // read only
    int32_t m_recordCountAtOpen;
    int32_t m_propertyCountAtOpen;
    RecordViews& m_views;
};
