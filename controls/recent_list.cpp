#include "controls/recent_list.h"

#include "core/files/paths.h"
#include "core/text/compact_list.h"
#include "core/text/value_text.h"
#include "platform/base/exceptions.h"
#include "platform/files/archive.h"
#include "platform/menus/menu.h"
#include "ui/commands/menu_ex.h"

#include <algorithm>

IMPLEMENT_SERIAL(CRecentList, CRegistryPersistent, 1)

CRecentList::CRecentList() = default;

CRecentList::CRecentList(const CRecentList& other)
    : CRegistryPersistent(), m_nMode(other.m_nMode), m_nMaximum(other.m_nMaximum)
{
    m_items.Copy(other.m_items);
}

CRecentList& CRecentList::operator=(const CRecentList& other)
{
    if (this != &other) {
        m_nMode = other.m_nMode;
        m_items.Copy(other.m_items);
        m_nMaximum = other.m_nMaximum;
    }
    return *this;
}

CRecentList::~CRecentList() = default;

void CRecentList::Add(const char* text)
{
    if (!text || !*text)
        return;
    const CString item = m_nMode != TextsMode ? NormalisePath(text) : CString(text);
    const int countBefore = m_items.GetSize();
    for (int i = 0; i < m_items.GetSize(); ++i) {
        if (m_items[i] == item) {
            m_items.RemoveAt(i);
            break;
        }
    }
    // A full list loses its last item unless the new one was already in it.
    if (countBefore >= m_nMaximum && m_items.GetSize() > countBefore - 1)
        m_items.SetSize(countBefore - 1 > 0 ? countBefore - 1 : 0);
    m_items.InsertAt(0, item);
}

void CRecentList::RemoveAt(int index)
{
    if (index >= 0 && index < m_items.GetSize())
        m_items.RemoveAt(index);
}

BOOL CRecentList::Exchange(BOOL save, CRegistryKey& key)
{
    BOOL result = TRUE;
    ExchangeRegDword(&result, save, key, "Mode", m_nMode, 0);
    ExchangeRegDwordInRange(&result, save, key, "Max", m_nMaximum, 1, DefaultMaximum, DefaultMaximum);
    int count = m_items.GetSize();
    ExchangeRegDwordInRange(&result, save, key, "Count", count, 0, m_nMaximum, 0);
    if (!save)
        m_items.RemoveAll();
    for (int i = 0; i < count; ++i) {
        char name[] = "Item0";
        // The value names carry one character: "0" plus the index.
        name[4] = static_cast<char>('0' + i);
        if (save) {
            if (!key.SetString(name, m_items[i]))
                result = FALSE;
        } else {
            CString item;
            key.QueryString(name, item);
            m_items.Add(item);
        }
    }
    return result;
}

void CRecentList::ToText(CString& text) const
{
    CStringArray parts;
    parts.Add("a");
    parts.Add(TriStateLetter(m_nMode));
    parts.Add(IntToText(m_nMaximum));
    parts.Add(EncodeStringList(m_items));
    text = EncodeStringList(parts);
}

BOOL CRecentList::FromText(const char* text)
{
    m_items.RemoveAll();
    m_nMaximum = DefaultMaximum;
    CStringArray parts;
    // Four parts: one more is read so that a longer text shows.
    if (!DecodeStringList(text, parts, 5) || parts.GetSize() != 4 || parts[0] != "a")
        return FALSE;
    int mode = 0;
    if (!TextToTriState(parts[1], &mode))
        return FALSE;
    m_nMode = mode;
    int maximum = 0;
    if (!TextToInt32(parts[2], &maximum) || maximum <= 0)
        return FALSE;
    // As in the registry form, no list keeps more than the default maximum.
    m_nMaximum = std::min(maximum, static_cast<int>(DefaultMaximum));
    // One item more than the maximum is read, so that a list longer than its maximum is
    // still refused, without making the rest of its items.
    if (!DecodeStringList(parts[3], m_items, m_nMaximum + 1))
        return FALSE;
    return m_items.GetSize() <= m_nMaximum;
}

void CRecentList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_nMode << m_nMaximum;
        m_items.Serialize(ar);
        return;
    }
    int mode = 0, maximum = 0;
    ar >> mode >> maximum;
    CStringArray items;
    items.Serialize(ar);
    // A stored list that breaks its own limit is damage, not something to trim silently.
    if (maximum < 1 || items.GetSize() > maximum)
        AfxThrowArchiveException(CArchiveException::badIndex);
    m_nMode = mode;
    m_nMaximum = maximum;
    m_items.Copy(items);
}

void CRecentList::InsertIntoMenu(CMenuEx& menu, UINT firstId) const
{
    for (int i = 0; i < m_items.GetSize(); ++i) {
        CString label = m_items[i];
        label.Replace("&", "&&");
        menu.InsertItem(static_cast<UINT>(i), MF_BYPOSITION | MF_STRING, firstId + static_cast<UINT>(i), label);
    }
}
