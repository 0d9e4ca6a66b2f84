#pragma once
// The order in which the record list shows the records when the user sorts it
// by a column: the view's only; the store and the group file keep the order in
// which the records were entered.
#include "core/record_store.h"

#include <vector>

// Compares two values as the system compares text for the user: alphabetical,
// Russian and Latin alike, whatever the letters' case. Less than, equal to or
// greater than 0 as `a` comes before, with or after `b`.
int CompareForUser(const char* a, const char* b);

// The records 0 to `table`'s record count - 1 in the order of their values of
// `column`: by number when every non-empty value of the column is a number,
// otherwise as CompareForUser orders them; empty values first. Records of
// equal values keep the file's order; `descending` reverses the order of the
// values (equal values still in the file's order).
std::vector<int> RecordOrder(const PropertyTable& table, int column, bool descending);
