#pragma once
// The program's test seams (message boxes, modal dialogs, the shell): each is
// one plain function hook that production leaves empty and a test may set.
// A seam is named by a tag of its own, which gives its hook's type:
//   struct MessageBoxSeam { using Hook = MessageBoxHook; };
// so two seams whose hooks have the same type never share a slot.
#include <utility>

// The hook of seam `Seam`, empty unless a test set one.
template <class Seam>
typename Seam::Hook& SeamHook() {
    static typename Seam::Hook hook;
    return hook;
}

// Installs `hook` (an empty one restores the real behaviour); returns the old one.
template <class Seam>
typename Seam::Hook ReplaceSeamHook(typename Seam::Hook hook) {
    return std::exchange(SeamHook<Seam>(), std::move(hook));
}
