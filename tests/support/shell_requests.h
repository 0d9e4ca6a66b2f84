#pragma once
// Windows only: records every request to the shell (open, program start, beep)
// and answers it, for as long as the recorder lives. No browser ever starts.
#ifdef _WIN32
#include "framework/win32/shell.h"

#include <string>
#include <vector>

class ShellRecorder {
public:
    struct Request {
        ShellRequest::Kind kind;
        std::string verb;
        std::string target;
        int show;
        UINT sound;
    };

    // The codes that an open and a program start answer (greater than 32: success).
    ShellRecorder(INT_PTR openAnswer, INT_PTR runAnswer) : m_openAnswer(openAnswer), m_runAnswer(runAnswer) {
        m_previous = SetShellHook([this](const ShellRequest& r) {
            requests.push_back({r.kind, r.verb ? r.verb : "", r.target ? r.target : "", r.show, r.sound});
            return r.kind == ShellRequest::kOpen ? m_openAnswer : r.kind == ShellRequest::kRun ? m_runAnswer : 0;
        });
    }
    ~ShellRecorder() { SetShellHook(m_previous); }
    ShellRecorder(const ShellRecorder&) = delete;
    ShellRecorder& operator=(const ShellRecorder&) = delete;

    void Answer(INT_PTR openAnswer, INT_PTR runAnswer) {
        m_openAnswer = openAnswer;
        m_runAnswer = runAnswer;
    }

    // The requests of one kind, in order.
    std::vector<Request> Of(ShellRequest::Kind kind) const {
        std::vector<Request> found;
        for (const Request& r : requests)
            if (r.kind == kind)
                found.push_back(r);
        return found;
    }

    std::vector<Request> requests;

private:
    INT_PTR m_openAnswer;
    INT_PTR m_runAnswer;
    ShellHook m_previous;
};
#endif
