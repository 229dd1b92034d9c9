/*
 * Moves a pedigree layout and style between their objects and the controls of a dialog, and keeps
 * the enabled state of those controls in step with what the user types or ticks. ExchangeStyle
 * runs ExchangeRows first and then the colours, in both directions; when loading, it ends each
 * colour group by enabling the colours that apply. Attach must come before that, since the update
 * methods do nothing without m_pDialog. Later changes arrive through HandleSharedCommand, and the
 * Show methods write new details or shares into the rows without an exchange.
 */
#include "pedigree_reports/styles/pedigree_style_controls.h"

#include "controls/combo_functions.h"
#include "core/process/services.h"
#include "core/text/generation_names.h"
#include "core/text/value_text.h"
#include "pedigree_reports/options/output_options.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/ddx.h"
#include "platform/windows/wnd.h"
#include "values/ddx_values.h"

namespace {

DecimalValue WholePercent(int n)
{
    DecimalValue value(5);
    value.whole = static_cast<DWORD>(n);
    return value;
}

// Lets a dialog leave a control out of its template: callers skip the exchange for an id that is
// not there.
bool HasControl(CWnd* dialog, int id)
{
    return dialog && dialog->GetDlgItem(id) != nullptr;
}

bool IsChecked(CWnd* dialog, int id)
{
    // A control that is missing counts as not checked.
    CWnd* button = dialog ? dialog->GetDlgItem(id) : nullptr;
    return button && button->SendMessage(BM_GETCHECK, 0, 0) == BST_CHECKED;
}

} // namespace

// ---------------------------------------------------------------- rows

CGenerationRowControls::CGenerationRowControls(int flags, int minimum, int maximum, const CStyleOptionList* options,
                                               int chooserContext, const char* shareWord, const char* sharesWord,
                                               const CStyleLabelExpander* owner)
    : CGenerationCountControl(minimum, maximum, nullptr), m_flags(flags), m_shareWord(shareWord ? shareWord : ""),
      m_sharesWord(sharesWord ? sharesWord : ""), m_pOptions(options), m_chooserContext(chooserContext), m_pOwner(owner)
{
    // The initialiser lists label, details, Change button and share, which is not the order of the
    // ids. Row 2 has label 41381, share 41382, details 41383 and Change 41384, so always go
    // through the id functions.
    for (int row = 0; row < kRows; ++row) {
        m_chooserButtons[row] = &m_ownButtons[row];
        m_rowControls[row] = {PedigreeRowLabelId(row), PedigreeRowDetailsId(row), PedigreeRowChangeId(row),
                              PedigreeRowShareId(row)};
    }
}

void CGenerationRowControls::Attach(CWnd* dialog)
{
    m_pDialog = dialog;
    // While m_bBusy is set, changes that the initialisation itself makes to the count edit do not
    // update the count commands; see HandleSharedCommand.
    m_bBusy = TRUE;
}

bool CGenerationRowControls::ReadCount(int& count) const
{
    // The edit has no window until the exchange has attached it, so an early call reports that
    // there is no count.
    if (!m_edit.GetSafeHwnd())
        return false;
    CString text;
    m_edit.GetWindowText(text);
    int value = 0;
    // Text that is no number and a number outside the range are treated alike, and count is left
    // as the caller set it.
    if (!TextToInt(text, &value) || value < m_nMinimum || value > m_nMaximum)
        return false;
    count = value;
    return true;
}

CString CGenerationRowControls::RowHelpText(int row) const
{
    CString text;
    text.Format("These are the details that are displayed for the %s",
                GenerationWord(row, GENWORD_PLURAL | GENWORD_LONG | GENWORD_LOWER).GetString());
    // The last row speaks for all later generations, but only if the maximum allows any. With 5
    // rows and a maximum of 32, row 4 gets " and beyond"; with a maximum of 5 it does not.
    if (row + 1 == m_nRows && row < m_nMaximum - 1)
        text += " and beyond";
    text += ".";
    return text;
}

