/*
 * Fills the import dialog from an ImportPreview and asks the host to add the group when OK is
 * pressed. The preview is held by reference and its table by pointer, so both must outlive the
 * dialog. A refused name leaves the dialog open for another try; only a successful add records the
 * name and ends it with IDOK.
 */
#include "ui/dialogs/import_dlg.h"

#include "res/resource.h"
#include "storage/group_files.h"
#include "ui/dialogs/group_name_words.h"
#include "ui/records/text_words.h"

namespace {

constexpr int kPreviewColumnWidth = 90;
constexpr char kNoDelimiterText[] = "— (файл JSON)";

}  // namespace

CImportDlg::CImportDlg(CWnd* parent, ImportHost& host, const ImportPreview& preview)
    : CDialog(IDD_IMPORT, parent), m_host(host), m_preview(preview) {}

void CImportDlg::DoDataExchange(CDataExchange* pDX) { DDX_Control(pDX, IDC_IMPORT_PREVIEW, m_previewList); }

BOOL CImportDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    SetDlgItemText(IDC_IMPORT_FILE, m_preview.file);
    SetDlgItemText(IDC_IMPORT_ENCODING, m_preview.encoding);
    SetDlgItemText(IDC_IMPORT_DELIMITER, m_preview.delimiter.IsEmpty() ? kNoDelimiterText
                                                                       : m_preview.delimiter.GetString());
    // Dereferenced unchecked here and in ShowPreview: the preview must come with a table.
    const CRecordStore& table = *m_preview.table;
    // These are the full counts, even when the list below shows fewer rows.
    SetDlgItemText(IDC_IMPORT_COUNT, RussianCount(table.m_propertyCount, "свойство", "свойства", "свойств") + ", " +
                                         RussianCount(table.m_recordCount, "запись", "записи", "записей"));
    ShowPreview();
    // The name is ready to be typed over; Enter takes it as it is.
    SetDlgItemText(IDC_IMPORT_NAME, m_preview.name);
    const HWND name = GetDlgItem(IDC_IMPORT_NAME);
    ::SetFocus(name);
    ::SendMessageA(name, EM_SETSEL, 0, -1);
    // FALSE keeps the focus set above; TRUE would let Windows move it to the default control.
    return FALSE;
}

void CImportDlg::ShowPreview() {
    const CRecordStore& table = *m_preview.table;
    m_previewList.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    for (int c = 0; c < table.m_propertyCount; ++c)
        m_previewList.InsertColumn(c, table.m_properties[c].name, LVCFMT_LEFT, kPreviewColumnWidth);
    // 250 records give 100 rows, 12 records give 12.
    const int rows = table.m_recordCount < kPreviewRows ? table.m_recordCount : kPreviewRows;
    m_previewList.SetItemCount(rows);
    for (int r = 0; r < rows; ++r) {
        // InsertItem sets the text of column 0, so the loop below starts at column 1. Without
        // properties there is no value 0 to read, and the row gets an empty text.
        m_previewList.InsertItem(r, table.m_propertyCount > 0 ? table.m_records[r][0].GetString() : "");
        for (int c = 1; c < table.m_propertyCount; ++c)
            m_previewList.SetItemText(r, c, table.m_records[r][c]);
    }
}

void CImportDlg::OnOK() {
    const CString name = GetDlgItemText(IDC_IMPORT_NAME);
    // The host decides whether the name will do; nothing is checked here beforehand.
    const AddOutcome outcome = m_host.AddImportedGroup(name);
    if (outcome.result == AddGroupResult::added) {
        m_added = name;
        EndDialog(IDOK);
        return;
    }
    MessageBox(AddRefusalText(outcome), nullptr,
               outcome.result == AddGroupResult::nameTaken ? MB_OK : MB_OK | MB_ICONEXCLAMATION);
    const HWND edit = GetDlgItem(IDC_IMPORT_NAME);
    ::SetFocus(edit);
    ::SendMessageA(edit, EM_SETSEL, 0, -1);
}
