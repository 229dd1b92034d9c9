#include "forms/boxes/text_box.h"

#include "core/text/compact_list.h"
#include "forms/model/document_form.h"
#include "values/terms_service.h"
#include "values/markup/markup.h"

CTextBox::CTextBox(const char* name)
{
    if (name)
        m_props.m_strName = name;
}

CConfigItemBase* CTextBox::Clone() const
{
    auto* copy = new CTextBox;
    copy->CopyLayoutResults(*this);
    copy->m_destRect = m_destRect;
    copy->m_slots.CopyFrom(m_slots);
    copy->m_text.CopyFrom(m_text);
    return copy;
}

BOOL CTextBox::IsEqual(const CConfigItemBase* other) const
{
    auto* box = dynamic_cast<const CTextBox*>(other);
    return box && IsEqualBase(*box) && m_text.IsEqual(box->m_text);
}

void CTextBox::Reset()
{
    CTextAreaBox::Reset();
    m_text.Reset();
}

CString CTextBox::GetSettingsString() const
{
    CStringArray list;
    list.Add("a");
    list.Add(CFormBox::GetSettingsString());
    list.Add(m_text.GetSettingsString());
    return EncodeStringList(list);
}

BOOL CTextBox::SetFromSettingsString(const char* text)
{
    m_text.Reset();
    CStringArray list;
    if (!DecodeStringList(text ? text : "", list, 4))
        return FALSE;
    if (list.GetSize() == 0 || list[0] != "a" || list.GetSize() != 3)
        return FALSE;
    if (!CFormBox::SetFromSettingsString(list[1]))
        return FALSE;
    return m_text.SetFromSettingsString(list[2]);
}

void CTextBox::BuildTextAreas(CBoxTextAreas& definition) const
{
    definition.Reset();
    const int area = m_text.m_nPosition;
    if (area < 0 || area >= kTextAreaCount)
        return;
    definition.SetArea(area, m_text.m_strStyleName, m_text.m_strText);
    definition.m_nJustifications[area] = m_text.m_nJustification;
}

void CTextBox::PrepareContent(CRecordRegister* reg, DWORD record)
{
    CBoxTextAreas definition;
    BuildTextAreas(definition);
    PrepareTexts(reg, record, definition);
}

BOOL CTextBox::MeasureContent(CSize& size, CRecordRegister* reg, CDocumentForm*, CDC* dc, CSize limit,
                              int spaceLeftOnPage, int largestUsableHeight)
{
    CBoxTextAreas definition;
    BuildTextAreas(definition);
    const int flags = (m_text.m_nTidyBlankLines ? MARKUP_TIDY : 0) | (m_text.m_nSideways ? MARKUP_ROTATED : 0);
    size = MeasureTexts(reg, dc, limit.cx, limit.cy, spaceLeftOnPage, largestUsableHeight, definition, flags, FALSE);
    return TRUE;
}

void RegisterTextBoxKind()
{
    RegisterFormBoxKind('s', [] { return static_cast<CFormBox*>(new CTextBox); });
}

// ---- The body of a document form ------------------------------------------------------

CFormBox* CDocumentForm::FindTextBox() const
{
    return FindBoxByName("Text");
}

void CDocumentForm::SetTextBoxText(const char* text)
{
    auto* box = dynamic_cast<CTextBox*>(FindTextBox());
    if (!box)
        return;
    const CString expanded = ExpandedTerms(text ? text : "");
    if (expanded.IsEmpty())
        box->m_text.m_strText.Empty();
    else
        box->m_text.m_strText = expanded;
}

void CDocumentForm::MarkTextBox()
{
    if (auto* box = dynamic_cast<CTextBox*>(FindTextBox()))
        box->m_text.m_nTidyBlankLines = 1;
}
