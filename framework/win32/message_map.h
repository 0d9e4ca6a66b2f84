#pragma once
// Typed message tables. Each window class has one table of entries, chained to
// its base class's table. An entry names what it answers (a message, or a
// notification code from a control id) and a thunk, generated from the
// member-function pointer, that decodes the parameters and calls the member.
//
// A table is built for its owner class, MessageTable<Owner>: a handler must be
// a member of the owner or of a class the owner derives from, and must have
// exactly the signature its message decodes to. Either mistake does not compile.
#include <windows.h>
#include <shellapi.h>

#include <span>
#include <type_traits>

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

namespace message_decoding {

// How each message the program handles is decoded: the handler's signature
// and the call. A message without a decoder here does not compile.
template <UINT Message, class = void>
struct Decoder;

template <>
struct Decoder<WM_SYSCOMMAND> {
    using Signature = void(UINT id, LPARAM lParam);
    template <class T, class F>
    static LRESULT Call(T& self, F f, WPARAM wParam, LPARAM lParam) {
        (self.*f)(static_cast<UINT>(wParam), lParam);
        return 0;
    }
};

template <>
struct Decoder<WM_VSCROLL> {
    using Signature = void(UINT code, UINT pos, HWND scrollBar);
    template <class T, class F>
    static LRESULT Call(T& self, F f, WPARAM wParam, LPARAM lParam) {
        (self.*f)(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        return 0;
    }
};

template <>
struct Decoder<WM_QUERYDRAGICON> {
    using Signature = HCURSOR();
    template <class T, class F>
    static LRESULT Call(T& self, F f, WPARAM, LPARAM) {
        return reinterpret_cast<LRESULT>((self.*f)());
    }
};

template <>
struct Decoder<WM_TIMER> {
    using Signature = void(UINT_PTR timerId);
    template <class T, class F>
    static LRESULT Call(T& self, F f, WPARAM wParam, LPARAM) {
        (self.*f)(static_cast<UINT_PTR>(wParam));
        return 0;
    }
};

// BOOL Handler(): whether the session may end.
template <>
struct Decoder<WM_QUERYENDSESSION> {
    using Signature = BOOL();
    template <class T, class F>
    static LRESULT Call(T& self, F f, WPARAM, LPARAM) {
        return (self.*f)();
    }
};

// void Handler(BOOL ending): the session ends (TRUE), or goes on after all.
template <>
struct Decoder<WM_ENDSESSION> {
    using Signature = void(BOOL ending);
    template <class T, class F>
    static LRESULT Call(T& self, F f, WPARAM wParam, LPARAM) {
        (self.*f)(static_cast<BOOL>(wParam));
        return 0;
    }
};

template <>
struct Decoder<WM_MOUSEMOVE> {
    using Signature = void(UINT flags, POINT point);
    template <class T, class F>
    static LRESULT Call(T& self, F f, WPARAM wParam, LPARAM lParam) {
        (self.*f)(static_cast<UINT>(wParam),
                  POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
        return 0;
    }
};

template <>
struct Decoder<WM_MOUSEWHEEL> {
    using Signature = void(UINT keys, short delta, POINT point);
    template <class T, class F>
    static LRESULT Call(T& self, F f, WPARAM wParam, LPARAM lParam) {
        (self.*f)(GET_KEYSTATE_WPARAM(wParam), GET_WHEEL_DELTA_WPARAM(wParam),
                  POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
        return 0;
    }
};

template <>
struct Decoder<WM_SETCURSOR> {
    using Signature = BOOL(HWND window, UINT hitTest, UINT message);
    template <class T, class F>
    static LRESULT Call(T& self, F f, WPARAM wParam, LPARAM lParam) {
        return (self.*f)(reinterpret_cast<HWND>(wParam), LOWORD(lParam), HIWORD(lParam));
    }
};

template <>
struct Decoder<WM_ERASEBKGND> {
    using Signature = BOOL(HDC dc);
    template <class T, class F>
    static LRESULT Call(T& self, F f, WPARAM wParam, LPARAM) {
        return (self.*f)(reinterpret_cast<HDC>(wParam));
    }
};

template <>
struct Decoder<WM_SIZE> {
    using Signature = void(UINT type, int width, int height);
    template <class T, class F>
    static LRESULT Call(T& self, F f, WPARAM wParam, LPARAM lParam) {
        (self.*f)(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        return 0;
    }
};

template <>
struct Decoder<WM_GETMINMAXINFO> {
    using Signature = void(MINMAXINFO* info);
    template <class T, class F>
    static LRESULT Call(T& self, F f, WPARAM, LPARAM lParam) {
        (self.*f)(reinterpret_cast<MINMAXINFO*>(lParam));
        return 0;
    }
};

// (x, y) is where the menu goes, in screen pixels: (-1, -1) when a key asked for it.
template <>
struct Decoder<WM_CONTEXTMENU> {
    using Signature = void(HWND window, POINT at);
    template <class T, class F>
    static LRESULT Call(T& self, F f, WPARAM wParam, LPARAM lParam) {
        (self.*f)(reinterpret_cast<HWND>(wParam),
                  POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
        return 0;
    }
};

template <>
struct Decoder<WM_WINDOWPOSCHANGING> {
    using Signature = void(WINDOWPOS* position);
    template <class T, class F>
    static LRESULT Call(T& self, F f, WPARAM, LPARAM lParam) {
        (self.*f)(reinterpret_cast<WINDOWPOS*>(lParam));
        return 0;
    }
};

// void Handler(HDROP drop): files dropped on the window (the handler ends the drop: DragFinish).
template <>
struct Decoder<WM_DROPFILES> {
    using Signature = void(HDROP drop);
    template <class T, class F>
    static LRESULT Call(T& self, F f, WPARAM wParam, LPARAM) {
        (self.*f)(reinterpret_cast<HDROP>(wParam));
        return 0;
    }
};

// Messages that carry nothing the handler needs: WM_PAINT, WM_DESTROY and the
// program's own messages (WM_APP and up).
template <UINT Message>
struct Decoder<Message, std::enable_if_t<Message == WM_PAINT || Message == WM_DESTROY ||
                                         (Message >= WM_APP && Message <= 0xBFFF)>> {
    using Signature = void();
    template <class T, class F>
    static LRESULT Call(T& self, F f, WPARAM, LPARAM) {
        (self.*f)();
        return 0;
    }
};

// The member-function pointer type of `Signature` in class `C`.
template <class C, class Signature>
struct MemberFunction;
template <class C, class R, class... A>
struct MemberFunction<C, R(A...)> {
    using Type = R (C::*)(A...);
};

template <class M>
struct ClassOf;
template <class C, class R, class... A>
struct ClassOf<R (C::*)(A...)> {
    using Type = C;
};

}  // namespace message_decoding

// The entries of Owner's table. Handlers are checked at compile time: the
// class that declares a handler must be Owner or one of its bases, and the
// handler's type must be exactly the one its message calls for.
template <class Owner>
class MessageTable {
    template <auto Handler>
    using HandlerClass = typename message_decoding::ClassOf<decltype(Handler)>::Type;

