// Data into the main window as a person brings it: a paste of the rows a
// spreadsheet left on the clipboard (Ctrl+V, one change that one Ctrl+Z takes
// back), and a file brought in as a new group:
// chosen in the system's open dialog (driven inside its own loop) or dropped
// on the window as the system drops it; what was read shown in the import's
// dialog before anything is made; the group added in the one order (the list,
// then its file), opened, and the list and the files agreeing; and the
// refusals, each with its message and the folder byte for byte.
#include "support/clipboard.h"
#include "support/file_dialogs.h"
#include "support/keyboard.h"
#include "support/record_views.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

namespace {

// "Имя;Город" and three records, one of them with a line break and a
// semicolon inside quotes, in UTF-8 without a byte order mark.
constexpr char kPeopleCsv[] =
    "\xD0\x98\xD0\xBC\xD1\x8F;\xD0\x93\xD0\xBE\xD1\x80\xD0\xBE\xD0\xB4\r\n"  // Имя;Город
    "\xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0;\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0\r\n"  // Анна;Москва
    "\"\xD0\x91\xD0\xBE\xD1\x80\xD0\xB8\xD1\x81\r\n\xD0\x98.\";\"\xD0\xA2\xD0\xB2\xD0\xB5\xD1\x80\xD1\x8C; "
    "\xD1\x86\xD0\xB5\xD0\xBD\xD1\x82\xD1\x80\"\r\n"  // "Борис\r\nИ.";"Тверь; центр"
    "\xD0\x92\xD0\xB5\xD1\x80\xD0\xB0;\r\n";  // Вера;
// The same table as a group file holds it (code page 1251, tag 0, width 150).
const GroupFileData kPeople{{{"Имя", 0}, {"Город", 0}},
                            {{"Анна", "Москва"}, {"Борис\r\nИ.", "Тверь; центр"}, {"Вера", ""}},
                            {150, 150}};
const GroupFileData kBooks{{{"Название", 5}}, {{"Азбука"}, {"Вий"}}, {120}};

// A file outside the data folder's own files: in its folder "in".
std::string PutInFile(const char* name, const std::string& bytes) {
    TempFolder::MakeFolder("in");
    const std::string path = TempFolder::FullPath("in") + "\\" + name;
    TempFolder::Put(path.c_str(), bytes);
    return path;
}

struct ImportShown {
    std::string file, encoding, delimiter, count, name;
    int previewRows = -1;
};

// Notes what the import's dialog shows.
ModalDialogs::Step LookAt(ImportShown& shown) {
    return [&shown](CDialog& dialog) {
        shown.file = TextOf(dialog.GetDlgItem(IDC_IMPORT_FILE));
        shown.encoding = TextOf(dialog.GetDlgItem(IDC_IMPORT_ENCODING));
        shown.delimiter = TextOf(dialog.GetDlgItem(IDC_IMPORT_DELIMITER));
        shown.count = TextOf(dialog.GetDlgItem(IDC_IMPORT_COUNT));
        shown.name = TextOf(dialog.GetDlgItem(IDC_IMPORT_NAME));
        shown.previewRows =
            static_cast<int>(::SendMessageA(dialog.GetDlgItem(IDC_IMPORT_PREVIEW), LVM_GETITEMCOUNT, 0, 0));
    };
}
ModalDialogs::Step Press(int id) {
    return [id](CDialog& dialog) { ::SendMessageA(dialog.GetDlgItem(id), BM_CLICK, 0, 0); };
}
// Types `name` over the name offered, key by key, in the dialog's own loop.
ModalDialogs::Step TypeName(std::string name) {
    return [name](CDialog& dialog) {
        const HWND edit = dialog.GetDlgItem(IDC_IMPORT_NAME);
        ::SetFocus(edit);
        ::SendMessageA(edit, EM_SETSEL, 0, -1);
        PostTyping(edit, name);
    };
}

}  // namespace

