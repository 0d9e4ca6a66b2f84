// Undo and redo as a person uses them: each kind of change made in the real
// main window and its property editor, undone with Ctrl+Z and done again with
// Ctrl+Y and Ctrl+Shift+Z, the keys posted as a keyboard sends them through
// the real modal loop, from the list and from the panel (also as a Russian
// layout sends them), in the file's order and in a sorted view. What the
// store, the list, the panel and the current record show comes back exactly,
// and the group file after everything undone is the one that was opened.
#include "support/keyboard.h"
#include "support/modal_dialogs.h"
#include "support/record_views.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using Step = ModalDialogs::Step;

const char* const kNames[] = {"Вера", "Анна", "Глеб", "Борис", "Дарья"};

// Five people whose names are in no order, three properties of other widths.
GroupFileData People() {
    GroupFileData group = GridGroup(3, 5, [](int r, int c) {
        return c == 0 ? std::string(kNames[r]) : "r" + std::to_string(r) + "c" + std::to_string(c);
    });
    group.widths = {80, 90, 100};
    return group;
}

// What a person can see of the open group, and what the store holds: the
// properties, the records, the columns with their widths, the rows as the
// list shows them, the panel's labels and texts, and the current row.
std::string Seen(MainWindow& window) {
    CMainDlg& dlg = *window;
    const CRecordStore& store = dlg.Store();
    std::string seen = "store:";
    for (int p = 0; p < store.m_propertyCount; ++p)
        seen += " " + StdString(store.m_properties[p].name) + "/" + std::to_string(store.m_properties[p].tag);
    for (int r = 0; r < store.m_recordCount; ++r)
        for (const std::string& value : StoreRow(dlg, r))
            seen += (value.empty() ? " -" : " " + value);
    seen += "\ncolumns:";
    const int columns = window.ListColumnCount();
    for (int c = 0; c < columns; ++c) {
        char text[256] = {};
        LVCOLUMNA column{};
        column.mask = LVCF_TEXT;
        column.pszText = text;
        column.cchTextMax = sizeof text;
        ::SendMessageA(window.Item(IDC_RECORD_LIST), LVM_GETCOLUMNA, static_cast<WPARAM>(c),
                       reinterpret_cast<LPARAM>(&column));
        seen += std::string(" ") + text + "@" + std::to_string(dlg.RecordList().GetColumnWidth(c));
    }
    seen += "\nrows:";
    for (int item = 0; item < dlg.RecordList().GetItemCount(); ++item) {
        seen += " |";
        for (int c = 0; c < columns; ++c)
            seen += " " + StdString(dlg.RecordList().GetItemText(item, c));
    }
    seen += "\npanel:";
    for (int i = 0; i < dlg.Panel().m_fieldCount; ++i)
        seen += " " + StdString(dlg.Panel().m_labels[i].GetWindowText()) + "=" +
                StdString(dlg.Panel().m_edits[i].GetWindowText());
    seen += "\ncurrent: item " + std::to_string(dlg.RecordList().GetNextItem(-1, LVNI_SELECTED)) + ", mark " +
            std::to_string(dlg.RecordList().GetSelectionMark());
    return seen;
}

// Ctrl+`key` (and Shift, when `shift`) pressed where the keyboard is, as the
// keyboard sends it: the key going down, the character it types, the key going
// up; then the loop handles them while the modifiers are held.
void PressControl(MainWindow& window, HWND target, WORD key, char character, bool shift = false) {
    std::optional<HeldShift> heldShift;
    if (shift)
        heldShift.emplace();
    const HeldControl heldControl;
    ::SetFocus(target);
    PostKey(target, key, character);
    window.Pump();
}

// The property editor opened with its button, `steps` run inside its modal loop.
void RunEditor(MainWindow& window, std::vector<Step> steps) {
    ModalDialogs modal({{IDD_RECORD_TYPE, std::move(steps)}});
    window.Click(IDC_RECORD_PROPERTIES);
    EXPECT_EQ(modal.endedByScript, 1) << "the editor closed before its script ended";
}