void CGenerationRowControls::ExchangeRows(CDataExchange* pDX, CPedigreeLayout& layout)
{
    CWnd* dialog = pDX->m_pDlgWnd;
    // The count is exchanged first, because on saving the loop below works with the count that
    // this call leaves in the layout.
    DoDataExchange(pDX, layout.m_nGenerationCount);
    const bool shares = !(m_flags & PEDIGREE_NO_SHARES);
    // All rows get their button attached, not only those within the count, since a larger count
    // typed later can bring further rows into use.
    for (int row = 0; row < kRows; ++row) {
        if (!HasControl(dialog, PedigreeRowDetailsId(row)))
            continue;
        DDX_DisplayStyleButton(pDX, PedigreeRowDetailsId(row), *m_chooserButtons[row], RowHelpText(row), m_pOptions,
                               m_chooserContext, m_pOwner);
    }
    const DecimalValue one = WholePercent(1);
    const DecimalValue hundred = WholePercent(100);
    // Bounded by the arrays, so g is a valid index whatever number the layout holds.
    const int count = layout.GetUsedGenerationCount();
    for (int g = 0; g < count; ++g) {
        const auto at = static_cast<std::size_t>(g);
        if (g < m_nRows) {
            if (shares && HasControl(dialog, PedigreeRowShareId(g))) {
                // The range check follows its exchange directly, because a DDV routine reports a
                // refusal against the control that was exchanged last.
                DDX_Percentage(pDX, PedigreeRowShareId(g), layout.m_shares[at], 1);
                DDV_PercentageRange(pDX, layout.m_shares[at], one, hundred);
            }
            if (HasControl(dialog, PedigreeRowDetailsId(g)))
                DDX_DisplayStyle(pDX, PedigreeRowDetailsId(g), layout.m_details[at]);
        } else if (pDX->m_bSaveAndValidate && m_nRows > 0) {
            // The last row stands for every generation beyond it.
            layout.m_shares[at].whole = layout.m_shares[at].fraction = layout.m_shares[at].negative = 0;
            // The loop runs upwards, so the last row has already been read. With 5 rows and 8
            // generations, entries 5 to 7 get the details of entry 4 and a share of zero, which
            // adds nothing to the total.
            layout.m_details[at] = layout.m_details[static_cast<std::size_t>(m_nRows - 1)];
        }
    }
    if ((m_flags & PEDIGREE_MAIN_SHARE) && HasControl(dialog, IDC_PEDIGREE_MAIN_SHARE)) {
        DDX_Percentage(pDX, IDC_PEDIGREE_MAIN_SHARE, layout.m_mainShare, 1);
        DDV_PercentageRange(pDX, layout.m_mainShare, one, hundred);
    }
    // The split can be judged only when all shares have been read, so it comes after the rows and
    // the main share. The main share takes part only if the flag is set; an empty message means
    // that the split is accepted.
    if (pDX->m_bSaveAndValidate && shares) {
        const CString message = CheckPercentageSplit(count, layout.m_shares.data(),
                                                     (m_flags & PEDIGREE_MAIN_SHARE) ? &layout.m_mainShare : nullptr,
                                                     m_shareWord, m_sharesWord);
        if (!message.IsEmpty()) {
            // The message goes in as an argument and not as the format, so a percent sign in it is
            // shown as it stands.
            vl::services::ErrorBox(nullptr, 0, "%s", message.GetString());
            if (HasControl(dialog, PedigreeRowShareId(0)))
                pDX->PrepareEditCtrl(PedigreeRowShareId(0));
            pDX->Fail();
        }
    }
}

void CGenerationRowControls::ShowDetails(int row, const DisplayStyle& details)
{
    // Rows without an attached button are passed over, so this may be called for a dialog that
    // leaves some rows out.
    if (row >= 0 && row < kRows && m_chooserButtons[row]->GetSafeHwnd())
        m_chooserButtons[row]->SetStyle(details);
}

void CGenerationRowControls::ShowAllDetails(const CPedigreeLayout& layout)
{
    const int count = layout.GetUsedGenerationCount();
    // Both bounds are needed: the layout may have more generations than there are rows, or fewer.
    for (int row = 0; row < m_nRows && row < count; ++row)
        ShowDetails(row, layout.m_details[static_cast<std::size_t>(row)]);
}

