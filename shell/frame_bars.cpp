#include "shell/frame_bars.h"

#include "platform/controls/toolbar.h"
#include "platform/menus/menu.h"
#include "shell/help.h"
#include "ui/commands/menu_ex.h"
#include "values/dates/time_of_day.h"

#include <cstdio>

const TOOLBUTTONDEF g_largeToolbarButtons[] = {
    {33212, kToolButtonDropDown, 33213}, // go back to the previous record
    {33218, kToolButtonDropDown, 33219}, // go forward to the next record
    {33205, kToolButtonDropDown, 33206}, // recently used e-mail addresses
    {33207, kToolButtonDropDown, 33208}, // recently visited web sites
    {0, kToolButtonSeparator, 0},
    {57603, 0, 0}, // save the database
    {33282, 0, 0}, // print report
    {0, kToolButtonSeparator, 0},
    {33192, 0, 0}, // index wizard
    {0, kToolButtonSeparator, 0},
    {33180, 0, 0}, // go to animals
    {33182, 0, 0}, // go to contacts
    {35226, 0, 0}, // go to matings
    {35225, 0, 0}, // go to vaccination records
    {35229, 0, 0}, // go to vet records
    {35228, 0, 0}, // go to trial matings
    {33181, 0, 0}, // go to appointments and tasks
    {35224, 0, 0}, // go to accounts
    {35227, 0, 0}, // go to show records
    {0, kToolButtonSeparator, 0},
    {33211, 0, 0}, // add record
    {33229, 0, 0}, // update record
    {33215, 0, 0}, // delete record
    {33224, 0, 0}, // search
    {33222, 0, 0}, // find
    {33217, 0, 0}, // find next record
    {33221, 0, 0}, // power find
    {0, kToolButtonSeparator, 0},
    {33163, kToolButtonDropDown, 33165}, // print the displayed form
    {33153, 0, 0},                       // copy the form to the clipboard
    {33167, 0, 0},                       // save the form as
    {0, kToolButtonSeparator, 0},
    {33158, 0, 0}, // new form
    {33154, 0, 0}, // design mode
    {0, kToolButtonSeparator, 0},
    {57667, 0, 0}, // help topics
    {57664, 0, 0}, // about the program
    {33188, 0, 0}, // visit the program's web site
};
const int g_largeToolbarButtonCount = sizeof(g_largeToolbarButtons) / sizeof(g_largeToolbarButtons[0]);

const UINT g_largeToolbarHidden[] = {33205, 33207, 57603, 33282, 33192, 33180, 33182, 35226, 35225, 35229, 35228,
                                     33181, 35224, 35227, 33215, 33221, 33153, 33167, 33158, 33154, 57664};
const int g_largeToolbarHiddenCount = sizeof(g_largeToolbarHidden) / sizeof(g_largeToolbarHidden[0]);

