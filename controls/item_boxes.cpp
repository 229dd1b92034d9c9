/*
 * Gives combo boxes and list boxes items that carry a text, an image and a caller's value, even
 * where the window itself stores no strings. Each window item holds as its item data the position
 * of a record in the box's record array, and every lookup, search, comparison and drawing goes
 * through that position. The shared helpers serve both classes through a table of message and
 * style numbers. With m_bKeepRecords off, the methods fall back to the plain base class behaviour.
 * The flag has to be settled before items are added, since it decides what the item data means.
 */
#include "controls/item_boxes.h"

#include "core/desktop/shared_drawing.h"
#include "core/process/shared_objects.h"
#include "platform/drawing/dc.h"
#include "platform/dialogs/dialog.h"
#include "platform/drawing/gdi.h"
#include "platform/windows/messages.h"
#include "ui/windows/layout_utils.h"

#include <algorithm>
#include <cstring>

// GetItemComboBox and GetItemListBox test the class with IsKindOf, which needs this runtime class
// information.
IMPLEMENT_DYNAMIC(CItemComboBox, CComboBox)
IMPLEMENT_DYNAMIC(CItemListBox, CListBox)

// ---- CItemRecordArray -----------------------------------------------------------------

int CItemRecordArray::Add(std::unique_ptr<CItemRecord> record)
{
    // Room grows by 32 records at a time: a full array of 32 is reserved up to 64 before the next
    // record goes in.
    if (m_records.size() == m_records.capacity())
        m_records.reserve(m_records.size() + 32);
    m_records.push_back(std::move(record));
    // The returned position is what the window item stores, so a record must keep its place for as
    // long as its item exists.
    return static_cast<int>(m_records.size()) - 1;
}

// Takes back the record of an item the window refused. Only the last one can go: removing one from
// the middle would shift the positions that other window items hold.
void CItemRecordArray::RemoveLast()
{
    if (!m_records.empty())
        m_records.pop_back();
}

// ---- Shared parts ---------------------------------------------------------------------

