#include "ui/records/record_order.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>

namespace {

// A whole value that is a number: an optional sign, digits with at most one
// decimal point or comma, spaces around it allowed.
bool ReadNumber(const char* text, double& number) {
    const char* p = text;
    while (*p == ' ')
        ++p;
    char plain[64];
    int length = 0, digits = 0;
    bool point = false;
    if (*p == '-' || *p == '+')
        plain[length++] = *p++;
    for (; *p && length < static_cast<int>(sizeof plain) - 1; ++p) {
        if (*p >= '0' && *p <= '9') {
            plain[length++] = *p;
            ++digits;
        } else if ((*p == '.' || *p == ',') && !point) {
            plain[length++] = '.';
            point = true;
        } else {
            break;
        }
    }
    while (*p == ' ')
        ++p;
    if (*p || digits == 0)
        return false;
    plain[length] = '\0';
    errno = 0;
    number = std::strtod(plain, nullptr);
    return errno == 0;
}


constexpr DWORD kUserOrder = NORM_IGNORECASE;

// The value's sort key: the bytes whose plain order is the order in which
// CompareStringA puts the values (UTF-16 from the ANSI code page, compared
// with the same flags).
std::string SortKey(const char* text) {
    const int length = ::MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    std::wstring wide(static_cast<size_t>(length > 0 ? length : 1), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), length);
    const int size = ::LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | kUserOrder, wide.c_str(), -1, nullptr, 0);
    std::string key(static_cast<size_t>(size > 0 ? size : 1), '\0');
    ::LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | kUserOrder, wide.c_str(), -1,
                   reinterpret_cast<LPWSTR>(key.data()), size);
    return key;
}

}  // namespace

int CompareForUser(const char* a, const char* b) {
    return ::CompareStringA(LOCALE_USER_DEFAULT, kUserOrder, a, -1, b, -1) - CSTR_EQUAL;
}

std::vector<int> RecordOrder(const PropertyTable& table, int column, bool descending) {
    const int count = table.RecordCount();
    std::vector<int> order(static_cast<size_t>(count));
    for (int r = 0; r < count; ++r)
        order[static_cast<size_t>(r)] = r;
    if (!table.InUse(column))
        return order;
    const auto value = [&](int r) { return table.records[r][column].GetString(); };

    std::vector<double> numbers(static_cast<size_t>(count));
    bool allNumbers = true;
    for (int r = 0; r < count && allNumbers; ++r)
        allNumbers = *value(r) == '\0' || ReadNumber(value(r), numbers[static_cast<size_t>(r)]);

    // CompareForUser converts and weighs both values at every comparison,
    // some 13 times per value for 5000 values: here each value's sort key is
    // made once, and keys compare as bytes (sort_bench: the line "ratio sort").
    std::vector<std::string> keys(allNumbers ? 0 : static_cast<size_t>(count));
    for (size_t r = 0; r < keys.size(); ++r)
        keys[r] = SortKey(value(static_cast<int>(r)));

    // Negative: `a` before `b` in ascending order.
    const auto compare = [&](int a, int b) -> int {
        const bool emptyA = *value(a) == '\0', emptyB = *value(b) == '\0';
        if (emptyA || emptyB)
            return emptyB - emptyA;
        if (allNumbers) {
            const double x = numbers[static_cast<size_t>(a)], y = numbers[static_cast<size_t>(b)];
            return x < y ? -1 : x > y ? 1 : 0;
        }
        return keys[static_cast<size_t>(a)].compare(keys[static_cast<size_t>(b)]);
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return descending ? compare(b, a) < 0 : compare(a, b) < 0; });
    return order;
}
