/*
 * Stores the nine areas of a box in parallel arrays under one area code, so that text, style and
 * justification of a place share an index. The arrays are written to a settings list one after the
 * other and read back by fixed offsets, so both sides must change together. CBoxTextSettings wraps
 * that string in an outer list.
 */
#include "forms/boxes/box_text_areas.h"

#include "core/text/compact_list.h"
#include "core/text/value_text.h"
#include "values/terms_service.h"

#include <string>

namespace {

// Version letter, spacing, then three lists of nine: 1 + 1 + 27 = 29.
constexpr int kAreasElementCount = 1 + 1 + 3 * kTextAreaCount;

bool ValidArea(int area)
{
    return area >= 0 && area < kTextAreaCount;
}

} // namespace

// The codes are written only for rows 0 to 2. Row 0 gives 1, 6, 5: North, North-West, North-East.
BOOL GetAreaRow(int row, int codes[3])
{
    static const int kRows[3][3] = {{1, 6, 5}, {0, 4, 3}, {2, 8, 7}};
    if (row < 0 || row > 2)
        return FALSE;
    for (int i = 0; i < 3; ++i)
        codes[i] = kRows[row][i];
    return TRUE;
}

void CBoxTextAreas::Reset()
{
    // Every text box starts here: its nine areas share one copy of the default style's name.
    static const CString defaultStyleName(kDefaultTextStyleName);
    m_nLineBreakSpacing = 0;
    for (int i = 0; i < kTextAreaCount; ++i) {
        m_strStyleNames[i] = defaultStyleName;
        m_strTexts[i].Empty();
        // The middle column reads best centred; the sides and corners start at the left.
        m_nJustifications[i] = i <= 2 ? 1 : 0;
    }
}

void CBoxTextAreas::Copy(const CBoxTextAreas& other)
{
    if (&other == this)
        return;
    m_nLineBreakSpacing = other.m_nLineBreakSpacing;
    for (int i = 0; i < kTextAreaCount; ++i) {
        m_strTexts[i] = other.m_strTexts[i];
        m_nJustifications[i] = other.m_nJustifications[i];
        m_strStyleNames[i] = other.m_strStyleNames[i];
    }
}

BOOL CBoxTextAreas::IsEqual(const CBoxTextAreas& other) const
{
    if (m_nLineBreakSpacing != other.m_nLineBreakSpacing)
        return FALSE;
    for (int i = 0; i < kTextAreaCount; ++i)
        if (m_strTexts[i] != other.m_strTexts[i] || m_nJustifications[i] != other.m_nJustifications[i] ||
            m_strStyleNames[i] != other.m_strStyleNames[i])
            return FALSE;
    return TRUE;
}

// The lists are written kind by kind, not area by area; SetFromSettingsString depends on this
// order.
CString CBoxTextAreas::GetSettingsString() const
{
    CStringArray list;
    list.Add("a");
    list.Add(IntToText(m_nLineBreakSpacing));
    for (const CString& text : m_strTexts)
        list.Add(text);
    for (int justification : m_nJustifications)
        list.Add(IntToText(justification));
    for (const CString& style : m_strStyleNames)
        list.Add(style);
    return EncodeStringList(list);
}

BOOL CBoxTextAreas::SetFromSettingsString(const char* text)
{
    CStringArray list;
    if (!DecodeStringList(text ? text : "", list, kAreasElementCount + 1))
        return FALSE;
    if (list.GetSize() == 0 || list[0] != "a" || list.GetSize() != kAreasElementCount)
        return FALSE;
    int spacing = 0;
    if (!TextToInt32(list[1], &spacing) || spacing < 0)
        return FALSE;
    m_nLineBreakSpacing = spacing;
    // With nine areas the texts sit at 2 to 10, the justifications at 11 to 19 and the style names
    // at 20 to 28.
    for (int i = 0; i < kTextAreaCount; ++i)
        m_strTexts[i] = list[2 + i];
    for (int i = 0; i < kTextAreaCount; ++i) {
        int justification = 0;
        if (!TextToInt32(list[2 + kTextAreaCount + i], &justification) || justification < 0 ||
            justification > kMaxJustification)
            return FALSE;
        m_nJustifications[i] = justification;
    }
    for (int i = 0; i < kTextAreaCount; ++i)
        m_strStyleNames[i] = list[2 + 2 * kTextAreaCount + i];
    return TRUE;
}

BOOL CBoxTextAreas::IsEmpty() const
{
    for (const CString& text : m_strTexts)
        if (!text.IsEmpty())
            return FALSE;
    return TRUE;
}

void CBoxTextAreas::AddFieldPrefix(const char* prefix)
{
    if (!prefix || !*prefix)
        return;
    for (CString& text : m_strTexts) {
        if (text.IsEmpty())
            continue;
        // Built in a separate string, so an inserted prefix is not scanned itself and p stays
        // valid until the text is replaced. With "Father", "<Name> <$Date>" becomes "<FatherName>
        // <$Date>".
        std::string result;
        const char* p = text.GetString();
        // At the last character p[i + 1] is the closing zero of the string, so a final "<" still
        // takes the prefix.
        for (int i = 0; i < text.GetLength(); ++i) {
            result += p[i];
            // A backslash before "<" makes it a literal character of the template; a "$"
            // after it names a global field (the date of printing and the like), which
            // belongs to no record and never takes a prefix.
            if (p[i] == '<' && !(i > 0 && p[i - 1] == '\\') && p[i + 1] != '$')
                result += prefix;
        }
        text = CString(std::string_view(result));
    }
}

void CBoxTextAreas::SetArea(int area, const char* styleName, const char* text)
{
    if (!ValidArea(area))
        return;
    m_strStyleNames[area] = styleName ? styleName : "";
    // Only the text goes through term expansion, with "~" passed as both marks; the style name is
    // taken as it is.
    if (text && *text)
        ExpandTerms(text, m_strTexts[area], nullptr, nullptr, '~', '~', static_cast<const char*>(nullptr));
    else
        m_strTexts[area].Empty();
}

// Stores the text without term expansion, for a caller whose text must arrive unchanged.
void CBoxTextAreas::SetAreaText(int area, const char* text)
{
    if (ValidArea(area))
        m_strTexts[area] = text ? text : "";
}

CString CBoxTextSettings::GetSettingsString() const
{
    CStringArray list;
    list.Add("a");
    list.Add(m_areas.GetSettingsString());
    return EncodeStringList(list);
}

BOOL CBoxTextSettings::SetFromSettingsString(const char* text)
{
    // Reset ahead of the checks, so a refused outer list leaves default areas. A failure inside
    // the areas string can still leave them partly read.
    m_areas.Reset();
    CStringArray list;
    if (!DecodeStringList(text ? text : "", list, 3))
        return FALSE;
    if (list.GetSize() == 0 || list[0] != "a" || list.GetSize() != 2)
        return FALSE;
    return m_areas.SetFromSettingsString(list[1]);
}
