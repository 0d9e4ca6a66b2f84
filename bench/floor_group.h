#pragma once
// What the window floors share: the data folder's files read and written with
// plain system calls and the floors' own codec (bench/floor_codec.h), the
// progress bar told its positions, and the record list made, filled and
// redrawn the plain way. A floor dialog owns one FloorGroup and forwards its
// list's text requests to Text. Nothing of the program's code: Windows and
// the C++ standard library only.
#include "bench/floor_codec.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace floor_group {

constexpr int kListId = 1000;                   // the record list's id in the main window
constexpr RECT kListRect = {10, 35, 385, 180};  // the record list's place in the main window
constexpr DWORD kListStyle = WS_CHILD | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
                             LVS_ALIGNLEFT;
constexpr char kGroupListName[] = "fileconfig.ctrl";
constexpr char kHoldName[] = "fileconfig.lock";

// A wide text of a group file in the code page, as the program converts it.
inline std::string Narrow(const char16_t* units, size_t count) {
    const auto* wide = reinterpret_cast<const wchar_t*>(units);
    const int length = static_cast<int>(count);
    const int bytes = ::WideCharToMultiByte(CP_ACP, 0, wide, length, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<size_t>(bytes > 0 ? bytes : 0), '\0');
    if (bytes > 0)
        ::WideCharToMultiByte(CP_ACP, 0, wide, length, text.data(), bytes, nullptr, nullptr);
    return text;
}

// File `name` read whole, with one ReadFile, opened without sharing as the
// program opens it. False when it is not there or cannot be read.
inline bool ReadWhole(const char* name, std::vector<char>& bytes) {
    if (::GetFileAttributesA(name) == INVALID_FILE_ATTRIBUTES)
        return false;
    const HANDLE file = ::CreateFileA(name, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size{};
    DWORD done = 0;
    bool read = ::GetFileSizeEx(file, &size) && size.QuadPart < 0x7FFFFFFF;
    if (read) {
        bytes.resize(static_cast<size_t>(size.QuadPart));
        read = ::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr) &&
               done == bytes.size();
    }
    ::CloseHandle(file);
    return read;
}

// File `name` saved as the program must save it, so that the old file is
// never lost: only a file that is there and may be replaced; the bytes go to
// a temporary file created new beside it (a leftover of a crashed save
// removed first), are flushed, and the temporary file takes the name.
inline bool SaveWhole(const char* name, const std::string& bytes) {
    const DWORD attributes = ::GetFileAttributesA(name);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)))
        return false;
    const std::string temp = std::string("~floor.") + name;
    ::DeleteFileA(temp.c_str());
    const HANDLE file =
        ::CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD done = 0;
    bool saved = ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr) &&
                 done == bytes.size() && ::FlushFileBuffers(file);
    saved = ::CloseHandle(file) && saved;
    saved = saved && ::MoveFileExA(temp.c_str(), name, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!saved)
        ::DeleteFileA(temp.c_str());
    return saved;
}

// The data folder held, as the program holds it while it runs: its lock
// file opened and a byte of it locked. The handle stays open to the end.
inline void HoldFolder() {
    const HANDLE file = ::CreateFileA(kHoldName, GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE)
        ::LockFile(file, 0x40000000, 0, 1, 0);
}

// The group list file's names and open index; empty when it cannot be read.
inline std::vector<std::string> ReadGroupList(int& open) {
    floor_codec::GroupList list;
    std::vector<std::string> names;
    open = 0;
    if (!ReadWhole(kGroupListName, list.texts.bytes) || !floor_codec::DecodeList(list, Narrow))
        return names;
    for (const std::string_view name : list.names)
        names.emplace_back(name);
    open = list.open;
    return names;
}

struct FloorGroup {
    floor_codec::Group group;
    std::vector<std::string> groups;  // the group list's names
    HWND dialog = nullptr;
    HWND list = nullptr;
    int open = 0;

    HWND progress = nullptr;  // the main window's progress bar; the list-only floor has none

