// Another program of the same session at the clipboard, for the scripts that
// drive the real program with real keys:
//   clipboard_probe text          prints the clipboard's Unicode text as UTF-8 (exit 1: none)
//   clipboard_probe html          prints the fragment of its HTML format (exit 1: none)
//   clipboard_probe put FILE      puts FILE's UTF-8 text there as a spreadsheet leaves a copy:
//                                 Unicode text, and the same in the ANSI code page
// Waits up to five seconds for the clipboard (the program may hold it a moment).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

bool OpenTheClipboard() {
    for (int i = 0; i < 100; ++i) {
        if (OpenClipboard(nullptr))
            return true;
        Sleep(50);
    }
    return false;
}

std::string Bytes(UINT format) {
    std::string bytes;
    if (const HANDLE block = GetClipboardData(format)) {
        if (const void* at = GlobalLock(block)) {
            bytes.assign(static_cast<const char*>(at), GlobalSize(block));
            GlobalUnlock(block);
        }
    }
    return bytes;
}

bool Put(UINT format, const void* bytes, size_t size) {
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!block)
        return false;
    std::memcpy(GlobalLock(block), bytes, size);
    GlobalUnlock(block);
    return SetClipboardData(format, block) != nullptr;
}

int PrintText() {
    const std::string bytes = Bytes(CF_UNICODETEXT);
    if (bytes.empty())
        return 1;
    const auto* units = reinterpret_cast<const wchar_t*>(bytes.data());
    const int count = static_cast<int>(wcsnlen(units, bytes.size() / 2));
    std::string utf8(static_cast<size_t>(count) * 3 + 1, '\0');
    utf8.resize(WideCharToMultiByte(CP_UTF8, 0, units, count, utf8.data(), static_cast<int>(utf8.size()), nullptr,
                                    nullptr));
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    return 0;
}

int PrintHtml() {
    const std::string html = Bytes(RegisterClipboardFormatA("HTML Format"));
    const size_t start = html.find("StartFragment:"), end = html.find("EndFragment:");
    if (start == std::string::npos || end == std::string::npos)
        return 1;
    const size_t from = std::strtoul(html.c_str() + start + 14, nullptr, 10),
                 to = std::strtoul(html.c_str() + end + 12, nullptr, 10);
    if (from > to || to > html.size())
        return 1;
    std::fwrite(html.data() + from, 1, to - from, stdout);
    return 0;
}

int PutText(const char* file) {
    std::ifstream in(file, std::ios::binary);
    const std::string utf8((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::wstring wide(utf8.size() + 1, L'\0');
    wide.resize(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                                    static_cast<int>(wide.size())));
    std::string ansi(wide.size() * 2 + 1, '\0');
    ansi.resize(WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), ansi.data(),
                                    static_cast<int>(ansi.size()), nullptr, nullptr));
    EmptyClipboard();
    const bool put = Put(CF_UNICODETEXT, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t)) &&
                     Put(CF_TEXT, ansi.c_str(), ansi.size() + 1);
    return put ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    if (!(argc == 2 && (what == "text" || what == "html")) && !(argc == 3 && what == "put")) {
        std::fprintf(stderr, "usage: clipboard_probe text|html, clipboard_probe put FILE\n");
        return 2;
    }
    if (!OpenTheClipboard()) {
        std::fprintf(stderr, "clipboard_probe: the clipboard did not open\n");
        return 1;
    }
    const int status = what == "text" ? PrintText() : what == "html" ? PrintHtml() : PutText(argv[2]);
    CloseClipboard();
    return status;
}
