// The find windows, run inside the main window's real modal loop: opened by
// button 1009, one new window a press; "Найти далее" walks the matching rows,
// says when nothing is left and starts again; never beyond the store's counts;
// keyboard and typing; closing frees them; the panel keeps writing into the
// record it shows.
#include "ui/dialogs/find_record_dlg.h"
#include "support/allocation_probe.h"
#include "support/cp1251.h"
#include "support/dialog_template.h"
#include "support/keyboard.h"
#include "support/modal_dialogs.h"
#include "support/record_views.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr char kCaption[] = "Поиск записи";
constexpr char kNothingFound[] = "Записи не найдены";
constexpr int kBox = -2;  // in a walk: the press answered with the message box

// The find windows that `main` owns, visible or not.
struct OwnedFindWindows {
    HWND main;
    std::vector<HWND> found;

    static BOOL CALLBACK Visit(HWND window, LPARAM param) {
        auto* self = reinterpret_cast<OwnedFindWindows*>(param);
        if (::GetWindow(window, GW_OWNER) == self->main && ClassOf(window) == "#32770" && TextOf(window) == kCaption)
            self->found.push_back(window);
        return TRUE;
    }
};

std::vector<HWND> FindWindowsOf(HWND main) {
    OwnedFindWindows search{main, {}};
    ::EnumThreadWindows(::GetCurrentThreadId(), &OwnedFindWindows::Visit, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

struct Options {
    const char* text;  // cp1251
    bool matchCase;
    bool wholeValue;
};

class FindRecord : public ::testing::Test {
protected:
    using Step = std::function<void()>;

    void SetUp() override {
        InitControlsOnce();
        g_lastFoundRow = -1;
    }

    // Runs the main window modally over `groups` (the first open); each step
    // runs inside its modal loop once the loop has handled what the step
    // before it posted. The window closes after the last step.
    void Run(const std::vector<std::pair<std::string, GroupFileData>>& groups, const std::vector<Step>& steps) {
        PutGroups(groups);
        dlg = std::make_unique<CMainDlg>();  // the store is too big for the stack
        std::vector<ModalDialogs::Step> script;
        for (const Step& step : steps)
            script.push_back([step](CDialog&) { step(); });
        ModalDialogs modal({{IDD_MAIN_DIALOG, script}});
        EXPECT_EQ(dlg->DoModal(), ModalDialogs::kEndedByScript);
    }

    HWND Main() const { return dlg->GetSafeHwnd(); }
    void ChooseGroup(int index) {
        const HWND combo = dlg->GetDlgItem(IDC_GROUP_COMBO);
        ::SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        ::SendMessageA(Main(), WM_COMMAND, MAKEWPARAM(IDC_GROUP_COMBO, CBN_SELENDOK), reinterpret_cast<LPARAM>(combo));
    }
    HWND List() const { return dlg->RecordList().GetSafeHwnd(); }

    // Button 1009 pressed; the window it opened.
    HWND OpenFind() {
        const std::vector<HWND> before = FindWindowsOf(Main());
        ::SendMessageA(dlg->GetDlgItem(IDC_FIND_RECORD), BM_CLICK, 0, 0);
        const std::vector<HWND> after = FindWindowsOf(Main());
        EXPECT_EQ(after.size(), before.size() + 1);
        for (const HWND window : after)
            if (std::find(before.begin(), before.end(), window) == before.end())
                return window;
        return nullptr;
    }
    static void Set(HWND find, const Options& options) {
        ::SetDlgItemTextA(find, IDC_FIND_TEXT, options.text);
        ::CheckDlgButton(find, IDC_MATCH_CASE, options.matchCase ? BST_CHECKED : BST_UNCHECKED);
        ::CheckDlgButton(find, IDC_WHOLE_VALUE, options.wholeValue ? BST_CHECKED : BST_UNCHECKED);
    }
    // "Найти далее" pressed: the row it selected, or kBox when it said that nothing was found.
    int Press(HWND find) {
        const size_t shown = boxes.boxes.size();
        ::SendMessageA(::GetDlgItem(find, IDC_FIND_NEXT), BM_CLICK, 0, 0);
        if (boxes.boxes.size() == shown)
            return Selected();
        EXPECT_EQ(boxes.boxes.size(), shown + 1);
        const MessageBoxRecorder::Box& box = boxes.boxes.back();
        EXPECT_EQ(box.text, kNothingFound);
        EXPECT_EQ(box.caption, AfxGetAppName());
        EXPECT_EQ(box.type, static_cast<UINT>(MB_OK));
        EXPECT_EQ(box.owner, find);
        EXPECT_EQ(g_lastFoundRow, -1);
        return kBox;
    }
    // `presses` presses of "Найти далее"; what each one did.
    std::vector<int> Presses(HWND find, int presses) {
        std::vector<int> walk;
        for (int i = 0; i < presses; ++i)
            walk.push_back(Press(find));
        return walk;
    }
    int Selected() const {
        return static_cast<int>(::SendMessageA(List(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    }
    int Focused() const {
        return static_cast<int>(::SendMessageA(List(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
    }

    TempFolder folder;
    MessageBoxRecorder boxes;
    std::unique_ptr<CMainDlg> dlg;
};

// Five records of (name, town): "иван" in rows 1 and 3, row 3 twice.
GroupFileData People() {
    GroupFileData group = GridGroup(2, 5);
    const char16_t* rows[][2] = {{u"Анна", u"Москва"},
                                 {u"ИВАН", u"Тверь"},
                                 {u"Пётр", u"Ёлкино"},
                                 {u"иван петров", u"Иван"},
                                 {u"", u"ёлкино"}};
    for (int r = 0; r < 5; ++r)
        group.records[r] = {Cp1251(rows[r][0]), Cp1251(rows[r][1])};
    return group;
}

TEST_F(FindRecord, EachPressOfTheButtonOpensANewWindowFromTemplate132) {
    Run({{"people", People()}}, {[&] {
            const HWND first = OpenFind();
            Set(first, {"x", true, true});
            const HWND second = OpenFind();
            ASSERT_NE(second, nullptr);
            EXPECT_NE(first, second);
            EXPECT_TRUE(::IsWindowVisible(first));
            EXPECT_TRUE(::IsWindowVisible(second));

            // The new window starts empty and clear, whatever the other holds.
            EXPECT_EQ(TextOf(::GetDlgItem(second, IDC_FIND_TEXT)), "");
            EXPECT_EQ(::IsDlgButtonChecked(second, IDC_MATCH_CASE), static_cast<UINT>(BST_UNCHECKED));
            EXPECT_EQ(::IsDlgButtonChecked(second, IDC_WHOLE_VALUE), static_cast<UINT>(BST_UNCHECKED));
            EXPECT_EQ(TextOf(first), kCaption);
            ExpectDialogFrame(second, 186, 83);

            // Created from its template it stays hidden until it is shown.
            CDialog hidden(IDD_FIND_RECORD);
            ASSERT_TRUE(hidden.Create(IDD_FIND_RECORD, dlg.get()));
            EXPECT_FALSE(::IsWindowVisible(hidden.GetSafeHwnd()));
            hidden.DestroyWindow();
        }});
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(FindRecord, PressesWalkTheMatchingRowsThenSayNothingIsFoundThenStartAgain) {
    struct Case {
        Options options;
        std::vector<int> walk;  // rows selected press by press
    };
    const std::string ivan = Cp1251(u"иван"), capitalIvan = Cp1251(u"ИВАН"), ivanPetrov = Cp1251(u"иван петров");
    const std::string yolkino = Cp1251(u"ЁЛКИНО");
    const Case cases[] = {
        {{ivan.c_str(), false, false}, {1, 3, kBox, 1}},
        {{ivan.c_str(), true, false}, {3, kBox, 3}},
        {{capitalIvan.c_str(), true, false}, {1, kBox, 1}},
        {{ivan.c_str(), false, true}, {1, 3, kBox, 1}},
        {{ivanPetrov.c_str(), false, true}, {3, kBox, 3}},
        {{yolkino.c_str(), false, false}, {2, 4, kBox, 2}},
        {{yolkino.c_str(), true, false}, {kBox, kBox}},
        {{"", false, false}, {0, 1, 2, 3, 4, kBox, 0}},
        {{"", false, true}, {4, kBox, 4}},
    };
    const GroupFileData people = People();
    Run({{"people", people}}, {[&] {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.options.text) + (c.options.matchCase ? ", match case" : "") +
                             (c.options.wholeValue ? ", whole value" : ""));
                const HWND find = OpenFind();
                Set(find, c.options);
                std::vector<int> walk;
                for (const int expected : c.walk) {
                    walk.push_back(Press(find));
                    if (expected != kBox) {
                        EXPECT_EQ(Focused(), expected);
                        EXPECT_EQ(::GetFocus(), List());
                        EXPECT_EQ(g_lastFoundRow, expected);
                    }
                }
                EXPECT_EQ(walk, c.walk);
                ::SendMessageA(find, WM_COMMAND, IDCANCEL, 0);
                g_lastFoundRow = -1;
            }
        }});
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(StoreRow(*dlg, r), people.records[r]) << "the search changed record " << r;
}

// The last found row is one for all windows and outlives them.
TEST_F(FindRecord, WindowsContinueWhereAnyOtherStopped) {
    Run({{"people", People()}}, {[&] {
            const HWND first = OpenFind();
            const HWND second = OpenFind();
            EXPECT_EQ(Press(first), 0);
            EXPECT_EQ(Press(second), 1);
            ::SendMessageA(second, WM_COMMAND, IDCANCEL, 0);
            EXPECT_EQ(Press(OpenFind()), 2);
            EXPECT_EQ(Press(first), 3);
        }});
}

TEST_F(FindRecord, WindowSearchesTheRecordsItWasOpenedOnWithTheirCurrentValues) {
    const std::string treasure = Cp1251(u"клад");
    Run({{"people", People()}}, {[&] {
            const HWND before = OpenFind();
            Set(before, {treasure.c_str(), false, false});
            ::SendMessageA(dlg->GetDlgItem(IDC_ADD_RECORD), BM_CLICK, 0, 0);  // record 5, shown in the panel
            TypeIntoField(*dlg, 1, treasure);
            ASSERT_EQ(StdString(dlg->Store().m_records[5][1]), treasure);
            EXPECT_EQ(Presses(before, 2), (std::vector<int>{kBox, kBox}));

            const HWND after = OpenFind();
            Set(after, {treasure.c_str(), false, false});
            EXPECT_EQ(Presses(after, 2), (std::vector<int>{5, kBox}));

            // A value changed after the window opened is searched as it is now.
            ClickRow(Main(), 2);
            TypeIntoField(*dlg, 0, Cp1251(u"Клад"));
            EXPECT_EQ(Presses(before, 2), (std::vector<int>{2, kBox}));
        }});
}

// Row slots beyond the record count keep the texts of deleted records and of
// the group loaded before; property slots beyond the property count keep those
// of removed properties. An empty search text matches every one of them.
TEST_F(FindRecord, NeverSelectsARowBeyondTheStoresCurrentCounts) {
    const std::string tver = Cp1251(u"тверь");
    Run({{"people", People()}, {"two", GridGroup(2, 2)}},
        {[&] {
             const HWND find = OpenFind();  // 5 records, 2 properties
             EXPECT_EQ(Presses(find, 2), (std::vector<int>{0, 1}));
             for (const int row : {4, 3}) {
                 ClickRow(Main(), row);
                 ::SendMessageA(dlg->GetDlgItem(IDC_DELETE_RECORD), BM_CLICK, 0, 0);
             }
             ASSERT_EQ(dlg->Store().m_recordCount, 3);
             EXPECT_EQ(Presses(find, 4), (std::vector<int>{2, kBox, 0, 1}));
             ::SendMessageA(find, WM_COMMAND, IDCANCEL, 0);
             g_lastFoundRow = -1;
         },
         [&] {
             // Property 1 deleted in the property editor: its values stay in
             // the slot beyond the count, where the search does not look.
             const HWND find = OpenFind();
             Set(find, {tver.c_str(), false, false});
             EXPECT_EQ(Presses(find, 2), (std::vector<int>{1, kBox}));
             boxes.Answer(IDYES);
             ModalDialogs editor({{IDD_RECORD_TYPE, {[](CDialog& dialog) {
                                       const HWND list = dialog.GetDlgItem(IDC_PROPERTY_LIST);
                                       ::SendMessageA(list, LB_SETCURSEL, 1, 0);
                                       ::SendMessageA(dialog.GetSafeHwnd(), WM_COMMAND,
                                                      MAKEWPARAM(IDC_PROPERTY_LIST, LBN_SELCHANGE),
                                                      reinterpret_cast<LPARAM>(list));
                                       ::SendMessageA(dialog.GetDlgItem(IDC_DELETE_PROPERTY), BM_CLICK, 0, 0);
                                   }}}});
             ::SendMessageA(dlg->GetDlgItem(IDC_RECORD_PROPERTIES), BM_CLICK, 0, 0);
             boxes.Answer(IDOK);
             boxes.boxes.clear();
             ASSERT_EQ(dlg->Store().m_propertyCount, 1);
             EXPECT_EQ(Presses(find, 2), (std::vector<int>{kBox, kBox}));
             ::SendMessageA(find, WM_COMMAND, IDCANCEL, 0);
         },
         [&] {
             // A switch to a group of two records, the last found row beyond them.
             const HWND find = OpenFind();
             EXPECT_EQ(Presses(find, 3), (std::vector<int>{0, 1, 2}));
             ChooseGroup(1);
             ASSERT_EQ(dlg->Store().m_recordCount, 2);
             EXPECT_EQ(Presses(find, 4), (std::vector<int>{kBox, 0, 1, kBox}));
         }});
}

TEST_F(FindRecord, WindowOpenedOnAGroupWithoutPropertiesOrRecordsAlwaysSaysNothingIsFound) {
    Run({{"bare", GridGroup(0, 0)}, {"empty", GridGroup(2, 0)}, {"people", People()}}, {[&] {
            const HWND bare = OpenFind();
            ChooseGroup(1);
            const HWND empty = OpenFind();
            ChooseGroup(2);
            EXPECT_EQ(Presses(bare, 2), (std::vector<int>{kBox, kBox}));
            EXPECT_EQ(Presses(empty, 2), (std::vector<int>{kBox, kBox}));
        }});
}

// The search text and the options are read once a press, not once a value:
// what the find window's controls are sent while a press runs.
HWND g_countedWindow;
int g_textReads, g_checkReads;

LRESULT CALLBACK CountReads(int code, WPARAM wParam, LPARAM lParam) {
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && ::GetParent(sent->hwnd) == g_countedWindow) {
        g_textReads += sent->message == WM_GETTEXT && ::GetDlgCtrlID(sent->hwnd) == IDC_FIND_TEXT;
        g_checkReads += sent->message == BM_GETCHECK;
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(FindRecord, ReadsTheSearchTextAndTheOptionsOnceAPress) {
    const std::string last = Cp1251(u"ёлкино");
    Run({{"people", People()}}, {[&] {
            g_countedWindow = OpenFind();
            Set(g_countedWindow, {last.c_str(), true, true});  // the last of 10 values
            g_textReads = g_checkReads = 0;
            const HHOOK hook = ::SetWindowsHookExA(WH_CALLWNDPROC, &CountReads, nullptr, ::GetCurrentThreadId());
            EXPECT_EQ(Press(g_countedWindow), 4);
            ::UnhookWindowsHookEx(hook);
            EXPECT_EQ(g_textReads, 1);
            EXPECT_EQ(g_checkReads, 2);
        }});
}

// Typed into the find window and driven by keys, as a person does, while
// the main window's modal loop runs.
TEST_F(FindRecord, KeyboardAndTypingWorkInTheFindWindowInsideTheMainWindowsLoop) {
    const std::string typed = Cp1251(u"ёлкино");
    HWND find = nullptr;
    const auto item = [&](int id) { return ::GetDlgItem(find, id); };
    const auto focusId = [] { return ::GetDlgCtrlID(::GetFocus()); };
    Run({{"people", People()}},
        {[&] {
             find = OpenFind();
             // It opens with the focus in its text: typing goes there at once.
             EXPECT_EQ(focusId(), IDC_FIND_TEXT);
             PostTyping(::GetFocus(), typed);
         },
         [&] {
             EXPECT_EQ(TextOf(item(IDC_FIND_TEXT)), typed);
             PostKey(::GetFocus(), VK_TAB, '\t');
         },
         [&] {
             EXPECT_EQ(focusId(), IDC_FIND_NEXT);
             PostKey(::GetFocus(), VK_SPACE, ' ');
         },
         [&] {
             EXPECT_EQ(Selected(), 2) << "the small letters find Ёлкино";
             EXPECT_EQ(::GetFocus(), List());
             ::SetFocus(item(IDC_FIND_NEXT));
             PostKey(::GetFocus(), VK_TAB, '\t');
         },
         [&] {
             EXPECT_EQ(focusId(), IDC_MATCH_CASE);
             PostKey(::GetFocus(), VK_SPACE, ' ');
             PostKey(item(IDC_MATCH_CASE), VK_TAB, '\t');
         },
         [&] {
             EXPECT_EQ(focusId(), IDC_WHOLE_VALUE);
             PostKey(::GetFocus(), VK_SPACE, ' ');
         },
         [&] {
             EXPECT_EQ(::IsDlgButtonChecked(find, IDC_MATCH_CASE), static_cast<UINT>(BST_CHECKED));
             EXPECT_EQ(::IsDlgButtonChecked(find, IDC_WHOLE_VALUE), static_cast<UINT>(BST_CHECKED));
             // Tab past the text to the button, Space presses it: only ёлкино itself now.
             PostKey(::GetFocus(), VK_TAB, '\t');
             PostKey(item(IDC_FIND_TEXT), VK_TAB, '\t');
             PostKey(item(IDC_FIND_NEXT), VK_SPACE, ' ');
         },
         [&] {
             EXPECT_EQ(Selected(), 4);
             ::SetFocus(item(IDC_FIND_TEXT));
             PostKey(::GetFocus(), VK_ESCAPE, 0x1B);
         },
         [&] {
             EXPECT_FALSE(::IsWindow(find)) << "Escape closes the find window";
             EXPECT_TRUE(::IsWindowVisible(Main())) << "and not the main window";
         }});
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(FindRecord, ClosedWindowsAreDestroyedAndFreed) {
    std::unique_ptr<AllocationProbe> probe;
    HWND byEnter = nullptr, byEscape = nullptr;
    Run({{"people", People()}},
        {[&] {
             ::SendMessageA(OpenFind(), WM_COMMAND, IDCANCEL, 0);  // the first window sets up what stays
             probe = std::make_unique<AllocationProbe>();
             for (int i = 0; i < 100; ++i) {
                 const HWND find = OpenFind();
                 if (i % 2 == 0)
                     ::SendMessageA(find, WM_SYSCOMMAND, SC_CLOSE, 0);  // the close box
                 else
                     ::SendMessageA(find, WM_COMMAND, IDOK, 0);
             }
         },
         [&] {
             EXPECT_TRUE(FindWindowsOf(Main()).empty()) << "a closed window stayed, hidden";
             EXPECT_EQ(probe->Live(), 0) << "closed windows left blocks behind";
             byEnter = OpenFind();
             byEscape = OpenFind();
             ::SetFocus(::GetDlgItem(byEnter, IDC_FIND_TEXT));
             PostKey(::GetFocus(), VK_RETURN, '\r');
         },
         [&] {
             ::SetFocus(::GetDlgItem(byEscape, IDC_FIND_TEXT));
             PostKey(::GetFocus(), VK_ESCAPE, 0x1B);
         },
         [&] {
             EXPECT_FALSE(::IsWindow(byEnter)) << "Enter in the search text";
             EXPECT_FALSE(::IsWindow(byEscape)) << "Escape";
             EXPECT_EQ(probe->Live(), 0);
         }});
    EXPECT_TRUE(boxes.boxes.empty());
}

// The windows still open when the main window ends go with it, objects and all.
TEST_F(FindRecord, WindowsLeftOpenAreFreedWithTheMainWindow) {
    const auto liveAfterARun = [&](int leftOpen) {
        const AllocationProbe probe;
        Run({{"people", People()}}, {[&] {
                for (int i = 0; i < leftOpen; ++i)
                    OpenFind();
            }});
        dlg.reset();
        return probe.Live();
    };
    liveAfterARun(1);  // what the first run sets up for good
    const long without = liveAfterARun(0);
    EXPECT_EQ(liveAfterARun(3), without);
}

// A search makes the row it found the current record, whatever was current
// before: highlighted and focused, shown in the panel, and the record that
// typing in the panel changes.
TEST_F(FindRecord, FoundRowBecomesTheCurrentRecord) {
    const std::string petrov = Cp1251(u"петров"), typed = Cp1251(u"новое");
    const GroupFileData people = People();
    for (const int clicked : {-1, 1}) {
        SCOPED_TRACE("clicked " + std::to_string(clicked));
        g_lastFoundRow = -1;
        Run({{"people", people}},
            {[&] {
                 if (clicked >= 0)
                     ClickRow(Main(), clicked);
                 const HWND find = OpenFind();
                 Set(find, {petrov.c_str(), false, false});
                 EXPECT_EQ(Press(find), 3);
             },
             [&] {
                 EXPECT_EQ(Selected(), 3);
                 EXPECT_EQ(Focused(), 3);
                 EXPECT_EQ(PanelTexts(*dlg), people.records[3]);
                 const HWND edit = dlg->Panel().m_edits[1].GetSafeHwnd();
                 TypeIntoField(*dlg, 1, "");
                 ::SetFocus(edit);
                 PostTyping(edit, typed);
             },
             [&] {
                 EXPECT_EQ(StdString(dlg->Panel().m_edits[1].GetWindowText()), typed);
                 EXPECT_EQ(ListRow(*dlg, 3), (std::vector<std::string>{people.records[3][0], typed}));
                 EXPECT_EQ(ListRow(*dlg, 1), people.records[1]);
                 EXPECT_EQ(ListRow(*dlg, 0), people.records[0]);
             }});
        GroupFileData saved = people;
        saved.records[3][1] = typed;
        EXPECT_EQ(TempFolder::Get("people"), saved.Bytes());
    }
    EXPECT_TRUE(boxes.boxes.empty());
}

// The find window opens beside the main window, inside the screen, covering
// neither the record list nor the panel.
TEST_F(FindRecord, OpensBesideTheMainWindowCoveringNeitherTheListNorThePanel) {
    Run({{"people", People()}}, {[&] {
            const HWND find = OpenFind();
            RECT own, list, panel, overlap, work;
            ::GetWindowRect(find, &own);
            ::GetWindowRect(List(), &list);
            ::GetWindowRect(dlg->Panel().GetSafeHwnd(), &panel);
            ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
            EXPECT_FALSE(::IntersectRect(&overlap, &own, &list)) << "over the record list";
            EXPECT_FALSE(::IntersectRect(&overlap, &own, &panel)) << "over the panel";
            EXPECT_TRUE(::IntersectRect(&overlap, &own, &work) && ::EqualRect(&overlap, &own)) << "not inside the screen";
            EXPECT_EQ(::GetFocus(), ::GetDlgItem(find, IDC_FIND_TEXT));
        }});
}

// A row found far down a full group is brought into view.
TEST_F(FindRecord, FoundRowOutOfViewIsScrolledIntoView) {
    GroupFileData full = GridGroup(MAX_PROPERTIES, MAX_RECORDS);
    full.records[4000][7] = "needle";
    Run({{"full", full}}, {[&] {
            const HWND find = OpenFind();
            Set(find, {"needle", true, true});
            EXPECT_EQ(Press(find), 4000);
            const int top = static_cast<int>(::SendMessageA(List(), LVM_GETTOPINDEX, 0, 0));
            const int perPage = static_cast<int>(::SendMessageA(List(), LVM_GETCOUNTPERPAGE, 0, 0));
            EXPECT_LE(top, 4000);
            EXPECT_LT(4000, top + perPage);
            EXPECT_EQ(PanelTexts(*dlg)[7], "needle");
        }});
    EXPECT_TRUE(boxes.boxes.empty());
}

// The case folding's table, as the system gives it in a Russian system, is
// code page 1251's own: ё and я to their capitals, the micro sign kept.
TEST(FindRecordCase, SystemUpperCaseIsCodePage1251s) {
    ASSERT_EQ(::GetACP(), 1251u) << "the tests run with the Russian code page";
    const UpperCaseTable& upper = AnsiUpperCase();
    const auto chart = Cp1251UpperCase();
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(upper[b], chart[b]) << "byte 0x" << std::hex << b;
}

}  // namespace
