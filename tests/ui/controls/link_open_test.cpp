// Opening the link's address when the shell cannot: the registry values read
// (from keys made for the test under HKEY_CURRENT_USER, standing in for the
// classes root, and removed afterwards), the command line made from the
// browser's command, and the order of shell, registry and program start.
#include "support/shell_requests.h"
#include "support/std_string.h"
#include "ui/controls/link_open.h"
#include "ui/controls/link_static.h"

#include <gtest/gtest.h>
#include <shellapi.h>

#include <string>

namespace {

constexpr char kAddress[] = "https://tolvek.example/";

TEST(FallbackCommand, CutsAtTheQuotedPlaceholderElseAtTheFirstOneElseAppends) {
    const struct {
        const char* command;
        const char* expected;
    } cases[] = {
        {"C:\\web\\browser.exe", "C:\\web\\browser.exe https://tolvek.example/"},
        {"\"C:\\web\\browser.exe\" \"%1\"", "\"C:\\web\\browser.exe\"  https://tolvek.example/"},
        {"\"C:\\web\\browser.exe\" -url %1 -new", "\"C:\\web\\browser.exe\" -url  https://tolvek.example/"},
        // The quoted one wins although a bare one comes first.
        {"browser.exe %1 -page \"%1\" -x", "browser.exe %1 -page  https://tolvek.example/"},
        {"browser.exe \"%1", "browser.exe \" https://tolvek.example/"},
        {"", " https://tolvek.example/"},
    };
    for (const auto& c : cases) {
        CString line = "untouched";
        EXPECT_TRUE(BuildFallbackCommand(c.command, kAddress, line)) << c.command;
        EXPECT_EQ(StdString(line), c.expected) << c.command;
    }
}

TEST(FallbackCommand, RefusesACommandLineThatWouldNotFitItsBuffer) {
    // Kept part, the blank, the address and the terminating zero: 520 bytes at most.
    const std::string address(100, 'a');
    const std::string fits(kFallbackCommandSize - 1 - 1 - address.size(), 'c');
    CString line;
    ASSERT_TRUE(BuildFallbackCommand(CStringOf(fits.substr(1) + " \"%1\""), address.c_str(), line));
    EXPECT_EQ(StdString(line), fits.substr(1) + "  " + address);  // the blank before the quote stays

    ASSERT_TRUE(BuildFallbackCommand(CStringOf(fits), address.c_str(), line));
    EXPECT_EQ(line.GetLength(), kFallbackCommandSize - 1);
    line = "untouched";
    EXPECT_FALSE(BuildFallbackCommand(CStringOf(fits + "c"), address.c_str(), line));
    EXPECT_FALSE(BuildFallbackCommand(CStringOf(fits + " %1"), address.c_str(), line));
    EXPECT_FALSE(BuildFallbackCommand("browser.exe", std::string(600, 'a').c_str(), line));
    EXPECT_EQ(StdString(line), "untouched");
}

// A key of this test's own under HKEY_CURRENT_USER, deleted with all its subkeys afterwards.
class TestClasses : public ::testing::Test {
protected:
    void SetUp() override {
        m_name = "Software\\Tolvek link test " + std::to_string(::GetCurrentProcessId());
        ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, m_name.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &root,
                                    nullptr),
                  ERROR_SUCCESS);
    }
    void TearDown() override {
        ::RegCloseKey(root);
        ::RegDeleteTreeA(HKEY_CURRENT_USER, m_name.c_str());
    }
    // Sets the default value of subkey `name` (bytes as given, with a terminating zero).
    void Put(const char* name, const std::string& value) {
        HKEY key;
        ASSERT_EQ(::RegCreateKeyExA(root, name, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
        ASSERT_EQ(::RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                   static_cast<DWORD>(value.size() + 1)),
                  ERROR_SUCCESS);
        ::RegCloseKey(key);
    }
    // A browser for web pages: ".htm" names the class, the class its open command.
    void PutBrowser(const std::string& command) {
        Put(".htm", "tolvektest.page");
        Put("tolvektest.page\\shell\\open\\command", command);
    }

    HKEY root = nullptr;

private:
    std::string m_name;
};

