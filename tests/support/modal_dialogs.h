#pragma once
// Windows only: acts inside every modal dialog that opens while it lives
// (after the dialog's WM_INITDIALOG, in its own modal loop), and remembers
// which templates opened.
#ifdef _WIN32
#include "framework/dialog.h"

#include <functional>
#include <vector>

class ModalDialogs {
public:
    explicit ModalDialogs(std::function<void(CDialog&)> action) : m_action(std::move(action)) {
        m_previous = SetModalDialogHook([this](CDialog& dialog) {
            opened.push_back(dialog.GetTemplateId());
            m_action(dialog);
        });
    }
    ~ModalDialogs() { SetModalDialogHook(m_previous); }
    ModalDialogs(const ModalDialogs&) = delete;
    ModalDialogs& operator=(const ModalDialogs&) = delete;

    std::vector<UINT> opened;  // template ids, in the order the dialogs opened

private:
    std::function<void(CDialog&)> m_action;
    ModalDialogHook m_previous;
};
#endif