namespace {

// The messages and styles in which the two kinds of box differ.
struct BoxKind {
    // The order of these fields matters: the two tables below fill them by position, and as the
    // messages share one type, a swapped pair would still compile.
    UINT addString, insertString, deleteString, resetContent, getCount, getItemData, setItemData, getCurSel,
        setCurSel;
    DWORD sort, ownerFixed, ownerVariable, hasStrings;
};

// The list box values. LB_ and CB_ messages have different numbers, so a helper given the wrong
// table would send the window messages meant for the other control.
constexpr BoxKind kListKind{LB_ADDSTRING,    LB_INSERTSTRING, LB_DELETESTRING,    LB_RESETCONTENT,
                            LB_GETCOUNT,     LB_GETITEMDATA,  LB_SETITEMDATA,     LB_GETCURSEL,
                            LB_SETCURSEL,    LBS_SORT,        LBS_OWNERDRAWFIXED, LBS_OWNERDRAWVARIABLE,
                            LBS_HASSTRINGS};
constexpr BoxKind kComboKind{CB_ADDSTRING,    CB_INSERTSTRING, CB_DELETESTRING,    CB_RESETCONTENT,
                             CB_GETCOUNT,     CB_GETITEMDATA,  CB_SETITEMDATA,     CB_GETCURSEL,
                             CB_SETCURSEL,    CBS_SORT,        CBS_OWNERDRAWFIXED, CBS_OWNERDRAWVARIABLE,
                             CBS_HASSTRINGS};

// The const_cast lets the const lookups query the window, as SendMessage is not a const method.
LRESULT Send(const CWnd* wnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return const_cast<CWnd*>(wnd)->SendMessage(message, wParam, lParam);
}

int Count(const CWnd* wnd, const BoxKind& kind) { return static_cast<int>(Send(wnd, kind.getCount)); }

// Tells whether the window keeps item texts itself. A box that is not owner-drawn does so without
// further styles; an owner-drawn one does so only with the HASSTRINGS style. Without strings, the
// pointer argument of an add message is stored as the item data, which AddRecordItem makes use of.
bool WindowHasStrings(const CWnd* wnd, const BoxKind& kind)
{
    const DWORD style = wnd->GetStyle();
    return !(style & (kind.ownerFixed | kind.ownerVariable)) || (style & kind.hasStrings);
}

// Goes from a window index to its record in two steps: the item data gives the position, the
// position gives the record. In a sorted box the two numbers differ, so an index must not be used
// on the record array directly.
CItemRecord* RecordOfItem(const CWnd* wnd, const BoxKind& kind, const CItemRecordArray& records, int index)
{
    if (!wnd->GetSafeHwnd() || index < 0)
        return nullptr;
    const LRESULT data = Send(wnd, kind.getItemData, WPARAM(index));
    // The window answers -1 (LB_ERR or CB_ERR) for an index past its items; taken as a position,
    // that would become a huge unsigned number.
    if (data < 0)
        return nullptr;
    return records.GetAt(static_cast<DWORD_PTR>(data));
}

// Adds a record and its window item (at `index`, or in the box's order when index < 0).
// The window of an owner-drawn box without strings holds only the record's position, so a
// sorted one is kept in order here, by the box's comparison.
template <class Compare>
int AddRecordItem(CWnd* wnd, const BoxKind& kind, CItemRecordArray& records, int index, const char* text, int image,
                  Compare compare)
{
    if (!wnd->GetSafeHwnd())
        return -1;
    auto record = std::make_unique<CItemRecord>();
    record->m_nImage = image;
    record->m_strText = text ? text : "";
    // A copy of the text is kept because the record is moved into the array on the next line,
    // while the text is still needed for the window message.
    const CString recordText = record->m_strText;
    // The record goes in before the window item, since the comparison below looks both records up
    // by position and the item needs the position as its data.
    const int position = records.Add(std::move(record));
    int at;
    if (WindowHasStrings(wnd, kind)) {
        // With an index below 0 the window picks the place itself, by its own sort style, so the
        // place it answers is the one that must get the record position.
        at = static_cast<int>(index < 0 ? Send(wnd, kind.addString, 0, reinterpret_cast<LPARAM>(recordText.GetString()))
                                        : Send(wnd, kind.insertString, WPARAM(index),
                                               reinterpret_cast<LPARAM>(recordText.GetString())));
        // An item without its record position would point at the wrong record, so when the
        // position cannot be stored, the item is deleted and the whole call fails.
        if (at >= 0 && Send(wnd, kind.setItemData, WPARAM(at), LPARAM(position)) < 0) {
            Send(wnd, kind.deleteString, WPARAM(at));
            at = -1;
        }
    } else {
        // Finds the place for the new record in a sorted box. Say "Ant" and "Cat" are records 0
        // and 1 and "Bee" becomes record 2: "Ant" is not greater, "Cat" is, so "Bee" is inserted
        // at index 1 and the window's item data reads 0, 2, 1.
        if (index < 0 && (wnd->GetStyle() & kind.sort)) {
            const int n = Count(wnd, kind);
            // When no item is greater the new one goes to the end; since the test is strictly
            // greater, an equal text also lands behind those already there.
            index = n;
            for (int i = 0; i < n; ++i)
                if (compare(static_cast<DWORD_PTR>(Send(wnd, kind.getItemData, WPARAM(i))),
                            static_cast<DWORD_PTR>(position)) > 0) {
                    index = i;
                    break;
                }
        }
        // Without strings the message carries the position in place of a text pointer, and the
        // window keeps it as the item data.
        at = static_cast<int>(index < 0 ? Send(wnd, kind.addString, 0, LPARAM(position))
                                        : Send(wnd, kind.insertString, WPARAM(index), LPARAM(position)));
    }
    if (at < 0) {
        // No record may outlive a failed item.
        records.RemoveLast();
        return -1;
    }
    return at;
}

// The records' search: from start + 1 to the end, then from the first to start.
int FindRecord(const CWnd* wnd, const BoxKind& kind, const CItemRecordArray& records, int start, const char* text,
               bool prefix)
{
    // An empty text finds nothing; as a prefix it would otherwise match the first item looked at.
    if (!text || !*text || !wnd->GetSafeHwnd())
        return -1;
    const int n = Count(wnd, kind);
    if (n <= 0)
        return -1;
    const int length = static_cast<int>(std::strlen(text));
    // A start beyond the last item counts as the last one, so the search goes on from the top.
    if (start >= n)
        start = n - 1;
    for (int k = 0; k < n; ++k) {
        // With 4 items and start 1 the order is 2, 3, 0, 1, so the start item is looked at last
        // and is found again if it is the sole match. A negative start gives 0, 1, 2, 3.
        const int i = start < 0 ? k : (start + 1 + k) % n;
        const CItemRecord* record = RecordOfItem(wnd, kind, records, i);
        if (!record)
            return -1;
        const CString& t = record->m_strText;
        // A prefix search for "be" compares the first two characters, so "Bee" matches; the length
        // test first rules out texts shorter than the one sought.
        const bool match = prefix ? t.GetLength() >= length && t.Left(length).CompareNoCase(text) == 0
                                  : t.CompareNoCase(text) == 0;
        if (match)
            return i;
    }
    return -1;
}

// A null buffer just asks for the length. Otherwise the buffer needs room for the length plus the
// closing zero, which is copied too: 4 bytes for "Bee", with 3 returned.
int CopyRecordText(const CItemRecord* record, LPSTR buffer)
{
    if (!record)
        return -1;
    if (buffer)
        std::memcpy(buffer, record->m_strText.GetString(), static_cast<std::size_t>(record->m_strText.GetLength()) + 1);
    return record->m_strText.GetLength();
}

int CompareRecords(const CItemRecordArray& records, DWORD_PTR a, DWORD_PTR b)
{
    const CItemRecord* first = records.GetAt(a);
    const CItemRecord* second = records.GetAt(b);
    // A position without a record compares as equal, which leaves the order as it is.
    if (!first || !second)
        return 0;
    const int c = first->m_strText.CompareNoCase(second->m_strText);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// The index goes straight into the table, so it has to be a valid COLOR_ number.
COLORREF SysColour(int index) { return SystemColorTable.colors[index]; }

// One item of a box with records: background, then the image (its room kept even
// without one, so texts line up) and the text, then the focus frame.
void DrawRecordItem(CWnd* box, const CItemRecord* record, LPDRAWITEMSTRUCT dis, bool comboBox)
{
    CDC* dc = CDC::FromHandle(dis->hDC);
    if (!dc)
        return;
    const bool selected = (dis->itemState & ODS_SELECTED) != 0;
    const bool disabled = !box->IsWindowEnabled();
    COLORREF back = SysColour(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    COLORREF text = SysColour(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    UINT flags = FACE_NOPREFIX;
    // The disabled state overrides the text colour of a selected item. A combo box leaves the rest
    // to the face drawing through a flag, while a list box changes the background to match the
    // brush its OnChildNotify returns.
    if (disabled) {
        text = SysColour(COLOR_GRAYTEXT);
        if (comboBox)
            flags |= FACE_DISABLED;
        else
            back = SysColour(COLOR_BTNFACE);
    }
    const CRect r(dis->rcItem);
    dc->FillSolidRect(&r, back);
    // A null record is a normal case, such as a combo box with nothing selected: the background
    // and the focus frame are still drawn.
    if (record) {
        CFont* font = box->GetFont();
        CFont* oldFont = font ? dc->SelectObject(font) : nullptr;
        CFaceLayout face{};
        face.Init();
        // The image code is the image number times 256, so image 3 gives 768; any negative number
        // gives -1, for no image.
        const int code = record->m_nImage < 0 ? -1 : record->m_nImage * 256;
        face.SetImage(IDB_BUTTON_IMAGES, RGB(255, 0, 255), ITEM_IMAGE_WIDTH, 15, code, code);
        face.m_imageMarginX = ITEM_IMAGE_MARGIN;
        face.m_imageAlign = 4;
        face.m_labelAlign = 4;
        face.m_arrangement = 4;
        face.Draw(FaceDrawParams{dc, r.left, r.top, r.right, r.bottom, 0, 0, flags, record->m_strText, text, back, 0,
                                 FACE_NO_COLOUR});
        if (font)
            dc->SelectObject(oldFont);
    }
    if (dis->itemState & ODS_FOCUS)
        dc->DrawFocusRect(&r);
}

// The object that answers for the window (a pointer to another object of the same window
// may have been taken before the box was bound to it).
CWnd* ItemBoxObject(CWnd* window)
{
    // Looks the object up again by its window handle, then checks that it also has the
    // CItemRecords base. For a null window or an object of another kind the result is null.
    CWnd* object = window ? CWnd::FromHandle(window->GetSafeHwnd()) : nullptr;
    return dynamic_cast<CItemRecords*>(object) ? object : nullptr;
}

// Posted to a drop-down box to select its default text once the list is down.
constexpr UINT WM_SELECT_DEFAULT_TEXT = WM_USER + 25;

} // namespace

// The search starts at the window itself and climbs through its parents; a dialog that has no font
// is passed over in favour of one further out. Next come the shared GUI font, the window's own
// font and last the general dialog font.
CFont* GetDefaultGuiFont(CWnd* window)
{
    // The dialogs were laid out where the GUI font and a dialog's own font read alike; on
    // this desktop they are different faces, so a box inside a dialog takes the dialog's font
    // and reads as the edits beside it do. Elsewhere the shared GUI font stands.
    for (CWnd* w = window; w; w = w->GetParent()) {
        if (dynamic_cast<CDialog*>(w))
            if (CFont* font = w->GetFont())
                return font;
    }
    if (g_fontGui.GetSafeHandle())
        return &g_fontGui;
    if (window)
        if (CFont* font = window->GetFont())
            return font;
    return VlGetDialogFont();
}

// Measures the font in a memory device context, so no window needs to be painted. The result is
// never below 15: a font 13 high gives 15, one 18 high gives 18. Failure to make the context also
// gives 15.
int GetItemBoxItemHeight(CWnd* window)
{
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr))
        return 15;
    CFont* font = GetDefaultGuiFont(window);
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    // The old font goes back in before the context is destroyed, so that the shared font is no
    // longer selected anywhere.
    if (font)
        dc.SelectObject(old);
    return std::max(static_cast<int>(tm.tmHeight), 15);
}

// ItemBoxObject accepts both kinds of box, so the runtime class is checked before the cast; a list
// box gives null here.
CItemComboBox* GetItemComboBox(CWnd* window)
{
    CWnd* object = ItemBoxObject(window);
    return object && object->IsKindOf(RUNTIME_CLASS(CItemComboBox)) ? static_cast<CItemComboBox*>(object) : nullptr;
}

CItemListBox* GetItemListBox(CWnd* window)
{
    CWnd* object = ItemBoxObject(window);
    return object && object->IsKindOf(RUNTIME_CLASS(CItemListBox)) ? static_cast<CItemListBox*>(object) : nullptr;
}

// ---- CItemComboBox --------------------------------------------------------------------

CItemComboBox::CItemComboBox() : m_links(nullptr, this) {}
CItemComboBox::~CItemComboBox() = default;

BOOL CItemComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // m_bKeepRecords has to be set before Create, as the drawing style is chosen here. A caller
    // may add CBS_HASSTRINGS, and then the window keeps the texts beside the records.
    if (m_bKeepRecords)
        dwStyle |= CBS_OWNERDRAWVARIABLE;
    if (!CComboBox::Create(dwStyle, rect, pParentWnd, nID))
        return FALSE;
    SetFont(GetDefaultGuiFont(pParentWnd));
    return TRUE;
}

