#pragma once
#include "framework/win32/dialog.h"

// The About box: the program's name, version and maker.
class CAboutDlg : public CDialog {
public:
    explicit CAboutDlg(CWnd* parent = nullptr);
};
