#include "records/entry/record_selector_field.h"

#include "core/desktop/shared_drawing.h"
#include "database/document/database_doc.h"
#include "platform/dialogs/ddx.h"
#include "platform/drawing/dc.h"
#include "platform/windows/messages.h"
#include "platform/windows/sysmetrics.h"
#include "records/listview/record_drop_list.h"
#include "store/fields/field_table.h"
#include "store/indexes/record_index.h"
#include "store/records/record.h"
#include "store/records/record_bitset.h"
#include "store/registers/record_register.h"
#include "ui/messages/message_functions.h"
#include "ui/windows/hint_manager.h"
#include "ui/windows/my_dialog.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNCREATE(CRecordSelectorField, CObject)

const char* const kSelectorNoneText = "Click here to select";

namespace {

constexpr DWORD kNone = 0x100000;
// The answer to WM_GETDLGCODE: typed characters reach the control, which is a button.
constexpr LRESULT kSelectorDlgCode = 0x2080;
// The picture strip of the record types.
constexpr UINT kRecordTypeImages = 1351;

std::vector<CRecordSelectorField*>& LiveSelectors()
{
    static std::vector<CRecordSelectorField*> selectors;
    return selectors;
}

BOOL IsLetter(WPARAM ch)
{
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

// The text with its "%s" places filled in order; the arguments are never formats.
CString Fill(const char* text, const CString& a, const CString& b = CString(), const CString& c = CString())
{
    const CString* args[] = {&a, &b, &c};
    CString result;
    int next = 0;
    for (const char* p = text; *p; ++p) {
        if (p[0] == '%' && p[1] == 's' && next < 3) {
            result += *args[next++];
            ++p;
            continue;
        }
        result += *p;
    }
    return result;
}

CString WithExtra(CString hint, const CString& extra)
{
    if (!extra.IsEmpty())
        hint += "\r\n\r\n" + extra;
    return hint;
}

} // namespace

// --- The small buttons and the display.

LRESULT CRecordSelectorEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETDLGCODE:
        return kSelectorDlgCode;
    case WM_KEYDOWN:
    case WM_KEYUP:
        return 0;
    case WM_CHAR:
        if (wParam == ' ') {
            OnClicked();
            return 0;
        }
        if (IsLetter(wParam) && m_pOwner && m_pOwner->m_display.GetSafeHwnd()) {
            m_pOwner->m_display.SetFocus();
            m_pOwner->m_display.ShowDropList(char(wParam), m_pOwner->m_bPopupAtPointer ? 2 : 0);
        } else if (wParam > ' ' && wParam != 0x7F) {
            // Only a letter looks a record up: anything else typed is refused aloud.
            RefusalBeep();
        }
        return 0;
    default:
        return CBrowseButton::WindowProc(message, wParam, lParam);
    }
}

BOOL CRecordClearButton::OnClicked()
{
    if (m_pOwner)
        m_pOwner->ClearChoice();
    return TRUE;
}

void CRecordDetailsButton::ChooseImage(CRecordIndex* fullIndex, CRecordIndex* secondIndex)
{
    // The second index's picture, else the full index's: an index's own, else its register's.
    int x = -1;
    for (CRecordIndex* index : {secondIndex, fullIndex}) {
        if (!index || !index->m_pRegister)
            continue;
        if (index->m_nImageIndex >= 0)
            x = index->m_nImageIndex * 16;
        else if (index->m_pRegister->m_nImageX >= 0)
            x = index->m_pRegister->m_nImageX;
        if (x >= 0)
            break;
    }
    if (x < 0)
        return;
    const int code = (x / 16) * 256;
    SetBitmap(kRecordTypeImages, RGB(255, 0, 255), 16, 15, code, code);
}

BOOL CRecordDetailsButton::OnClicked()
{
    if (m_pOwner)
        m_pOwner->ShowDetails();
    return TRUE;
}

BOOL CRecordNewButton::OnClicked()
{
    if (m_pOwner)
        m_pOwner->AddNew();
    return TRUE;
}

LRESULT CRecordSelectorDisplay::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETDLGCODE:
        return kSelectorDlgCode;
    case WM_KEYDOWN:
    case WM_KEYUP:
        return 0;
    case WM_CHAR:
        if (IsLetter(wParam) || wParam == ' ')
            ShowDropList(wParam == ' ' ? char(0) : char(wParam), m_pOwner && m_pOwner->m_bPopupAtPointer ? 2 : 0);
        else if (wParam > ' ' && wParam != 0x7F)
            // Only a letter looks a record up: anything else typed is refused aloud.
            RefusalBeep();
        return 0;
    default:
        return CTextColourButton::WindowProc(message, wParam, lParam);
    }
}

