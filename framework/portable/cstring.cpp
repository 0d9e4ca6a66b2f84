#include "framework/portable/cstring.h"

#include "framework/portable/exceptions.h"

#include <bit>
#include <climits>
#include <cstdint>
#include <cstddef>
#include <cstring>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOLVEK_ASAN 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define TOLVEK_ASAN 1
#endif
#ifdef TOLVEK_ASAN
#include <sanitizer/asan_interface.h>
#define POISON(at, size) ASAN_POISON_MEMORY_REGION(at, size)
#define UNPOISON(at, size) ASAN_UNPOISON_MEMORY_REGION(at, size)
#else
#define POISON(at, size) ((void)(at), (void)(size))
#define UNPOISON(at, size) ((void)(at), (void)(size))
#endif

namespace {
struct EmptyRep {
    CString::Data header;
    char chars[WholeBlocks::kSize];  // all zero: the terminator and the rest of its block
};

// Slots of one size, carved from chunks of 64 KB. A short text from the heap
// carries the heap's header and padding: for a full group's 150,000 values,
// mostly of one or two blocks, that is about half as much again as the slots.
// A slot that is given back serves the next text of its size; chunks are
// never freed (a store of 5000 x 30 values bounds them). The program has
// one thread. Free slots are poisoned for the address sanitizer.
//
// A new chunk's slots are handed out in order: threading them all into the
// chain of free slots first touched each slot twice, and a load into a fresh
// store takes 150,000 of them in a row.
//
// Slots given back wait in an array of their addresses, not in a chain through
// the slots: taking one from a chain read that slot before the next could be
// found, so each of a load's 150,000 new texts waited on the one before it.
// The array has room for every slot of every chunk, made when a chunk is
// added, so giving back never needs memory; only the part that holds
// addresses is ever written.
class SlotPool {
public:
    explicit constexpr SlotPool(size_t size) noexcept : m_size(size) {}

    void* Take() noexcept { return HasFree() ? TakeFree() : TakeNew(); }

    bool HasFree() const noexcept { return m_freeCount != 0; }

    // The slot given back last; there must be one.
    void* TakeFree() noexcept {
        void* slot = m_freeSlots[--m_freeCount];
        UNPOISON(slot, m_size);
        return slot;
    }

    void Give(void* slot) noexcept {
        POISON(slot, m_size);
        m_freeSlots[m_freeCount++] = slot;
    }

private:
    // A chunk starts with a link to the one before, so that every chunk stays
    // reachable (for the leak checker) while all its slots are in use.
    static constexpr size_t kChunk = 64 * 1024, kLink = alignof(std::max_align_t);

    // A slot never handed out, from a new chunk when the newest has none left.
    [[gnu::noinline]] void* TakeNew() noexcept {
        if (m_next == m_end && !Grow())
            return nullptr;
        void* slot = m_next;
        m_next += m_size;
        UNPOISON(slot, m_size);
        return slot;
    }

    bool Grow() noexcept {
        const size_t perChunk = (kChunk - kLink) / m_size;
        if (m_slotCount + perChunk > m_freeRoom) {
            const size_t room = m_freeRoom * 2 > m_slotCount + perChunk ? m_freeRoom * 2 : m_slotCount + perChunk;
            void** slots = static_cast<void**>(::operator new(room * sizeof(void*), std::nothrow));
            if (!slots)
                return false;
            if (m_freeCount > 0)
                std::memcpy(slots, m_freeSlots, m_freeCount * sizeof(void*));
            ::operator delete(m_freeSlots);
            m_freeSlots = slots;
            m_freeRoom = room;
        }
        char* chunk = static_cast<char*>(::operator new(kChunk, std::nothrow));
        if (!chunk)
            return false;
        std::memcpy(chunk, &m_chunks, sizeof m_chunks);
        m_chunks = chunk;
        m_next = chunk + kLink;
        m_end = m_next + perChunk * m_size;
        m_slotCount += perChunk;
        POISON(m_next, static_cast<size_t>(m_end - m_next));
        return true;
    }

