/*
 * Turns a pedigree's layout and colours into one settings string and back, and supplies their
 * defaults, copies and comparisons. The style's string carries the complete layout string as its
 * second element, so the reader and writer of CPedigreeStyle each call the CPedigreeLayout method
 * of the same name. The writers use one version letter each, while the readers accept several.
 * Both readers set defaults first and then fill the members in place, so after FALSE an object may
 * hold a mixture; a caller that needs its former values has to read into a copy.
 */
#include "pedigree_reports/styles/pedigree_style.h"

#include "core/text/compact_list.h"
#include "core/text/value_text.h"
#include "pedigree_reports/options/subject_codes.h"

#include <cctype>

namespace {
// The longest layout string: version "c", five elements per generation.
constexpr int kMaxLayoutElements = 5 * CPedigreeLayout::kMaxGenerations + 3;
// Version "a" of the style string ends with the ancestor colour; version "b" adds the title text
// colour as a ninth element.
constexpr int kStyleElementsA = 8;
constexpr int kStyleElementsB = 9;

// A generation count: plain decimal digits, 0 to 32; no sign, no spaces.
bool ReadGenerationCount(const CString& text, int& count)
{
    // Two digits are enough for 32, and the limit also keeps value from overflowing. "07" reads as
    // 7 and "33" is refused below; count is written only on success.
    const int length = text.GetLength();
    if (length < 1 || length > 2)
        return false;
    int value = 0;
    for (int i = 0; i < length; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    if (value > CPedigreeLayout::kMaxGenerations)
        return false;
    count = value;
    return true;
}

bool IsHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

void ResetShare(DecimalValue& share)
{
    share.whole = share.fraction = share.negative = 0;
}
} // namespace

CString FormatShareText(const DecimalValue& share) { return share.FormatPercent(); }

CString FormatStyleColour(COLORREF colour) { return FormatColourHex(colour); }

BOOL ParseStyleColour(const char* text, COLORREF& colour)
{
    if (!text)
        return FALSE;
    // A "#" text is checked here so that "#12345" and "#1234567" are both refused. The terminator
    // is not a hexadecimal digit, so the loop stops at the end of a short text, and text[7] is
    // read only after six digits were found.
    if (text[0] == '#') {
        for (int i = 1; i <= 6; ++i)
            if (!IsHexDigit(text[i]))
                return FALSE;
        if (text[7])
            return FALSE;
    }
    // Read into a local, so that colour keeps its value when the text is refused.
    COLORREF read = 0;
    if (!ParseColourHex(text, &read))
        return FALSE;
    colour = read;
    return TRUE;
}

// ---------------------------------------------------------------- layout

CPedigreeLayout::CPedigreeLayout(NoDefaults)
{
    // An array cannot pass a constructor argument to its elements by itself, so each share gets
    // here the same argument that m_mainShare has in the class. ResetShare later clears only
    // whole, fraction and negative.
    for (DecimalValue& share : m_shares)
        share = DecimalValue(5);
}

CPedigreeLayout::CPedigreeLayout() : CPedigreeLayout(NoDefaults{}) { SetDefaults(); }

CPedigreeLayout::CPedigreeLayout(const CPedigreeLayout& other) : CPedigreeLayout(NoDefaults{}) { CopyFrom(other); }

void CPedigreeLayout::SetDefaults()
{
    // The count has to be set before ApplyDefaultDetails, which fills only as many entries as the
    // count says: here 0 to 3. The details from entry 4 on are left as they were, while all shares
    // are cleared.
    m_nGenerationCount = 4;
    ApplyDefaultDetails(GetDefaultDetailVariant());
    ResetShare(m_mainShare);
    for (DecimalValue& share : m_shares)
        ResetShare(share);
}

int CPedigreeLayout::GetUsedGenerationCount() const
{
    // m_nGenerationCount is public and may hold any number, so loops over the arrays take their
    // bound from here: -1 gives 0 and 40 gives 32.
    if (m_nGenerationCount < 0)
        return 0;
    return m_nGenerationCount > kMaxGenerations ? kMaxGenerations : m_nGenerationCount;
}

void CPedigreeLayout::ApplyDefaultDetails(int variant)
{
    const int count = GetUsedGenerationCount();
    for (int i = 0; i < count; ++i)
        ApplyDetailVariantToGeneration(variant, i, count, m_details[static_cast<std::size_t>(i)]);
}

void CPedigreeLayout::CopyFrom(const CPedigreeLayout& other)
{
    if (&other == this)
        return;
    m_nGenerationCount = other.m_nGenerationCount;
    m_details = other.m_details;
    m_mainShare = other.m_mainShare;
    m_shares = other.m_shares;
}

bool CPedigreeLayout::IsEqual(const CPedigreeLayout& other) const
{
    // The raw counts are compared, not the bounded ones, so 32 and 40 differ although both use 32
    // generations.
    if (m_nGenerationCount != other.m_nGenerationCount || m_mainShare.Compare(other.m_mainShare) != 0)
        return false;
    for (int i = 0; i < kMaxGenerations; ++i) {
        const auto n = static_cast<std::size_t>(i);
        if (!(m_details[n] == other.m_details[n]) || m_shares[n].Compare(other.m_shares[n]) != 0)
            return false;
    }
    return true;
}

CString CPedigreeLayout::GetSettingsString() const
{
    CStringArray list;
    list.Add("d");
    // The bounded count is written, so the number in the string always matches the pairs that
    // follow and the reader accepts it. Four generations give 2 + 2 * 4 + 1 = 11 elements.
    const int count = GetUsedGenerationCount();
    list.Add(IntToText(count));
    for (int i = 0; i < count; ++i) {
        const auto n = static_cast<std::size_t>(i);
        list.Add(FormatShareText(m_shares[n]));
        list.Add(m_details[n].ToText());
    }
    list.Add(FormatShareText(m_mainShare));
    return EncodeStringList(list);
}

BOOL CPedigreeLayout::SetFromSettingsString(const char* text)
{
    SetDefaults();
    CStringArray list;
    // One element more than the longest form, so that a longer list shows.
    if (!text || !DecodeStringList(text, list, kMaxLayoutElements + 1) || list.GetSize() == 0)
        return FALSE;
    const CString version = list[0];
    if ((version != "a" && version != "b" && version != "c" && version != "d") || list.GetSize() < 2)
        return FALSE;
    int count = 0;
    if (!ReadGenerationCount(list[1], count))
        return FALSE;
    m_nGenerationCount = count;
    // Each generation has its share first; then version "c" has four detail texts and the other
    // versions one. The exact size test covers every index used below: four generations need 23
    // elements in version "c" and 11 otherwise.
    const int perGeneration = version == "c" ? 5 : 2;
    if (list.GetSize() != perGeneration * count + 3)
        return FALSE;
    // Elements 0 and 1 are the version and the count. After the loop at stands on the last
    // element, the main share: with four generations in version "d" it runs from 2 to 10.
    int at = 2;
    for (int i = 0; i < count; ++i) {
        const auto n = static_cast<std::size_t>(i);
        if (!m_shares[n].Parse(list[at++]))
            return FALSE;
        DisplayStyle& details = m_details[n];
        BOOL read = FALSE;
        if (version == "a")
            read = details.FromNumberText(list[at++]);
        else if (version == "b")
            read = details.FromHexText(list[at++]);
        else if (version == "c") {
            read = details.FromHexParts(list[at], list[at + 1], list[at + 2], list[at + 3]);
            at += 4;
        } else
            read = details.FromText(list[at++]);
        if (!read)
            return FALSE;
    }
    return m_mainShare.Parse(list[at]) ? TRUE : FALSE;
}

// ---------------------------------------------------------------- style

CPedigreeStyle::CPedigreeStyle() { SetDefaults(); }

// The base is built without defaults because CopyFrom overwrites every layout member straight
// away.
CPedigreeStyle::CPedigreeStyle(const CPedigreeStyle& other) : CPedigreeLayout(NoDefaults{})
{
    CopyFrom(other);
    CopyStyleFrom(other);
}

void CPedigreeStyle::SetDefaults()
{
    m_bGenderCoded = 0;
    m_maleBackground = RGB(125, 158, 192);
    m_femaleBackground = RGB(255, 192, 203);
    m_ancestorBackground = COLOUR_DEFAULT;
    m_bGenerationLabels = 1;
    m_generationLabelBackground = COLOUR_DEFAULT;
    m_generationLabelTextColour = COLOUR_DEFAULT;
}

void CPedigreeStyle::CopyStyleFrom(const CPedigreeStyle& other)
{
    m_bGenderCoded = other.m_bGenderCoded;
    m_maleBackground = other.m_maleBackground;
    m_femaleBackground = other.m_femaleBackground;
    m_ancestorBackground = other.m_ancestorBackground;
    m_bGenerationLabels = other.m_bGenerationLabels;
    m_generationLabelBackground = other.m_generationLabelBackground;
    m_generationLabelTextColour = other.m_generationLabelTextColour;
}

bool CPedigreeStyle::IsEqual(const CPedigreeStyle& other) const
{
    // The base comparison is named in full because this method hides it; unqualified, the call
    // would come back here.
    return CPedigreeLayout::IsEqual(other) && (m_bGenderCoded != 0) == (other.m_bGenderCoded != 0) &&
        (m_bGenerationLabels != 0) == (other.m_bGenerationLabels != 0) && m_maleBackground == other.m_maleBackground &&
        m_femaleBackground == other.m_femaleBackground && m_ancestorBackground == other.m_ancestorBackground &&
        m_generationLabelBackground == other.m_generationLabelBackground &&
        m_generationLabelTextColour == other.m_generationLabelTextColour;
}

// Hides the layout's method and does not override it: called through a CPedigreeLayout reference,
// the layout's own version runs and the colours are left out.
CString CPedigreeStyle::GetSettingsString() const
{
    CStringArray list;
    list.Add("b");
    list.Add(CPedigreeLayout::GetSettingsString());
    list.Add(TriStateLetter(m_bGenerationLabels));
    list.Add(FormatStyleColour(m_generationLabelBackground));
    list.Add(TriStateLetter(m_bGenderCoded));
    list.Add(FormatStyleColour(m_maleBackground));
    list.Add(FormatStyleColour(m_femaleBackground));
    list.Add(FormatStyleColour(m_ancestorBackground));
    list.Add(FormatStyleColour(m_generationLabelTextColour));
    return EncodeStringList(list);
}

BOOL CPedigreeStyle::SetFromSettingsString(const char* text)
{
    SetDefaults();
    CStringArray list;
    if (!text || !DecodeStringList(text, list, kStyleElementsB + 1) || list.GetSize() == 0)
        return FALSE;
    // The letter and the size must agree, so an "a" list with nine elements is refused. One
    // element more than the longest form is asked for above to make a longer list fail here.
    const bool versionA = list[0] == "a" && list.GetSize() == kStyleElementsA;
    const bool versionB = list[0] == "b" && list.GetSize() == kStyleElementsB;
    if (!versionA && !versionB)
        return FALSE;
    // The layout resets itself inside this call. A refusal before this point has changed the
    // style's own members only.
    if (!CPedigreeLayout::SetFromSettingsString(list[1]))
        return FALSE;
    if (!TextToTriState(list[2], &m_bGenerationLabels) || !ParseStyleColour(list[3], m_generationLabelBackground) ||
        !TextToTriState(list[4], &m_bGenderCoded) || !ParseStyleColour(list[5], m_maleBackground) ||
        !ParseStyleColour(list[6], m_femaleBackground) || !ParseStyleColour(list[7], m_ancestorBackground))
        return FALSE;
    // A version "a" string has no such element, so the title text colour stays at the
    // COLOUR_DEFAULT that SetDefaults gave it.
    if (versionB && !ParseStyleColour(list[8], m_generationLabelTextColour))
        return FALSE;
    return TRUE;
}
