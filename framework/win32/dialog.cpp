#include "framework/win32/dialog.h"

#include "framework/win32/guard.h"
#include "framework/win32/message_box.h"
#include "framework/win32/test_seam.h"

namespace {

struct ModalDialogSeam {
    using Hook = ModalDialogHook;
};

// Posted to a modal dialog after its WM_INITDIALOG when a test hook is set.
constexpr UINT kRunModalHook = WM_APP + 0x3F0;

// Messages whose dialog-procedure return value is the result itself.
bool ReturnsResultDirectly(UINT message) {
    return (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) || message == WM_QUERYDRAGICON ||
           message == WM_COMPAREITEM || message == WM_VKEYTOITEM || message == WM_CHARTOITEM ||
           message == WM_INITDIALOG;
}

}  // namespace

ModalDialogHook SetModalDialogHook(ModalDialogHook hook) { return ReplaceSeamHook<ModalDialogSeam>(std::move(hook)); }

bool ModalDialogHookSet() { return static_cast<bool>(SeamHook<ModalDialogSeam>()); }

void RunModalDialogHook(CDialog& dialog) {
    if (const ModalDialogHook hook = SeamHook<ModalDialogSeam>())
        hook(dialog);
}

void DDX_Control(CDataExchange* pDX, int id, CWnd& control) {
    // An exchange can run many times over one dialog, so a control that already has a window is
    // left alone.
    if (!control.GetSafeHwnd())
        control.Attach(pDX->m_pDlgWnd->GetDlgItem(id));
}

// Setting an edit control's text resets its caret and sends EN_CHANGE, which the comparison spares
// when nothing differs.
void DDX_Text(CDataExchange* pDX, int id, CString& value) {
    if (pDX->m_bSaveAndValidate) {
        value = pDX->m_pDlgWnd->GetDlgItemText(id);
    } else if (!(pDX->m_pDlgWnd->GetDlgItemText(id) == value)) {
        ::SetDlgItemTextA(pDX->m_pDlgWnd->GetSafeHwnd(), id, value);
    }
}

const MessageMap* CDialog::GetMessageMap() const {
    using Table = MessageTable<CDialog>;
    // Escape arrives here too, since the dialog manager sends it as IDCANCEL.
    static constexpr MessageEntry kEntries[] = {
        Table::ForCommand<&CDialog::OnOK>(IDOK, BN_CLICKED),
        Table::ForCommand<&CDialog::OnCancel>(IDCANCEL, BN_CLICKED),
    };
    static const MessageMap kMap{CWnd::GetMessageMap(), kEntries};
    return &kMap;
}

INT_PTR CDialog::DoModal() {
    m_modal = true;
    const HWND parent = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr;
    const KeyboardReturn back(parent);
    return ::DialogBoxParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(m_templateId), parent, &DialogProc,
                             reinterpret_cast<LPARAM>(this));
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    m_templateId = templateId;
    // A null parent keeps the one given to the constructor.
    if (parent)
        m_pParentWnd = parent;
    m_modal = false;
    const HWND parentHwnd = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr;
    return ::CreateDialogParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(m_templateId), parentHwnd,
                                &DialogProc, reinterpret_cast<LPARAM>(this)) != nullptr;
}

// A modal dialog hands the activation back before anything else happens: its
// owner is enabled and the dialog hidden while it is still active, so that the
// owner is activated (and the window manager, which hands the focus to the
// owner of a window that goes, finds a window that stays). Only then does the
// focus leave the dialog's controls; what their leaving shows (a refused
// value's message) is shown over the owner.
void CDialog::EndDialog(INT_PTR result) {
    if (m_modal) {
        if (const HWND owner = ::GetWindow(m_hWnd, GW_OWNER))
            ::EnableWindow(owner, TRUE);
        ShowWindow(SW_HIDE);
        ::EndDialog(m_hWnd, result);
    } else
        ShowWindow(SW_HIDE);  // a modeless dialog that ends is hidden, not destroyed
}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
    // The previous value is restored, also on an exception, so a nested exchange does not end the
    // outer one's muting of notifications.
    const bool outer = m_inDataExchange;
    m_inDataExchange = true;
    CDataExchange dx{saveAndValidate, this};
    try {
        DoDataExchange(&dx);
    } catch (...) {
        m_inDataExchange = outer;
        throw;
    }
    m_inDataExchange = outer;
    return TRUE;
}

// The message comes from the message filter in its Unicode form. A child
// dialog (a panel inside another dialog) leaves the keys to the dialog it
// stands in, whose navigation takes in its controls.
BOOL CDialog::PreTranslateMessage(MSG* message) {
    // A modal dialog declines because DialogBoxParam's own loop already does the navigation.
    return !m_modal && !(GetStyle() & WS_CHILD) && ::IsDialogMessageW(m_hWnd, message);
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    // Saving comes first: if the exchange throws, the dialog is not ended.
    UpdateData(TRUE);
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

LRESULT CDialog::Default() {
    m_passedToDialogManager = true;  // the dialog procedure answers FALSE
    return 0;
}

INT_PTR CDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        BOOL focusDefault = TRUE;
        RunGuarded(m_hWnd, [&] { focusDefault = OnInitDialog(); });
        if (m_modal && SeamHook<ModalDialogSeam>())
            ::PostMessageA(m_hWnd, kRunModalHook, 0, 0);
        return focusDefault;
    }
    if (message == kRunModalHook && m_modal && SeamHook<ModalDialogSeam>()) {
        // The copy keeps the callable alive if the hook replaces itself while running.
        const ModalDialogHook hook = SeamHook<ModalDialogSeam>();
        RunGuarded(m_hWnd, [&] { hook(*this); });
        return TRUE;
    }
    // A handler may send messages that re-enter here; saving the flag keeps an inner Default()
    // from marking the outer message as unhandled.
    const bool outer = m_passedToDialogManager;
    m_passedToDialogManager = false;
    LRESULT result = 0;
    const bool handled = Dispatch(message, wParam, lParam, result) && !m_passedToDialogManager;
    m_passedToDialogManager = outer;
    if (!handled)
        return FALSE;
    // Other results travel in DWLP_MSGRESULT, with TRUE as the return value; it is set last
    // because a nested message could overwrite it.
    if (ReturnsResultDirectly(message))
        return result;
    ::SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, result);
    return TRUE;
}

INT_PTR CALLBACK CDialog::DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CDialog* self = nullptr;
    if (message == WM_INITDIALOG) {
        self = reinterpret_cast<CDialog*>(lParam);
        self->Bind(hWnd);
    } else {
        // Messages such as WM_SETFONT arrive before WM_INITDIALOG, when nothing is bound yet, and
        // get FALSE.
        self = static_cast<CDialog*>(FromHandlePermanent(hWnd));
        if (!self)
            return FALSE;
        if (message == WM_NCDESTROY) {
            // WM_NCDESTROY is the window's last message; `self` is not touched after WindowGone.
            self->Unbind();
            self->WindowGone();
            return FALSE;
        }
    }
    const MessageScope scope(*self);
    return self->HandleMessage(message, wParam, lParam);
}
