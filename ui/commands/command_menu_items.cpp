#include "ui/commands/command_menu_items.h"

#include "ui/commands/menu_ex.h"

#include <cstdarg>

CQueryCmdUI::CQueryCmdUI(UINT commandId, CCmdTarget* target)
{
    m_nID = commandId;
    m_nIndex = 0;
    if (target)
        DoUpdate(target, FALSE);
}

void CQueryCmdUI::Enable(BOOL on) { m_bEnabled = on; }

void CQueryCmdUI::SetCheck(int state) { m_nCheck = state; }

void CQueryCmdUI::SetRadio(BOOL on)
{
    m_nCheck = on;
    m_bRadio = TRUE;
}

void CQueryCmdUI::SetText(LPCSTR text)
{
    if (text && *text)
        m_strText = text;
    else
        m_strText.Empty();
}

BOOL AppendCommandMenuItem(CMenuEx* menu, UINT commandId, int iconSource, int iconCommand, CCmdTarget* target,
                           const char* text)
{
    if (!menu)
        return FALSE;
    CQueryCmdUI state(commandId, target);
    CString itemText = state.m_strText;
    if (itemText.IsEmpty() && text && *text)
        itemText = text;
    if (itemText.IsEmpty())
        return FALSE;
    if (!menu->AppendItem(0, commandId, itemText, iconSource, iconCommand))
        return FALSE;
    menu->EnableMenuItem(commandId, MF_BYCOMMAND | (state.m_bEnabled ? MF_ENABLED : MF_GRAYED));
    if (state.m_nCheck != 0) {
        if (state.m_bRadio)
            menu->CheckMenuRadioItem(commandId, commandId, commandId, MF_BYCOMMAND);
        else
            menu->CheckMenuItem(commandId, MF_BYCOMMAND | MF_CHECKED);
    }
    return TRUE;
}

BOOL AppendCommandMenuItemFmt(CMenuEx* menu, UINT commandId, int iconSource, int iconCommand, CCmdTarget* target,
                              const char* format, ...)
{
    CString text;
    if (format) {
        va_list args;
        va_start(args, format);
        text = CString(std::string_view(VlFormatV(format, args)));
        va_end(args);
    }
    return AppendCommandMenuItem(menu, commandId, iconSource, iconCommand, target,
                                 format ? text.GetString() : nullptr);
}

void UpdateMenuFromCommandUI(CMenuEx* menu, CCmdTarget* target)
{
    if (!menu)
        return;
    for (int pos = 0; pos < menu->GetMenuItemCount(); ++pos) {
        if (CMenuEx* sub = menu->GetSubMenu(pos)) {
            UpdateMenuFromCommandUI(sub, target);
            continue;
        }
        if (menu->GetMenuState(static_cast<UINT>(pos), MF_BYPOSITION) & MF_SEPARATOR)
            continue;
        const UINT id = menu->GetMenuItemID(pos);
        CQueryCmdUI state(id, target);
        if (!state.m_strText.IsEmpty())
            menu->ModifyItem(static_cast<UINT>(pos), MF_BYPOSITION, id, state.m_strText, -1, -1);
        menu->EnableMenuItem(static_cast<UINT>(pos), MF_BYPOSITION | (state.m_bEnabled ? MF_ENABLED : MF_GRAYED));
    }
}
