// Data out of the main window, as a person takes it: Ctrl+C in the list and
// "copy the shown records" in a filtered, sorted view (the clipboard read as
// another program reads it), the keys of the panel's fields left to them, the
// export through the system's save dialog (driven inside its own loop) and
// its refusals, and the page to print handed to the shell.
#include "framework/win32/clipboard.h"
#include "support/clipboard.h"
#include "support/file_dialogs.h"
#include "support/keyboard.h"
#include "support/record_views.h"
#include "support/shell_requests.h"

#include <gtest/gtest.h>

#include <cstring>
#include <regex>

namespace {

// A group of names and towns; values that spreadsheets quote among them.
const GroupFileData kPeople{{{"Имя", 1}, {"Город", 2}},
                            {{"Анна", "Москва"},
                             {"Борис", "Тверь\tцентр"},
                             {"Вера", "Тула"},
                             {"Глеб", "Омск, \"старый\" город"},
                             {"Дарья", "Азов"},
                             {"Егор", "Пенза\r\nюг"}},
                            {80, 90}};

// The rows of an HTML table, each the texts of its cells (header cells too).
std::vector<std::vector<std::string>> TableRowsOf(const std::string& html) {
    std::vector<std::vector<std::string>> rows;
    const std::regex row("<tr>([\\s\\S]*?)</tr>"), cell("<t[hd]>([^<]*)</t[hd]>");
    for (auto r = std::sregex_iterator(html.begin(), html.end(), row); r != std::sregex_iterator(); ++r) {
        const std::string cells = (*r)[1];
        rows.emplace_back();
        for (auto c = std::sregex_iterator(cells.begin(), cells.end(), cell); c != std::sregex_iterator(); ++c)
            rows.back().push_back((*c)[1]);
    }
    return rows;
}

// UTF-8 of code page 1251 text, through the system's conversion.
std::string Utf8(const std::string& cp1251) {
    std::wstring wide(cp1251.size(), L'\0');
    wide.resize(::MultiByteToWideChar(1251, 0, cp1251.data(), static_cast<int>(cp1251.size()), wide.data(),
                                      static_cast<int>(wide.size())));
    std::string utf8(wide.size() * 3, '\0');
    utf8.resize(::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(),
                                      static_cast<int>(utf8.size()), nullptr, nullptr));
    return utf8;
}

}  // namespace

TEST(Clipboard, CtrlCInTheListCopiesTheCurrentRecordAsOneTabSeparatedLine) {
    GroupsOnScreen on({{"Люди", kPeople}});
    PutClipboardText(u"before");
    const HWND list = on.dlg->RecordList().GetSafeHwnd();
    ::SetFocus(list);
    ClickRow(on.window, 1);
    PressCtrl(on.window, list, 'C');
    EXPECT_EQ(ClipboardText(), u"Борис\t\"Тверь\tцентр\"\r\n");
    EXPECT_EQ(ClipboardBytes(CF_TEXT).c_str(), std::string("Борис\t\"Тверь\tцентр\"\r\n"));
    ClickRow(on.window, 3);
    PressCtrl(on.window, list, 'C');
    EXPECT_EQ(ClipboardText(), u"Глеб\t\"Омск, \"\"старый\"\" город\"\r\n");
    on.window.Close();
    EXPECT_EQ(TempFolder::Get("Люди"), kPeople.Bytes());
    EXPECT_TRUE(on.boxes.boxes.empty());
}

