/*
 * Connects the controls of three dialog pages to the rendition objects they were constructed with.
 * DoDataExchange runs in both directions: it fills the controls from the rendition, or writes them
 * back when m_bSaveAndValidate is set, with no intermediate copy. In the two text pages the mode
 * buttons are exchanged before the lengths, because the mode decides which lengths are checked.
 * Separately, clicks on the mode buttons lead through OnCommand to UpdateControls, which enables
 * controls from what is checked on screen and leaves the rendition alone.
 */
#include "merge/renditions/rendition_pages.h"

#include "controls/control_ddx.h"
#include "core/desktop/ddx_helpers.h"
#include "merge/renditions/flag_graphic.h"
#include "merge/renditions/renditions.h"
#include "platform/controls/control_messages.h"
#include "platform/controls/controls.h"
#include "platform/dialogs/ddx.h"
#include "platform/windows/messages.h"
#include "values/ddx_values.h"

IMPLEMENT_DYNAMIC(CBoolRenditionPage, CMergeRenditionPage)
IMPLEMENT_DYNAMIC(CTextRenditionPage, CMergeRenditionPage)
IMPLEMENT_DYNAMIC(CMultiTextRenditionPage, CMergeRenditionPage)

const int kFlagGraphicPictures[6] = {93, 94, 95, 96, 97, 99};

namespace {

bool IsBlank(const CString& text)
{
    // Trim changes the string it is called on, so it works on a copy.
    CString trimmed = text;
    trimmed.Trim();
    return trimmed.IsEmpty();
}

// A length of a rendition. While the page validates strictly in a mode that uses the length,
// a text that does not read is refused ("Invalid measurement"), and so is a height that is
// not above zero. Otherwise nothing is refused: a text that reads is taken, and one that
// does not (an empty box included) keeps the length as it was, so a page saved in passing
// never turns an emptied box into a length of 0. The box then shows the length kept.
void ExchangeLength(CDataExchange* pDX, int id, DecimalValue& value, BOOL check, BOOL positive)
{
    // Loading comes this way too, whatever check says. The options passed are 0 without checking,
    // 1 with it, and 5 when the length must also be above zero.
    if (!pDX->m_bSaveAndValidate || check) {
        DDX_Measurement(pDX, id, value, check ? (1 | (positive ? 4 : 0)) : 0);
        return;
    }
    CString text;
    pDX->m_pDlgWnd->GetDlgItemText(id, text);
    // Parsing goes into a copy, so a failed parse cannot disturb the length being kept.
    DecimalValue read = value;
    if (!IsBlank(text) && ParseTypedMeasurement(text, read))
        value = read;
    pDX->m_pDlgWnd->SetDlgItemText(id, FormatMeasurement(value));
}

// The case list, filled on the first exchange.
void ExchangeCase(CDataExchange* pDX, int id, int& code)
{
    // The names are added in code order and the list position is then used as the code, so the
    // combo box must not sort its items.
    CComboBox* combo = static_cast<CComboBox*>(pDX->m_pDlgWnd->GetDlgItem(id));
    if (combo && combo->GetCount() == 0)
        for (int i = 0; i < kMergeCaseCount; ++i)
            combo->AddString(MergeCaseName(i));
    // A local index is exchanged so that a list with no selection (-1) leaves the stored code as
    // it was.
    int index = code;
    DDX_CBIndex(pDX, id, index);
    if (pDX->m_bSaveAndValidate && index >= 0 && index < kMergeCaseCount)
        code = index;
}

// A control that is not on the page counts as unchecked.
BOOL IsChecked(CWnd* page, int id)
{
    CButton* button = static_cast<CButton*>(page->GetDlgItem(id));
    return button && button->GetCheck() == BST_CHECKED;
}

} // namespace

// ---------------------------------------------------------------- CBoolRenditionPage

CBoolRenditionPage::CBoolRenditionPage(CBoolRendition* rendition)
    : CMergeRenditionPage(rendition, IDD_MERGE_FLAG_RENDITION), m_pFlag(rendition)
{
    for (CItemComboBox& combo : m_combos)
        combo.m_bKeepRecords = 1;
}