const TOOLBUTTONDEF g_smallToolbarButtons[] = {
    {33212, kToolButtonDropDown, 33213}, // go back
    {33218, kToolButtonDropDown, 33219}, // go forward
    {33205, kToolButtonDropDown, 33206}, // recently used e-mail addresses
    {33207, kToolButtonDropDown, 33208}, // recently visited web sites
    {0, kToolButtonSeparator, 0},
    {57600, 0, 0}, // new database
    {57601, 0, 0}, // open a database
    {57603, 0, 0}, // save the database
    {33282, 0, 0}, // print report
    {33119, 0, 0}, // report layouts
    {33277, 0, 0}, // export to a text file
    {33111, 0, 0}, // autocompletion terms
    {35287, 0, 0}, // detect database inconsistencies
    {57665, 0, 0}, // exit
    {0, kToolButtonSeparator, 0},
    {33192, 0, 0}, // index wizard
    {33190, 0, 0}, // record selection criteria
    {33191, 0, 0}, // sort order
    {33189, 0, 0}, // displayed columns
    {0, kToolButtonSeparator, 0},
    {33180, 0, 0}, // go to animals
    {33182, 0, 0}, // go to contacts
    {35226, 0, 0}, // go to matings
    {35225, 0, 0}, // go to vaccination records
    {35229, 0, 0}, // go to vet records
    {35228, 0, 0}, // go to trial matings
    {33181, 0, 0}, // go to appointments and tasks
    {35224, 0, 0}, // go to accounts
    {35227, 0, 0}, // go to show records
    {0, kToolButtonSeparator, 0},
    {33211, 0, 0}, // add record
    {33210, 0, 0}, // duplicate record
    {33229, 0, 0}, // update record
    {33215, 0, 0}, // delete record
    {33216, 0, 0}, // delete records
    {33224, 0, 0}, // search
    {33237, 0, 0}, // search and tag
    {33222, 0, 0}, // find
    {33217, 0, 0}, // find next record
    {33221, 0, 0}, // power find
    {0, kToolButtonSeparator, 0},
    {33241, 0, 0}, // tag record
    {33242, 0, 0}, // tag all records
    {33243, 0, 0}, // tag all records in the index
    {33245, 0, 0}, // untag all records
    {33246, 0, 0}, // untag all records in the index
    {0, kToolButtonSeparator, 0},
    {33233, 0, 0}, // go to the first tagged record
    {33236, 0, 0}, // go to the previous tagged record
    {33235, 0, 0}, // go to the next tagged record
    {33234, 0, 0}, // go to the last tagged record
    {0, kToolButtonSeparator, 0},
    {33163, kToolButtonDropDown, 33165}, // print the displayed form
    {33153, 0, 0},                       // copy the form to the clipboard
    {33167, 0, 0},                       // save the form as
    {0, kToolButtonSeparator, 0},
    {33158, 0, 0}, // new form
    {33166, 0, 0}, // form properties
    {33154, 0, 0}, // design mode
    {0, kToolButtonSeparator, 0},
    {35191, 0, 0}, // genetics
    {35200, 0, 0}, // animal highlight styles
    {35193, 0, 0}, // vaccination types
    {35192, 0, 0}, // income types
    {35190, 0, 0}, // expense types
    {35202, 0, 0}, // tax codes
    {0, kToolButtonSeparator, 0},
    {33121, 0, 0}, // printer and paper configurations
    {33114, 0, 0}, // label sheet types
    {33125, 0, 0}, // text styles
    {33116, 0, 0}, // message prompts
    {33120, 0, 0}, // preferences
    {33126, 0, 0}, // customise the large toolbar
    {33127, 0, 0}, // customise the small toolbar
    {0, kToolButtonSeparator, 0},
    {57667, 0, 0}, // help topics
    {33187, 0, 0}, // tip of the day
    {34300, 0, 0}, // run the first tutorial
    {33183, 0, 0}, // frequently asked questions
    {57664, 0, 0}, // about the program
    {33188, 0, 0}, // visit the program's web site
    {33185, 0, 0}, // send a mail message to the program's maker
};
const int g_smallToolbarButtonCount = sizeof(g_smallToolbarButtons) / sizeof(g_smallToolbarButtons[0]);

const UINT g_smallToolbarHidden[] = {33212, 33218, 57603, 33119, 33277, 57665, 33211, 33210, 33229, 33216,
                                     33224, 33237, 33222, 33217, 33163, 33166, 35191, 35200, 35193, 35192,
                                     35190, 35202, 33114, 33116, 33126, 33127, 57667, 33188, 33185};
const int g_smallToolbarHiddenCount = sizeof(g_smallToolbarHidden) / sizeof(g_smallToolbarHidden[0]);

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
    const UINT first = static_cast<UINT>(menu.m_items.front()->m_nID);
    const UINT last = static_cast<UINT>(menu.m_items.back()->m_nID);
    if (last < first)
        return -1;
    rangeFirst = first;
    rangeLast = last;
    TPMPARAMS params{};
    params.cbSize = sizeof(params);
    params.rcExclude = buttonRect;
    const UINT chosen = menu.TrackEx(TPM_VERTICAL | TPM_RETURNCMD, &params);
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
