// A table as HTML: the table alone, and a page that holds it.
#include "formats/table_formats.h"

#include <string_view>

namespace {

// Builds an HTML table from the chosen rows, and a whole page around that table, as strings of
// code page 1251 bytes. Names, values and the title go through View, which lends their bytes
// without a copy, and AppendEscaped, which keeps them from being read as markup. The page takes
// its body from the table's function, so both show the same table.
std::string_view View(const CString& text) { return {text.GetString(), static_cast<size_t>(text.GetLength())}; }

// Going byte by byte works because code page 1251 has one byte per character and keeps ASCII as it
// is; R&D becomes R&amp;D.
void AppendEscaped(std::string& html, std::string_view text) {
    for (const char c : text) {
        switch (c) {
        case '&': html += "&amp;"; break;
        case '<': html += "&lt;"; break;
        case '>': html += "&gt;"; break;
        case '"': html += "&quot;"; break;
        case '\'': html += "&#39;"; break;
        default: html += c;
        }
    }
}

}  // namespace

std::string HtmlTable(const TableRows& rows) {
    const PropertyTable& table = rows.table;
    std::string html = "<table>\n<thead>\n<tr>";
    for (int i = 0; i < table.PropertyCount(); ++i) {
        html += "<th>";
        AppendEscaped(html, View(table.properties[i].name));
        html += "</th>";
    }
    html.append("</tr>\n</thead>\n<tbody>\n");
    // Each entry is an index into the records and must be a valid one: {4, 1} writes record 4,
    // then record 1.
    for (const int r : rows.rows) {
        html += "<tr>";
        for (int c = 0; c < table.PropertyCount(); ++c) {
            html += "<td>";
            AppendEscaped(html, View(table.records[r][c]));
            html += "</td>";
        }
        html += "</tr>\n";
    }
    return html.append("</tbody>\n</table>\n");
}

std::string HtmlPage(const TableRows& rows, const CString& title, const char* charset) {
    std::string html = "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"";
    html.append(charset).append("\">\n<title>");
    AppendEscaped(html, View(title));
    // pre-wrap keeps line breaks and repeated spaces inside a value, which a browser would
    // otherwise collapse.
    html.append("</title>\n<style>\ntable { border-collapse: collapse; }\n"
                "th, td { border: 1px solid #999; padding: 2px 6px; text-align: left; vertical-align: top;"
                " white-space: pre-wrap; }\nth { background: #eee; }\n</style>\n</head>\n<body>\n<h1>");
    AppendEscaped(html, View(title));
    html.append("</h1>\n").append(HtmlTable(rows));
    return html.append("</body>\n</html>\n");
}