CItemRecord* CItemComboBox::RecordAt(int index) const { return RecordOfItem(this, kComboKind, m_records, index); }

int CItemComboBox::AddItem(const char* text, int image)
{
    if (!m_bKeepRecords)
        return CComboBox::AddString(text ? text : "");
    // The index -1 asks for the box's own order: sorted if the style says so, otherwise at the
    // end.
    return AddRecordItem(this, kComboKind, m_records, -1, text, image,
                         [this](DWORD_PTR a, DWORD_PTR b) { return CompareItem(a, b); });
}

int CItemComboBox::InsertItem(int index, const char* text, int image)
{
    if (!m_bKeepRecords)
        return CComboBox::InsertString(index, text ? text : "");
    // A negative index means the end here. It is turned into the item count because AddRecordItem
    // would take it as a request for sorted order.
    return AddRecordItem(this, kComboKind, m_records, index < 0 ? Count(this, kComboKind) : index, text, image,
                         [this](DWORD_PTR a, DWORD_PTR b) { return CompareItem(a, b); });
}

void CItemComboBox::ResetContent()
{
    // The window is emptied before the records go, so no window item is left holding a position in
    // an empty array.
    CComboBox::ResetContent();
    m_records.RemoveAll();
}

DWORD_PTR CItemComboBox::GetItemData(int index) const
{
    if (!m_bKeepRecords)
        return CComboBox::GetItemData(index);
    const CItemRecord* record = RecordAt(index);
    // The caller's value lives in the record, since the window's item data is taken by the record
    // position. A failed lookup gives -1, as the window message does, so a stored value of -1
    // looks the same as a failure.
    return record ? record->m_dwData : static_cast<DWORD_PTR>(-1);
}

