#pragma once
// Windows only: acts inside the modal dialogs that open while it lives, in
// their own modal loops (after WM_INITDIALOG), and remembers which templates
// opened.
//
// Either one action for every dialog, or a script of steps per template: the
// steps run one after another, each only when the loop has handled everything
// the step before it posted (a timer tick, which the loop delivers only with an
// empty queue), so posted key presses go through the real loop: the message
// filter, translation and dispatch. A dialog still open after its last step is
// ended with kEndedByScript; a dialog with no script is cancelled at once.
// A step that opens a nested modal dialog must do so synchronously (SendMessage,
// BM_CLICK), so that its own script does not run on under the nested loop.
#ifdef _WIN32
#include "framework/win32/dialog.h"

#include <functional>
#include <map>
#include <utility>
#include <vector>

class ModalDialogs {
public:
    using Step = std::function<void(CDialog&)>;
    static constexpr INT_PTR kEndedByScript = 0x7E57;

    explicit ModalDialogs(Step action) : m_action(std::move(action)) { Install(); }
    explicit ModalDialogs(std::map<UINT, std::vector<Step>> scripts) : m_scripts(std::move(scripts)) { Install(); }
    ~ModalDialogs() {
        SetModalDialogHook(m_previous);
        s_current = m_outer;
    }
    ModalDialogs(const ModalDialogs&) = delete;
    ModalDialogs& operator=(const ModalDialogs&) = delete;

    std::vector<UINT> opened;  // template ids, in the order the dialogs opened
    int endedByScript = 0;     // dialogs that their script did not close

private:
    struct Running {
        CDialog* dialog;
        const std::vector<Step>* steps;
        size_t next;
    };
    static constexpr UINT_PTR kStepTimer = 0x7E57;

    // One may live inside another (a dialog opened from a scripted one): the
    // inner one's steps run while it lives, the outer's again afterwards.
    void Install() {
        m_outer = std::exchange(s_current, this);
        m_previous = SetModalDialogHook([this](CDialog& dialog) { Opened(dialog); });
    }

    void Opened(CDialog& dialog) {
        opened.push_back(dialog.GetTemplateId());
        if (m_action) {
            m_action(dialog);
            return;
        }
        const auto script = m_scripts.find(dialog.GetTemplateId());
        if (script == m_scripts.end()) {
            dialog.EndDialog(IDCANCEL);
            return;
        }
        m_running[dialog.GetSafeHwnd()] = {&dialog, &script->second, 0};
        ::SetTimer(dialog.GetSafeHwnd(), kStepTimer, 1, &Tick);
    }

    static void CALLBACK Tick(HWND window, UINT, UINT_PTR timer, DWORD) {
        ::KillTimer(window, timer);
        ModalDialogs* self = s_current;
        auto found = self ? self->m_running.find(window) : decltype(self->m_running.end()){};
        while (self && found == self->m_running.end()) {  // an outer script's dialog
            self = self->m_outer;
            if (self)
                found = self->m_running.find(window);
        }
        if (!self)
            return;
        Running& running = found->second;
        if (running.next == running.steps->size()) {
            ++self->endedByScript;
            CDialog* dialog = running.dialog;
            self->m_running.erase(found);
            dialog->EndDialog(kEndedByScript);
            return;
        }
        const Step& step = (*running.steps)[running.next++];
        CDialog* dialog = running.dialog;
        step(*dialog);
        if (::IsWindow(window))
            ::SetTimer(window, kStepTimer, 1, &Tick);
        else
            self->m_running.erase(window);
    }

    static inline ModalDialogs* s_current = nullptr;
    Step m_action;
    std::map<UINT, std::vector<Step>> m_scripts;
    std::map<HWND, Running> m_running;
    ModalDialogHook m_previous;
    ModalDialogs* m_outer = nullptr;
};
#endif
