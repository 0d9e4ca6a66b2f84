#include "formats/text_guess.h"

#include <utf8cpp/utf8.h>

#include <algorithm>
#include <cctype>

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";
constexpr char kUtf8Said[] = "read as UTF-8 (valid UTF-8)";

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

// UTF-16 bytes in UTF-8.
std::string DecodeUtf16(std::string_view bytes, bool bigEndian) {
    if (bytes.size() % 2 != 0)
        throw ImportError(ImportError::malformed, "bad UTF-16: an odd number of bytes");
    std::u16string units(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i) {
        const auto first = static_cast<uint8_t>(bytes[2 * i]), second = static_cast<uint8_t>(bytes[2 * i + 1]);
        units[i] = static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first);
    }
    std::string utf8;
    try {
        utf8::utf16to8(units.begin(), units.end(), std::back_inserter(utf8));
    } catch (const utf8::exception&) {
        // The first unit that is half of a pair without its other half.
        size_t at = 0;
        for (; at < units.size(); ++at) {
            const char16_t u = units[at];
            if (u >= 0xD800 && u < 0xDC00 && at + 1 < units.size() && units[at + 1] >= 0xDC00 && units[at + 1] < 0xE000)
                ++at;
            else if (u >= 0xD800 && u < 0xE000)
                break;
        }
        throw ImportError(ImportError::malformed,
                          "bad UTF-16: half of a surrogate pair at byte " + std::to_string(2 * at));
    }
    return utf8;
}

const char* EncodingName(InputEncoding encoding) {
    switch (encoding) {
    case InputEncoding::cp1251:
        return "code page 1251";
    case InputEncoding::utf16le:
        return "UTF-16 LE";
    case InputEncoding::utf16be:
        return "UTF-16 BE";
    default:
        return "UTF-8";
    }
}

// The record that begins at `at` as `delimiter` splits it: `delimiters` gets
// how many it holds outside quotes. A quote opens a field only at the field's
// start and closes it before a character that is no quote (a doubled quote
// stays inside): how quotes fall depends on the delimiter. `stray`: a quote
// inside a field that began otherwise, or a closing quote that the delimiter
// or the line's end does not follow, as no spreadsheet writes them. Returns
// where the next record begins, or npos when a quoted field never closes.
size_t CountDelimiters(std::string_view text, size_t at, char delimiter, size_t& delimiters, bool& stray) {
    delimiters = 0;
    stray = false;
    bool fieldStart = true;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (fieldStart && c == '"') {
            for (++at;; at += 2) {
                at = text.find('"', at);
                if (at == std::string_view::npos)
                    return at;
                if (at + 1 >= text.size() || text[at + 1] != '"')
                    break;
            }
            const char next = at + 1 < text.size() ? text[at + 1] : '\n';
            stray |= next != delimiter && next != '\r' && next != '\n';
            fieldStart = false;
            continue;
        }
        if (c == '\r' || c == '\n')
            break;
        stray |= c == '"';
        fieldStart = c == delimiter;
        delimiters += fieldStart;
    }
    return at;
}

size_t SkipLineBreaks(std::string_view text, size_t at) {
    while (at < text.size() && (text[at] == '\r' || text[at] == '\n'))
        ++at;
    return at;
}

// The delimiter of the header line, the first line that holds anything: of
// those it holds outside quotes, the one under which the fewest of the
// header and the next rows read amiss: another number of fields than the
// header ("Фамилия, имя;Город" over rows without commas has ";"), a stray
// quote, a quoted field that never closes; then the one it holds most of,
// then tab before semicolon before comma (a name holds a comma sooner than
// the others); comma when it holds none.
char GuessDelimiter(std::string_view text) {
    constexpr char kDelimiters[] = {',', ';', '\t'};
    constexpr int kRowsLooked = 20;
    const size_t start = SkipLineBreaks(text, 0);
    size_t header[3];
    int differing[3];
    for (int d = 0; d < 3; ++d) {
        bool stray;
        size_t at = CountDelimiters(text, start, kDelimiters[d], header[d], stray);
        differing[d] = stray || at == std::string_view::npos;  // the header itself reads amiss
        for (int row = 0; row < kRowsLooked && at != std::string_view::npos; ++row) {
            if ((at = SkipLineBreaks(text, at)) == text.size())
                break;
            size_t count;
            at = CountDelimiters(text, at, kDelimiters[d], count, stray);
            differing[d] += count != header[d] || stray || at == std::string_view::npos;
        }
    }
    int best = -1;
    for (const int d : {2, 1, 0}) {
        if (header[d] == 0)
            continue;
        if (best < 0 || differing[d] < differing[best] || (differing[d] == differing[best] && header[d] > header[best]))
            best = d;
    }
    return best < 0 ? ',' : kDelimiters[best];
}

