// Timing harness under Wine: the data the real main window gives out and
// takes in, over a full group (30 properties x 5000 records of Russian and
// Latin syllables), each against a floor in the same run that holds nothing
// of the program's (Windows and the C++ library only):
//   ratio copy-shown: "copy the shown records" of all 5000 records, against a
//     plain loop that writes the same tab-separated text (quoted where the
//     program quotes) and the same HTML table, has the system convert them,
//     and puts the same three formats on the clipboard;
//   ratio paste: Ctrl+V of the same text into a group of the same 30
//     properties and no records, until the list is painted and the window
//     idle, against the clipboard read, the system's conversion, a plain
//     parse of the text, its records written to a file as a group file
//     holds them (as the tool's import writes one) and a plain list filled
//     with those rows and painted.
// Each round's check compares what the floor made with what the program made
// (the clipboard's text; the records pasted); the run fails unless all agree.
#include "bench/floor_codec.h"
#include "bench/median_time.h"
#include "bench/search_group.h"
#include "bench/summary_line.h"
#include "support/keyboard.h"
#include "support/record_views.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 15;

double Timed(const std::function<void()>& action) {
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// ---------------------------------------------------------------------------
// The floor's own text: a table of code page 1251 cells, row by row.

using Cells = std::vector<std::string>;  // (1 + records) x properties: the header first

// Quoted where the program's copy quotes: a tab, a quote or a line break in
// it, a space at either end, or an only field that is empty.
bool NeedsQuotes(const std::string& cell, bool only) {
    if (cell.empty())
        return only;
    return cell.front() == ' ' || cell.back() == ' ' || cell.find_first_of("\t\"\r\n") != std::string::npos;
}

std::string PlainTsv(const Cells& cells, int properties) {
    std::string text;
    for (size_t i = 0; i < cells.size(); ++i) {
        const std::string& cell = cells[i];
        if (NeedsQuotes(cell, properties == 1)) {
            text += '"';
            for (const char c : cell) {
                if (c == '"')
                    text += '"';
                text += c;
            }
            text += '"';
        } else {
            text += cell;
        }
        text += (i + 1) % static_cast<size_t>(properties) == 0 ? "\r\n" : "\t";
    }
    return text;
}

std::string PlainHtmlTable(const Cells& cells, int properties) {
    std::string html = "<table>\n<thead>\n<tr>";
    for (size_t i = 0; i < cells.size(); ++i) {
        const bool header = i < static_cast<size_t>(properties);
        if (i % static_cast<size_t>(properties) == 0 && !header)
            html += "<tr>";
        html += header ? "<th>" : "<td>";
        for (const char c : cells[i]) {
            switch (c) {
            case '&': html += "&amp;"; break;
            case '<': html += "&lt;"; break;
            case '>': html += "&gt;"; break;
            case '"': html += "&quot;"; break;
            case '\'': html += "&#39;"; break;
            default: html += c;
            }
        }
        html += header ? "</th>" : "</td>";
        if ((i + 1) % static_cast<size_t>(properties) == 0)
            html += header ? "</tr>\n</thead>\n<tbody>\n" : "</tr>\n";
    }
    return html + "</tbody>\n</table>\n";
}

std::wstring Wide(const std::string& cp1251) {
    std::wstring wide(cp1251.size(), L'\0');
    wide.resize(static_cast<size_t>(::MultiByteToWideChar(1251, 0, cp1251.data(), static_cast<int>(cp1251.size()),
                                                          wide.data(), static_cast<int>(wide.size()))));
    return wide;
}

std::string Utf8(const std::wstring& wide) {
    std::string utf8(wide.size() * 3, '\0');
    utf8.resize(static_cast<size_t>(::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                                          utf8.data(), static_cast<int>(utf8.size()), nullptr,
                                                          nullptr)));
    return utf8;
}

