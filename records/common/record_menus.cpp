#include "records/common/record_menus.h"

#include "platform/menus/menu.h"
#include "store/records/record.h"
#include "store/registers/context_command_table.h"
#include "ui/commands/menu_ex.h"

namespace {

// Copies the items of one of the program's owner-drawn menus into a plain menu, submenus
// as plain copies; the states (greyed empty submenus) go with them.
void CopyMenuItems(const CMenuEx& from, CMenu& to)
{
    for (int i = 0; i < from.GetMenuItemCount(); ++i) {
        // Items the menu draws itself carry their text in its records; plain items put in
        // by a record type (its own commands) carry it in the menu.
        CString text;
        const int own = from.IndexOfShownPosition(i);
        if (own >= 0)
            text = from.m_items[std::size_t(own)]->m_strText;
        else
            from.GetMenuString(UINT(i), text, MF_BYPOSITION);
        const UINT state = from.GetMenuState(UINT(i), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED);
        if (CMenuEx* sub = from.GetSubMenu(i)) {
            CMenu copy;
            copy.CreatePopupMenu();
            CopyMenuItems(*sub, copy);
            if (to.AppendMenu(MF_POPUP | MF_STRING | state, reinterpret_cast<UINT_PTR>(copy.GetSafeHmenu()), text))
                copy.Detach();
        } else if (from.GetMenuItemID(i) == 0) {
            to.AppendMenu(MF_SEPARATOR);
        } else {
            to.AppendMenu(MF_STRING | state, from.GetMenuItemID(i), text);
        }
    }
}

} // namespace

CString RecordMenuItemText(UINT id)
{
    CString text;
    if (!GetRegisteredMenuItemText(id, text))
        text.Format("Command %u", id);
    return ExpandMenuTerms(text);
}

void AppendRecordMenuItem(CMenu& menu, UINT id)
{
    if (id == 0)
        menu.AppendMenu(MF_SEPARATOR);
    else
        menu.AppendMenu(MF_STRING, id, RecordMenuItemText(id));
}

void AppendRecordMenuPopup(CMenu& menu, const char* caption, const std::vector<UINT>& ids)
{
    CMenu popup;
    popup.CreatePopupMenu();
    for (UINT id : ids)
        AppendRecordMenuItem(popup, id);
    if (menu.AppendMenu(MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup.GetSafeHmenu()),
                        ExpandMenuTerms(caption)))
        popup.Detach();
}

void SeparateRecordMenu(CMenu& menu)
{
    if (menu.GetMenuItemCount() > 0)
        menu.AppendMenu(MF_SEPARATOR);
}

void AppendLinkedRecordsSubmenu(CRecord& record, CMenu& menu, CContextCommandTable* table,
                                const std::vector<LinkedRecordsEntry>& entries)
{
    std::vector<DWORD> flat;
    for (const LinkedRecordsEntry& entry : entries) {
        flat.push_back(DWORD(entry.field));
        flat.push_back(DWORD(entry.further));
    }
    const int count = int(entries.size());
    const DWORD* pairs = flat.data();
    if (IsMenuEx(&menu)) {
        auto& ex = static_cast<CMenuEx&>(menu);
        CMenuEx* popup = ex.CreateSubMenu();
        record.AppendAssociatedRecordsMenu(*popup, table, count, pairs);
        record.AppendLinkedRecordsMenu(ex, popup);
        return;
    }
    CMenuEx linked;
    linked.CreatePopupMenu();
    record.AppendAssociatedRecordsMenu(linked, table, count, pairs);
    CMenu popup;
    popup.CreatePopupMenu();
    CopyMenuItems(linked, popup);
    const UINT state = popup.GetMenuItemCount() == 0 ? (MF_GRAYED | MF_DISABLED) : 0;
    if (menu.AppendMenu(MF_POPUP | MF_STRING | state, reinterpret_cast<UINT_PTR>(popup.GetSafeHmenu()),
                        "Linked Records"))
        popup.Detach();
}

BOOL AppendRecordContextSubmenu(CRecord& record, CMenu& menu, CContextCommandTable* table, DWORD flags,
                                const char* caption, int iconCommand)
{
    // The caption is the record's name: an "&" in it is a character, not an access key.
    CString text = caption ? caption : "";
    text.Replace("&", "&&");
    if (IsMenuEx(&menu)) {
        auto& ex = static_cast<CMenuEx&>(menu);
        CMenuEx* popup = ex.CreateSubMenu();
        record.BuildContextMenu(*popup, table, flags);
        if (ex.AppendSubMenu(MF_STRING, popup, text, -1, iconCommand))
            return TRUE;
        delete popup;
        return FALSE;
    }
    CMenuEx commands;
    commands.CreatePopupMenu();
    record.BuildContextMenu(commands, table, flags);
    CMenu popup;
    popup.CreatePopupMenu();
    CopyMenuItems(commands, popup);
    if (!menu.AppendMenu(MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup.GetSafeHmenu()), text))
        return FALSE;
    popup.Detach();
    return TRUE;
}