// The ids, the codes and m_combos are parallel: position 0 is true, 1 is false and 2 is not given.
// Reordering one means reordering all three.
void CBoolRenditionPage::DoDataExchange(CDataExchange* pDX)
{
    CMergeRenditionPage::DoDataExchange(pDX);
    const int ids[3] = {IDC_FLAG_TRUE_GRAPHIC, IDC_FLAG_FALSE_GRAPHIC, IDC_FLAG_NOT_GIVEN_GRAPHIC};
    int* codes[3] = {&m_pFlag->m_nTrueGraphic, &m_pFlag->m_nFalseGraphic, &m_pFlag->m_nNotGivenGraphic};
    for (int k = 0; k < 3; ++k) {
        CItemComboBox& combo = m_combos[k];
        DDX_ControlDlgFont(pDX, ids[k], combo);
        if (!combo.GetSafeHwnd())
            continue;
        // The count test fills each list once only, although exchanges happen repeatedly.
        if (combo.GetCount() == 0)
            for (int code = 0; code < kFlagGraphicCount; ++code) {
                const int at = combo.AddItem(FlagGraphicName(code), kFlagGraphicPictures[code]);
                // The code travels as item data, so loading and saving match on the code and do
                // not depend on an item's position.
                combo.SetItemData(at, DWORD_PTR(code));
            }
        if (!pDX->m_bSaveAndValidate) {
            for (int i = 0; i < combo.GetCount(); ++i)
                if (int(combo.GetItemData(i)) == *codes[k])
                    combo.SetCurSel(i);
            continue;
        }
        // With nothing selected the index is negative and the stored code is kept.
        const int selected = combo.GetCurSel();
        if (selected >= 0)
            *codes[k] = int(combo.GetItemData(selected));
    }
}

// ---------------------------------------------------------------- CTextRenditionPage

CTextRenditionPage::CTextRenditionPage(CTextRendition* rendition)
    : CMergeRenditionPage(rendition, IDD_MERGE_TEXT_RENDITION), m_pText(rendition)
{
}

BOOL CTextRenditionPage::OnInitDialog()
{
    const BOOL result = CMergeRenditionPage::OnInitDialog();
    // The flag holds UpdateControls back until the base class has finished setting up the page. It
    // must be cleared before the call below, which would otherwise return without doing anything.
    m_bInitialising = FALSE;
    UpdateControls();
    return result;
}

void CTextRenditionPage::DoDataExchange(CDataExchange* pDX)
{
    CMergeRenditionPage::DoDataExchange(pDX);
    // This must come first: when saving, it updates the flag from which cells is worked out. If
    // the user has just chosen Normal, a bad size no longer blocks the save, even if cells were
    // stored before.
    DDX_FlagRadio(pDX, IDC_TEXT_NORMAL, m_pText->m_nFlags, kTextRenditionCells);
    const BOOL cells = (m_pText->m_nFlags & kTextRenditionCells) != 0;
    const BOOL check = m_bStrict && cells;
    ExchangeLength(pDX, IDC_TEXT_CELL_SIZE, m_pText->m_CellSize, check, FALSE);
    ExchangeLength(pDX, IDC_TEXT_CELL_GAP, m_pText->m_CellGap, check, FALSE);
    DDX_TrimmedText(pDX, IDC_TEXT_NOT_GIVEN, m_pText->m_strNotGiven, 0, 0x7fff);
    ExchangeCase(pDX, IDC_TEXT_CASE, m_pText->m_nCase);
}

BOOL CTextRenditionPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The message still goes on to the base class after the controls are refreshed.
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && (id == IDC_TEXT_NORMAL || id == IDC_TEXT_CELLS))
        UpdateControls();
    return CMergeRenditionPage::OnCommand(wParam, lParam);
}

void CTextRenditionPage::UpdateControls()
{
    if (m_bInitialising || !GetSafeHwnd())
        return;
    // The labels are switched together with their boxes, and the closing 0 ends the list of ids.
    EnableDialogControls(this, IsChecked(this, IDC_TEXT_CELLS), IDC_TEXT_CELL_SIZE_LABEL, IDC_TEXT_CELL_SIZE,
                         IDC_TEXT_CELL_GAP_LABEL, IDC_TEXT_CELL_GAP, 0);
}

// ---------------------------------------------------------------- CMultiTextRenditionPage

CMultiTextRenditionPage::CMultiTextRenditionPage(CMultiTextRendition* rendition)
    : CMergeRenditionPage(rendition, IDD_MERGE_MULTITEXT_RENDITION), m_pMulti(rendition)
{
}

BOOL CMultiTextRenditionPage::OnInitDialog()
{
    const BOOL result = CMergeRenditionPage::OnInitDialog();
    m_bInitialising = FALSE;
    UpdateControls();
    return result;
}

