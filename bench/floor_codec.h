#pragma once
// The floors' own group file codec: the file's bytes, read whole, decoded by a
// plain loop into texts that point into them, and a group encoded again by a
// plain loop into the bytes a save writes. Nothing of the program's: only the
// C++ standard library, so that the floors share no cost with the program and
// a test can hold the bytes against the program's codec.
//
//   int32 P; P x (string name, int32 tag); int32 R;
//   R x P strings (record by record); P x int32 column width
//
// A string is a length prefix and its characters: one byte n below FF; FF
// and 16 bits below FFFF; FF FF FF and 32 bits below FFFFFFFF; then 64 bits.
// FF FE FF in front of a prefix marks a wide string (UTF-16LE units). A
// narrow value ends at its first zero byte.
//
// Progress: after the cell of running index k of N the bar stands at
// k * step, step = 100 / N in single precision, truncated; the store sets 0
// before the record count, and both end at 100. Each position is sent once,
// when it differs from the one sent before (the bar's state is the same).
#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace floor_codec {

constexpr int kMaxProperties = 30;
constexpr int kMaxRecords = 5000;

// One group as a floor holds it: the file's bytes and views into them (or
// into `owned`, for a wide text converted or a value typed since).
struct Group {
    std::vector<char> bytes;
    std::deque<std::string> owned;  // a deque: its strings stay where they are
    int properties = 0, records = 0;
    std::vector<std::string_view> names;
    std::vector<int32_t> tags;
    std::vector<std::string_view> cells;  // record by record
    std::vector<int32_t> widths;

    std::string_view& Cell(int r, int c) { return cells[static_cast<size_t>(r) * properties + c]; }
    std::string_view Cell(int r, int c) const { return cells[static_cast<size_t>(r) * properties + c]; }
    std::string_view Own(std::string text) { return owned.emplace_back(std::move(text)); }
};

// The positions of one file's run, each sent once. `send(position)`.
template <class Send>
class Progress {
public:
    Progress(int64_t cells, Send send) : m_step(cells > 0 ? static_cast<float>(100.0 / cells) : 0.0f), m_send(send) {}
    void Cell(int64_t k) { Set(static_cast<int>(static_cast<double>(k) * static_cast<double>(m_step))); }
    void Set(int position) {
        if (position != m_last)
            m_send(m_last = position);
    }

private:
    float m_step;
    Send m_send;
    int m_last = -1;
};

// The bytes of a file, read front to back; false once something did not fit.
class Reader {
public:
    Reader(const char* bytes, size_t size) : m_at(reinterpret_cast<const uint8_t*>(bytes)), m_end(m_at + size) {}

    bool Int32(int32_t& value) {
        uint64_t v = 0;
        if (!Unsigned(4, v))
            return false;
        value = static_cast<int32_t>(static_cast<uint32_t>(v));
        return true;
    }

    // A string; a wide one's units go to `wide(const char16_t*, size_t)`,
    // which gives its text in the code page (as a std::string).
    template <class Wide>
    bool String(Group& group, std::string_view& text, Wide wide) {
        uint64_t n = 0;
        bool isWide = false;
        if (!Unsigned(1, n))
            return false;
        if (n == 0xFF) {
            if (!Unsigned(2, n))
                return false;
            if (n == 0xFFFE) {
                isWide = true;
                if (!Unsigned(1, n))
                    return false;
                if (n == 0xFF && !Unsigned(2, n))
                    return false;
            }
            if (n == 0xFFFF && !Unsigned(4, n))
                return false;
            if (n == 0xFFFFFFFF && (!Unsigned(8, n) || n > 2147483647))
                return false;
        }
        const uint64_t size = isWide ? 2 * n : n;
        if (size > static_cast<uint64_t>(m_end - m_at))
            return false;
        const auto* begin = reinterpret_cast<const char*>(m_at);
        m_at += size;
        if (!isWide) {
            text = std::string_view(begin, static_cast<size_t>(std::find(begin, begin + size, '\0') - begin));
            return true;
        }
        std::u16string units(n, u'\0');
        for (size_t i = 0; i < n; ++i)
            units[i] = static_cast<char16_t>(static_cast<uint8_t>(begin[2 * i]) |
                                             static_cast<uint8_t>(begin[2 * i + 1]) << 8);
        units.resize(std::char_traits<char16_t>::length(units.c_str()));
        text = group.Own(wide(units.data(), units.size()));
        return true;
    }

private:
    bool Unsigned(int bytes, uint64_t& value) {
        if (m_end - m_at < bytes)
            return false;
        value = 0;
        for (int i = 0; i < bytes; ++i)
            value |= static_cast<uint64_t>(m_at[i]) << (8 * i);
        m_at += bytes;
        return true;
    }

