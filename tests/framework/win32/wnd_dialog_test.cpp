// The Win32 half of the class library on a real dialog: typed message tables
// chained to the base class, notifications reflected to a subclassed control,
// data exchange that silences notifications, the one exception guard,
// modeless dialogs that end by hiding, and dialogs that close and free
// themselves.
#include "framework/portable/exceptions.h"
#include "framework/win32/message_box.h"
#include "framework/win32/shell.h"
#include "support/main_window.h"
#include "support/message_boxes.h"

#include <gtest/gtest.h>

#include <shellapi.h>

#include <string>
#include <vector>

namespace {

// The edit and the label get real windows in OnInitDialog. The two throwing ids have no control
// behind them and arrive through Command with a null window.
constexpr UINT kEditId = 4001;
constexpr UINT kLabelId = 4002;
constexpr UINT kThrowFileErrorId = 4003;
constexpr UINT kThrowMemoryErrorId = 4004;

// A label that handles its own click and colour, which its parent reflects.
class ProbeLabel : public CStatic {
public:
    int clicks = 0;
    int colorRequests = 0;

protected:
    const MessageMap* GetMessageMap() const override {
        using Table = MessageTable<ProbeLabel>;
        // These entries match messages that the parent received and sent back to the label, so
        // they give a notification code but no control id.
        static constexpr MessageEntry kEntries[] = {
            Table::ForReflectedCommand<&ProbeLabel::OnClicked>(STN_CLICKED),
            Table::ForReflectedCtlColor<&ProbeLabel::CtlColor>(),
        };
        // The map must outlive the call, since its address is returned; its first member links to
        // the base class's map, where the search goes on when no entry here matches.
        static const MessageMap kMap{CStatic::GetMessageMap(), kEntries};
        return &kMap;
    }
    void OnClicked() { ++clicks; }
    HBRUSH CtlColor(HDC) {
        ++colorRequests;
        // A stock object needs no freeing, and asking for it again gives the same handle, which
        // lets the test compare brushes.
        return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
    }
};

// The About box's template with an edit and a label added at run time.
class ProbeDialog : public CDialog {
public:
    ProbeDialog() : CDialog(IDD_ABOUTBOX) {}
    // Creation copies this into the edit, so the edit holds it before a test runs.
    CString text = "from the member";
    int okClicks = 0;
    int editChanges = 0;
    ProbeLabel label;
    CEdit edit;

protected:
    const MessageMap* GetMessageMap() const override {
        using Table = MessageTable<ProbeDialog>;
        // IDOK is listed here to hide the base entry, while IDCANCEL is left out so that it falls
        // through to the base table.
        static constexpr MessageEntry kEntries[] = {
            Table::ForCommand<&ProbeDialog::OnOkClicked>(IDOK, BN_CLICKED),
            Table::ForCommand<&ProbeDialog::OnEditChange>(kEditId, EN_CHANGE),
            Table::ForCommand<&ProbeDialog::ThrowFileError>(kThrowFileErrorId, BN_CLICKED),
            Table::ForCommand<&ProbeDialog::ThrowMemoryError>(kThrowMemoryErrorId, BN_CLICKED),
        };
        static const MessageMap kMap{CDialog::GetMessageMap(), kEntries};
        return &kMap;
    }
    // Both controls are made before the base call because the first data exchange takes place
    // during creation, and DDX_Text needs a control with kEditId by then.
    BOOL OnInitDialog() override {
        edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, RECT{0, 0, 100, 20}, this, kEditId);
        // SS_NOTIFY makes a static control report clicks to its parent. For a child window the
        // menu parameter carries the control id, here 4002.
        HWND labelWindow = ::CreateWindowExA(0, "STATIC", "link", WS_CHILD | WS_VISIBLE | SS_NOTIFY, 0, 30, 100, 20,
                                             m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kLabelId)),
                                             ::GetModuleHandleA(nullptr), nullptr);
        label.SubclassWindow(labelWindow);
        return CDialog::OnInitDialog();
    }
    // One line serves both directions: UpdateData(TRUE) reads the edit into `text`,
    // UpdateData(FALSE) writes `text` to the edit.
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, kEditId, text); }
    void OnOkClicked() { ++okClicks; }
    void OnEditChange() { ++editChanges; }
    void ThrowFileError() { throw CFileException(CFileException::fileNotFound, 2, "C:\\data\\Друзья"); }
    void ThrowMemoryError() { throw CMemoryException(); }
};

