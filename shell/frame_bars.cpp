/*
 * Adds tutorial entries to a menu, runs a popup beneath a button, formats the clock and opens
 * toolbar customisation. For a popup, PlacePopupUnderButton sets the position first;
 * ChooseFromPopupMenu then tracks the menu and lends the caller a command range while it is open.
 * The functions keep no state of their own between calls.
 */
#include "shell/frame_bars.h"

#include "platform/controls/toolbar.h"
#include "platform/menus/menu.h"
#include "shell/help.h"
#include "ui/commands/menu_ex.h"
#include "values/dates/time_of_day.h"

#include <cstdio>

void AddTutorialEntries(CMenuEx& helpPopup, const CStringArray& tutorialFiles)
{
    const int count = static_cast<int>(tutorialFiles.GetSize());
    if (count == 0)
        return;
    auto hasItem = [&helpPopup](const CString& text) {
        for (const CMenuExItem* item : helpPopup.m_items)
            if (item->m_strText == text)
                return true;
        return false;
    };
    if (count == 1) {
        const CString title = TutorialTitle(tutorialFiles[0]);
        if (title.IsEmpty())
            return;
        const CString text = "Tutorial - " + title;
        if (!hasItem(text))
            helpPopup.InsertItem(ID_HELP_FAQ_ITEM, MF_BYCOMMAND | MF_STRING, ID_TUTORIAL_FIRST, text, -1,
                                 static_cast<int>(ID_TUTORIAL_FIRST));
        return;
    }
    if (hasItem("Tutorial"))
        return;
    CMenuEx* sub = helpPopup.CreateSubMenu();
    if (!sub)
        return;
    // The command follows the file's position, not the item's: if the second of three files has no
    // title, the items get 34300 and 34302, and the command less 34300 still finds the file.
    for (int i = 0; i < count && i < MAX_TUTORIALS; ++i) {
        const CString title = TutorialTitle(tutorialFiles[i]);
        if (!title.IsEmpty())
            sub->AppendItem(MF_STRING, ID_TUTORIAL_FIRST + static_cast<UINT>(i), title, -1,
                            static_cast<int>(ID_TUTORIAL_FIRST));
    }
    helpPopup.InsertSubMenu(ID_HELP_FAQ_ITEM, MF_BYCOMMAND | MF_POPUP, sub, "Tutorial");
}

void PlacePopupUnderButton(CPopupMenuEx& menu, CWnd* owner, const RECT& buttonRect)
{
    // Screen coordinates: not relative to the owner.
    menu.m_bRelative = FALSE;
    menu.SetPosition(owner, buttonRect.left, buttonRect.bottom, 0);
}

int ChooseFromPopupMenu(CPopupMenuEx& menu, const RECT& buttonRect, UINT& rangeFirst, UINT& rangeLast)
{
    if (menu.m_items.empty())
        return -1;
    // The commands are taken to run upwards without gaps from first item to last: with 500 to 504,
    // choosing 502 answers 2.
    const UINT first = static_cast<UINT>(menu.m_items.front()->m_nID);
    const UINT last = static_cast<UINT>(menu.m_items.back()->m_nID);
    if (last < first)
        return -1;
    // Set before tracking, because TrackEx returns only once the menu has closed and the range is
    // needed while it is open.
    rangeFirst = first;
    rangeLast = last;
    TPMPARAMS params{};
    params.cbSize = sizeof(params);
    params.rcExclude = buttonRect;
    const UINT chosen = menu.TrackEx(TPM_VERTICAL | TPM_RETURNCMD, &params);
    // Ending one below the first (499 for 500) empties the range, so it no longer covers any
    // command.
    rangeLast = first - 1;
    if (chosen >= first && chosen <= last)
        return static_cast<int>(chosen - first);
    return -1;
}

CString CurrentClockText()
{
    TimeOfDay now;
    now.SetNow();
    return now.Format();
}

BOOL CCustomiseToolbarCommand::IsEnabled()
{
    if (!CCommandObject::IsEnabled() || !m_pToolBar || !m_pToolBar->GetSafeHwnd())
        return FALSE;
    return (m_pToolBar->GetStyle() & WS_VISIBLE) && !m_pToolBar->IsFloating();
}

void CCustomiseToolbarCommand::Execute()
{
    if (m_pToolBar && m_pToolBar->GetSafeHwnd())
        m_pToolBar->SendMessage(TB_CUSTOMIZE, 0, 0);
}
