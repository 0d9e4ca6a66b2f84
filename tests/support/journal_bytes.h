#pragma once
// A journal file (storage/journal.h) built byte by byte, independently of the
// program's own writer: "TVJ1", the header entry, then the entries, each its
// length, its bytes and its checksum (XXH3 of its bytes, seeded with 0 for
// the header and with the base's hash for the others).
#include "support/file_bytes.h"

#define XXH_INLINE_ALL
#include <xxhash.h>

#include <cstdint>
#include <string>
#include <vector>

class JournalBytes {
public:
    // The journal of group `group`, written against a file of `base` bytes.
    JournalBytes(const std::string& group, const std::string& base)
        : m_seed(XXH3_64bits(base.data(), base.size())) {
        m_bytes = "TVJ1";
        Entry(U64(base.size()) + U64(m_seed) + Text(group), 0);
    }

    // Change entries, as Change::Kind numbers them.
    JournalBytes& SetValue(int row, int property, const std::string& text) {
        return Change(1, row, 0, property, 0, 0, text, {});
    }
    JournalBytes& InsertRecords(int row, int count, const std::vector<std::string>& values) {
        return Change(2, row, count, 0, 0, 0, "", values);
    }
    JournalBytes& DeleteRecords(int row, int count) { return Change(3, row, count, 0, 0, 0, "", {}); }
    JournalBytes& InsertProperty(int index, const std::string& name, int tag, int width,
                                 const std::vector<std::string>& values) {
        return Change(4, 0, 0, index, tag, width, name, values);
    }
    JournalBytes& RenameProperty(int index, const std::string& name) { return Change(5, 0, 0, index, 0, 0, name, {}); }
    JournalBytes& ExchangeProperties(int first) { return Change(6, 0, 0, first, 0, 0, "", {}); }
    JournalBytes& DeleteProperty(int index) { return Change(7, 0, 0, index, 0, 0, "", {}); }
    // A clean save's note of the new file's bytes.
    JournalBytes& Saved(const std::string& file) {
        return Entry(std::string(1, '\x80') + U64(file.size()) + U64(XXH3_64bits(file.data(), file.size())), m_seed);
    }
    JournalBytes& Renamed(const std::string& name) { return Entry(std::string(1, '\x81') + Text(name), m_seed); }

    JournalBytes& Change(int kind, int row, int count, int property, int tag, int width, const std::string& text,
                         const std::vector<std::string>& values) {
        std::string body(1, static_cast<char>(kind));
        for (const int field : {row, count, property, tag, width})
            body += U32(static_cast<uint32_t>(field));
        body += Text(text) + U32(static_cast<uint32_t>(values.size()));
        for (const std::string& value : values)
            body += Text(value);
        return Entry(body, m_seed);
    }
    // An entry of these bytes, framed with its length and the checksum of `seed`.
    JournalBytes& Entry(const std::string& body, uint64_t seed) {
        m_starts.push_back(m_bytes.size());
        m_bytes += U32(static_cast<uint32_t>(body.size())) + body + U64(XXH3_64bits_withSeed(body.data(), body.size(), seed));
        return *this;
    }
    JournalBytes& Raw(const std::string& bytes) {
        m_bytes += bytes;
        return *this;
    }

    const std::string& String() const { return m_bytes; }
    // Where entry `i` begins (0: the header).
    size_t EntryStart(size_t i) const { return m_starts[i]; }
    uint64_t Seed() const { return m_seed; }

    static std::string U32(uint32_t value) {
        std::string bytes;
        for (int i = 0; i < 4; ++i)
            bytes += static_cast<char>(value >> (8 * i));
        return bytes;
    }
    static std::string U64(uint64_t value) { return U32(static_cast<uint32_t>(value)) + U32(static_cast<uint32_t>(value >> 32)); }
    static std::string Text(const std::string& text) { return U32(static_cast<uint32_t>(text.size())) + text; }

private:
    std::string m_bytes;
    std::vector<size_t> m_starts;
    uint64_t m_seed;
};
