/*
 * Lets the user edit a circular pedigree box's style and the custom text of its rings.
 * AddPropertyPages copies the box's state into a design page, the page and its shared controls
 * work on that copy, and ApplyPropertyPages brings it back and reports whether anything changed.
 * Ring 0 is the centre and ring k the k-th ring around it; bit k of m_customTextMask says whether
 * that ring shows custom text instead of chosen details. The mask, the Advanced check boxes and
 * the button images must agree, which is why changes to the mask made by clicks are followed by
 * UpdateRingButton.
 */
#include "pedigree_reports/circular/circular_pedigree_pages.h"

#include "controls/large_text_dlg.h"
#include "core/desktop/ddx_helpers.h"
#include "core/process/services.h"
#include "forms/ui/text_area_controls.h"
#include "pedigree_reports/options/output_options.h"
#include "pedigree_reports/options/subject_codes.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/ddx.h"
#include "values/ddx_values.h"

namespace {

constexpr UINT kButtonStrip = 1351;
constexpr int kChooserImage = 31 << 8;
constexpr int kCustomImage = 32 << 8;

// A missing dialog or control counts as unchecked.
bool IsChecked(CWnd* dialog, int id)
{
    CWnd* button = dialog ? dialog->GetDlgItem(id) : nullptr;
    return button && button->SendMessage(BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// Maps ring 0 to the centre's box and ring 3 to the first id plus 2, so the ring ids must be
// consecutive in the resource header.
int AdvancedId(int ring)
{
    return ring == 0 ? IDC_CIRCULAR_CENTRE_ADVANCED : IDC_CIRCULAR_ADVANCED_FIRST + ring - 1;
}

} // namespace

// ---------------------------------------------------------------- shared controls

CCircularPedigreeStyleControls::CCircularPedigreeStyleControls()
    : CPedigreeStyleControls(PEDIGREE_MAIN_SHARE | PEDIGREE_GENDER_COLOURS,
                             CCircularPedigreeStyle::kMinChartGenerations, CCircularPedigreeStyle::kMaxChartGenerations,
                             "size", "sizes", 0, nullptr)
{
}

void CCircularPedigreeStyleControls::ExchangeCircularStyle(CDataExchange* pDX, CCircularPedigreeStyle& style)
{
    ExchangeStyle(pDX, style);
    // A dialog without the centre button skips this part; one that has it must set m_pCentreButton
    // beforehand, because the pointer is dereferenced here.
    if (pDX->m_pDlgWnd && pDX->m_pDlgWnd->GetDlgItem(IDC_CIRCULAR_CENTRE_DETAILS)) {
        DDX_DisplayStyleButton(pDX, IDC_CIRCULAR_CENTRE_DETAILS, *m_pCentreButton,
                               "These are the details that are shown in the ~centre~ of the pedigree - i.e. for the "
                               "~animal~ whose pedigree this is.",
                               &GetSubjectOptionList(FORM_SUBJECT_ANIMAL_PEDIGREE), 0, nullptr);
        DDX_DisplayStyle(pDX, IDC_CIRCULAR_CENTRE_DETAILS, style.m_centreDetails);
    }
    DDX_ColourButton(pDX, IDC_CIRCULAR_LINE_COLOUR, m_lineColourButton,
                     "This is the ~colour~ of the lines within the ancestors.", "Default");
    DDX_Colour(pDX, IDC_CIRCULAR_LINE_COLOUR, style.m_lineColour);
    // A thickness may be nothing (no lines) but never negative.
    DDX_Measurement(pDX, IDC_CIRCULAR_LINE_THICKNESS, style.m_lineThickness, 1 | 8);
}

void CCircularPedigreeStyleControls::ShowAllCircularDetails(const CCircularPedigreeStyle& style)
{
    ShowAllDetails(style);
    // The button may not be assigned, or its window not yet created, when the details are shown.
    if (m_pCentreButton && m_pCentreButton->GetSafeHwnd())
        m_pCentreButton->SetStyle(style.m_centreDetails);
}

void CCircularPedigreeStyleControls::ResetSizes(CCircularPedigreeStyle& style)
{
    // The count is settled first because the default sizes depend on it; the style's own count is
    // the fallback. The new sizes are then written back to the controls.
    style.m_nGenerationCount = CountOrDefault(style.m_nGenerationCount);
    style.SetDefaultSizes();
    ShowAllShares(style);
}

void CCircularPedigreeStyleControls::ResetStyles(CCircularPedigreeStyle& style, int variant)
{
    // The new details go into the style first and are then shown, so the buttons and the style
    // agree.
    style.m_nGenerationCount = CountOrDefault(style.m_nGenerationCount);
    style.ApplyDefaultDetails(variant);
    ShowAllCircularDetails(style);
}

// ---------------------------------------------------------------- the design page

BOOL CRingCustomTextButton::OnClicked()
{
    // A mask of 5 has bits 0 and 2 set, so the centre and ring 2 open the text editor while the
    // others open the usual details chooser. The test for a negative ring also keeps the shift
    // valid.
    if (m_pPage && m_nRing >= 0 && ((m_pPage->m_customTextMask >> m_nRing) & 1)) {
        m_pPage->EditCustomText(m_nRing);
        return TRUE;
    }
    return CDisplayStyleButton::OnClicked();
}

IMPLEMENT_DYNAMIC(CCircularPedigreeDesignPage, CBoxPropertyPage)

CCircularPedigreeDesignPage::CCircularPedigreeDesignPage(CObject* context)
    : CBoxPropertyPage(context, IDD_CIRCULAR_PEDIGREE_PAGE)
{
    m_controls.m_pPage = this;
}

// The rows of the shared controls count from 0 and leave out the centre, so ring 1 is row 0.
int CCircularPedigreeDesignPage::RingDetailsId(int ring)
{
    return ring == 0 ? IDC_CIRCULAR_CENTRE_DETAILS : PedigreeRowDetailsId(ring - 1);
}

BOOL CCircularPedigreeDesignPage::OnInitDialog()
{
    // The buttons need their page and ring number before they can tell a custom ring from an
    // ordinary one in OnClicked.
    for (int k = 0; k < CCircularPedigreeBox::kRingCount; ++k) {
        m_controls.m_ringButtons[k].m_pPage = this;
        m_controls.m_ringButtons[k].m_nRing = k;
    }
    // All this wiring comes before the base class's OnInitDialog, since that runs the first data
    // exchange and the exchange uses these pointers.
    m_controls.m_pCentreButton = &m_controls.m_ringButtons[0];
    for (int k = 1; k < CCircularPedigreeBox::kRingCount; ++k) {
        m_controls.m_chooserButtons[k - 1] = &m_controls.m_ringButtons[k];
        // A ring's Advanced box is enabled and disabled with its row; the centre's always
        // stays enabled.
        m_controls.m_rowControls[k - 1].push_back(AdvancedId(k));
    }
    m_controls.SetCountCommands({IDC_CIRCULAR_RESET_STYLES, IDC_CIRCULAR_RESET_SIZES});
    m_controls.Attach(this);
    const BOOL result = CBoxPropertyPage::OnInitDialog();
    // Cleared once the first exchange has filled the controls.
    m_controls.m_bBusy = FALSE;
    m_controls.UpdateCountCommands();
    // Comes last because it needs the button windows, and because "Custom" has to replace the
    // description that the exchange wrote.
    for (int k = 0; k < CCircularPedigreeBox::kRingCount; ++k)
        UpdateRingButton(k);
    return result;
}

void CCircularPedigreeDesignPage::DoDataExchange(CDataExchange* pDX)
{
    CBoxPropertyPage::DoDataExchange(pDX);
    m_controls.ExchangeCircularStyle(pDX, m_style);
    for (int k = 0; k < CCircularPedigreeBox::kRingCount; ++k) {
        // A ring without an Advanced box in the dialog keeps its bit unchanged.
        if (!GetDlgItem(AdvancedId(k)))
            continue;
        int checked = (m_customTextMask >> k) & 1;
        DDX_Check(pDX, AdvancedId(k), checked);
        // On saving, one bit is replaced and the rest are kept: with mask 5, checking ring 1 gives
        // 7, and clearing the centre instead gives 4.
        if (pDX->m_bSaveAndValidate)
            m_customTextMask = checked ? (m_customTextMask | (1u << k)) : (m_customTextMask & ~(1u << k));
    }
}

BOOL CCircularPedigreeDesignPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    // The shared controls see each command first; what they handle goes no further.
    if (m_controls.HandleSharedCommand(id, code))
        return TRUE;
    if (code == BN_CLICKED) {
        if (id == IDC_CIRCULAR_CENTRE_ADVANCED) {
            OnAdvanced(0);
            return TRUE;
        }
        // The eight ids stand for rings 1 to 8: the first id gives ring 1 and the first plus 7
        // gives ring 8.
        if (id >= IDC_CIRCULAR_ADVANCED_FIRST && id < IDC_CIRCULAR_ADVANCED_FIRST + 8) {
            OnAdvanced(id - IDC_CIRCULAR_ADVANCED_FIRST + 1);
            return TRUE;
        }
        if (id == IDC_CIRCULAR_RESET_STYLES) {
            // With an invalid generation count nothing is reset, but the click still counts as
            // handled.
            if (m_controls.HoldsValidCount())
                ResetStylesAndCustomText();
            return TRUE;
        }
        if (id == IDC_CIRCULAR_RESET_SIZES) {
            if (m_controls.HoldsValidCount())
                ResetSizes();
            return TRUE;
        }
    }
    return CBoxPropertyPage::OnCommand(wParam, lParam);
}

// Brings a ring's button image, description and Advanced box into line with its mask bit. It
// doesn't restore the description of a ring that is no longer custom; the callers do that by
// setting the button's style.
void CCircularPedigreeDesignPage::UpdateRingButton(int k)
{
    // The earlier value is put back at the end, so a nested call doesn't lift the guard too soon.
    // While it is set, OnAdvanced ignores clicks.
    const BOOL was = m_bUpdatingButtons;
    m_bUpdatingButtons = TRUE;
    const bool custom = (m_customTextMask >> k) & 1;
    CRingCustomTextButton& button = m_controls.m_ringButtons[k];
    if (button.GetSafeHwnd()) {
        const int image = custom ? kCustomImage : kChooserImage;
        button.SetBitmap(kButtonStrip, RGB(255, 0, 255), 16, 15, image, image);
        if (custom) {
            if (CWnd* description = GetDlgItem(RingDetailsId(k)))
                description->SetWindowText("Custom");
        }
    }
    if (CWnd* advanced = GetDlgItem(AdvancedId(k)))
        advanced->SendMessage(BM_SETCHECK, custom ? BST_CHECKED : BST_UNCHECKED, 0);
    m_bUpdatingButtons = was;
}

void CCircularPedigreeDesignPage::OnAdvanced(int k)
{
    if (m_bUpdatingButtons || k < 0 || k >= CCircularPedigreeBox::kRingCount)
        return;
    const bool checked = IsChecked(this, AdvancedId(k));
    const bool custom = (m_customTextMask >> k) & 1;
    // Box and mask already agree, so there is nothing to switch; going on would replace a text the
    // user has edited with a newly built one.
    if (checked == custom)
        return;
    CRingCustomTextButton& button = m_controls.m_ringButtons[k];
    if (checked) {
        m_customTextMask |= 1u << k;
        // Custom text starts from the details the button holds, so the user edits an equivalent of
        // what the ring showed. Switching a ring off and on again builds the text anew and drops
        // earlier edits. Three generations are assumed if the count field holds no usable number.
        BuildCircularRingText(&m_customTexts[k], &m_customTextStyles[k], k, m_controls.CountOrDefault(3),
                              button.GetStyle());
    } else {
        m_customTextMask &= ~(1u << k);
        // The display shows the details the button holds again.
        button.SetStyle(button.GetStyle());
    }
    UpdateRingButton(k);
}

void CCircularPedigreeDesignPage::ResetStylesAndCustomText()
{
    // Cleared before the loop so that each button is drawn as an ordinary one. The stored texts
    // remain, but no ring uses them until its bit is set again.
    m_customTextMask = 0;
    for (int k = 0; k < CCircularPedigreeBox::kRingCount; ++k)
        UpdateRingButton(k);
    // Also writes the default details over the "Custom" descriptions.
    m_controls.ResetStyles(m_style, GetDefaultDetailVariant());
}

void CCircularPedigreeDesignPage::ResetSizes()
{
    m_controls.ResetSizes(m_style);
}

// Repeats until the user cancels or gives both a text and a style. Cancelling keeps the stored
// pair and leaves the ring custom.
void CCircularPedigreeDesignPage::EditCustomText(int k)
{
    for (;;) {
        // Each round makes a new dialog filled from the stored pair, so after the warning the user
        // sees the last accepted values.
        CCircularPedigreeCustomTextDlg dlg(m_pContext, GetTopLevelParent());
        dlg.m_strText = m_customTexts[k];
        dlg.m_strTextStyle = m_customTextStyles[k];
        if (dlg.DoModal() != IDOK)
            return;
        if (!dlg.m_strText.IsEmpty() && !dlg.m_strTextStyle.IsEmpty()) {
            m_customTexts[k] = dlg.m_strText;
            m_customTextStyles[k] = dlg.m_strTextStyle;
            return;
        }
        vl::services::WarningBox(nullptr, 0, "%s",
                                 "You have not given any custom text or the text style.\n\nThis does not make sense!");
    }
}

// ---------------------------------------------------------------- the custom text dialog

IMPLEMENT_DYNAMIC(CCircularPedigreeCustomTextDlg, CMyDialog)

CCircularPedigreeCustomTextDlg::CCircularPedigreeCustomTextDlg(CObject* database, CWnd* parent)
    : CMyDialog(IDD_CIRCULAR_CUSTOM_TEXT, parent), m_pDatabase(database)
{
    // A double click on the text opens the larger editor.
    m_edit.m_nLargeTextTemplate = IDD_LARGE_TEXT_EDITOR;
}

void CCircularPedigreeCustomTextDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CIRCULAR_TEXT, m_edit);
    // The edit control is attached above before its text is exchanged; the length is limited to
    // 32767 characters.
    DDX_TrimmedText(pDX, IDC_CIRCULAR_TEXT, m_strText, 0, 32767);
    ExchangeTextStyleName(pDX, m_pDatabase, IDC_CIRCULAR_TEXT_STYLE, IDC_CIRCULAR_TEXT_STYLE_BUTTON, m_styleChooser,
                          m_strTextStyle);
}

