// The console tool's CSV reader and writer and its code page conversion on
// any bytes. The first byte picks the delimiter, the rest is the text:
// - the reader reads it or refuses it with CsvError, and what it reads, written
//   by the writer, reads back as the same rows;
// - code page 1251 text comes back byte for byte through UTF-8, and UTF-8 that
//   converts comes back as it was.
#include "formats/csv.h"
#include "formats/text_encoding.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<std::string>>;

bool Read(std::string text, char delimiter, Rows& rows) {
    CsvReader reader(text.data(), text.size(), delimiter);
    std::vector<std::string_view> fields;
    try {
        while (reader.Next(fields))
            rows.emplace_back(fields.begin(), fields.end());
    } catch (const CsvError& e) {
        if (e.Line() == 0 || e.Column() == 0)
            std::abort();
        return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const char delimiter = ",;\t"[data[0] % 3];
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

    Rows rows;
    if (Read(text, delimiter, rows)) {
        std::string written;
        CsvWriter writer([&written](std::string_view piece) { written.append(piece); }, delimiter);
        for (const auto& row : rows)
            writer.Row(row.size(), [&](size_t i) { return std::string_view(row[i]); });
        writer.Finish();
        Rows again;
        if (!Read(written, delimiter, again) || again != rows)
            std::abort();
    }

    std::string back;
    if (ToCp1251(Utf8Of(text), back).kind != TextFault::none || back != text)
        std::abort();
    std::string cp1251;
    const TextFault fault = ToCp1251(text, cp1251);
    if (fault.kind == TextFault::none ? Utf8Of(cp1251) != text : fault.offset >= text.size())
        std::abort();
    return 0;
}
