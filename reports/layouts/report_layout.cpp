/*
 * Holds the printed layout and its column entries as editable objects that turn themselves into
 * compact settings strings and back. A layout keeps its columns and groups as the entries' own
 * settings strings, so CReportLayoutOutputField is needed just while an entry is read, shown or
 * edited. Reset, CopyFrom, IsEqual and the two settings methods each walk the same members, and a
 * new member has to be added to all of them or it is lost in a copy or a save.
 */
#include "reports/layouts/report_layout.h"

#include "core/text/compact_list.h"
#include "core/text/string_helpers.h"
#include "core/text/value_text.h"

IMPLEMENT_DYNCREATE(CReportLayoutOutputField, CAdornedOutputField)
IMPLEMENT_DYNCREATE(CReportLayout, CNamedItem)

namespace {

// Flags are whole numbers, so 1 and 2 both mean on and must compare equal; a plain comparison
// would report a change where there is none.
bool Truth(int flag)
{
    return flag != 0;
}

} // namespace

// ---- Output fields -------------------------------------------------------------------------

CReportLayoutOutputField::CReportLayoutOutputField()
{
    CReportLayoutOutputField::Reset();
}

CConfigItemBase* CReportLayoutOutputField::Clone() const
{
    auto* copy = new CReportLayoutOutputField;
    copy->CopyFrom(*this);
    return copy;
}

BOOL CReportLayoutOutputField::IsEqual(const CConfigItemBase* other) const
{
    const auto* field = dynamic_cast<const CReportLayoutOutputField*>(other);
    return field && CAdornedOutputField::IsEqual(other) && field->m_width.Compare(m_width) == 0 &&
           Truth(field->m_nBalance) == Truth(m_nBalance);
}

void CReportLayoutOutputField::Reset()
{
    CAdornedOutputField::Reset();
    m_width = ReportLayoutSettings::Inches(1.0);
    m_nBalance = 0;
}

CString CReportLayoutOutputField::GetSettingsString() const
{
    return EncodeReportColumnSettings(CAdornedOutputField::GetSettingsString(), m_width, m_nBalance);
}

// Nothing is reset first: on FALSE the parts read before the failing one have already replaced the
// old values, so read into a spare object when the old ones matter. A null text is read as an
// empty one.
BOOL CReportLayoutOutputField::SetFromSettingsString(const char* text)
{
    CStringArray parts;
    // The limit of 5 is one above the four elements wanted, so a longer list fails the size test
    // and is refused.
    if (!DecodeStringList(text ? text : "", parts, 5) || parts.GetSize() != 4 || parts[0] != "a")
        return FALSE;
    if (!CAdornedOutputField::SetFromSettingsString(parts[1]))
        return FALSE;
    if (!ParseMeasurement(parts[2], m_width))
        return FALSE;
    return TextToTriState(parts[3], &m_nBalance);
}

CString CReportLayoutOutputField::GetListText(CRecordRegister& reg) const
{
    return CAdornedOutputField::GetListText(reg) + ", " + FormatMeasurement(m_width);
}

// Names the base class outright, because this class's own GetListText would add the width.
CString CReportLayoutOutputField::GetGroupListText(CRecordRegister& reg) const
{
    return CAdornedOutputField::GetListText(reg);
}

void CReportLayoutOutputField::CopyFrom(const CAdornedOutputField& other)
{
    CAdornedOutputField::CopyFrom(other);
    // A plain output field can be passed as well; the pointer cast then gives null, and this entry
    // keeps its own width and balance flag.
    if (const auto* column = dynamic_cast<const CReportLayoutOutputField*>(&other)) {
        m_width = column->m_width;
        m_nBalance = column->m_nBalance;
    }
}

// ---- Layouts -------------------------------------------------------------------------------

CReportLayout::CReportLayout()
{
    CReportLayout::Reset();
}

CConfigItemBase* CReportLayout::Clone() const
{
    auto* copy = new CReportLayout;
    copy->CopyFrom(*this);
    return copy;
}

BOOL CReportLayout::IsEqual(const CConfigItemBase* other) const
{
    const auto* layout = dynamic_cast<const CReportLayout*>(other);
    // Columns and groups are compared as stored text, so the same width written once in inches and
    // once in millimetres counts as a difference, while the three measurements below are compared
    // by value.
    return layout && layout->m_nPicture == m_nPicture && layout->m_columns == m_columns &&
           layout->m_groups == m_groups && layout->m_strPrinterConfig == m_strPrinterConfig &&
           Truth(layout->m_nHeadings) == Truth(m_nHeadings) && Truth(layout->m_nGridLines) == Truth(m_nGridLines) &&
           Truth(layout->m_nBalanceColumn) == Truth(m_nBalanceColumn) &&
           Truth(layout->m_nNewPagePerGroup) == Truth(m_nNewPagePerGroup) &&
           layout->m_columnGap.Compare(m_columnGap) == 0 && layout->m_rowGap.Compare(m_rowGap) == 0 &&
           layout->m_balanceWidth.Compare(m_balanceWidth) == 0;
}

