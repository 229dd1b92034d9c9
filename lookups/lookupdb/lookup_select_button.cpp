/*
 * Fills the linked fields of a page from one record that the user picks in a drop-down list. A
 * click opens a popup over the document's default index, and its outcome arrives in PopupAccepted
 * or PopupCancelled, which both clear m_bDropDownOpen. OnRecordChosen walks the links in the order
 * they were added, writing to the target record and, through ShowLookupText, to the control. A
 * document must be set before a click can open the list.
 */
#include "lookups/lookupdb/lookup_select_button.h"

#include "core/desktop/shared_drawing.h"
#include "lookups/lookupdb/lookup_data_doc.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/ddx.h"
#include "platform/windows/sysmetrics.h"
#include "platform/windows/wnd_extras.h"
#include "records/listview/record_drop_list.h"
#include "store/fields/field_value.h"
#include "store/indexes/record_index.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "ui/messages/message_functions.h"
#include "ui/preferences/preferences.h"
#include "ui/preferences/settings_exchange.h"
#include "values/terms_service.h"

#include <algorithm>

namespace {

// One past the highest record number accepted here: 0 to 0xFFFFF are usable, and this value stands
// for no current selection.
constexpr LONG kNone = 0x100000;
constexpr UINT kButtonBitmap = 1351;
constexpr int kSelectImage = 7936;

CString ClassOf(CWnd* wnd)
{
    char name[64] = {};
    GetClassName(wnd->GetSafeHwnd(), name, int(sizeof(name)));
    return CString(name);
}

} // namespace

void ShowLookupText(CWnd* control, const CString& text)
{
    if (!control || !control->GetSafeHwnd())
        return;
    const CString kind = ClassOf(control);
    const DWORD style = control->GetStyle();
    if (kind.CompareNoCase("ComboBox") == 0) {
        const LRESULT at = control->SendMessage(CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(LPCSTR(text)));
        // The search answers a negative value when no item matches. The style test masks both bits
        // because CBS_DROPDOWNLIST is 3 and shares a bit with CBS_DROPDOWN, yet has no editable
        // text.
        if (at >= 0)
            control->SendMessage(CB_SETCURSEL, WPARAM(at), 0);
        else if ((style & 0x3) == CBS_DROPDOWN)
            control->SetWindowText(text);
        return;
    }
    if (kind.CompareNoCase("ListBox") == 0) {
        const LRESULT at = control->SendMessage(LB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(LPCSTR(text)));
        if (at >= 0)
            control->SendMessage(LB_SETCURSEL, WPARAM(at), 0);
        return;
    }
    if (kind.CompareNoCase("Edit") == 0 && (style & ES_MULTILINE)) {
        CString old;
        control->GetWindowText(old);
        // Line ends are reduced to a bare \n before joining, since widening an existing \r\n
        // directly would give \r\r\n. Old text "A\r\nB " and new text "C" end up as "A\r\nB\r\nC".
        old.Replace("\r\n", "\n");
        old.Trim(" ");
        CString joined = old;
        if (!joined.IsEmpty())
            joined += "\n";
        joined += text;
        joined.Replace("\r\n", "\n");
        joined.Replace("\n", "\r\n");
        control->SetWindowText(joined);
        return;
    }
    control->SetWindowText(text);
}

CLookupSelectButton::CLookupSelectButton()
{
    SetImagePlacement(0);
    SetBitmap(kButtonBitmap, 0xFF00FF, 16, 15, kSelectImage, kSelectImage);
}

void CLookupSelectButton::SetDocument(CLookupDataDoc* doc)
{
    m_pDoc = doc;
    SetBitmap(kButtonBitmap, 0xFF00FF, 16, 15, kSelectImage, kSelectImage);
}

void CLookupSelectButton::AddLinkedField(int fieldId, CRecord* target, int controlId, BOOL copyEmpty, BOOL overwrite)
{
    m_links.erase(std::remove_if(m_links.begin(), m_links.end(),
                                 [controlId](const Link& link) { return link.controlId == controlId; }),
                  m_links.end());
    m_links.push_back(Link{fieldId, controlId, copyEmpty, overwrite, target});
}

int CLookupSelectButton::DropWidth(int width, int listFontPtSize)
{
    // Widens in proportion above 14 points and rounds up: 100 at 20 points gives (2000 + 13) / 14
    // = 143.
    if (listFontPtSize > 14)
        return (width * listFontPtSize + 13) / 14;
    return width;
}

