// The global table of field identifiers: every field id 0 to 480 has a fixed,
// language-independent identifier ("a_str_name") and, for most fields users see, a help
// text. Identifiers name fields wherever a field is stored or exchanged: the keys of the
// field definitions, per-database renames, the per-field indexes of the lookup databases,
// saved list columns, imports and exports.
#pragma once

#include "platform/base/cstring.h"
#include "store/fields/field_id_list.h"

// The identifier of id; ids outside 0..480 give the identifier of 0 ("invalid").
const char* GetFieldIdentifier(int id);
// The id whose identifier equals the text, ignoring case; 0 for a null or empty text or
// an identifier no row has. Row 0 is never found.
int FindFieldIdByIdentifier(const char* identifier);
// The field's help text with its terms expanded; empty when the row has none.
CString GetFieldHelpText(int id);
