/*
 * Connects the property pages for ancestors tables with the styles they edit.
 * CAncestorsStyleControls exchanges the fields that both pages have; CAncestorsPage adds custom
 * text per generation for a box, and CAncestorsDetailsPage adds heading details and layout
 * variants for the wizard. Each page edits its own m_style, and for the box AddPropertyPages
 * copies the state in and ApplyPropertyPages copies it back. Both pages attach their controls
 * before the base OnInitDialog runs the first data exchange, and offer each command to the shared
 * controls before handling it themselves.
 */
#include "pedigree_reports/ancestors_table/ancestors_table_pages.h"

#include "controls/combo_functions.h"
#include "controls/control_ddx.h"
#include "core/process/services.h"
#include "forms/ui/custom_text_dlg.h"
#include "pedigree_reports/options/output_options.h"
#include "pedigree_reports/options/subject_codes.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/ddx.h"
#include "values/ddx_values.h"

namespace {

constexpr UINT kButtonStrip = 1351;
constexpr int kChooserImage = 31 << 8;
constexpr int kCustomImage = 32 << 8;
// OnAdvanced and ApplyLayoutCode use the combo box index as the grid kind, so the names must stay
// in the order of the grid kinds, with one picture for each name.
constexpr const char* kGridNames = "Boxes,Table,Variable Table,Bracketed";
constexpr const char* kGridPictures = "77,78,79,80";

// The rows beyond the generation count take the variant's details too, so that a count the
// user raises on the page shows the variant's details in its new rows rather than none.
void ApplyVariantToLaterRows(CAncestorsTableStyle& style, int variant)
{
    // Rows below the count are left as they are. The later rows are given the present count, not
    // the one the user may raise it to.
    const int count = style.GetTableGenerationCount();
    for (int g = count; g < CAncestorsTableStyle::kMaxTableGenerations; ++g)
        ApplyDetailVariantToGeneration(variant, g, count, style.m_details[std::size_t(g)]);
}

// A missing dialog or control counts as unchecked.
bool IsChecked(CWnd* dialog, int id)
{
    CWnd* button = dialog ? dialog->GetDlgItem(id) : nullptr;
    return button && button->SendMessage(BM_GETCHECK, 0, 0) == BST_CHECKED;
}

} // namespace

// ---------------------------------------------------------------- shared controls

CAncestorsStyleControls::CAncestorsStyleControls()
    : CPedigreeStyleControls(PEDIGREE_GENDER_COLOURS | PEDIGREE_LABEL_COLOURS,
                             CAncestorsTableStyle::kMinTableGenerations, CAncestorsTableStyle::kMaxTableGenerations,
                             "width", "widths", 0, nullptr)
{
    m_gridList.m_bKeepRecords = 1;
}

// ExchangeStyle goes first because the check on the sideways columns below reads the style's
// generation count.
void CAncestorsStyleControls::DoDataExchange(CDataExchange* pDX, CAncestorsTableStyle& style)
{
    ExchangeStyle(pDX, style);
    DDX_ControlDlgFont(pDX, IDC_ANCESTORS_GRID, m_gridList);
    DDX_ComboChoice(kGridBoxes, kGridBracketed, pDX, IDC_ANCESTORS_GRID, style.m_gridKind, kGridNames, kGridPictures);
    SetSpinRange(pDX, IDC_ANCESTORS_SIDEWAYS, 0, CAncestorsTableStyle::kMaxTableGenerations);
    DDX_Text(pDX, IDC_ANCESTORS_SIDEWAYS, style.m_nSidewaysColumns);
    // The spin button runs up to the largest table, but the value may not exceed the present
    // count: with three generations, 4 is refused. The check has to follow its DDX_Text directly,
    // so that a failure puts the focus on that field.
    DDV_MinMaxInt(pDX, style.m_nSidewaysColumns, 0, style.m_nGenerationCount);
    DDX_ColourButton(pDX, IDC_ANCESTORS_LINE_COLOUR, m_lineColourButton,
                     "This is the ~colour~ of the lines within the ancestors table.", "Default");
    DDX_Colour(pDX, IDC_ANCESTORS_LINE_COLOUR, style.m_lineColour);
    // A thickness must be positive; a spacing may be nothing but never negative.
    DDX_Measurement(pDX, IDC_ANCESTORS_THICKNESS, style.m_lineThickness, 1 | 4);
    DDX_Measurement(pDX, IDC_ANCESTORS_SPACING, style.m_spacing, 1 | 8);
}

