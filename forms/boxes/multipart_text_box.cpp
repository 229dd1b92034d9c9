/*
 * Lets the nine areas the user edits be measured, prepared and saved as a form box. The areas are
 * passed to the text area base class as stored, with nothing derived in between, and the settings
 * string nests them beside the common properties.
 */
#include "forms/boxes/multipart_text_box.h"

#include "core/text/compact_list.h"

CConfigItemBase* CMultipartTextBox::Clone() const
{
    auto* copy = new CMultipartTextBox;
    copy->CopyLayoutResults(*this);
    copy->m_destRect = m_destRect;
    copy->m_slots.CopyFrom(m_slots);
    copy->m_settings.m_areas.Copy(m_settings.m_areas);
    return copy;
}

BOOL CMultipartTextBox::IsEqual(const CConfigItemBase* other) const
{
    // Null and boxes of another kind both fail the cast and so compare as unequal.
    auto* box = dynamic_cast<const CMultipartTextBox*>(other);
    return box && IsEqualBase(*box) && m_settings.m_areas.IsEqual(box->m_settings.m_areas);
}

void CMultipartTextBox::Reset()
{
    CTextAreaBox::Reset();
    m_settings.m_areas.Reset();
}

CString CMultipartTextBox::GetSettingsString() const
{
    CStringArray list;
    list.Add("a");
    list.Add(CFormBox::GetSettingsString());
    list.Add(m_settings.GetSettingsString());
    return EncodeStringList(list);
}

BOOL CMultipartTextBox::SetFromSettingsString(const char* text)
{
    // Done ahead of the checks, so a refused outer list leaves default areas while the common
    // properties keep their former values.
    m_settings.m_areas.Reset();
    CStringArray list;
    if (!DecodeStringList(text ? text : "", list, 4))
        return FALSE;
    if (list.GetSize() == 0 || list[0] != "a" || list.GetSize() != 3)
        return FALSE;
    if (!CFormBox::SetFromSettingsString(list[1]))
        return FALSE;
    return m_settings.SetFromSettingsString(list[2]);
}

BOOL CMultipartTextBox::MeasureContent(CSize& size, CRecordRegister* reg, CDocumentForm*, CDC* dc, CSize limit,
                                       int spaceLeftOnPage, int largestUsableHeight)
{
    size =
        MeasureTexts(reg, dc, limit.cx, limit.cy, spaceLeftOnPage, largestUsableHeight, m_settings.m_areas, 0, FALSE);
    return TRUE;
}

void CMultipartTextBox::PrepareContent(CRecordRegister* reg, DWORD record)
{
    PrepareTexts(reg, record, m_settings.m_areas);
}

void RegisterMultipartTextBoxKind()
{
    // The cast fixes the return type of the lambda as CFormBox*; without it the type would be
    // CMultipartTextBox*.
    RegisterFormBoxKind('t', [] { return static_cast<CFormBox*>(new CMultipartTextBox); });
}
