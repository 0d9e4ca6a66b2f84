// Data out of the main window, as a person takes it: the export through the
// system's save dialog (driven inside its own loop) and its refusals.
#include "support/file_dialogs.h"
#include "support/record_views.h"

#include <gtest/gtest.h>


TEST(Export, ThroughTheSaveDialog) {
    GroupFileData people{{{"Имя", 1}, {"Город", 2}}, {{"Анна", "Москва"}, {"Борис", "Тверь; центр"}}, {80, 90}};
    GroupsOnScreen on({{"Люди", people}});
    TempFolder::MakeFolder("out");
    const std::string out = TempFolder::FullPath("out") + "\\people";
    char before[MAX_PATH];
    ::GetCurrentDirectoryA(MAX_PATH, before);
    ModalDialogs modal({{kSaveFileDialogId, {ChooseFile(out)}}});
    ::SendMessageA(on.dlg->GetSafeHwnd(), WM_COMMAND, IDM_EXPORT_GROUP, 0);
    EXPECT_EQ(modal.opened, (std::vector<UINT>{kSaveFileDialogId}));
    char after[MAX_PATH];
    ::GetCurrentDirectoryA(MAX_PATH, after);
    EXPECT_STREQ(before, after);
    EXPECT_EQ(TempFolder::Get((out + ".csv").c_str()).value_or("none"),
              "\xC8\xEC\xFF;\xC3\xEE\xF0\xEE\xE4\r\n\xC0\xED\xED\xE0;\xCC\xEE\xF1\xEA\xE2\xE0\r\n"
              "\xC1\xEE\xF0\xE8\xF1;\"\xD2\xE2\xE5\xF0\xFC; \xF6\xE5\xED\xF2\xF0\"\r\n");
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