TEST(Import, ThroughTheOpenDialogShowsWhatWasReadThenAddsAndOpensTheGroup) {
    GroupsOnScreen on({{"Книги", kBooks}});
    const std::string file = PutInFile("Люди.csv", kPeopleCsv);
    ImportShown shown;
    ModalDialogs modal({{kOpenFileDialogId, {ChooseFile(file)}}, {IDD_IMPORT, {LookAt(shown), Press(IDOK)}}});
    ::SendMessageA(on.dlg->GetSafeHwnd(), WM_COMMAND, IDM_IMPORT_FILE, 0);
    EXPECT_EQ(modal.opened, (std::vector<UINT>{kOpenFileDialogId, IDD_IMPORT}));
    EXPECT_EQ(shown.file, file);
    EXPECT_EQ(shown.encoding, "UTF-8 (весь текст читается как UTF-8)");
    EXPECT_EQ(shown.delimiter, "точка с запятой (так разделена строка заголовка)");
    EXPECT_EQ(shown.count, "2 свойства, 3 записи");
    EXPECT_EQ(shown.name, "Люди");
    EXPECT_EQ(shown.previewRows, 3);
    // The new group is last in the combo box and open: the list shows its records.
    EXPECT_EQ(on.window.ComboItems(), (std::vector<std::string>{"Книги", "Люди"}));
    EXPECT_EQ(on.window.ComboSelection(), 1);
    ASSERT_EQ(on.dlg->RecordList().GetItemCount(), 3);
    EXPECT_EQ(ListRow(*on.dlg, 1), (std::vector<std::string>{"Борис\r\nИ.", "Тверь; центр"}));
    // The list was written at the add, before the file; the file holds the table.
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), GroupListBytes(2, 0, {"Книги", "Люди"}));
    EXPECT_EQ(TempFolder::Get("Люди"), kPeople.Bytes());
    on.window.Close();
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), GroupListBytes(2, 1, {"Книги", "Люди"}));
    EXPECT_EQ(TempFolder::Get("Люди"), kPeople.Bytes());
    EXPECT_EQ(TempFolder::Get("Книги"), kBooks.Bytes());
    EXPECT_TRUE(on.boxes.boxes.empty());
}

// Dropped: the same dialog, and "Отмена" makes nothing; dropped again, a
// tab-separated text in code page 1251 becomes the group.
TEST(Import, ADroppedFileIsShownFirstAndCancelMakesNothing) {
    GroupsOnScreen on({{"Книги", kBooks}});
    const std::string file = PutInFile("Люди.txt", "Имя\tГород\r\nАнна\tМосква\r\n\"Борис\r\nИ.\"\tТверь; центр\r\nВера\t\r\n");
    const auto before = FolderBytes();
    ImportShown shown;
    {
        ModalDialogs modal({{IDD_IMPORT, {LookAt(shown), Press(IDCANCEL)}}});
        PostDrop(on.dlg->GetSafeHwnd(), {file});
        PumpMessages();
        EXPECT_EQ(modal.opened, (std::vector<UINT>{IDD_IMPORT}));
    }
    EXPECT_EQ(shown.encoding, "Windows-1251 (текст не в UTF-8)");
    EXPECT_EQ(shown.delimiter, "табуляция (так разделена строка заголовка)");
    EXPECT_EQ(FolderBytes(), before);
    EXPECT_EQ(on.window.ComboItems(), (std::vector<std::string>{"Книги"}));
    {
        ModalDialogs modal({{IDD_IMPORT, {Press(IDOK)}}});
        PostDrop(on.dlg->GetSafeHwnd(), {file});
        PumpMessages();
    }
    EXPECT_EQ(on.window.ComboItems(), (std::vector<std::string>{"Книги", "Люди"}));
    EXPECT_EQ(TempFolder::Get("Люди"), kPeople.Bytes());
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), GroupListBytes(2, 0, {"Книги", "Люди"}));
    EXPECT_TRUE(on.boxes.boxes.empty());
}