void CReportLayout::Reset()
{
    // The writer's defaults are the new layout's.
    const ReportLayoutSettings defaults;
    // The index is not part of the settings string, so it is set here and a read leaves it alone.
    m_nPicture = kItemIndex;
    m_columns.RemoveAll();
    m_groups.RemoveAll();
    m_strPrinterConfig = defaults.printerConfig;
    m_nHeadings = defaults.headings;
    m_nGridLines = defaults.gridLines;
    m_columnGap = defaults.columnGap;
    m_rowGap = defaults.rowGap;
    m_nBalanceColumn = defaults.balanceColumn;
    m_balanceWidth = defaults.balanceWidth;
    m_nNewPagePerGroup = defaults.newPagePerGroup;
}

CString CReportLayout::GetSettingsString() const
{
    ReportLayoutSettings settings;
    settings.columns.Copy(m_columns);
    settings.groups.Copy(m_groups);
    settings.printerConfig = m_strPrinterConfig;
    settings.headings = m_nHeadings;
    settings.newPagePerGroup = m_nNewPagePerGroup;
    settings.gridLines = m_nGridLines;
    settings.columnGap = m_columnGap;
    settings.rowGap = m_rowGap;
    settings.balanceColumn = m_nBalanceColumn;
    settings.balanceWidth = m_balanceWidth;
    return settings.GetSettingsString();
}

// The element order must match what ReportLayoutSettings writes. Version "b" runs: version,
// printer, columns, groups, headings, new page, grid lines, column gap, row gap, balance column,
// balance width.
BOOL CReportLayout::SetFromSettingsString(const char* text)
{
    Reset();
    CStringArray parts;
    if (!DecodeStringList(text ? text : "", parts, 12) || parts.GetSize() == 0)
        return FALSE;
    // Letter and count must agree: an "a" with 11 elements is refused just like an unknown letter.
    const bool older = parts[0] == "a" && parts.GetSize() == 9;
    const bool current = parts[0] == "b" && parts.GetSize() == 11;
    if (!older && !current)
        return FALSE;
    m_strPrinterConfig = parts[1];
    if (!DecodeStringList(parts[2], m_columns, kMaxColumns + 1) || m_columns.GetSize() > kMaxColumns)
        return FALSE;
    int next = 3;
    if (older) {
        // In version "a" this element cannot fail, since whatever is not "n" turns headings on.
        m_nHeadings = parts[3] != "n";
        m_nNewPagePerGroup = 0;
        next = 4;
    } else {
        if (!DecodeStringList(parts[3], m_groups, kMaxColumns + 1) || m_groups.GetSize() > kMaxColumns)
            return FALSE;
        if (!TextToTriState(parts[4], &m_nHeadings) || !TextToTriState(parts[5], &m_nNewPagePerGroup))
            return FALSE;
        next = 6;
    }
    // Both versions end with the same five elements, at 4 to 8 in "a" and 6 to 10 in "b". Reading
    // stops at the first bad one, and those after it keep the defaults from Reset.
    return TextToTriState(parts[next], &m_nGridLines) && ParseMeasurement(parts[next + 1], m_columnGap) &&
           ParseMeasurement(parts[next + 2], m_rowGap) && TextToTriState(parts[next + 3], &m_nBalanceColumn) &&
           ParseMeasurement(parts[next + 4], m_balanceWidth);
}

void CReportLayout::CopyFrom(const CReportLayout& other)
{
    if (&other == this)
        return;
    m_nPicture = other.m_nPicture;
    m_columns.Copy(other.m_columns);
    m_groups.Copy(other.m_groups);
    m_strPrinterConfig = other.m_strPrinterConfig;
    m_nHeadings = other.m_nHeadings;
    m_nGridLines = other.m_nGridLines;
    m_columnGap = other.m_columnGap;
    m_rowGap = other.m_rowGap;
    m_nBalanceColumn = other.m_nBalanceColumn;
    m_balanceWidth = other.m_balanceWidth;
    m_nNewPagePerGroup = other.m_nNewPagePerGroup;
}

void CReportLayout::SetStandardColumns(const StandardReportColumn* table, int count, const char* groupField)
{
    // The record types' registrations write their standard layouts with the same writer,
    // so the columns and groups are taken from what it makes.
    Reset();
    // Read into a second layout so that just the columns and groups come over; the other members
    // keep the values Reset gave them.
    CReportLayout standard;
    standard.SetFromSettingsString(MakeStandardReportLayout(table, count, groupField, nullptr));
    m_columns.Copy(standard.m_columns);
    m_groups.Copy(standard.m_groups);
}
