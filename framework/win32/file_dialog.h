#pragma once
// The system's standard dialogs that choose a file to open or a name to save
// under. Neither leaves the current folder changed (the program's data folder
// is its current folder, and the dialogs move it as the person browses): it is
// put back when the dialog ends.
//
// The dialog's loop is the system's own. While a test has set the modal
// dialog hook (dialog.h), the dialog runs with its documented hook procedure,
// which calls the test's hook once the dialog is up, with this object as the
// dialog (its window the dialog's); production sets no hook, and the system
// shows its dialog as it shows it for any program.
#include "framework/win32/dialog.h"

#include <commdlg.h>

#include <string>

// What GetTemplateId gives for the two dialogs, which have no template of the program's.
constexpr UINT kOpenFileDialogId = 0xFD01;
constexpr UINT kSaveFileDialogId = 0xFD02;

// While a file dialog is open, the current folder is wherever the person has
// browsed to: this puts back the folder the dialog opened in, for what must
// reach the program's own folder at once (the end of the session saving
// everything while the dialog is up). Nothing while no file dialog is open.
void PutBackCurrentFolder();

// The user's documents folder, where the dialogs start (empty when the system names none).
CString UserDocumentsFolder();

class CFileDialog : public CDialog {
public:
    // `filter`: pairs of a text and its patterns, each ended by '|'
    // ("CSV (*.csv)|*.csv|JSON (*.json)|*.json|"). `fileName`: the name the
    // dialog starts with (null: none).
    CFileDialog(BOOL openFileDialog, const char* defaultExtension, const char* fileName, DWORD flags,
                const char* filter, CWnd* parent);

    // IDOK when a file was chosen, else IDCANCEL.
    INT_PTR DoModal();
    CString GetPathName() const { return m_fileName; }
    // The filter chosen, from 1.
    int GetFilterIndex() const noexcept { return static_cast<int>(m_ofn.nFilterIndex); }

    // A test's end of the dialog: OK as its button (with the name it shows), or Cancel.
    void EndDialog(INT_PTR result) override;

    OPENFILENAMEA m_ofn{};

private:
    static UINT_PTR CALLBACK HookProc(HWND child, UINT message, WPARAM wParam, LPARAM lParam);

    char m_fileName[4096] = {};
    std::string m_filter;
};
