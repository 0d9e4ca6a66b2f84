// The record list's context menu: the right button over the list, or the
// menu key or Shift+F10 while the list has the focus. Its items are commands
// of the main window, each handled where its button or its key is; an item's
// command id is that of its button where it has one, so the one handler
// serves both.
#include "ui/main/main_dlg.h"

#include "framework/win32/clipboard.h"
#include "framework/win32/menu.h"
#include "res/resource.h"

namespace {

struct ListMenuItem {
    UINT command;
    const char* text;  // null: a separator
};

constexpr ListMenuItem kListMenu[] = {
    {IDC_ADD_RECORD, "Добавить запись"},
    {IDC_DELETE_RECORD, "Удалить запись"},
    {0, nullptr},
    {IDC_FIND_RECORD, "Поиск записи..."},
    {IDM_FILTER, "Фильтр\tCtrl+E"},
    {0, nullptr},
    {IDM_COPY_RECORD, "Копировать запись\tCtrl+C"},
    {IDM_COPY_SHOWN, "Копировать показанные записи"},
    {IDM_PASTE_RECORDS, "Вставить записи\tCtrl+V"},
    {0, nullptr},
    {IDM_EXPORT_GROUP, "Экспорт группы..."},
    {IDM_IMPORT_FILE, "Импорт файла как новой группы..."},
    {IDM_PRINT_PAGE, "Страница для печати"},
    {0, nullptr},
    {IDM_UNDO, "Отменить\tCtrl+Z"},
    {IDM_REDO, "Повторить\tCtrl+Y"},
};

}  // namespace

void CMainDlg::OnContextMenu(HWND window, POINT at) {
    if (window != m_recordList.GetSafeHwnd()) {
        Default();
        return;
    }
    if (at.x == -1 && at.y == -1)
        at = ListMenuPlaceForKeys();
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    for (const ListMenuItem& item : kListMenu)
        menu.AppendMenu(item.text ? MF_STRING : MF_SEPARATOR, item.command, item.text);
    // Greyed while there is nothing for them: no record, nothing shown, no
    // text to paste, no group; nothing to undo, nothing undone to do again.
    const auto enable = [&menu](UINT command, bool enabled) {
        menu.EnableMenuItem(command, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
    };
    const bool properties = m_store.m_propertyCount > 0, givesOut = WhyNothingToGiveOut() == nullptr;
    enable(IDM_COPY_RECORD, properties && m_views.CurrentRecord() >= 0);
    enable(IDM_COPY_SHOWN, properties && m_views.ShownCount() > 0);
    enable(IDM_PASTE_RECORDS, WhyNoWorkIsKept() == nullptr && CClipboard::IsFormatAvailable(CF_UNICODETEXT));
    enable(IDM_EXPORT_GROUP, givesOut);
    enable(IDM_PRINT_PAGE, givesOut);
    enable(IDM_UNDO, m_edits.CanUndo());
    enable(IDM_REDO, m_edits.CanRedo());
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, at.x, at.y, this);
    menu.DestroyMenu();
}

// Asked for by a key, the menu opens under the current record's row where
// the list shows it, else at the list's upper left corner.
POINT CMainDlg::ListMenuPlaceForKeys() {
    POINT at = {0, 0};
    RECT row, client;
    const int item = m_views.ItemOf(m_views.CurrentRecord());
    m_recordList.GetClientRect(&client);
    if (item >= 0 && m_recordList.GetItemRect(item, &row, LVIR_LABEL) && row.bottom > client.top &&
        row.top < client.bottom)
        at = {row.left, row.bottom};
    m_recordList.ClientToScreen(&at);
    return at;
}