BOOL CRecordSelectorDisplay::OnClicked()
{
    ShowDropList(0, m_pOwner && m_pOwner->m_bPopupAtPointer ? 1 : 0);
    return TRUE;
}

BOOL CRecordSelectorDisplay::ShowDropList(char firstChar, int placement)
{
    if (!m_pOwner || m_bListOpen || !GetSafeHwnd())
        return FALSE;
    RecordDropListRequest request;
    if (!m_pOwner->PrepareDropList(firstChar, placement, GetKeyState(VK_SHIFT) < 0, request))
        return FALSE;
    // Below the display the list goes above it when the screen ends; opened at a point it
    // goes above that point.
    const int anchorTop = placement == 0 ? request.flipAnchor.y : request.position.y;
    m_bListOpen = TRUE;
    // The popup deletes itself when its window goes; only a window that was never made
    // leaves it to us.
    auto* popup = new CRecordDropPopup;
    if (!popup->Create(this, request.position.x, request.position.y, anchorTop, request.width, request.maxHeight,
                       request.index, LONG(request.startRecord), request.excluded, request.firstChar,
                       request.firstColumnOnly)) {
        if (popup->GetSafeHwnd())
            popup->DestroyWindow();
        else
            delete popup;
        m_bListOpen = FALSE;
        return FALSE;
    }
    return TRUE;
}

void CRecordSelectorDisplay::PopupAccepted(WPARAM, LPARAM lParam)
{
    m_bListOpen = FALSE;
    if (m_pOwner) {
        m_pOwner->SetRecord(DWORD(lParam));
        m_pOwner->m_bChanged = TRUE;
    }
}

void CRecordSelectorDisplay::PopupCancelled(WPARAM, LPARAM)
{
    m_bListOpen = FALSE;
}

// --- The selector.

CRecordSelectorField::CRecordSelectorField()
{
    LiveSelectors().push_back(this);
    m_display.m_pOwner = this;
    m_clearButton.m_pOwner = this;
    m_detailsButton.m_pOwner = this;
    m_newButton.m_pOwner = this;
}