    size_t m_size;
    void** m_freeSlots = nullptr;  // the slots given back, the last at the top
    size_t m_freeCount = 0;
    size_t m_freeRoom = 0;         // room in m_freeSlots: at least m_slotCount
    size_t m_slotCount = 0;        // slots of all chunks
    char* m_chunks = nullptr;
    char* m_next = nullptr;   // the newest chunk's first slot never handed out
    char* m_end = nullptr;
};

// Texts of one block and of two come from their pools; longer ones from the heap.
constexpr int kPooledBlocks = 2;
SlotPool g_pools[kPooledBlocks] = {SlotPool(sizeof(CString::Data) + WholeBlocks::kSize),
                                   SlotPool(sizeof(CString::Data) + 2 * WholeBlocks::kSize)};

// The blocks a text of `capacity` bytes is given: whole blocks past the
// capacity and its terminator.
size_t BlocksFor(int capacity) { return WholeBlocks::ForCapacity(static_cast<size_t>(capacity)) / WholeBlocks::kSize; }

}  // namespace

static_assert(sizeof(CString::Data) % alignof(CString::Data) == 0);

static EmptyRep g_emptyRep = {{-1, 0, 0}, {}};

static CString::Data* EmptyData() noexcept { return &g_emptyRep.header; }

CString::CString() noexcept : m_data(EmptyData()) {}

CString::CString(const char* text) : m_data(EmptyData()) {
    if (text)
        Assign(text, static_cast<int>(std::strlen(text)));
}

CString::CString(const char* bytes, int length) : m_data(EmptyData()) {
    if (bytes && length > 0)
        Assign(bytes, length);
}

CString::CString(const CString& other) noexcept : m_data(other.m_data) {
    if (m_data->refs > 0)
        ++m_data->refs;
}

CString::CString(CString&& other) noexcept : m_data(other.m_data) { other.m_data = EmptyData(); }

CString::~CString() { Release(m_data); }

CString& CString::operator=(const CString& other) noexcept {
    if (other.m_data != m_data) {
        if (other.m_data->refs > 0)
            ++other.m_data->refs;
        Release(m_data);
        m_data = other.m_data;
    }
    return *this;
}

CString& CString::operator=(CString&& other) noexcept {
    if (this != &other) {
        Release(m_data);
        m_data = other.m_data;
        other.m_data = EmptyData();
    }
    return *this;
}

CString& CString::operator=(const char* text) {
    Assign(text, text ? static_cast<int>(std::strlen(text)) : 0);
    return *this;
}

void CString::Empty() noexcept {
    Release(m_data);
    m_data = EmptyData();
}

CString::Data* CString::Allocate(int capacity) {
    if (capacity < 0 || static_cast<size_t>(capacity) > INT_MAX - sizeof(Data) - WholeBlocks::kSize)
        throw CMemoryException();
    // The capacity stays as asked: Release finds the block's size from it.
    const size_t blocks = BlocksFor(capacity);
    void* block = blocks <= kPooledBlocks ? g_pools[blocks - 1].Take()
                                          : ::operator new(sizeof(Data) + blocks * WholeBlocks::kSize, std::nothrow);
    if (!block)
        throw CMemoryException();
    Data* data = static_cast<Data*>(block);
    data->refs = 1;
    data->length = 0;
    data->capacity = capacity;
    data->Chars()[0] = '\0';
    return data;
}

void CString::Release(Data* data) noexcept {
    if (data == EmptyData() || --data->refs != 0)
        return;
    const size_t blocks = BlocksFor(data->capacity);
    if (blocks <= kPooledBlocks)
        g_pools[blocks - 1].Give(data);
    else
        ::operator delete(data);
}

void CString::Assign(const char* bytes, int length) {
    if (length <= 0) {
        Empty();
        return;
    }
    Data* data = Allocate(length);
    std::memcpy(data->Chars(), bytes, static_cast<size_t>(length));
    data->Chars()[length] = '\0';
    data->length = length;
    Release(m_data);
    m_data = data;
}

void CString::Append(const char* bytes, int length) {
    if (length <= 0)
        return;
    const int old = m_data->length;
    if (length > INT_MAX - old)
        throw CMemoryException();
    Data* data = Allocate(old + length);
    std::memcpy(data->Chars(), m_data->Chars(), static_cast<size_t>(old));
    std::memcpy(data->Chars() + old, bytes, static_cast<size_t>(length));
    data->length = old + length;
    data->Chars()[data->length] = '\0';
    Release(m_data);
    m_data = data;
}

CString& CString::operator+=(const CString& tail) {
    const CString keep(tail);  // tail may be *this
    Append(keep.GetString(), keep.GetLength());
    return *this;
}

CString& CString::operator+=(const char* tail) {
    if (tail)
        Append(tail, static_cast<int>(std::strlen(tail)));
    return *this;
}

CString operator+(const CString& a, const CString& b) {
    CString result(a);
    result += b;
    return result;
}

