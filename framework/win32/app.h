#pragma once
// CWinApp: the application object. The program defines one global instance;
// WinMain (framework/winmain.cpp) runs its InitInstance inside the guard.
#include <windows.h>

class CWnd;

class CWinApp {
public:
    CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;
    virtual ~CWinApp();

    // Starts the program; FALSE means it has ended and needs no loop of its own.
    virtual BOOL InitInstance() { return FALSE; }

    CWnd* m_pMainWnd = nullptr;
};

CWinApp* AfxGetApp();