CRecordSelectorField::~CRecordSelectorField()
{
    auto& live = LiveSelectors();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void CRecordSelectorField::Init(CWnd*, int, CRecordRegister* reg, DWORD selectorFlags, DWORD newRecordValue,
                                DWORD entryFlags, const char* noneText, const char* indexKey,
                                const char* secondIndexKey)
{
    m_nSelectorFlags = selectorFlags;
    m_display.SetColour(CTextColourButton::kNoColour, FALSE);
    m_strNoneText = (noneText && *noneText) ? noneText : kSelectorNoneText;
    m_pRegister = reg;
    m_display.m_pFullIndex = reg && indexKey ? reg->GetIndex(indexKey) : nullptr;
    m_display.m_pSecondIndex = reg && secondIndexKey && *secondIndexKey ? reg->GetIndex(secondIndexKey) : nullptr;
    m_detailsButton.ChooseImage(m_display.m_pFullIndex, m_display.m_pSecondIndex);
    m_detailsButton.m_bOffered = (selectorFlags & kSelectorDetails) != 0;
    m_newButton.m_bOffered = (selectorFlags & kSelectorCanAdd) != 0;
    m_nEntryFlags = entryFlags;
    m_nNewRecordValue = newRecordValue;
}

void CRecordSelectorField::AfterInit(CWnd* dialog, int)
{
    if (!dialog || !m_display.GetSafeHwnd())
        return;
    CRect first;
    m_display.GetWindowRect(&first);
    CWnd* last = &m_display;
    for (CWnd* wnd :
         {static_cast<CWnd*>(&m_newButton), static_cast<CWnd*>(&m_detailsButton), static_cast<CWnd*>(&m_clearButton)})
        if (wnd->GetSafeHwnd()) {
            last = wnd;
            break;
        }
    CRect end;
    last->GetWindowRect(&end);
    m_rectFrame = CRect(first.left, first.top, end.right, end.bottom);
    dialog->ScreenToClient(&m_rectFrame);
    m_rectFrame.InflateRect(2, 2);
}

void CRecordSelectorField::SetRecord(DWORD record)
{
    if (record != kNone && (record > 0xFFFFF || !m_pRegister || !m_pRegister->IsAllocated(LONG(record))))
        record = kNone;
    // A titled animal's name shows in its title highlight style's colour; every other name
    // in the display's own colour.
    m_display.SetColour(record == kNone ? CTextColourButton::kNoColour : GetRecordNameColour(m_pRegister, LONG(record)),
                        FALSE);
    const BOOL changed = record != m_nRecord;
    m_nRecord = record;
    if (m_display.GetSafeHwnd()) {
        CString text = m_strNoneText;
        if (record != kNone && m_pRegister)
            m_pRegister->GetRecordName(text, LONG(record));
        m_display.SetWindowText(text);
        m_display.Invalidate();
    }
    if (changed && !m_bExchanging && m_display.GetSafeHwnd())
        if (CWnd* parent = m_display.GetParent())
            parent->PostMessage(WM_RECORD_SELECTOR_CHANGED, WPARAM(m_display.GetDlgCtrlID()), LPARAM(record));
}

void CRecordSelectorField::Exchange(CDataExchange* pDX, int controlId, DWORD& record, const char* name)
{
    m_bExchanging = TRUE;
    if (!m_display.GetSafeHwnd()) {
        DDX_ControlButton(pDX, controlId, m_display);
        CHintManager* hints = GetWindowHintSource(pDX->m_pDlgWnd);
        const CString what(name ? name : "");
        const BOOL withHints = hints && !what.IsEmpty();
        CString displayHint, clearHint, detailsHint, newHint;
        if (withHints) {
            CRecordIndex* full = m_display.m_pFullIndex;
            CRecordIndex* second = m_display.m_pSecondIndex;
            CString shiftNote;
            if (full && !full->m_strDescription.IsEmpty() && (!second || !second->m_strDescription.IsEmpty()))
                if (second)
                    shiftNote = Fill(" If you simply get a beep at this point and no list is displayed, it means "
                                     "that there are no known %s in the database.\r\n\r\nAlternatively, if you "
                                     "press Shift+Click then you can select from the list of all %s (i.e. not "
                                     "just those that are known to be %s).",
                                     second->m_strDescription, full->m_strDescription, second->m_strDescription);
            if (!m_strHintText.IsEmpty())
                displayHint = m_strHintText + "\r\n\r\n";
            displayHint += Fill("Click here to select the %s from a list of existing records.", what);
            displayHint += shiftNote;
            displayHint += "\r\n\r\nTo clear the selection, click over the 'X' at the right hand side.";
            if (!(m_nSelectorFlags & kSelectorNoDetailsButton))
                displayHint += Fill(" To view/modify the details of the selected %s, click the little icon to the "
                                    "right (next to the X).",
                                    what);
            if (!(m_nSelectorFlags & kSelectorNoNewButton))
                displayHint += Fill(" Or, to add a completely new %s, click over the asterisk(*).", what);
            displayHint = WithExtra(displayHint, m_strExtraHintText);
            clearHint = WithExtra(Fill("Click here to clear the %s.", what), m_strExtraHintText);
            detailsHint =
                WithExtra(Fill("Click here to view/modify the details of the selected %s.", what), m_strExtraHintText);
            newHint = WithExtra(Fill("Click here to add a completely new %s.", what), m_strExtraHintText);
            hints->SetHintHwnd(m_display.GetSafeHwnd(), displayHint);
        }
        // The buttons follow the display in the window list.
        auto attachNext = [&](CWnd* after, CButton& button, const CString& hint) -> CWnd* {
            CWnd* next = after ? after->GetWindow(GW_HWNDNEXT) : nullptr;
            if (!next)
                return nullptr;
            DDX_ControlButton(pDX, next->GetDlgCtrlID(), button);
            if (withHints && button.GetSafeHwnd())
                hints->SetHintHwnd(button.GetSafeHwnd(), hint);
            return &button;
        };
        CWnd* after = attachNext(&m_display, m_clearButton, clearHint);
        if (!(m_nSelectorFlags & kSelectorNoDetailsButton))
            after = attachNext(after, m_detailsButton, detailsHint);
        if (!(m_nSelectorFlags & kSelectorNoNewButton))
            attachNext(after, m_newButton, newHint);
        m_clearButton.SetGlyphStyle(5);
        m_newButton.SetGlyphStyle(4);
    }
    if (pDX->m_bSaveAndValidate)
        record = m_nRecord;
    else
        SetRecord(record);
    m_bExchanging = FALSE;
}

BOOL CRecordSelectorField::AnySelectableRecord(CRecordIndex* index) const
{
    if (!index)
        return FALSE;
    for (LONG p = 0; p < index->GetCount(); ++p)
        if (m_excludedRecords.Find(index->GetAt(p)) < 0)
            return TRUE;
    return FALSE;
}

void CRecordSelectorField::UpdateControls()
{
    const BOOL chosen = m_nRecord != kNone;
    if (m_display.GetSafeHwnd())
        m_display.EnableWindow(m_bEnabled && !m_display.m_bListOpen && AnySelectableRecord(m_display.m_pFullIndex));
    if (m_clearButton.GetSafeHwnd())
        m_clearButton.EnableWindow(m_bEnabled && chosen);
    if (m_detailsButton.GetSafeHwnd())
        m_detailsButton.EnableWindow(m_bEnabled && chosen);
    // A record can be added only through its type's entry window: without one (contacts,
    // until their window exists) the button would do nothing, so it is greyed.
    if (m_newButton.GetSafeHwnd())
        m_newButton.EnableWindow(m_bEnabled && m_pRegister && m_pRegister->HasEntryWindow());
}

void CRecordSelectorField::Paint(CDC* dc)
{
    if (!dc || m_rectFrame.IsRectEmpty())
        return;
    dc->Draw3dRect(&m_rectFrame, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    if (m_linkedSelectors.empty())
        return;
    CPen pen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    CPen* old = dc->SelectObject(&pen);
    for (std::size_t i = 0; i < m_linkedSelectors.size(); ++i) {
        const CRect& to = m_linkedSelectors[i]->m_rectFrame;
        const CPoint e(to.left, (to.top + to.bottom) / 2);
        CPoint s;
        const int kind = i < m_connectionKinds.size() ? m_connectionKinds[i] : 0;
        if (kind == 0) {
            s = CPoint(m_rectFrame.right, (m_rectFrame.top + m_rectFrame.bottom) / 2);
        } else {
            s.x = (m_rectFrame.left + to.left) / 2;
            s.y = to.bottom < m_rectFrame.top ? m_rectFrame.top : m_rectFrame.bottom;
        }
        const POINT points[4] = {{s.x, s.y}, {s.x, (s.y + e.y) / 2}, {(s.x + e.x) / 2, e.y}, {e.x, e.y}};
        dc->PolyBezier(points, 4);
    }
    dc->SelectObject(old);
}

void CRecordSelectorField::ClearChoice()
{
    SetRecord(kNone);
    m_bChanged = TRUE;
    if (m_display.GetSafeHwnd())
        m_display.SetFocus();
}

void CRecordSelectorField::ShowDetails()
{
    if (m_nRecord == kNone || !m_pRegister) {
        RefusalBeep();
        return;
    }
    CWnd* parent = m_display.GetSafeHwnd() ? m_display.GetParent() : nullptr;
    const CString suffix = GetDetailsCaptionSuffix();
    const DWORD record = m_nRecord;
    // The register runs the record's entry window, stores the record when it changed and
    // sounds the refusal when the type has no window.
    if (m_pRegister->EditRecord(LONG(record), m_nEntryFlags, parent, nullptr,
                                suffix.IsEmpty() ? nullptr : suffix.GetString()))
        NotifyRecordChanged(m_pRegister, record);
}

void CRecordSelectorField::AddNew()
{
    if (!m_pRegister)
        return;
    CWnd* parent = m_display.GetSafeHwnd() ? m_display.GetParent() : nullptr;
    LONG added = LONG(kNone);
    if (m_pRegister->NewRecordBasedOn(nullptr, nullptr, m_nNewRecordValue, m_nEntryFlags, parent, nullptr, &added) &&
        added >= 0 && DWORD(added) < kNone) {
        SetRecord(DWORD(added));
        m_bChanged = TRUE;
    }
}

void CRecordSelectorField::DestroyWindows()
{
    for (CWnd* wnd : {static_cast<CWnd*>(&m_display), static_cast<CWnd*>(&m_clearButton),
                      static_cast<CWnd*>(&m_detailsButton), static_cast<CWnd*>(&m_newButton)})
        if (wnd->GetSafeHwnd())
            wnd->DestroyWindow();
}

CString CRecordSelectorField::GetNothingToChooseMessage(CRecordIndex* tried) const
{
    if (!tried || AnySelectableRecord(tried))
        return CString();
    CRecordIndex* full = m_display.m_pFullIndex;
    const CString i = tried->m_strDescription;
    const CString f = full ? full->m_strDescription : CString();
    const BOOL empty = tried->GetCount() == 0;
    CString text;
    if (tried == full)
        text = Fill(empty ? "There are no %s currently set up."
                          : "There are no %s that may be validly used in this situation.",
                    i);
    else
        text = Fill(empty ? "There are no %s currently set up.\n\nTo select an entry from the list of all %s, "
                            "click here again but this time with the SHIFT key held down."
                          : "There are no %s that may be validly used in this situation.\n\nIf instead you want to "
                            "select an entry from the list of all %s, click here again but this time with the SHIFT "
                            "key held down.",
                    i, f);
    if ((m_nSelectorFlags & kSelectorCanAdd) && m_pRegister && m_pRegister->m_pFieldTable) {
        CString singular = m_pRegister->m_pFieldTable->m_strSingular;
        singular.MakeLower();
        text += Fill("\n\nTo add a new %s you could click the * button (on the right).", singular);
    }
    return text;
}

BOOL CRecordSelectorField::PrepareDropList(char firstChar, int placement, BOOL shiftHeld,
                                           RecordDropListRequest& request)
{
    CRecordIndex* index = (m_display.m_pSecondIndex && !shiftHeld) ? m_display.m_pSecondIndex : m_display.m_pFullIndex;
    if (!index)
        return FALSE;
    if (!AnySelectableRecord(index)) {
        ErrorBox(nullptr, 0, "%s", GetNothingToChooseMessage(index).GetString());
        return FALSE;
    }
    request = RecordDropListRequest();
    request.index = index;
    request.placement = placement;
    request.firstChar = firstChar;
    request.excluded = &m_excludedRecords;
    request.firstColumnOnly = (m_nSelectorFlags & kSelectorFirstColumnOnly) != 0;
    CRect display;
    if (m_display.GetSafeHwnd())
        m_display.GetWindowRect(&display);
    if (placement == 1) {
        const DWORD pos = GetMessagePos();
        request.position = CPoint(short(LOWORD(pos)), short(HIWORD(pos)));
    } else if (placement == 2) {
        request.position = display.CenterPoint();
    } else {
        request.position = CPoint(display.left, display.bottom);
        request.flipAnchor = CPoint(display.left, display.top);
    }
    // As wide as the selector's controls, or the record type's share of the screen.
    int right = display.right;
    for (CWnd* wnd :
         {static_cast<CWnd*>(&m_newButton), static_cast<CWnd*>(&m_detailsButton), static_cast<CWnd*>(&m_clearButton)})
        if (wnd->GetSafeHwnd()) {
            CRect r;
            wnd->GetWindowRect(&r);
            right = r.right;
            break;
        }
    const double share = (m_pRegister && m_pRegister->m_pFieldTable) ? m_pRegister->m_pFieldTable->m_dDropDownWidth : 0;
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    request.width = std::max(int(right - display.left), int(std::lround(screenWidth * share)));
    request.maxHeight = GetSystemMetrics(SM_CYSCREEN) / 2;
    DWORD start = m_nRecord != kNone ? m_nRecord : m_nDefaultRecord;
    if (start > 0xFFFFF || !m_pRegister || !m_pRegister->IsAllocated(LONG(start)))
        start = kNone;
    request.startRecord = start;
    return TRUE;
}

void CRecordSelectorField::ExcludeRecordAndDescendants(DWORD record, const std::vector<int>& linkFieldIds)
{
    if (!m_pRegister || !m_pRegister->m_pFieldTable || record > 0xFFFFF || !m_pRegister->IsAllocated(LONG(record)))
        return;
    std::vector<int> linkTypes;
    for (int id : linkFieldIds)
        if (const CFieldTable::LinkDef* link = m_pRegister->m_pFieldTable->FindLinkByField(id))
            linkTypes.push_back(link->linkNumber);
    // Each record is visited once, so a damaged chain that loops still ends.
    CRecordBitset seen;
    std::vector<DWORD> pending{record};
    seen.Set(LONG(record));
    while (!pending.empty()) {
        const DWORD n = pending.back();
        pending.pop_back();
        if (m_excludedRecords.Find(n) < 0)
            m_excludedRecords.Add(n);
        CRecord* linked = m_pRegister->GetRecord(LONG(n));
        if (!linked)
            continue;
        for (int type : linkTypes) {
            CRecordNumberArray referrers;
            linked->GetBackReferences(type, referrers);
            for (DWORD i = 0; i < referrers.GetCount(); ++i) {
                const DWORD child = referrers.GetAt(i);
                if (child > 0xFFFFF || seen.IsSet(LONG(child)))
                    continue;
                seen.Set(LONG(child));
                pending.push_back(child);
            }
        }
    }
}

void NotifyRecordChanged(CRecordRegister* reg, DWORD record)
{
    // A copy: SetRecord may post, never construct or destroy selectors, but stay safe.
    const std::vector<CRecordSelectorField*> live = LiveSelectors();
    for (CRecordSelectorField* selector : live)
        if (selector->m_pRegister == reg && selector->m_nRecord == record && selector->m_display.GetSafeHwnd())
            selector->SetRecord(record);
}
