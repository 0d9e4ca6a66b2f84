/*
 * Writes each change of the open group to a journal file as a framed, checksummed entry, and at
 * start-up replays that file onto the group file it was written against. `GroupJournal` encodes
 * entries with `Encoder` and appends them to one file, which a clean save removes. On the way back
 * `ReadJournal` splits the file into bodies, `DecodeEntry` turns them into entries through
 * `Decoder`, and `Examine` decides whether they apply. Applying and describing share `Examine`, so
 * a report follows the same decisions as start-up. Field order and checksum seeds must match
 * between the encoding and decoding halves.
 */
#include "storage/journal.h"

#include "framework/portable/archive.h"
#include "framework/portable/exceptions.h"
#include "framework/portable/file.h"
#include "storage/group_file.h"
#include "storage/group_files.h"

#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr char kMagic[4] = {'T', 'V', 'J', '1'};
// Shares the first body byte with `Change::Kind`, and `DecodeEntry` tests for the two notes first.
// A change kind that reached 0x80 would therefore be read as a note.
constexpr uint8_t kSavedEntry = 0x80;
constexpr uint8_t kRenamedEntry = 0x81;
constexpr size_t kLengthBytes = 4, kChecksumBytes = 8;

// --- writing

class Encoder {
public:
    void U8(uint8_t value) { m_bytes.push_back(static_cast<char>(value)); }
    // Lowest byte first, whatever the processor's own order: 300 (0x12C) is written as 2C 01 00
    // 00.
    void U32(uint32_t value) {
        for (int i = 0; i < 4; ++i)
            U8(static_cast<uint8_t>(value >> (8 * i)));
    }
    void I32(int32_t value) { U32(static_cast<uint32_t>(value)); }
    void U64(uint64_t value) {
        U32(static_cast<uint32_t>(value));
        U32(static_cast<uint32_t>(value >> 32));
    }
    void Text(const CString& text) {
        U32(static_cast<uint32_t>(text.GetLength()));
        m_bytes.append(text.GetString(), static_cast<size_t>(text.GetLength()));
    }
    // The entry around the body encoded so far: its length, the body, its checksum.
    std::string Framed(uint64_t seed) const {
        Encoder frame;
        frame.U32(static_cast<uint32_t>(m_bytes.size()));
        frame.m_bytes += m_bytes;
        // The hash covers the body but not the length. A wrong length still shows, because the
        // reader then hashes other bytes than the writer did. A body of 8 bytes makes an entry of
        // 4 + 8 + 8 = 20.
        frame.U64(HashOfBytes(m_bytes.data(), m_bytes.size(), seed));
        // A member is not moved from by a plain `return`, so without `std::move` the whole frame
        // would be copied.
        return std::move(frame.m_bytes);
    }

private:
    std::string m_bytes;
};

// The seed is 0 because a reader does not know the base's hash until it has decoded this very
// entry. For a group named "Bob" the body is 8 + 8 + 4 + 3 = 23 bytes, the entry 35, and with the
// magic before it the next entry begins at offset 39.
std::string HeaderEntry(const CString& group, const FileFingerprint& base) {
    Encoder body;
    body.U64(base.size);
    body.U64(base.hash);
    body.Text(group);
    return std::string(kMagic, sizeof kMagic) + body.Framed(0);
}

std::string ChangeEntry(const Change& change, uint64_t seed) {
    Encoder body;
    body.U8(static_cast<uint8_t>(change.kind));
    // `DecodeEntry` reads these five in the same order, and nothing in the entry names them.
    // Swapping two here alone would still pass the checksum.
    for (const int32_t field : {change.row, change.count, change.property, change.tag, change.width})
        body.I32(field);
    body.Text(change.text);
    body.U32(static_cast<uint32_t>(change.values.size()));
    for (const CString& value : change.values)
        body.Text(value);
    return body.Framed(seed);
}

