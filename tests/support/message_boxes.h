#pragma once
// Windows only: records every message box the program shows and answers it,
// for as long as the recorder lives.
#ifdef _WIN32
#include "framework/win32/message_box.h"

#include <string>
#include <vector>

class MessageBoxRecorder {
public:
    struct Box {
        HWND owner;
        std::string text;
        std::string caption;
        UINT type;
    };

    explicit MessageBoxRecorder(int answer = IDOK) : m_answer(answer) {
        m_previous = SetMessageBoxHook([this](HWND owner, const char* text, const char* caption, UINT type) {
            boxes.push_back({owner, text ? text : "", caption ? caption : "", type});
            return m_answer;
        });
    }
    ~MessageBoxRecorder() { SetMessageBoxHook(m_previous); }
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    void Answer(int answer) { m_answer = answer; }

    std::vector<Box> boxes;

private:
    int m_answer;
    MessageBoxHook m_previous;
};

#endif
