#pragma once
// Bringing one table into another, in memory: the columns of a table read
// from a file matched to a group's properties by name, its records appended
// to the group's, and the tags and widths a group keeps for properties of
// the same name. (The tool's --append and --replace; the files are storage's.)
#include "core/record_store.h"

#include <vector>

// How the columns of `from` match the properties of `to` by name, letter case
// aside and in any order; an exact name goes first, and a name that either
// table has twice matches its namesakes in order.
struct ColumnMatch {
    enum Fault {
        none,
        extraColumn,      // column `at` of `from` is no property of `to`
        missingProperty,  // property `at` of `to` has no column in `from`
    };
    std::vector<int> columnOf;  // for each property of `to`, its column in `from`, or -1
    Fault fault = none;         // the first, columns before properties
    int at = -1;
};
ColumnMatch MatchColumnsByName(const PropertyTable& to, const PropertyTable& from);

// Appends the records of `from` after those of `to`, property p taking the
// value of column columnOf[p] (-1: empty). False, changing nothing, when `to`
// would hold more than MAX_RECORDS records.
bool AppendRecords(const PropertyTable& to, const PropertyTable& from, const std::vector<int>& columnOf);

// Each property of `table` that `group` has under the same name (as
// MatchColumnsByName matches them) takes the tag and the width (from
// `groupWidths` into `widths`) that the group keeps for it.
void KeepTagsAndWidthsByName(const PropertyTable& table, int32_t* widths, const PropertyTable& group,
                             const int32_t* groupWidths);