// Reads the buttons, not m_nFlags, because the flags do not follow a click until the next saving
// exchange. If neither Cells nor Lined is checked, the answer is Normal.
int CMultiTextRenditionPage::CheckedMode() const
{
    CWnd* self = const_cast<CMultiTextRenditionPage*>(this);
    if (IsChecked(self, IDC_MULTI_CELLS))
        return 2;
    if (IsChecked(self, IDC_MULTI_LINED))
        return 1;
    return 0;
}

void CMultiTextRenditionPage::DoDataExchange(CDataExchange* pDX)
{
    CMergeRenditionPage::DoDataExchange(pDX);
    // A reference to the rendition's own flags, so every change below takes effect there directly.
    // If both mode bits are stored, Cells wins.
    DWORD& flags = m_pMulti->m_nFlags;
    // The buttons in the template's order: Normal, Lined, Cells.
    int mode = (flags & kMultiTextCells) ? 2 : (flags & kMultiTextLined) ? 1 : 0;
    DDX_Radio(pDX, IDC_MULTI_NORMAL, mode);
    // A mode of -1 means no button is checked, and the stored mode is then kept. Otherwise both
    // mode bits are cleared before one is set, so they cannot end up set together, while the word
    // wrap and join bits survive.
    if (pDX->m_bSaveAndValidate && mode >= 0) {
        flags &= ~(kMultiTextCells | kMultiTextLined);
        if (mode == 2)
            flags |= kMultiTextCells;
        else if (mode == 1)
            flags |= kMultiTextLined;
    }
    // Taken after the radio exchange so that the checks below follow the mode just chosen. Lined
    // mode checks the height and vertical gap but not the widths; Normal checks none of the four.
    const BOOL cells = (flags & kMultiTextCells) != 0;
    const BOOL lined = (flags & kMultiTextLined) != 0;
    ExchangeLength(pDX, IDC_MULTI_WIDTH, m_pMulti->m_CellWidth, m_bStrict && cells, FALSE);
    ExchangeLength(pDX, IDC_MULTI_GAP_X, m_pMulti->m_CellGapX, m_bStrict && cells, FALSE);
    // A row of no height would never move down the field.
    ExchangeLength(pDX, IDC_MULTI_HEIGHT, m_pMulti->m_CellHeight, m_bStrict && (cells || lined), TRUE);
    ExchangeLength(pDX, IDC_MULTI_GAP_Y, m_pMulti->m_CellGapY, m_bStrict && (cells || lined), FALSE);
    DDX_TrimmedText(pDX, IDC_MULTI_NOT_GIVEN, m_pMulti->m_strNotGiven, 0, 0x7fff);
    DDX_FlagCheck(pDX, IDC_MULTI_WORD_WRAP, flags, kMultiTextWordWrap);
    DDX_FlagCheck(pDX, IDC_MULTI_JOIN, flags, kMultiTextJoinLines);
    // Exchanged as plain text, because spaces matter here: the default join text is a comma
    // followed by a space.
    DDX_Text(pDX, IDC_MULTI_JOIN_TEXT, m_pMulti->m_strJoinText);
    ExchangeCase(pDX, IDC_MULTI_CASE, m_pMulti->m_nCase);
}

BOOL CMultiTextRenditionPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The join check box is in this list because it controls whether the join text can be edited.
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED &&
        (id == IDC_MULTI_NORMAL || id == IDC_MULTI_LINED || id == IDC_MULTI_CELLS || id == IDC_MULTI_JOIN))
        UpdateControls();
    return CMergeRenditionPage::OnCommand(wParam, lParam);
}

void CMultiTextRenditionPage::UpdateControls()
{
    if (m_bInitialising || !GetSafeHwnd())
        return;
    // Mode 1 enables the height group but not the width group, mode 2 enables both, and mode 0
    // disables both. The join text depends only on its own check box.
    const int mode = CheckedMode();
    EnableDialogControls(this, mode == 2, IDC_MULTI_WIDTH_LABEL, IDC_MULTI_WIDTH, IDC_MULTI_GAP_X_LABEL,
                         IDC_MULTI_GAP_X, 0);
    EnableDialogControls(this, mode != 0, IDC_MULTI_HEIGHT_LABEL, IDC_MULTI_HEIGHT, IDC_MULTI_GAP_Y_LABEL,
                         IDC_MULTI_GAP_Y, IDC_MULTI_WORD_WRAP, 0);
    EnableDialogControls(this, IsChecked(this, IDC_MULTI_JOIN), IDC_MULTI_JOIN_TEXT, 0);
}
