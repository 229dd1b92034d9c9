#include "controls/word_list_edit.h"

#include "controls/large_text_dlg.h"
#include "core/text/folding.h"
#include "core/text/string_helpers.h"
#include "platform/transfer/clipboard.h"
#include "platform/drawing/dc.h"
#include "platform/menus/menu.h"
#include "platform/windows/messages.h"
#include "platform/windows/sysmetrics.h"
#include "ui/preferences/preferences.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

IMPLEMENT_DYNAMIC(CWordListEdit, CEdit)

namespace {

const char kWordChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_";

// Built once: the printable non-word characters, then the control codes.
const CString& SeparatorSet()
{
    static const CString set = [] {
        CString s;
        for (int c = 32; c <= 126; ++c)
            if (!std::strchr(kWordChars, c))
                s += static_cast<char>(c);
        for (int c = 1; c <= 31; ++c)
            s += static_cast<char>(c);
        return s;
    }();
    return set;
}

// Position of the first entry not below the text under the flags (binary search).
int LowerBound(const CStringArray& list, const char* text, int flags)
{
    int low = 0, high = static_cast<int>(list.GetSize());
    while (low < high) {
        const int mid = (low + high) / 2;
        // With COMPARE_FIRST_LENGTH the typed text comes first: only its length counts.
        if (CompareText(text, list[mid], flags) > 0)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

bool AutoCompletionEnabled() { return EnableAutoCompletion != 0; }

bool ControlDown() { return (GetKeyState(VK_CONTROL) & 0x8000) != 0; }

// Whether the character is the one the key types: a letter in either case (or, with Ctrl,
// its control code), a digit, the blank. Keys such as "(", "," or an accented letter come
// as a character with no key-down of their own, so a key taken over just before must not
// swallow them.
bool IsCharacterOfKey(UINT key, WPARAM ch)
{
    if (key >= 'A' && key <= 'Z')
        return std::toupper(static_cast<int>(ch & 0xFF)) == static_cast<int>(key) || ch == key - 'A' + 1;
    if (key >= '0' && key <= '9')
        return ch == key;
    if (key == VK_SPACE)
        return ch == ' ';
    return false;
}

} // namespace

const char* WordCharacters() { return kWordChars; }

BOOL IsWordChar(unsigned char ch) { return ch != 0 && std::strchr(kWordChars, ch) != nullptr; }

BOOL IsWordSeparator(unsigned char ch) { return ch != 0 && std::strchr(SeparatorSet(), ch) != nullptr; }

int AddWordToList(CStringArray& list, const char* word)
{
    if (!word || std::strlen(word) < 5)
        return 0;
    const int at = LowerBound(list, word, 0);
    if (at < list.GetSize() && CompareText(word, list[at], 0) == 0)
        return 0;
    list.InsertAt(at, CString(word));
    return 1;
}

int AddWordsToList(CStringArray& list, const char* text)
{
    CStringArray words;
    SplitString(text, words, SeparatorSet(), 0, -1, 0, 0);
    int added = 0;
    for (INT_PTR i = 0; i < words.GetSize(); ++i)
        if (!words[i].IsEmpty() && AddWordToList(list, words[i]))
            added = 1;
    return added;
}

int FindWordCompletion(const CStringArray& list, const char* typed, CString& found)
{
    if (!typed || std::strlen(typed) < 4 || list.GetSize() == 0)
        return 0;
    const int at = LowerBound(list, typed, COMPARE_FIRST_LENGTH);
    if (at >= list.GetSize() || CompareText(typed, list[at], COMPARE_FIRST_LENGTH) != 0)
        return 0;
    if (list[at].GetLength() <= static_cast<int>(std::strlen(typed)))
        return 0;
    found = list[at];
    return 1;
}

// ---- drag and drop ----------------------------------------------------------------------

BOOL CWordListEditDragDrop::OnRegister(CWnd* pWnd)
{
    m_bDropEnabled = pWnd && pWnd->IsWindowEnabled() && !(pWnd->GetStyle() & ES_READONLY);
    return m_bDropEnabled;
}

BOOL CWordListEditDragDrop::HasData() { return m_pEdit->GetWindowTextLength() > 0; }

BOOL CWordListEditDragDrop::FillDataSource(COleDataSource* pSource)
{
    CString text;
    if (!m_pEdit->GetSelection(&text, nullptr, nullptr, nullptr, nullptr))
        m_pEdit->GetText(&text);
    if (text.IsEmpty())
        return FALSE;
    pSource->CacheBytes(CF_TEXT, text.GetString(), static_cast<std::size_t>(text.GetLength()) + 1);
    return TRUE;
}

BOOL CWordListEditDragDrop::CanAcceptData(COleDataObject* pDataObject)
{
    return IsDropEnabled() && pDataObject && pDataObject->IsDataAvailable(CF_TEXT);
}

BOOL CWordListEditDragDrop::InsertData(COleDataObject* pDataObject)
{
    if (!pDataObject) {
        // The moved text leaves this edit.
        if (!m_pEdit->GetSelection(nullptr, nullptr, nullptr, nullptr, nullptr))
            m_pEdit->SetSel(0, -1);
        m_pEdit->ReplaceSel("", TRUE);
        return TRUE;
    }
    std::vector<BYTE> bytes;
    if (!IsDropEnabled() || !pDataObject->GetBytes(CF_TEXT, bytes))
        return FALSE;
    // The text ends at its terminator or with the data, whichever comes first.
    const auto end = std::find(bytes.begin(), bytes.end(), BYTE(0));
    const CString text(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(end - bytes.begin()));
    m_pEdit->OnBeforeDrop(m_pEdit->GetSelection(nullptr, nullptr, nullptr, nullptr, nullptr));
    m_pEdit->ReplaceSel(text, TRUE);
    return TRUE;
}

DROPEFFECT CWordListEditDragDrop::GetSourceEffects()
{
    if (m_pEdit->GetStyle() & ES_PASSWORD)
        return DROPEFFECT_NONE;
    return CDragDropSupport::GetSourceEffects();
}

// ---- the edit ---------------------------------------------------------------------------

CWordListEdit::CWordListEdit()
    : m_dragDrop(this), m_crBackground(GetSysColor(COLOR_WINDOW)), m_crText(GetSysColor(COLOR_WINDOWTEXT))
{
    MapReflect(WM_COMMAND, EN_CHANGE, [this](WPARAM, LPARAM, LRESULT*) { return OnTextChanged(); });
    MapReflect(WM_CTLCOLOREDIT, 0, [this](WPARAM wParam, LPARAM, LRESULT* result) {
        if (!m_bCustomColours)
            return FALSE;
        ::SetTextColor(reinterpret_cast<HDC>(wParam), m_crText);
        ::SetBkColor(reinterpret_cast<HDC>(wParam), m_crBackground);
        *result = reinterpret_cast<LRESULT>(m_brush.GetSafeHandle());
        return TRUE;
    });
}

CWordListEdit::~CWordListEdit() = default;

void CWordListEdit::SetWordList(CStringArray* list, BOOL learnOnLeave)
{
    m_pSecondaryList = nullptr;
    m_pWordList = list;
    m_bLearnOnLeave = learnOnLeave;
}

COLORREF CWordListEdit::SetBackgroundColour(COLORREF colour)
{
    const COLORREF previous = m_crBackground;
    m_crBackground = colour;
    m_brush.DeleteObject();
    m_bOwnsBrush = m_brush.CreateSolidBrush(colour);
    m_bCustomColours = 1;
    if (GetSafeHwnd())
        Invalidate();
    return previous;
}

COLORREF CWordListEdit::SetTextColour(COLORREF colour)
{
    const COLORREF previous = m_crText;
    m_crText = colour;
    if (!m_bOwnsBrush) {
        SetBackgroundColour(m_crBackground);
    } else {
        m_bCustomColours = 1;
        if (GetSafeHwnd())
            Invalidate();
    }
    return previous;
}

BOOL CWordListEdit::GetSelection(CString* selected, int* start, int* end, CString* before, CString* after)
{
    if (!GetSafeHwnd())
        return FALSE;
    int s = 0, e = 0;
    GetSel(s, e);
    if (e < s)
        return FALSE;
    CString text;
    GetWindowText(text);
    s = std::min(s, text.GetLength());
    e = std::min(e, text.GetLength());
    if (selected)
        *selected = text.Mid(s, e - s);
    if (start)
        *start = s;
    if (end)
        *end = e;
    if (before)
        *before = text.Left(s);
    if (after)
        *after = text.Mid(e);
    return s < e;
}

BOOL CWordListEdit::GetText(CString* text)
{
    CString whole;
    if (GetSafeHwnd())
        GetWindowText(whole);
    if (text)
        *text = whole;
    return !whole.IsEmpty();
}

void CWordListEdit::SetHeightForLines(int lines)
{
    if (!GetSafeHwnd())
        return;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont* font = GetFont();
    if (!font)
        font = CFont::FromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    TEXTMETRIC tm{};
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    dc.GetTextMetrics(&tm);
    const int textHeight = tm.tmHeight;
    dc.SelectObject(CFont::FromHandle(static_cast<HFONT>(GetStockObject(SYSTEM_FONT))));
    TEXTMETRIC sys{};
    dc.GetTextMetrics(&sys);
    if (old)
        dc.SelectObject(old);
    const int height = lines * textHeight + std::min(textHeight, static_cast<int>(sys.tmHeight)) / 2 +
                       2 * GetSystemMetrics(SM_CYEDGE);
    CRect rect;
    GetWindowRect(&rect);
    if (CWnd* parent = GetParent())
        parent->ScreenToClient(&rect);
    const int centre = (rect.top + rect.bottom) / 2;
    MoveWindow(rect.left, centre - height / 2, rect.Width(), height);
}

void CWordListEdit::UpdateDropAcceptance() { m_dragDrop.OnRegister(this); }

void CWordListEdit::OnBeforeDrop(BOOL) {}

CMenu* CWordListEdit::GetContextMenu() { return nullptr; }

CWnd* CWordListEdit::GetCommandTarget() { return GetParent(); }

void CWordListEdit::AttachedToWindow()
{
    m_bDropRegistrationTried = 1;
    if (!m_dragDrop.m_bRegistered)
        m_dragDrop.Register(this);
}

int CWordListEdit::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CEdit::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_bDropRegistrationTried = 1;
    return m_dragDrop.Register(this) ? 0 : -1;
}

BOOL CWordListEdit::OnTextChanged()
{
    if (m_bSuppressCompletion || m_bCompletionBusy || !AutoCompletionEnabled())
        return FALSE;
    CStringArray* list = m_pWordList ? m_pWordList : m_pSecondaryList;
    if (!list)
        return FALSE;
    struct Busy {
        int& flag;
        int saved;
        explicit Busy(int& f) : flag(f), saved(f) { flag = 1; }
        ~Busy() { flag = saved; }
    } busy(m_bCompletionBusy);
    m_bProposalShowing = 0;

    CString text;
    GetWindowText(text);
    int start = 0, caret = 0;
    GetSel(start, caret);
    if (caret <= 0 || caret > text.GetLength())
        return FALSE;
    if (caret < text.GetLength() && IsWordChar(static_cast<unsigned char>(text[caret])))
        return FALSE; // typing inside a word
    int wordStart = caret;
    while (wordStart > 0 && IsWordChar(static_cast<unsigned char>(text[wordStart - 1])))
        --wordStart;
    if (wordStart == caret)
        return FALSE;
    CString found;
    if (!FindWordCompletion(*list, text.Mid(wordStart, caret - wordStart), found))
        return FALSE;
    SetWindowText(text.Left(wordStart) + found + text.Mid(caret));
    SetSel(caret, caret);
    ScrollCaret();
    SetSel(caret, wordStart + found.GetLength());
    ScrollCaret();
    m_bProposalShowing = 1;
    return TRUE;
}

BOOL CWordListEdit::HandleKeyDown(UINT key)
{
    const bool ctrl = ControlDown();
    if (key == 'A' && ctrl && AutoCompletionEnabled() && m_pWordList) {
        CString selected;
        if (GetSelection(&selected, nullptr, nullptr, nullptr, nullptr))
            AddWordsToList(*m_pWordList, selected);
        return TRUE;
    }
    if (!m_bProposalShowing)
        return FALSE;

    m_bSuppressCompletion = 1;
    struct Clear {
        int& flag;
        ~Clear() { flag = 0; }
    } clear{m_bSuppressCompletion};
    CString rest;
    int start = 0, end = 0;
    if (!GetSelection(&rest, &start, &end, nullptr, nullptr)) {
        m_bProposalShowing = 0;
        return FALSE;
    }
    if (key == VK_SPACE) {
        m_bProposalShowing = 0;
        ReplaceSel(ctrl ? CString(" ") : rest + " ", TRUE);
        return TRUE;
    }
    if (key == VK_END) {
        SetSel(end, end);
        m_bProposalShowing = 0;
        return TRUE;
    }
    if (key == VK_LEFT || key == VK_RIGHT) {
        SetSel(end, end);
        m_bProposalShowing = 0;
        return FALSE;
    }
    const bool letterOrDigit = (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
    if (letterOrDigit && !ctrl &&
        std::toupper(static_cast<unsigned char>(rest[0])) == std::toupper(static_cast<int>(key))) {
        // The typed character is taken over from the proposal, in the proposal's spelling.
        SetSel(start + 1, end);
        if (start + 1 >= end)
            m_bProposalShowing = 0;
        return TRUE;
    }
    if (key < 0x20 || key > 0x7E)
        return FALSE; // Tab, Enter, Shift, Ctrl and the like
    // Any other key first accepts the proposed word, then does what it does.
    SetSel(end, end);
    m_bProposalShowing = 0;
    return FALSE;
}

BOOL CWordListEdit::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_CANCEL) &&
        m_bProposalShowing) {
        m_bSuppressCompletion = 1;
        if (GetSelection(nullptr, nullptr, nullptr, nullptr, nullptr))
            ReplaceSel("", TRUE);
        m_bSuppressCompletion = 0;
        m_bProposalShowing = 0;
        return TRUE;
    }
    return CEdit::PreTranslateMessage(pMsg);
}