// A name the group manager would refuse is refused with its message; the
// person types another, which is taken.
TEST(Import, ANameTheGroupManagerRefusesIsRefusedWithItsMessageThenAnotherIsTaken) {
    struct Case {
        const char* file;
        const char* message;
        const char* other;
    };
    const Case cases[] = {
        {"Книги.csv", "Группа с таким же именем уже есть", "Книги 2"},
        {"КНИГИ.csv", "Группа с таким же именем уже есть", "Книги 2"},
        {"fileconfig.ctrl.csv", "Так называется файл списка групп. Выберите другое имя.", "Список"},
        {"Итоги..csv", "Имя группы не может оканчиваться точкой или пробелом.", "Итоги"},
        {"notes.csv", "В папке данных уже есть файл с таким именем. Выберите другое имя.", "Заметки"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        GroupsOnScreen on({{"Книги", kBooks}});
        TempFolder::Put("notes", "a file of the folder that is no group");
        const std::string file = PutInFile(c.file, kPeopleCsv);
        const auto before = FolderBytes();
        std::map<std::string, std::string> afterRefusal;
        ModalDialogs modal({{IDD_IMPORT,
                             {Press(IDOK), [&](CDialog&) { afterRefusal = FolderBytes(); }, TypeName(c.other),
                              Press(IDOK)}}});
        PostDrop(on.dlg->GetSafeHwnd(), {file});
        PumpMessages();
        ASSERT_EQ(on.boxes.boxes.size(), 1u);
        EXPECT_EQ(on.boxes.boxes[0].text, c.message);
        EXPECT_EQ(afterRefusal, before);
        EXPECT_EQ(on.window.ComboItems(), (std::vector<std::string>{"Книги", c.other}));
        EXPECT_EQ(TempFolder::Get(c.other), kPeople.Bytes());
    }
}

// A file that is no table, or is one of the folder's own files: its message,
// no dialog, and the folder byte for byte.
TEST(Import, RefusedFilesSayWhyAndAddNothing) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* message;  // what the box says after the file's name
    };
    const Case cases[] = {
        {"кавычка.csv", "a;b\r\n\"x;y\r\nz;w\r\n",
         "» не читается как таблица: строка 2, столбец 1: кавычка, которой начинается значение, нигде не закрыта. "
         "Группа не создана."},
        {"строки.csv", "a;b\r\nx;y;z\r\n",
         "» не читается как таблица: строка 2, столбец 1: в этой строке другое число значений, чем в первой строке "
         "таблицы. Группа не создана."},
        {"пусто.csv", "\r\n\r\n", "» не читается как таблица: в файле нет ни одной строки таблицы. Группа не создана."},
        {"ключи.json", "[{\"a\": 1, \"a\": 2}]",
         "» не читается как таблица: строка 1, столбец 11: в объекте JSON один и тот же ключ указан дважды. Группа "
         "не создана."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GroupsOnScreen on({{"Книги", kBooks}});
        const std::string file = PutInFile(c.name, c.bytes);
        const auto before = FolderBytes();
        ModalDialogs modal({{kOpenFileDialogId, {ChooseFile(file)}}});
        ::SendMessageA(on.dlg->GetSafeHwnd(), WM_COMMAND, IDM_IMPORT_FILE, 0);
        EXPECT_EQ(modal.opened, (std::vector<UINT>{kOpenFileDialogId}));
        ASSERT_EQ(on.boxes.boxes.size(), 1u);
        EXPECT_EQ(on.boxes.boxes[0].text, "Файл «" + file + c.message);
        EXPECT_EQ(FolderBytes(), before);
    }
    // The folder's own files are no tables to import; a folder and a file gone are not read.
    GroupsOnScreen on({{"Книги", kBooks}});
    TempFolder::MakeFolder("in");
    const auto before = FolderBytes();
    for (const auto& [name, why] : {std::pair{"in", "это папка, а не файл"}, std::pair{"gone.csv", "его нет"}}) {
        on.boxes.boxes.clear();
        const std::string path = TempFolder::FullPath(name);
        PostDrop(on.dlg->GetSafeHwnd(), {path});
        PumpMessages();
        ASSERT_EQ(on.boxes.boxes.size(), 1u);
        EXPECT_EQ(on.boxes.boxes[0].text, "Файл «" + path + "» не удалось прочитать: " + why + ". Группа не создана.");
        EXPECT_EQ(FolderBytes(), before);
    }
    for (const char* name : {"Книги", "fileconfig.ctrl"}) {
        on.boxes.boxes.clear();
        PostDrop(on.dlg->GetSafeHwnd(), {TempFolder::FullPath(name)});
        PumpMessages();
        ASSERT_EQ(on.boxes.boxes.size(), 1u);
        EXPECT_NE(on.boxes.boxes[0].text.find("файл папки данных Tolvek"), std::string::npos);
        EXPECT_EQ(FolderBytes(), before);
    }
}

