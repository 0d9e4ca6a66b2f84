#include "framework/portable/archive.h"
#include "framework/portable/exceptions.h"
#include "framework/portable/mem_file.h"
#include "support/allocation_probe.h"
#include "support/archive_io.h"
#include "support/file_bytes.h"
#include "support/std_string.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Cat(Bytes head, const std::string& tail = {}) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

TEST(Archive, Int32IsFourLittleEndianBytesBothWays) {
    const std::pair<int32_t, Bytes> cases[] = {
        {0, {0, 0, 0, 0}},
        {150, {0x96, 0, 0, 0}},
        {-1, {0xFF, 0xFF, 0xFF, 0xFF}},
        {0x12345678, {0x78, 0x56, 0x34, 0x12}},
        {INT32_MIN, {0, 0, 0, 0x80}},
        {INT32_MAX, {0xFF, 0xFF, 0xFF, 0x7F}},
    };
    for (const auto& [value_, bytes] : cases) {
        const int32_t value = value_;
        EXPECT_EQ(StoredBytes([&](CArchive& ar) { ar << value; }), bytes) << value;
        int32_t read = 0;
        LoadFrom(bytes, [&](CArchive& ar) { ar >> read; });
        EXPECT_EQ(read, value);
    }
}

// The writer uses the shortest prefix; the reader takes it back and stays in step.
TEST(Archive, StringLengthPrefixesBothWays) {
    const std::pair<size_t, Bytes> cases[] = {
        {0, {0x00}},
        {3, {0x03}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {256, {0xFF, 0x00, 0x01}},
        {65533, {0xFF, 0xFD, 0xFF}},
        {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {65535, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {100000, {0xFF, 0xFF, 0xFF, 0xA0, 0x86, 0x01, 0x00}},
    };
    for (const auto& [length, prefix] : cases) {
        const size_t n = length;
        const std::string body = Letters(n);
        const Bytes file = Cat(prefix, body);
        EXPECT_EQ(StoredBytes([&](CArchive& ar) { ar << CStringOf(body); }), file) << n;

        Bytes withTrailer = file;
        withTrailer.insert(withTrailer.end(), {7, 0, 0, 0});
        CString read("old");
        int32_t next = 0;
        LoadFrom(withTrailer, [&](CArchive& ar) { ar >> read >> next; });
        EXPECT_EQ(StdString(read), body) << n;
        EXPECT_EQ(next, 7) << n;
    }
}

// The reader follows the prefix steps, so longer prefixes than needed and the
// wide marker (UTF-16LE characters) are read as well.
TEST(Archive, ReadsEveryPrefixFormAndWideStrings) {
    const std::string abc = "abc";
    const std::string wideAbc("a\0b\0c\0", 6);
    const std::pair<Bytes, std::string> cases[] = {
        {Cat({0xFF, 0x03, 0x00}, abc), "abc"},
        {Cat({0xFF, 0xFF, 0xFF, 0x03, 0, 0, 0}, abc), "abc"},
        {Cat({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x03, 0, 0, 0, 0, 0, 0, 0}, abc), "abc"},
        {Cat({0xFF, 0xFE, 0xFF, 0x03}, wideAbc), "abc"},
        {Cat({0xFF, 0xFE, 0xFF, 0xFF, 0x03, 0x00}, wideAbc), "abc"},
        {Cat({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x03, 0, 0, 0}, wideAbc), "abc"},
        {Cat({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x03, 0, 0, 0, 0, 0, 0, 0}, wideAbc), "abc"},
        {Cat({0xFF, 0xFE, 0xFF, 0x00}), ""},
        // A zero byte or unit ends the value; the rest is consumed and dropped.
        {Cat({0x05}, std::string("ab\0cd", 5)), "ab"},
        {Cat({0x03}, std::string("\0bc", 3)), ""},
        {Cat({0xFF, 0xFE, 0xFF, 0x05}, std::string("a\0b\0\0\0c\0d\0", 10)), "ab"},
    };
    for (const auto& [bytes, expected] : cases) {
        Bytes withTrailer = bytes;
        withTrailer.insert(withTrailer.end(), {0x2A, 0, 0, 0});
        CString read("old");
        int32_t next = 0;
        LoadFrom(withTrailer, [&](CArchive& ar) { ar >> read >> next; });
        EXPECT_EQ(StdString(read), expected) << ::testing::PrintToString(bytes);
        EXPECT_EQ(next, 42) << ::testing::PrintToString(bytes);
    }
}

// Strings that lie wholly inside the archive's buffer, of every length class
// and with a zero byte anywhere or nowhere, read and write the same as the
// others. The int32 in front fills the buffer before the string is reached.
TEST(Archive, StringsInsideTheBufferBothWays) {
    for (size_t length : {0u, 1u, 7u, 8u, 31u, 32u, 33u, 63u, 64u, 65u, 100u, 200u, 253u, 254u, 255u, 300u}) {
        for (size_t zeroAt : {length, size_t{0}, size_t{1}, size_t{31}, size_t{32}, length - 1}) {
            if (zeroAt > length || (zeroAt == length - 1 && length == 0))
                continue;
            std::string text = Letters(length);
            if (zeroAt < length)
                text[zeroAt] = '\0';
            const Bytes file = FileBytes().Int32(7).Str(text).Int32(9).Bytes();
            CString read("old");
            const CString sharer = read;
            int32_t before = 0, after = 0;
            LoadFrom(file, [&](CArchive& ar) { ar >> before >> read >> after; });
            EXPECT_EQ(StdString(read), text.substr(0, zeroAt)) << length << " zero at " << zeroAt;
            EXPECT_EQ(after, 9) << length << " zero at " << zeroAt;
            EXPECT_EQ(StdString(sharer), "old");  // a shared text is never written over
            EXPECT_EQ(StoredBytes([&](CArchive& ar) { ar << 7 << CStringOf(text) << 9; }), file) << length;
        }
    }
}

// Many strings in a row, so that they end at, and cross, every place of the
// 4096-byte blocks; read into strings that held longer and shorter texts before.
TEST(Archive, RunsOfStringsAcrossBlocksBothWays) {
    std::vector<std::string> texts;
    FileBytes file;
    for (size_t i = 0; i < 700; ++i) {
        std::string text = Letters((i * 37) % 90);
        if (i % 11 == 0 && !text.empty())
            text[text.size() / 2] = '\0';
        texts.push_back(text);
        file.Str(text);
    }
    std::vector<CString> read(texts.size());
    for (size_t i = 0; i < read.size(); ++i)
        read[i] = CStringOf(Letters((i * 53) % 120));
    LoadFrom(file.Bytes(), [&](CArchive& ar) {
        for (CString& value : read)
            ar >> value;
    });
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(StdString(read[i]), texts[i].substr(0, texts[i].find('\0'))) << i;
    EXPECT_EQ(StoredBytes([&](CArchive& ar) {
                  for (const std::string& text : texts)
                      ar << CStringOf(text);
              }),
              file.Bytes());
}

// Lengths that cannot be stored are the generic error; lengths that can but
// that the file does not hold are end of file. Neither is ever allocated, and
// the target string keeps its text.
TEST(Archive, RefusesLengthsBeforeAllocatingThem) {
    const int generic = CArchiveException::genericException;
    const int endOfFile = CArchiveException::endOfFile;
    const std::pair<Bytes, int> cases[] = {
        // narrow, 64-bit lengths
        {Cat({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80, 0, 0, 0, 0}), generic},
        {Cat({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0x80}), generic},
        {Cat({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), generic},
        {Cat({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0}, "short"), endOfFile},
        // narrow, 32-bit lengths
        {Cat({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, "short"), endOfFile},
        {Cat({0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80}, "short"), generic},
        {Cat({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF}, "short"), generic},
        // wide: the byte count is twice the length and must fit in 32 bits
        {Cat({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80}, "short"), generic},
        {Cat({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF}, "short"), generic},
        {Cat({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, "short"), endOfFile},
        {Cat({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80, 0, 0, 0, 0}), generic},
        {Cat({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0}), endOfFile},
        // short of an ordinary length
        {Cat({0x05}, "abcd"), endOfFile},
        {Cat({0xFF, 0x00, 0x01}, Letters(255)), endOfFile},
    };
    for (const auto& [file, cause] : cases) {
        const Bytes& bytes = file;
        CString read("old");
        const AllocationProbe probe;
        EXPECT_EQ(ArchiveErrorOf([&] { LoadFrom(bytes, [&](CArchive& ar) { ar >> read; }); }), cause)
            << ::testing::PrintToString(bytes);
        EXPECT_LT(probe.Largest(), 64u * 1024) << ::testing::PrintToString(bytes);
        EXPECT_EQ(StdString(read), "old");
    }
}

// A file that records the size of every transfer the archive asks of it.
class RecordingFile : public CMemFile {
public:
    using CMemFile::CMemFile;
    std::vector<unsigned> writes, reads;
    void Write(const void* buffer, unsigned count) override {
        writes.push_back(count);
        CMemFile::Write(buffer, count);
    }
    unsigned Read(void* buffer, unsigned count) override {
        reads.push_back(count);
        return CMemFile::Read(buffer, count);
    }
};

TEST(Archive, StoresInBlocksOf4096Bytes) {
    const std::pair<size_t, std::vector<unsigned>> cases[] = {
        {0, {}},
        {4095, {4095}},
        {4096, {4096}},
        {4097, {4096, 1}},
        {10000, {4096, 4096, 1808}},
    };
    for (const auto& [total, writes] : cases) {
        RecordingFile file;
        std::string expected;
        {
            CArchive ar(&file, CArchive::store);
            if (total > 0) {
                const std::string body = Letters(total - 3);  // a three-byte prefix
                ar << CStringOf(body);
                expected = FileBytes().Str(body).String();
            }
            ar.Close();
        }
        EXPECT_EQ(file.writes, writes) << total;
        EXPECT_EQ(std::string(file.Bytes().begin(), file.Bytes().end()), expected) << total;
    }
}

TEST(Archive, LoadsInBlocksOf4096BytesAndReadsAcrossThem) {
    const std::string head = Letters(4090);  // prefix and text end at 4093: the int32 straddles the block
    const Bytes bytes = FileBytes().Str(head).Int32(0x11223344).Str("tail").Bytes();
    RecordingFile file(bytes.data(), bytes.size());
    CArchive ar(&file, CArchive::load);
    CString first, last;
    int32_t middle = 0;
    ar >> first >> middle >> last;
    EXPECT_EQ(StdString(first), head);
    EXPECT_EQ(middle, 0x11223344);
    EXPECT_EQ(StdString(last), "tail");
    EXPECT_EQ(file.reads, (std::vector<unsigned>{4096, 4096}));
}

// ReadStrings in runs of any size reads what as many >> read: the same texts,
// the same position and blocks read from the file by the end of each run,
// and on a cut file the same error at the same position with the same texts
// assigned before it. The strings cross the 4096-byte blocks at every place
// and come in every form (short, long, wide, with a zero byte), read into
// strings that held longer, shorter, shared and no texts before.
TEST(Archive, ReadStringsReadsWhatAsManyShiftsRead) {
    FileBytes file;
    size_t count = 0;
    for (; file.Size() < 3 * CArchive::kBufferSize; ++count) {
        std::string text = Letters((count * 37) % (count % 5 == 0 ? 300 : 70));
        if (count % 11 == 0 && !text.empty())
            text[text.size() / 2] = '\0';
        if (count % 13 == 0)
            file.Wide(u"\u0416\u0451\u043B\u0442\u044B\u0439");  // "Жёлтый"
        else
            file.Str(text);
    }
    const Bytes whole = file.Bytes();
    const auto earlier = [](size_t i) { return CStringOf(Letters((i * 53) % 120)); };
    std::vector<CString> keepers(count);  // every third earlier text is shared with one of these

    for (const size_t cut : {whole.size(), whole.size() - 1, size_t{4096}, size_t{4097}, size_t{5000}, size_t{77}}) {
        const Bytes bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
        const auto fresh = [&] {
            std::vector<CString> texts(count);
            for (size_t i = 0; i < count; ++i)
                if (i % 4 != 0)
                    texts[i] = keepers[i] = earlier(i);
            return texts;
        };
        struct Reading {
            std::vector<CString> texts;
            std::vector<std::pair<uint64_t, size_t>> positions;  // and blocks read by then
            std::vector<unsigned> reads;
            int error = CArchiveException::none;
            uint64_t failedAt = 0;
        };
        const auto read = [&](size_t run) {
            Reading r{fresh(), {}, {}};
            RecordingFile source(bytes.data(), bytes.size());
            CArchive ar(&source, CArchive::load);
            r.error = ArchiveErrorOf([&] {
                for (size_t at = 0; at < count; at += run) {
                    const size_t n = std::min(run, count - at);
                    if (run == 1)
                        ar >> r.texts[at];
                    else
                        ar.ReadStrings(&r.texts[at], n);
                    r.positions.emplace_back(ar.GetPosition(), source.reads.size());
                }
            });
            r.failedAt = ar.GetPosition();
            r.reads = source.reads;
            return r;
        };
        const Reading oneByOne = read(1);
        for (const size_t run : {2u, 7u, 30u, 33u, 64u, 1000u}) {
            SCOPED_TRACE(testing::Message() << "cut at " << cut << ", runs of " << run);
            const Reading runs = read(run);
            std::vector<std::pair<uint64_t, size_t>> positions;  // one by one, at the ends of the runs
            for (size_t end = run; end <= oneByOne.positions.size(); end += run)
                positions.push_back(oneByOne.positions[end - 1]);
            if (oneByOne.error == CArchiveException::none && count % run != 0)
                positions.push_back(oneByOne.positions.back());
            EXPECT_EQ(runs.error, oneByOne.error);
            EXPECT_EQ(runs.failedAt, oneByOne.failedAt);
            EXPECT_EQ(runs.positions, positions);
            EXPECT_EQ(runs.reads, oneByOne.reads);
            for (size_t i = 0; i < count; ++i)
                ASSERT_EQ(StdString(runs.texts[i]), StdString(oneByOne.texts[i])) << "string " << i;
        }
        for (size_t i = 0; i < count; ++i) {
            if (i % 4 != 0) {
                ASSERT_EQ(StdString(keepers[i]), StdString(earlier(i))) << "a shared text was written over: " << i;
            }
        }
    }
}

// A file whose every write fails; it counts the attempts in a counter it does not own.
class FailingFile : public CMemFile {
public:
    explicit FailingFile(int& writes) : m_writes(writes) {}
    void Write(const void*, unsigned) override {
        ++m_writes;
        throw CFileException(CFileException::diskFull, 112, "C:\\full");
    }

private:
    int& m_writes;
};

TEST(Archive, FailedFlushAtCloseIsReportedOnce) {
    int writes = 0;
    {
        FailingFile file(writes);
        CArchive ar(&file, CArchive::store);
        ar << 1 << CString("abc");
        EXPECT_THROW(ar.Close(), CFileException);
        EXPECT_NO_THROW(ar.Close());
    }  // the destroyed archive does not try again
    EXPECT_EQ(writes, 1);
}

TEST(Archive, FailedFlushOfAFullBufferIsNotRetriedByClose) {
    int writes = 0;
    {
        FailingFile file(writes);
        CArchive ar(&file, CArchive::store);
        const std::string text = Letters(5000);
        EXPECT_THROW(ar << CStringOf(text), CFileException);
        EXPECT_EQ(writes, 1);
        EXPECT_NO_THROW(ar.Close());
    }
    EXPECT_EQ(writes, 1);
}

// Only Close writes out the buffer: an archive left by an exception writes
// nothing more than the full blocks it had already sent.
TEST(Archive, DestroyedWithoutCloseWritesNoMore) {
    const std::pair<size_t, size_t> cases[] = {{100, 0}, {5000, 4096}};
    for (const auto& [total, written] : cases) {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            const std::string body = Letters(total);
            ar << CStringOf(body);
        }
        EXPECT_EQ(file.Bytes().size(), written) << total;
    }
}

}  // namespace
