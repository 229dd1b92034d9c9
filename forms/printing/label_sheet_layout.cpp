#include "forms/printing/label_sheet_layout.h"

#include "core/text/compact_list.h"
#include "core/text/value_text.h"
#include "lists/items/named_item_list.h"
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

CString LabelSheetGeometry::GetSettingsString() const
{
    CStringArray list;
    list.Add("a");
    list.Add(m_strDescription);
    for (const DecimalValue* length :
         {&m_topMargin, &m_leftMargin, &m_verticalPitch, &m_horizontalPitch, &m_labelHeight, &m_labelWidth})
        list.Add(FormatMeasurement(*length));
    list.Add(IntToText(m_nAcross));
    list.Add(IntToText(m_nDown));
    return EncodeStringList(list);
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

void AddBuiltInLabelSheetTypes(CNamedItemList& list, CDatabaseDoc*)
{
    // Name, description, top and left margin, vertical and horizontal pitch, label height
    // and width, labels across and down: the sheet's own measurements in centimetres.
    struct BuiltIn {
        const char* name;
        const char* description;
        const char* lengths[6];
        int across, down;
    };
    static const BuiltIn kSheets[] = {
        {"Avery L7160", "A4 Address Labels", {"1.59cm", "0.72cm", "3.81cm", "6.6cm", "3.81cm", "6.35cm"}, 3, 7},
    };
    for (const BuiltIn& row : kSheets) {
        CString stored;
        LabelSheetGeometry check;
        if (list.Lookup(row.name, stored) && check.SetFromSettingsString(stored))
            continue;
        LabelSheetGeometry sheet;
        sheet.m_strDescription = row.description;
        DecimalValue* const lengths[] = {&sheet.m_topMargin,       &sheet.m_leftMargin,  &sheet.m_verticalPitch,
                                         &sheet.m_horizontalPitch, &sheet.m_labelHeight, &sheet.m_labelWidth};
        for (int i = 0; i < 6; ++i)
            ParseMeasurement(row.lengths[i], *lengths[i]);
        sheet.m_nAcross = row.across;
        sheet.m_nDown = row.down;
        list.SetAt(row.name, sheet.GetSettingsString(), kLabelSheetTypeIndex);
    }
}
