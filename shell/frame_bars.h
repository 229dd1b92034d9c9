// What the main frame shows in its bars beyond their buttons: the tutorial entries of the
// Help menu, the popup menus that open under a drop-down button, the two
// toolbar customisation commands and the status bar's clock.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/geometry.h"
#include "platform/collections/containers.h"
#include "ui/commands/command_object.h"
#include "ui/commands/custom_toolbar.h"

class CMenuEx;
class CPopupMenuEx;
class CToolBar;

constexpr UINT IDR_LARGE_TOOLBAR = 103;
constexpr UINT IDR_SMALL_TOOLBAR = 104;
constexpr UINT ID_LARGE_TOOLBAR_BAR = 0xE800;
constexpr UINT ID_SMALL_TOOLBAR_BAR = 90;
constexpr UINT ID_CUSTOMISE_LARGE_TOOLBAR = 33126;
constexpr UINT ID_CUSTOMISE_SMALL_TOOLBAR = 33127;
constexpr UINT ID_INDICATOR_CLOCK = 33193;
constexpr UINT ID_HELP_FAQ_ITEM = 33183;

// Puts the tutorial entries into the Help popup before "Frequently Asked Questions...":
// one tutorial as the item "Tutorial - " and its title (command 34300), two or more as a
// "Tutorial" submenu of titles (34300 onwards). Nothing when there are none or when the
// entry is there already. A file whose name gives no title gets no entry.
void AddTutorialEntries(CMenuEx& helpPopup, const CStringArray& tutorialFiles);

// The popup under a drop-down button: placed at the button's bottom-left corner (screen
// coordinates), owned by the frame.
void PlacePopupUnderButton(CPopupMenuEx& menu, CWnd* owner, const RECT& buttonRect);
// Tracks the popup and answers the index of the chosen item (its command less the first
// item's), or -1 when nothing was chosen or the menu is empty. While the menu is open,
// first..last is the range of commands the frame enables (its items have no handlers).
int ChooseFromPopupMenu(CPopupMenuEx& menu, const RECT& buttonRect, UINT& rangeFirst, UINT& rangeLast);

// The clock pane's text: the time of day now, as the program writes times ("%02d:%02d" in
// 24-hour mode, else "7:05pm").
CString CurrentClockText();

// Customise the large (33126) or the small (33127) toolbar: available while the bar is
// shown and docked; runs the toolbar's own customisation dialog.
class CCustomiseToolbarCommand : public CCommandObject {
public:
    CCustomiseToolbarCommand(CCmdTarget* owner, UINT id, CToolBar* toolbar)
        : CCommandObject(owner, id), m_pToolBar(toolbar)
    {
    }
    BOOL IsEnabled() override;
    void Execute() override;
    CToolBar* m_pToolBar;
};
