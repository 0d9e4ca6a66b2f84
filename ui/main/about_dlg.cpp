/*
 * Shows the IDD_ABOUTBOX dialog, centred once the base class has initialised it.
 */
#include "ui/main/about_dlg.h"

#include "res/resource.h"

CAboutDlg::CAboutDlg(CWnd* parent) : CDialog(IDD_ABOUTBOX, parent) {}

BOOL CAboutDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    return TRUE;
}
