// Recently used items: texts (e-mail addresses, web sites) or paths, the most recent first,
// at most a set number of them. The list keeps itself in three forms: values under a
// registry key of its own, one compact-list text (for per-database settings) and the
// archive. It can also show its items at the top of a popup menu.
#pragma once

#include "core/storage/registry_key.h"
#include "platform/base/cstring.h"
#include "platform/collections/containers.h"

class CArchive;
class CMenuEx;

class CRecentList : public CRegistryPersistent {
    DECLARE_SERIAL(CRecentList)
public:
    // Mode 0 keeps texts as given; any other mode keeps paths, normalised.
    enum { TextsMode = 0, PathsMode = 1, DefaultMaximum = 9 };

    CRecentList();
    CRecentList(const CRecentList& other);
    CRecentList& operator=(const CRecentList& other);
    ~CRecentList() override;

    // Puts the text in front; an equal item further down moves up instead of repeating.
    void Add(const char* text);
    void RemoveAt(int index);

    BOOL Exchange(BOOL save, CRegistryKey& key) override;
    void ToText(CString& text) const;
    // FALSE on any fault; what was read up to the fault stays, so callers that need an
    // all-or-nothing load empty the list themselves.
    BOOL FromText(const char* text);
    void Serialize(CArchive& ar) override;

    // One item per entry, at the top of the menu, with ids firstId, firstId + 1, ...
    void InsertIntoMenu(CMenuEx& menu, UINT firstId) const;

    int GetCount() const { return m_items.GetSize(); }
    const CString& GetAt(int index) const { return m_items[index]; }

    int m_nMode = TextsMode;
    CStringArray m_items;
    int m_nMaximum = DefaultMaximum;
};
