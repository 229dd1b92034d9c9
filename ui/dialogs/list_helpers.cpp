/*
 * Gives list boxes and combo boxes one interface, and builds filling, searching, column sizing and
 * button-driven item actions on it. CListOrCombo sends the list or the combo form of a message, or
 * turns to the control's CItemRecords where it has them. The free functions take this wrapper by
 * value, but the copies act on the same window. CSelectionButtonLinks enables its linked buttons
 * from the current selection; RunItemAction collects an action's answers first, then changes the
 * list and refreshes the extent and the buttons.
 */
#include "ui/dialogs/list_helpers.h"

#include "core/text/string_helpers.h"
#include "platform/controls/control_messages.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"
#include "platform/windows/messages.h"
#include "platform/windows/wnd.h"
#include "ui/windows/window_measures.h"

#include <algorithm>

// ---- CListOrCombo ---------------------------------------------------------------------

LRESULT CListOrCombo::Send(UINT listMessage, UINT comboMessage, WPARAM wParam, LPARAM lParam) const
{
    // Without a live window the answer is LB_ERR, which is -1 like CB_ERR, so callers can test for
    // a negative result whichever control they hold.
    CWnd* control = GetControl();
    if (!control || !control->GetSafeHwnd())
        return LB_ERR;
    return control->SendMessage(m_pList ? listMessage : comboMessage, wParam, lParam);
}

CItemRecords* CListOrCombo::Records() const { return dynamic_cast<CItemRecords*>(GetControl()); }