std::string SavedEntry(const FileFingerprint& saved, uint64_t seed) {
    Encoder body;
    body.U8(kSavedEntry);
    body.U64(saved.size);
    body.U64(saved.hash);
    return body.Framed(seed);
}

std::string RenamedEntry(const CString& name, uint64_t seed) {
    Encoder body;
    body.U8(kRenamedEntry);
    body.Text(name);
    return body.Framed(seed);
}

// --- reading

// Reads a body's fields; any read past its end, and every length or count
// beyond what the body still holds, makes it not `Whole`.
class Decoder {
public:
    // Keeps a pointer into `bytes`, so the string must outlive the decoder and stay unchanged
    // meanwhile.
    explicit Decoder(const std::string& bytes) : m_at(bytes.data()), m_left(bytes.size()) {}
    uint8_t U8() {
        if (!Take(1))
            return 0;
        return static_cast<uint8_t>(m_at[-1]);
    }
    uint32_t U32() {
        if (!Take(4))
            return 0;
        uint32_t value = 0;
        // `Take` has already moved `m_at` past the four bytes, so they lie at -4 to -1. The loop
        // starts from the last one, the highest.
        for (int i = 3; i >= 0; --i)
            value = value << 8 | static_cast<uint8_t>(m_at[i - 4]);
        return value;
    }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    uint64_t U64() {
        // The low half is read in a statement of its own: within one expression the order of the
        // two `U32` calls would not be fixed.
        const uint64_t low = U32();
        return low | static_cast<uint64_t>(U32()) << 32;
    }
    CString Text() {
        const uint32_t length = U32();
        // Checked before the string is built, so a false length neither reads past the body nor
        // allocates. The second limit is there because the length is passed on as an `int`.
        if (length > m_left || length > static_cast<uint32_t>(INT32_MAX)) {
            m_ok = false;
            return {};
        }
        CString text(m_at, static_cast<int>(length));
        Take(length);
        return text;
    }
    // Bounds the count before the caller reserves memory for it. With 40 bytes left at most 10
    // items can follow, since even an empty string takes 4. A refused count comes back as 0, so
    // the caller's loop does not run.
    uint32_t Count(uint64_t capacity) {
        const uint32_t count = U32();
        // Each item takes at least a length's bytes.
        if (count > capacity || count > m_left / kLengthBytes)
            m_ok = false;
        return m_ok ? count : 0;
    }
    // Every byte read, none left over, nothing out of range.
    bool Whole() const { return m_ok && m_left == 0; }
    bool Ok() const { return m_ok; }
    // Lets a caller fail the body for a value that is out of range. Later reads then give zeros
    // and empty strings, and `Whole` stays false.
    void Refuse() { m_ok = false; }

private:
    // Failure sticks: after one read too many nothing more is taken, even if a smaller read would
    // fit. Callers can thus read all fields in a row and ask `Whole` once at the end.
    bool Take(size_t count) {
        if (!m_ok || count > m_left) {
            m_ok = false;
            return false;
        }
        m_at += count;
        m_left -= count;
        return true;
    }
    const char* m_at;
    size_t m_left;
    bool m_ok = true;
};

struct Header {
    FileFingerprint base;
    CString group;
};

bool DecodeHeader(const std::string& body, Header& header) {
    Decoder in(body);
    header.base.size = in.U64();
    header.base.hash = in.U64();
    header.group = in.Text();
    return in.Whole();
}

// One entry after the header: a change, a clean save's note or a new name.
struct Entry {
    enum Type { aChange, aSave, aRename } type = aChange;
    Change change;
    FileFingerprint saved;
    CString name;
};

// `highest` itself is allowed, so a count may equal the full capacity. Whether a row or property
// fits the group at hand is left to `ApplyChange`.
bool InRange(int32_t value, int32_t highest) { return value >= 0 && value <= highest; }

