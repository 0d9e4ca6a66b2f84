#pragma once
// Windows only: the one check of a message box the program showed.
#ifdef _WIN32
#include "support/message_boxes.h"

#include <gtest/gtest.h>

#include <string>

// Exactly one box since the last look, as the program shows its messages:
// `text`, the application's name as caption, the `icon` (MB_ICON*, 0 for
// none), owned by `owner`. The record is emptied.
inline void ExpectOneBox(MessageBoxRecorder& recorder, const std::string& text, UINT icon, HWND owner) {
    auto& boxes = recorder.boxes;
    ASSERT_EQ(boxes.size(), 1u) << (boxes.empty() ? "no box" : boxes[0].text);
    EXPECT_EQ(boxes[0].text, text);
    EXPECT_EQ(boxes[0].caption, AfxGetAppName());
    EXPECT_EQ(boxes[0].type & MB_ICONMASK, icon);
    EXPECT_EQ(boxes[0].owner, owner);
    boxes.clear();
}
#endif
