#pragma once
// What tells one content of a group file from every other: its size and a
// 64-bit hash of its bytes (XXH3). A journal names the exact group file it was
// written against by it; reading and saving a group file give it on the way.
#include "framework/portable/file.h"

#include <cstddef>
#include <cstdint>
#include <memory>

struct FileFingerprint {
    uint64_t size = 0;
    uint64_t hash = 0;
    bool operator==(const FileFingerprint&) const = default;
};

// A file whose reads (or, for a save, writes) are fingerprinted as they pass:
// every byte read or written, in order.
class FingerprintingFile : public CFile {
public:
    FingerprintingFile();
    ~FingerprintingFile() override;

    unsigned Read(void* buffer, unsigned count) override;
    void Write(const void* buffer, unsigned count) override;
    // Reads what is left of the file (the codec stops at its last value).
    void ReadToEnd();
    FileFingerprint Fingerprint() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
    uint64_t m_size = 0;
};

// The 64-bit hash of `count` bytes, seeded: the journal's checksum of an entry.
uint64_t HashOfBytes(const void* bytes, size_t count, uint64_t seed);