// Each test gets a fresh dialog, with its counters at zero and its window created and shown.
// Command imitates a control's notification; SendMessage returns after the handler has run, so
// counters can be checked on the next line.
class FrameworkDialog : public ::testing::Test {
protected:
    void SetUp() override {
        InitControlsOnce();
        ASSERT_TRUE(dialog.Create(IDD_ABOUTBOX));
        dialog.ShowWindow(SW_SHOW);  // the About template is not visible by itself
    }
    void TearDown() override { dialog.DestroyWindow(); }
    void Command(UINT id, UINT code, HWND from) {
        ::SendMessageA(dialog.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(from));
    }
    ProbeDialog dialog;
};

TEST_F(FrameworkDialog, DerivedTableAnswersFirstAndTheBaseTableTheRest) {
    Command(IDOK, BN_CLICKED, dialog.GetDlgItem(IDOK));
    EXPECT_EQ(dialog.okClicks, 1);
    // The base OnOK would have hidden the dialog, so being visible still proves that the derived
    // entry replaced it. This relies on the ShowWindow in SetUp.
    EXPECT_TRUE(::IsWindowVisible(dialog.GetSafeHwnd())) << "the base OnOK ran in place of the derived entry";

    Command(IDCANCEL, BN_CLICKED, nullptr);  // only the base table has IDCANCEL
    EXPECT_TRUE(::IsWindow(dialog.GetSafeHwnd())) << "a modeless dialog that ends stays a window";
    EXPECT_FALSE(::IsWindowVisible(dialog.GetSafeHwnd()));
}

TEST_F(FrameworkDialog, DataExchangeWritesTheControlWithoutRunningItsNotification) {
    EXPECT_EQ(dialog.edit.GetWindowText(), CString("from the member"));
    // The edit has already been filled once during creation, yet no EN_CHANGE was counted.
    EXPECT_EQ(dialog.editChanges, 0);

    ::SendMessageA(dialog.edit.GetSafeHwnd(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("typed"));
    // Text set from outside the exchange does notify, which shows that the zero above comes from
    // the silencing and not from a dead table entry.
    EXPECT_EQ(dialog.editChanges, 1);
    dialog.UpdateData(TRUE);
    EXPECT_EQ(dialog.text, CString("typed"));

    dialog.text = "again";
    dialog.UpdateData(FALSE);
    EXPECT_EQ(dialog.edit.GetWindowText(), CString("again"));
    // Still 1: writing "again" through UpdateData added nothing to the count from "typed".
    EXPECT_EQ(dialog.editChanges, 1);
}

TEST_F(FrameworkDialog, ParentReflectsTheLabelsClickAndColourToTheLabel) {
    // The message goes to the dialog, whose own table has no entry for kLabelId, so the label's
    // counter can rise only by reflection.
    Command(kLabelId, STN_CLICKED, dialog.label.GetSafeHwnd());
    EXPECT_EQ(dialog.label.clicks, 1);

    HDC dc = ::GetDC(dialog.GetSafeHwnd());
    // The result of this message is the brush handle, so the label's return value has to travel
    // back through the dialog.
    const LRESULT brush = ::SendMessageA(dialog.GetSafeHwnd(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                         reinterpret_cast<LPARAM>(dialog.label.GetSafeHwnd()));
    ::ReleaseDC(dialog.GetSafeHwnd(), dc);
    EXPECT_EQ(dialog.label.colorRequests, 1);
    EXPECT_EQ(brush, reinterpret_cast<LRESULT>(::GetStockObject(NULL_BRUSH)));
}

TEST_F(FrameworkDialog, GuardReportsAHandlersExceptionAndTheMessageReturns) {
    // The recorder must exist before the first throw, so that both boxes are recorded in order.
    MessageBoxRecorder boxes;
    Command(kThrowFileErrorId, BN_CLICKED, nullptr);
    Command(kThrowMemoryErrorId, BN_CLICKED, nullptr);
    // Fatal on a mismatch, because the lines below index both boxes.
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[0].text, "C:\\data\\Друзья was not found.");
    EXPECT_EQ(boxes.boxes[0].caption, AfxGetAppName());
    EXPECT_EQ(boxes.boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONSTOP));
    EXPECT_EQ(boxes.boxes[0].owner, dialog.GetSafeHwnd());
    EXPECT_EQ(boxes.boxes[1].type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION | MB_SYSTEMMODAL));
    EXPECT_TRUE(::IsWindow(dialog.GetSafeHwnd()));
}