bool DecodeEntry(const std::string& body, Entry& entry) {
    Decoder in(body);
    const uint8_t kind = in.U8();
    if (kind == kSavedEntry) {
        entry.type = Entry::aSave;
        entry.saved.size = in.U64();
        entry.saved.hash = in.U64();
        return in.Whole();
    }
    if (kind == kRenamedEntry) {
        entry.type = Entry::aRename;
        entry.name = in.Text();
        return in.Whole();
    }
    // Kind 0 is no change, so a body beginning with a zero byte is refused here.
    if (kind == 0 || kind >= Change::kKinds)
        return false;
    entry.type = Entry::aChange;
    Change& change = entry.change;
    change.kind = static_cast<Change::Kind>(kind);
    change.row = in.I32();
    change.count = in.I32();
    change.property = in.I32();
    change.tag = in.I32();
    change.width = in.I32();
    if (!InRange(change.row, MAX_RECORDS) || !InRange(change.count, MAX_RECORDS) ||
        !InRange(change.property, MAX_PROPERTIES))
        in.Refuse();
    change.text = in.Text();
    // One factor is widened first, so that the product is computed in 64 bits.
    const uint32_t values = in.Count(static_cast<uint64_t>(MAX_RECORDS) * MAX_PROPERTIES);
    change.values.reserve(values);
    for (uint32_t i = 0; i < values && in.Ok(); ++i)
        change.values.push_back(in.Text());
    return in.Whole();
}

// The journal as read: its header, its whole entries in order, and where and
// how the reading stopped.
struct Read {
    // `unopened` and `unreadable` are told apart because `Examine` leaves the first where it is
    // but moves the second to a kept name.
    enum Outcome { nothing, unopened, unreadable, read } outcome = nothing;
    Header header;
    std::vector<Entry> entries;
    // Runs parallel to `entries`, so that a change refused only when applied can still be reported
    // by its place in the file.
    std::vector<uint64_t> offsets;  // where each entry begins
    bool damaged = false;
    bool cutShort = false;
    uint64_t damage = 0;
};

// Reads the next entry's body, checked: false at the end, at a cut and at damage (said in `read`).
bool NextBody(CFile& file, uint64_t& offset, uint64_t seed, std::string& body, Read& read) {
    const uint64_t left = file.GetRemainingLength();
    if (left == 0)
        return false;
    // Damage is assumed until the checksum agrees, so every early return below, and an exception
    // from a read, leaves the right mark and offset. Only the clean end above returns false
    // without it.
    read.damage = offset;
    read.damaged = true;
    char length[kLengthBytes];
    if (left < kLengthBytes + kChecksumBytes) {
        read.cutShort = true;
        return false;
    }
    file.Read(length, kLengthBytes);
    // The top byte is widened to unsigned before its shift: as an `int`, a byte of 0x80 or more
    // would land in the sign bit.
    const uint32_t size = static_cast<uint8_t>(length[0]) | static_cast<uint8_t>(length[1]) << 8 |
                          static_cast<uint8_t>(length[2]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(length[3])) << 24;
    // No entry has an empty body, since each begins with a kind byte. A tail of zero bytes thus
    // stops the reading here.
    if (size == 0)
        return false;
    // The subtraction cannot wrap, as at least 12 bytes are known to be left. The test also keeps
    // a garbage length from sizing `body` beyond the file.
    if (size > left - kLengthBytes - kChecksumBytes) {
        read.cutShort = true;  // the file ends inside the entry it announces
        return false;
    }
    body.resize(size);
    file.Read(body.data(), size);
    char sum[kChecksumBytes];
    file.Read(sum, kChecksumBytes);
    uint64_t checksum = 0;
    for (int i = 7; i >= 0; --i)
        checksum = checksum << 8 | static_cast<uint8_t>(sum[i]);
    if (checksum != HashOfBytes(body.data(), body.size(), seed))
        return false;
    read.damaged = false;
    offset += kLengthBytes + size + kChecksumBytes;
    return true;
}

