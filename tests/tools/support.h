#pragma once
// What the tool's tests share: the tool run in the test's own process with its
// output kept, group files read through the codec, and the fixtures' folder.
#include "framework/portable/archive.h"
#include "framework/portable/exceptions.h"
#include "framework/portable/mem_file.h"
#include "storage/group_file.h"
#include "tools/tool.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The seeds of the fuzz targets, which serve as fixtures (Wine reaches the
// Linux file system through drive Z:).
#ifdef _WIN32
#define TOOL_TEST_CORPUS "Z:" TOLVEK_FUZZ_CORPUS
#else
#define TOOL_TEST_CORPUS TOLVEK_FUZZ_CORPUS
#endif

// UTF-8 text written in a test's source: u8 literals stay UTF-8 also in the
// Windows build, whose narrow literals become code page 1251.
inline std::string U8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

// The output kept; the standard output may fail as a full disk or a closed
// pipe does, once `room` bytes are written.
class KeptOutput : public ToolOutput {
public:
    KeptOutput(size_t room = SIZE_MAX, StreamWrite failure = {}) : m_room(room), m_failure(std::move(failure)) {}
    StreamWrite Write(Stream stream, std::string_view bytes, bool) override {
        if (stream == Stream::err) {
            m_result.err.append(bytes);
            return {};
        }
        const size_t taken = std::min(bytes.size(), m_room - std::min(m_room, m_result.out.size()));
        m_result.out.append(bytes.substr(0, taken));
        return taken < bytes.size() ? m_failure : StreamWrite{};
    }
    bool IsTerminal(Stream) override { return false; }
    RunResult& Result() { return m_result; }

private:
    RunResult m_result;
    size_t m_room;
    StreamWrite m_failure;
};

inline RunResult RunTool(const std::vector<std::string>& arguments, KeptOutput output = {}) {
    output.Result().status = ::RunTool(arguments, static_cast<ToolOutput&>(output));
    return output.Result();
}

// The codec's view with the widths a test gives.
struct WidthsView : GroupFileView {
    const int32_t* widths = nullptr;
    void SetProgress(int) override {}
    int ColumnWidth(int column) override { return widths ? widths[column] : 0; }
};

// Loads group file bytes into a new store through the codec; null when they do not load whole.
inline std::unique_ptr<CRecordStore> LoadedGroup(const std::string& bytes) {
    auto store = std::make_unique<CRecordStore>();
    CMemFile file(bytes.data(), bytes.size());
    CArchive ar(&file, CArchive::load);
    WidthsView view;
    try {
        SerializeGroup(ar, *store, view);
    } catch (const CException&) {
        return nullptr;
    }
    return store;
}

// The bytes the codec writes for a store, with its read column widths.
inline std::string SavedGroup(CRecordStore& store) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    WidthsView view;
    view.widths = store.m_columnWidths;
    SerializeGroup(ar, store, view);
    ar.Close();
    return std::string(file.Bytes().begin(), file.Bytes().end());
}
