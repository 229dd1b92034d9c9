#include "values/styles/display_style.h"

#include "core/text/compact_list.h"
#include "core/text/string_helpers.h"
#include "core/text/value_text.h"
#include "values/terms_service.h"

#include <bit>

int LowestSetBit64(ULONGLONG value)
{
    return value ? std::countr_zero(static_cast<unsigned long long>(value)) : 64;
}

int LowestSetBit256(const std::array<ULONGLONG, 4>& words)
{
    for (int m = 0; m < 4; ++m)
        if (words[static_cast<std::size_t>(m)])
            return 64 * m + LowestSetBit64(words[static_cast<std::size_t>(m)]);
    return 256;
}

// ---- DisplayStyle ----

void DisplayStyle::Clear()
{
    m_masks.fill(0);
    m_fields.RemoveAll();
}

void DisplayStyle::CopyFrom(const DisplayStyle& other)
{
    if (&other == this)
        return;
    m_masks = other.m_masks;
    m_fields.Copy(other.m_fields);
    m_position = other.m_position;
}

bool DisplayStyle::operator==(const DisplayStyle& other) const
{
    return m_masks == other.m_masks && m_fields == other.m_fields && m_position == other.m_position;
}

void DisplayStyle::SetOption(int bit, bool on)
{
    if (bit < 0 || bit >= 256)
        return;
    ULONGLONG b = 1ULL << (bit % 64);
    if (on)
        m_masks[static_cast<std::size_t>(bit / 64)] |= b;
    else
        m_masks[static_cast<std::size_t>(bit / 64)] &= ~b;
}

CString DisplayStyle::ToText() const
{
    CStringArray parts;
    parts.Add("a");
    for (ULONGLONG mask : m_masks)
        parts.Add(FormatHex64(mask));
    parts.Add(EncodeStringList(m_fields));
    parts.Add(CompassPositionName(m_position));
    return EncodeStringList(parts);
}

BOOL DisplayStyle::FromText(const char* text)
{
    Clear();
    CStringArray parts;
    // Seven parts: one more is read so that a longer text shows.
    if (!DecodeStringList(text, parts, 8) || parts.GetSize() != 7 || parts[0] != "a")
        return FALSE;
    for (int m = 0; m < 4; ++m) {
        ULONGLONG mask = 0;
        if (!ParseHex64(parts[1 + m], &mask))
            return FALSE;
        m_masks[static_cast<std::size_t>(m)] = mask;
    }
    if (!DecodeStringList(parts[5], m_fields, kMaxFields))
        return FALSE;
    int position = 0;
    if (!ParseCompassPosition(parts[6], &position))
        return FALSE;
    m_position = position;
    return TRUE;
}

BOOL DisplayStyle::FromNumberText(const char* text)
{
    Clear();
    UINT bits = 0;
    if (!TextToUInt32(text, &bits)) {
        int signedBits = 0;
        if (!TextToInt32(text, &signedBits))
            return FALSE;
        bits = static_cast<UINT>(signedBits);
    }
    m_masks[0] = bits;
    return TRUE;
}

BOOL DisplayStyle::FromHexText(const char* text)
{
    Clear();
    ULONGLONG mask = 0;
    if (!ParseHex64(text, &mask))
        return FALSE;
    m_masks[0] = mask;
    return TRUE;
}

BOOL DisplayStyle::FromHexParts(const char* mask0, const char* mask1, const char* mask2, const char* mask3)
{
    Clear();
    const char* parts[4] = {mask0, mask1, mask2, mask3};
    for (int m = 0; m < 4; ++m) {
        ULONGLONG mask = 0;
        if (!ParseHex64(parts[m], &mask))
            return FALSE;
        m_masks[static_cast<std::size_t>(m)] = mask;
    }
    return TRUE;
}

// ---- DisplayStyleOptionSetting ----

void DisplayStyleOptionSetting::Clear()
{
    m_option = -1;
    m_text.Empty();
    m_position = 8;
    m_switch1 = m_switch2 = 0;
}

CString DisplayStyleOptionSetting::ToText() const
{
    CStringArray parts;
    parts.Add("a");
    parts.Add(IntToText(m_option));
    parts.Add(m_text);
    parts.Add(CompassPositionName(m_position));
    parts.Add(TriStateLetter(m_switch1));
    parts.Add(TriStateLetter(m_switch2));
    return EncodeStringList(parts);
}