// UTF-8 but for a stray byte: the person is asked, and may read it as code page 1251.
TEST(Import, AFileThatIsUtf8ButForAByteIsReadAsCp1251OnlyWhenThePersonSaysSo) {
    const std::string bytes = "\xD0\x98\xD0\xBC\xD1\x8F\r\n\xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0\r\n\xFF\xD0\x91\r\n";
    for (const int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        GroupsOnScreen on({{"Книги", kBooks}});
        on.boxes.Answer(answer);
        const std::string file = PutInFile("почти.csv", bytes);
        const auto before = FolderBytes();
        ImportShown shown;
        ModalDialogs modal({{IDD_IMPORT, {LookAt(shown), Press(IDCANCEL)}}});
        PostDrop(on.dlg->GetSafeHwnd(), {file});
        PumpMessages();
        ASSERT_EQ(on.boxes.boxes.size(), 1u);
        EXPECT_EQ(on.boxes.boxes[0].text, "Файл «" + file +
                                              "» записан в UTF-8, но не весь: строка 3, столбец 1: текст в UTF-8, но "
                                              "здесь байт, который не читается как UTF-8.\nПрочитать его как текст в "
                                              "кодировке Windows-1251?");
        EXPECT_EQ(on.boxes.boxes[0].type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
        EXPECT_EQ(modal.opened.size(), answer == IDYES ? 1u : 0u);
        if (answer == IDYES) {
            EXPECT_EQ(shown.encoding, "Windows-1251 (выбрано)");
        }
        EXPECT_EQ(FolderBytes(), before);
    }
}

// In the dialog's name field Ctrl+V and Ctrl+X are the field's own: the
// clipboard's text is pasted into the name, and a part cut from it is on the
// clipboard; no record is pasted anywhere.
TEST(Import, CtrlVAndCtrlXInTheNameFieldWorkOnItsText) {
    GroupsOnScreen on({{"Книги", kBooks}});
    const std::string file = PutInFile("Люди.csv", kPeopleCsv);
    PutClipboardText(u"Друзья");
    std::optional<HeldControl> control;
    std::string pasted;
    const auto press = [&control](char letter) {
        return [&control, letter](CDialog& dialog) {
            control.emplace();  // held until the loop has handled the key
            PostKey(dialog.GetDlgItem(IDC_IMPORT_NAME), static_cast<WORD>(letter));
        };
    };
    const auto release = [&control](CDialog&) { control.reset(); };
    ModalDialogs modal({{IDD_IMPORT,
                         {[](CDialog& dialog) {
                              const HWND name = dialog.GetDlgItem(IDC_IMPORT_NAME);
                              ::SetFocus(name);
                              ::SendMessageA(name, EM_SETSEL, 0, -1);
                          },
                          press('V'), release,
                          [&](CDialog& dialog) {
                              pasted = TextOf(dialog.GetDlgItem(IDC_IMPORT_NAME));
                              ::SendMessageA(dialog.GetDlgItem(IDC_IMPORT_NAME), EM_SETSEL, 0, 2);
                          },
                          press('X'), release, Press(IDOK)}}});
    PostDrop(on.dlg->GetSafeHwnd(), {file});
    PumpMessages();
    EXPECT_EQ(pasted, "Друзья");
    EXPECT_EQ(on.window.ComboItems(), (std::vector<std::string>{"Книги", "узья"}));
    EXPECT_EQ(TempFolder::Get("узья"), kPeople.Bytes());
    EXPECT_EQ(on.dlg->Store().m_recordCount, 3);  // the new group's, opened
    EXPECT_EQ(ClipboardText(), u"Др");
    EXPECT_TRUE(on.boxes.boxes.empty());
}

// ---------------------------------------------------------------------------
// Paste

namespace {

// As a spreadsheet leaves two rows of a copy: the header row, quoted cells
// with a line break, a tab and quotes inside, Cyrillic, a line break at the end.
constexpr char16_t kSpreadsheetCopy[] =
    u"Имя\tГород\r\n\"Пётр\r\nПервый\"\tСанкт-Петербург\r\nЖанна\t\"Тверь\tцентр, \"\"старый\"\"\"\r\n";

}  // namespace

TEST(Paste, CtrlVAddsTheRowsASpreadsheetLeftAtTheEndAndOneCtrlZTakesThemAllBack) {
    GroupsOnScreen on({{"Люди", kPeople}});
    PutClipboardText(kSpreadsheetCopy);
    const HWND list = on.dlg->RecordList().GetSafeHwnd();
    ::SetFocus(list);
    ClickRow(on.window, 0);
    PressCtrl(on.window, list, 'V');
    ASSERT_EQ(on.dlg->Store().m_recordCount, 5);
    EXPECT_EQ(StoreRow(*on.dlg, 1), (std::vector<std::string>{"Борис\r\nИ.", "Тверь; центр"}));
    EXPECT_EQ(StoreRow(*on.dlg, 3), (std::vector<std::string>{"Пётр\r\nПервый", "Санкт-Петербург"}));
    EXPECT_EQ(StoreRow(*on.dlg, 4), (std::vector<std::string>{"Жанна", "Тверь\tцентр, \"старый\""}));
    EXPECT_EQ(on.dlg->RecordList().GetItemCount(), 5);
    EXPECT_EQ(ListRow(*on.dlg, 4), (std::vector<std::string>{"Жанна", "Тверь\tцентр, \"старый\""}));
    EXPECT_EQ(PanelTexts(*on.dlg), (std::vector<std::string>{"Пётр\r\nПервый", "Санкт-Петербург"}));  // the first added
    PressCtrl(on.window, list, 'Z');
    EXPECT_EQ(on.dlg->Store().m_recordCount, 3);
    EXPECT_EQ(on.dlg->RecordList().GetItemCount(), 3);
    PressCtrl(on.window, list, 'Y');  // done again, and undone again: still one step
    EXPECT_EQ(on.dlg->Store().m_recordCount, 5);
    PressCtrl(on.window, list, 'Z');
    EXPECT_EQ(on.dlg->Store().m_recordCount, 3);
    EXPECT_TRUE(on.boxes.boxes.empty());
    on.window.Close();
    EXPECT_EQ(TempFolder::Get("Люди"), kPeople.Bytes());
}

// The paste is in the journal the moment it is made, as one change: a start
// after a crash right after it brings the records back.
TEST(Paste, APasteIsJournalledAsOneChangeThatTheNextStartBringsBack) {
    GroupsOnScreen on({{"Люди", kPeople}});
    PutClipboardText(kSpreadsheetCopy);
    const HWND list = on.dlg->RecordList().GetSafeHwnd();
    ::SetFocus(list);
    PressCtrl(on.window, list, 'V');
    // Read as another program reads a file that is open for writing.
    std::string journal;
    const HANDLE file = ::CreateFileA("fileconfig.journal", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    char block[4096];
    DWORD done = 0;
    while (::ReadFile(file, block, sizeof block, &done, nullptr) && done > 0)
        journal.append(block, done);
    ::CloseHandle(file);
    on.window.Close();
    // What a crash right after the paste leaves: the file as it was opened, and the journal.
    TempFolder::Put("Люди", kPeople.Bytes());
    TempFolder::Put("fileconfig.journal", journal);
    CMainDlg& again = on.window.Open();
    ASSERT_EQ(on.boxes.boxes.size(), 1u);
    EXPECT_NE(on.boxes.boxes[0].text.find("В группу «Люди» возвращены из журнала изменения, которых не было в её "
                                           "файле: 1."),
              std::string::npos)
        << on.boxes.boxes[0].text;
    EXPECT_EQ(again.Store().m_recordCount, 5);
    GroupFileData expected = kPeople;
    expected.records.push_back({"Пётр\r\nПервый", "Санкт-Петербург"});
    expected.records.push_back({"Жанна", "Тверь\tцентр, \"старый\""});
    EXPECT_EQ(TempFolder::Get("Люди"), expected.Bytes());
}

// Filtered and sorted, the records pasted are shown, in the sorted order, until the filter's text changes.
TEST(Paste, RecordsPastedIntoAFilteredSortedViewAreShownAndSaved) {
    GroupsOnScreen on({{"Люди", kPeople}});
    const HWND list = on.dlg->RecordList().GetSafeHwnd();
    ::SetFocus(list);
    PressCtrl(on.window, list, 'E');
    PostTyping(::GetDlgItem(on.dlg->GetSafeHwnd(), IDC_FILTER_TEXT), "Вера");
    on.window.Pump();
    ClickHeader(on.dlg->GetSafeHwnd(), 0);
    ASSERT_EQ(ListFirstColumn(*on.dlg), (std::vector<std::string>{"Вера"}));
    PutClipboardText(kSpreadsheetCopy);
    ::SetFocus(list);
    PressCtrl(on.window, list, 'V');
    EXPECT_EQ(ListFirstColumn(*on.dlg), (std::vector<std::string>{"Вера", "Жанна", "Пётр\r\nПервый"}));
    EXPECT_EQ(on.dlg->Store().m_recordCount, 5);
    EXPECT_TRUE(on.boxes.boxes.empty());
    on.window.Close();
    GroupFileData expected = kPeople;
    expected.records.push_back({"Пётр\r\nПервый", "Санкт-Петербург"});
    expected.records.push_back({"Жанна", "Тверь\tцентр, \"старый\""});
    EXPECT_EQ(TempFolder::Get("Люди"), expected.Bytes());
}

// Each refusal with its message, nothing added, the folder byte for byte.
TEST(Paste, RefusedPastesSayWhyAndAddNothing) {
    struct Case {
        const char* name;
        int records;  // of the group, of 2 properties
        std::u16string text;
        const char* message;
    };
    const Case cases[] = {
        {"beyond the properties", 3, u"a\tb\tc\r\nd\te\tf\r\n",
         "В скопированной таблице столбцов: 3, а свойств у группы: 2. Столбец вставляется в свойство на том же "
         "месте, поэтому столбцов не может быть больше, чем свойств. Ничего не вставлено."},
        {"past 5000 records", 4999, u"a\tb\r\nc\td\r\n",
         "Вставка добавила бы записей: 2, к тем 4999, что уже есть в группе, а в группе может быть не больше 5000 "
         "записей. Ничего не вставлено."},
        {"a quote never closed", 3, u"a\tb\r\nc\t\"d\r\ne\tf\r\n",
         "Текст в буфере обмена не читается как таблица: строка 2, столбец 3: кавычка, которой начинается значение, "
         "нигде не закрыта. Ничего не вставлено."},
        {"a character the code page lacks", 3, u"a\tb\r\nc\tд中\r\n",
         "Текст в буфере обмена не читается как таблица: строка 2, столбец 4: знак, которого нет в кодировке "
         "Windows-1251. Ничего не вставлено."},
        {"blank lines", 3, u"\r\n\r\n", "В буфере обмена нет ни одной строки таблицы: вставлять нечего."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GroupFileData group = GridGroup(2, c.records);
        GroupsOnScreen on({{"A", group}});
        PutClipboardText(c.text);
        const auto before = FolderBytes();
        const HWND list = on.dlg->RecordList().GetSafeHwnd();
        ::SetFocus(list);
        PressCtrl(on.window, list, 'V');
        ASSERT_EQ(on.boxes.boxes.size(), 1u);
        EXPECT_EQ(on.boxes.boxes[0].text, c.message);
        EXPECT_EQ(on.dlg->Store().m_recordCount, c.records);
        EXPECT_EQ(on.dlg->RecordList().GetItemCount(), c.records);
        EXPECT_EQ(FolderBytes(), before);
        on.window.Close();
        EXPECT_EQ(TempFolder::Get("A"), group.Bytes());
    }
}

// In a folder of no groups at all, the group imported is the first and is
// opened with its records: nothing empty is saved over its file.
TEST(Import, TheFirstGroupOfAnEmptyFolderIsOpenedWithItsRecords) {
    TempFolder folder;
    MessageBoxRecorder boxes;
    MainWindow window;
    CMainDlg& dlg = window.Open();
    const std::string file = PutInFile("Люди.csv", kPeopleCsv);
    ModalDialogs modal({{IDD_IMPORT, {Press(IDOK)}}});
    PostDrop(dlg.GetSafeHwnd(), {file});
    PumpMessages();
    EXPECT_EQ(window.ComboItems(), (std::vector<std::string>{"Люди"}));
    EXPECT_EQ(window.ComboSelection(), 0);
    EXPECT_EQ(dlg.RecordList().GetItemCount(), 3);
    EXPECT_EQ(TempFolder::Get("Люди"), kPeople.Bytes());
    window.Close();
    EXPECT_EQ(TempFolder::Get("Люди"), kPeople.Bytes());
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), GroupListBytes(1, 0, {"Люди"}));
    EXPECT_TRUE(boxes.boxes.empty());
}
