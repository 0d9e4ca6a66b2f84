#pragma once
#include "framework/win32/app.h"

// The application: runs the main window modally once, then ends.
class CMainApp : public CWinApp {
public:
    BOOL InitInstance() override;
};
