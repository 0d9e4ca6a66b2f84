#pragma once
// Windows only: the system's file dialogs driven inside their own loop (a
// step of ModalDialogs), as a person types a name there and presses its OK;
// drops of files as the system sends them; and the current folder's bytes.
#ifdef _WIN32
#include "framework/win32/file_dialog.h"
#include "support/modal_dialogs.h"
#include "support/temp_folder.h"

#include <dlgs.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

// Every file of the current folder and its bytes ("(a folder)" for a folder).
inline std::map<std::string, std::string> FolderBytes() {
    std::map<std::string, std::string> files;
    for (const std::string& name : TempFolder::Names())
        files[name] = TempFolder::Get(name.c_str()).value_or("(a folder)");
    return files;
}

// Types `path` as the file's name into the file dialog (with `filter` 1, 2,
// ... chosen first: 0 leaves it as it is) and presses its OK.
inline ModalDialogs::Step ChooseFile(std::string path, int filter = 0) {
    return [path, filter](CDialog& dialog) {
        const HWND box = dialog.GetSafeHwnd();
        if (filter > 0) {
            const HWND types = ::GetDlgItem(box, cmb1);
            ::SendMessageA(types, CB_SETCURSEL, static_cast<WPARAM>(filter - 1), 0);
            // As a choice with the mouse tells it: the selection changed, and taken.
            ::SendMessageA(box, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELCHANGE), reinterpret_cast<LPARAM>(types));
            ::SendMessageA(box, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELENDOK), reinterpret_cast<LPARAM>(types));
        }
        ::SendMessageA(box, CDM_SETCONTROLTEXT, cmb13, reinterpret_cast<LPARAM>(path.c_str()));
        ::PostMessageA(box, WM_COMMAND, IDOK, 0);
    };
}

// The files `paths` dropped on `window` as the system drops them: a
// DROPFILES block in global memory, posted with WM_DROPFILES (the window
// gives the block back with DragFinish).
inline void PostDrop(HWND window, const std::vector<std::string>& paths) {
    size_t size = sizeof(DROPFILES) + 1;
    for (const std::string& path : paths)
        size += path.size() + 1;
    const HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    auto* drop = static_cast<DROPFILES*>(::GlobalLock(block));
    drop->pFiles = sizeof(DROPFILES);
    drop->pt = {40, 60};
    char* names = reinterpret_cast<char*>(drop) + sizeof(DROPFILES);
    for (const std::string& path : paths) {
        std::memcpy(names, path.c_str(), path.size() + 1);
        names += path.size() + 1;
    }
    ::GlobalUnlock(block);
    ::PostMessageA(window, WM_DROPFILES, reinterpret_cast<WPARAM>(block), 0);
}
#endif
