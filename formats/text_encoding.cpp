#include "formats/text_encoding.h"

#include "framework/portable/wide_text.h"
#include "formats/byte_scan.h"
#include "formats/text_error.h"

#include <utf8cpp/utf8.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

// The UTF-8 form of each byte of the code page, and the byte of each two-byte
// UTF-8 sequence that stands for a character of the code page, by its two
// bytes read as a 16-bit word as they lie in memory (0 for two bytes of
// anything else). Most characters of the code page, Cyrillic among them,
// take two bytes; the others go through utfcpp one by one. Both are worked
// out at start-up from the platform's one table (Cp1251Characters). The pairs
// keep `ratio import`: 4.37x with them, 12.59x with utfcpp and
// Cp1251ByteOf for every character (tool_bench, load 7.9).
struct Tables {
    Utf8Forms forms{};
    std::array<uint8_t, 256 * 256> pairs{};

    Tables() {
        const char16_t* characters = Cp1251Characters();
        for (int b = 0; b < 256; ++b) {
            Utf8Form& form = forms.of[b];
            const char* end = utf8::append(characters[b], form.bytes);
            form.length = static_cast<uint32_t>(end - form.bytes);
            if (form.length == 2) {
                uint16_t two;
                std::memcpy(&two, form.bytes, 2);
                pairs[two] = static_cast<uint8_t>(b);
            }
        }
        forms.lettersInOrder = true;
        for (int b = 0xC0; b < 0x100; ++b)
            forms.lettersInOrder = forms.lettersInOrder && characters[b] == 0x0410 + (b - 0xC0);
    }
};

const Tables& TablesOnce() {
    static const Tables tables;
    return tables;
}

// Counts line ends before `offset`; returns where the line of `offset` begins.
size_t LineStart(std::string_view text, size_t offset, size_t& line) {
    size_t start = 0;
    line = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        const bool lineEnd = text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'));
        if (lineEnd) {
            ++line;
            start = i + 1;
        }
    }
    return start;
}

}  // namespace

const Utf8Forms& Cp1251Utf8Forms() { return TablesOnce().forms; }

// A byte at a time: eight bytes of ASCII at once made no line better
// (`ratio export` 3.79x with them, 3.60x without; tool_bench, load 4 to 14).
char* WriteUtf8(char* to, const char* cp1251, size_t n) {
    const Tables& tables = TablesOnce();
    for (size_t at = 0; at < n; ++at) {
        const Utf8Form& form = tables.forms.of[static_cast<uint8_t>(cp1251[at])];
        std::memcpy(to, form.bytes, 4);  // a whole word, the room allowing: no copy of a changing length
        to += form.length;
    }
    return to;
}

void AppendUtf8(std::string& out, std::string_view cp1251) {
    const size_t start = out.size();
    out.resize(start + 3 * cp1251.size() + 1);
    out.resize(static_cast<size_t>(WriteUtf8(out.data() + start, cp1251.data(), cp1251.size()) - out.data()));
}

std::string Utf8Of(std::string_view cp1251) {
    std::string out;
    AppendUtf8(out, cp1251);
    return out;
}

TextFault ToCp1251(std::string_view utf8, std::string& out, bool replaceUnmappable, size_t* replaced) {
    out.resize(utf8.size());  // one byte per character, and no character takes less
    size_t length = 0;
    const TextFault fault = ToCp1251(utf8, out.data(), length, replaceUnmappable, replaced);
    out.resize(length);
    return fault;
}

namespace {

// A character that is neither ASCII nor one of the code page's two-byte
// ones: written and passed, or the fault (its offset for the caller to set),
// `from` left on it.
TextFault OtherCharacter(const uint8_t*& from, const uint8_t* end, char*& to, bool replaceUnmappable,
                         size_t* replaced) {
    const auto* next = from;
    char32_t character = 0;
    try {
        character = utf8::next(next, end);
    } catch (const utf8::exception&) {
        return {TextFault::badUtf8, 0, 0};
    }
    const int known = Cp1251ByteOf(character);
    if (known < 0 && !replaceUnmappable)
        return {TextFault::unmappable, 0, character};
    if (known < 0 && replaced)
        ++*replaced;
    *to++ = known < 0 ? '?' : static_cast<char>(known);
    from = next;
    return {};
}

}  // namespace

TextFault ToCp1251(std::string_view utf8, char* out, size_t& length, bool replaceUnmappable, size_t* replaced) {
    using byte_scan::kHighs;
    const Tables& tables = TablesOnce();
    const auto* from = reinterpret_cast<const uint8_t*>(utf8.data());
    const auto* const begin = from;
    const auto* const end = from + utf8.size();
    char* to = out;
    TextFault fault;
    while (from < end) {
        // Eight characters of ASCII, or four of two bytes (Cyrillic among
        // them) that the code page has, at a time; anything else, and the
        // last few bytes, a character at a time.
        if (end - from >= 8) {
            const uint64_t word = byte_scan::Load8(reinterpret_cast<const char*>(from));
            if ((word & kHighs) == 0) {
                std::memcpy(to, from, 8);
                to += 8;
                from += 8;
                continue;
            }
            const auto pair = [&tables](uint64_t bytes) { return uint32_t{tables.pairs[bytes & 0xFFFF]}; };
            const uint32_t four = pair(word) | pair(word >> 16) << 8 | pair(word >> 32) << 16 | pair(word >> 48) << 24;
            if (((four - 0x01010101u) & ~four & 0x80808080u) == 0) {  // no zero among them: all four known
                std::memcpy(to, &four, 4);
                to += 4;
                from += 8;
                continue;
            }
        }
        const uint8_t b = *from;
        if (b < 0x80) {
            *to++ = static_cast<char>(b);
            ++from;
            continue;
        }
        if (end - from >= 2) {
            if (const uint8_t known = tables.pairs[b | from[1] << 8]) {
                *to++ = static_cast<char>(known);
                from += 2;
                continue;
            }
        }
        fault = OtherCharacter(from, end, to, replaceUnmappable, replaced);
        if (fault.kind != TextFault::none) {
            fault.offset = static_cast<size_t>(from - begin);
            break;
        }
    }
    length = static_cast<size_t>(to - out);
    return fault;
}

