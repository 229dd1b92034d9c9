// The registrations the vaccination and vet visit types share: their standard report
// layouts (column sets under each grouping) and their form types (Record Details as
// document and text forms, the letter, custom text forms).
#pragma once

#include "forms/types/record_details_form_types.h"
#include "store/fields/report_layout_settings.h"

class CFieldTable;

struct HealthReportLayout {
    const char* name;
    const StandardReportColumn* columns;
    int count;
    // The printer/paper configuration; null: portrait. A layout too wide for portrait paper
    // names the landscape one.
    const char* printerConfig = nullptr;
};

struct HealthGrouping {
    const char* label; // the name's suffix; null: not grouped
    const char* field;
};

// Each layout under each grouping, groupings outermost: "Main Details, grouped by Date".
void RegisterHealthReportLayouts(CFieldTable& table, const HealthGrouping* groupings, int groupingCount,
                                 const HealthReportLayout* layouts, int layoutCount);
// The form types with their form sets and captions; the Record Details and custom text
// forms print textTitle as their heading. The custom document and merge form types are
// the form management's to register, as for every record type.
void RegisterHealthFormTypes(CFieldTable& table, const char* textTitle, const RecordDetailsFormSet* detailSets,
                             int detailCount, int letterSample, int letterBlank);