// FALSE for every combo box. The callers rely on this when they send a list-only message with 0 as
// its combo counterpart.
BOOL CListOrCombo::IsMultipleSelection() const
{
    return m_pList && (m_pList->GetStyle() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}

// The list styles serve for combo boxes too: the fixed and variable owner-draw bits have the same
// values in both families.
BOOL CListOrCombo::IsOwnerDrawn() const
{
    CWnd* control = GetControl();
    return control && (control->GetStyle() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}

// An owner-drawn control without the HASSTRINGS style stores only a data word for each item, so
// asking it for text would not yield a string. Controls that keep records can give a text whatever
// their style.
BOOL CListOrCombo::HasStrings() const
{
    if (KeepsItemRecords() || !IsOwnerDrawn())
        return TRUE;
    return (GetControl()->GetStyle() & (m_pList ? LBS_HASSTRINGS : CBS_HASSTRINGS)) != 0;
}

BOOL CListOrCombo::KeepsItemRecords() const
{
    CItemRecords* records = Records();
    return records && records->KeepsItemRecords();
}

int CListOrCombo::GetExtentMargin() const { return KeepsItemRecords() ? 20 : 0; }

int CListOrCombo::GetCount() const { return static_cast<int>(Send(LB_GETCOUNT, CB_GETCOUNT)); }
int CListOrCombo::GetCurSel() const { return static_cast<int>(Send(LB_GETCURSEL, CB_GETCURSEL)); }
int CListOrCombo::SetCurSel(int index) { return static_cast<int>(Send(LB_SETCURSEL, CB_SETCURSEL, WPARAM(index))); }
int CListOrCombo::GetTopIndex() const { return static_cast<int>(Send(LB_GETTOPINDEX, CB_GETTOPINDEX)); }
int CListOrCombo::SetTopIndex(int index)
{
    return static_cast<int>(Send(LB_SETTOPINDEX, CB_SETTOPINDEX, WPARAM(index)));
}
int CListOrCombo::GetItemHeight(int index) const
{
    return static_cast<int>(Send(LB_GETITEMHEIGHT, CB_GETITEMHEIGHT, WPARAM(index)));
}

void CListOrCombo::GetClientRect(RECT* rect) const
{
    if (CWnd* control = GetControl())
        control->GetClientRect(rect);
}

CFont* CListOrCombo::GetFont() const
{
    CWnd* control = GetControl();
    return control ? control->GetFont() : nullptr;
}

void CListOrCombo::SetRedraw(BOOL redraw)
{
    if (CWnd* control = GetControl())
        control->SetRedraw(redraw);
}

void CListOrCombo::Invalidate()
{
    if (CWnd* control = GetControl())
        control->Invalidate();
}

void CListOrCombo::SetHorizontalExtent(int width)
{
    Send(LB_SETHORIZONTALEXTENT, CB_SETHORIZONTALEXTENT, WPARAM(width + GetExtentMargin()));
}

// The default is returned only when nothing is selected. Testing the selection first keeps a
// failed query, which would read as a data word of all ones, from passing for data.
DWORD_PTR CListOrCombo::GetSelectedItemData(DWORD_PTR defaultValue) const
{
    int sel = GetCurSel();
    return sel < 0 ? defaultValue : GetItemData(sel);
}

void* CListOrCombo::GetSelectedItemDataPtr(void* defaultValue) const
{
    int sel = GetCurSel();
    return sel < 0 ? defaultValue : reinterpret_cast<void*>(GetItemData(sel));
}

CString CListOrCombo::GetText(int index) const
{
    if (CItemRecords* records = Records(); records && records->KeepsItemRecords())
        return records->GetItemRecordText(index);
    int length = GetTextLen(index);
    if (length <= 0)
        return CString();
    CString text;
    // One extra character for the terminating zero, which the length message does not count. The
    // copied length is then held between 0 and the length asked for, so an error yields an empty
    // text.
    char* buffer = text.GetBuffer(length + 1);
    LRESULT copied = Send(LB_GETTEXT, CB_GETLBTEXT, WPARAM(index), reinterpret_cast<LPARAM>(buffer));
    text.ReleaseBuffer(copied < 0 ? 0 : static_cast<int>(std::min<LRESULT>(copied, length)));
    return text;
}

int CListOrCombo::GetTextLen(int index) const
{
    if (CItemRecords* records = Records(); records && records->KeepsItemRecords())
        return records->GetItemRecordText(index).GetLength();
    return static_cast<int>(Send(LB_GETTEXTLEN, CB_GETLBTEXTLEN, WPARAM(index)));
}

int CListOrCombo::GetItemValue(int index) const
{
    CItemRecords* records = Records();
    return records ? records->GetItemValue(index) : -1;
}

DWORD_PTR CListOrCombo::GetItemData(int index) const
{
    if (CItemRecords* records = Records(); records && records->KeepsItemRecords())
        return records->GetItemRecordData(index);
    return static_cast<DWORD_PTR>(Send(LB_GETITEMDATA, CB_GETITEMDATA, WPARAM(index)));
}

int CListOrCombo::SetItemData(int index, DWORD_PTR data)
{
    if (CItemRecords* records = Records(); records && records->KeepsItemRecords())
        return records->SetItemRecordData(index, data);
    return static_cast<int>(Send(LB_SETITEMDATA, CB_SETITEMDATA, WPARAM(index), static_cast<LPARAM>(data)));
}

int CListOrCombo::DeleteItem(int index)
{
    return static_cast<int>(Send(LB_DELETESTRING, CB_DELETESTRING, WPARAM(index)));
}

// Any control with CItemRecords is emptied through it, whether or not it keeps records at the
// moment. Adding and inserting follow the same rule, whereas texts and data go there only while
// KeepsItemRecords holds.
void CListOrCombo::ResetContent()
{
    if (CItemRecords* records = Records()) {
        records->ResetItems();
        return;
    }
    Send(LB_RESETCONTENT, CB_RESETCONTENT);
}

// The value survives only in a control with CItemRecords; a plain one drops it. The returned index
// matters, since a sorted control chooses the place itself.
int CListOrCombo::AddItem(const char* text, int value)
{
    if (CItemRecords* records = Records())
        return records->AddItem(text, value);
    return static_cast<int>(Send(LB_ADDSTRING, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text ? text : "")));
}

int CListOrCombo::InsertItem(int index, const char* text, int value)
{
    if (CItemRecords* records = Records())
        return records->InsertItem(index, text, value);
    return static_cast<int>(
        Send(LB_INSERTSTRING, CB_INSERTSTRING, WPARAM(index), reinterpret_cast<LPARAM>(text ? text : "")));
}

// In a multiple-selection list, LB_SETSEL takes -1 as "all items". In a single-selection control
// -1 changes nothing here.
void CListOrCombo::SelectListItem(int index)
{
    if (IsMultipleSelection())
        Send(LB_SETSEL, 0, TRUE, index);
    else if (index != -1)
        SetCurSel(index);
}

// In a single-selection control another item's index leaves the selection alone; only the selected
// index or a negative one clears it.
void CListOrCombo::DeselectListItem(int index)
{
    if (IsMultipleSelection())
        Send(LB_SETSEL, 0, FALSE, index);
    else if (index < 0 || index == GetCurSel())
        SetCurSel(-1);
}

int CListOrCombo::GetSelectedCount() const
{
    // LB_GETSELCOUNT can answer -1 for an error, which is counted as no selection.
    if (IsMultipleSelection())
        return std::max(0, static_cast<int>(Send(LB_GETSELCOUNT, 0)));
    return GetCurSel() >= 0 ? 1 : 0;
}

int CListOrCombo::GetSelectedIndices(CArray<int, int>& indices) const
{
    indices.RemoveAll();
    if (!IsMultipleSelection()) {
        int sel = GetCurSel();
        if (sel >= 0)
            indices.Add(sel);
        return static_cast<int>(indices.GetSize());
    }
    int n = GetSelectedCount();
    if (n <= 0)
        return 0;
    std::vector<int> buffer(static_cast<std::size_t>(n));
    int got = static_cast<int>(Send(LB_GETSELITEMS, 0, WPARAM(n), reinterpret_cast<LPARAM>(buffer.data())));
    // Bounded by both counts: an error gives a negative got and so no indices, and nothing past
    // the buffer is read.
    for (int i = 0; i < got && i < n; ++i)
        indices.Add(buffer[static_cast<std::size_t>(i)]);
    return static_cast<int>(indices.GetSize());
}

// Looks only at the first and last entries of the index array, so it depends on ascending order.
// With five items and 0 and 2 selected, firstSelected is TRUE and lastSelected FALSE; with no
// selection both are FALSE.
void CListOrCombo::GetSelectionEnds(BOOL& firstSelected, BOOL& lastSelected) const
{
    firstSelected = lastSelected = FALSE;
    CArray<int, int> indices;
    if (GetSelectedIndices(indices) == 0)
        return;
    firstSelected = indices[0] == 0;
    lastSelected = indices[indices.GetSize() - 1] == GetCount() - 1;
}

// Text, value and data are read first because the deletion discards them. index + delta is a
// position in the shortened list: moving item 2 by 1 deletes it, old item 3 becomes 2, and
// insertion at 3 puts the moved item behind it. Returns the new index, or -1 on failure.
int CListOrCombo::MoveItem(int index, int delta, BOOL select)
{
    CString text = HasStrings() ? GetText(index) : CString();
    int value = KeepsItemRecords() ? GetItemValue(index) : -1;
    DWORD_PTR data = GetItemData(index);
    if (DeleteItem(index) < 0)
        return -1;
    int at = InsertItemWithData(*this, index + delta, text, value, data);
    if (at < 0)
        return -1;
    if (select)
        SelectListItem(at);
    return at;
}

// ---- Item functions -------------------------------------------------------------------

int AddItemWithData(CListOrCombo control, const char* text, int value, DWORD_PTR data)
{
    int index = control.AddItem(text, value);
    if (index < 0)
        return index;
    // An item that cannot take its data is removed again, so a caller never finds one without it.
    if (control.SetItemData(index, data) < 0) {
        control.DeleteItem(index);
        return -1;
    }
    return index;
}

int AddItemWithDataPtr(CListOrCombo control, const char* text, int value, void* data)
{
    return AddItemWithData(control, text, value, reinterpret_cast<DWORD_PTR>(data));
}

int InsertItemWithData(CListOrCombo control, int index, const char* text, int value, DWORD_PTR data)
{
    int at = control.InsertItem(index, text, value);
    if (at < 0)
        return at;
    if (control.SetItemData(at, data) < 0) {
        control.DeleteItem(at);
        return -1;
    }
    return at;
}

int InsertItemWithDataPtr(CListOrCombo control, int index, const char* text, int value, void* data)
{
    return InsertItemWithData(control, index, text, value, reinterpret_cast<DWORD_PTR>(data));
}

// Searches in a circle from the item after start, with start itself last: for start 2 of five
// items the order is 3, 4, 0, 1, 2. A start of -1 goes through the list once from the top.
int FindItemByData(CListOrCombo control, int start, DWORD_PTR data)
{
    int count = control.GetCount();
    for (int i = start + 1; i < count; ++i)
        if (control.GetItemData(i) == data)
            return i;
    for (int i = 0; i <= start && i < count; ++i)
        if (control.GetItemData(i) == data)
            return i;
    return -1;
}

// When no item matches, the selection stays as it was.
int SelectItemByData(CListOrCombo control, int start, DWORD_PTR data)
{
    int index = FindItemByData(control, start, data);
    if (index >= 0)
        control.SetCurSel(index);
    return index;
}

void EnsureListItemVisible(CListOrCombo control, int index)
{
    if (index < 0)
        return;
    // Held to at least 1, because an error or a zero height would otherwise spoil the division
    // below.
    int h = std::max(1, control.GetItemHeight(index));
    CRect client;
    control.GetClientRect(&client);
    int visible = std::max(1, client.Height() / h);
    int top = control.GetTopIndex();
    if (index < top)
        control.SetTopIndex(index);
    else if (index >= top + visible)
        control.SetTopIndex(index + 1 - visible);
}

namespace {
// Refills the control from strings, or from the keys of textMap when strings is null; with neither
// it ends up empty. The selection is restored by position, not by text. A failed addition empties
// the control and returns FALSE.
BOOL Fill(CListOrCombo control, const CStringArray* strings, const CArray<int, int>* values,
          const CMapStringToPtr* textMap, const CMapStringToPtr* valueMap, const CPtrArray* dataPointers,
          const CObArray* dataObjects, const CArray<DWORD_PTR, DWORD_PTR>* dataWords, CFont* font)
{
    CWnd* window = control.GetControl();
    if (!window)
        return FALSE;
    // Read before the reset, which loses the selection.
    const int remembered = control.GetCurSel();
    control.ResetContent();
    control.SetRedraw(FALSE);
    // A memory context measures as the control's would; a window's own exists only while
    // it paints.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont* oldFont = font ? dc.SelectObject(font) : nullptr;
    int widest = 0;
    // Common exit for a failed addition: redrawing has to be turned on again, and the caller's
    // font must leave the context before the context is destroyed.
    auto fail = [&] {
        control.ResetContent();
        control.SetRedraw(TRUE);
        if (font)
            dc.SelectObject(oldFont);
        return FALSE;
    };
    auto measure = [&](const CString& text) { widest = std::max(widest, static_cast<int>(dc.GetTextExtent(text).cx)); };

    if (strings) {
        for (INT_PTR i = 0; i < strings->GetSize(); ++i) {
            const CString& text = strings->GetAt(i);
            // A values array shorter than strings is allowed; the remaining items get -1.
            int value = values && i < values->GetSize() ? values->GetAt(i) : -1;
            measure(text);
            int index = control.AddItem(text, value);
            if (index < 0)
                return fail();
            // The data word defaults to the position in strings, which still identifies the source
            // entry when a sorted control places the item elsewhere. dataWords goes before
            // dataPointers, and that before dataObjects; an array too short for i passes the
            // choice on to the next.
            DWORD_PTR data = static_cast<DWORD_PTR>(i);
            if (dataWords && i < dataWords->GetSize())
                data = dataWords->GetAt(i);
            else if (dataPointers && i < dataPointers->GetSize())
                data = reinterpret_cast<DWORD_PTR>(dataPointers->GetAt(i));
            else if (dataObjects && i < dataObjects->GetSize())
                data = reinterpret_cast<DWORD_PTR>(dataObjects->GetAt(i));
            control.SetItemData(index, data);
        }
    } else if (textMap) {
        // A map has no defined order, so in an unsorted control the items appear in whatever order
        // the map yields them. Their data words are not set here.
        POSITION pos = textMap->GetStartPosition();
        while (pos) {
            CString key;
            void* unused = nullptr;
            textMap->GetNextAssoc(pos, key, unused);
            int value = -1;
            void* slot = nullptr;
            if (valueMap && valueMap->Lookup(key, slot))
                value = static_cast<int>(reinterpret_cast<INT_PTR>(slot));
            measure(key);
            if (control.AddItem(key, value) < 0)
                return fail();
        }
    }
    if (font)
        dc.SelectObject(oldFont);
    control.SetHorizontalExtent(widest + 4);
    control.Invalidate();
    int count = control.GetCount();
    // If the list shrank, the last item is taken: position 7 remembered with 5 items left selects
    // 4. No earlier selection or an empty list gives -1, which clears it.
    int select = remembered < 0 || count == 0 ? -1 : std::min(remembered, count - 1);
    control.SetCurSel(select);
    control.SetRedraw(TRUE);
    return TRUE;
}
} // namespace

BOOL FillListOrCombo(CListOrCombo control, const CStringArray* strings, const CArray<int, int>* values,
                     const CMapStringToPtr* textMap, const CMapStringToPtr* valueMap, const CPtrArray* dataPointers,
                     const CArray<DWORD_PTR, DWORD_PTR>* dataWords, CFont* font)
{
    return Fill(control, strings, values, textMap, valueMap, dataPointers, nullptr, dataWords, font);
}

BOOL FillListOrComboFromObArray(CListOrCombo control, const CStringArray* strings, const CArray<int, int>* values,
                                const CMapStringToPtr* textMap, const CMapStringToPtr* valueMap,
                                const CObArray* dataObjects, CFont* font)
{
    return Fill(control, strings, values, textMap, valueMap, nullptr, dataObjects, nullptr, font);
}

// The mean over the 52 unaccented letters, rounded down but at least 1, so that it can serve as a
// divisor.
int GetAverageCharWidth(CDC* dc)
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    int width = static_cast<int>(dc->GetTextExtent(kLetters, 52).cx) / 52;
    return std::max(1, width);
}

