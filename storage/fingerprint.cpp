/*
 * Passes reads and writes through to CFile and feeds the same bytes, in order, to a streaming XXH3
 * state, with a running size beside it.
 */
#include "storage/fingerprint.h"

#define XXH_INLINE_ALL
#include <xxhash.h>

struct FingerprintingFile::State {
    XXH3_state_t hash;
};

FingerprintingFile::FingerprintingFile() : m_state(std::make_unique<State>()) { XXH3_64bits_reset(&m_state->hash); }

// Defined here, where State is complete: unique_ptr needs that to delete it.
FingerprintingFile::~FingerprintingFile() = default;

unsigned FingerprintingFile::Read(void* buffer, unsigned count) {
    const unsigned done = CFile::Read(buffer, count);
    // Only the bytes delivered count: a request for 16384 that yields 100 adds 100.
    XXH3_64bits_update(&m_state->hash, buffer, done);
    m_size += done;
    return done;
}

void FingerprintingFile::Write(const void* buffer, unsigned count) {
    CFile::Write(buffer, count);
    XXH3_64bits_update(&m_state->hash, buffer, count);
    m_size += count;
}

void FingerprintingFile::ReadToEnd() {
    char block[16 * 1024];
    while (Read(block, sizeof block) > 0) {
    }
}

FileFingerprint FingerprintingFile::Fingerprint() const { return {m_size, XXH3_64bits_digest(&m_state->hash)}; }

uint64_t HashOfBytes(const void* bytes, size_t count, uint64_t seed) { return XXH3_64bits_withSeed(bytes, count, seed); }
