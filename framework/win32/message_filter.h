#pragma once
// The keyboard path of modal loops. The system's modal loops (dialogs, message
// boxes) offer every message to a message filter before they translate it;
// ours hands it to the bound windows on its way up (PreTranslateMessage), so
// that a modeless dialog inside a modal loop (the record panel's canvas, the
// find windows) gets its own Tab, Enter and Escape handling.
//
// The filter takes messages in their Unicode form, as the system's modal loops
// fetch them: a Cyrillic character keeps its UTF-16 code all the way to the
// edit that receives it. Everything that looks at a filtered message
// (IsDialogMessageW among them) uses the W forms.
#include <windows.h>

// Installs the filter for the calling thread; once per program, at start-up.
void InstallMessageFilter();

// For a message loop of our own (tests): what the system's modal loops do with
// a message they fetched, filter first.
void PumpOneMessage(MSG& message);
