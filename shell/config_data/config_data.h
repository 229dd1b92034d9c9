// Configuration data: the forms, form templates, text file layouts, report layouts and the
// configurable lists a database holds beside its records, numbered as categories 0 to 127.
// A leaf category stands for one list of the database (12 to 28 the database's own lists,
// then eleven per record type from 29 on); a composite one for several. The reset puts a
// category back to what a new database holds, the import copies it from another database
// file of the program, all of it or the items the user picks.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/collections/containers.h"

class CMainDatabaseDoc;
class CNamedItemList;

constexpr int kConfigDataCategoryCount = 128;

// The first category of each record type's block of eleven, with the type's register number.
struct ConfigDataBlock {
    int first;
    int reg;
};
extern const ConfigDataBlock kConfigDataBlocks[9];

// Fills out with the leaf categories of category in the order they are reached; templates
// (when given) says whether any of them is a list of form templates. A category that stands
// for nothing (out of range, or a record type without HTML forms) gives an empty array.
void ExpandConfigDataCategory(CArray<int, int>& out, int category, BOOL* templates);
// The description the questions and titles use, terms expanded; empty for other numbers.
CString GetConfigDataDescription(int category);
// The list a leaf category stands for in the database, or null (not a leaf, or a list the
// database does not keep, such as those of a record type the program is built without).
CNamedItemList* GetConfigDataItem(CMainDatabaseDoc& doc, int category);
// Whether the category's leaf is a list of forms (document, text or HTML) or of form templates.
BOOL IsFormsCategory(int category);
BOOL IsFormTemplatesCategory(int category);

// The two actions, with their questions and dialogs.
void ResetConfigData(CMainDatabaseDoc& doc, int category);
void ImportConfigData(CMainDatabaseDoc& doc, int category);
// The import from a file already chosen (the file dialog's part done).
void ImportConfigDataFrom(CMainDatabaseDoc& doc, int category, const char* path);
