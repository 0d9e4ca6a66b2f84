#pragma once
// The program's test seams (message boxes, modal dialogs, the shell): each is
// one plain function hook that production leaves empty and a test may set.
#include <utility>

// The hook of type `Hook`, empty unless a test set one.
template <class Hook>
Hook& SeamHook() {
    static Hook hook;
    return hook;
}

// Installs `hook` (an empty one restores the real behaviour); returns the old one.
template <class Hook>
Hook ReplaceSeamHook(Hook hook) {
    return std::exchange(SeamHook<Hook>(), std::move(hook));
}
