// What the record types' menus share: an item's text from the item texts the types
// register, a submenu of command ids, and the "Linked Records" submenu that leads through a
// record's links (and the links of the records they name) to the commands of those records.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

#include <vector>

class CContextCommandTable;
class CMenu;
class CRecord;

// The registered item text of the command with its terms expanded; "Command <id>" when no
// type registered one.
CString RecordMenuItemText(UINT id);

// Appends the command (0: a separator) with its registered text.
void AppendRecordMenuItem(CMenu& menu, UINT id);

// Appends a submenu holding the commands (0 stands for a separator); the caption's terms
// are expanded.
void AppendRecordMenuPopup(CMenu& menu, const char* caption, const std::vector<UINT>& ids);

// Appends a separator when the menu holds anything.
void SeparateRecordMenu(CMenu& menu);

// One entry of a "Linked Records" submenu: a link field of the record and, when not 0, a
// link field of the record that link leads to; 0 and 0 is a separator.
struct LinkedRecordsEntry {
    int field, further;
};

// Appends the "Linked Records" submenu with one submenu per entry, each holding the
// commands of the record it names routed through the table to that record. An owner-drawn
// menu takes it as it is; a plain menu gets a copy, greyed when it is empty.
void AppendLinkedRecordsSubmenu(CRecord& record, CMenu& menu, CContextCommandTable* table,
                                const std::vector<LinkedRecordsEntry>& entries);

// Appends a submenu under the caption that the record fills with its own context commands
// (CRecord::BuildContextMenu with the flags), each routed through the table to that record.
// An owner-drawn menu takes it as it is, with the picture of iconCommand (-1: none); a plain
// menu gets a copy. FALSE when nothing was appended.
BOOL AppendRecordContextSubmenu(CRecord& record, CMenu& menu, CContextCommandTable* table, DWORD flags,
                                const char* caption, int iconCommand = -1);
