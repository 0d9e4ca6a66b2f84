#pragma once
// The import's dialog: what was read of a file (how its encoding and its
// delimiter were found, how many properties and records, its first rows) is
// shown before any group is made, with the name the new group will take (the
// file's). "Создать группу" adds it under that name, or says why the name is
// not taken, as the group manager says it, and the person chooses another;
// "Отмена" adds nothing.
#include "core/record_store.h"
#include "framework/win32/controls.h"
#include "framework/win32/dialog.h"

struct AddOutcome;

// What the dialog needs of the window that adds the group.
class ImportHost {
public:
    // Adds the table read as a new group named `name`; the outcome says why not.
    virtual AddOutcome AddImportedGroup(const CString& name) = 0;

protected:
    ~ImportHost() = default;
};

// What an import read of its file, shown by the dialog.
struct ImportPreview {
    CString file;       // the file's path
    CString name;       // the name offered for the group
    CString encoding;   // how the text was read, in words
    CString delimiter;  // CSV: how its values are separated, in words (JSON: empty)
    const CRecordStore* table = nullptr;  // what was read
};

class CImportDlg : public CDialog {
public:
    CImportDlg(CWnd* parent, ImportHost& host, const ImportPreview& preview);

    // The name the group was added under (once the dialog ended with IDOK).
    const CString& AddedName() const noexcept { return m_added; }

    // How many of the file's records the dialog shows.
    static constexpr int kPreviewRows = 100;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void ShowPreview();

    ImportHost& m_host;
    const ImportPreview& m_preview;
    CListCtrl m_previewList;
    CString m_added;
};
