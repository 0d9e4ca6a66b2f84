#pragma once
// What the group manager says of a name it does not take, which every way of
// naming a group (a rename, an import) says alike.
#include "core/groups.h"

struct AddOutcome;

extern const char kNameTakenText[];       // a group of the list has the name
extern const char kFileNameTakenText[];   // a file of the folder has it
extern const char kGroupListFullText[];   // 50 groups exist
// The rule of a group name that `fault` breaks, in words.
const char* NameFaultText(GroupNameFault fault);
// Why an import's group was not added under its name (AddGroupFromStore).
const char* AddRefusalText(const AddOutcome& outcome);
