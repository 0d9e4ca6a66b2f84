#pragma once
// The find window: a modeless dialog over the main window's record table.
// Each press of "Найти далее" selects the next record, after the one found
// last by any find window, that has a value matching the search text; when
// none is left it says so, and the next press starts at the first record.
//
// It owns itself: closing it (close box, Escape, Enter) destroys the window
// and frees the object, and so does the end of the main window that owns it.
#include "core/record_store.h"
#include "framework/win32/controls.h"
#include "framework/win32/dialog.h"
#include "search/record_scan.h"

#include <cstdint>

// The row of the last record found by any find window; -1: start at the first record.
extern int32_t g_lastFoundRow;

// The ANSI code page's upper case as the system gives it, read once.
const UpperCaseTable& AnsiUpperCase();

class CFindRecord : public CDialog {
public:
    // The counts are taken now; the window also never looks beyond the
    // store's current counts, which it reads through `recordCount` and
    // `propertyCount` (records deleted, properties removed, a smaller group).
    CFindRecord(CWnd* parent, const RecordRow* records, const int32_t* recordCount, const int32_t* propertyCount,
                CListCtrl* recordList);

    void OnFindNext();

protected:
    const MessageMap* GetMessageMap() const override;
    void OnOK() override { DestroyWindow(); }
    void OnCancel() override { DestroyWindow(); }
    void PostNcDestroy() override { delete this; }

private:
    const RecordRow* m_pRecords;
    int32_t m_recordCountAtOpen;
    int32_t m_propertyCountAtOpen;
    CListCtrl* m_pRecordList;
    const int32_t* m_pRecordCount;
    const int32_t* m_pPropertyCount;
};
