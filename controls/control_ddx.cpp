/*
 * Binds dialog controls with the default GUI font and exchanges the text of combo and list boxes
 * with a string. Font and rebuilding are applied only in the exchange that first gives the control
 * its window. The text exchanges work in two passes when loading: plain boxes first select by
 * prefix, then an exact match corrects that choice, and the fallback applies when there is none.
 * Boxes of the program's own classes skip the prefix pass.
 */
#include "controls/control_ddx.h"

#include "controls/item_boxes.h"
#include "platform/dialogs/ddx.h"
#include "platform/windows/messages.h"
#include "platform/windows/sysmetrics.h"

#include <algorithm>

namespace {

void SendGuiFont(CWnd& control)
{
    control.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetDefaultGuiFont(&control)), TRUE);
}

// The template's combo box cannot change to owner-drawn in place: a new window takes its
// rectangle, id and place in the tab order.
void RebuildOwnerDrawn(CItemComboBox& combo)
{
    CWnd* parent = combo.GetParent();
    if (!parent)
        return;
    // Style, neighbour, rectangle and id must all be read now, because the old window is destroyed
    // before the new one is created.
    const DWORD oldStyle = combo.GetStyle();
    CWnd* owner = CWnd::FromHandle(combo.GetSafeHwnd());
    CWnd* previous = owner ? owner->GetWindow(GW_HWNDPREV) : nullptr;
    CRect rect;
    combo.GetWindowRect(&rect);
    // GetWindowRect gives screen coordinates, while a child window is created in those of its
    // parent.
    parent->ScreenToClient(&rect);
    const UINT id = static_cast<UINT>(combo.GetDlgCtrlID());
    const int itemHeight = GetItemBoxItemHeight(parent);

    // The window's owner may be the platform's object with ours bound to it: destroy it
    // through the owner so that both let go.
    if (owner)
        owner->DestroyWindow();
    // If our object still has a window, the old one was not let go and no second one may be
    // created on it.
    if (combo.GetSafeHwnd())
        return;

    // The rectangle stays empty if the call fails, and the height is then not limited.
    CRect workArea(0, 0, 0, 0);
    SystemParametersInfo(SPI_GETWORKAREA, 0, &workArea, 0);
    // The height given to a drop-down combo box includes its list: 10 visible items of height 18
    // ask for 180.
    int dropHeight = itemHeight * std::max(combo.m_nVisibleItems, 0);
    if (workArea.Height() > 0)
        dropHeight = std::min(dropHeight, static_cast<int>(workArea.Height()));
    const CRect newRect(rect.left, rect.top, rect.right, rect.top + dropHeight);
    // The two owner-draw styles are alternatives, so the fixed one is removed when the variable
    // one is set.
    const DWORD style = (oldStyle | WS_VSCROLL | CBS_OWNERDRAWVARIABLE) & ~CBS_OWNERDRAWFIXED;
    if (!combo.Create(style, newRect, parent, id))
        return;
    // Tab order follows window order, so the box is put right behind its former predecessor; with
    // none, it goes to the front.
    combo.SetWindowPos(previous, newRect.left, newRect.top, newRect.Width(), newRect.Height(), SWP_SHOWWINDOW);
}

// The class library's loading of a box by text: the first item beginning with the text,
// else (combo box) the text itself, which only a box with an edit takes. A miss changes no
// selection.
void LoadByPrefix(CWnd* box, bool comboBox, const CString& text)
{
    const UINT selectString = comboBox ? CB_SELECTSTRING : LB_SELECTSTRING;
    // Both messages return a negative value on a miss; starting at -1 searches the box from its
    // first item.
    if (box->SendMessage(selectString, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.GetString())) < 0 &&
        comboBox)
        box->SetWindowText(text);
}

bool Between(int fallback, int count) { return fallback >= 0 && fallback < count; }

} // namespace

void DDX_ControlFont(CDataExchange* pDX, int nIDC, CWnd& control)
{
    // Must be asked before DDX_Control, which is what attaches the window.
    const bool had = control.GetSafeHwnd() != nullptr;
    DDX_Control(pDX, nIDC, control);
    if (!had && control.GetSafeHwnd())
        SendGuiFont(control);
}

void DDX_ControlDlgFont(CDataExchange* pDX, int nIDC, CItemComboBox& combo)
{
    const bool had = combo.GetSafeHwnd() != nullptr;
    DDX_Control(pDX, nIDC, combo);
    if (had || !combo.GetSafeHwnd())
        return;
    SendGuiFont(combo);
    if (combo.m_bKeepRecords)
        RebuildOwnerDrawn(combo);
}

void DDX_ComboText(CDataExchange* pDX, int nIDC, CString& text, int fallback)
{
    CWnd* window = CWnd::FromHandle(pDX->PrepareCtrl(nIDC));
    CItemComboBox* item = GetItemComboBox(window);
    // Loading does nothing here for a box with records; SelectText does that work further down.
    if (item && item->m_bKeepRecords) {
        if (pDX->m_bSaveAndValidate)
            text = item->GetSelectedText();
    } else if (pDX->m_bSaveAndValidate) {
        DDX_CBString(pDX, nIDC, text);
    } else if (window) {
        LoadByPrefix(window, true, text);
    }
    // Runs in both directions, so loading trims the caller's string as well.
    text.Trim();
    if (pDX->m_bSaveAndValidate || !window)
        return;
    if (item) {
        item->SelectText(text, fallback);
        return;
    }
    // Corrects the prefix pass: with the items "Carbon" and "Car", the text "Car" first selects
    // "Carbon" and is moved to "Car" here.
    const int found = static_cast<int>(
        window->SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.GetString())));
    if (found >= 0) {
        window->SendMessage(CB_SETCURSEL, WPARAM(found));
        return;
    }
    // The other combo box types have an edit, which can show a text that is not in the list.
    if ((window->GetStyle() & CBS_TYPEMASK) != CBS_DROPDOWNLIST) {
        window->SetWindowText(text);
        return;
    }
    if (Between(fallback, static_cast<int>(window->SendMessage(CB_GETCOUNT))))
        window->SendMessage(CB_SETCURSEL, 0);
}

void DDX_ListText(CDataExchange* pDX, int nIDC, CString& text, int fallback)
{
    CWnd* window = CWnd::FromHandle(pDX->PrepareCtrl(nIDC));
    CItemListBox* item = GetItemListBox(window);
    if (item) {
        if (pDX->m_bSaveAndValidate) {
            const int sel = static_cast<int>(window->SendMessage(LB_GETCURSEL));
            // With no selection the text becomes empty instead of keeping its former value.
            text = sel < 0 ? CString() : item->GetText(sel);
        }
    } else if (pDX->m_bSaveAndValidate) {
        DDX_LBString(pDX, nIDC, text);
    } else if (window) {
        LoadByPrefix(window, false, text);
    }
    text.Trim();
    if (pDX->m_bSaveAndValidate || !window)
        return;
    // For a box of the program's own class this is the only search, as no prefix pass ran for it.
    const int found = item ? item->FindStringExact(-1, text)
                           : static_cast<int>(window->SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                                  reinterpret_cast<LPARAM>(text.GetString())));
    if (found >= 0) {
        window->SendMessage(LB_SETCURSEL, WPARAM(found));
        return;
    }
    // A list box has no edit to show an unmatched text, so only the fallback remains. In an empty
    // box the test fails and nothing is sent.
    if (Between(fallback, static_cast<int>(window->SendMessage(LB_GETCOUNT))))
        window->SendMessage(LB_SETCURSEL, 0);
}
