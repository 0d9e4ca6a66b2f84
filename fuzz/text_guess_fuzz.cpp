// The import's guesser of encoding and delimiter on any bytes. The first byte
// picks what the command line gives (an encoding or none, a delimiter or
// none, a header row or not); the rest is the file:
// - it is prepared or refused with TextError, nothing else, and what is
//   prepared is read or refused with TextError, nothing else;
// - the delimiter is one of the three, the one given when one is (but for a
//   first line "sep=X", which names it);
// - without a byte order mark and unasked, a text read is taken as UTF-8
//   only when it is valid UTF-8, as code page 1251 only when it is not;
// - a text decoded from UTF-16 is valid UTF-8 and gives the same units back;
// - a header line (the first one) that holds one of the three characters and
//   neither of the others nor a quote has that one as its delimiter.
#include "formats/text_guess.h"

#include <utf8cpp/utf8.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

void Require(bool condition) {
    if (!condition)
        std::abort();
}

// The delimiter that the first line of a text holds alone, or 0.
char OnlyDelimiter(std::string_view text) {
    const std::string_view line = text.substr(0, text.find_first_of("\r\n"));
    if (line.find('"') != std::string_view::npos)
        return 0;
    char only = 0;
    for (const char d : {',', ';', '\t'}) {
        if (line.find(d) == std::string_view::npos)
            continue;
        if (only)
            return 0;
        only = d;
    }
    return only;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const uint8_t choice = data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    constexpr EncodingAsked kEncodings[] = {EncodingAsked::guess, EncodingAsked::utf8, EncodingAsked::cp1251,
                                            EncodingAsked::utf16};
    const EncodingAsked encoding = kEncodings[choice % 4];
    const char given = "\0,;\t"[choice / 4 % 4];
    const bool header = (choice & 16) == 0;
    const TextFormat format = (choice & 32) ? TextFormat::json : TextFormat::csv;

    PreparedText prepared;
    try {
        PrepareText(bytes, {.format = format, .delimiter = given, .header = header}, encoding, prepared);
    } catch (const TextError& e) {
        Require(e.GetKind() == TextError::malformed);
        return 0;
    }
    const bool bom = bytes.substr(0, 3) == "\xEF\xBB\xBF" || bytes.substr(0, 2) == "\xFF\xFE" ||
                     bytes.substr(0, 2) == "\xFE\xFF";
    if (format == TextFormat::csv) {
        const char delimiter = prepared.options.delimiter;
        Require(delimiter == ',' || delimiter == ';' || delimiter == '\t');
        const bool sep = prepared.options.rowsFrom > 0;
        Require(sep == (prepared.guess.delimiterFrom == TextGuess::DelimiterFrom::sepLine ||
                        prepared.guess.delimiterFrom == TextGuess::DelimiterFrom::sepLineOverAsked));
        Require(sep || given == 0 || delimiter == given);
        const char only = OnlyDelimiter(prepared.text.substr(prepared.text.find_first_not_of("\r\n")));
        Require(sep || given != 0 || only == 0 || delimiter == only);
    }
    if (!prepared.decoded.empty()) {
        Require(utf8::is_valid(prepared.decoded.begin(), prepared.decoded.end()));
        std::u16string units;
        utf8::utf8to16(prepared.decoded.begin(), prepared.decoded.end(), std::back_inserter(units));
        Require(units.size() * 2 + (bom ? 2 : 0) == bytes.size());
    }

    auto store = std::make_unique<CRecordStore>();
    try {
        ReadPrepared(prepared, store->Table(), store->m_columnWidths);
    } catch (const TextError&) {
        return 0;
    }
    if (!bom && prepared.decoded.empty() && encoding == EncodingAsked::guess && format == TextFormat::csv)
        Require((prepared.options.encoding == TextEncoding::utf8) == utf8::is_valid(bytes.begin(), bytes.end()));
    return 0;
}
