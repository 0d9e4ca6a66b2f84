#pragma once
// CString: a narrow byte string in the ANSI code page, one pointer in size,
// shared by reference and copied on write. Every empty string shares one
// representation, so a table of 150,000 empty slots costs one pointer each.
#include <cstddef>

class CString {
public:
    CString() noexcept;
    CString(const char* text);              // NUL-terminated; nullptr gives ""
    CString(const char* bytes, int length); // exactly `length` bytes (may hold NULs)
    CString(const CString& other) noexcept;
    CString(CString&& other) noexcept;
    ~CString();

    CString& operator=(const CString& other) noexcept;
    CString& operator=(CString&& other) noexcept;
    CString& operator=(const char* text);

    int GetLength() const noexcept;
    bool IsEmpty() const noexcept { return GetLength() == 0; }
    void Empty() noexcept;
    const char* GetString() const noexcept;
    operator const char*() const noexcept { return GetString(); }

    CString& operator+=(const CString& tail);
    CString& operator+=(const char* tail);
    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, const char* b);
    friend CString operator+(const char* a, const CString& b);

    bool operator==(const CString& other) const noexcept;
    bool operator==(const char* other) const noexcept;

    // Replaces every occurrence of `from` (non-empty) by `to`; returns how many.
    int Replace(const char* from, const char* to);

    // Writable buffer of at least `minLength` bytes plus a terminator, not shared
    // with any other string; ReleaseBuffer sets the length (-1: up to the first NUL).
    char* GetBuffer(int minLength);
    void ReleaseBuffer(int newLength = -1);

    // True when both strings share one text buffer (tests of the sharing rule).
    bool SharesBufferWith(const CString& other) const noexcept { return m_data == other.m_data; }

    struct Data;  // the header in front of the characters (cstring.cpp)

private:
    explicit CString(Data* data) noexcept : m_data(data) {}
    static Data* Allocate(int capacity);
    static void Release(Data* data) noexcept;
    void Assign(const char* bytes, int length);
    void Append(const char* bytes, int length);

    Data* m_data;
};
