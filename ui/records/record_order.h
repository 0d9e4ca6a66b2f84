#pragma once
// How the record list compares values for the user, in one place: the order
// in which it shows the records when the user sorts it by a column, and the
// filter that narrows it. Both are the view's only; the store and the group
// file keep the order in which the records were entered.
//
// Letters are read as the user reads them (UserLetter): whatever their case,
// and е and ё as one letter. The sort and the filter both go by that rule.
#include "core/record_store.h"

#include <string>
#include <vector>

// Byte `c` of the ANSI code page as the letter the user reads: its lower
// case, and е for ё (either case); every other byte as it is.
unsigned char UserLetter(unsigned char c);

// Whether a value holds a text anywhere, letters read by UserLetter (an empty
// text is held by every value).
class UserTextFilter {
public:
    explicit UserTextFilter(const char* text);
    bool Empty() const noexcept { return m_letters.empty(); }
    bool Holds(const char* value) const;

private:
    std::string m_letters;  // the text, each byte through UserLetter
};

// Compares two values in the natural order: runs of digits compare by the
// value of the number they make (a leading minus makes it negative, a decimal
// comma or point and a space between groups of three digits, "1 000", are part
// of it), numbers before text; texts compare as the system orders them for the
// user (alphabetical, Russian and Latin alike), letters read by UserLetter.
// Less than, equal to or greater than 0 as `a` comes before, with or after `b`.
int CompareForUser(const char* a, const char* b);

// The records 0 to `table`'s record count - 1 in the order of their values of
// `column`: by number when every non-empty value of the column is one number
// (spaces around it and a plus sign allowed), otherwise as CompareForUser
// orders them; empty values first. Records of equal values keep the file's
// order; `descending` reverses the order of the values (equal values still in
// the file's order).
std::vector<int> RecordOrder(const PropertyTable& table, int column, bool descending);