void CAncestorsStyleControls::ResetWidths(CAncestorsTableStyle& style)
{
    // The count goes into the style before the default widths are set, so that the widths and the
    // shares shown afterwards belong to the same count.
    style.m_nGenerationCount = CountOrDefault(style.m_nGenerationCount);
    style.SetDefaultWidths();
    ShowAllShares(style);
}

// ---------------------------------------------------------------- the box's page

IMPLEMENT_DYNAMIC(CAncestorsPage, CBoxPropertyPage)

BOOL CCustomTextStyleButton::OnClicked()
{
    // A generation with custom text opens its text editor in place of the style chooser. The page
    // and the generation number are filled in by CAncestorsPage::OnInitDialog; the tests before
    // the shift keep a button without them on the ordinary path.
    if (m_pPage && m_nGeneration >= 0 && ((m_pPage->m_customTextMask >> m_nGeneration) & 1)) {
        m_pPage->EditCustomText(m_nGeneration);
        return TRUE;
    }
    return CDisplayStyleButton::OnClicked();
}

CAncestorsPage::CAncestorsPage(CObject* context) : CBoxPropertyPage(context, IDD_ANCESTORS_PAGE)
{
}

BOOL CAncestorsPage::OnInitDialog()
{
    // The buttons are wired up before the base call, since that call exchanges data through them.
    // Each Advanced check box also joins its row's controls.
    for (int g = 0; g < CAncestorsTableBox::kMaxGenerations; ++g) {
        m_customButtons[g].m_pPage = this;
        m_customButtons[g].m_nGeneration = g;
        m_controls.m_chooserButtons[g] = &m_customButtons[g];
        m_controls.m_rowControls[g].push_back(IDC_ANCESTORS_ADVANCED_FIRST + g);
    }
    m_controls.SetCountCommands({IDC_ANCESTORS_RESET_STYLES, IDC_ANCESTORS_RESET_WIDTHS});
    m_controls.Attach(this);
    const BOOL result = CBoxPropertyPage::OnInitDialog();
    for (int g = 0; g < CAncestorsTableBox::kMaxGenerations; ++g)
        UpdateGenerationButton(g);
    // The busy flag is dropped only after the controls have been filled, and the count commands
    // are refreshed after that.
    m_controls.m_bBusy = FALSE;
    m_controls.UpdateCountCommands();
    return result;
}

void CAncestorsPage::DoDataExchange(CDataExchange* pDX)
{
    CBoxPropertyPage::DoDataExchange(pDX);
    m_controls.DoDataExchange(pDX, m_style);
    for (int g = 0; g < CAncestorsTableBox::kMaxGenerations; ++g) {
        int checked = (m_customTextMask >> g) & 1;
        // A generation without a check box on the page keeps its mask bit.
        if (!GetDlgItem(IDC_ANCESTORS_ADVANCED_FIRST + g))
            continue;
        DDX_Check(pDX, IDC_ANCESTORS_ADVANCED_FIRST + g, checked);
        // Sets or clears one bit and leaves the others: mask 101 with generation 1 checked becomes
        // 111 in binary.
        if (pDX->m_bSaveAndValidate)
            m_customTextMask = checked ? (m_customTextMask | (1u << g)) : (m_customTextMask & ~(1u << g));
    }
}

BOOL CAncestorsPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (m_controls.HandleSharedCommand(id, code))
        return TRUE;
    if (code == BN_CLICKED) {
        if (id >= IDC_ANCESTORS_ADVANCED_FIRST &&
            id < IDC_ANCESTORS_ADVANCED_FIRST + CAncestorsTableBox::kMaxGenerations) {
            OnAdvanced(id - IDC_ANCESTORS_ADVANCED_FIRST);
            return TRUE;
        }
        if (id == IDC_ANCESTORS_RESET_STYLES) {
            // Without a valid count there is nothing to size the reset by, so the click is
            // swallowed and nothing changes.
            if (m_controls.HoldsValidCount())
                ResetStyles();
            return TRUE;
        }
        if (id == IDC_ANCESTORS_RESET_WIDTHS) {
            if (m_controls.HoldsValidCount())
                ResetWidths();
            return TRUE;
        }
    }
    return CBoxPropertyPage::OnCommand(wParam, lParam);
}

