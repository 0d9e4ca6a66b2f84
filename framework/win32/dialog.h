#pragma once
// CDialog: a dialog from a template in the executable's resources, modal
// (DoModal) or modeless (Create). Data exchange binds controls and texts.
#include "framework/win32/wnd.h"

#include <functional>

class CDialog;

// Data exchange direction and target, handed to DoDataExchange.
struct CDataExchange {
    BOOL m_bSaveAndValidate;  // TRUE: controls to members
    CDialog* m_pDlgWnd;
};

// Binds dialog control `id` to a control object (no value exchange).
void DDX_Control(CDataExchange* pDX, int id, CWnd& control);
// Exchanges the text of control `id` with `value`; writes the control only when the text differs.
void DDX_Text(CDataExchange* pDX, int id, CString& value);

// Runs after a modal dialog's WM_INITDIALOG, inside its modal loop, so that a
// test can act on the live dialog and end it. Production sets none.
using ModalDialogHook = std::function<void(CDialog& dialog)>;
ModalDialogHook SetModalDialogHook(ModalDialogHook hook);
// For the system's own dialogs (file_dialog.h), whose loop is not the
// program's: whether a test set the hook, and the hook run on the live dialog.
bool ModalDialogHookSet();
void RunModalDialogHook(CDialog& dialog);

class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr) noexcept
        : m_templateId(templateId), m_pParentWnd(parent) {}

    INT_PTR DoModal();
    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    // Ends the modal loop with `result` (a modeless dialog is hidden); a
    // system dialog ends as its own buttons end it.
    virtual void EndDialog(INT_PTR result);
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    UINT GetTemplateId() const noexcept { return m_templateId; }

    virtual BOOL OnInitDialog();
    // A modeless pop-up dialog takes its own keyboard navigation (Tab, Enter, Escape).
    BOOL PreTranslateMessage(MSG* message) override;
    virtual void OnOK();
    virtual void OnCancel();

protected:
    virtual void DoDataExchange(CDataExchange*) {}
    const MessageMap* GetMessageMap() const override;
    LRESULT Default() override;
    bool IgnoringNotifications() const override { return m_inDataExchange; }

private:
    static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    UINT m_templateId;
    CWnd* m_pParentWnd;
    bool m_modal = false;
    bool m_inDataExchange = false;
    bool m_passedToDialogManager = false;
};
