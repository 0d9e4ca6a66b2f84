#pragma once
// Typed message tables. Each window class has one table of entries, chained to
// its base class's table. An entry names what it answers (a message, or a
// notification code from a control id) and a thunk, generated from the
// member-function pointer, that decodes the parameters and calls the member.
// A handler with the wrong signature for its message does not compile.
#include <windows.h>

#include <span>

class CWnd;

struct MessageEntry {
    enum Kind : unsigned char {
        kMessage,           // a window message sent to this window
        kCommand,           // WM_COMMAND with (id, code) from a child
        kNotify,            // WM_NOTIFY with (idFrom, code) from a child
        kReflectedCommand,  // WM_COMMAND that the parent hands back to this control
        kReflectedCtlColor, // WM_CTLCOLOR* that the parent hands back to this control
    };
    Kind kind;
    UINT message;
    UINT code;
    UINT id;
    LRESULT (*invoke)(CWnd& self, WPARAM wParam, LPARAM lParam);
};

struct MessageMap {
    const MessageMap* base;
    std::span<const MessageEntry> entries;

    // The first matching entry of this table or of a base table.
    const MessageEntry* Find(MessageEntry::Kind kind, UINT message, UINT code, UINT id) const;
};

namespace message_thunks {

template <class M>
struct MemberOf;
template <class T, class R, class... A>
struct MemberOf<R (T::*)(A...)> {
    using Class = T;
};

template <auto Handler>
auto& Self(CWnd& w) {
    return static_cast<typename MemberOf<decltype(Handler)>::Class&>(w);
}

template <auto Handler>
LRESULT CallPlain(CWnd& w, WPARAM, LPARAM) {
    (Self<Handler>(w).*Handler)();
    return 0;
}

template <auto Handler>
LRESULT CallNotify(CWnd& w, WPARAM, LPARAM lParam) {
    LRESULT result = 0;
    (Self<Handler>(w).*Handler)(reinterpret_cast<NMHDR*>(lParam), &result);
    return result;
}

template <auto Handler>
LRESULT CallCtlColor(CWnd& w, WPARAM wParam, LPARAM) {
    return reinterpret_cast<LRESULT>((Self<Handler>(w).*Handler)(reinterpret_cast<HDC>(wParam)));
}

template <class>
constexpr bool kUnhandledMessage = false;

// The decoding of each message the program handles.
template <UINT Message, auto Handler>
LRESULT Crack(CWnd& w, WPARAM wParam, LPARAM lParam) {
    auto& self = Self<Handler>(w);
    if constexpr (Message == WM_SYSCOMMAND) {
        (self.*Handler)(static_cast<UINT>(wParam), lParam);
        return 0;
    } else if constexpr (Message == WM_VSCROLL) {
        (self.*Handler)(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        return 0;
    } else if constexpr (Message == WM_QUERYDRAGICON) {
        return reinterpret_cast<LRESULT>((self.*Handler)());
    } else if constexpr (Message == WM_TIMER) {
        (self.*Handler)(static_cast<UINT_PTR>(wParam));
        return 0;
    } else if constexpr (Message == WM_MOUSEMOVE) {
        (self.*Handler)(static_cast<UINT>(wParam), POINT{static_cast<short>(LOWORD(lParam)),
                                                         static_cast<short>(HIWORD(lParam))});
        return 0;
    } else if constexpr (Message == WM_SETCURSOR) {
        return (self.*Handler)(reinterpret_cast<HWND>(wParam), LOWORD(lParam), HIWORD(lParam));
    } else if constexpr (Message == WM_ERASEBKGND) {
        return (self.*Handler)(reinterpret_cast<HDC>(wParam));
    } else if constexpr (Message == WM_PAINT || Message == WM_DESTROY) {
        (self.*Handler)();
        return 0;
    } else if constexpr (Message >= WM_APP && Message <= 0xBFFF) {
        (self.*Handler)();  // the program's own messages carry nothing
        return 0;
    } else {
        static_assert(kUnhandledMessage<decltype(Handler)>, "add the decoding of this message");
        return 0;
    }
}

}  // namespace message_thunks

// Builders for table entries.
template <UINT Message, auto Handler>
constexpr MessageEntry OnMessage() {
    return {MessageEntry::kMessage, Message, 0, 0, &message_thunks::Crack<Message, Handler>};
}

// void Handler(): a control's notification through WM_COMMAND.
template <auto Handler>
constexpr MessageEntry OnCommand(UINT id, UINT code) {
    return {MessageEntry::kCommand, WM_COMMAND, code, id, &message_thunks::CallPlain<Handler>};
}

// void Handler(NMHDR*, LRESULT* result)
template <auto Handler>
constexpr MessageEntry OnNotify(UINT id, UINT code) {
    return {MessageEntry::kNotify, WM_NOTIFY, code, id, &message_thunks::CallNotify<Handler>};
}

// void Handler(): a notification that the parent reflects to the control itself.
template <auto Handler>
constexpr MessageEntry OnReflectedCommand(UINT code) {
    return {MessageEntry::kReflectedCommand, WM_COMMAND, code, 0, &message_thunks::CallPlain<Handler>};
}

// HBRUSH Handler(HDC): the parent's WM_CTLCOLOR* for this control.
template <auto Handler>
constexpr MessageEntry OnReflectedCtlColor() {
    return {MessageEntry::kReflectedCtlColor, 0, 0, 0, &message_thunks::CallCtlColor<Handler>};
}
