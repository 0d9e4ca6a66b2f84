#include "formats/text_guess.h"

#include "formats/text_encoding.h"

#include <utf8cpp/utf8.h>

#include <algorithm>
#include <cctype>

namespace {

using EncodingFrom = TextGuess::EncodingFrom;
using DelimiterFrom = TextGuess::DelimiterFrom;

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

bool IsUtf16(TextEncoding encoding) { return encoding == TextEncoding::utf16le || encoding == TextEncoding::utf16be; }

// The encoding a byte order mark names, and its length (0: none).
size_t ByteOrderMark(std::string_view bytes, TextEncoding& encoding) {
    if (bytes.substr(0, 3) == kUtf8Bom)
        return encoding = TextEncoding::utf8, 3;
    if (bytes.substr(0, 2) == kUtf16LeBom)
        return encoding = TextEncoding::utf16le, 2;
    if (bytes.substr(0, 2) == kUtf16BeBom)
        return encoding = TextEncoding::utf16be, 2;
    return 0;
}

// UTF-16 without a byte order mark: the zero bytes of its ASCII characters
// (delimiters, line breaks, digits) fall in every second place, after each
// character's low byte (little-endian) or before it. No value of code page
// 1251 or UTF-8 holds a zero byte. False when the text has none.
bool Utf16ByZeros(std::string_view bytes, TextEncoding& encoding) {
    size_t zeros[2] = {0, 0};
    for (size_t at = bytes.find('\0'); at != std::string_view::npos; at = bytes.find('\0', at + 1))
        ++zeros[at % 2];
    if (zeros[0] + zeros[1] == 0)
        return false;
    encoding = zeros[1] >= zeros[0] ? TextEncoding::utf16le : TextEncoding::utf16be;
    return true;
}

// The encoding of the bytes as asked and as they show it, and how it was found.
void FindEncoding(std::string_view bytes, EncodingAsked asked, TextGuess& guess, size_t& bom) {
    TextEncoding marked = TextEncoding::utf8;
    bom = ByteOrderMark(bytes, marked);
    const bool any = asked == EncodingAsked::guess;
    if (bom > 0) {
        // A byte order mark decides, also over an encoding asked for: a spreadsheet's
        // UTF-8 file read as code page 1251 would begin with three letters of nonsense.
        const bool agrees = (asked == EncodingAsked::utf8 && marked == TextEncoding::utf8) ||
                            (asked == EncodingAsked::utf16 && IsUtf16(marked)) ||
                            (asked == EncodingAsked::utf16le && marked == TextEncoding::utf16le) ||
                            (asked == EncodingAsked::utf16be && marked == TextEncoding::utf16be);
        guess.encoding = marked;
        guess.encodingFrom = agrees ? EncodingFrom::asked : any ? EncodingFrom::byteOrderMark
                                                                : EncodingFrom::byteOrderMarkOverAsked;
        return;
    }
    if ((any || asked == EncodingAsked::utf16) && Utf16ByZeros(bytes, guess.encoding)) {
        guess.encodingFrom = EncodingFrom::zeroBytes;
        return;
    }
    guess.encodingFrom = any ? EncodingFrom::validUtf8 : EncodingFrom::asked;
    guess.encoding = asked == EncodingAsked::cp1251    ? TextEncoding::cp1251
                     : asked == EncodingAsked::utf16be ? TextEncoding::utf16be
                     : asked == EncodingAsked::utf16 || asked == EncodingAsked::utf16le ? TextEncoding::utf16le
                                                                                         : TextEncoding::utf8;
}

// A first line "sep=X" (X a comma, a semicolon or a tab, "sep" in any letter
// case, the line quoted or not), as spreadsheets write it to name the
// delimiter: the delimiter and where the next line begins.
bool SepLine(std::string_view text, char& delimiter, size_t& next) {
    const bool quoted = !text.empty() && text[0] == '"';
    const size_t at = quoted ? 1 : 0;
    if (text.size() < at + 5 || Lower(text.substr(at, 4)) != "sep=")
        return false;
    delimiter = text[at + 4];
    if (delimiter != ',' && delimiter != ';' && delimiter != '\t')
        return false;
    size_t end = at + 5;
    if (quoted && (end >= text.size() || text[end++] != '"'))
        return false;
    if (end < text.size() && text[end] != '\r' && text[end] != '\n')
        return false;
    next = end + (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    next = std::min(next, text.size());
    return true;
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

std::string_view::size_type FirstInvalidUtf8(std::string_view text) {
    return static_cast<size_t>(utf8::find_invalid(text.begin(), text.end()) - text.begin());
}

// Whether a text that is no valid UTF-8 is UTF-8 but for a few bytes: it
// holds more characters of two bytes or more that are valid UTF-8 than bytes
// above ASCII that are not. Code page 1251 text, whose letters seldom form a
// UTF-8 sequence, has far fewer.
bool MostlyUtf8(std::string_view text) {
    size_t valid = 0, stray = 0;
    for (auto at = text.begin(); at != text.end(); ++at, ++stray) {
        const auto invalid = utf8::find_invalid(at, text.end());
        valid += static_cast<size_t>(std::count_if(at, invalid, [](char c) { return (c & 0xC0) == 0xC0; }));
        if ((at = invalid) == text.end())
            break;
    }
    return valid > stray;
}

// Finds the delimiter (a "sep=" line, else the header line's), and where the
// rows begin; refuses a text of no rows.
void FindDelimiter(PreparedText& out, char given) {
    TextGuess& guess = out.guess;
    size_t next = 0;
    char sep = 0;
    const bool sepLine = SepLine(out.text, sep, next);
    out.options.rowsFrom = sepLine ? next : 0;
    if (out.text.find_first_not_of("\r\n", out.options.rowsFrom) == std::string_view::npos)
        throw TextError(TextError::malformed, TextError::Fault::noRows, out.options.header ? "no header row" : "no rows");
    if (sepLine) {
        guess.delimiter = sep;
        guess.delimiterFrom = given == 0 || given == sep ? DelimiterFrom::sepLine : DelimiterFrom::sepLineOverAsked;
    } else if (given == 0) {
        guess.delimiter = GuessDelimiter(out.text);
        guess.delimiterFrom = out.options.header ? DelimiterFrom::headerLine : DelimiterFrom::firstLine;
    } else {
        guess.delimiter = given;
        guess.delimiterFrom = DelimiterFrom::asked;
    }
    out.options.delimiter = guess.delimiter;
}

}  // namespace

bool EncodingNamed(std::string_view spelling, EncodingAsked& encoding) {
    static const std::pair<const char*, EncodingAsked> kSpellings[] = {
        {"utf-8", EncodingAsked::utf8},          {"utf8", EncodingAsked::utf8},
        {"cp1251", EncodingAsked::cp1251},       {"windows-1251", EncodingAsked::cp1251},
        {"utf-16", EncodingAsked::utf16},        {"utf16", EncodingAsked::utf16},
        {"utf-16le", EncodingAsked::utf16le},    {"utf-16be", EncodingAsked::utf16be},
    };
    const std::string lower = Lower(spelling);
    for (const auto& [name, named] : kSpellings)
        if (lower == name) {
            encoding = named;
            return true;
        }
    return false;
}

void PrepareText(std::string_view bytes, const ReadOptions& given, EncodingAsked encoding, PreparedText& out) {
    out = PreparedText{};
    out.options = given;
    size_t bom = 0;
    FindEncoding(bytes, encoding, out.guess, bom);
    bytes.remove_prefix(bom);
    if (IsUtf16(out.guess.encoding)) {
        out.decoded = Utf8OfUtf16(bytes, out.guess.encoding == TextEncoding::utf16be);
        bytes = out.decoded;
    }
    out.options.encoding = out.guess.encoding == TextEncoding::cp1251 ? TextEncoding::cp1251 : TextEncoding::utf8;
    if (!bytes.empty() && bytes.back() == '\x1A')
        bytes.remove_suffix(1);  // the end of a text as old programs mark it
    out.text = bytes;
    // JSON is UTF-8; CSV until it proves otherwise (ReadPrepared).
    out.utf8Guessed = given.format == TextFormat::csv && out.guess.encodingFrom == EncodingFrom::validUtf8;
    if (given.format == TextFormat::json && out.guess.encodingFrom == EncodingFrom::validUtf8)
        out.guess.encodingFrom = EncodingFrom::asked;
    if (given.format != TextFormat::csv)
        return;
    FindDelimiter(out, given.delimiter);
}

size_t ReadPrepared(PreparedText& prepared, const PropertyTable& table, int32_t* widths) {
    try {
        return ReadTable(prepared.text, prepared.options, table, widths);
    } catch (const TextError& e) {
        // Any other fault met before the first byte that is no UTF-8 is said
        // of the text as it is.
        if (!prepared.utf8Guessed || (e.GetFault() != TextError::Fault::badUtf8 &&
                                      utf8::is_valid(prepared.text.begin(), prepared.text.end())))
            throw;
    }
    prepared.utf8Guessed = false;
    if (MostlyUtf8(prepared.text)) {
        prepared.guess.encodingFrom = EncodingFrom::asked;  // neither of the two it was found to be: the fault tells
        const size_t at = FirstInvalidUtf8(prepared.text);
        const TextPosition position = PositionInUtf8(prepared.text, at);
        TextFault fault;
        fault.kind = TextFault::badUtf8;
        fault.offset = at;
        throw TextError(TextError::malformed, TextError::Fault::mostlyUtf8,
                        DescribeFault(fault, prepared.text) + ", in a text that is UTF-8 elsewhere", position.line,
                        position.column);
    }
    prepared.guess.encoding = prepared.options.encoding = TextEncoding::cp1251;
    prepared.guess.encodingFrom = EncodingFrom::notUtf8;
    return ReadTable(prepared.text, prepared.options, table, widths);
}