// Brings a generation's button image, description and check box into line with its mask bit. The
// flag makes OnAdvanced return at once if it is reached during the update, and its old value is
// put back so that nested updates stay covered.
void CAncestorsPage::UpdateGenerationButton(int g)
{
    const BOOL was = m_bUpdatingButtons;
    m_bUpdatingButtons = TRUE;
    const bool custom = (m_customTextMask >> g) & 1;
    CCustomTextStyleButton& button = m_customButtons[g];
    if (button.GetSafeHwnd()) {
        const int image = custom ? kCustomImage : kChooserImage;
        button.SetBitmap(kButtonStrip, RGB(255, 0, 255), 16, 15, image, image);
        // Only the custom case writes the description here. For an ordinary style, OnAdvanced and
        // ResetStyles go through SetStyle or ShowAllDetails.
        if (custom) {
            if (CWnd* description = GetDlgItem(PedigreeRowDetailsId(g)))
                description->SetWindowText("Custom");
        }
    }
    if (CWnd* advanced = GetDlgItem(IDC_ANCESTORS_ADVANCED_FIRST + g))
        advanced->SendMessage(BM_SETCHECK, custom ? BST_CHECKED : BST_UNCHECKED, 0);
    m_bUpdatingButtons = was;
}

// Switches a generation between custom text and a display style after its check box was clicked.
// The check box holds the new state and the mask the old one; when they agree there is nothing to
// do, and existing custom text is not rebuilt.
void CAncestorsPage::OnAdvanced(int g)
{
    if (m_bUpdatingButtons || g < 0 || g >= CAncestorsTableBox::kMaxGenerations)
        return;
    const bool checked = IsChecked(this, IDC_ANCESTORS_ADVANCED_FIRST + g);
    const bool custom = (m_customTextMask >> g) & 1;
    if (checked == custom)
        return;
    if (checked) {
        m_customTextMask |= 1u << g;
        // The custom text starts as the generation's default text for the grid now chosen.
        int grid = kGridTable;
        if (CWnd* combo = GetDlgItem(IDC_ANCESTORS_GRID)) {
            // The selection is read from the control because m_style.m_gridKind changes only at
            // the next data exchange. Without a combo box the plain table is assumed.
            const int selected = static_cast<int>(combo->SendMessage(CB_GETCURSEL, 0, 0));
            grid = selected > kGridBracketed ? kGridBracketed : selected;
        }
        m_customText[g] = CAncestorsTableBox::BuildDefaultGenerationText(g, m_controls.CountOrDefault(3),
                                                                         m_customButtons[g].GetStyle(), grid);
    } else {
        // The text itself stays in m_customText, but checking the box again replaces it with a new
        // default.
        m_customTextMask &= ~(1u << g);
        m_customButtons[g].SetStyle(m_customButtons[g].GetStyle());
    }
    UpdateGenerationButton(g);
}

void CAncestorsPage::ResetStyles()
{
    // The mask is cleared before the buttons are updated, so that they all show as style buttons;
    // the details are then written over any "Custom" descriptions.
    m_customTextMask = 0;
    for (int g = 0; g < CAncestorsTableBox::kMaxGenerations; ++g)
        UpdateGenerationButton(g);
    m_style.m_nGenerationCount = m_controls.CountOrDefault(m_style.m_nGenerationCount);
    m_style.ApplyDefaultDetails(GetDefaultDetailVariant());
    m_controls.ShowAllDetails(m_style);
}

void CAncestorsPage::ResetWidths()
{
    m_controls.ResetWidths(m_style);
}

