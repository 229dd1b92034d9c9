// The values of a record of a type that holds only its defaults (the field table's
// default steps), one slot per field of the table: a new record copies them whole rather
// than making each value and finding its place among those held. Made on first use and
// again whenever the table works its default steps out again (after any registration).
// Read on the user-interface thread only, as the value objects are made.
#pragma once

class CFieldSlots;
class CFieldTable;

const CFieldSlots& GetDefaultImage(const CFieldTable& table);
