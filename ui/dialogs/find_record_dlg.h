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

// The search of the last press of "Найти далее" in any find window, which F3 repeats.
struct LastSearch {
    CString text;
    bool matchCase = false;
    bool wholeValue = false;
    bool made = false;  // no search yet
};
extern LastSearch g_lastSearch;

// The ANSI code page's upper case as the system gives it, read once.
const UpperCaseTable& AnsiUpperCase();

class CFindRecord : public CDialog {
public:
    // The counts are taken now; the window also never looks beyond the
    // table's current counts (records deleted, properties removed, a smaller
    // group). A record found becomes the current record of `views`.
    CFindRecord(CWnd* parent, const PropertyTable& table, RecordViews& views);

    void OnFindNext();
    // F3 where no find window has the keyboard: the last search again over
    // `table`'s current counts, its answer told over `owner`; false when no
    // search has been made yet.
    static bool FindAgain(CWnd& owner, const PropertyTable& table, RecordViews& views);
    // Whether `message` is Ctrl+F, or the character that its key sends after it (taken, never typed).
    static bool IsCtrlF(const MSG& message);
    // The find window opened last that is still open, or null.
    static CFindRecord* LastOpen() noexcept;
    // Brings the window to the front with the focus in its search text.
    void BringForward();

    // F3 finds again, Ctrl+F brings this window forward; then the dialog's own keys.
    BOOL PreTranslateMessage(MSG* message) override;

protected:
    const MessageMap* GetMessageMap() const override;
    // Opens beside the main window (or below it), where it covers neither the
    // record list nor the panel when the screen has room, with the focus in
    // the search text so that typing goes there at once.
    BOOL OnInitDialog() override;
    void OnOK() override { Close(); }
    void OnCancel() override { Close(); }
    void PostNcDestroy() override;

private:
    // Destroys the window and gives the keyboard back to the main window.
    void Close();
    // Runs `search` from the record after the last one found, over `rows`
    // records and `properties` properties: the record found becomes current,
    // or `owner` says that none is left and the next search starts at the top.
    static void Run(CWnd& owner, const PropertyTable& table, int rows, int properties, RecordViews& views,
                    const LastSearch& search);
    // Where the window opens: beside the main window, and never exactly over
    // another find window.
    void Place();

    PropertyTable m_table;  // read only
    int32_t m_recordCountAtOpen;
    int32_t m_propertyCountAtOpen;
    RecordViews& m_views;
};