BOOL DisplayStyleOptionSetting::FromText(const char* text)
{
    Clear();
    CStringArray parts;
    // Six parts: one more is read so that a longer text shows.
    if (!DecodeStringList(text, parts, 7) || parts.GetSize() != 6 || parts[0] != "a")
        return FALSE;
    int option = 0;
    if (!TextToInt32(parts[1], &option) || option < 0 || option > 255)
        return FALSE;
    m_option = option;
    m_text = parts[2];
    int position = 0;
    if (!ParseCompassPosition(parts[3], &position))
        return FALSE;
    m_position = position;
    int s1 = 0, s2 = 0;
    if (parts[4].GetLength() != 1 || !TextToTriState(parts[4], &s1))
        return FALSE;
    m_switch1 = s1;
    if (parts[5].GetLength() != 1 || !TextToTriState(parts[5], &s2))
        return FALSE;
    m_switch2 = s2;
    return TRUE;
}

// ---- CStyleOptionList ----

namespace {
CString Expanded(const char* text)
{
    CString out;
    ExpandTerms(text ? text : "", out);
    return out;
}
} // namespace

void CStyleOptionList::AddOption(const char* name, const char* label, const char* secondLabel, ULONGLONG mask0,
                                 ULONGLONG mask1, ULONGLONG mask2, ULONGLONG mask3, DWORD flags,
                                 const char* const texts[6], const char* thirdLabel)
{
    Option o;
    o.name = name ? name : "";
    o.label = Expanded(label);
    o.secondLabel = Expanded(secondLabel);
    o.thirdLabel = Expanded(thirdLabel);
    o.mask = {mask0, mask1, mask2, mask3};
    o.flags = m_options.empty() ? (flags | STYLE_OPTION_LISTED) : flags;
    for (int i = 0; i < 6; ++i)
        o.texts[static_cast<std::size_t>(i)] = (texts && texts[i]) ? texts[i] : "";
    m_options.push_back(o);
}

void CStyleOptionList::RemoveAll()
{
    m_options.clear();
    m_owned.reset();
}

int CStyleOptionList::GetOptionBit(int index) const
{
    return LowestSetBit256(GetOption(index).mask);
}

BOOL CStyleOptionList::GetOptionLabel(int index, CString* label) const
{
    if (label)
        *label = GetOption(index).label;
    return (GetOption(index).flags & STYLE_OPTION_LISTED) ? TRUE : FALSE;
}

BOOL CStyleOptionList::GetOptionSecondLabel(int index, CString* label) const
{
    if (label)
        *label = GetOption(index).secondLabel;
    return (GetOption(index).flags & STYLE_OPTION_GROUP) ? TRUE : FALSE;
}

BOOL CStyleOptionList::IsOptionAvailable(int index, int kind) const
{
    DWORD flags = GetOption(index).flags;
    if ((kind == 0 && (flags & STYLE_OPTION_NOT_KIND0)) || (kind == 1 && (flags & STYLE_OPTION_NOT_KIND1)) ||
        (kind == 2 && (flags & STYLE_OPTION_NOT_KIND2)))
        return FALSE;
    return TRUE;
}

void CStyleOptionList::BuildVisibleList(CUIntArray& counts, CStringArray* labels) const
{
    counts.RemoveAll();
    if (labels)
        labels->RemoveAll();
    for (const Option& o : m_options) {
        if ((o.flags & STYLE_OPTION_LISTED) || counts.GetSize() == 0) {
            counts.Add(1);
            if (labels)
                labels->Add(o.label);
        } else {
            counts[counts.GetSize() - 1] += 1;
        }
    }
}

std::vector<CStyleOptionList::Page> CStyleOptionList::GetPages() const
{
    CUIntArray counts;
    CStringArray titles;
    BuildVisibleList(counts, &titles);
    std::vector<Page> pages;
    int first = 0;
    for (int i = 0; i < counts.GetSize(); ++i) {
        Page page;
        page.first = first;
        page.last = first + static_cast<int>(counts[i]) - 1;
        page.title = titles[i];
        first = page.last + 1;
        pages.push_back(page);
    }
    return pages;
}

CString CStyleOptionList::DescribeChosenOptions(const DisplayStyle& style) const
{
    CString text;
    for (const Option& o : m_options) {
        bool shared = false;
        for (int m = 0; m < 4; ++m)
            shared = shared || (o.mask[static_cast<std::size_t>(m)] & style.m_masks[static_cast<std::size_t>(m)]);
        if (shared)
            AppendWithComma(text, o.name);
    }
    return text;
}

void CStyleOptionList::FindOptionSetting(int index, const CStringArray& settings,
                                         DisplayStyleOptionSetting& setting) const
{
    int bit = GetOptionBit(index);
    DisplayStyleOptionSetting read;
    for (int i = 0; i < settings.GetSize(); ++i)
        if (read.FromText(settings[i]) && read.m_option == bit) {
            setting.CopyFrom(read);
            return;
        }
    int position = setting.m_position;
    setting.Clear();
    setting.m_position = position;
    setting.m_option = bit;
}
