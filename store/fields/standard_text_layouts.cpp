#include "store/fields/standard_text_layouts.h"

#include "store/fields/export_layout_settings.h"

#include <utility>

void AddStandardTextLayouts(CRecordTypeForms& forms, const char* const* exportFields, int exportFieldCount,
                            ImportColumns columnsRead, const char* exportString, ImportColumns stringRead)
{
    // The columns may be deleted or renamed but not edited; the export string may be
    // edited too, and so may the import layout that goes with it.
    forms.AddStandardExportLayout(kMainDetailsLayout, MakeStandardExportLayout(exportFields, exportFieldCount), TRUE,
                                  FALSE, "Sample");
    forms.AddStandardImportLayout(kMainDetailsLayout, std::move(columnsRead), TRUE, TRUE, TRUE, FALSE);
    forms.AddStandardExportLayout(kMainDetailsStringLayout, MakeExportLayoutFromString(exportString), TRUE, TRUE,
                                  "CustomSample");
    forms.AddStandardImportLayout(kMainDetailsStringLayout, std::move(stringRead), TRUE, FALSE, TRUE, TRUE);
}
