// The standard text layouts a record type offers: "Main details", chosen columns after a
// heading line, and "Main details, no headings", an export string the user may change to
// suit; animals add "Names and parents". Each export layout comes with an import layout of
// the same name that reads back what it writes (delimiter, quoting, heading line and the
// order of the columns), so that a file exported with one imports with the other and
// nothing to set up.
//
// Earlier versions called the first two "Sample" and "CustomSample" and the animals' third
// "FSpeed": those names still find the layouts in databases and settings that use them.
#pragma once

#include "store/fields/record_type_forms.h"

#include <vector>

constexpr const char* kMainDetailsLayout = "Main details";
constexpr const char* kMainDetailsStringLayout = "Main details, no headings";
constexpr const char* kNamesAndParentsLayout = "Names and parents";

// The import-only fields that take a whole name apart: a name with titles in front into the
// animal's full title, short title and name, and a personal name into the contact's title,
// forenames and surname. The export's titled names and full names come back through them.
constexpr int kImportTitledAnimalName = 331;
constexpr int kImportFullContactName = 332;

using ImportColumns = std::vector<CRecordTypeForms::ImportColumn>;

// Registers "Main details" (the named output fields, read-only) and "Main details, no
// headings" (the export string, editable), each with its import layout: columnsRead reads
// the columns of the first, stringRead the comma-separated values of the second.
void AddStandardTextLayouts(CRecordTypeForms& forms, const char* const* exportFields, int exportFieldCount,
                            ImportColumns columnsRead, const char* exportString, ImportColumns stringRead);
