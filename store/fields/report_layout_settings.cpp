/*
 * Builds the settings text of a report layout from the inside out: an output field's settings go
 * into a column entry, entries into a column or group list, and both lists into the layout's outer
 * list. EncodeStringList encodes each level, so an inner list travels as a single element of the
 * one around it. MakeStandardReportLayout runs the whole chain from a plain table of field names
 * and widths.
 */
#include "store/fields/report_layout_settings.h"

#include "core/text/compact_list.h"
#include "core/text/value_text.h"
#include "store/fields/export_layout_settings.h"

DecimalValue ReportLayoutSettings::Inches(double value)
{
    DecimalValue inches(8);
    inches.FromDouble(value);
    return inches;
}

CString ReportLayoutSettings::GetSettingsString() const
{
    // The elements carry no names, so their order is the format; an ungrouped layout still adds
    // its empty group list, which keeps the later elements in place.
    CStringArray parts;
    parts.Add("b");
    parts.Add(printerConfig);
    parts.Add(EncodeStringList(columns));
    parts.Add(EncodeStringList(groups));
    parts.Add(TriStateLetter(headings));
    parts.Add(TriStateLetter(newPagePerGroup));
    parts.Add(TriStateLetter(gridLines));
    parts.Add(FormatMeasurement(columnGap));
    parts.Add(FormatMeasurement(rowGap));
    parts.Add(TriStateLetter(balanceColumn));
    parts.Add(FormatMeasurement(balanceWidth));
    return EncodeStringList(parts);
}

CString MakeReportColumnSettings(const char* fieldName, double widthInches)
{
    OutputFieldSettings field;
    field.fieldName = fieldName ? fieldName : "";
    return EncodeReportColumnSettings(field.GetSettingsString(), ReportLayoutSettings::Inches(widthInches), 0);
}

CString EncodeReportColumnSettings(const char* fieldSettings, const DecimalValue& width, int balance)
{
    CStringArray parts;
    parts.Add("a");
    parts.Add(fieldSettings ? fieldSettings : "");
    parts.Add(FormatMeasurement(width));
    parts.Add(TriStateLetter(balance));
    return EncodeStringList(parts);
}

CString MakeStandardReportLayout(const StandardReportColumn* columns, int count, const char* groupField,
                                 const char* printerConfig, double balanceWidthInches)
{
    ReportLayoutSettings layout;
    const bool grouped = groupField && *groupField;
    if (grouped)
        layout.groups.Add(MakeReportColumnSettings(groupField, 1.0));
    // A null table skips the loop whatever count says and leaves the column list empty.
    for (int i = 0; columns && i < count; ++i) {
        const char* name = columns[i].fieldName ? columns[i].fieldName : "";
        // The group field is a group entry, not a column as well.
        if (grouped && CString(name) == groupField)
            continue;
        // With group field "Breed" and rows Name, Breed and Age, only Name and Age get here; the
        // width in the Breed row is not used.
        layout.columns.Add(MakeReportColumnSettings(name, columns[i].widthInches));
    }
    if (printerConfig && *printerConfig)
        layout.printerConfig = printerConfig;
    if (balanceWidthInches > 0)
        layout.balanceWidth = ReportLayoutSettings::Inches(balanceWidthInches);
    return layout.GetSettingsString();
}