bool TwoByteRunToCp1251(const char* utf8, size_t n, char* out) {
    using byte_scan::kHighs, byte_scan::kOnes;
    const uint8_t* const pairs = TablesOnce().pairs.data();
    uint64_t zeros = 0;  // the high bit of a byte that no character gave
#ifdef __SSE2__
    for (size_t at = 0; at < n; at += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(utf8 + at));
        const auto eight = [&]<int... k>(std::integer_sequence<int, k...>) {
            return ((uint64_t{pairs[_mm_extract_epi16(v, k)]} << (8 * k)) | ...);
        };
        uint64_t bytes = eight(std::make_integer_sequence<int, 8>{});
        const size_t rest = n - at;
        bytes |= rest >= 16 ? 0 : ~uint64_t{0} << (4 * rest);  // past the run: not counted
        zeros |= (bytes - kOnes) & ~bytes & kHighs;
        std::memcpy(out + at / 2, &bytes, 8);
    }
#else
    for (size_t at = 0; at < n; at += 8) {
        const uint64_t word = byte_scan::Load8(utf8 + at);
        const auto pair = [pairs](uint64_t two) { return uint32_t{pairs[two & 0xFFFF]}; };
        uint32_t bytes = pair(word) | pair(word >> 16) << 8 | pair(word >> 32) << 16 | pair(word >> 48) << 24;
        const size_t rest = n - at;
        bytes |= rest >= 8 ? 0 : ~uint32_t{0} << (4 * rest);
        zeros |= (bytes - 0x01010101u) & ~bytes & 0x80808080u;
        std::memcpy(out + at / 2, &bytes, 4);
    }
#endif
    return zeros == 0;
}

TextFault Utf16ToCp1251(std::u16string_view units, std::string& out) {
    out.resize(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        const int byte = unit < 0x80 ? unit : Cp1251ByteOf(unit);
        if (byte >= 0 && (unit < 0xD800 || unit >= 0xE000)) {
            out[i] = static_cast<char>(byte);
            continue;
        }
        out.resize(i);
        const bool pair = unit < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000;
        if (unit >= 0xD800 && unit < 0xE000 && !pair)
            return {TextFault::badUtf8, i, unit};
        const char32_t character = pair ? 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (units[i + 1] - 0xDC00) : unit;
        return {TextFault::unmappable, i, character};
    }
    return {};
}

TextPosition PositionInUtf8(std::string_view utf8, size_t offset) {
    TextPosition position;
    const size_t start = LineStart(utf8, offset, position.line);
    try {
        position.column = 1 + static_cast<size_t>(utf8::distance(utf8.begin() + start, utf8.begin() + offset));
    } catch (const utf8::exception&) {
        position.column = 1 + offset - start;  // not UTF-8 after all: bytes are all there is to count
    }
    return position;
}

TextPosition PositionInBytes(std::string_view text, size_t offset) {
    TextPosition position;
    position.column = 1 + offset - LineStart(text, offset, position.line);
    return position;
}

std::string DescribeFault(const TextFault& fault, std::string_view utf8) {
    char text[96];
    if (fault.kind == TextFault::unmappable) {
        std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(fault.character));
        std::string words = "the character ";
        utf8::append(fault.character, std::back_inserter(words));
        return words.append(" (").append(text).append(") has no form in code page 1251");
    }
    std::string words = "bad UTF-8 (bytes";
    const size_t shown = utf8.size() - fault.offset < 4 ? utf8.size() - fault.offset : 4;
    for (size_t i = 0; i < shown; ++i) {
        std::snprintf(text, sizeof text, " %02X", static_cast<unsigned>(static_cast<uint8_t>(utf8[fault.offset + i])));
        words += text;
    }
    return words.append(")");
}

std::string Utf16Of(std::string_view utf8, bool bigEndian) {
    std::u16string units;
    utf8::unchecked::utf8to16(utf8.begin(), utf8.end(), std::back_inserter(units));
    std::string bytes(2 * units.size(), '\0');
    for (size_t i = 0; i < units.size(); ++i) {
        bytes[2 * i + (bigEndian ? 1 : 0)] = static_cast<char>(units[i] & 0xFF);
        bytes[2 * i + (bigEndian ? 0 : 1)] = static_cast<char>(units[i] >> 8);
    }
    return bytes;
}

std::string Utf8OfUtf16(std::string_view bytes, bool bigEndian) {
    if (bytes.size() % 2 != 0)
        throw TextError(TextError::malformed, TextError::Fault::badUtf16, "bad UTF-16: an odd number of bytes");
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
        throw TextError(TextError::malformed, TextError::Fault::badUtf16,
                        "bad UTF-16: half of a surrogate pair at byte " + std::to_string(2 * at));
    }
    return utf8;
}