// In a field of the panel the keys are the field's own: Ctrl+C copies its
// text, Ctrl+V puts the clipboard's text into it (no record is added), Ctrl+X
// cuts from it.
TEST(Clipboard, CtrlCCtrlVAndCtrlXInAFieldOfThePanelWorkOnItsText) {
    GroupsOnScreen on({{"Люди", kPeople}});
    ClickRow(on.window, 2);
    const HWND town = on.dlg->Panel().m_edits[1].GetSafeHwnd(), name = on.dlg->Panel().m_edits[0].GetSafeHwnd();
    ::SetFocus(town);
    ::SendMessageA(town, EM_SETSEL, 0, -1);
    PressCtrl(on.window, town, 'C');
    EXPECT_EQ(ClipboardText(), u"Тула");
    PutClipboardText(u"Вероника\tПетровна");
    ::SetFocus(name);
    ::SendMessageA(name, EM_SETSEL, 0, -1);
    PressCtrl(on.window, name, 'V');
    EXPECT_EQ(TextOf(name), "Вероника\tПетровна");
    EXPECT_EQ(on.dlg->Store().m_recordCount, 6);
    EXPECT_EQ(StdString(on.dlg->Store().m_records[2][0]), "Вероника\tПетровна");
    ::SetFocus(town);
    ::SendMessageA(town, EM_SETSEL, 0, 2);
    PressCtrl(on.window, town, 'X');
    EXPECT_EQ(ClipboardText(), u"Ту");
    EXPECT_EQ(StdString(on.dlg->Store().m_records[2][1]), "ла");
    EXPECT_TRUE(on.boxes.boxes.empty());
}

// Filtered ("о": all but Вера), sorted by the town: exactly the rows shown, in their order,
// under the header, as text and as a table for word processors.
TEST(Clipboard, CopyTheShownRecordsGivesTheRowsOfAFilteredSortedViewInOrder) {
    GroupsOnScreen on({{"Люди", kPeople}});
    const HWND list = on.dlg->RecordList().GetSafeHwnd();
    ::SetFocus(list);
    PressCtrl(on.window, list, 'E');
    PostTyping(::GetDlgItem(on.dlg->GetSafeHwnd(), IDC_FILTER_TEXT), "о");
    on.window.Pump();
    ClickHeader(on.dlg->GetSafeHwnd(), 1);
    ASSERT_EQ(on.dlg->RecordList().GetItemCount(), 5);
    ::SetFocus(list);
    PostKey(list, VK_APPS);
    for (int i = 0; i < 6; ++i)  // the sixth item: "Копировать показанные записи"
        PostKey(list, VK_DOWN);
    PostKey(list, VK_RETURN);
    on.window.Pump();
    EXPECT_EQ(ClipboardText(), u"Имя\tГород\r\nДарья\tАзов\r\nАнна\tМосква\r\nГлеб\t\"Омск, \"\"старый\"\" город\"\r\n"
                               u"Егор\t\"Пенза\r\nюг\"\r\nБорис\t\"Тверь\tцентр\"\r\n");
    // The HTML format: its description's offsets frame the fragment, a table of the same rows.
    const std::string html = ClipboardBytes(CClipboard::HtmlFormat());
    std::smatch start, end;
    ASSERT_TRUE(std::regex_search(html, start, std::regex("StartFragment:(\\d+)")));
    ASSERT_TRUE(std::regex_search(html, end, std::regex("EndFragment:(\\d+)")));
    const std::string fragment = html.substr(std::stoul(start[1]), std::stoul(end[1]) - std::stoul(start[1]));
    EXPECT_EQ(fragment.substr(0, 7), "<table>");
    EXPECT_EQ(TableRowsOf(fragment), (std::vector<std::vector<std::string>>{
                                         {Utf8("Имя"), Utf8("Город")},
                                         {Utf8("Дарья"), Utf8("Азов")},
                                         {Utf8("Анна"), Utf8("Москва")},
                                         {Utf8("Глеб"), Utf8("Омск, &quot;старый&quot; город")},
                                         {Utf8("Егор"), Utf8("Пенза\r\nюг")},
                                         {Utf8("Борис"), Utf8("Тверь\tцентр")},
                                     }));
    EXPECT_TRUE(on.boxes.boxes.empty());
}