std::string DelimiterShown(char delimiter) { return delimiter == '\t' ? "tab" : std::string("\"") + delimiter + "\""; }

}  // namespace

bool EncodingNamed(std::string_view spelling, InputEncoding& encoding) {
    static const std::pair<const char*, InputEncoding> kSpellings[] = {
        {"utf-8", InputEncoding::utf8},          {"utf8", InputEncoding::utf8},
        {"cp1251", InputEncoding::cp1251},       {"windows-1251", InputEncoding::cp1251},
        {"utf-16", InputEncoding::utf16},        {"utf16", InputEncoding::utf16},
        {"utf-16le", InputEncoding::utf16le},    {"utf-16be", InputEncoding::utf16be},
    };
    const std::string lower = Lower(spelling);
    for (const auto& [name, named] : kSpellings)
        if (lower == name) {
            encoding = named;
            return true;
        }
    return false;
}

void PrepareImport(std::string_view bytes, TextFormat format, InputEncoding encoding, char delimiter, bool header,
                   ImportText& out) {
    // A byte order mark decides, also over an encoding asked for: a spreadsheet's
    // UTF-8 file read as code page 1251 would begin with three letters of nonsense.
    InputEncoding found = InputEncoding::guess;
    size_t bom = 0;
    if (bytes.substr(0, 3) == kUtf8Bom)
        found = InputEncoding::utf8, bom = 3;
    else if (bytes.substr(0, 2) == kUtf16LeBom)
        found = InputEncoding::utf16le, bom = 2;
    else if (bytes.substr(0, 2) == kUtf16BeBom)
        found = InputEncoding::utf16be, bom = 2;
    std::string why;
    if (found != InputEncoding::guess) {
        const bool asked = encoding != InputEncoding::guess;
        const bool agrees = encoding == found || (encoding == InputEncoding::utf16 && found != InputEncoding::utf8);
        if (!asked || !agrees)
            why = std::string("read as ") + EncodingName(found) + (asked && !agrees ? " (its byte order mark, over --encoding)"
                                                                           : " (its byte order mark)");
    } else if (encoding == InputEncoding::utf16 || encoding == InputEncoding::utf16le) {
        found = InputEncoding::utf16le;
    } else if (encoding != InputEncoding::guess) {
        found = encoding;
    } else {
        found = InputEncoding::utf8;  // JSON is UTF-8; CSV until it proves otherwise (ImportPrepared)
        out.utf8Guessed = format == TextFormat::csv;
        why = out.utf8Guessed ? kUtf8Said : "";
    }
    bytes.remove_prefix(bom);
    if (found == InputEncoding::utf16le || found == InputEncoding::utf16be) {
        out.decoded = DecodeUtf16(bytes, found == InputEncoding::utf16be);
        bytes = out.decoded;
    }
    out.encoding = found == InputEncoding::cp1251 ? TextEncoding::cp1251 : TextEncoding::utf8;
    if (!bytes.empty() && bytes.back() == '\x1A')
        bytes.remove_suffix(1);  // the end of a text as old programs mark it
    out.text = bytes;
    out.delimiter = delimiter;
    if (format == TextFormat::csv) {
        if (bytes.find_first_not_of("\r\n") == std::string_view::npos)
            throw ImportError(ImportError::malformed, header ? "no header row" : "no rows");
        if (delimiter == 0) {
            out.delimiter = GuessDelimiter(bytes);
            out.delimiterSaid = "delimiter ";
            out.delimiterSaid.append(DelimiterShown(out.delimiter))
                .append(header ? " (from the header line)" : " (from the first line)");
        }
    }
    out.encodingSaid = why;
}

std::string Guessed(const ImportText& prepared) {
    const char* between = prepared.encodingSaid.empty() || prepared.delimiterSaid.empty() ? "" : ", ";
    return prepared.encodingSaid + between + prepared.delimiterSaid;
}

size_t ImportPrepared(ImportText& prepared, TextOptions options, CRecordStore& store) {
    options.encoding = prepared.encoding;
    options.delimiter = prepared.delimiter;
    try {
        return ImportGroup(prepared.text, options, store);
    } catch (const ImportError& e) {
        // Any other fault met before the first byte that is no UTF-8 is said
        // of the text as it is: in code page 1251.
        const bool notUtf8 = dynamic_cast<const NotUtf8Error*>(&e) != nullptr ||
                             !utf8::is_valid(prepared.text.begin(), prepared.text.end());
        if (!prepared.utf8Guessed || !notUtf8)
            throw;
    }
    prepared.utf8Guessed = false;
    prepared.encoding = options.encoding = TextEncoding::cp1251;
    prepared.encodingSaid = "read as code page 1251 (not valid UTF-8)";
    return ImportGroup(prepared.text, options, store);
}
