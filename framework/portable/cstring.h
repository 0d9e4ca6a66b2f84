#pragma once
// framework/portable: the half of the class library that has no window in
// it (strings, files and the safe save, archives, exceptions); it builds for
// Windows and natively.
//
// CString: a narrow byte string in the ANSI code page, one pointer in size,
// shared by reference and copied on write. Every empty string shares one
// representation, so a table of 150,000 empty slots costs one pointer each.
// It holds text and nothing else; its buffers come in whole blocks
// (WholeBlocks::ForCapacity), so that the code that pays for it may read a
// text in whole blocks.
#include "framework/portable/whole_blocks.h"

#include <cstddef>
#include <cstring>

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
    void ReleaseBuffer(int newLength = -1);

    // The text becomes the `length` bytes at `bytes`, which can be read in
    // whole blocks (WholeBlocks) up to the end of the block that holds the
    // last of them, and is copied so. Its unshared buffer serves again when
    // it fits and is not much larger: reloading a group into the store that
    // held one allocates nothing for the values that fit.
    void AssignBlocks(const char* bytes, int length) {
        if (length <= 0) {
            Empty();
            return;
        }
        if (!Reuses(length)) {
            AssignNewBlocks(bytes, length);
            return;
        }
        WholeBlocks::Copy(m_data->Chars(), bytes, static_cast<size_t>(length));
        m_data->Chars()[length] = '\0';
        m_data->length = length;
    }

    // Text pieces that can be read in whole blocks, as AssignBlocks takes them.
    struct BlockPiece {
        const char* bytes;
        int length;
    };
    // texts[i] becomes pieces[i], for i from 0 to count - 1 in turn, as
    // AssignBlocks does; `done` counts those assigned, also when one cannot
    // have the memory it needs and this throws as AssignBlocks does. A run of
    // a group's values costs one call, not one a value, and a text that holds
    // nothing yet (a fresh store's) takes a slot given back before without one.
    static void AssignEachBlocks(CString* texts, const BlockPiece* pieces, size_t count, size_t& done);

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
    // Whether AssignBlocks of `length` (> 0) bytes writes into the text's own
    // buffer: nobody shares it, the text fits and it is not much larger.
    bool Reuses(int length) const noexcept {
        const int capacity = m_data->capacity;
        return m_data->refs == 1 && length <= capacity &&
               capacity - length <= length + 2 * static_cast<int>(WholeBlocks::kSize);
    }
    // AssignBlocks into a new buffer: one call, the slot taken in it.
    void AssignNewBlocks(const char* bytes, int length);
    // A new text's header and bytes, copied in whole blocks, in its slot.
    static void FillSlot(Data* data, const char* bytes, int length) noexcept;
    void Append(const char* bytes, int length);

    Data* m_data;
};
