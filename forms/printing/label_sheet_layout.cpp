#include "forms/printing/label_sheet_layout.h"

#include "core/text/compact_list.h"
#include "core/text/value_text.h"
#include "platform/collections/coll_maps.h"

#include <utility>

BOOL LabelSheetGeometry::SetFromSettingsString(const char* text)
{
    *this = LabelSheetGeometry();
    CStringArray list;
    if (!text || !DecodeStringList(text, list, 11) || list.GetSize() != 10 || list[0] != "a")
        return FALSE;
    m_strDescription = list[1];
    DecimalValue* const lengths[] = {&m_topMargin,       &m_leftMargin,  &m_verticalPitch,
                                     &m_horizontalPitch, &m_labelHeight, &m_labelWidth};
    for (int i = 0; i < 6; ++i)
        if (!ParseMeasurement(list[2 + i], *lengths[i]))
            return FALSE;
    if (!TextToInt32(list[8], &m_nAcross) || m_nAcross < 1 || m_nAcross > 100)
        return FALSE;
    if (!TextToInt32(list[9], &m_nDown) || m_nDown < 1 || m_nDown > 100)
        return FALSE;
    return TRUE;
}

BOOL LoadNamedLabelSheetType(LabelSheetGeometry& sheet, const CMapStringToString& sheets, const char* name)
{
    CString text;
    if (!name || !sheets.Lookup(name, text))
        return FALSE;
    return sheet.SetFromSettingsString(text);
}

CString DescribeLabelSheet(const LabelSheetGeometry& sheet)
{
    CString text;
    text.Format("%s, %d column(s), %d row(s), %s x %s", sheet.m_strDescription.GetString(), sheet.m_nAcross,
                sheet.m_nDown, FormatMeasurement(sheet.m_labelWidth).GetString(),
                FormatMeasurement(sheet.m_labelHeight).GetString());
    return text;
}

LabelSheetPlacement ComputeLabelSheetLayout(const LabelSheetGeometry& sheet, double paperWidth, double paperHeight,
                                            BOOL landscape)
{
    LabelSheetPlacement p;
    p.left = sheet.m_leftMargin.ToDouble();
    p.top = sheet.m_topMargin.ToDouble();
    p.horizontalPitch = sheet.m_horizontalPitch.ToDouble();
    p.verticalPitch = sheet.m_verticalPitch.ToDouble();
    p.width = sheet.m_labelWidth.ToDouble();
    p.height = sheet.m_labelHeight.ToDouble();
    p.columns = sheet.m_nAcross;
    p.rows = sheet.m_nDown;
    if (landscape) {
        std::swap(p.left, p.top);
        std::swap(p.horizontalPitch, p.verticalPitch);
        std::swap(p.width, p.height);
        std::swap(p.columns, p.rows);
    }
    p.right = paperWidth - p.left - (p.columns - 1) * p.horizontalPitch - p.width;
    p.bottom = paperHeight - p.top - (p.rows - 1) * p.verticalPitch - p.height;
    return p;
}