void CWordListEdit::OpenLargeTextEditor()
{
    CTextEditDlg dlg(static_cast<UINT>(m_nLargeTextTemplate), GetTopLevelOwner());
    dlg.m_pFont = GetFont();
    CString text;
    GetWindowText(text);
    dlg.SetEditText(text);
    if (dlg.DoModal() == IDOK && GetSafeHwnd())
        SetWindowText(dlg.m_strEditText);
}

void CWordListEdit::ShowContextMenu(CPoint point)
{
    CMenu* menu = GetContextMenu();
    CWnd* target = GetCommandTarget();
    if (!menu || !target)
        return;
    CCmdUI ui;
    ui.m_pMenu = menu;
    ui.m_nIndexMax = static_cast<UINT>(menu->GetMenuItemCount());
    for (UINT i = 0; i < ui.m_nIndexMax; ++i) {
        ui.m_nIndex = i;
        ui.m_nID = menu->GetMenuItemID(static_cast<int>(i));
        if (ui.m_nID != 0 && ui.m_nID != static_cast<UINT>(-1))
            ui.DoUpdate(target, FALSE);
    }
    ClientToScreen(&point);
    menu->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, target);
}

LRESULT CWordListEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_bDropRegistrationTried && GetSafeHwnd() && message != WM_NCDESTROY && message != WM_DESTROY)
        AttachedToWindow();
    switch (message) {
    case WM_KEYDOWN:
        m_bKeyHandled = 0;
        m_nHandledKey = 0;
        if (wParam == VK_CANCEL || wParam == VK_BACK || wParam == VK_ESCAPE || wParam == VK_DELETE) {
            // The change these keys make proposes nothing; a proposal goes like any selection.
            m_bProposalShowing = 0;
            m_bSuppressCompletion = 1;
            const LRESULT result = CEdit::WindowProc(message, wParam, lParam);
            m_bSuppressCompletion = 0;
            return result;
        }
        if (HandleKeyDown(static_cast<UINT>(wParam))) {
            m_bKeyHandled = 1;
            m_nHandledKey = static_cast<UINT>(wParam);
            return 0;
        }
        break;
    case WM_CHAR:
        if (m_bKeyHandled && IsCharacterOfKey(m_nHandledKey, wParam))
            return 0;
        break;
    case WM_KEYUP:
        if (m_bKeyHandled && wParam == m_nHandledKey)
            return 0;
        break;
    case WM_KILLFOCUS:
        if (m_pWordList && m_bLearnOnLeave) {
            CString text;
            GetWindowText(text);
            AddWordsToList(*m_pWordList, text);
        }
        break;
    case WM_SETFOCUS: {
        const LRESULT result = CEdit::WindowProc(message, wParam, lParam);
        if (m_bDeselectOnFocus && GetSafeHwnd()) {
            SetSel(-1, -1);
            ScrollCaret();
        }
        return result;
    }
    case WM_LBUTTONDOWN:
        if (wParam & MK_SHIFT) {
            if (CWnd::GetFocus() != this)
                SetFocus();
            m_dragDrop.m_bDragArmed = TRUE;
            m_dragDrop.m_ptDragStart = CPoint(lParam);
            return 0;
        }
        break;
    case WM_MOUSEMOVE:
        if (m_dragDrop.m_bDragArmed && !(wParam & MK_LBUTTON))
            m_dragDrop.m_bDragArmed = FALSE; // the button went up where this edit did not see it
        if (m_dragDrop.m_bDragArmed) {
            const CPoint point(lParam);
            m_dragDrop.CheckDragStart(this, static_cast<UINT>(wParam), point.x, point.y);
            return 0;
        }
        break;
    case WM_LBUTTONUP:
        // The release ends a pending drag whether or not Shift is still down: a drag begun
        // with no button held would end at the next click anywhere, moving the text there.
        m_dragDrop.m_bDragArmed = FALSE;
        break;
    case WM_CANCELMODE: m_dragDrop.m_bDragArmed = FALSE; break;
    case WM_RBUTTONDOWN:
        if (GetContextMenu()) {
            ShowContextMenu(CPoint(lParam));
            return 0;
        }
        break;
    case WM_LBUTTONDBLCLK:
        if (m_nLargeTextTemplate) {
            OpenLargeTextEditor();
            return 0;
        }
        break;
    case WM_SETTEXT: {
        const LRESULT result = CEdit::WindowProc(message, wParam, lParam);
        if (m_bNotifyOnSetText && GetSafeHwnd())
            if (CWnd* parent = GetParent())
                parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<UINT>(GetDlgCtrlID()), EN_CHANGE),
                                    reinterpret_cast<LPARAM>(GetSafeHwnd()));
        return result;
    }
    case WM_STYLECHANGED:
    case EM_SETREADONLY: {
        const LRESULT result = CEdit::WindowProc(message, wParam, lParam);
        if (GetSafeHwnd())
            UpdateDropAcceptance();
        return result;
    }
    default: break;
    }
    return CEdit::WindowProc(message, wParam, lParam);
}

void CWordListEdit::PostNcDestroy()
{
    m_dragDrop.m_dropTarget.Revoke();
    m_dragDrop.m_bRegistered = FALSE;
    m_bDropRegistrationTried = 0;
    CEdit::PostNcDestroy();
    if (m_bDeleteOnDestroy)
        delete this;
}