    const uint8_t* m_at;
    const uint8_t* m_end;
};

// Decodes `group.bytes` into the group; the positions go to `send`. False
// for a file that is cut short or holds more than a group can (the floors
// then show nothing of it).
template <class Wide, class Send>
bool Decode(Group& group, Wide wide, Send send) {
    Reader file(group.bytes.data(), group.bytes.size());
    int32_t properties = 0, records = 0;
    if (!file.Int32(properties) || properties < 0 || properties > kMaxProperties)
        return false;
    group.properties = properties;
    group.names.assign(properties, {});
    group.tags.assign(properties, 0);
    for (int i = 0; i < properties; ++i)
        if (!file.String(group, group.names[i], wide) || !file.Int32(group.tags[i]))
            return false;
    if (!file.Int32(records) || records < 0 || records > kMaxRecords)
        return false;
    group.records = records;
    const int64_t cells = static_cast<int64_t>(properties) * records;
    group.cells.assign(static_cast<size_t>(cells), {});
    Progress<Send> progress(cells, send);
    for (int64_t k = 0; k < cells; ++k) {
        if (!file.String(group, group.cells[static_cast<size_t>(k)], wide))
            return false;
        progress.Cell(k);
    }
    group.widths.assign(properties, 0);
    for (int i = 0; i < properties; ++i)
        if (!file.Int32(group.widths[i]))
            return false;
    progress.Set(100);
    return true;
}

inline void PutInt32(std::string& out, int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    const char bytes[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 24)};
    out.append(bytes, 4);
}

// The shortest prefix: FFFE and FFFF are never 16-bit lengths, FFFFFFFF never a 32-bit one.
inline void PutString(std::string& out, std::string_view text) {
    const uint64_t n = text.size();
    if (n < 0xFF) {
        out.push_back(static_cast<char>(n));
    } else if (n < 0xFFFE) {
        const char prefix[3] = {'\xFF', static_cast<char>(n), static_cast<char>(n >> 8)};
        out.append(prefix, 3);
    } else {
        out.append("\xFF\xFF\xFF", 3);
        PutInt32(out, static_cast<int32_t>(static_cast<uint32_t>(n)));
    }
    out.append(text.data(), text.size());
}

// The bytes a save writes; column i's width is `width(i)` (what the list
// shows), the positions go to `send`.
template <class Width, class Send>
std::string Encode(const Group& group, Width width, Send send) {
    std::string out;
    out.reserve(group.bytes.size() + 64);
    PutInt32(out, group.properties);
    for (int i = 0; i < group.properties; ++i) {
        PutString(out, group.names[i]);
        PutInt32(out, group.tags[i]);
    }
    const int64_t cells = static_cast<int64_t>(group.properties) * group.records;
    Progress<Send> progress(cells, send);
    progress.Set(0);
    PutInt32(out, group.records);
    for (int64_t k = 0; k < cells; ++k) {
        PutString(out, group.cells[static_cast<size_t>(k)]);
        progress.Cell(k);
    }
    for (int i = 0; i < group.properties; ++i)
        PutInt32(out, width(i));
    progress.Set(100);
    return out;
}

// The group list file: int32 count, int32 open index, the names.
struct GroupList {
    Group texts;  // holds the bytes the names point into
    std::vector<std::string_view> names;
    int32_t open = 0;
};

template <class Wide>
bool DecodeList(GroupList& list, Wide wide) {
    Reader file(list.texts.bytes.data(), list.texts.bytes.size());
    int32_t count = 0;
    if (!file.Int32(count) || !file.Int32(list.open) || count < 0 || count > 50)
        return false;
    list.names.assign(count, {});
    for (auto& name : list.names)
        if (!file.String(list.texts, name, wide))
            return false;
    return true;
}

}  // namespace floor_codec