// A modeless dialog that owns itself (frees itself at the end of its window)
// and closes itself from its own handler, which goes on after that.
class SelfOwnedDialog : public CDialog {
public:
    // The log is held by reference and must outlive the dialog, whose destructor still writes to
    // it.
    explicit SelfOwnedDialog(std::vector<std::string>& log) : CDialog(IDD_ABOUTBOX), m_log(log) {}
    ~SelfOwnedDialog() override { m_log.push_back("freed"); }

protected:
    void OnCancel() override {
        // The window is gone when this returns, but the object must survive until the handler
        // ends, as the next line uses m_log and m_hWnd.
        DestroyWindow();
        m_log.push_back(m_hWnd ? "handler ends, window still there" : "handler ends after its window");
    }
    void PostNcDestroy() override {
        m_log.push_back("window gone");
        // Requires an object made with new, and nothing may touch a member after it.
        delete this;
    }

private:
    std::vector<std::string>& m_log;
};

TEST(FrameworkSelfOwnedDialog, IsFreedOnlyOnceTheHandlerThatClosedItHasReturned) {
    InitControlsOnce();
    std::vector<std::string> log;
    auto* closing = new SelfOwnedDialog(log);
    ASSERT_TRUE(closing->Create(IDD_ABOUTBOX));
    // The handle is saved now because `closing` dangles once the dialog has closed, and the test
    // must not delete it either.
    const HWND window = closing->GetSafeHwnd();
    ::SendMessageA(window, WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(::IsWindow(window));
    // "handler ends" comes before "window gone": PostNcDestroy waits until OnCancel has returned,
    // even though DestroyWindow was called inside it.
    EXPECT_EQ(log, (std::vector<std::string>{"handler ends after its window", "window gone", "freed"}));

    // Destroyed from outside (its owner's end), it is freed at once.
    log.clear();
    auto* destroyed = new SelfOwnedDialog(log);
    ASSERT_TRUE(destroyed->Create(IDD_ABOUTBOX));
    ::DestroyWindow(destroyed->GetSafeHwnd());
    // No handler of the dialog is running here, so nothing delays PostNcDestroy and OnCancel
    // leaves no entry.
    EXPECT_EQ(log, (std::vector<std::string>{"window gone", "freed"}));
}

TEST(FrameworkApp, ApplicationNameIsTheExecutablesNameWithoutExtension) {
    char path[MAX_PATH];
    const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string name(path, length);
    // Cuts the folder off, so "C:\bin\tests.exe" becomes "tests.exe". Without a separator, npos +
    // 1 wraps to 0 and the whole name stays.
    name = name.substr(name.find_last_of("\\/") + 1);
    EXPECT_EQ(name, std::string(AfxGetAppName()) + ".exe");
}

// Without a test's hook the shell itself answers, and its answer reaches the
// caller: a file that is not there is its "file not found".
TEST(FrameworkShell, OpenAsksTheShellItself) {
    EXPECT_EQ(ShellOpen(nullptr, "open", "Z:\\no such folder here\\no such file.txt", SW_SHOWNORMAL), SE_ERR_FNF);
}

}  // namespace
