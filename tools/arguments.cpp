/*
 * Turns command line text into the typed values commands work with, throwing ToolError with
 * kStatusUserError for a value it cannot use. An absent option yields a default instead of a
 * refusal, which is why the option readers ask Has as well as Value. Nothing is carried from one
 * call to the next.
 */
#include "tools/arguments.h"

#include "formats/text_encoding.h"
#include "tools/tool_error.h"

#include <algorithm>
#include <cctype>

namespace {

// The unsigned char parameter matters: std::tolower is undefined for negative values other than
// EOF, and bytes above 127 are negative where char is signed.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

const char* FormatName(TextFormat format) {
    switch (format) {
    case TextFormat::json:
        return "json";
    case TextFormat::html:
        return "html";
    case TextFormat::csv:
        break;
    }
    return "csv";
}

}  // namespace

CString Cp1251Argument(const std::string& utf8, const char* what) {
    std::string bytes;
    const TextFault fault = ToCp1251(utf8, bytes);
    if (fault.kind != TextFault::none)
        throw ToolError(kStatusUserError, std::string(what) + " \"" + utf8 + "\": " + DescribeFault(fault, utf8));
    return CString(bytes.data(), static_cast<int>(bytes.size()));
}

CString PathArgument(const std::string& path) {
    const CString file = FilePathOf(path);
    if (file.IsEmpty())
        throw ToolError(kStatusUserError, path + ": a path the file system of this program cannot name");
    return file;
}

std::string FolderArgument(const CommandLine& line, bool asArgument) {
    if (line.Has("--folder"))
        return line.Value("--folder");
    // The conditional binds looser than ||, so "." is the answer both when asArgument is false and
    // when no argument was typed.
    return !asArgument || line.arguments.empty() ? "." : line.Argument(0);
}

void EnterFolder(FolderVisit& visit, const std::string& folder) {
    if (!visit.Enter(folder))
        throw ToolError(kStatusUserError, folder + ": no data folder that can be entered");
}

TextFormat FormatArgument(const CommandLine& line, const std::vector<TextFormat>& formats, const std::string& file) {
    std::string chosen = Lower(line.Value("--format"));
    if (!line.Has("--format")) {
        const size_t dot = file.rfind('.');
        // The extension runs from the last dot: "a.b/DATA.JSON" gives json, while "x.json/list"
        // yields ".json/list" and falls back to the first format. formats must not be empty here.
        chosen = dot != std::string::npos && Lower(file.substr(dot)) == ".json" ? "json" : FormatName(formats.front());
    }
    std::string names;
    for (const TextFormat format : formats) {
        if (chosen == FormatName(format))
            return format;
        // Names gather as formats fail to match, so the list is complete once the loop ends: csv,
        // json, html reads "csv, json or html".
        names.append(names.empty() ? "" : format == formats.back() ? " or " : ", ").append(FormatName(format));
    }
    throw ToolError(kStatusUserError, "--format \"" + line.Value("--format") + "\": " + names);
}

EncodingAsked EncodingArgument(const CommandLine& line) {
    EncodingAsked encoding = EncodingAsked::guess;
    if (line.Has("--encoding") && !EncodingNamed(line.Value("--encoding"), encoding))
        throw ToolError(kStatusUserError, "--encoding \"" + line.Value("--encoding") +
                                              "\": not an encoding this tool knows (utf-8, cp1251, utf-16)");
    return encoding;
}

char DelimiterArgument(const CommandLine& line) {
    if (!line.Has("--delimiter"))
        return 0;
    // The last two spellings differ: one is a real tab character, the other a backslash followed
    // by the letter t.
    static const std::pair<const char*, char> kNames[] = {{",", ','},        {"comma", ','}, {";", ';'},
                                                          {"semicolon", ';'}, {"tab", '\t'}, {"\t", '\t'},
                                                          {"\\t", '\t'}};
    const std::string name = Lower(line.Value("--delimiter"));
    for (const auto& [spelling, delimiter] : kNames)
        if (name == spelling)
            return delimiter;
    throw ToolError(kStatusUserError, "--delimiter \"" + line.Value("--delimiter") + "\": a comma, a semicolon or tab");
}

std::string InputShown(const std::string& file) { return file == "-" ? "the standard input" : file; }