// ---------------------------------------------------------------- the box's pages

void CCircularPedigreeBox::AddPropertyPages(CFormBoxPropertiesSheet* sheet)
{
    CFormBox::AddPropertyPages(sheet);
    if (!sheet)
        return;
    // The page works on copies, so cancelling the sheet leaves the box as it was.
    auto* page = new CCircularPedigreeDesignPage(sheet->m_pContext);
    page->m_style = m_style;
    page->m_customTextMask = m_customTextMask;
    for (int k = 0; k < kRingCount; ++k) {
        page->m_customTexts[k] = m_customTexts[k];
        page->m_customTextStyles[k] = m_customTextStyles[k];
    }
    sheet->AddPage(page);
}

BOOL CCircularPedigreeBox::ApplyPropertyPages(CFormBoxPropertiesSheet* sheet)
{
    // Starts from the base class's answer, so a change on one of its pages is still reported when
    // the design page has none.
    BOOL changed = CFormBox::ApplyPropertyPages(sheet);
    for (int i = 0; sheet && i < sheet->GetPageCount(); ++i) {
        auto* page = dynamic_cast<CCircularPedigreeDesignPage*>(sheet->GetPage(i));
        if (!page)
            continue;
        if (!page->m_style.IsEqual(m_style)) {
            m_style = page->m_style;
            changed = TRUE;
        }
        // Taken over before the texts are compared, because the loop below tests the new mask.
        if (page->m_customTextMask != m_customTextMask) {
            m_customTextMask = page->m_customTextMask;
            changed = TRUE;
        }
        // Read after the style was taken over, so it is the new count. Four generations give rings
        // 0 to 4, the centre and four rings; texts of rings further out are not copied back.
        const int n = m_style.GetChartGenerationCount();
        for (int k = 0; k <= n; ++k) {
            // A differing text counts as a change only where the ring shows it, yet it is copied
            // either way, so the box can take over the text of an ordinary ring without reporting
            // a change.
            if (((m_customTextMask >> k) & 1) &&
                (page->m_customTexts[k] != m_customTexts[k] || page->m_customTextStyles[k] != m_customTextStyles[k]))
                changed = TRUE;
            m_customTexts[k] = page->m_customTexts[k];
            m_customTextStyles[k] = page->m_customTextStyles[k];
        }
    }
    return changed;
}