CString operator+(const CString& a, const char* b) {
    CString result(a);
    result += b;
    return result;
}

CString operator+(const char* a, const CString& b) {
    CString result(a);
    result += b;
    return result;
}

bool CString::operator==(const CString& other) const noexcept {
    return m_data == other.m_data ||
           (m_data->length == other.m_data->length &&
            std::memcmp(GetString(), other.GetString(), static_cast<size_t>(m_data->length)) == 0);
}

bool CString::operator==(const char* other) const noexcept {
    const size_t length = other ? std::strlen(other) : 0;
    return length == static_cast<size_t>(m_data->length) &&
           (length == 0 || std::memcmp(GetString(), other, length) == 0);
}

int CString::Replace(const char* from, const char* to) {
    const size_t fromLength = from ? std::strlen(from) : 0;
    if (fromLength == 0)
        return 0;
    const char* text = GetString();
    const char* end = text + GetLength();
    CString result;
    int count = 0;
    const char* start = text;
    for (const char* hit = std::strstr(start, from); hit && hit < end; hit = std::strstr(start, from)) {
        result.Append(start, static_cast<int>(hit - start));
        result += to;
        start = hit + fromLength;
        ++count;
    }
    if (count == 0)
        return 0;
    result.Append(start, static_cast<int>(end - start));
    *this = result;
    return count;
}

char* CString::GetBuffer(int minLength) {
    const int length = m_data->length;
    if (minLength < length)
        minLength = length;
    if (m_data->refs != 1 || m_data->capacity < minLength) {
        Data* data = Allocate(minLength);
        std::memcpy(data->Chars(), GetString(), static_cast<size_t>(length) + 1);
        data->length = length;
        Release(m_data);
        m_data = data;
    }
    return m_data->Chars();
}

// The header in two stores, not three: a load's stores into new slots are
// what it waits on.
inline void CString::FillSlot(Data* data, const char* bytes, int length) noexcept {
    static_assert(offsetof(Data, refs) == 0 && offsetof(Data, length) == 4 &&
                  std::endian::native == std::endian::little);
    const uint64_t refsAndLength = 1u | uint64_t{static_cast<uint32_t>(length)} << 32;
    std::memcpy(data, &refsAndLength, sizeof refsAndLength);
    data->capacity = length;
    WholeBlocks::Copy(data->Chars(), bytes, static_cast<size_t>(length));
    data->Chars()[length] = '\0';
}

// A load into a fresh store comes here for nearly every value: a text of one
// or two blocks takes its slot straight from the pool.
void CString::AssignNewBlocks(const char* bytes, int length) {
    const size_t blocks = BlocksFor(length);
    void* slot = blocks <= kPooledBlocks ? g_pools[blocks - 1].Take() : nullptr;
    Data* data = slot ? static_cast<Data*>(slot) : Allocate(length);
    FillSlot(data, bytes, length);
    Data* old = m_data;
    m_data = data;
    Release(old);
}

// Any text but an empty one that a free slot awaits is assigned by
// AssignBlocks, out of the loop's way: with every case inline, the loop ran
// out of registers and kept its state on the stack. Keeps `ratio codec-read`:
// 12.9x and 13.2x against 16.3x and 16.8x with a call of AssignBlocks a
// value (two runs each, load average 5-14).
void CString::AssignEachBlocks(CString* texts, const BlockPiece* pieces, size_t count, size_t& done) {
    for (done = 0; done < count; ++done) {
        const BlockPiece& piece = pieces[done];
        CString& to = texts[done];
        const size_t pool = static_cast<size_t>(piece.length) / WholeBlocks::kSize;  // its blocks less one
        if (to.m_data == EmptyData() && piece.length > 0 && pool < kPooledBlocks && g_pools[pool].HasFree()) {
            Data* data = static_cast<Data*>(g_pools[pool].TakeFree());
            FillSlot(data, piece.bytes, piece.length);
            to.m_data = data;
        } else {
            to.AssignBlocks(piece.bytes, piece.length);
        }
    }
}

void CString::ReleaseBuffer(int newLength) {
    if (m_data->refs < 0)
        return;  // the shared empty string was never handed out for writing
    char* chars = m_data->Chars();
    if (newLength < 0)
        newLength = static_cast<int>(strnlen(chars, static_cast<size_t>(m_data->capacity)));
    if (newLength > m_data->capacity)
        newLength = m_data->capacity;
    chars[newLength] = '\0';
    m_data->length = newLength;
    if (newLength == 0)
        Empty();
}