// Measures each tab-separated column over all items, sets the tab stops of a plain list box from
// the widest entries, and makes the horizontal extent match. It reads every item's text, so it has
// to run again after the contents change.
void UpdateListHorizontalExtent(CListOrCombo control)
{
    CWnd* window = control.GetControl();
    if (!window || !window->GetSafeHwnd())
        return;
    // The unit is the one the list converts its tab stops with: the dialog base width of
    // its font (rounded), so the extent ends where the last column's text ends.
    const int unit = std::max(1, static_cast<int>(LOWORD(GetControlBaseUnits(window))));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont* font = control.GetFont();
    CFont* oldFont = font ? dc.SelectObject(font) : nullptr;

    std::vector<int> widths;
    const int count = control.GetCount();
    for (int i = 0; i < count; ++i) {
        CStringArray parts;
        SplitStringAtChar(control.GetText(i), parts, '\t', SPLIT_TRIM, -1, '(', ')');
        // Items may have different numbers of columns; the table grows to the longest, with new
        // columns starting at width 0.
        if (widths.size() < static_cast<std::size_t>(parts.GetSize()))
            widths.resize(static_cast<std::size_t>(parts.GetSize()), 0);
        for (INT_PTR k = 0; k < parts.GetSize(); ++k)
            widths[static_cast<std::size_t>(k)] =
                std::max(widths[static_cast<std::size_t>(k)], static_cast<int>(dc.GetTextExtent(parts[k]).cx));
    }
    std::vector<int> stops(widths.size());
    // Tab stops are counted in quarters of the base unit and accumulate from the left; the added 4
    // leaves one base unit between columns. With unit 8 and widths 80 and 40 the stops are 44 and
    // 68, and the extent is 8 * 68 / 4 = 136 pixels.
    for (std::size_t k = 0; k < widths.size(); ++k)
        stops[k] = widths[k] * 4 / unit + 4 + (k > 0 ? stops[k - 1] : 0);
    // Combo boxes have no tab-stop message, and controls that keep item records are not sent one.
    if (control.IsListBox() && !stops.empty() && !control.KeepsItemRecords())
        window->SendMessage(LB_SETTABSTOPS, WPARAM(stops.size()), reinterpret_cast<LPARAM>(stops.data()));
    int extent = stops.empty() ? 0 : unit * stops.back() / 4;
    control.SetHorizontalExtent(extent + 2);
    if (font)
        dc.SelectObject(oldFont);
}