void CAncestorsPage::EditCustomText(int g)
{
    // Repeats until the user cancels or leaves some text. Each round builds the dialog from the
    // stored text again, so after the warning the last accepted text is back, and Cancel leaves it
    // unchanged.
    for (;;) {
        CCustomTextDlg dlg(m_pContext, GetTopLevelParent());
        dlg.m_strCaption = "Custom Text";
        dlg.m_areas.Copy(m_customText[g]);
        if (dlg.DoModal() != IDOK)
            return;
        if (!dlg.m_areas.IsEmpty()) {
            m_customText[g].Copy(dlg.m_areas);
            return;
        }
        vl::services::WarningBox(nullptr, 0, "%s",
                                 "You have not given any data for this generation.\n\nThis does not make sense!");
    }
}

// ---------------------------------------------------------------- the box's pages

void CAncestorsTableBox::AddPropertyPages(CFormBoxPropertiesSheet* sheet)
{
    CFormBox::AddPropertyPages(sheet);
    if (!sheet)
        return;
    // The page works on copies, so the box stays as it was until ApplyPropertyPages runs.
    auto* page = new CAncestorsPage(sheet->m_pContext);
    page->m_style = m_style;
    page->m_customTextMask = m_customTextMask;
    for (int g = 0; g < kMaxGenerations; ++g)
        page->m_customText[g] = m_customText[g];
    sheet->AddPage(page);
}

// Returns TRUE when the base class or any of the style, mask and texts changed. The page is found
// by its type, so its place in the sheet does not matter, and a null sheet leaves just the base
// result.
BOOL CAncestorsTableBox::ApplyPropertyPages(CFormBoxPropertiesSheet* sheet)
{
    BOOL changed = CFormBox::ApplyPropertyPages(sheet);
    for (int i = 0; sheet && i < sheet->GetPageCount(); ++i) {
        auto* page = dynamic_cast<CAncestorsPage*>(sheet->GetPage(i));
        if (!page)
            continue;
        if (!page->m_style.IsEqual(m_style)) {
            m_style = page->m_style;
            changed = TRUE;
        }
        if (page->m_customTextMask != m_customTextMask) {
            m_customTextMask = page->m_customTextMask;
            changed = TRUE;
        }
        // Read after the style has been taken over, so this is the new count. Texts of generations
        // beyond it are not copied to the box.
        const int n = m_style.GetTableGenerationCount();
        for (int g = 0; g < n; ++g) {
            // A differing text counts as a change only while its generation uses custom text, yet
            // it is copied either way.
            if (((m_customTextMask >> g) & 1) && !page->m_customText[g].IsEqual(m_customText[g]))
                changed = TRUE;
            m_customText[g] = page->m_customText[g];
        }
    }
    return changed;
}

// ---------------------------------------------------------------- the wizard's page

CAncestorsDetailsControls::CAncestorsDetailsControls(int formSubjectCode) : m_nFormSubjectCode(formSubjectCode)
{
}

// Fills the rows past the generation count, so that raising the count brings up rows that already
// have details.
void CAncestorsDetailsControls::ShowLaterRows(const CAncestorsTableStyle& style)
{
    for (int row = style.GetTableGenerationCount(); row < m_nRows; ++row)
        ShowDetails(row, style.m_details[std::size_t(row)]);
}

void CAncestorsDetailsControls::DoDataExchange(CDataExchange* pDX, CPedigreeWizardStyle& style)
{
    CAncestorsStyleControls::DoDataExchange(pDX, style);
    // Needed only when loading the controls; on saving, the later rows are not written back here.
    if (!pDX->m_bSaveAndValidate)
        ShowLaterRows(style);
    DDX_DisplayStyleButton(pDX, IDC_ANCESTORS_HEADING_DETAILS, m_headingButton,
                           "These are the main details that will be displayed.",
                           &GetSubjectOptionList(m_nFormSubjectCode), 0, nullptr);
    DDX_DisplayStyle(pDX, IDC_ANCESTORS_HEADING_DETAILS, style.m_headingDetails);
}

// The order matters: the count is settled first, then the variant's options, then the rows beyond
// the count, and only then is the result shown. The heading button is set separately because it is
// not one of the generation rows.
void CAncestorsDetailsControls::ResetStyles(CPedigreeWizardStyle& style, int variant)
{
    style.m_nGenerationCount = CountOrDefault(style.m_nGenerationCount);
    style.ApplyLayoutOptions(variant, m_nFormSubjectCode);
    ApplyVariantToLaterRows(style, variant);
    ShowAllDetails(style);
    ShowLaterRows(style);
    if (m_headingButton.GetSafeHwnd())
        m_headingButton.SetStyle(style.m_headingDetails);
}