int CItemComboBox::SetItemData(int index, DWORD_PTR value)
{
    if (!m_bKeepRecords)
        return CComboBox::SetItemData(index, value);
    CItemRecord* record = RecordAt(index);
    if (!record)
        return -1;
    // Written to the record and not to the window: replacing the window's item data would cut the
    // item off from its record.
    record->m_dwData = value;
    return index;
}

int CItemComboBox::GetLBText(int index, LPSTR buffer) const
{
    if (!m_bKeepRecords)
        return CComboBox::GetLBText(index, buffer);
    return CopyRecordText(RecordAt(index), buffer);
}

void CItemComboBox::GetLBText(int index, CString& text) const { text = GetLBText(index); }

CString CItemComboBox::GetLBText(int index) const
{
    if (!m_bKeepRecords) {
        CString text;
        // The length serves as a check of the index; a bad one leaves the text empty.
        if (CComboBox::GetLBTextLen(index) >= 0)
            CComboBox::GetLBText(index, text);
        return text;
    }
    const CItemRecord* record = RecordAt(index);
    return record ? record->m_strText : CString();
}

int CItemComboBox::GetLBTextLen(int index) const
{
    if (!m_bKeepRecords)
        return CComboBox::GetLBTextLen(index);
    const CItemRecord* record = RecordAt(index);
    return record ? record->m_strText.GetLength() : -1;
}

