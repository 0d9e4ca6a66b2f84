// tolvek-data export: one group's records as text, the properties as the
// header row, in the group's order: to the standard output, to a stream
// (a device, a FIFO), or through the safe save to a file that is none of the
// folder's own.
#include "formats/table_text.h"
#include "storage/group_files.h"
#include "tools/arguments.h"
#include "tools/platform_causes.h"
#include "tools/group_folder.h"
#include "tools/tool_error.h"
#include "tools/tool_view.h"
#include "tools/words.h"

#include <memory>

namespace {

// The text the command line asks for.
WriteOptions ExportOptions(const CommandLine& line) {
    WriteOptions options;
    options.format = FormatArgument(line, {TextFormat::csv, TextFormat::json, TextFormat::html});
    const EncodingAsked encoding = EncodingArgument(line);
    const std::string asked = line.Value("--encoding");
    const bool csv = options.format == TextFormat::csv, utf8 = encoding == EncodingAsked::guess || encoding == EncodingAsked::utf8;
    if (options.format == TextFormat::json && !utf8)
        throw ToolError(kStatusUserError, "JSON is always UTF-8: --encoding " + asked + " is for CSV and HTML");
    if (!csv && (line.Has("--no-header") || line.Has("--delimiter")))
        throw ToolError(kStatusUserError, "--delimiter and --no-header are for CSV");
    if (line.Has("--bom") && (options.format == TextFormat::json || !utf8))
        throw ToolError(kStatusUserError, "--bom is for CSV and HTML in UTF-8");
    // UTF-16 is little-endian unless asked otherwise, after a byte order mark.
    options.encoding = encoding == EncodingAsked::cp1251    ? TextEncoding::cp1251
                       : encoding == EncodingAsked::utf16be ? TextEncoding::utf16be
                       : utf8                               ? TextEncoding::utf8
                                                            : TextEncoding::utf16le;
    options.bom = line.Has("--bom") || (!utf8 && encoding != EncodingAsked::cp1251);
    options.delimiter = line.Has("--delimiter") ? DelimiterArgument(line) : ',';
    options.header = !line.Has("--no-header");
    return options;
}

// A file that --out names, refused before anything is read where the safe
// save could not make it (where the file layer would say only that the file
// was not found).
void CheckOutFile(const std::string& out) {
    if (IsFolderAt(out))
        throw ToolError(kStatusUserError, out + ": a folder, where the export's file should be");
    if (!IsFolderAt(FolderOfPath(out)))
        throw ToolError(kStatusUserError, out + ": no such folder");
    if (const std::string why = WhyNotWritable(out); !why.empty())
        throw ToolError(kStatusUserError, out + ": " + why);
}

// Where the text goes, each piece as it is made.
class Destination {
public:
    Destination(const std::string& out, CommandContext& context) : m_context(context), m_out(out) {
        m_target = out.empty() || out == "-" ? OutTarget::standardOutput : OutTargetOf(out);
        std::string cause;
        if (m_target == OutTarget::file) {
            CheckOutFile(out);
            m_file = SaveTargetOf(PathArgument(out));
        } else if (m_target == OutTarget::stream && !m_stream.Open(out, cause)) {
            throw ToolError(kStatusUserError, out + ": " + cause);
        }
    }

    // Writes the text that `write` makes to the destination; false when --out
    // reaches one of the folder's own files (nothing written then).
    template <class Write>
    bool Take(bool utf8, Write write) {
        switch (m_target) {
        case OutTarget::standardOutput:
            write([&](std::string_view piece) { m_context.Emit(piece, utf8); });
            return true;
        case OutTarget::standardError:
        case OutTarget::stream:
            write([&](std::string_view piece) { Put(piece, utf8); });
            return true;
        case OutTarget::file:
            break;
        }
        // An export never takes the place of a file of the folder; others are
        // replaced by the safe save: all of it or nothing.
        return SaveOutsideFolder(m_file, [&](CFile& file) {
            write([&](std::string_view piece) { file.Write(piece.data(), static_cast<unsigned>(piece.size())); });
        });
    }

private:
    void Put(std::string_view piece, bool utf8) {
        const StreamWrite written = m_target == OutTarget::stream ? m_stream.Write(piece)
                                                                  : m_context.Output().Write(Stream::err, piece, utf8);
        if (written.kind == StreamWrite::closed)
            throw OutputFailed("");
        if (written.kind == StreamWrite::failed)
            throw ToolError(kStatusUserError, (m_target == OutTarget::stream ? m_out : "the standard error") + ": " +
                                                  written.cause);
    }

    CommandContext& m_context;
    std::string m_out;
    OutTarget m_target;
    OutputStream m_stream;
    CString m_file;
};

int RunExport(const CommandLine& line, CommandContext& context) {
    WriteOptions options = ExportOptions(line);
    const CString name = Cp1251Argument(line.Argument(0), "the group");
    const std::string out = line.Value("--out");
    Destination destination(out, context);
    FolderVisit visit;
    EnterFolder(visit, FolderArgument(line));
    const auto store = std::make_unique<CRecordStore>();
    {
        ToolView view(context, *store, "reading " + Shown(name));
        ReadWholeGroup(name, *store, view);
    }
    context.SetText({Quoted(name)});  // a group that the format cannot carry
    options.title = name;
    const std::vector<int> rows = AllRows(store->Table());
    const bool written = destination.Take(options.encoding == TextEncoding::utf8, [&](const TextSink& sink) {
        WriteTable({store->Table(), rows, store->m_columnWidths}, options, sink);
    });
    if (!written)
        throw ToolError(kStatusUserError, out + ": a data file of the folder; the export goes elsewhere");
    return kStatusDone;
}

}  // namespace

const Command& ExportCommand() {
    static const Command command{
        {"export",
         "One group's records, the properties as the header row, in the group's order: CSV (RFC 4180), JSON "
         "(everything the group file holds) or one HTML table page; to the standard output unless --out names a "
         "file (written by the safe save, through a link to its target) or a stream (a device, a FIFO).",
         {{"GROUP", "the group's name", true}},
         {{"--folder", 0, "FOLDER", "the data folder (default: the current directory)"},
          {"--format", 'f', "FORMAT", "csv, json or html (default: csv)"},
          {"--out", 'o', "FILE", "the file to write, - for the standard output (default)"},
          {"--encoding", 0, "ENCODING", "utf-8, cp1251, utf-16, utf-16le or utf-16be, any letter case (default: utf-8)"},
          {"--delimiter", 0, "DELIMITER", "CSV: the field delimiter: \",\" \";\" or tab (also \\t) (default: \",\")"},
          {"--no-header", 0, nullptr, "CSV: no header row of property names"},
          {"--bom", 0, nullptr, "UTF-8: a byte order mark first"}}},
        RunExport};
    return command;
}