void AutoSizeListTabStops(CWnd* listBox) { UpdateListHorizontalExtent(CListOrCombo(listBox, nullptr)); }

// ---- Reordering actions ---------------------------------------------------------------

int CMoveItemUpAction::Run(int, const char*, int, DWORD_PTR) { return LIA_MOVE_UP; }

// Like its upward counterpart, it only reports what is wanted; RunItemAction makes the move once
// every selected item has been asked.
int CMoveItemDownAction::Run(int, const char*, int, DWORD_PTR) { return LIA_MOVE_DOWN; }

// ---- CSelectionButtonLinks ------------------------------------------------------------

void CSelectionButtonLinks::LinkButton(HWND button, int flags, int minCount)
{
    if (!::IsWindow(button))
        return;
    AddLink(button, flags, minCount);
    UpdateLinkedButtons();
}

// Neither checks the window nor touches the button: its state is set at the next update, and Apply
// skips handles that are no longer windows.
void CSelectionButtonLinks::AddLink(HWND button, int flags, int minCount) { m_links.push_back({minCount, flags, button}); }

void CSelectionButtonLinks::UpdateLinkedButtons()
{
    CListOrCombo control = GetControl();
    if (!control.GetControl())
        return;
    BOOL first = FALSE, last = FALSE;
    control.GetSelectionEnds(first, last);
    Apply(control.GetCount(), control.GetSelectedCount(), first, last);
}