int CItemComboBox::GetItemImage(int index) const
{
    if (!m_bKeepRecords)
        return -1;
    const CItemRecord* record = RecordAt(index);
    return record ? record->m_nImage : -1;
}

int CItemComboBox::FindStringExact(int start, const char* text) const
{
    if (!m_bKeepRecords)
        return CComboBox::FindStringExact(start, text ? text : "");
    // With records, a null or empty text gives -1, whereas the plain box passes an empty text on
    // to the window.
    return FindRecord(this, kComboKind, m_records, start, text, false);
}

int CItemComboBox::FindString(int start, const char* text) const
{
    if (!m_bKeepRecords)
        return CComboBox::FindString(start, text ? text : "");
    return FindRecord(this, kComboKind, m_records, start, text, true);
}

int CItemComboBox::SelectString(int start, const char* text)
{
    if (!m_bKeepRecords)
        return CComboBox::SelectString(start, text ? text : "");
    const int found = FindRecord(this, kComboKind, m_records, start, text, true);
    if (found >= 0)
        SetCurSel(found);
    return found;
}

CString CItemComboBox::GetSelectedText() const
{
    const int sel = GetCurSel();
    return sel < 0 ? CString() : GetLBText(sel);
}

int CItemComboBox::GetImageWidth() const { return m_bKeepRecords ? ITEM_IMAGE_WIDTH + ITEM_IMAGE_MARGIN : 0; }

// Null counts as empty. The search starts at -1, so the first item equal to the whole text wins,
// without regard to case. In a box with records an empty text matches no item.
void CItemComboBox::SelectText(const char* text, int fallback)
{
    const char* wanted = text ? text : "";
    const int found = FindStringExact(-1, wanted);
    if (found >= 0) {
        SetCurSel(found);
        return;
    }
    if ((GetStyle() & CBS_TYPEMASK) == CBS_DROPDOWNLIST) {
        if (fallback >= 0 && fallback < GetCount())
            SetCurSel(0);
    } else {
        // A box with an edit field can show a text that is not in its list.
        SetWindowText(wanted);
    }
}

void CItemComboBox::DrawItem(LPDRAWITEMSTRUCT dis)
{
    if (!m_bKeepRecords) {
        CComboBox::DrawItem(dis);
        return;
    }
    // An itemID of -1 means there is no item to draw; the item data then holds no position and
    // must not be looked up.
    const CItemRecord* record =
        static_cast<int>(dis->itemID) < 0 ? nullptr : m_records.GetAt(static_cast<DWORD_PTR>(dis->itemData));
    DrawRecordItem(this, record, dis, true);
}

void CItemComboBox::MeasureItem(LPMEASUREITEMSTRUCT mis)
{
    if (!m_bKeepRecords) {
        CComboBox::MeasureItem(mis);
        return;
    }
    mis->itemHeight = static_cast<UINT>(GetItemBoxItemHeight(this));
}

// Both arguments are record positions, not window indexes, and the result is -1, 0 or 1.
// AddRecordItem uses this to place items in a sorted box without strings.
int CItemComboBox::CompareItem(DWORD_PTR itemData1, DWORD_PTR itemData2)
{
    return CompareRecords(m_records, itemData1, itemData2);
}