TEST_F(TestClasses, DefaultValueIsReadWhenItFitsItsBufferAndRefusedWhenLonger) {
    CString out = "untouched";
    EXPECT_EQ(CLinkStatic::ReadRegistryDefault(root, "missing", out), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(StdString(out), "untouched");

    Put("page", "Веб-страница");
    ASSERT_EQ(CLinkStatic::ReadRegistryDefault(root, "page", out), ERROR_SUCCESS);
    EXPECT_EQ(StdString(out), "Веб-страница");

    Put("full", Letters(259));  // with its zero, exactly the 260 bytes of the buffer
    ASSERT_EQ(CLinkStatic::ReadRegistryDefault(root, "full", out), ERROR_SUCCESS);
    EXPECT_EQ(StdString(out), Letters(259));

    out = "untouched";
    Put("long", Letters(260));
    EXPECT_NE(CLinkStatic::ReadRegistryDefault(root, "long", out), ERROR_SUCCESS);
    EXPECT_EQ(StdString(out), "untouched");
}

TEST_F(TestClasses, BrowserCommandIsTheOpenCommandOfTheClassOfHtmFiles) {
    CString command;
    EXPECT_NE(ReadBrowserOpenCommand(root, command), ERROR_SUCCESS);
    Put(".htm", "tolvektest.page");
    EXPECT_NE(ReadBrowserOpenCommand(root, command), ERROR_SUCCESS) << "a class without an open command";
    PutBrowser("\"C:\\web\\browser.exe\" \"%1\"");
    ASSERT_EQ(ReadBrowserOpenCommand(root, command), ERROR_SUCCESS);
    EXPECT_EQ(StdString(command), "\"C:\\web\\browser.exe\" \"%1\"");
}

TEST_F(TestClasses, ShellFirstThenTheBrowserCommandWhoseCodeIsReported) {
    ShellRecorder shell(42, 33);
    EXPECT_EQ(OpenAddressWith(root, kAddress, SW_SHOW), 42);
    EXPECT_EQ(shell.requests.size(), 1u) << "an address the shell opened needs no browser command";

    // The shell fails and there is no browser command: the shell's code.
    shell.Answer(SE_ERR_NOASSOC, 33);
    shell.requests.clear();
    EXPECT_EQ(OpenAddressWith(root, kAddress, SW_SHOW), SE_ERR_NOASSOC);
    EXPECT_EQ(shell.requests.size(), 1u);

    // The browser command runs, and its code is the result.
    PutBrowser("\"C:\\web\\browser.exe\" \"%1\"");
    shell.requests.clear();
    EXPECT_EQ(OpenAddressWith(root, kAddress, SW_SHOWNORMAL), 33);
    ASSERT_EQ(shell.requests.size(), 2u);
    EXPECT_EQ(shell.requests[0].kind, ShellRequest::kOpen);
    EXPECT_EQ(shell.requests[0].target, kAddress);
    EXPECT_EQ(shell.requests[1].kind, ShellRequest::kRun);
    EXPECT_EQ(shell.requests[1].target, "\"C:\\web\\browser.exe\"  https://tolvek.example/");
    EXPECT_EQ(shell.requests[1].show, SW_SHOWNORMAL);
    shell.Answer(SE_ERR_NOASSOC, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(OpenAddressWith(root, kAddress, SW_SHOW), ERROR_FILE_NOT_FOUND);

    // A command line too long for its buffer is not run: the shell's code.
    shell.requests.clear();
    EXPECT_EQ(OpenAddressWith(root, std::string(600, 'a').c_str(), SW_SHOW), SE_ERR_NOASSOC);
    EXPECT_EQ(shell.requests.size(), 1u);
}

}  // namespace