    template <auto Handler, class Signature>
    static constexpr void Check() {
        static_assert(std::is_base_of_v<HandlerClass<Handler>, Owner>,
                      "the handler belongs to a class that this table's owner does not derive from");
        static_assert(std::is_same_v<decltype(Handler), typename message_decoding::MemberFunction<
                                                            HandlerClass<Handler>, Signature>::Type>,
                      "the handler's signature does not match what its message delivers");
    }

    // The window is an Owner: its class's GetMessageMap returned this table.
    static Owner& Self(CWnd& w) { return static_cast<Owner&>(w); }

    template <auto Handler>
    static LRESULT CallPlain(CWnd& w, WPARAM, LPARAM) {
        (Self(w).*Handler)();
        return 0;
    }

    template <auto Handler>
    static LRESULT CallNotify(CWnd& w, WPARAM, LPARAM lParam) {
        LRESULT result = 0;
        (Self(w).*Handler)(reinterpret_cast<NMHDR*>(lParam), &result);
        return result;
    }

    template <auto Handler>
    static LRESULT CallCtlColor(CWnd& w, WPARAM wParam, LPARAM) {
        return reinterpret_cast<LRESULT>((Self(w).*Handler)(reinterpret_cast<HDC>(wParam)));
    }

    template <UINT Message, auto Handler>
    static LRESULT CallDecoded(CWnd& w, WPARAM wParam, LPARAM lParam) {
        return message_decoding::Decoder<Message>::Call(Self(w), Handler, wParam, lParam);
    }

public:
    // A window message sent to the owner.
    template <UINT Message, auto Handler>
    static constexpr MessageEntry ForMessage() {
        Check<Handler, typename message_decoding::Decoder<Message>::Signature>();
        return {MessageEntry::kMessage, Message, 0, 0, &CallDecoded<Message, Handler>};
    }

    // void Handler(): a control's notification through WM_COMMAND.
    template <auto Handler>
    static constexpr MessageEntry ForCommand(UINT id, UINT code) {
        Check<Handler, void()>();
        return {MessageEntry::kCommand, WM_COMMAND, code, id, &CallPlain<Handler>};
    }

    // void Handler(NMHDR*, LRESULT* result): a control's WM_NOTIFY.
    template <auto Handler>
    static constexpr MessageEntry ForNotify(UINT id, UINT code) {
        Check<Handler, void(NMHDR*, LRESULT*)>();
        return {MessageEntry::kNotify, WM_NOTIFY, code, id, &CallNotify<Handler>};
    }

    // void Handler(): a notification that the parent reflects to the control itself.
    template <auto Handler>
    static constexpr MessageEntry ForReflectedCommand(UINT code) {
        Check<Handler, void()>();
        return {MessageEntry::kReflectedCommand, WM_COMMAND, code, 0, &CallPlain<Handler>};
    }

    // HBRUSH Handler(HDC): the parent's WM_CTLCOLOR* for this control.
    template <auto Handler>
    static constexpr MessageEntry ForReflectedCtlColor() {
        Check<Handler, HBRUSH(HDC)>();
        return {MessageEntry::kReflectedCtlColor, 0, 0, 0, &CallCtlColor<Handler>};
    }
};