void CItemComboBox::PostNcDestroy()
{
    CComboBox::PostNcDestroy();
    // Must stay last, as no member may be touched afterwards. The flag is only for objects made
    // with new that nobody else deletes.
    if (m_bDeleteOnDestroy)
        delete this;
}

// A window without strings has no text to put into its edit field when the selection changes, so
// the record's text is written there. Boxes that keep strings and drop-down lists, which have no
// edit field, are left alone. No selection clears the field.
void CItemComboBox::SyncEditToSelection()
{
    if (!m_bKeepRecords || WindowHasStrings(this, kComboKind) || (GetStyle() & CBS_TYPEMASK) == CBS_DROPDOWNLIST)
        return;
    const int sel = GetCurSel();
    SetWindowText(sel < 0 ? "" : GetLBText(sel).GetString());
}

BOOL CItemComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND) {
        switch (HIWORD(wParam)) {
        case CBN_DBLCLK:
            if (m_links.OnDoubleClick())
                return TRUE;
            break;
        case CBN_SELCHANGE:
            // The edit field is brought up to date first, so the links are told of a change when
            // the box already shows the new text.
            SyncEditToSelection();
            m_links.OnSelChange();
            break;
        case CBN_DROPDOWN:
            // The default text is offered only when the edit field is empty. The message is
            // posted, not sent, so the selection is made after the drop-down notification has
            // returned.
            if ((GetStyle() & CBS_TYPEMASK) == CBS_DROPDOWN && !m_strDefaultText.IsEmpty() &&
                GetWindowTextLength() == 0)
                PostMessage(WM_SELECT_DEFAULT_TEXT);
            return TRUE;
        default: break;
        }
    }
    return CComboBox::OnChildNotify(message, wParam, lParam, pResult);
}

LRESULT CItemComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SELECT_DEFAULT_TEXT) {
        // Checked again because the default text may have been cleared while the message was
        // waiting in the queue.
        if (!m_strDefaultText.IsEmpty())
            SelectString(-1, m_strDefaultText);
        return 0;
    }
    // A drop-down list of records holds no texts of the window's own to search, so it
    // answers a typed letter itself, as any list does: the next item that begins with it,
    // round to the top, open or closed.
    if (message == WM_CHAR && wParam >= 0x20 && wParam != 0x7F && m_bKeepRecords && GetSafeHwnd() &&
        (GetStyle() & CBS_TYPEMASK) == CBS_DROPDOWNLIST && !WindowHasStrings(this, kComboKind)) {
        const char typed[2] = {static_cast<char>(wParam), 0};
        const int current = GetCurSel();
        // FindRecord begins behind the current item, so typing the same letter again walks through
        // the items that begin with it.
        const int found = FindString(current, typed);
        // If the current item is the sole match the search comes back to it; nothing has changed
        // then and no notification goes out.
        if (found >= 0 && found != current) {
            SetCurSel(found);
            // Selecting by message does not make the window notify its parent, so CBN_SELCHANGE is
            // sent by hand, as for a choice made by the user.
            if (CWnd* parent = GetParent())
                parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CBN_SELCHANGE),
                                    reinterpret_cast<LPARAM>(GetSafeHwnd()));
        }
        return 0;
    }
    const LRESULT result = CComboBox::WindowProc(message, wParam, lParam);
    // Done after the base class has handled the message, because SyncEditToSelection reads the
    // current selection. This covers selections made by the program, for which no CBN_SELCHANGE
    // comes.
    if (message == CB_SETCURSEL)
        SyncEditToSelection();
    return result;
}

// ---- CItemListBox ---------------------------------------------------------------------

CItemListBox::CItemListBox() : m_links(this, nullptr) {}
CItemListBox::~CItemListBox() = default;

CItemRecord* CItemListBox::RecordAt(int index) const { return RecordOfItem(this, kListKind, m_records, index); }

int CItemListBox::AddItem(const char* text, int image)
{
    if (!m_bKeepRecords)
        return CListBox::AddString(text ? text : "");
    return AddRecordItem(this, kListKind, m_records, -1, text, image,
                         [this](DWORD_PTR a, DWORD_PTR b) { return CompareItem(a, b); });
}

int CItemListBox::InsertItem(int index, const char* text, int image)
{
    if (!m_bKeepRecords)
        return CListBox::InsertString(index, text ? text : "");
    // As in the combo box, a negative index becomes the item count, so the item goes to the end
    // even in a sorted box.
    return AddRecordItem(this, kListKind, m_records, index < 0 ? Count(this, kListKind) : index, text, image,
                         [this](DWORD_PTR a, DWORD_PTR b) { return CompareItem(a, b); });
}

