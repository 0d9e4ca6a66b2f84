#pragma once
// framework/portable: the half of the class library that has no window in
// it (strings, files and the safe save, archives, exceptions); it builds for
// Windows and natively.
//
// CString: a narrow byte string in the ANSI code page, one pointer in size,
// shared by reference and copied on write. Every empty string shares one
// representation, so a table of 150,000 empty slots costs one pointer each.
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

    // Text buffers come in whole blocks of kBlock bytes (past the capacity and
    // its terminator), and the shared empty string has one block of zeros: a
    // short text can be copied in whole blocks, up to the block that holds its
    // terminator, without a call per length.
    static constexpr int kBlock = 32;
    // Copies `count` bytes, and what follows them up to the end of their block
    // (always one block at least), both sides being that long. Up to two
    // blocks take two copies whatever the count (the second may copy the
    // first again): no branch on a length that changes from text to text.
    static void CopyBlocks(void* to, const void* from, size_t count) {
        auto* out = static_cast<char*>(to);
        const auto* in = static_cast<const char*>(from);
        if (count <= 2 * kBlock) {
            const size_t second = count > kBlock ? kBlock : 0;
            std::memcpy(out + second, in + second, kBlock);
            std::memcpy(out, in, kBlock);
            return;
        }
        for (size_t at = 0; at < count; at += kBlock)
            std::memcpy(out + at, in + at, kBlock);
    }
    // The text becomes the `length` bytes at `bytes`, copied in whole blocks
    // (`bytes` reaches to the end of the last one). Its unshared buffer serves
    // again when it fits, and is not much larger: reloading a group into the
    // store that held one allocates nothing for the values that fit.
    void AssignBlocks(const char* bytes, int length) {
        if (length <= 0) {
            Empty();
            return;
        }
        if (!Reuses(length)) {
            AssignNewBlocks(bytes, length);
            return;
        }
        CopyBlocks(m_data->Chars(), bytes, static_cast<size_t>(length));
        m_data->Chars()[length] = '\0';
        m_data->length = length;
    }
    // Texts as the archive stores short ones: a length byte below 255, then
    // that many bytes, the text being those before the first zero byte among
    // them. Assigns texts[0], texts[1], ... in turn, as AssignBlocks does,
    // from the short texts that lie wholly in bytes[at] to bytes[end - 1],
    // and moves `at` past each; stops at a length byte of 255 (another kind
    // of prefix) or at a text that goes past `end`. Bytes are read in whole
    // blocks, up to 2 * kBlock bytes past `end`. Returns how many were
    // assigned; if a text cannot have the memory it needs, throws as
    // AssignBlocks does, `at` on that text's length byte. A run of a group's
    // values costs one call, not one a value.
    static size_t AssignEachShort(CString* texts, size_t count, const unsigned char* bytes, size_t& at,
                                  size_t end);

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
        return m_data->refs == 1 && length <= capacity && capacity - length <= length + 2 * kBlock;
    }
    // AssignBlocks into a new buffer: one call, the slot taken in it.
    void AssignNewBlocks(const char* bytes, int length);
    // A new text's header and bytes, copied in whole blocks, in its slot.
    static void FillSlot(Data* data, const char* bytes, int length) noexcept;
    void Append(const char* bytes, int length);

    Data* m_data;
};
