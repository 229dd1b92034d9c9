/*
 * Holds one text of a box as plain values and turns them into a versioned settings list and back.
 * Writing always produces the newest layout, while reading accepts the two older ones too and
 * leaves what they lack at the values of Reset, which therefore has to run first.
 */
#include "forms/boxes/box_text.h"

#include "core/text/compact_list.h"
#include "core/text/value_text.h"
#include "forms/boxes/box_text_areas.h"

namespace {

// Any two non-zero values agree, so 1 and 2 are the same setting here.
bool SameFlag(int a, int b)
{
    return (a != 0) == (b != 0);
}

// The value is written only on success, so a refused number leaves the caller's default in place.
BOOL ReadInRange(const CString& text, int highest, int* value)
{
    int v = 0;
    if (!TextToInt32(text, &v) || v < 0 || v > highest)
        return FALSE;
    *value = v;
    return TRUE;
}

} // namespace

void CBoxText::Reset()
{
    m_nPosition = kDefaultTextPosition;
    m_strStyleName = kDefaultTextStyleName;
    m_strText.Empty();
    m_nJustification = 0;
    m_nTidyBlankLines = 0;
    m_nSideways = 0;
}

void CBoxText::CopyFrom(const CBoxText& other)
{
    if (&other == this)
        return;
    m_nPosition = other.m_nPosition;
    m_strStyleName = other.m_strStyleName;
    m_strText = other.m_strText;
    m_nJustification = other.m_nJustification;
    m_nTidyBlankLines = other.m_nTidyBlankLines;
    m_nSideways = other.m_nSideways;
}

BOOL CBoxText::IsEqual(const CBoxText& other) const
{
    return m_strStyleName == other.m_strStyleName && m_strText == other.m_strText &&
        m_nJustification == other.m_nJustification && m_nPosition == other.m_nPosition &&
        SameFlag(m_nTidyBlankLines, other.m_nTidyBlankLines) && SameFlag(m_nSideways, other.m_nSideways);
}

CString CBoxText::GetSettingsString() const
{
    CStringArray list;
    list.Add("c");
    list.Add(m_strText);
    list.Add(m_strStyleName);
    list.Add(IntToText(m_nJustification));
    list.Add(IntToText(m_nPosition));
    list.Add(TriStateLetter(m_nTidyBlankLines));
    list.Add(TriStateLetter(m_nSideways));
    return EncodeStringList(list);
}

BOOL CBoxText::SetFromSettingsString(const char* text)
{
    Reset();
    CStringArray list;
    if (!DecodeStringList(text ? text : "", list, 8) || list.GetSize() == 0)
        return FALSE;
    const INT_PTR count = list.GetSize();
    int version = 0;
    // Letter and count must fit together: a "b" with seven elements is refused. This also makes
    // the fixed indexes below valid.
    if (list[0] == "a" && count == 5)
        version = 1;
    else if (list[0] == "b" && count == 6)
        version = 2;
    else if (list[0] == "c" && count == 7)
        version = 3;
    else
        return FALSE;
    // Stored before the numbers are checked, so a later FALSE leaves this object partly filled.
    m_strText = list[1];
    m_strStyleName = list[2];
    if (!ReadInRange(list[3], kMaxJustification, &m_nJustification) ||
        !ReadInRange(list[4], kMaxTextPosition, &m_nPosition))
        return FALSE;
    // An "a" list ends at index 4; the version test keeps index 5 from being read.
    if (version >= 2 && !TextToTriState(list[5], &m_nTidyBlankLines))
        return FALSE;
    if (version >= 3 && !TextToTriState(list[6], &m_nSideways))
        return FALSE;
    return TRUE;
}

void CBoxText::Set(const char* styleName, const char* text)
{
    m_strStyleName = styleName ? styleName : "";
    m_strText = text ? text : "";
}