void ChooseEntry(CDialog& editor, int index) {
    const HWND box = editor.GetDlgItem(IDC_PROPERTY_LIST);
    ::SendMessageA(box, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessageA(editor.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDC_PROPERTY_LIST, LBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(box));
}
void Press(CDialog& editor, int id) { ::SendMessageA(editor.GetDlgItem(id), BM_CLICK, 0, 0); }

struct Kind {
    const char* what;
    std::function<void(MainWindow&)> make;
};

// One change of each kind, made as a person makes it.
const std::vector<Kind>& Kinds() {
    static const std::vector<Kind> kinds = {
        {"a value typed key by key",
         [](MainWindow& window) {
             const HWND field = (*window).Panel().m_edits[1].GetSafeHwnd();
             ::SetFocus(field);
             PostTyping(field, "ёж Тверь");
             window.Pump();
         }},
        {"a record added", [](MainWindow& window) { window.Click(IDC_ADD_RECORD); }},
        {"a record deleted", [](MainWindow& window) { window.Click(IDC_DELETE_RECORD); }},
        {"a property added", [](MainWindow& window) { RunEditor(window, {[](CDialog& e) { Press(e, IDC_ADD_PROPERTY); }}); }},
        {"a property renamed by typing",
         [](MainWindow& window) {
             RunEditor(window, {[](CDialog& e) {
                                    ChooseEntry(e, 1);
                                    const HWND name = e.GetDlgItem(IDC_PROPERTY_NAME);
                                    ::SetFocus(name);
                                    ::SendMessageA(name, EM_SETSEL, 0, -1);
                                    PostTyping(name, "Город");
                                },
                                [](CDialog&) {}});
         }},
        {"a property moved", [](MainWindow& window) {
             RunEditor(window, {[](CDialog& e) {
                 ChooseEntry(e, 0);
                 Press(e, IDC_PROPERTY_DOWN);
             }});
         }},
        {"a property deleted", [](MainWindow& window) {
             RunEditor(window, {[](CDialog& e) {
                 ChooseEntry(e, 1);
                 Press(e, IDC_DELETE_PROPERTY);
             }});
         }},
    };
    return kinds;
}

TEST(Undo, EachKindOfChangeIsUndoneAndRedoneByKeysFromTheListAndThePanel) {
    for (const bool sorted : {false, true}) {
        for (const Kind& kind : Kinds()) {
            SCOPED_TRACE(std::string(kind.what) + (sorted ? ", sorted by the first column downward" : ""));
            TempFolder folder;
            MessageBoxRecorder boxes(IDYES);
            PutGroups({{"Люди", People()}});
            MainWindow window;
            CMainDlg& dlg = window.Open();
            const HWND list = window.Item(IDC_RECORD_LIST);
            if (sorted) {
                ClickHeader(dlg.GetSafeHwnd(), 0);
                ClickHeader(dlg.GetSafeHwnd(), 0);
            }
            ClickRow(window, 1);
            window.Pump();
            const std::string before = Seen(window);
            kind.make(window);
            const std::string after = Seen(window);
            ASSERT_NE(after, before);

            PressControl(window, list, 'Z', 0x1A);
            EXPECT_EQ(Seen(window), before) << "Ctrl+Z in the list";
            PressControl(window, list, 'Y', 0x19);
            EXPECT_EQ(Seen(window), after) << "Ctrl+Y in the list";
            const HWND field = dlg.Panel().m_edits[0].GetSafeHwnd();
            PressControl(window, field, 'Z', '\xFF');  // a Russian layout: the key's letter "я"
            EXPECT_EQ(Seen(window), before) << "Ctrl+Z in the panel";
            PressControl(window, field, 'Z', 0x1A, true);
            EXPECT_EQ(Seen(window), after) << "Ctrl+Shift+Z in the panel";
            PressControl(window, field, 'Z', 0x1A);
            EXPECT_EQ(Seen(window), before) << "Ctrl+Z in the panel again";
            PressControl(window, list, 'Z', 0x1A);  // nothing left to undo
            EXPECT_EQ(Seen(window), before) << "Ctrl+Z with nothing to undo";
            window.Close();
            EXPECT_EQ(TempFolder::Get("Люди"), People().Bytes());
            EXPECT_EQ(TempFolder::Names(), (std::vector<std::string>{"fileconfig.ctrl", "Люди"}));
            EXPECT_TRUE(boxes.boxes.size() == (std::string(kind.what) == "a property deleted" ? 1u : 0u));
        }
    }
}

// A session of every kind of change, each undone in turn from the last: the
// group closes byte for byte as it was opened; redone, as it was made.
TEST(Undo, UndoingEveryChangeClosesTheGroupByteForByteAsItWasOpened) {
    TempFolder folder;
    MessageBoxRecorder boxes(IDYES);
    PutGroups({{"Люди", People()}});
    std::string made;
    for (const bool redo : {false, true}) {
        SCOPED_TRACE(redo ? "everything undone and done again" : "everything undone");
        MainWindow window;
        CMainDlg& dlg = window.Open();
        ClickRow(window, 2);
        const std::string opened = Seen(window);
        for (const Kind& kind : Kinds())
            kind.make(window);
        const std::string done = Seen(window);
        const HWND list = window.Item(IDC_RECORD_LIST);
        for (size_t i = 0; i < Kinds().size(); ++i)
            PressControl(window, list, 'Z', 0x1A);
        EXPECT_EQ(Seen(window), opened);
        if (redo) {
            for (size_t i = 0; i < Kinds().size(); ++i)
                PressControl(window, dlg.Panel().m_edits[0].GetSafeHwnd(), 'Y', '\xED');  // "н"
            EXPECT_EQ(Seen(window), done);
        }
        window.Close();
        if (!redo) {
            EXPECT_EQ(TempFolder::Get("Люди"), People().Bytes());
            continue;
        }
        made = TempFolder::Get("Люди").value_or("");
    }
    EXPECT_NE(made, People().Bytes());
    EXPECT_EQ(TempFolder::Names(), (std::vector<std::string>{"fileconfig.ctrl", "Люди"}));
}

}  // namespace
