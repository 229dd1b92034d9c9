/*
 * Holds the values of one output field, turns them into a settings string and back, and builds the
 * texts used in lists, in headings and by the record store. An empty field name is what marks a
 * custom text, and both the template and the display name depend on it. SetFromSettingsString
 * starts from Reset, so a read never mixes with earlier values; after a FALSE the caller should
 * drop the field, as LoadList in the chooser does.
 */
#include "pedigree_reports/output_fields/adorned_output_field.h"

#include "core/text/compact_list.h"
#include "core/text/string_helpers.h"
#include "store/fields/export_layout_settings.h"
#include "store/fields/field_table.h"
#include "store/fields/report_layout_settings.h"
#include "store/registers/record_register.h"

IMPLEMENT_DYNCREATE(CAdornedOutputField, CConfigItemBase)

CConfigItemBase* CAdornedOutputField::Clone() const
{
    // Makes the plain class, so a derived kind has to override this or its copies lose the values
    // it adds.
    auto* copy = new CAdornedOutputField;
    copy->CopyFrom(*this);
    return copy;
}

BOOL CAdornedOutputField::IsEqual(const CConfigItemBase* other) const
{
    const auto* field = dynamic_cast<const CAdornedOutputField*>(other);
    return field && field->m_strFieldName == m_strFieldName && field->m_options == m_options &&
           field->m_strLabel == m_strLabel && field->m_strOutputString == m_strOutputString;
}

void CAdornedOutputField::Reset()
{
    m_strFieldName.Empty();
    m_options.RemoveAll();
    m_strLabel.Empty();
    m_strOutputString.Empty();
}

CString CAdornedOutputField::GetSettingsString() const
{
    OutputFieldSettings settings;
    settings.fieldName = m_strFieldName;
    settings.options.Copy(m_options);
    settings.label = m_strLabel;
    settings.outputString = m_strOutputString;
    return settings.GetSettingsString();
}

BOOL CAdornedOutputField::SetFromSettingsString(const char* text)
{
    Reset();
    CStringArray parts;
    // One more than the longer form holds, so that a longer list shows.
    if (!DecodeStringList(text ? text : "", parts, 6) || parts.GetSize() == 0)
        return FALSE;
    // Tag and count must agree: "b" with 3 elements is refused, and so is "a" with 5.
    const bool older = parts[0] == "a" && parts.GetSize() == 3;
    const bool current = parts[0] == "b" && parts.GetSize() == 5;
    if (!older && !current)
        return FALSE;
    m_strFieldName = parts[1];
    // The limit passed is 257, one above kMaxOptions, so that a list of 257 options is seen to be
    // too long and refused.
    if (!DecodeStringList(parts[2], m_options, kMaxOptions + 1) || m_options.GetSize() > kMaxOptions)
        return FALSE;
    // The older form brings neither value, so the empty ones left by Reset stand.
    if (current) {
        m_strLabel = parts[3];
        m_strOutputString = parts[4];
    }
    return TRUE;
}

CString CAdornedOutputField::GetDisplayName(CRecordRegister& reg) const
{
    return GetOutputFieldName(m_strFieldName, reg);
}

CString CAdornedOutputField::GetListText(CRecordRegister& reg) const
{
    CString text = GetDisplayName(reg);
    if (!m_strLabel.IsEmpty())
        text += " ('" + m_strLabel + "')";
    return text;
}

CString CAdornedOutputField::GetGroupListText(CRecordRegister& reg) const
{
    return GetListText(reg);
}

void CAdornedOutputField::CopyFrom(const CAdornedOutputField& other)
{
    // Without this test the options array would be copied onto itself.
    if (&other == this)
        return;
    m_strFieldName = other.m_strFieldName;
    m_options.Copy(other.m_options);
    m_strLabel = other.m_strLabel;
    m_strOutputString = other.m_strOutputString;
}

CString CAdornedOutputField::GetFieldReferenceText() const
{
    CString text = m_strFieldName;
    for (int i = 0; i < m_options.GetSize(); ++i)
        text += "," + m_options[i];
    return text;
}

CString CAdornedOutputField::GetOutputTemplate() const
{
    if (IsCustomText())
        return m_strOutputString;
    return "<" + GetFieldReferenceText() + ">";
}

CString CAdornedOutputField::GetHeading(CRecordRegister& reg) const
{
    return m_strLabel.IsEmpty() ? GetDisplayName(reg) : m_strLabel;
}

CString CAdornedOutputField::GetOutputFieldName(const char* fieldName, CRecordRegister& reg)
{
    const CString name = fieldName ? fieldName : "";
    if (!name.IsEmpty()) {
        // A stored field wins over a caption held under the same name; an id of zero or less
        // counts as not found.
        const int id = reg.FindFieldIdByName(name);
        if (id > 0)
            return reg.GetFieldName(id);
        CString caption;
        if (reg.m_pFieldTable && reg.m_pFieldTable->m_fieldCaptions.Lookup(name, caption))
            return caption;
    }
    // An unknown name ends here just as an empty one does, so this text does not prove a custom
    // text; IsCustomText does.
    return "Custom";
}

void CAdornedOutputField::SetAncestorLinkColumns(CStringArray& columns, const char* prefix)
{
    const CString start = prefix ? prefix : "";
    // Prefix "Sire" appends "SireType" and then "SireRegNo". The caller's array is written only
    // once both are built.
    CStringArray extended;
    extended.Copy(columns);
    extended.Add(MakeReportColumnSettings(start + "Type", 1.5));
    extended.Add(MakeReportColumnSettings(start + "RegNo", 0.75));
    columns.Copy(extended);
}