Read ReadJournal(const char* name = kJournalFileName) {
    Read read;
    if (!FileExists(name))
        return read;
    CFile file;
    if (!file.Open(name, CFile::modeRead)) {
        read.outcome = Read::unopened;  // a folder, or held open by another program
        return read;
    }
    // Set before anything is read, so that every way out up to the decoded header, an exception
    // included, reports `unreadable`.
    read.outcome = Read::unreadable;
    try {
        char magic[sizeof kMagic];
        std::string body;
        uint64_t offset = sizeof kMagic;
        if (file.GetRemainingLength() < sizeof magic || file.Read(magic, sizeof magic) != sizeof magic ||
            std::memcmp(magic, kMagic, sizeof kMagic) != 0 || !NextBody(file, offset, 0, body, read) ||
            !DecodeHeader(body, read.header))
            return read;
        read.outcome = Read::read;
        read.damaged = false;
        read.cutShort = false;
        for (;;) {
            const uint64_t at = offset;
            // The base's hash from the header is the seed from here on, so an entry copied from a
            // journal with another base hash fails its checksum.
            if (!NextBody(file, offset, read.header.base.hash, body, read))
                break;
            Entry entry;
            // The checksum held but the fields make no sense. `NextBody` has cleared the mark and
            // moved `offset` on, so the damage is set again at the entry's own beginning.
            if (!DecodeEntry(body, entry)) {
                read.damaged = true;
                read.damage = at;
                break;
            }
            read.entries.push_back(std::move(entry));
            read.offsets.push_back(at);
        }
    } catch (const CException&) {
        read.damaged = true;  // a read error: what was read whole stands
    }
    file.Close();
    return read;
}

// The group the journal belongs to: its latest name that the list holds with
// a file of its own (a rename's entry comes after the rename).
int GroupOf(const Read& read, const GroupList& groups) {
    // Oldest first, then walked from the back. With a header naming "A" and a rename to "B", "B"
    // is tried first and "A" is the fallback.
    std::vector<CString> names = {read.header.group};
    for (const Entry& entry : read.entries)
        if (entry.type == Entry::aRename)
            names.push_back(entry.name);
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        if (!IsSafeGroupName(*name))
            continue;
        const int index = FindGroup(groups, *name);
        if (index >= 0 && HasOwnFile(groups, index))
            return index;
    }
    return -1;
}

// The codec's view of a group in storage alone: no window, the widths the store keeps.
class StoreView : public GroupFileView {
public:
    explicit StoreView(const CRecordStore& store) : m_store(store) {}
    void SetProgress(int) override {}
    int ColumnWidth(int column) override { return m_store.m_columnWidths[column]; }

private:
    const CRecordStore& m_store;
};

// A free kept name: the kept journal's, or it with a number after it.
std::optional<CString> FreeKeptName() {
    for (int n = 1; n < 100; ++n) {
        const CString name = n == 1 ? CString(kUnappliedJournalFileName)
                                    : CString(kUnappliedJournalFileName) + std::to_string(n).c_str();
        if (!FileExists(name))
            return name;
    }
    return std::nullopt;
}

// The journal moves to a kept name (`keptAs`); false when it cannot.
bool Keep(JournalFinding& finding) {
    const std::optional<CString> name = FreeKeptName();
    if (!name)
        return false;
    try {
        CFile::Rename(kJournalFileName, *name);
    } catch (const CException&) {
        return false;
    }
    finding.keptAs = *name;
    return true;
}

// How many steps of undo the changes make: a run of typing into one field counts once.
int Steps(const std::vector<Entry>& entries, size_t count) {
    int steps = 0;
    const Change* last = nullptr;
    for (size_t i = 0; i < count; ++i) {
        if (entries[i].type != Entry::aChange)
            continue;
        const Change& change = entries[i].change;
        steps += !(last && TypesIntoTheSameField(*last, change));
        last = &change;
    }
    return steps;
}

