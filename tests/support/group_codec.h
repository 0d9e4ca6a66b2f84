#pragma once
// Group file bytes through the program's codec, for tests of what reads and
// writes groups in memory (the formats, the tool); the fixtures' folder; and
// UTF-8 text written in a test's source.
#include "framework/portable/archive.h"
#include "framework/portable/exceptions.h"
#include "framework/portable/mem_file.h"
#include "storage/group_file.h"

#include <cstdint>
#include <memory>
#include <string>

// The seeds of the fuzz targets, which serve as fixtures (Wine reaches the
// Linux file system through drive Z:).
#ifdef _WIN32
#define TEST_FIXTURE_CORPUS "Z:" TOLVEK_FUZZ_CORPUS
#else
#define TEST_FIXTURE_CORPUS TOLVEK_FUZZ_CORPUS
#endif

// UTF-8 text written in a test's source: u8 literals stay UTF-8 also in the
// Windows build, whose narrow literals become code page 1251.
inline std::string U8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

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
