#pragma once
// The program's own keys pressed with Ctrl, taken before any control sees
// them: Ctrl+F (the find), Ctrl+Z (undo), Ctrl+Y and Ctrl+Shift+Z (redo). The
// character that such a key sends after it is taken too, never typed: with a
// Russian layout the key still sends its letter under Ctrl ("а", "я", "н"),
// and an edit would undo on its own at Ctrl+Z's character.
#include <windows.h>

// The letter ('F', 'Z' or 'Y') of the Ctrl shortcut whose key goes down in
// `message` (Alt not held), or whose key sent the character `message` carries;
// 0 for any other message.
WPARAM ControlShortcut(const MSG& message);

// Whether a shortcut's key went down with Shift held too.
bool ShiftHeld();
