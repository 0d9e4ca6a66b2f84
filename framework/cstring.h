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

    int GetLength() const noexcept { return m_data->length; }
    bool IsEmpty() const noexcept { return GetLength() == 0; }
    void Empty() noexcept;
    const char* GetString() const noexcept { return m_data->Chars(); }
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
    void ReleaseBuffer(int newLength = -1) {
        if (newLength > 0 && newLength <= m_data->capacity && m_data->refs > 0) {
            m_data->Chars()[newLength] = '\0';
            m_data->length = newLength;
        } else {
            ReleaseBufferAt(newLength);
        }
    }

    // Text buffers come in whole blocks of kBlock bytes (past the capacity and
    // its terminator), and the shared empty string has one block of zeros: a
    // short text can be copied in whole blocks, up to the block that holds its
    // terminator, without a call per length.
    static constexpr int kBlock = 32;
    // Like GetBuffer(length), but the old text is dropped rather than copied:
    // its unshared buffer serves again when it fits (and is not much larger).
    // Whole blocks may be written up to the one that holds the terminator.
    char* GetBufferForOverwrite(int length) {
        const int capacity = m_data->capacity;
        // Reloading a group into the store that held one reuses the values'
        // buffers where they fit, but never keeps one much larger than its text.
        if (m_data->refs == 1 && length <= capacity && capacity - length <= length + 2 * kBlock)
            return m_data->Chars();
        return NewBuffer(length);
    }

    // True when both strings share one text buffer (tests of the sharing rule).
    bool SharesBufferWith(const CString& other) const noexcept { return m_data == other.m_data; }

    // The header in front of the characters; refs < 0 marks the shared empty
    // string, which is never counted or freed. The program has one thread.
    struct Data {
        int refs;
        int length;
        int capacity;
        char* Chars() const noexcept { return const_cast<char*>(reinterpret_cast<const char*>(this + 1)); }
    };

private:
    explicit CString(Data* data) noexcept : m_data(data) {}
    static Data* Allocate(int capacity);
    static void Release(Data* data) noexcept;
    void Assign(const char* bytes, int length);
    char* NewBuffer(int capacity);         // replaces the text by a new empty buffer
    void ReleaseBufferAt(int newLength);  // ReleaseBuffer's general case
    void Append(const char* bytes, int length);

    Data* m_data;
};
