// The property editor on the real main window, driven inside its own modal
// loop: its template, adding, renaming as the user types, moving and deleting
// properties. After every action the record list and the record panel show
// exactly what the store holds, and the group file written at the end holds it
// byte for byte.
#include "support/dialog_template.h"
#include "support/keyboard.h"
#include "support/modal_dialogs.h"
#include "support/record_views.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Texts = std::vector<std::string>;
using Step = ModalDialogs::Step;

const std::string kDeleteQuestionStart = "Вы уверены что хотите удалить свойство записи '";
const std::string kDeleteQuestionEnd = "'?При удалении данного свойства будет удалено это свойство у каждой записи.";

HWND Item(CDialog& editor, int id) { return editor.GetDlgItem(id); }

// A window's whole text, however long.
std::string WholeText(HWND window) {
    std::string text(static_cast<size_t>(::GetWindowTextLengthA(window)) + 1, '\0');
    text.resize(static_cast<size_t>(::GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::string NameEdit(CDialog& editor) { return WholeText(Item(editor, IDC_PROPERTY_NAME)); }

// The editor's list box: its entries, and which one is highlighted (-1: none).
// Entries are read in their Unicode form and made cp1251 here: Wine 8 turns an
// ANSI LB_GETTEXT into the Unicode one through a stack buffer of 512
// characters, which a longer entry overruns.
Texts Entries(CDialog& editor) {
    const HWND box = Item(editor, IDC_PROPERTY_LIST);
    Texts entries;
    const auto count = ::SendMessageW(box, LB_GETCOUNT, 0, 0);
    for (WPARAM i = 0; i < static_cast<WPARAM>(count); ++i) {
        std::wstring wide(static_cast<size_t>(::SendMessageW(box, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
        wide.resize(static_cast<size_t>(::SendMessageW(box, LB_GETTEXT, i, reinterpret_cast<LPARAM>(wide.data()))));
        std::string text(wide.size() * 2 + 1, '\0');
        text.resize(static_cast<size_t>(::WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()),
                                                              text.data(), static_cast<int>(text.size()), nullptr,
                                                              nullptr)));
        entries.push_back(text);
    }
    return entries;
}
int Highlighted(CDialog& editor) {
    return static_cast<int>(::SendMessageA(Item(editor, IDC_PROPERTY_LIST), LB_GETCURSEL, 0, 0));
}

// Picks entry `index` as a click does: the selection moves, then LBN_SELCHANGE.
void ChooseEntry(CDialog& editor, int index) {
    const HWND box = Item(editor, IDC_PROPERTY_LIST);
    ::SendMessageA(box, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessageA(editor.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDC_PROPERTY_LIST, LBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(box));
}

// A mouse click on entry `index`, posted to the list box.
void PostClickOnEntry(CDialog& editor, int index) {
    const HWND box = Item(editor, IDC_PROPERTY_LIST);
    RECT entry{};
    ::SendMessageA(box, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&entry));
    const LPARAM at = MAKELPARAM(entry.left + 5, (entry.top + entry.bottom) / 2);
    ::PostMessageA(box, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::PostMessageA(box, WM_LBUTTONUP, 0, at);
}

void Press(CDialog& editor, int id) { ::SendMessageA(Item(editor, id), BM_CLICK, 0, 0); }

// Opens the editor with the main window's button and runs `steps` inside its
// modal loop; the editor must still be open after the last one.
void RunEditor(MainWindow& window, std::vector<Step> steps) {
    ModalDialogs modal({{IDD_RECORD_TYPE, std::move(steps)}});
    window.Click(IDC_RECORD_PROPERTIES);
    EXPECT_EQ(modal.opened, std::vector<UINT>{IDD_RECORD_TYPE});
    EXPECT_EQ(modal.endedByScript, 1) << "the editor closed before its script ended";
}

Texts StoreNames(CMainDlg& dlg) {
    Texts names;
    for (int i = 0; i < dlg.Store().m_propertyCount; ++i)
        names.push_back(StdString(dlg.Store().m_properties[i].name));
    return names;
}

// The record list's column headers and widths, the panel's labels.
Texts Headers(MainWindow& window) {
    Texts headers;
    for (int i = 0; i < window.ListColumnCount(); ++i) {
        std::string text(4096, '\0');
        LVCOLUMNA column{};
        column.mask = LVCF_TEXT;
        column.pszText = text.data();
        column.cchTextMax = static_cast<int>(text.size());
        ::SendMessageA(window.Item(IDC_RECORD_LIST), LVM_GETCOLUMNA, static_cast<WPARAM>(i),
                       reinterpret_cast<LPARAM>(&column));
        headers.emplace_back(column.pszText);
    }
    return headers;
}
std::vector<int> Widths(MainWindow& window) {
    std::vector<int> widths;
    for (int i = 0; i < window.ListColumnCount(); ++i)
        widths.push_back(window->RecordList().GetColumnWidth(i));
    return widths;
}
Texts Labels(CMainDlg& dlg) {
    Texts labels;
    for (int i = 0; i < dlg.Panel().m_fieldCount; ++i)
        labels.push_back(WholeText(dlg.Panel().m_labels[i].GetSafeHwnd()));
    return labels;
}

// The list and the panel show the store and nothing else: one header and one
// label per property with its name, one item per record with every cell its
// value, and the record at the selection mark (0 without one) in the panel's
// edits, which are empty when there is no such record.
void ExpectViewsMatchStore(MainWindow& window) {
    CMainDlg& dlg = *window;
    const CRecordStore& store = dlg.Store();
    EXPECT_EQ(Headers(window), StoreNames(dlg));
    EXPECT_EQ(Labels(dlg), StoreNames(dlg));
    ASSERT_EQ(dlg.RecordList().GetItemCount(), store.m_recordCount);
    for (int r = 0; r < store.m_recordCount; ++r)
        EXPECT_EQ(ListRow(dlg, r), StoreRow(dlg, r)) << "record " << r;
    const int mark = dlg.RecordList().GetSelectionMark();
    const int row = mark < 0 ? 0 : mark;
    if (row < store.m_recordCount)
        EXPECT_EQ(PanelTexts(dlg), StoreRow(dlg, row));
    else
        EXPECT_EQ(PanelTexts(dlg), Texts(static_cast<size_t>(store.m_propertyCount)));
}

// The grid group's properties in `order` (digits: original positions), each
// with its tag, width and values.
GroupFileData Reordered(const GroupFileData& group, const std::string& order) {
    GroupFileData result;
    for (const char c : order) {
        const auto p = static_cast<size_t>(c - '0');
        result.properties.push_back(group.properties[p]);
        result.widths.push_back(group.widths[p]);
    }
    for (const auto& record : group.records) {
        std::vector<std::string> values;
        for (const char c : order)
            values.push_back(record[static_cast<size_t>(c - '0')]);
        result.records.push_back(values);
    }
    return result;
}

// Closes the main window: group "G" is saved as `group` with property `index` named `name`.
void ExpectSavedRenamed(MainWindow& window, GroupFileData group, size_t index, const std::string& name) {
    window.Close();
    group.properties[index].first = name;
    EXPECT_EQ(TempFolder::Get("G"), group.Bytes());
}

Texts NamesOf(const GroupFileData& group) {
    Texts names;
    for (const auto& property : group.properties)
        names.push_back(property.first);
    return names;
}

}  // namespace

TEST(PropertyEditor, OpensFromButton1001OnItsTemplateWithoutOkOrCancel) {
    GroupsOnScreen on({{"G", GridGroup(MAX_PROPERTIES, 0)}});
    const HWND main = on.dlg->GetSafeHwnd();
    RunEditor(on.window, {[&](CDialog& editor) {
                  const HWND hwnd = editor.GetSafeHwnd();
                  EXPECT_EQ(TextOf(hwnd), "Свойства записи");
                  EXPECT_EQ(::GetWindow(hwnd, GW_OWNER), main);
                  EXPECT_FALSE(::IsWindowEnabled(main));
                  ExpectDialogFrame(hwnd, 180, 89);
                  ExpectCentredOverOwner(hwnd);
              }});
    EXPECT_TRUE(::IsWindowEnabled(main));
    EXPECT_TRUE(on.boxes.boxes.empty());
}

// Nothing is highlighted at first, yet the buttons act on the first property;
// the choice follows each moved property.
TEST(PropertyEditor, OpensOnTheFirstPropertyAndTheChoiceFollowsEachMove) {
    GroupFileData abc = GridGroup(3, 2);
    abc.properties = {{"A", 1}, {"B", 2}, {"C", 3}};
    GroupsOnScreen on({{"G", abc}});
    MainWindow& window = on.window;
    struct Move {
        int button;
        const char* order;
        int chosen;
    };
    const Move moves[] = {
        {IDC_PROPERTY_DOWN, "102", 1}, {IDC_PROPERTY_DOWN, "120", 2}, {IDC_PROPERTY_DOWN, "120", 2},
        {IDC_PROPERTY_UP, "102", 1},   {IDC_PROPERTY_UP, "012", 0},   {IDC_PROPERTY_UP, "012", 0},
    };
    RunEditor(window, {[&](CDialog& editor) {
                  EXPECT_EQ(Entries(editor), (Texts{"A", "B", "C"}));
                  EXPECT_EQ(Highlighted(editor), -1);
                  EXPECT_EQ(NameEdit(editor), "A");
                  for (const Move& move : moves) {
                      SCOPED_TRACE(std::string(move.button == IDC_PROPERTY_UP ? "up to " : "down to ") + move.order);
                      Press(editor, move.button);
                      const GroupFileData expected = Reordered(abc, move.order);
                      EXPECT_EQ(StoreNames(*window), NamesOf(expected));
                      EXPECT_EQ(Entries(editor), NamesOf(expected));
                      EXPECT_EQ(Highlighted(editor), move.chosen);
                      EXPECT_EQ(NameEdit(editor), "A");
                      ExpectViewsMatchStore(window);
                  }
              }});
    EXPECT_TRUE(on.boxes.boxes.empty());
}

// The new slot held a property of the group loaded before, and its records'
// values there: the name and the values are new, the tag is the slot's.
TEST(PropertyEditor, AddAppendsNewTypeEmptyInEveryRecordWithTheTagItsSlotHeld) {
    GroupsOnScreen on({{"before", GridGroup(3, 5)}, {"G", GridGroup(2, 5)}});
    MainWindow& window = on.window;
    CMainDlg& dlg = *on.dlg;
    window.ChooseGroup(1);
    ClickRow(window, 3);
    ASSERT_EQ(StdString(dlg.Store().m_records[3][2]), "r3c2");
    RunEditor(window, {[&](CDialog& editor) {
                  Press(editor, IDC_ADD_PROPERTY);
                  EXPECT_EQ(dlg.Store().m_propertyCount, 3);
                  EXPECT_EQ(StoreNames(dlg), (Texts{"P0", "P1", "New Type"}));
                  EXPECT_EQ(dlg.Store().m_properties[2].tag, 102);
                  for (int r = 0; r < 5; ++r)
                      EXPECT_EQ(StoreRow(dlg, r)[2], "") << "record " << r;
                  EXPECT_EQ(window.ListColumnCount(), 3);
                  EXPECT_EQ(Widths(window), (std::vector<int>{60, 61, 150}));
                  EXPECT_EQ(dlg.Panel().m_fieldCount, 3);
                  EXPECT_EQ(Entries(editor), (Texts{"P0", "P1", "New Type"}));
                  EXPECT_EQ(Highlighted(editor), 2);
                  EXPECT_EQ(NameEdit(editor), "New Type");
                  ExpectViewsMatchStore(window);
              }});
    window.Close();
    GroupFileData expected = GridGroup(2, 5);
    expected.properties.emplace_back("New Type", 102);
    expected.widths.push_back(150);
    for (auto& record : expected.records)
        record.emplace_back();
    EXPECT_EQ(TempFolder::Get("G"), expected.Bytes());
    EXPECT_TRUE(on.boxes.boxes.empty());
}

TEST(PropertyEditor, AddAtThirtyPropertiesRefusesInRussianAndChangesNothing) {
    const GroupFileData full = GridGroup(MAX_PROPERTIES, 2);
    GroupsOnScreen on({{"G", full}});
    MainWindow& window = on.window;
    RunEditor(window, {[&](CDialog& editor) {
                  ChooseEntry(editor, 4);
                  Press(editor, IDC_ADD_PROPERTY);
                  ASSERT_EQ(on.boxes.boxes.size(), 1u);
                  const auto& box = on.boxes.boxes[0];
                  EXPECT_EQ(box.text, "В группе уже 30 свойств. Чтобы добавить новое, удалите одно из них.");
                  EXPECT_EQ(box.caption, AfxGetAppName());
                  EXPECT_EQ(box.owner, editor.GetSafeHwnd());
                  EXPECT_EQ(box.type & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
                  EXPECT_EQ(StoreNames(*window), NamesOf(full));
                  EXPECT_EQ(Entries(editor), NamesOf(full));
                  EXPECT_EQ(Highlighted(editor), 4);
                  EXPECT_EQ(NameEdit(editor), "P4");
                  EXPECT_EQ(window->Panel().m_fieldCount, MAX_PROPERTIES);
                  ExpectViewsMatchStore(window);
              }});
    window.Close();
    EXPECT_EQ(TempFolder::Get("G"), full.Bytes());
}

// Key by key through the editor's modal loop: after every key the store, the
// list box entry (still highlighted), the panel's label and the column header
// show the name typed so far. Tab then leaves the edit and changes nothing.
TEST(PropertyEditor, TypingANameRenamesThePropertyOnEveryKey) {
    const GroupFileData group = GridGroup(3, 2);
    GroupsOnScreen on({{"G", group}});
    MainWindow& window = on.window;
    CMainDlg& dlg = *on.dlg;
    const std::string typed = "Город Ёж";
    const auto edit = [](CDialog& editor) { return Item(editor, IDC_PROPERTY_NAME); };

    std::vector<Step> steps = {
        [&](CDialog& editor) { PostClickOnEntry(editor, 1); },
        [&](CDialog& editor) {
            EXPECT_EQ(Highlighted(editor), 1);
            ASSERT_EQ(NameEdit(editor), "P1");
            ::SetFocus(edit(editor));
            ::SendMessageA(edit(editor), EM_SETSEL, 0, -1);
            PostKey(edit(editor), VK_PROCESSKEY, typed[0]);
        },
    };
    for (size_t n = 1; n <= typed.size(); ++n) {
        steps.push_back([&, n](CDialog& editor) {
            const std::string sofar = typed.substr(0, n);
            SCOPED_TRACE("after key " + std::to_string(n));
            EXPECT_EQ(StoreNames(dlg), (Texts{"P0", sofar, "P2"}));
            EXPECT_EQ(Entries(editor), (Texts{"P0", sofar, "P2"}));
            EXPECT_EQ(Highlighted(editor), 1);
            EXPECT_EQ(Labels(dlg), (Texts{"P0", sofar, "P2"}));
            EXPECT_EQ(Headers(window), (Texts{"P0", sofar, "P2"}));
            PostKey(edit(editor), n < typed.size() ? VK_PROCESSKEY : VK_TAB, n < typed.size() ? typed[n] : '\t');
        });
    }
    steps.push_back([&](CDialog& editor) {
        EXPECT_EQ(::GetFocus(), Item(editor, IDC_PROPERTY_LIST));
        EXPECT_EQ(StoreNames(dlg), (Texts{"P0", typed, "P2"}));
        EXPECT_EQ(NameEdit(editor), typed);
        ExpectViewsMatchStore(window);
    });
    RunEditor(window, std::move(steps));
    ExpectSavedRenamed(window, group, 1, typed);
    EXPECT_TRUE(on.boxes.boxes.empty());
}

// Up, Down and Delete at the first, a middle and the last place of four
// properties over three records, the panel showing record 1: names, tags and
// values move together, each column keeps its width, the choice follows, and
// the file written at the end holds the new order.
TEST(PropertyEditor, UpDownAndDeleteKeepTheListThePanelAndTheFileInLineWithTheStore) {
    struct Case {
        const char* what;
        int button;
        int chosen;
        const char* order;  // original positions of the properties afterwards
        int chosenAfter;
    };
    const Case cases[] = {
        {"up the first", IDC_PROPERTY_UP, 0, "0123", 0},
        {"up a middle one", IDC_PROPERTY_UP, 2, "0213", 1},
        {"up the last", IDC_PROPERTY_UP, 3, "0132", 2},
        {"down the first", IDC_PROPERTY_DOWN, 0, "1023", 1},
        {"down a middle one", IDC_PROPERTY_DOWN, 1, "0213", 2},
        {"down the last", IDC_PROPERTY_DOWN, 3, "0123", 3},
        {"delete the first", IDC_DELETE_PROPERTY, 0, "123", 0},
        {"delete a middle one", IDC_DELETE_PROPERTY, 2, "013", 2},
        {"delete the last", IDC_DELETE_PROPERTY, 3, "012", 2},
    };
    const GroupFileData group = GridGroup(4, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GroupsOnScreen on({{"G", group}});
        MainWindow& window = on.window;
        on.boxes.Answer(IDYES);
        ClickRow(window, 1);
        const GroupFileData expected = Reordered(group, c.order);
        RunEditor(window, {[&](CDialog& editor) {
                      ChooseEntry(editor, c.chosen);
                      Press(editor, c.button);
                      EXPECT_EQ(StoreNames(*window), NamesOf(expected));
                      for (size_t i = 0; i < expected.properties.size(); ++i)
                          EXPECT_EQ(window->Store().m_properties[i].tag, expected.properties[i].second) << i;
                      for (int r = 0; r < 3; ++r)
                          EXPECT_EQ(StoreRow(*window, r), expected.records[static_cast<size_t>(r)]) << "record " << r;
                      EXPECT_EQ(Widths(window), expected.widths);
                      EXPECT_EQ(Entries(editor), NamesOf(expected));
                      EXPECT_EQ(Highlighted(editor), c.chosenAfter);
                      EXPECT_EQ(NameEdit(editor), expected.properties[static_cast<size_t>(c.chosenAfter)].first);
                      ExpectViewsMatchStore(window);
                  }});
        if (c.button == IDC_DELETE_PROPERTY) {
            ASSERT_EQ(on.boxes.boxes.size(), 1u);
            EXPECT_EQ(on.boxes.boxes[0].text, kDeleteQuestionStart + "P" + std::to_string(c.chosen) + kDeleteQuestionEnd);
            EXPECT_EQ(on.boxes.boxes[0].caption, AfxGetAppName());
            EXPECT_EQ(on.boxes.boxes[0].type, static_cast<UINT>(MB_YESNO));
        } else {
            EXPECT_TRUE(on.boxes.boxes.empty());
        }
        window.Close();
        EXPECT_EQ(TempFolder::Get("G"), expected.Bytes());
    }
}

TEST(PropertyEditor, DeleteAnsweredNoChangesNothing) {
    const GroupFileData group = GridGroup(3, 2);
    GroupsOnScreen on({{"G", group}});
    MainWindow& window = on.window;
    on.boxes.Answer(IDNO);
    RunEditor(window, {[&](CDialog& editor) {
                  ChooseEntry(editor, 1);
                  Press(editor, IDC_DELETE_PROPERTY);
                  ASSERT_EQ(on.boxes.boxes.size(), 1u);
                  EXPECT_EQ(on.boxes.boxes[0].owner, editor.GetSafeHwnd());
                  EXPECT_EQ(on.boxes.boxes[0].text, kDeleteQuestionStart + "P1" + kDeleteQuestionEnd);
                  EXPECT_EQ(StoreNames(*window), NamesOf(group));
                  EXPECT_EQ(Entries(editor), NamesOf(group));
                  EXPECT_EQ(Highlighted(editor), 1);
                  EXPECT_EQ(NameEdit(editor), "P1");
                  EXPECT_EQ(Widths(window), group.widths);
                  ExpectViewsMatchStore(window);
              }});
    window.Close();
    EXPECT_EQ(TempFolder::Get("G"), group.Bytes());
}

// The deleted property's values stay in the store beyond the count; the
// property added next must not show them.
TEST(PropertyEditor, DeletingTheOnlyPropertyLeavesNothingAndAddThenShowsEmptyCells) {
    GroupsOnScreen on({{"G", GridGroup(1, 3)}});
    MainWindow& window = on.window;
    CMainDlg& dlg = *on.dlg;
    on.boxes.Answer(IDYES);
    RunEditor(window, {[&](CDialog& editor) {
                  Press(editor, IDC_DELETE_PROPERTY);
                  EXPECT_EQ(dlg.Store().m_propertyCount, 0);
                  EXPECT_EQ(window.ListColumnCount(), 0);
                  EXPECT_EQ(dlg.Panel().m_fieldCount, 0);
                  EXPECT_EQ(Entries(editor), Texts{});
                  EXPECT_EQ(Highlighted(editor), -1);
                  EXPECT_EQ(NameEdit(editor), "");
                  EXPECT_EQ(StdString(dlg.Store().m_records[2][0]), "r2c0");

                  Press(editor, IDC_ADD_PROPERTY);
                  EXPECT_EQ(StoreNames(dlg), Texts{"New Type"});
                  for (int r = 0; r < 3; ++r)
                      EXPECT_EQ(StdString(dlg.RecordList().GetItemText(r, 0)), "") << "record " << r;
                  EXPECT_EQ(PanelTexts(dlg), Texts{""});
                  EXPECT_EQ(Entries(editor), Texts{"New Type"});
                  ExpectViewsMatchStore(window);
              }});
    EXPECT_EQ(on.boxes.boxes.size(), 1u);
}

// A name pasted whole: the store, the list box, the label and the header
// hold all of it, and so does the file.
TEST(PropertyEditor, LongPastedNameIsKeptWhole) {
    const GroupFileData group = GridGroup(2, 1);
    GroupsOnScreen on({{"G", group}});
    MainWindow& window = on.window;
    const std::string name = Letters(600);
    RunEditor(window, {[&](CDialog& editor) {
                  ChooseEntry(editor, 1);
                  ::SendMessageA(Item(editor, IDC_PROPERTY_NAME), WM_SETTEXT, 0,
                                 reinterpret_cast<LPARAM>(name.c_str()));
                  EXPECT_EQ(StoreNames(*window), (Texts{"P0", name}));
                  EXPECT_EQ(Entries(editor), (Texts{"P0", name}));
                  ExpectViewsMatchStore(window);
              }});
    ExpectSavedRenamed(window, group, 1, name);
    EXPECT_TRUE(on.boxes.boxes.empty());
}

// A group with properties but no records, opened after one with records:
// whatever the editor does, the panel's edits stay empty.
TEST(PropertyEditor, WithoutRecordsThePanelShowsNoEarlierGroupsText) {
    GroupsOnScreen on({{"before", GridGroup(3, 2)}, {"G", GridGroup(3, 0)}});
    MainWindow& window = on.window;
    window.ChooseGroup(1);
    on.boxes.Answer(IDYES);
    const std::pair<const char*, int> actions[] = {
        {"down", IDC_PROPERTY_DOWN}, {"up", IDC_PROPERTY_UP}, {"add", IDC_ADD_PROPERTY}, {"delete", IDC_DELETE_PROPERTY}};
    RunEditor(window, {[&](CDialog& editor) {
                  ChooseEntry(editor, 1);
                  for (const auto& [what, button] : actions) {
                      SCOPED_TRACE(what);
                      Press(editor, button);
                      ExpectViewsMatchStore(window);
                  }
              }});
}

// A group without properties: only Add acts, and its column is the list's first.
TEST(PropertyEditor, WithoutPropertiesOnlyAddActs) {
    {
        GroupsOnScreen on({{"A", GridGroup(2, 1)}, {"B", GridGroup(0, 0)}});
        MainWindow& window = on.window;
        CMainDlg& dlg = *on.dlg;
        window.ChooseGroup(1);
        EXPECT_EQ(dlg.Store().m_propertyCount, 0);
        EXPECT_EQ(dlg.Store().m_recordCount, 0);
        RunEditor(window, {[&](CDialog& editor) {
                      EXPECT_EQ(Entries(editor), Texts{});
                      EXPECT_EQ(NameEdit(editor), "");
                      for (const int button : {IDC_PROPERTY_UP, IDC_PROPERTY_DOWN, IDC_DELETE_PROPERTY})
                          Press(editor, button);
                      ::SendMessageA(Item(editor, IDC_PROPERTY_NAME), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("x"));
                      EXPECT_EQ(dlg.Store().m_propertyCount, 0);
                      EXPECT_EQ(Entries(editor), Texts{});
                      EXPECT_EQ(window.ListColumnCount(), 0);

                      Press(editor, IDC_ADD_PROPERTY);
                      EXPECT_EQ(StoreNames(dlg), Texts{"New Type"});
                      EXPECT_EQ(window.ListColumnCount(), 1);
                      EXPECT_EQ(Headers(window), Texts{"New Type"});
                      ExpectViewsMatchStore(window);
                  }});
        EXPECT_TRUE(on.boxes.boxes.empty());
        window.Close();
        const GroupFileData added{{{"New Type", 100}}, {}, {150}};  // the tag slot 0 held from A
        EXPECT_EQ(TempFolder::Get("B"), added.Bytes());
    }
}

// A group whose file failed part-way (the store then counts nothing, as the
// list and the panel show) takes no work: the editor does not open, and the
// file is never written.
TEST(PropertyEditor, GroupNotReadWholeOpensNoEditor) {
    const std::string cut = GridGroup(3, 2).Bytes().substr(0, 60);
    GroupsOnScreen on({{"A", GridGroup(2, 1)}, {"B", GridGroup(0, 0)}});
    TempFolder::Put("B", cut);
    on.window.ChooseGroup(1);
    ASSERT_EQ(on.boxes.boxes.size(), 1u);
    on.boxes.boxes.clear();
    ModalDialogs modal([](CDialog& dialog) { dialog.EndDialog(IDCANCEL); });
    on.window.Click(IDC_RECORD_PROPERTIES);
    EXPECT_TRUE(modal.opened.empty());
    ASSERT_EQ(on.boxes.boxes.size(), 1u);
    EXPECT_EQ(on.boxes.boxes[0].text, "Группа не загружена: её файл не удалось прочитать целиком. "
                                      "Группа не изменена, файл группы не изменён.");
    on.window.Close();
    EXPECT_EQ(TempFolder::Get("B"), cut);
}
