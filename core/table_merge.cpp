/*
 * Matches the columns of one table to the properties of another by name, and moves records, tags
 * and widths along that match. The match is a vector indexed by destination property that holds a
 * source column or -1. MatchColumnsByName hands it to the caller, who passes it to AppendRecords;
 * KeepTagsAndWidthsByName builds its own.
 */
#include "core/table_merge.h"

#include "framework/portable/wide_text.h"

namespace {

// For each property of `to`, the column of `from` of its name: exact names
// first, then names alike but for letter case; each column taken once.
std::vector<int> MatchNames(const PropertyTable& to, const PropertyTable& from) {
    std::vector<int> columnOf(static_cast<size_t>(to.PropertyCount()), -1);
    std::vector<bool> taken(static_cast<size_t>(from.PropertyCount()), false);
    // The exact pass covers every property before the loose one, so a loose match can't take
    // another's exact column: for "name", "Name" against "Name", "NAME", property 1 gets column 0,
    // then property 0 gets column 1.
    for (const bool exact : {true, false}) {
        for (int p = 0; p < to.PropertyCount(); ++p) {
            for (int c = 0; c < from.PropertyCount() && columnOf[p] < 0; ++c) {
                const CString& name = to.properties[p].name;
                const CString& column = from.properties[c].name;
                if (!taken[c] && (exact ? name == column : SameTextIgnoringCase(name, column))) {
                    columnOf[p] = c;
                    taken[c] = true;
                }
            }
        }
    }
    return columnOf;
}

}  // namespace

ColumnMatch MatchColumnsByName(const PropertyTable& to, const PropertyTable& from) {
    ColumnMatch match;
    match.columnOf = MatchNames(to, from);
    std::vector<bool> used(static_cast<size_t>(from.PropertyCount()), false);
    for (const int column : match.columnOf)
        if (column >= 0)
            used[column] = true;
    // With A, B against A, C this reports extraColumn at 1, though B is unmatched too.
    for (int c = 0; c < from.PropertyCount(); ++c)
        if (!used[c])
            return {match.columnOf, ColumnMatch::extraColumn, c};
    for (int p = 0; p < to.PropertyCount(); ++p)
        if (match.columnOf[p] < 0)
            return {match.columnOf, ColumnMatch::missingProperty, p};
    return match;
}

bool AppendRecords(const PropertyTable& to, const PropertyTable& from, const std::vector<int>& columnOf) {
    const int records = to.RecordCount() + from.RecordCount();
    if (records > MAX_RECORDS)
        return false;
    for (int r = 0; r < from.RecordCount(); ++r) {
        // The count stays at its old value until all rows are written, so r = 0 lands just past
        // the last record.
        RecordRow& row = to.records[to.RecordCount() + r];
        for (int p = 0; p < to.PropertyCount(); ++p)
            row[p] = columnOf[p] >= 0 ? from.records[r][columnOf[p]] : CString();
    }
    *to.recordCount = records;
    return true;
}

void KeepTagsAndWidthsByName(const PropertyTable& table, int32_t* widths, const PropertyTable& group,
                             const int32_t* groupWidths) {
    const std::vector<int> kept = MatchNames(table, group);
    for (int p = 0; p < table.PropertyCount(); ++p) {
        if (kept[p] < 0)
            continue;
        // Unmatched properties keep their own tag and width.
        table.properties[p].tag = group.properties[kept[p]].tag;
        widths[p] = groupWidths[kept[p]];
    }
}