void CGenerationRowControls::ShowShare(int row, const DecimalValue& share)
{
    if (!m_pDialog || row < 0 || row >= kRows)
        return;
    if (CWnd* edit = m_pDialog->GetDlgItem(PedigreeRowShareId(row)))
        edit->SetWindowText(share.FormatPercent());
}

void CGenerationRowControls::ShowAllShares(const CPedigreeLayout& layout)
{
    const int count = layout.GetUsedGenerationCount();
    for (int row = 0; row < m_nRows && row < count; ++row)
        ShowShare(row, layout.m_shares[static_cast<std::size_t>(row)]);
    if ((m_flags & PEDIGREE_MAIN_SHARE) && m_pDialog)
        if (CWnd* edit = m_pDialog->GetDlgItem(IDC_PEDIGREE_MAIN_SHARE))
            edit->SetWindowText(layout.m_mainShare.FormatPercent());
}

// ---------------------------------------------------------------- style

CPedigreeStyleControls::CPedigreeStyleControls(int flags, int minimum, int maximum, const char* shareWord,
                                               const char* sharesWord, int chooserContext,
                                               const CStyleLabelExpander* owner)
    : CGenerationRowControls(flags, minimum, maximum, &BuildAncestorOptionList(), chooserContext, shareWord, sharesWord,
                             owner)
{
}

void CPedigreeStyleControls::ExchangeStyle(CDataExchange* pDX, CPedigreeStyle& style)
{
    ExchangeRows(pDX, style);
    CWnd* dialog = pDX->m_pDlgWnd;
    // The word the colour buttons show for no colour. The title text further down always uses
    // "Default" instead, since it is a text colour and not a background.
    const char* noColour = (m_flags & PEDIGREE_UNLABELLED_NO_COLOUR) ? "" : "Transparent";
    if (m_flags & PEDIGREE_GENDER_COLOURS) {
        if (HasControl(dialog, IDC_PEDIGREE_SINGLE_COLOUR)) {
            // A radio group stores the index of the chosen button, so the single colour button
            // must be the first of its group: 0 is single and 1 is gender-coded. Dialogs with a
            // check box use the other branch.
            DDX_Radio(pDX, IDC_PEDIGREE_SINGLE_COLOUR, style.m_bGenderCoded);
        } else if (HasControl(dialog, IDC_PEDIGREE_GENDER_CODED)) {
            DDX_Check(pDX, IDC_PEDIGREE_GENDER_CODED, style.m_bGenderCoded);
        }
        DDX_ColourButton(pDX, IDC_PEDIGREE_MALE_COLOUR, m_maleColour,
                         "This is the background ~colour~ for male ancestors, if you have opted for gender-coded "
                         "~colouring~.",
                         noColour);
        DDX_Colour(pDX, IDC_PEDIGREE_MALE_COLOUR, style.m_maleBackground);
        DDX_ColourButton(pDX, IDC_PEDIGREE_FEMALE_COLOUR, m_femaleColour,
                         "This is the background ~colour~ for female ancestors, if you have opted for gender-coded "
                         "~colouring~.",
                         noColour);
        DDX_Colour(pDX, IDC_PEDIGREE_FEMALE_COLOUR, style.m_femaleBackground);
        DDX_ColourButton(pDX, IDC_PEDIGREE_ANCESTOR_COLOUR, m_ancestorColour,
                         "This is the background ~colour~ for the ancestors if you have not opted for gender-coded "
                         "~colouring~.",
                         noColour);
        DDX_Colour(pDX, IDC_PEDIGREE_ANCESTOR_COLOUR, style.m_ancestorBackground);
        // Done only when loading: the check state has just been set from the style, and the
        // colours must match it.
        if (!pDX->m_bSaveAndValidate)
            UpdateGenderControls();
    }
    if (m_flags & PEDIGREE_LABEL_COLOURS) {
        DDX_ColourButton(pDX, IDC_PEDIGREE_LABEL_BACKGROUND, m_labelBackgroundColour,
                         "This is the background ~colour~ for generation titles.", noColour);
        DDX_Colour(pDX, IDC_PEDIGREE_LABEL_BACKGROUND, style.m_generationLabelBackground);
        DDX_ColourButton(pDX, IDC_PEDIGREE_LABEL_TEXT, m_labelTextColour,
                         "This is the ~colour~ of the text of generation titles.", "Default");
        DDX_Colour(pDX, IDC_PEDIGREE_LABEL_TEXT, style.m_generationLabelTextColour);
        if (HasControl(dialog, IDC_PEDIGREE_LABELS))
            DDX_Check(pDX, IDC_PEDIGREE_LABELS, style.m_bGenerationLabels);
        if (!pDX->m_bSaveAndValidate)
            UpdateLabelControls();
    }
}