// The list must hold minCount items before a button can be enabled. Flag 1 then asks for exactly
// one selected item and 2 for several; 4 forbids a selected first item and 8 a selected last one.
// Flags 0 ask for nothing more. With flags 5, a button is enabled for item 1 alone but not for
// item 0. Since 4 and 8 only take away, they enable nothing without 1 or 2.
void CSelectionButtonLinks::Apply(int count, int selected, BOOL firstSelected, BOOL lastSelected)
{
    for (const Link& link : m_links) {
        BOOL enabled = FALSE;
        if (count >= link.minCount) {
            enabled = link.flags == 0 || ((link.flags & 1) && selected == 1) || ((link.flags & 2) && selected > 1);
            if (((link.flags & 4) && firstSelected) || ((link.flags & 8) && lastSelected))
                enabled = FALSE;
        }
        if (::IsWindow(link.button))
            CWnd::FromHandle(link.button)->EnableWindow(enabled);
    }
}

// Works in two phases: the action is run for every selected item while the indices still hold, and
// only then is the list changed according to the saved answers.
void CSelectionButtonLinks::RunItemAction(CListItemAction* action)
{
    CListOrCombo control = GetControl();
    if (!action || !control.GetControl() || control.GetSelectedCount() == 0)
        return;
    CArray<int, int> indices;
    const int n = control.GetSelectedIndices(indices);
    const BOOL strings = control.HasStrings();
    const BOOL records = control.KeepsItemRecords();
    std::vector<int> flags(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        int index = indices[i];
        CString text = strings ? control.GetText(index) : CString();
        // The action must accept a null text for controls without strings and a value of -1 for
        // those without records. The text pointer is good only during the call, as the string
        // belongs to this loop pass.
        flags[static_cast<std::size_t>(i)] = action->Run(index, strings ? (const char*)text : nullptr,
                                                         records ? control.GetItemValue(index) : -1,
                                                         control.GetItemData(index));
    }
    // Backwards, so that a change leaves the lower indices still to come valid. Deleting 1 and 3
    // removes 3 first; moving 1 and 2 down takes 2 to 3, then 1 to 2.
    for (int i = n - 1; i >= 0; --i) {
        int index = indices[i];
        int f = flags[static_cast<std::size_t>(i)];
        if (f == LIA_DELETE) {
            control.DeleteItem(index);
        } else if (f == LIA_DELETE_SELECT_NEXT) {
            control.DeleteItem(index);
            int count = control.GetCount();
            // After the deletion the next item has the same index; if the last one went, the new
            // last item is selected.
            if (count > 0)
                control.SelectListItem(std::min(index, count - 1));
        } else if (f == LIA_DESELECT) {
            control.DeselectListItem(index);
        } else if (f & LIA_MOVE_DOWN) {
            control.MoveItem(index, 1, !(f & LIA_DESELECT));
        }
    }
    // Upward moves run forwards for the opposite reason: with 1 and 2 selected, 1 goes to 0 and
    // then 2 to 1. In reverse, moving 2 first would push item 1 out of the index saved for it.
    for (int i = 0; i < n; ++i) {
        int f = flags[static_cast<std::size_t>(i)];
        if (f & LIA_MOVE_UP)
            control.MoveItem(indices[i], -1, !(f & LIA_DESELECT));
    }
    // Done last, when texts and selection are final, since both calls read them back from the
    // control.
    UpdateListHorizontalExtent(control);
    UpdateLinkedButtons();
}

// With an action set the result is TRUE even when nothing was selected and nothing ran.
BOOL CSelectionButtonLinks::OnDoubleClick()
{
    if (!m_pDoubleClickAction)
        return FALSE;
    RunItemAction(m_pDoubleClickAction);
    return TRUE;
}

BOOL CSelectionButtonLinks::OnSelChange()
{
    UpdateLinkedButtons();
    return FALSE;
}