// Looks at the journal (or, not applying, at a kept one) and, when `apply`,
// does what start-up does with it.
JournalFinding Examine(const GroupList& groups, bool apply, const char* journalName = kJournalFileName) {
    JournalFinding finding;
    Read read = ReadJournal(journalName);
    if (read.outcome == Read::nothing)
        return finding;
    if (read.outcome == Read::unopened) {
        finding.state = JournalFinding::unusable;
        return finding;
    }
    finding.group = read.header.group;
    finding.entries = static_cast<int>(read.entries.size());
    finding.damaged = read.damaged;
    finding.damage = read.damage;
    finding.cutShort = read.cutShort;
    // Ends the examination with a journal that does not apply. When only describing, nothing is
    // moved: `state` is `kept` but `keptAs` stays empty. If the move fails the state becomes
    // `unusable`, while `why` still holds the reason.
    const auto keep = [&](JournalFinding::Why why) {
        finding.state = JournalFinding::kept;
        finding.why = why;
        if (apply && !Keep(finding))
            finding.state = JournalFinding::unusable;
        return finding;
    };
    if (read.outcome == Read::unreadable)
        return keep(JournalFinding::unreadable);
    const int index = GroupOf(read, groups);
    if (index < 0)
        return keep(JournalFinding::notListed);
    const CString name = groups[index];
    finding.group = name;
    FileFingerprint now;
    if (!FingerprintOfFile(name, now))
        return keep(JournalFinding::baseChanged);
    // A crash after a save replaced the file but before the journal was removed leaves a file that
    // differs from the base yet matches the journal's last note. Only the last entry counts: a
    // save that failed after its note lets the journal go on, and changes behind that note are in
    // no file.
    if (now != read.header.base) {
        const bool saved = !read.damaged && !read.entries.empty() && read.entries.back().type == Entry::aSave &&
                           read.entries.back().saved == now;
        if (!saved)
            return keep(JournalFinding::baseChanged);
        finding.state = JournalFinding::alreadySaved;
        if (apply)
            RemoveFile(kJournalFileName);
        return finding;
    }
    // The group as its file holds it, and every whole change in order, each
    // checked against the group as it stands before it is applied.
    const auto store = std::make_unique<CRecordStore>();
    StoreView view(*store);
    try {
        LoadGroupFile(name, *store, view);
    } catch (const CException&) {
        return keep(JournalFinding::baseChanged);
    }
    size_t applied = 0;
    for (; applied < read.entries.size(); ++applied) {
        const Entry& entry = read.entries[applied];
        // Notes and renames change no record, so they count as applied and are passed over. The
        // first refused change ends the replay, since later ones were made on a group that already
        // had it.
        if (entry.type == Entry::aChange && !ApplyChange(store->Table(), entry.change)) {
            finding.damaged = true;
            // The refused entry is whole, so its offset replaces whatever the reading noted, and
            // the file does not count as cut at this place.
            finding.cutShort = false;
            finding.damage = read.offsets[applied];
            break;
        }
    }
    finding.changes = Steps(read.entries, applied);
    if (finding.changes == 0 && finding.damaged)
        return keep(JournalFinding::nothingWhole);
    // Without changes the journal is undamaged here, as the line above has returned otherwise.
    // Such a journal, holding perhaps just a header or a rename, is removed below without the
    // group file being written.
    finding.state = finding.changes > 0 ? JournalFinding::applied : JournalFinding::none;
    if (!apply)
        return finding;
    try {
        if (finding.changes > 0)
            SaveGroupFileFingerprinted(name, *store, view, [&](const FileFingerprint& saved) {
                                           // A crash before the journal goes finds it in the file.
                                           CAppendFile journal;
                                           const std::string note = SavedEntry(saved, read.header.base.hash);
                                           // A damaged journal gets no note. Where a whole entry
                                           // was refused by `ApplyChange`, the note would be
                                           // readable as the last entry, and the next start would
                                           // take everything as saved and delete the unapplied
                                           // changes.
                                           if (!finding.damaged && journal.OpenAtEnd(kJournalFileName) &&
                                               journal.Write(note.data(), note.size()))
                                               journal.Flush();
                                       });
    } catch (const CException& e) {
        finding.state = JournalFinding::unsaved;
        finding.error = e.GetErrorMessage();
        return finding;
    }
    if (finding.damaged)
        Keep(finding);  // what could not be read is never deleted
    else
        RemoveFile(kJournalFileName);
    return finding;
}

}  // namespace

