// A view's table of context commands: the items of a record's context menu that act on
// another record carry the number of an entry (command, register position, record), and
// the view routes the chosen item's command to that record. The view owns the table and
// empties it whenever it builds a new menu.
#pragma once

#include "platform/base/types.h"

#include <vector>

class CCmdUI;
class CRegisterSet;

class CContextCommandTable {
public:
    struct Entry {
        UINT command = 0;
        int reg = -1;
        LONG record = -1;
    };
    // The ids the table hands out start here, above every fixed command id of the
    // program, so that an item of a menu built from an older table can never run a
    // different command: it is either one of this table's entries or none.
    static constexpr UINT kFirstId = 55000;

    virtual ~CContextCommandTable() = default;
    // Appends an entry; the result (kFirstId for the first) is the menu item's id.
    UINT AddRelatedRecordsEntry(UINT command, int reg, LONG record);
    // The entry of a menu item id; null for an id the table did not give.
    const Entry* GetEntry(UINT id) const;
    int GetCount() const { return int(m_entries.size()); }
    // The last id given (kFirstId - 1 while the table is empty).
    UINT GetLastId() const { return kFirstId - 1 + UINT(m_entries.size()); }
    void RemoveAll() { m_entries.clear(); }
    // Routes the entry's command (or its update request, with pCmdUI) to its record in the
    // document's register; false when the entry is unknown or nothing took it.
    BOOL RouteCommand(CRegisterSet* doc, UINT id, CCmdUI* pCmdUI = nullptr) const;

private:
    std::vector<Entry> m_entries;
};
