#include "framework/win32/file_dialog.h"

#include "framework/portable/exceptions.h"
#include "framework/win32/guard.h"
#include "framework/win32/message_box.h"

#include <shlobj.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// Posted to the hook's child dialog once the file dialog is whole.
constexpr UINT kRunTestHook = WM_APP + 0x3F1;

// The current folder, put back as it was when the object goes (and when
// PutBackCurrentFolder asks, while it lives).
class CurrentFolderKept {
public:
    CurrentFolderKept() : m_outer(std::exchange(s_innermost, this)) {
        const DWORD length = ::GetCurrentDirectoryW(0, nullptr);
        m_folder.resize(length + 1);
        m_folder.resize(::GetCurrentDirectoryW(static_cast<DWORD>(m_folder.size()), m_folder.data()));
        m_folder.push_back(L'\0');
    }
    ~CurrentFolderKept() {
        PutBack();
        s_innermost = m_outer;
    }
    CurrentFolderKept(const CurrentFolderKept&) = delete;
    CurrentFolderKept& operator=(const CurrentFolderKept&) = delete;

    void PutBack() const {
        if (m_folder.size() > 1)
            ::SetCurrentDirectoryW(m_folder.data());
    }
    static const CurrentFolderKept* Outermost() {
        const CurrentFolderKept* kept = s_innermost;
        while (kept && kept->m_outer)
            kept = kept->m_outer;
        return kept;
    }

private:
    static inline CurrentFolderKept* s_innermost = nullptr;
    CurrentFolderKept* m_outer;
    std::vector<wchar_t> m_folder;
};

}  // namespace

void PutBackCurrentFolder() {
    if (const CurrentFolderKept* kept = CurrentFolderKept::Outermost())
        kept->PutBack();
}

namespace {

using FileDialogCall = BOOL(WINAPI*)(OPENFILENAMEA*);

// The system's dialog library is loaded when a file dialog first opens, from
// the system's folder only. Linked with the program, it came at every start
// with the printing libraries it brings (this Wine's winspool among them): a
// start with a full group peaked 5.7 MB higher (`ratio memory` 1.64x linked).
// A library the system cannot give is reported as a file not found.
FileDialogCall SystemFileDialog(bool open) {
    static char path[MAX_PATH] = {};
    static const HMODULE library = [] {
        constexpr char kName[] = "\\comdlg32.dll";
        const UINT length = ::GetSystemDirectoryA(path, MAX_PATH);
        if (length == 0 || length + sizeof kName > MAX_PATH)
            return HMODULE{};
        ::lstrcatA(path, kName);
        return ::LoadLibraryA(path);
    }();
    const FARPROC call = library ? ::GetProcAddress(library, open ? "GetOpenFileNameA" : "GetSaveFileNameA") : nullptr;
    if (!call)
        throw CFileException(CFileException::fileNotFound, static_cast<long>(::GetLastError()), path);
    return reinterpret_cast<FileDialogCall>(reinterpret_cast<void (*)()>(call));
}

}  // namespace

CString UserDocumentsFolder() {
    char folder[MAX_PATH] = {};
    return ::SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, folder) == S_OK ? folder : "";
}

CFileDialog::CFileDialog(BOOL openFileDialog, const char* defaultExtension, const char* fileName, DWORD flags,
                         const char* filter, CWnd* parent)
    : CDialog(openFileDialog ? kOpenFileDialogId : kSaveFileDialogId, parent), m_filter(filter ? filter : "") {
    std::replace(m_filter.begin(), m_filter.end(), '|', '\0');
    if (fileName)
        ::lstrcpynA(m_fileName, fileName, sizeof m_fileName);
    m_ofn.lStructSize = sizeof m_ofn;
    m_ofn.hwndOwner = parent ? parent->GetSafeHwnd() : nullptr;
    m_ofn.lpstrFilter = m_filter.empty() ? nullptr : m_filter.c_str();
    m_ofn.nFilterIndex = 1;
    m_ofn.lpstrFile = m_fileName;
    m_ofn.nMaxFile = sizeof m_fileName;
    m_ofn.lpstrDefExt = defaultExtension;
    m_ofn.Flags = flags | OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_ENABLESIZING;
}

INT_PTR CFileDialog::DoModal() {
    const CurrentFolderKept folder;
    const KeyboardReturn back(m_ofn.hwndOwner);
    OPENFILENAMEA ofn = m_ofn;
    if (ModalDialogHookSet()) {
        ofn.Flags |= OFN_ENABLEHOOK;
        ofn.lpfnHook = &HookProc;
        ofn.lCustData = reinterpret_cast<LPARAM>(this);
    }
    const BOOL chosen = SystemFileDialog(GetTemplateId() == kOpenFileDialogId)(&ofn);
    m_hWnd = nullptr;
    m_ofn.nFilterIndex = ofn.nFilterIndex;
    m_ofn.nFileOffset = ofn.nFileOffset;
    m_ofn.nFileExtension = ofn.nFileExtension;
    return chosen ? IDOK : IDCANCEL;
}

void CFileDialog::EndDialog(INT_PTR result) {
    if (m_hWnd)
        ::PostMessageA(m_hWnd, WM_COMMAND, result == IDOK ? IDOK : IDCANCEL, 0);
}

// The hook's child dialog stands inside the file dialog; the file dialog is
// whole once it tells CDN_INITDONE, and the test's hook runs after that, from
// the dialog's own loop.
UINT_PTR CALLBACK CFileDialog::HookProc(HWND child, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        ::SetWindowLongPtrA(child, DWLP_USER, reinterpret_cast<const OPENFILENAMEA*>(lParam)->lCustData);
        return TRUE;
    }
    auto* self = reinterpret_cast<CFileDialog*>(::GetWindowLongPtrA(child, DWLP_USER));
    if (!self)
        return 0;
    if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == CDN_INITDONE) {
        self->m_hWnd = ::GetParent(child);
        ::PostMessageA(child, kRunTestHook, 0, 0);
    } else if (message == kRunTestHook) {
        RunGuarded(self->m_hWnd, [self] { RunModalDialogHook(*self); });
    }
    return 0;
}