JournalFinding ApplyPendingJournal(const GroupList& groups) { return Examine(groups, true); }

// The changes are still tried out, on a store in memory, so the count and the first refused entry
// are the ones start-up would find.
JournalFinding DescribePendingJournal(const GroupList& groups) { return Examine(groups, false); }

namespace {

std::string Quoted(const CString& name) {
    std::string quoted(1, '"');
    quoted.append(name.GetString(), static_cast<size_t>(name.GetLength())).push_back('"');
    return quoted;
}

std::string Counted(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

const char* WhyNot(JournalFinding::Why why) {
    switch (why) {
    case JournalFinding::unreadable:
        return "it is no journal of this program, or its beginning is damaged";
    case JournalFinding::notListed:
        return "the group it names is not in the group list, or has no file of its own";
    case JournalFinding::baseChanged:
        return "the group's file has changed since the journal was begun";
    case JournalFinding::nothingWhole:
        return "not one of its changes is whole and valid";
    case JournalFinding::fine:
        break;
    }
    return "";
}

}  // namespace

std::vector<CString> DescribeJournals() {
    GroupListNames list;
    ReadGroupListFile(list.Groups(), list.current);
    std::vector<CString> lines;
    const JournalFinding pending = DescribePendingJournal(list.Groups());
    const std::string journal = kJournalFileName;
    std::string line;
    switch (pending.state) {
    // Covers a missing journal as well as one without changes, so neither gives a line.
    case JournalFinding::none:
        break;
    case JournalFinding::applied:
        line = journal + ": the journal of " + Quoted(pending.group) + ", " +
               Counted(pending.changes, "change", "changes") + " not yet in its file, written against that file: it "
               "applies";
        if (pending.damaged)
            line += std::string("; it ") + (pending.cutShort ? "ends inside an entry" : "is damaged") + " at byte " +
                    std::to_string(pending.damage) + ": what comes before applies";
        line += "; mend: start Tolvek on this folder, which applies it (until then this tool writes nothing to " +
                Quoted(pending.group) + ")";
        break;
    case JournalFinding::alreadySaved:
        line = journal + ": the journal of " + Quoted(pending.group) + ", whose changes its file holds already; mend: "
               "start Tolvek on this folder, which removes it";
        break;
    case JournalFinding::kept:
        line = journal + ": a journal" + (pending.why == JournalFinding::unreadable ? "" : " of " + Quoted(pending.group)) +
               " that does not apply: " + WhyNot(pending.why) + "; its changes are in no group file; mend: start "
               "Tolvek on this folder, which keeps it as " + kUnappliedJournalFileName + " and changes no group";
        break;
    // When describing, `unusable` can come only from a journal that would not open, since no move
    // is tried; `unsaved` needs a save and does not arise here.
    case JournalFinding::unusable:
    case JournalFinding::unsaved:
        line = journal + ": cannot be read (a folder in its place, or another program holds it open: a running "
               "Tolvek holds its own)";
        break;
    }
    if (!line.empty())
        lines.emplace_back(line.c_str());
    for (const CString& entry : ListCurrentFolder()) {
        if (FolderOwnFileOf(entry) != FolderOwnFileOf(kUnappliedJournalFileName))
            continue;
        // Only the group and the number of entries are used. The state is passed over, because a
        // kept journal is not applied again whatever it would be now.
        const JournalFinding kept = Examine(list.Groups(), false, entry);
        line = std::string(entry.GetString()) + ": a journal that did not apply" +
               (kept.group.IsEmpty() ? "" : " (of " + Quoted(kept.group) + ", " +
                                                 Counted(kept.entries, "entry", "entries") + ")") +
               ", kept: its changes are in no group file; mend: look at it, and delete it when nothing in it is "
               "wanted";
        lines.emplace_back(line.c_str());
    }
    return lines;
}

// Does the full examination, loading the group's file and replaying the changes in memory, so it
// is no cheap test. The name compared is the one `GroupOf` settled on, after any renames. A
// journal whose changes are already saved counts as pending until start-up removes it.
bool JournalPendingFor(const GroupList& groups, const CString& name) {
    const JournalFinding pending = DescribePendingJournal(groups);
    return pending.group == name && pending.state != JournalFinding::none;
}

// Creates no file, so a group that is opened and left unchanged leaves no journal behind. A file
// still open is merely closed here: `End` or `SaveGroup` must have dealt with its changes before.
void GroupJournal::Begin(const CString& name, const FileFingerprint& base) {
    m_file.Close();
    m_group = name;
    m_base = base;
    m_on = true;
    m_failed = false;
    m_waiting = false;
}

// Changes that no save took in (their group's file went away meanwhile) are
// the only copy of that work: they are kept, as a journal that did not apply.
void GroupJournal::End() noexcept {
    // An open file means that a change came after `Begin` and no save has taken it in. It is
    // closed before `Keep` renames it, as Windows may refuse to rename an open file.
    if (m_file.IsOpen()) {
        m_file.Flush();
        m_file.Close();
        JournalFinding kept;
        Keep(kept);
    }
    m_on = false;
    m_waiting = false;
}

// The file is made at the first change, its header first.
bool GroupJournal::Open() {
    if (m_file.IsOpen())
        return true;
    const std::string header = HeaderEntry(m_group, m_base);
    if (!m_file.Create(kJournalFileName) || !m_file.Write(header.data(), header.size())) {
        // The failure is remembered, so later changes do not try again to create the file. `Begin`
        // clears it.
        m_failed = true;
        return false;
    }
    return true;
}

void GroupJournal::Write(const std::string& entry) {
    // After one failed write nothing more is appended until the next `Begin`: a change behind a
    // gap would be replayed on a group that lacks the missing one.
    if (!m_on || m_failed || !Open())
        return;
    if (!m_file.Write(entry.data(), entry.size()))
        m_failed = true;
    // Set after a failed write too, so that the next `Flush` still makes the entries before it
    // durable.
    m_waiting = true;
}

void GroupJournal::Append(const Change& change) {
    if (m_on && !m_failed)  // nothing to encode for a journal that is off
        Write(ChangeEntry(change, m_base.hash));
}

void GroupJournal::Renamed(const CString& name) {
    if (!m_on || name == m_group)
        return;
    // The seed remains the base's hash, because a new name does not change the file the journal
    // was begun against.
    if (m_file.IsOpen())
        Write(RenamedEntry(name, m_base.hash));  // else nothing is written yet: the header will name it
    m_group = name;
}

void GroupJournal::Flush() {
    if (m_waiting && !m_file.Flush())
        m_failed = true;
    m_waiting = false;
}

void GroupJournal::SaveGroup(const char* name, CRecordStore& store, GroupFileView& view) {
    if (!m_file.IsOpen()) {
        // With no journal file there is nothing to note or remove. `End` then only switches
        // journalling off, and it is not reached if the save throws, so journalling goes on.
        SaveGroupFile(name, store, view);
        End();
        return;
    }
    // The note is flushed before the new file takes the old one's place, so that after a crash in
    // between start-up can recognise either file. If the save throws, the lines below are skipped:
    // the file stays open and later changes follow the note.
    SaveGroupFileFingerprinted(name, store, view, [this](const FileFingerprint& saved) {
        Write(SavedEntry(saved, m_base.hash));
        Flush();
    });
    // Closed by hand so that `End` finds no open file and does not keep a journal whose changes
    // are saved. The removal comes last: until then the note lets start-up see that the work is
    // done.
    m_file.Close();
    m_on = false;
    m_waiting = false;
    RemoveFile(kJournalFileName);
}