IMPLEMENT_DYNAMIC(CAncestorsDetailsPage, CMyPropertyPage)

CAncestorsDetailsPage::CAncestorsDetailsPage(const CPedigreeWizardStyle& style, int formSubjectCode, int variant)
    : CMyPropertyPage(IDD_ANCESTORS_DETAILS_PAGE), m_controls(formSubjectCode), m_style(style), m_nVariant(variant)
{
    // The style is prepared before any window exists, so it already holds the variant's options if
    // the page is never opened.
    m_style.ApplyLayoutOptions(m_nVariant, formSubjectCode);
    ApplyVariantToLaterRows(m_style, m_nVariant);
}

BOOL CAncestorsDetailsPage::OnInitDialog()
{
    // The variant is applied again whenever the page's window is created, before the base call
    // loads m_style into the controls.
    m_style.ApplyLayoutOptions(m_nVariant, m_controls.m_nFormSubjectCode);
    ApplyVariantToLaterRows(m_style, m_nVariant);
    m_controls.SetCountCommands({IDC_ANCESTORS_DETAILS_RESET_STYLES, IDC_ANCESTORS_DETAILS_RESET_WIDTHS});
    m_controls.Attach(this);
    const BOOL result = CMyPropertyPage::OnInitDialog();
    m_controls.m_bBusy = FALSE;
    m_controls.UpdateCountCommands();
    return result;
}

void CAncestorsDetailsPage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    m_controls.DoDataExchange(pDX, m_style);
}

BOOL CAncestorsDetailsPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (m_controls.HandleSharedCommand(id, code))
        return TRUE;
    if (code == BN_CLICKED) {
        if (id == IDC_ANCESTORS_DETAILS_RESET_STYLES) {
            if (m_controls.HoldsValidCount())
                ResetStyles();
            return TRUE;
        }
        if (id == IDC_ANCESTORS_DETAILS_RESET_WIDTHS) {
            if (m_controls.HoldsValidCount())
                ResetWidths();
            return TRUE;
        }
    }
    return CMyPropertyPage::OnCommand(wParam, lParam);
}

// With a window, the change goes through ResetStyles, which takes the count on the page and
// refreshes the controls. Without one, only the style changes, and OnInitDialog shows it later.
void CAncestorsDetailsPage::SetDetailVariant(int variant)
{
    m_nVariant = variant;
    if (GetSafeHwnd()) {
        ResetStyles();
    } else {
        m_style.ApplyLayoutOptions(m_nVariant, m_controls.m_nFormSubjectCode);
        ApplyVariantToLaterRows(m_style, m_nVariant);
    }
}

// Applies a layout code to the style and then copies the result into the controls by hand, since
// no data exchange is run. The later rows follow the code because it may have changed the count.
void CAncestorsDetailsPage::ApplyLayoutCode(const char* code)
{
    ApplyPedigreeLayoutCode(m_style, code, m_nVariant);
    ApplyVariantToLaterRows(m_style, m_nVariant);
    if (!GetSafeHwnd())
        return;
    if (CWnd* grid = GetDlgItem(IDC_ANCESTORS_GRID))
        grid->SendMessage(CB_SETCURSEL, WPARAM(m_style.m_gridKind), 0);
    // The count's text and the enabled rows are set together, before the shares and details of
    // those rows are shown.
    if (m_controls.m_edit.GetSafeHwnd()) {
        CString count;
        count.Format("%d", m_style.m_nGenerationCount);
        m_controls.m_edit.SetWindowText(count);
        m_controls.EnableRows(m_style.m_nGenerationCount);
    }
    m_controls.ShowAllShares(m_style);
    m_controls.ShowAllDetails(m_style);
    m_controls.ShowLaterRows(m_style);
}

void CAncestorsDetailsPage::ResetStyles()
{
    m_controls.ResetStyles(m_style, m_nVariant);
}

void CAncestorsDetailsPage::ResetWidths()
{
    m_controls.ResetWidths(m_style);
}