void CPedigreeStyleControls::EnableColour(int editId, bool enable)
{
    if (!m_pDialog)
        return;
    CWnd* edit = m_pDialog->GetDlgItem(editId);
    if (!edit)
        return;
    edit->EnableWindow(enable);
    // The button is found as the next window after the edit, so in the dialog template each colour
    // button must directly follow its edit; otherwise some other control would be switched.
    if (CWnd* button = edit->GetWindow(GW_HWNDNEXT))
        button->EnableWindow(enable);
}

void CPedigreeStyleControls::UpdateGenderControls()
{
    if (!(m_flags & PEDIGREE_GENDER_COLOURS) || !m_pDialog)
        return;
    // Reads the control and not the style, so it is right between exchanges too. In a radio group
    // the second button must therefore have the gender-coded id.
    const bool coded = IsChecked(m_pDialog, IDC_PEDIGREE_GENDER_CODED);
    EnableColour(IDC_PEDIGREE_MALE_COLOUR, coded);
    EnableColour(IDC_PEDIGREE_FEMALE_COLOUR, coded);
    EnableColour(IDC_PEDIGREE_ANCESTOR_COLOUR, !coded);
}

void CPedigreeStyleControls::UpdateLabelControls()
{
    if (!(m_flags & PEDIGREE_LABEL_COLOURS) || !m_pDialog)
        return;
    const bool shown = IsChecked(m_pDialog, IDC_PEDIGREE_LABELS);
    EnableColour(IDC_PEDIGREE_LABEL_BACKGROUND, shown);
    EnableColour(IDC_PEDIGREE_LABEL_TEXT, shown);
}

int CPedigreeStyleControls::CountOrDefault(int fallback) const
{
    int count = 0;
    // ReadCount fails for empty, unreadable and out-of-range text alike, and each of these gives
    // the fallback.
    return ReadCount(count) ? count : fallback;
}

bool CPedigreeStyleControls::HoldsValidCount() const
{
    int count = 0;
    return ReadCount(count);
}

void CPedigreeStyleControls::UpdateCountCommands()
{
    if (!m_pDialog)
        return;
    const BOOL enable = HoldsValidCount() ? TRUE : FALSE;
    for (int id : m_countCommands)
        if (CWnd* button = m_pDialog->GetDlgItem(id))
            button->EnableWindow(enable);
}

BOOL CPedigreeStyleControls::HandleSharedCommand(int id, int code)
{
    if (id == IDC_GENERATION_COUNT && code == EN_CHANGE) {
        // The rows follow the typed count first. During initialisation the commands are left
        // alone, and the dialog updates them once at the end.
        OnEditChange();
        if (!m_bBusy)
            UpdateCountCommands();
        return TRUE;
    }
    if (code != BN_CLICKED)
        return FALSE;
    // Either button of the radio group changes the choice, so both ids lead to the same update.
    if (id == IDC_PEDIGREE_GENDER_CODED || id == IDC_PEDIGREE_SINGLE_COLOUR) {
        UpdateGenderControls();
        return TRUE;
    }
    if (id == IDC_PEDIGREE_LABELS) {
        UpdateLabelControls();
        return TRUE;
    }
    // FALSE leaves the command to the dialog's own handling.
    return FALSE;
}