BOOL CLookupSelectButton::OnClicked()
{
    if (!m_pDoc) {
        RefusalBeep();
        return TRUE;
    }
    CRecordIndex* index = m_pDoc->m_register.GetIndex("");
    if (!index || index->GetCount() == 0) {
        if (!m_strEmptyListMessage.IsEmpty())
            ErrorBox(nullptr, 0, "%s", ExpandedTerms(m_strEmptyListMessage).GetString());
        else
            RefusalBeep();
        return TRUE;
    }
    const CPoint anchor = GetPopupAnchor();
    const CPoint flip = GetPopupFlipAnchor();
    CRect widthRect;
    (m_pWidthWindow ? m_pWidthWindow : this)->GetWindowRect(&widthRect);
    const int width = DropWidth(widthRect.Width(), ListFontPtSize);
    CRect work;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    // At most half the screen height, and no more than the space between the anchor and the bottom
    // of the work area. Create still gets at least 1 when no space is left.
    const int maxHeight = std::min(GetSystemMetrics(SM_CYSCREEN) / 2, int(work.bottom - anchor.y));
    const LONG current = m_pSelectedRecord ? *m_pSelectedRecord : kNone;
    m_bDropDownOpen = TRUE;
    auto* popup = new CRecordDropPopup;
    if (!popup->Create(this, anchor.x, anchor.y, flip.y, width, std::max(maxHeight, 1), index, current, nullptr, 0,
                       FALSE)) {
        // The popup deletes itself when its window could not be made.
        m_bDropDownOpen = FALSE;
    }
    return TRUE;
}

void CLookupSelectButton::PopupAccepted(WPARAM wParam, LPARAM lParam)
{
    OnRecordChosen(LONG(lParam));
    CBrowseButton::PopupAccepted(wParam, lParam);
}

void CLookupSelectButton::PopupCancelled(WPARAM wParam, LPARAM lParam)
{
    OnDropListClosed();
    CBrowseButton::PopupCancelled(wParam, lParam);
}

void CLookupSelectButton::OnDropListClosed()
{
    m_bDropDownOpen = FALSE;
}

void CLookupSelectButton::OnRecordChosen(LONG n)
{
    // A missing document, a number outside 0 to kNone - 1 or a failed lookup leaves the links
    // untouched, but the open flag is still cleared below.
    CRecord* lookup = (m_pDoc && n >= 0 && n < kNone) ? m_pDoc->m_register.GetRecord(n) : nullptr;
    if (lookup) {
        if (m_pSelectedRecord) {
            *m_pSelectedRecord = n;
            SetSettingsChanged(TRUE);
        }
        CWnd* parent = GetParent();
        for (const Link& link : m_links) {
            const CString text = lookup->GetTextOr(link.fieldId, "");
            if (text.IsEmpty() && !link.copyEmpty)
                continue;
            // Without overwrite, a field already set in the target keeps both its record value and
            // its control text, because the continue skips both writes.
            if (!link.overwrite && link.target && !link.target->IsFieldNotSet(link.fieldId))
                continue;
            if (link.target)
                link.target->SetText(link.fieldId, text);
            // A control id of 0 makes a link that writes to the record only.
            if (link.controlId != 0 && parent)
                ShowLookupText(parent->GetDlgItem(link.controlId), text);
        }
    }
    m_bDropDownOpen = FALSE;
}

void DDX_LookupSelectButton(CDataExchange* pDX, int controlId, CLookupSelectButton& button, CLookupDataDoc* doc,
                            LONG* selectedRecord)
{
    // Data exchange runs again whenever the dialog loads or saves its data, so a button that
    // already has a window keeps its document and variable.
    if (button.GetSafeHwnd())
        return;
    DDX_ControlButton(pDX, controlId, button);
    button.SetDocument(doc);
    button.m_pSelectedRecord = selectedRecord;
}

void AttachLookupSelectors(CLookupDataDoc& doc, DWORD mask, CLookupSelectButton& button, CRecord* target,
                           BOOL copyEmpty, BOOL overwrite)
{
    // The table ends at the row with field id 0. One shared bit is enough: mask 6 takes a row with
    // flags 4 but not one with flags 1.
    for (const LookupFieldEntry* row = doc.m_pLookupTable; row && row->fieldId != 0; ++row)
        if (row->flags & mask)
            button.AddLinkedField(int(row->fieldId), target, int(row->controlId), copyEmpty, overwrite);
}
