// Built by ctest, once as it stands (it must compile) and once with each
// mistake switched on (each must be refused by the message table's checks).
#include "framework/win32/dialog.h"

class CFirstDlg : public CDialog {
public:
    CFirstDlg() : CDialog(100) {}
    void OnAbout() {}
};

class CSecondDlg : public CDialog {
public:
    CSecondDlg() : CDialog(100) {}
    void OnTimer(UINT_PTR) {}
    void OnTimerWithInt(int) {}
    void OnClicked() {}
    const MessageMap* GetMessageMap() const override;
};

const MessageMap* CSecondDlg::GetMessageMap() const {
    using Table = MessageTable<CSecondDlg>;
    static constexpr MessageEntry kEntries[] = {
        Table::ForMessage<WM_TIMER, &CSecondDlg::OnTimer>(),
        Table::ForCommand<&CSecondDlg::OnClicked>(1, BN_CLICKED),
        Table::ForCommand<&CDialog::OnOK>(IDOK, BN_CLICKED),  // a base class's handler is fine
#if defined(TOLVEK_FOREIGN_HANDLER)
        Table::ForCommand<&CFirstDlg::OnAbout>(2, BN_CLICKED),
#elif defined(TOLVEK_WRONG_SIGNATURE)
        Table::ForMessage<WM_TIMER, &CSecondDlg::OnTimerWithInt>(),
#elif defined(TOLVEK_COMMAND_WITH_ARGUMENTS)
        Table::ForCommand<&CSecondDlg::OnTimer>(3, BN_CLICKED),
#endif
    };
    static const MessageMap kMap{CDialog::GetMessageMap(), kEntries};
    return &kMap;
}
