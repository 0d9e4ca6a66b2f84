// The safe save of CFile and the errors of files that do not open, on the
// real file system (Windows, or Wine), each test in a fresh folder.
#ifdef _WIN32
#include "framework/portable/archive.h"
#include "framework/portable/exceptions.h"
#include "framework/portable/file.h"
#include "framework/portable/mem_file.h"
#include "support/file_bytes.h"
#include "support/std_string.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>

namespace {

using Names = std::vector<std::string>;

class FileTest : public testing::Test {
protected:
    TempFolder m_folder;
};

void WriteText(CArchive& ar, const std::string& text) { ar << CStringOf(text); }

// A save the program's way: open, archive, write one string, close both.
void Save(const char* name, const std::string& text) {
    CFile file;
    file.Open(name, CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store);
    WriteText(ar, text);
    ar.Close();
    file.Close();
}

// The text of the CFileException that `action` throws, "" when it throws none.
std::string FileErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const CFileException& e) {
        return StdString(e.GetErrorMessage());
    }
    return "";
}

HANDLE HoldWithoutSharing(const char* name) {
    return CreateFileA(name, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// A file that does not open is noticed at the first read, with its full path.
TEST_F(FileTest, ReadOfAFileThatDidNotOpenFailsAtTheFirstRead) {
    TempFolder::Put("held", "data");
    CreateDirectoryA("folder", nullptr);
    const HANDLE holder = HoldWithoutSharing("held");
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    for (const char* name : {"missing", "held", "folder"}) {
        CFile file;
        EXPECT_FALSE(file.Open(name, CFile::modeRead)) << name;
        CArchive ar(&file, CArchive::load);
        int32_t value = 0;
        EXPECT_EQ(FileErrorOf([&] { ar >> value; }), TempFolder::FullPath(name) + " was not found.");
    }
    CloseHandle(holder);
}

TEST_F(FileTest, SaveReplacesTheFileOnlyAtClose) {
    TempFolder::Put("Work", "old");
    const std::string text = Letters(10000);  // two full blocks go out before Close
    CFile file;
    ASSERT_TRUE(file.Open("Work", CFile::modeCreate | CFile::modeWrite));
    CArchive ar(&file, CArchive::store);
    WriteText(ar, text);
    EXPECT_EQ(TempFolder::Get("Work"), "old");
    ar.Close();
    EXPECT_EQ(TempFolder::Get("Work"), "old");
    file.Close();
    EXPECT_EQ(TempFolder::Get("Work"), FileBytes().Str(text).String());
    EXPECT_EQ(TempFolder::Names(), Names{"Work"});
}

TEST_F(FileTest, SaveCreatesAMissingFile) {
    Save("New", "abc");
    EXPECT_EQ(TempFolder::Get("New"), FileBytes().Str("abc").String());
    EXPECT_EQ(TempFolder::Names(), Names{"New"});
}

// A target that may not be replaced: the save fails, the old file stays as it
// was byte for byte, and no temporary file is left.
TEST_F(FileTest, SaveThatCannotReplaceTheTargetKeepsIt) {
    struct Case {
        const char* what;
        std::function<void()> before;  // after the old file exists
        std::function<void()> during;  // after the save has opened
        std::function<void()> after;   // before the old file is checked
        std::string notFound;          // expected text, or "" for any failure
    };
    HANDLE holder = INVALID_HANDLE_VALUE;
    const auto hold = [&] { holder = HoldWithoutSharing("Work"); };
    const auto release = [&] { CloseHandle(holder); };
    const auto nothing = [] {};
    const std::string notFound = TempFolder::FullPath("Work") + " was not found.";
    const Case cases[] = {
        {"held open by another handle", hold, nothing, release, notFound},
        {"held open once the save has begun", nothing, hold, release, ""},
        {"read-only", [] { SetFileAttributesA("Work", FILE_ATTRIBUTE_READONLY); }, nothing,
         [] { SetFileAttributesA("Work", FILE_ATTRIBUTE_NORMAL); }, notFound},
    };
    for (const Case& c : cases) {
        TempFolder::Put("Work", "old content");
        c.before();
        const std::string error = FileErrorOf([&] {
            CFile file;
            file.Open("Work", CFile::modeCreate | CFile::modeWrite);
            c.during();
            CArchive ar(&file, CArchive::store);
            WriteText(ar, Letters(5000));
            ar.Close();
            file.Close();
        });
        c.after();
        if (c.notFound.empty())
            EXPECT_NE(error, "") << c.what;
        else
            EXPECT_EQ(error, c.notFound) << c.what;
        EXPECT_EQ(TempFolder::Get("Work"), "old content") << c.what;
        EXPECT_EQ(TempFolder::Names(), Names{"Work"}) << c.what;
    }
}

TEST_F(FileTest, SaveOverAFolderIsRefused) {
    CreateDirectoryA("Work", nullptr);
    TempFolder::Put("Work\\inside", "kept");
    EXPECT_EQ(FileErrorOf([] { Save("Work", "abc"); }), TempFolder::FullPath("Work") + " was not found.");
    EXPECT_EQ(TempFolder::Names(), Names{"Work\\"});
    EXPECT_EQ(TempFolder::Get("Work\\inside"), "kept");
}

// An exception that passes through a save (the archive and the file destroyed
// without Close) leaves the old file and no temporary file.
TEST_F(FileTest, AbandonedSaveKeepsTheOldFile) {
    TempFolder::Put("Work", "old content");
    EXPECT_THROW(
        {
            CFile file;
            file.Open("Work", CFile::modeCreate | CFile::modeWrite);
            CArchive ar(&file, CArchive::store);
            WriteText(ar, Letters(10000));
            throw std::runtime_error("a handler failed");
        },
        std::runtime_error);
    EXPECT_EQ(TempFolder::Get("Work"), "old content");
    EXPECT_EQ(TempFolder::Names(), Names{"Work"});
}

std::string TempName(const char* target, unsigned attempt) {
    return StdString(SaveTempName(target, attempt));
}

// A temporary file that a crashed save left is removed by the next save of the
// same file, also when it lies behind a name that something else holds.
TEST_F(FileTest, SaveRemovesTemporaryFilesLeftByACrash) {
    const std::string first = TempName("Work", 0), second = TempName("Work", 1);
    for (bool targetExists : {true, false}) {
        if (targetExists)
            TempFolder::Put("Work", "old content");
        TempFolder::Put(first.c_str(), "left by a crash");
        Save("Work", "new");
        EXPECT_EQ(TempFolder::Get("Work"), FileBytes().Str("new").String());
        EXPECT_EQ(TempFolder::Names(), Names{"Work"});

        CreateDirectoryA(first.c_str(), nullptr);
        TempFolder::Put(second.c_str(), "left by a crash");
        Save("work", "newer");  // the same file, spelt another way
        EXPECT_EQ(TempFolder::Get("Work"), FileBytes().Str("newer").String());
        EXPECT_EQ(TempFolder::Names(), (Names{"Work", first + "\\"}));
        RemoveDirectoryA(first.c_str());
        DeleteFileA("Work");
    }
}

// A rename never replaces a file, and a failed one changes nothing.
TEST_F(FileTest, RenameMovesTheFileButNeverOverAnother) {
    TempFolder::Put("Old", "old content");
    CFile::Rename("Old", "Новая");
    EXPECT_EQ(TempFolder::Get("Новая"), "old content");
    EXPECT_EQ(TempFolder::Names(), Names{"Новая"});

    TempFolder::Put("Other", "other content");
    EXPECT_NE(FileErrorOf([] { CFile::Rename("Новая", "Other"); }), "");
    EXPECT_EQ(FileErrorOf([] { CFile::Rename("Missing", "Elsewhere"); }),
              TempFolder::FullPath("Missing") + " was not found.");
    EXPECT_EQ(TempFolder::Get("Новая"), "old content");
    EXPECT_EQ(TempFolder::Get("Other"), "other content");
    EXPECT_EQ(TempFolder::Names(), (Names{"Other", "Новая"}));

    EXPECT_TRUE(IsSameFile("Новая", "нОВАЯ"));
    EXPECT_TRUE(IsSameFile("Other", "OTHER"));
    EXPECT_FALSE(IsSameFile("Новая", "Other"));
    EXPECT_FALSE(IsSameFile("Missing", "missing"));
    CFile::Rename("Новая", "НОВАЯ");  // the same file, another letter case
    EXPECT_EQ(TempFolder::Names(), (Names{"Other", "НОВАЯ"}));
    EXPECT_EQ(TempFolder::Get("НОВАЯ"), "old content");
}

// Something that happens to lie at a temporary file's name (a read-only file,
// a folder) does not block the save: it takes the next name and leaves it be.
TEST_F(FileTest, StrayFileAtTheTemporaryNameDoesNotBlockTheSave) {
    const std::string first = TempName("Work", 0), second = TempName("Work", 1);
    const auto readOnly = [](const std::string& name) {
        TempFolder::Put(name.c_str(), "stray");
        SetFileAttributesA(name.c_str(), FILE_ATTRIBUTE_READONLY);
    };
    const auto folder = [](const std::string& name) { CreateDirectoryA(name.c_str(), nullptr); };
    struct Case {
        const char* what;
        std::function<void()> put;
        Names strays;
    };
    const Case cases[] = {
        {"read-only file", [&] { readOnly(first); }, {first}},
        {"folder", [&] { folder(first); }, {first + "\\"}},
        {"folder, then a read-only file", [&] { folder(first); readOnly(second); }, {first + "\\", second}},
    };
    for (const Case& c : cases) {
        TempFolder folderOfCase;
        TempFolder::Put("Work", "old content");
        c.put();
        EXPECT_EQ(FileErrorOf([] { Save("Work", "new"); }), "") << c.what;
        EXPECT_EQ(TempFolder::Get("Work"), FileBytes().Str("new").String()) << c.what;
        Names expected = c.strays;
        expected.push_back("Work");
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(TempFolder::Names(), expected) << c.what;
        if (c.strays.back() == second) {
            EXPECT_EQ(TempFolder::Get(second.c_str()), "stray") << c.what;
        }
    }
}

// Only when every temporary name is taken does the save fail, and the message
// names the file that was being saved.
TEST_F(FileTest, SaveFailsOnlyWhenEveryTemporaryNameIsTaken) {
    TempFolder::Put("Work", "old content");
    for (unsigned attempt = 0; attempt < kSaveAttempts; ++attempt)
        CreateDirectoryA(TempName("Work", attempt).c_str(), nullptr);
    EXPECT_EQ(FileErrorOf([] { Save("Work", "new"); }), TempFolder::FullPath("Work") + " was not found.");
    EXPECT_EQ(TempFolder::Get("Work"), "old content");
    EXPECT_EQ(TempFolder::Names().size(), kSaveAttempts + 1);

    RemoveDirectoryA(TempName("Work", kSaveAttempts - 1).c_str());
    Save("Work", "new");
    EXPECT_EQ(TempFolder::Get("Work"), FileBytes().Str("new").String());
}

// Names as long as the file system allows are saved like any other: the
// temporary file's name does not grow with them.
TEST_F(FileTest, SaveOfTheLongestNames) {
    for (size_t length : {244u, 250u, 255u}) {
        const std::string name = Letters(length);
        Save(name.c_str(), "first");
        Save(name.c_str(), "second");
        EXPECT_EQ(TempFolder::Get(name.c_str()), FileBytes().Str("second").String()) << length;
        EXPECT_EQ(TempFolder::Names(), Names{name}) << length;
        DeleteFileA(name.c_str());
    }
}

TEST_F(FileTest, SameFileWhateverFormTheNameTakes) {
    TempFolder::Put("fileconfig.ctrl", "list");
    TempFolder::Put("other", "other");
    char alias[MAX_PATH] = {};
    ASSERT_GT(GetShortPathNameA("fileconfig.ctrl", alias, MAX_PATH), 0u);
    ASSERT_STRNE(alias, "fileconfig.ctrl");
    ASSERT_TRUE(CreateHardLinkA("link", "fileconfig.ctrl", nullptr));
    ASSERT_TRUE(CopyFileA("fileconfig.ctrl", "copy", FALSE));  // same bytes and times, another file
    const std::string full = TempFolder::FullPath("fileconfig.ctrl");
    const std::pair<const char*, bool> cases[] = {
        {"fileconfig.ctrl", true}, {"FILECONFIG.CTRL", true}, {alias, true},     {full.c_str(), true},
        {".\\fileconfig.ctrl", true}, {"link", true},            {"copy", false}, {"other", false},
        {"missing", false},
    };
    for (const auto& [name, same] : cases)
        EXPECT_EQ(IsSameFile(name, "fileconfig.ctrl"), same) << name;
    EXPECT_FALSE(IsSameFile("missing", "missing"));
    // The program's file, linked from the test's folder (under Wine, most
    // likely on another drive letter than the program's path names).
    ASSERT_TRUE(CreateHardLinkA("program.exe", GetModuleFilePath(), nullptr));
    EXPECT_TRUE(IsSameFile("program.exe", GetModuleFilePath()));
    EXPECT_FALSE(IsSameFile("program.exe", "fileconfig.ctrl"));
}

// What an archive reads from `file`: every string up to the first error, then
// the error's cause.
std::vector<std::string> Transcript(CFile& file) {
    std::vector<std::string> read;
    CArchive ar(&file, CArchive::load);
    try {
        for (;;) {
            CString value;
            ar >> value;
            read.push_back(StdString(value));
        }
    } catch (const CArchiveException& e) {
        read.push_back("error " + std::to_string(e.m_cause));
    }
    return read;
}

// The file layer reads ahead of the archive; the archive must not see it. A
// file of strings that cross the archive's blocks and the blocks read ahead,
// cut at each of those edges, reads exactly as the same bytes from memory:
// the same strings, and the same error where the file ends. A length that
// runs past a cut end is refused before anything is read (the remaining
// length counts the bytes fetched ahead as unread), one that ends on the
// cut is read.
TEST_F(FileTest, ReadAheadIsInvisibleToTheArchive) {
    constexpr size_t kAhead = CFile::kReadAhead;
    const std::string withZero("ab\0cd", 5);
    FileBytes bytes;
    for (const std::string& value : {std::string("abc"), Letters(4090), std::string(), withZero, Letters(70000),
                                     Letters(300), Letters(2 * kAhead + 5), Letters(254), Letters(1000)})
        bytes.Str(value);
    const std::string whole = bytes.String();
    const size_t big = 3 + 1 + 4090 + 3 + 1 + 1 + 5 + 3;  // where the 70,000-byte string starts
    std::vector<size_t> cuts = {whole.size(), 0, 1, 4095, 4096, 4097, big, big + 7, big + 70000, big + 70006,
                                big + 70007, whole.size() - 1};
    for (size_t edge = kAhead; edge < whole.size(); edge += kAhead)
        cuts.insert(cuts.end(), {edge - 1, edge, edge + 1});
    for (const size_t cut : cuts) {
        const std::string head = whole.substr(0, cut);
        TempFolder::Put("Work", head);
        CFile file;
        ASSERT_TRUE(file.Open("Work", CFile::modeRead));
        CMemFile memory(head.data(), head.size());
        EXPECT_EQ(Transcript(file), Transcript(memory)) << "cut at " << cut;
        file.Close();
    }
}

// Reads of any size give the file's bytes in order, and the remaining length
// counts down by exactly what was read; at the end a read gives what is left,
// then nothing.
TEST_F(FileTest, ReadsOfEverySizeGiveTheFileInOrder) {
    constexpr unsigned kAhead = CFile::kReadAhead;
    std::string content(3 * kAhead + 123, '\0');
    for (size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(i * 7 + i / 251);
    TempFolder::Put("Work", content);
    CFile file;
    ASSERT_TRUE(file.Open("Work", CFile::modeRead));
    size_t at = 0;
    for (const unsigned size : {1u, 4095u, 4096u, kAhead - 3, kAhead, kAhead + 7, 10u, kAhead, 500u, 500u}) {
        std::string part(size, '\0');
        const unsigned got = file.Read(part.data(), size);
        const size_t expected = std::min<size_t>(size, content.size() - at);
        ASSERT_EQ(got, expected) << "reading " << size << " at " << at;
        EXPECT_EQ(part.substr(0, got), content.substr(at, got)) << "reading " << size << " at " << at;
        at += got;
        EXPECT_EQ(file.GetRemainingLength(), content.size() - at) << "after " << at;
    }
    EXPECT_EQ(at, content.size());
    char more[16];
    EXPECT_EQ(file.Read(more, sizeof more), 0u);
    EXPECT_EQ(file.GetRemainingLength(), 0u);
}

// Run by the ctest entry portable_tests_disk_full, which limits the size of
// files this process may write (ulimit -f) so that writes fail as on a full disk.
TEST_F(FileTest, DiskFullKeepsTheOldFile) {
    const char* limit = std::getenv("TOLVEK_FILE_SIZE_LIMIT_KB");
    if (!limit)
        GTEST_SKIP() << "needs a file size limit (ctest entry portable_tests_disk_full)";
    TempFolder::Put("Work", "old content");
    const std::string text = Letters(static_cast<size_t>(std::atoi(limit)) * 1024 * 2);
    CFile file;
    ASSERT_TRUE(file.Open("Work", CFile::modeCreate | CFile::modeWrite));
    CArchive ar(&file, CArchive::store);
    EXPECT_EQ(FileErrorOf([&] { WriteText(ar, text); }),
              "There is not enough space on the disk for " + TempFolder::FullPath("Work") + ".");
    // Whatever the caller does next, the partial save is never committed.
    EXPECT_NO_THROW(ar.Close());
    EXPECT_EQ(FileErrorOf([&] { file.Close(); }), "");
    const std::string kept = TempFolder::Get("Work").value_or("(unreadable)");
    EXPECT_TRUE(kept == "old content") << "Work now holds " << kept.size() << " bytes";
    EXPECT_EQ(TempFolder::Names(), Names{"Work"});
}

}  // namespace
#endif
