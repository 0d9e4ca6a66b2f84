/*
 * Fills the structures that list and tooltip messages take and sends them to the wrapped window.
 * The wrappers keep no copy of items, columns or tips; the control holds them. Text pointers lose
 * their const only because the same structures serve both setting and getting.
 */
#include "framework/win32/controls.h"

int CListCtrl::InsertColumn(int column, const char* heading, int format, int width) {
    LVCOLUMNA lvc{};
    lvc.mask = LVCF_FMT | LVCF_TEXT;
    lvc.fmt = format;
    lvc.pszText = const_cast<char*>(heading);
    // A negative width, the default, leaves LVCF_WIDTH out, so the control decides.
    if (width >= 0) {
        lvc.mask |= LVCF_WIDTH;
        lvc.cx = width;
    }
    return static_cast<int>(SendMessage(LVM_INSERTCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&lvc)));
}

BOOL CListCtrl::SetColumnText(int column, const char* heading) {
    LVCOLUMNA lvc{};
    // Only the text is flagged, so alignment and width stay as they are.
    lvc.mask = LVCF_TEXT;
    lvc.pszText = const_cast<char*>(heading);
    return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&lvc)));
}

int CListCtrl::InsertItem(int item, const char* text) {
    LVITEMA lvi{};
    lvi.mask = LVIF_TEXT;
    lvi.iItem = item;
    lvi.pszText = const_cast<char*>(text);
    return static_cast<int>(SendMessage(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&lvi)));
}

// `subItem` 0 is the item's own label; higher numbers are further columns of the same row.
BOOL CListCtrl::SetItemText(int item, int subItem, const char* text) {
    LVITEMA lvi{};
    lvi.iSubItem = subItem;
    lvi.pszText = const_cast<char*>(text);
    return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXTA, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&lvi)));
}

CString CListCtrl::GetItemText(int item, int subItem) const {
    // The list answers with the length it copied; grow until the text fits.
    for (int size = 256;; size *= 4) {
        CString text;
        LVITEMA lvi{};
        lvi.iSubItem = subItem;
        lvi.cchTextMax = size;
        lvi.pszText = text.GetBuffer(size);
        const int length = static_cast<int>(
            SendMessage(LVM_GETITEMTEXTA, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&lvi)));
        text.ReleaseBuffer(length);
        // A length of size - 1 may be a cut text: 255 with a size of 256 retries with 1024. The
        // size tops out at 2^26, where whatever was copied is returned.
        if (length < size - 1 || size > (1 << 24))
            return text;
    }
}

// Only the bits in `mask` change: state 0 with mask LVIS_SELECTED deselects and leaves the focus
// alone.
BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask) {
    LVITEMA lvi{};
    lvi.state = state;
    lvi.stateMask = mask;
    return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&lvi)));
}

BOOL CToolTipCtrl::Create(CWnd* owner, DWORD style) {
    m_hWnd = ::CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | style, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, owner ? owner->GetSafeHwnd() : nullptr, nullptr,
                               ::GetModuleHandleA(nullptr), nullptr);
    return m_hWnd != nullptr;
}

namespace {
// The window and `id` together name the tool, so UpdateTipText needs the same pair that AddTool
// got. uFlags stays 0, which makes `id` a plain number rather than a window handle.
TOOLINFOA ToolInfo(CWnd* tool, const char* text, UINT_PTR id) {
    TOOLINFOA info{};
    info.cbSize = sizeof info;
    info.hwnd = tool->GetSafeHwnd();
    info.uId = id;
    info.hinst = ::GetModuleHandleA(nullptr);
    info.lpszText = const_cast<char*>(text);
    return info;
}
}  // namespace

BOOL CToolTipCtrl::AddTool(CWnd* tool, const char* text, const RECT* rect, UINT_PTR id) {
    TOOLINFOA info = ToolInfo(tool, text, id);
    if (rect)
        info.rect = *rect;
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info)));
}

void CToolTipCtrl::UpdateTipText(const char* text, CWnd* tool, UINT_PTR id) {
    TOOLINFOA info = ToolInfo(tool, text, id);
    SendMessage(TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&info));
}