void CItemListBox::ResetContent()
{
    CListBox::ResetContent();
    // Once the records are gone, positions start again at 0 with the next item added.
    m_records.RemoveAll();
}

DWORD_PTR CItemListBox::GetItemData(int index) const
{
    if (!m_bKeepRecords)
        return CListBox::GetItemData(index);
    const CItemRecord* record = RecordAt(index);
    return record ? record->m_dwData : static_cast<DWORD_PTR>(-1);
}

int CItemListBox::SetItemData(int index, DWORD_PTR value)
{
    if (!m_bKeepRecords)
        return CListBox::SetItemData(index, value);
    CItemRecord* record = RecordAt(index);
    if (!record)
        return -1;
    record->m_dwData = value;
    return index;
}

int CItemListBox::GetText(int index, LPSTR buffer) const
{
    if (!m_bKeepRecords)
        return CListBox::GetText(index, buffer);
    return CopyRecordText(RecordAt(index), buffer);
}

void CItemListBox::GetText(int index, CString& text) const { text = GetText(index); }

CString CItemListBox::GetText(int index) const
{
    if (!m_bKeepRecords) {
        CString text;
        CListBox::GetText(index, text);
        return text;
    }
    const CItemRecord* record = RecordAt(index);
    return record ? record->m_strText : CString();
}

int CItemListBox::GetTextLen(int index) const
{
    if (!m_bKeepRecords)
        return CListBox::GetTextLen(index);
    const CItemRecord* record = RecordAt(index);
    return record ? record->m_strText.GetLength() : -1;
}

int CItemListBox::GetItemImage(int index) const
{
    if (!m_bKeepRecords)
        return -1;
    const CItemRecord* record = RecordAt(index);
    return record ? record->m_nImage : -1;
}

int CItemListBox::FindStringExact(int start, const char* text) const
{
    if (!m_bKeepRecords)
        return CListBox::FindStringExact(start, text ? text : "");
    return FindRecord(this, kListKind, m_records, start, text, false);
}

int CItemListBox::FindString(int start, const char* text) const
{
    if (!m_bKeepRecords)
        return CListBox::FindString(start, text ? text : "");
    return FindRecord(this, kListKind, m_records, start, text, true);
}

int CItemListBox::SelectString(int start, const char* text)
{
    if (!m_bKeepRecords)
        return CListBox::SelectString(start, text ? text : "");
    const int found = FindRecord(this, kListKind, m_records, start, text, true);
    if (found >= 0) {
        // LB_SETCURSEL works on single-selection boxes only, so the other two kinds use SetSel,
        // which adds the item to those already selected.
        if (GetStyle() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL))
            SetSel(found, TRUE);
        else
            SetCurSel(found);
    }
    return found;
}

CString CItemListBox::GetSelectedText() const
{
    const int sel = GetCurSel();
    return sel < 0 ? CString() : GetText(sel);
}

int CItemListBox::GetImageWidth() const { return m_bKeepRecords ? ITEM_IMAGE_WIDTH + ITEM_IMAGE_MARGIN : 0; }

BOOL CItemListBox::SetTabStops(int count, const int* positions) { return CListBox::SetTabStops(count, positions); }

