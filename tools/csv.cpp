#include "tools/csv.h"

#include <cstring>

CsvReader::CsvReader(std::string& text, char delimiter) : m_text(text), m_delimiter(delimiter) {}

void CsvReader::Fail(const char* what, size_t offset) const {
    // Lines and columns are counted as the reader passed them: the text
    // before `offset` may have lost quotes already.
    throw CsvError(what, m_line, 1 + offset - m_lineStart);
}

void CsvReader::PassLineBreak() {
    if (m_text[m_at] == '\r' && m_at + 1 < m_text.size() && m_text[m_at + 1] == '\n')
        ++m_at;
    ++m_at;
    ++m_line;
    m_lineStart = m_at;
}

bool CsvReader::Next(std::vector<std::string_view>& fields) {
    fields.clear();
    const size_t size = m_text.size();
    if (m_at >= size)
        return false;
    m_rowLine = m_line;
    char* const text = m_text.data();
    if (text[m_at] == '\r' || text[m_at] == '\n') {
        PassLineBreak();
        return true;  // a blank line
    }
    for (;;) {
        if (m_at < size && text[m_at] == '"') {
            const size_t opening = m_at, openingLine = m_line, openingStart = m_lineStart;
            const size_t start = ++m_at;
            size_t to = start;  // where the next byte of the field's value goes
            for (;;) {
                if (m_at >= size) {
                    m_line = openingLine;
                    m_lineStart = openingStart;
                    Fail("a quoted field that is never closed", opening);
                }
                const char c = text[m_at];
                if (c == '"') {
                    if (m_at + 1 < size && text[m_at + 1] == '"') {
                        text[to++] = '"';
                        m_at += 2;
                        continue;
                    }
                    ++m_at;
                    break;
                }
                if (c == '\0')
                    Fail("a zero character, which no value can hold", m_at);
                text[to++] = c;
                if (c == '\n' || (c == '\r' && (m_at + 1 >= size || text[m_at + 1] != '\n'))) {
                    ++m_line;
                    m_lineStart = m_at + 1;
                }
                ++m_at;
            }
            fields.emplace_back(text + start, to - start);
            if (m_at < size && text[m_at] != m_delimiter && text[m_at] != '\r' && text[m_at] != '\n')
                Fail("a closing quote that the delimiter or the line's end does not follow", m_at);
        } else {
            const size_t start = m_at;
            while (m_at < size) {
                const char c = text[m_at];
                if (c == m_delimiter || c == '\r' || c == '\n')
                    break;
                if (c == '\0')
                    Fail("a zero character, which no value can hold", m_at);
                ++m_at;
            }
            fields.emplace_back(text + start, m_at - start);
        }
        if (m_at >= size)
            return true;
        if (text[m_at] != m_delimiter) {
            PassLineBreak();
            return true;
        }
        ++m_at;  // past the delimiter: another field follows, perhaps an empty one at the end
    }
}

void CsvWriter::Append(std::string_view field, bool only) {
    bool quote = (only && field.empty()) || (!field.empty() && (field.front() == ' ' || field.back() == ' '));
    for (size_t i = 0; !quote && i < field.size(); ++i) {
        const char c = field[i];
        quote = c == m_delimiter || c == '"' || c == '\r' || c == '\n';
    }
    if (!quote) {
        m_out.append(field);
        return;
    }
    m_out += '"';
    for (const char c : field) {
        if (c == '"')
            m_out += '"';
        m_out += c;
    }
    m_out += '"';
}