// The clipboard's HTML format around a fragment, its offsets in ten digits.
std::string HtmlDescription(const std::string& fragment) {
    const std::string before = "<html><head><meta charset=\"utf-8\"></head><body>\r\n<!--StartFragment-->",
                      after = "<!--EndFragment-->\r\n</body></html>";
    char head[160];
    const char* format = "Version:0.9\r\nStartHTML:%010zu\r\nEndHTML:%010zu\r\nStartFragment:%010zu\r\n"
                         "EndFragment:%010zu\r\n";
    const size_t length = static_cast<size_t>(std::snprintf(head, sizeof head, format, size_t{0}, size_t{0},
                                                            size_t{0}, size_t{0}));
    const size_t start = length + before.size(), end = start + fragment.size();
    std::snprintf(head, sizeof head, format, length, end + after.size(), start, end);
    return head + before + fragment + after;
}

bool PutBlock(UINT format, const void* bytes, size_t size) {
    const HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(::GlobalLock(block), bytes, size);
    ::GlobalUnlock(block);
    return ::SetClipboardData(format, block) != nullptr;
}

// What the copy's floor does: the texts made, converted and put on the clipboard.
void PlainCopy(HWND owner, const Cells& cells, int properties) {
    const std::string tsv = PlainTsv(cells, properties);
    const std::wstring wide = Wide(tsv);
    const std::string html = HtmlDescription(Utf8(Wide(PlainHtmlTable(cells, properties))));
    if (!::OpenClipboard(owner))
        return;
    ::EmptyClipboard();
    PutBlock(CF_UNICODETEXT, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
    PutBlock(CF_TEXT, tsv.c_str(), tsv.size() + 1);
    PutBlock(::RegisterClipboardFormatA("HTML Format"), html.c_str(), html.size() + 1);
    ::CloseClipboard();
}

std::wstring ClipboardText() {
    std::wstring text;
    if (!::OpenClipboard(nullptr))
        return text;
    if (const HANDLE block = ::GetClipboardData(CF_UNICODETEXT)) {
        const auto* at = static_cast<const wchar_t*>(::GlobalLock(block));
        text.assign(at, wcsnlen(at, ::GlobalSize(block) / sizeof(wchar_t)));
        ::GlobalUnlock(block);
    }
    ::CloseClipboard();
    return text;
}

// ---------------------------------------------------------------------------
// The paste's floor: the clipboard read and its text parsed by a plain loop.

// The tab-separated text, converted by the system, as cells (the header row first).
Cells PlainParse(const std::wstring& text) {
    const int length = ::WideCharToMultiByte(1251, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                             nullptr, nullptr);
    std::string bytes(static_cast<size_t>(length), '\0');
    ::WideCharToMultiByte(1251, 0, text.data(), static_cast<int>(text.size()), bytes.data(), length, nullptr, nullptr);
    Cells cells;
    std::string cell;
    size_t at = 0;
    while (at < bytes.size()) {
        cell.clear();
        if (bytes[at] == '"') {
            for (++at; at < bytes.size(); ++at) {
                if (bytes[at] == '"' && at + 1 < bytes.size() && bytes[at + 1] == '"')
                    cell += bytes[++at];
                else if (bytes[at] == '"')
                    break;
                else
                    cell += bytes[at];
            }
            ++at;
        } else {
            const size_t end = bytes.find_first_of("\t\r\n", at);
            cell.assign(bytes, at, (end == std::string::npos ? bytes.size() : end) - at);
            at = end == std::string::npos ? bytes.size() : end;
        }
        cells.push_back(cell);
        if (at < bytes.size() && bytes[at] == '\r')
            ++at;
        ++at;  // the tab or the line's end
    }
    return cells;
}

// A plain report list of the record list's place, its items asking for their texts.
struct PlainList {
    const Cells* cells = nullptr;
    int properties = 0;
    HWND top = nullptr, list = nullptr;

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<PlainList*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
        if (message == WM_NOTIFY && self && self->cells) {
            auto* info = reinterpret_cast<NMLVDISPINFOA*>(lParam);
            if (info->hdr.code == LVN_GETDISPINFOA && (info->item.mask & LVIF_TEXT) && info->item.cchTextMax > 0) {
                const size_t cell = static_cast<size_t>(info->item.iItem + 1) * self->properties + info->item.iSubItem;
                ::lstrcpynA(info->item.pszText, cell < self->cells->size() ? (*self->cells)[cell].c_str() : "",
                            info->item.cchTextMax);
            }
            return 0;
        }
        return ::DefWindowProcA(window, message, wParam, lParam);
    }

    PlainList(const RECT& place, int columns) : properties(columns) {
        WNDCLASSA type{};
        type.lpfnWndProc = &Procedure;
        type.hInstance = ::GetModuleHandleA(nullptr);
        type.lpszClassName = "TolvekPasteFloor";
        type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        ::RegisterClassA(&type);
        top = ::CreateWindowExA(0, type.lpszClassName, "paste floor", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                place.right + 40, place.bottom + 60, nullptr, nullptr, type.hInstance, nullptr);
        ::SetWindowLongPtrA(top, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        list = ::CreateWindowExA(0, WC_LISTVIEWA, "",
                                 WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                                 place.left, place.top, place.right - place.left, place.bottom - place.top, top,
                                 reinterpret_cast<HMENU>(1000), type.hInstance, nullptr);
        ::SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        for (int c = 0; c < columns; ++c) {
            LVCOLUMNA column{};
            column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
            column.cx = 60;
            column.pszText = const_cast<char*>("P");
            ::SendMessageA(list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
        }
    }
    ~PlainList() { ::DestroyWindow(top); }

    void Show(const Cells* shown) {
        cells = shown;
        const int rows = shown ? static_cast<int>(shown->size()) / properties - 1 : 0;
        ::SendMessageA(list, WM_SETREDRAW, FALSE, 0);
        ::SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
        ::SendMessageA(list, LVM_SETITEMCOUNT, static_cast<WPARAM>(rows), 0);
        for (int r = 0; r < rows; ++r) {
            LVITEMA item{};
            item.mask = LVIF_TEXT;
            item.iItem = r;
            item.pszText = LPSTR_TEXTCALLBACKA;
            ::SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        }
        ::SendMessageA(list, WM_SETREDRAW, TRUE, 0);
        ::InvalidateRect(list, nullptr, TRUE);
        ::UpdateWindow(list);
    }
};

// The records written to a file as a group file holds them, by the floors' own codec.
void PlainWrite(const char* path, const Cells& cells, int properties) {
    floor_codec::Group group;
    group.properties = properties;
    group.records = static_cast<int>(cells.size()) / properties - 1;
    for (int c = 0; c < properties; ++c) {
        group.names.push_back(cells[static_cast<size_t>(c)]);
        group.tags.push_back(0);
        group.widths.push_back(150);
    }
    for (size_t i = static_cast<size_t>(properties); i < cells.size(); ++i)
        group.cells.push_back(cells[i]);
    const std::string bytes = floor_codec::Encode(group, [](int) { return 150; }, [](int) {});
    const HANDLE file = ::CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ::FlushFileBuffers(file);
    ::CloseHandle(file);
}

// The group's cells as the floors take them: the property names, then every record.
Cells GroupCells(const CRecordStore& store) {
    Cells cells;
    for (int c = 0; c < store.m_propertyCount; ++c)
        cells.push_back(store.m_properties[c].name.GetString());
    for (int r = 0; r < store.m_recordCount; ++r)
        for (int c = 0; c < store.m_propertyCount; ++c)
            cells.push_back(store.m_records[r][c].GetString());
    return cells;
}

// The full group, and a group of the same properties and no records, in a fresh folder.
bool PutGroups() {
    GroupFileData full = GridGroup(MAX_PROPERTIES, 0), empty = GridGroup(MAX_PROPERTIES, 0);
    const std::vector<std::string> values = SearchGroupValues();
    for (auto row = values.begin(); row != values.end(); row += MAX_PROPERTIES)
        full.records.emplace_back(row, row + MAX_PROPERTIES);
    TempFolder::Put("Big", full.Bytes());
    TempFolder::Put("Empty", empty.Bytes());
    TempFolder::Put("fileconfig.ctrl", GroupListBytes(2, 0, {"Big", "Empty"}));
    return true;
}

}  // namespace

int main() {
    TempFolder folder;
    const bool put = PutGroups();
    MessageBoxRecorder boxes;
    MainWindow window;
    CMainDlg& dlg = window.Open();
    const HWND main = dlg.GetSafeHwnd();
    if (!put || dlg.Store().m_recordCount != MAX_RECORDS) {
        std::printf("the group is not there\n");
        return 1;
    }
    const auto paintAll = [](HWND w) { ::RedrawWindow(w, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN); };
    paintAll(main);
    const Cells cells = GroupCells(dlg.Store());
    const int properties = dlg.Store().m_propertyCount;

    // Copy: rounds interleaved, so that a slow spell of the machine falls on both.
    std::vector<double> copies, copyFloors;
    bool copiesAgree = true;
    for (int round = 0; round < kRounds; ++round) {
        copyFloors.push_back(Timed([&] { PlainCopy(main, cells, properties); }));
        const std::wstring floorText = ClipboardText();
        copies.push_back(Timed([&] { ::SendMessageA(main, WM_COMMAND, IDM_COPY_SHOWN, 0); }));
        copiesAgree = copiesAgree && ClipboardText() == floorText && !floorText.empty();
    }

    // Paste: the same text into the group of no records, taken back (Ctrl+Z) untimed after each round.
    PlainCopy(main, cells, properties);
    window.ChooseGroup(1);
    paintAll(main);
    const HWND list = dlg.RecordList().GetSafeHwnd();
    RECT listPlace;
    ::GetWindowRect(list, &listPlace);
    ::MapWindowPoints(nullptr, main, reinterpret_cast<POINT*>(&listPlace), 2);
    PlainList floorList(listPlace, properties);
    std::vector<double> pastes, pasteFloors;
    bool pastesAgree = dlg.Store().m_recordCount == 0;
    Cells parsed;
    for (int round = 0; round < kRounds; ++round) {
        pasteFloors.push_back(Timed([&] {
            parsed = PlainParse(ClipboardText());
            PlainWrite("floor-paste", parsed, properties);
            floorList.Show(&parsed);
        }));
        floorList.Show(nullptr);
        ::SetFocus(list);
        pastes.push_back(Timed([&] {
            const HeldControl control;
            PostKey(list, 'V');
            PumpMessages();
            paintAll(main);
        }));
        pastesAgree = pastesAgree && parsed == cells && GroupCells(dlg.Store()) == cells;
        {
            const HeldControl control;
            PostKey(list, 'Z');
            PumpMessages();
        }
        pastesAgree = pastesAgree && dlg.Store().m_recordCount == 0;
        paintAll(main);
    }

    std::printf("full group: %d properties x %d records, median of %d rounds\n", MAX_PROPERTIES, MAX_RECORDS, kRounds);
    std::printf("copy the shown records: %.2f ms\n", Median(copies));
    std::printf("plain texts, the system's conversion and the same formats on the clipboard: %.2f ms\n",
                Median(copyFloors));
    PrintRatioLine("copy-shown", copies, copyFloors, 1.5);
    std::printf("check copy-shown: %s\n", copiesAgree ? "yes" : "no");
    std::printf("paste into a group of no records, until painted: %.2f ms\n", Median(pastes));
    std::printf("the clipboard read, a plain parse, its records written as a group file and a plain list of them: "
                "%.2f ms\n", Median(pasteFloors));
    PrintRatioLine("paste", pastes, pasteFloors, 1.5);
    std::printf("check paste: %s\n", pastesAgree ? "yes" : "no");
    window.Close();
    for (const auto& box : boxes.boxes)
        std::printf("message box: %s\n", box.text.c_str());
    return boxes.boxes.empty() && copiesAgree && pastesAgree ? 0 : 1;
}
