#include "store/fields/report_layout_settings.h"

#include "core/text/compact_list.h"
#include "core/text/value_text.h"
#include "store/fields/export_layout_settings.h"
#include "values/numbers/decimal_value.h"

namespace {

CString Measurement(double inches)
{
    DecimalValue value(8);
    value.FromDouble(inches);
    return FormatMeasurement(value);
}

// "a", the output field, its width and the balance flag (never set on a stored layout).
CString OutputColumn(const char* field, double width)
{
    OutputFieldSettings output;
    output.fieldName = field ? field : "";
    CStringArray list;
    list.Add("a");
    list.Add(output.GetSettingsString());
    list.Add(Measurement(width));
    list.Add(TriStateLetter(0));
    return EncodeStringList(list);
}

} // namespace

CString MakeStandardReportLayout(const StandardReportColumn* columns, int count, const char* groupField,
                                 const char* printerConfig)
{
    const CString group(groupField ? groupField : "");
    CStringArray columnTexts, groupTexts;
    if (!group.IsEmpty())
        groupTexts.Add(OutputColumn(group, 1.0));
    for (int i = 0; i < count; ++i) {
        if (!group.IsEmpty() && group == columns[i].field)
            continue;
        columnTexts.Add(OutputColumn(columns[i].field, columns[i].width));
    }
    CStringArray list;
    list.Add("b");
    list.Add(printerConfig ? printerConfig : "");
    list.Add(EncodeStringList(columnTexts));
    list.Add(EncodeStringList(groupTexts));
    list.Add(TriStateLetter(1)); // headings
    list.Add(TriStateLetter(0)); // a new page for each group
    list.Add(TriStateLetter(1)); // grid lines
    list.Add(Measurement(0.1));  // between columns
    list.Add(Measurement(0.1));  // between rows
    list.Add(TriStateLetter(1)); // the balance column
    list.Add(Measurement(1.0));
    return EncodeStringList(list);
}
