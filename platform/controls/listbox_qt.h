// The list box engine's state, for the combo box, which keeps a list box as its list.
// Included only by platform .cpp files.
#pragma once

#include "platform/windows/wnd.h"

#include <functional>
#include <string>
#include <vector>

// Item state of a combo box's selection field when it is owner-drawn.
constexpr UINT VL_ODS_COMBOBOXEDIT = 0x1000;

struct VlListItem {
    std::string text;
    ULONG_PTR data = 0;
    bool selected = false;
    int height = 0; // owner-drawn variable height only
};

struct VlListBoxState {
    std::vector<VlListItem> items;
    int sel = -1;    // single selection
    int caret = -1;  // the item with the focus
    int anchor = -1; // start of a shift-extended selection
    int top = 0;
    int itemHeight = 0; // fixed items; 0 until known
    bool heightFromOwner = false;
    int hExtent = 0;
    int hPos = 0;
    std::vector<int> tabStops; // dialog units; empty = every 32
    bool wantV = false, wantH = false;
    bool inLayout = false;
    bool redraw = true;
    bool hasFocus = false;

    // A combo box's list: notifications go to this function instead of the parent, and
    // owner-drawing speaks for the combo box (its type, id and window) to `drawOwner`.
    std::function<void(UINT code)> notify;
    CWnd* drawOwner = nullptr;
    UINT ctlType = 0;
    UINT ctlId = 0;
    HWND itemHwnd = nullptr;
};

// What a combo box's list tells its combo box besides the LBN_ codes: an item was clicked
// (also when it was already selected).
constexpr UINT VL_LBN_ITEMCLICKED = 0x7F01;

// A list box created with LBS_COMBOBOX and a VlListBoxState as its creation parameter
// takes the combo fields (notify, drawOwner, ctlType, ctlId, itemHwnd) from it before it
// measures anything, and never takes the focus.

// The state of a window of the "LISTBOX" class, or null.
VlListBoxState* VlListBoxStateOf(CWnd* wnd);
// Refits scroll bars and repaints after the state was changed from outside.
void VlListBoxRefresh(CWnd* wnd);
// The height of item i (the fixed height for fixed items).
int VlListBoxItemHeight(CWnd* wnd, int index);
// Draws item `index` into `rect` of `painter`, owner-drawn or plain as the list's style
// says; extraState adds to the owner-drawn item state (VL_ODS_COMBOBOXEDIT for a combo
// box's selection field, which never shows the focus of the list).
class QPainter;
class QRect;
void VlListBoxPaintItem(CWnd* wnd, QPainter& painter, const QRect& rect, int index, UINT extraState);
