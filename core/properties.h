#pragma once
// The data operations on the open group's properties. Property i is slot i of
// the properties and value i of every record: each operation keeps the two in
// step across all records.
#include "core/record_store.h"

#include <cstdint>

constexpr char kNewPropertyName[] = "New Type";

// Appends property "New Type", empty in every record. Its tag is the one its
// slot already holds. Returns its index, or -1 when the group already has
// MAX_PROPERTIES properties (nothing changes then).
int AddProperty(const PropertyTable& table);

// Gives property `index` the name `name`. False when `index` names no property in use.
bool RenameProperty(const PropertyTable& table, int index, const CString& name);

// Properties `first` and `first + 1` exchange places, name, tag and every
// record's value. False, changing nothing, unless both are in use.
bool ExchangeProperties(const PropertyTable& table, int first);

// Removes property `index`: the later properties and their values move down
// one place, and the removed property and its values end in the slot just
// beyond the new count. False, changing nothing, when `index` names no
// property in use.
bool DeleteProperty(const PropertyTable& table, int index);