    // Each new position goes to the bar (PBM_SETPOS), the cheapest plain way:
    // with the bar's redraw off for the file's run and one redraw after it.
    // With its redraw on, the 101 positions of a full group cost the bar some
    // 70 ms under Wine, with it off about 10.
    template <class Run>
    bool WithProgress(Run run) {
        if (progress)
            ::SendMessageA(progress, WM_SETREDRAW, FALSE, 0);
        const bool done = run([this](int position) {
            if (progress)
                ::SendMessageA(progress, PBM_SETPOS, static_cast<WPARAM>(position), 0);
        });
        if (progress) {
            ::SendMessageA(progress, WM_SETREDRAW, TRUE, 0);
            ::InvalidateRect(progress, nullptr, TRUE);
        }
        return done;
    }

    // Group `index`'s file read into `group`, which is the open group from
    // then on; false when it is not there or not whole: then `group` holds
    // nothing, and nothing is saved until a group is read whole.
    bool Read(int index) {
        group = {};
        open = -1;
        if (index < 0 || index >= static_cast<int>(groups.size()) || !ReadWhole(groups[index].c_str(), group.bytes))
            return false;
        if (!WithProgress([this](auto send) { return floor_codec::Decode(group, Narrow, send); })) {
            group = {};
            return false;
        }
        open = index;
        return true;
    }

    // The open group written into its file, the list's widths with it.
    void Save() {
        if (open < 0 || open >= static_cast<int>(groups.size()))
            return;
        std::string bytes;
        WithProgress([&](auto send) {
            bytes = floor_codec::Encode(group, [this](int column) { return ColumnWidth(column); }, send);
            return true;
        });
        SaveWhole(groups[open].c_str(), bytes);
    }

