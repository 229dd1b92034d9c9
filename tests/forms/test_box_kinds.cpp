#include "tests/forms/test_box_kinds.h"

#include "core/text/compact_list.h"
#include "core/text/value_text.h"
#include "platform/drawing/dc.h"

CConfigItemBase* CTestNoteBox::Clone() const
{
    auto* copy = new CTestNoteBox;
    copy->CopyLayoutResults(*this);
    copy->m_strText = m_strText;
    copy->m_nContentHeight = m_nContentHeight;
    return copy;
}

BOOL CTestNoteBox::IsEqual(const CConfigItemBase* other) const
{
    auto* o = dynamic_cast<const CTestNoteBox*>(other);
    return o && IsEqualBase(*o) && m_strText == o->m_strText && m_nContentHeight == o->m_nContentHeight;
}

CString CTestNoteBox::GetSettingsString() const
{
    CStringArray list;
    list.Add("a");
    list.Add(m_props.GetSettingsString());
    list.Add(m_strText);
    list.Add(IntToText(m_nContentHeight));
    return EncodeStringList(list);
}

BOOL CTestNoteBox::SetFromSettingsString(const char* text)
{
    Reset();
    m_strText.Empty();
    m_nContentHeight = 0;
    CStringArray list;
    if (!DecodeStringList(text, list, 5) || list.GetSize() != 4 || list[0] != "a")
        return FALSE;
    if (!m_props.SetFromSettingsString(list[1]))
        return FALSE;
    m_strText = list[2];
    return TextToInt32(list[3], &m_nContentHeight);
}

BOOL CTestNoteBox::MeasureContent(CSize& size, CRecordRegister*, CDocumentForm*, CDC*, CSize limit, int spaceLeft,
                                  int largest)
{
    ++m_nMeasured;
    m_nLastLimitWidth = limit.cx;
    m_nLastLimitHeight = limit.cy;
    m_nLastSpaceLeft = spaceLeft;
    m_nLastLargestHeight = largest;
    size = CSize(limit.cx, m_nContentHeight);
    return TRUE;
}

std::vector<TestNoteDrawing>& TestNoteDrawLog()
{
    static std::vector<TestNoteDrawing> log;
    return log;
}

void CTestNoteBox::DrawContent(CDC* dc, int offsetX, int offsetY, const CRect& content, const CRect& visible, int,
                               const BoxDrawExtras&)
{
    TestNoteDrawLog().push_back({m_strText, content, visible});
    CRect clip = visible;
    clip.OffsetRect(offsetX, offsetY);
    dc->ExtTextOut(content.left + offsetX, content.top + offsetY, ETO_CLIPPED, &clip, m_strText, nullptr);
}

CConfigItemBase* CTestMarkerBox::Clone() const
{
    auto* copy = new CTestMarkerBox;
    copy->CopyLayoutResults(*this);
    return copy;
}

BOOL CTestMarkerBox::IsEqual(const CConfigItemBase* other) const
{
    auto* o = dynamic_cast<const CTestMarkerBox*>(other);
    return o && IsEqualBase(*o);
}

CString CTestMarkerBox::GetSettingsString() const
{
    CStringArray list;
    list.Add("a");
    list.Add(m_props.GetSettingsString());
    return EncodeStringList(list);
}

BOOL CTestMarkerBox::SetFromSettingsString(const char* text)
{
    Reset();
    CStringArray list;
    if (!DecodeStringList(text, list, 3) || list.GetSize() != 2 || list[0] != "a")
        return FALSE;
    return m_props.SetFromSettingsString(list[1]);
}

void RegisterTestBoxKinds()
{
    RegisterFormBoxKind('s', []() -> CFormBox* { return new CTestNoteBox; });
    RegisterFormBoxKind('z', []() -> CFormBox* { return new CTestMarkerBox; });
}