// The rows shown, in their order, as the tool's page, in a folder that is not
// the data folder, opened through the shell; the page goes when the program does.
TEST(PrintPage, TheShellOpensAPageOutsideTheDataFolderWithTheShownRows) {
    ShellRecorder shell(33, 33);
    std::string page, target;
    {
        GroupsOnScreen on({{"Люди", kPeople}});
        const auto before = FolderBytes();
        ClickHeader(on.dlg->GetSafeHwnd(), 0);
        ClickHeader(on.dlg->GetSafeHwnd(), 0);  // by the name, the other way
        ::SendMessageA(on.dlg->GetSafeHwnd(), WM_COMMAND, IDM_PRINT_PAGE, 0);
        const auto opens = shell.Of(ShellRequest::kOpen);
        ASSERT_EQ(opens.size(), 1u);
        EXPECT_EQ(opens[0].verb, "open");
        target = opens[0].target;
        EXPECT_EQ(target.find(on.folder.Path()), std::string::npos) << target;
        EXPECT_EQ(target.substr(target.size() - 8), "Люди.htm");
        page = TempFolder::Get(target.c_str()).value_or("(no page)");
        EXPECT_EQ(FolderBytes(), before);
        EXPECT_TRUE(on.boxes.boxes.empty());
    }
    EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_EQ(TableRowsOf(page), (std::vector<std::vector<std::string>>{
                                     {Utf8("Имя"), Utf8("Город")},
                                     {Utf8("Егор"), Utf8("Пенза\r\nюг")},
                                     {Utf8("Дарья"), Utf8("Азов")},
                                     {Utf8("Глеб"), Utf8("Омск, &quot;старый&quot; город")},
                                     {Utf8("Вера"), Utf8("Тула")},
                                     {Utf8("Борис"), Utf8("Тверь\tцентр")},
                                     {Utf8("Анна"), Utf8("Москва")},
                                 }));
    EXPECT_FALSE(TempFolder::Get(target.c_str())) << "the page outlived the program";
}

// The shell cannot open it: the page stays written, and the box says where.
TEST(PrintPage, APageTheShellCannotOpenIsNamedForThePersonToOpen) {
    ShellRecorder shell(SE_ERR_NOASSOC, 2);
    GroupsOnScreen on({{"Люди", kPeople}});
    ::SendMessageA(on.dlg->GetSafeHwnd(), WM_COMMAND, IDM_PRINT_PAGE, 0);
    const auto opens = shell.Of(ShellRequest::kOpen);
    ASSERT_EQ(opens.size(), 1u);
    ASSERT_EQ(on.boxes.boxes.size(), 1u);
    EXPECT_NE(on.boxes.boxes[0].text.find(opens[0].target), std::string::npos) << on.boxes.boxes[0].text;
    EXPECT_TRUE(TempFolder::Get(opens[0].target.c_str()));
}


// Each kind the dialog offers, chosen in it, and a name typed with the
// extension of another kind; the current folder is the data folder again after.
TEST(Export, EachKindTheSaveDialogOffersIsWrittenAsChosen) {
    const GroupFileData people{{{"Имя", 1}, {"Город", 2}}, {{"Анна", "Москва"}, {"Борис", "Тверь; центр"}}, {80, 90}};
    const std::string csv1251 = "Имя;Город\r\nАнна;Москва\r\nБорис;\"Тверь; центр\"\r\n";
    const std::string csvUtf8 = "\xEF\xBB\xBF" + Utf8("Имя,Город\r\nАнна,Москва\r\nБорис,Тверь; центр\r\n");
    struct Case {
        int filter;
        const char* typed;
        const char* written;
        const char* kind;  // csv1251, csvUtf8, json, html
    };
    const Case cases[] = {
        {0, "people", "people.csv", "csv1251"},  // the kind the dialog starts with
        {1, "a", "a.csv", "csv1251"},
        {2, "b", "b.csv", "csvUtf8"},
        {3, "c", "c.json", "json"},
        {4, "d", "d.htm", "html"},
        {1, "e.json", "e.json", "json"},
        {2, "f.html", "f.html", "html"},
        {3, "g.csv", "g.csv", "csv1251"},
    };
    GroupsOnScreen on({{"Люди", people}});
    TempFolder::MakeFolder("out");
    const auto folder = FolderBytes();
    char before[MAX_PATH];
    ::GetCurrentDirectoryA(MAX_PATH, before);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        const std::string out = TempFolder::FullPath("out") + "\\";
        ModalDialogs modal({{kSaveFileDialogId, {ChooseFile(out + c.typed, c.filter)}}});
        ::SendMessageA(on.dlg->GetSafeHwnd(), WM_COMMAND, IDM_EXPORT_GROUP, 0);
        EXPECT_EQ(modal.opened, (std::vector<UINT>{kSaveFileDialogId}));
        char after[MAX_PATH];
        ::GetCurrentDirectoryA(MAX_PATH, after);
        EXPECT_STREQ(before, after);
        const std::string written = TempFolder::Get((out + c.written).c_str()).value_or("(not written)");
        const std::string kind = c.kind;
        if (kind == "csv1251") {
            EXPECT_EQ(written, csv1251);
        } else if (kind == "csvUtf8") {
            EXPECT_EQ(written, csvUtf8);
        } else if (kind == "json") {
            EXPECT_EQ(written.substr(0, 1), "{");
            EXPECT_NE(written.find("\"group\": \"" + Utf8("Люди") + "\""), std::string::npos) << written;
            EXPECT_NE(written.find("\"tag\":2,\"width\":90"), std::string::npos) << written;
            EXPECT_NE(written.find(Utf8("Тверь; центр")), std::string::npos) << written;
        } else {
            EXPECT_NE(written.find("<title>" + Utf8("Люди") + "</title>"), std::string::npos) << written;
            EXPECT_EQ(TableRowsOf(written), (std::vector<std::vector<std::string>>{{Utf8("Имя"), Utf8("Город")},
                                                                                   {Utf8("Анна"), Utf8("Москва")},
                                                                                   {Utf8("Борис"), Utf8("Тверь; центр")}}));
        }
    }
    EXPECT_TRUE(on.boxes.boxes.empty());
    on.window.Close();
    EXPECT_EQ(TempFolder::Get("Люди"), people.Bytes());
}