// Goes by the window's styles and not by m_bKeepRecords, so it needs an existing window.
BOOL CItemListBox::IsOwnerDrawn() const { return (GetStyle() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }

int CItemListBox::FillListControl(const CStringArray& texts, const CArray<int, int>* images, CFont* font)
{
    return FillListOrCombo(CListOrCombo(this, nullptr), &texts, images, nullptr, nullptr, nullptr, nullptr, font) ? 1
                                                                                                                 : 0;
}

void CItemListBox::DrawItem(LPDRAWITEMSTRUCT dis)
{
    if (!m_bKeepRecords) {
        CListBox::DrawItem(dis);
        return;
    }
    const CItemRecord* record =
        static_cast<int>(dis->itemID) < 0 ? nullptr : m_records.GetAt(static_cast<DWORD_PTR>(dis->itemData));
    DrawRecordItem(this, record, dis, false);
}

void CItemListBox::MeasureItem(LPMEASUREITEMSTRUCT mis)
{
    if (!m_bKeepRecords) {
        CListBox::MeasureItem(mis);
        return;
    }
    mis->itemHeight = static_cast<UINT>(GetItemBoxItemHeight(this));
}

int CItemListBox::CompareItem(DWORD_PTR itemData1, DWORD_PTR itemData2)
{
    return CompareRecords(m_records, itemData1, itemData2);
}

// -1 leaves the key to the window's own handling, so arrows and paging work as usual; WindowProc
// describes the three kinds of answer by how it acts on them.
int CItemListBox::VKeyToItem(UINT, int) { return -1; }

// Gives the index to select, -1 to let the window handle the character, or -2 when it is dealt
// with and nothing is to change. The search runs from the item after the current one to the end
// and does not wrap: with "Ant", "Bee", "Bat" and current 1, "b" gives 2, and from 2 it gives -2.
int CItemListBox::CharToItem(UINT ch, int current)
{
    if (!m_bKeepRecords)
        return -1;
    const char letter[2] = {static_cast<char>(ch), 0};
    const int n = GetCount();
    // A current index of -1, for no caret item, starts the search at 0.
    for (int i = std::max(current + 1, 0); i < n; ++i) {
        const CItemRecord* record = RecordAt(i);
        if (record && !record->m_strText.IsEmpty() && record->m_strText.Left(1).CompareNoCase(letter) == 0)
            return i;
    }
    return -2;
}

void CItemListBox::PostNcDestroy()
{
    CListBox::PostNcDestroy();
    if (m_bDeleteOnDestroy)
        delete this;
}

void CItemListBox::SelectByKey(int index)
{
    if (index < 0 || index >= GetCount())
        return;
    const DWORD style = GetStyle();
    bool changed;
    if (style & LBS_EXTENDEDSEL) {
        // Has to be worked out before the selection is cleared. It stays false only if this item
        // was already the single selected one.
        changed = GetSelCount() != 1 || !GetSel(index);
        SetSel(-1, FALSE);
        SetSel(index, TRUE);
        // The anchor moves along, so that a later Shift selection extends from this item.
        SetAnchorIndex(index);
        SetCaretIndex(index);
    } else if (style & LBS_MULTIPLESEL) {
        // In a multiple-selection box a typed letter just moves the caret; the selected items stay
        // as they are, so no notification is due.
        changed = false;
        SetCaretIndex(index);
    } else {
        changed = GetCurSel() != index;
        SetCurSel(index);
    }
    // The window sends no LBN_SELCHANGE for selections made by message, so it is sent here, and
    // only if the box was created with LBS_NOTIFY.
    if (changed && (style & LBS_NOTIFY))
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), LBN_SELCHANGE),
                                reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

BOOL CItemListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND) {
        switch (HIWORD(wParam)) {
        case LBN_DBLCLK:
            if (m_links.OnDoubleClick())
                return TRUE;
            break;
        case LBN_SELCHANGE: m_links.OnSelChange(); break;
        default: break;
        }
    } else if (message == WM_CTLCOLORLISTBOX && IsOwnerDrawn() && !IsWindowEnabled()) {
        CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
        if (dc) {
            dc->SetTextColor(SysColour(COLOR_GRAYTEXT));
            dc->SetBkColor(SysColour(COLOR_BTNFACE));
        }
        // The returned brush is what the window fills its background with; the colours set above
        // apply only to text.
        if (pResult)
            *pResult = reinterpret_cast<LRESULT>(static_cast<HBRUSH>(*GetSystemColorBrush(COLOR_BTNFACE)));
        return TRUE;
    }
    return CListBox::OnChildNotify(message, wParam, lParam, pResult);
}

LRESULT CItemListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Control characters (Tab, Enter, Escape) stay with the window and the dialog.
    const bool typed = message == WM_CHAR && wParam >= 0x20;
    if (m_bKeepRecords && (typed || message == WM_KEYDOWN) && GetSafeHwnd()) {
        // The caret item is used instead of the selection, as a box with multiple selection may
        // have several selected items or none.
        const int current = GetCaretIndex();
        const int answer = message == WM_CHAR ? CharToItem(static_cast<UINT>(wParam), current)
                                              : VKeyToItem(static_cast<UINT>(wParam), current);
        // -2 means the key is used up: passing it on would let the window do its own search as
        // well. An answer of -1 falls through to the base class.
        if (answer == -2)
            return 0;
        if (answer >= 0) {
            SelectByKey(answer);
            return 0;
        }
    }
    return CListBox::WindowProc(message, wParam, lParam);
}
