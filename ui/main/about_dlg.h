#pragma once
#include "framework/win32/dialog.h"

// The About box: the program's name, version and maker, centred over the main window.
class CAboutDlg : public CDialog {
public:
    explicit CAboutDlg(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
};