// A file that is there already is replaced only when the person says so.
TEST(Export, AFileThatIsThereIsReplacedOnlyWhenThePersonSaysYes) {
    GroupsOnScreen on({{"Люди", GridGroup(1, 1)}});
    TempFolder::MakeFolder("out");
    const std::string out = TempFolder::FullPath("out") + "\\there.csv";
    for (const int answer : {IDNO, IDYES}) {
        TempFolder::Put(out.c_str(), "what was there");
        on.boxes.boxes.clear();
        on.boxes.Answer(answer);
        ModalDialogs modal({{kSaveFileDialogId, {ChooseFile(out)}}});
        ::SendMessageA(on.dlg->GetSafeHwnd(), WM_COMMAND, IDM_EXPORT_GROUP, 0);
        ASSERT_EQ(on.boxes.boxes.size(), 1u);
        EXPECT_EQ(on.boxes.boxes[0].text, "Файл «" + out + "» уже есть. Заменить его?");
        EXPECT_EQ(on.boxes.boxes[0].type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
        EXPECT_EQ(TempFolder::Get(out.c_str()), answer == IDYES ? "P0\r\nr0c0\r\n" : "what was there");
    }
}

TEST(Export, RefusedOverTheFoldersOwnFiles) {
    GroupFileData people{{{"Имя", 1}}, {{"Анна"}}, {80}};
    GroupsOnScreen on({{"Люди", people}, {"Книги", people}, {"Итоги.csv", people}});
    TempFolder::MakeFolder("sub");
    TempFolder::Put("tolvek.exe", "the program");
    const auto before = FolderBytes();
    for (const char* name : {"fileconfig.ctrl", "FileConfig.Ctrl", "tolvek.exe", "Итоги.csv", "ИТОГИ.CSV", "sub\\..\\Итоги.csv", "Итоги.csv."}) {
        SCOPED_TRACE(name);
        on.boxes.boxes.clear();
        ModalDialogs modal({{kSaveFileDialogId, {ChooseFile(TempFolder::FullPath(name))}}});
        ::SendMessageA(on.dlg->GetSafeHwnd(), WM_COMMAND, IDM_EXPORT_GROUP, 0);
        ASSERT_EQ(on.boxes.boxes.size(), 1u);
        EXPECT_NE(on.boxes.boxes[0].text.find("файл папки данных Tolvek"), std::string::npos) << on.boxes.boxes[0].text;
        EXPECT_EQ(FolderBytes(), before);
    }
}
