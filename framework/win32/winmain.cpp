// The program's entry point: the application object's InitInstance, inside the
// guard. The program runs its main window modally there and keeps no message
// loop of its own afterwards.
#include "framework/win32/app.h"
#include "framework/win32/guard.h"
#include "framework/win32/message_filter.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    InstallMessageFilter();
    if (CWinApp* app = AfxGetApp())
        RunGuarded(nullptr, [app] { app->InitInstance(); });
    return 0;
}