    int ColumnWidth(int column) const {
        return static_cast<int>(::SendMessageA(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
    }

    // At `width`, or without one (-1).
    void InsertColumn(int i, int width = -1) {
        const std::string name(group.names[i]);
        LVCOLUMNA column{};
        column.mask = LVCF_FMT | LVCF_TEXT | (width >= 0 ? LVCF_WIDTH : 0u);
        column.fmt = LVCFMT_LEFT;
        column.cx = width;
        column.pszText = const_cast<char*>(name.c_str());
        ::SendMessageA(list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
    }

    void SetColumnWidth(int column, int width) {
        ::SendMessageA(list, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), MAKELPARAM(width, 0));
    }

    // Destroys the list there is (`old`, or the one made last) and makes a new
    // hidden one of `extraStyle` more, as a load re-creates the record list.
    void RecreateList(HWND old, DWORD extraStyle = 0) {
        if (HWND gone = old ? old : list)
            ::DestroyWindow(gone);
        list = ::CreateWindowExA(0, WC_LISTVIEWA, "", kListStyle | extraStyle, kListRect.left, kListRect.top,
                                 kListRect.right - kListRect.left, kListRect.bottom - kListRect.top, dialog,
                                 reinterpret_cast<HMENU>(kListId), nullptr, nullptr);
        ::SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    }

    void Highlight(int row) {
        if (row < 0 || row >= group.records)
            return;
        LVITEMA state{};
        state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
        ::SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
    }

    // Re-creates the list, reads group `index` and fills the new hidden list
    // with it, redraw off: its columns at their stored widths and one item per
    // record, with its texts on demand; row `selected` is highlighted (none:
    // -1). The caller shows the list. False when the group could not be read.
    bool LoadHidden(int index, int selected, HWND old = nullptr) {
        RecreateList(old);
        if (!Read(index))
            return false;
        ::SendMessageA(list, WM_SETREDRAW, FALSE, 0);
        for (int i = 0; i < group.properties; ++i)
            InsertColumn(i, group.widths[i] & 0xFFFF);
        ::SendMessageA(list, LVM_SETITEMCOUNT, static_cast<WPARAM>(group.records), 0);
        for (int r = 0; r < group.records; ++r) {
            LVITEMA item{};
            item.mask = LVIF_TEXT;
            item.iItem = r;
            item.pszText = LPSTR_TEXTCALLBACKA;
            ::SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        }
        Highlight(selected);
        ::SendMessageA(list, WM_SETREDRAW, TRUE, 0);
        ::InvalidateRect(list, nullptr, TRUE);
        return true;
    }

    // The list's columns first and first + 1 deleted and inserted back with
    // each other's widths, redraw off around it, the items redrawn; the two
    // properties exchange places in the group, names and values. False when
    // there is no second column.
    bool ExchangeColumns(int first) {
        const int second = first + 1;
        if (first < 0 || second >= group.properties)
            return false;
        std::swap(group.names[first], group.names[second]);
        std::swap(group.tags[first], group.tags[second]);
        for (int r = 0; r < group.records; ++r)
            std::swap(group.Cell(r, first), group.Cell(r, second));
        ::SendMessageA(list, WM_SETREDRAW, FALSE, 0);
        const int firstWidth = ColumnWidth(first), secondWidth = ColumnWidth(second);
        ::SendMessageA(list, LVM_DELETECOLUMN, static_cast<WPARAM>(second), 0);
        ::SendMessageA(list, LVM_DELETECOLUMN, static_cast<WPARAM>(first), 0);
        InsertColumn(first);
        InsertColumn(second);
        SetColumnWidth(first, secondWidth);
        SetColumnWidth(second, firstWidth);
        ::SendMessageA(list, WM_SETREDRAW, TRUE, 0);
        ::InvalidateRect(list, nullptr, TRUE);
        return true;
    }

    // Row r's value of property c as a text the system takes (its own copy).
    std::string Value(int r, int c) const {
        return r >= 0 && r < group.records && c >= 0 && c < group.properties ? std::string(group.Cell(r, c)) : "";
    }

    void Text(NMLVDISPINFOA& info) const {
        LVITEMA& item = info.item;
        if (!(item.mask & LVIF_TEXT) || !item.pszText || item.cchTextMax <= 0)
            return;
        std::string_view text;
        if (item.iItem >= 0 && item.iItem < group.records && item.iSubItem >= 0 && item.iSubItem < group.properties)
            text = group.Cell(item.iItem, item.iSubItem);
        const size_t length = std::min(text.size(), static_cast<size_t>(item.cchTextMax - 1));
        std::memcpy(item.pszText, text.data(), length);
        item.pszText[length] = '\0';
    }
};

// What both floor dialogs answer alike: the list's text requests and the
// close. Whether `message` was one of them.
inline bool AnswerCommon(HWND dialog, const FloorGroup* floor, UINT message, LPARAM lParam) {
    if (message == WM_NOTIFY && floor && reinterpret_cast<NMHDR*>(lParam)->code == LVN_GETDISPINFOA) {
        floor->Text(*reinterpret_cast<NMLVDISPINFOA*>(lParam));
        return true;
    }
    if (message == WM_CLOSE) {
        ::EndDialog(dialog, 0);
        return true;
    }
    return false;
}

// The main window's template without its controls: DIALOGEX 263 x 206 units,
// its styles, "MS Shell Dlg" 8, caption `caption`.
inline std::vector<WORD> BareTemplate(const wchar_t* caption) {
    std::vector<WORD> words;
    const auto put32 = [&words](DWORD value) {
        words.push_back(LOWORD(value));
        words.push_back(HIWORD(value));
    };
    const auto text = [&words](const wchar_t* value) {
        for (; *value; ++value)
            words.push_back(static_cast<WORD>(*value));
        words.push_back(0);
    };
    words.push_back(1);       // dlgVer
    words.push_back(0xFFFF);  // signature: DLGTEMPLATEEX
    put32(0);                 // helpID
    put32(WS_EX_APPWINDOW);
    put32(DS_SETFONT | DS_FIXEDSYS | DS_MODALFRAME | WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU);
    words.push_back(0);  // no controls
    for (const WORD value : {0, 0, 263, 206})
        words.push_back(value);
    words.push_back(0);  // no menu
    words.push_back(0);  // the dialog class
    text(caption);
    words.push_back(8);       // point size
    words.push_back(0);       // weight
    words.push_back(0x0100);  // italic 0, charset 1 (default)
    text(L"MS Shell Dlg");
    return words;
}

}  // namespace floor_group
