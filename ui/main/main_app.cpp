#include "ui/main/main_app.h"

#include "ui/main/main_dlg.h"

#include <commctrl.h>

#include <memory>

CMainApp theApp;

BOOL CMainApp::InitInstance() {
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
    // The main window holds the whole record store (150,000 value slots): it
    // lives on the heap, not on the stack.
    const auto dialog = std::make_unique<CMainDlg>();
    m_pMainWnd = dialog.get();
    dialog->DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}
