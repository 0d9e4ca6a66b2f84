#include "ui/records/record_order.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace {

using LetterTable = std::array<unsigned char, 256>;

// The system's lower case of each byte of the ANSI code page, and е for ё.
const LetterTable& UserLetters() {
    static const LetterTable letters = [] {
        const auto byteOf = [](wchar_t character) {
            char byte = 0;
            BOOL lossy = FALSE;
            ::WideCharToMultiByte(CP_ACP, 0, &character, 1, &byte, 1, nullptr, &lossy);
            return lossy ? -1 : static_cast<unsigned char>(byte);
        };
        const int smallYo = byteOf(L'\x0451'), smallYe = byteOf(L'\x0435');
        LetterTable table{};
        for (int b = 0; b < 256; ++b) {
            char lower = static_cast<char>(b);
            if (b != 0)
                ::CharLowerBuffA(&lower, 1);
            const auto letter = static_cast<unsigned char>(lower);
            table[static_cast<size_t>(b)] = smallYo >= 0 && smallYe >= 0 && letter == smallYo
                                                ? static_cast<unsigned char>(smallYe)
                                                : letter;
        }
        return table;
    }();
    return letters;
}

std::string AsUserReads(const char* text, size_t length) {
    const LetterTable& letters = UserLetters();
    std::string read(text, length);
    for (char& c : read)
        c = static_cast<char>(letters[static_cast<unsigned char>(c)]);
    return read;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A space between groups of three digits: a plain one or a no-break one (as
// spreadsheets write thousands).
bool IsGroupSpace(char c) { return c == ' ' || c == '\xA0'; }

// One run of a value as the natural order reads it: a number, or the text
// between numbers.
struct Piece {
    bool number = false;
    bool negative = false;
    std::string whole;     // a number's whole part, digits only, no leading zeros
    std::string fraction;  // its decimal digits, no trailing zeros
    std::string text;      // a text as the comparison takes it (see Pieces)
};

// The number that starts at `p` (a digit, or a minus before one): digits,
// further groups of three after a space when the first group has at most
// three, then a decimal comma or point with digits. Returns where it ends.
const char* ReadNumber(const char* p, Piece& piece) {
    piece.number = true;
    piece.negative = *p == '-';
    if (piece.negative)
        ++p;
    const char* first = p;
    while (IsDigit(*p))
        piece.whole += *p++;
    if (p - first <= 3) {
        while (IsGroupSpace(p[0]) && IsDigit(p[1]) && IsDigit(p[2]) && IsDigit(p[3]) && !IsDigit(p[4])) {
            piece.whole.append(p + 1, 3);
            p += 4;
        }
    }
    if ((*p == ',' || *p == '.') && IsDigit(p[1])) {
        ++p;
        while (IsDigit(*p))
            piece.fraction += *p++;
    }
    piece.whole.erase(0, std::min(piece.whole.find_first_not_of('0'), piece.whole.size()));
    piece.fraction.erase(piece.fraction.find_last_not_of('0') + 1);
    if (piece.whole.empty() && piece.fraction.empty())
        piece.negative = false;  // -0 is 0
    return p;
}

// Whether a number starts at `p` of `value`: a digit, or a minus before a
// digit that follows no letter or digit ("-5", "t -5"; not "A-5" or "2-3").
bool NumberStarts(const char* value, const char* p) {
    if (IsDigit(*p))
        return true;
    return *p == '-' && IsDigit(p[1]) && (p == value || !::IsCharAlphaNumericA(p[-1]));
}

// `value` in pieces; each text as `textOf` makes it from the text as the user
// reads it.
template <class TextOf>
std::vector<Piece> Pieces(const char* value, TextOf&& textOf) {
    std::vector<Piece> pieces;
    const char* p = value;
    while (*p) {
        Piece piece;
        if (NumberStarts(value, p)) {
            p = ReadNumber(p, piece);
        } else {
            const char* start = p;
            while (*++p && !NumberStarts(value, p)) {
            }
            piece.text = textOf(AsUserReads(start, static_cast<size_t>(p - start)));
        }
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

// The whole value as one number, as a column of numbers holds them: spaces
// around it and a plus sign allowed.
bool ReadWholeNumber(const char* value, Piece& piece) {
    const char* p = value;
    while (*p == ' ')
        ++p;
    if (*p == '+' && IsDigit(p[1]))
        ++p;
    if (!IsDigit(*p) && !(*p == '-' && IsDigit(p[1])))
        return false;
    p = ReadNumber(p, piece);
    while (*p == ' ')
        ++p;
    return *p == '\0';
}

int Sign(int value) { return (value > 0) - (value < 0); }

int CompareNumbers(const Piece& a, const Piece& b) {
    if (a.negative != b.negative)
        return a.negative ? -1 : 1;
    int magnitude = a.whole.size() != b.whole.size() ? (a.whole.size() < b.whole.size() ? -1 : 1)
                                                     : Sign(a.whole.compare(b.whole));
    if (magnitude == 0)
        magnitude = Sign(a.fraction.compare(b.fraction));
    return a.negative ? -magnitude : magnitude;
}

// Piece by piece: numbers by value and before texts, texts by `compareTexts`;
// a value that is the beginning of the other first.
template <class CompareTexts>
int ComparePieces(const std::vector<Piece>& a, const std::vector<Piece>& b, CompareTexts&& compareTexts) {
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        const Piece &x = a[i], &y = b[i];
        if (x.number != y.number)
            return x.number ? -1 : 1;
        const int compared = x.number ? CompareNumbers(x, y) : compareTexts(x.text, y.text);
        if (compared != 0)
            return compared;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

constexpr DWORD kUserOrder = NORM_IGNORECASE;

int CompareTexts(const std::string& a, const std::string& b) {
    return ::CompareStringA(LOCALE_USER_DEFAULT, kUserOrder, a.data(), static_cast<int>(a.size()), b.data(),
                            static_cast<int>(b.size())) -
           CSTR_EQUAL;
}

// A text's sort key: the bytes whose plain order is the order in which
// CompareTexts puts the texts (UTF-16 from the ANSI code page, weighed with
// the same flags).
std::string SortKey(const std::string& text) {
    const int length = ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length > 0 ? length : 0), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    const int size = ::LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | kUserOrder, wide.c_str(), length, nullptr, 0);
    std::string key(static_cast<size_t>(size > 0 ? size : 1), '\0');
    ::LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | kUserOrder, wide.c_str(), length,
                   reinterpret_cast<LPWSTR>(key.data()), size);
    return key;
}

}  // namespace

unsigned char UserLetter(unsigned char c) { return UserLetters()[c]; }

UserTextFilter::UserTextFilter(const char* text) : m_letters(AsUserReads(text, std::strlen(text))) {}

// The first letter looked for, then the rest where it stands.
bool UserTextFilter::Holds(const char* value) const {
    if (m_letters.empty())
        return true;
    const LetterTable& letters = UserLetters();
    const auto* wanted = reinterpret_cast<const unsigned char*>(m_letters.data());
    const size_t length = m_letters.size();
    for (const auto* p = reinterpret_cast<const unsigned char*>(value); *p; ++p) {
        if (letters[*p] != wanted[0])
            continue;
        size_t i = 1;
        while (i < length && p[i] && letters[p[i]] == wanted[i])
            ++i;
        if (i == length)
            return true;
        if (!p[i])
            return false;  // the value ends before the text could
    }
    return false;
}

int CompareForUser(const char* a, const char* b) {
    const auto asItIs = [](std::string text) { return text; };
    return ComparePieces(Pieces(a, asItIs), Pieces(b, asItIs), CompareTexts);
}

std::vector<int> RecordOrder(const PropertyTable& table, int column, bool descending) {
    const int count = table.RecordCount();
    std::vector<int> order(static_cast<size_t>(count));
    for (int r = 0; r < count; ++r)
        order[static_cast<size_t>(r)] = r;
    if (!table.InUse(column))
        return order;
    const auto value = [&](int r) { return table.records[r][column].GetString(); };

    // Each value is read once: as one number when the whole column is
    // numbers, else in pieces whose texts are sort keys. CompareForUser reads
    // and weighs both values at every comparison, some 13 times per value for
    // 5000 values; keys compare as bytes (sort_bench: the line "ratio sort").
    std::vector<std::vector<Piece>> pieces(static_cast<size_t>(count));
    bool allNumbers = true;
    for (int r = 0; r < count && allNumbers; ++r) {
        Piece number;
        if (*value(r) == '\0')
            continue;
        allNumbers = ReadWholeNumber(value(r), number);
        if (allNumbers)
            pieces[static_cast<size_t>(r)].push_back(std::move(number));
    }
    if (!allNumbers) {
        for (int r = 0; r < count; ++r)
            pieces[static_cast<size_t>(r)] = Pieces(value(r), SortKey);
    }
    const auto byKeys = [](const std::string& a, const std::string& b) { return Sign(a.compare(b)); };

    // Negative: `a` before `b` in ascending order.
    const auto compare = [&](int a, int b) -> int {
        const bool emptyA = *value(a) == '\0', emptyB = *value(b) == '\0';
        if (emptyA || emptyB)
            return emptyB - emptyA;
        return ComparePieces(pieces[static_cast<size_t>(a)], pieces[static_cast<size_t>(b)], byKeys);
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return descending ? compare(b, a) < 0 : compare(a, b) < 0; });
    return order;
}
