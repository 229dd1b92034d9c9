// Inside the platform only: the popup windows that show a menu tree, shared by
// TrackPopupMenu (which waits for the choice) and the menu bar (whose drop-downs stay
// open while the program's loop runs, as a user expects of a menu bar).
#pragma once

#include "platform/menus/menu.h"

#include <QEvent>
#include <QPoint>
#include <QRect>

#include <vector>

class QWidget;

// One showing of a menu tree: hears how it ends and gets what happens outside it.
class VlMenuSession {
public:
    virtual ~VlMenuSession() = default;
    // The tree has closed (its windows are hidden): the command chosen, or 0.
    virtual void Finished(UINT id) = 0;
    // Mouse input that fell outside every popup of the tree (screen coordinates); true
    // when the session took it (a menu bar's own titles).
    virtual bool OutsideMouse(QEvent::Type, QPoint) { return false; }
    // Left (-1) or Right (+1) where the tree has nowhere to go; true when taken.
    virtual bool MoveAcross(int) { return false; }

    // Where the mouse press that opened the tree went down (screen), while that button is
    // held: a release after the pointer moved away from it, outside the menus, closes them;
    // a release where it went down (a click) leaves them open.
    bool m_hasPressOrigin = false;
    QPoint m_pressOrigin;
    // The owner hears WM_INITMENUPOPUP for each submenu and WM_MENUSELECT for the item under
    // the pointer (off for TPM_NONOTIFY).
    bool m_notify = true;
};

// Opens the popup of the menu at a screen point (kept on the screen), for the owner; with
// selectFirst the first item that can be chosen is highlighted (a menu opened by key).
// Null for an empty or unknown menu. The session must outlive the popup.
QWidget* VlOpenMenuPopup(HMENU hMenu, CWnd* pOwner, QPoint at, VlMenuSession* session, bool selectFirst);
// Hides the tree without telling its session and deletes it once its events are done.
void VlDismissMenuPopup(QWidget* popup);
// The highlighted item of the deepest open popup of the tree and that popup's menu; -1
// when none is highlighted.
int VlMenuPopupHotItem(QWidget* popup, HMENU* pMenu);

// What a popup of a shown menu tree shows (tests look at it as a user would).
struct VlMenuPopupView {
    QWidget* widget;
    HMENU menu;
    int hot;                  // the highlighted item, or -1
    std::vector<QRect> items; // each item's rectangle in the popup
};
// The popups shown now, each tree from its first popup to its deepest.
std::vector<VlMenuPopupView> VlShownMenuPopups();
