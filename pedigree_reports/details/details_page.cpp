/*
 * Lets the user edit a details box's text settings on a property page that works on its own copy
 * of them. AddPropertyPages fills the copy from the box, the page's controls change it, and
 * ApplyPropertyPages writes it back only when it differs. The copy's custom-text flag decides
 * whether the button opens the options chooser or the Custom Text dialog. While the page sets the
 * check box itself, m_bUpdating is TRUE so that OnUseCustomStyle does not take it for a user's
 * choice.
 */
#include "pedigree_reports/details/details_page.h"

#include "core/process/services.h"
#include "forms/ui/custom_text_dlg.h"
#include "pedigree_reports/options/output_options.h"
#include "pedigree_reports/options/subject_codes.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/ddx.h"

namespace {
constexpr UINT kButtonStrip = 1351;
constexpr int kChooserImage = 0x1F00;
constexpr int kCustomImage = 0x2000;

// Codes 7, 8, 10 and 12, and those outside 1 to 13, give false; OnInitDialog then leaves the
// button's alignment at 0.
bool PlacesItems(int code)
{
    return (code >= 1 && code <= 6) || code == 9 || code == 11 || code == 13;
}
} // namespace

IMPLEMENT_DYNAMIC(CCoverSheetDetailsPage, CBoxPropertyPage)

BOOL CDetailsCustomTextButton::OnClicked()
{
    // The flag is read from the page's copy, not from the check box, and a button with no page set
    // falls back to the chooser.
    if (m_pPage && m_pPage->m_textSettings.m_bUseCustomText) {
        m_pPage->EditCustomText();
        return TRUE;
    }
    return CDisplayStyleButton::OnClicked();
}

CCoverSheetDetailsPage::CCoverSheetDetailsPage(CObject* context) : CBoxPropertyPage(context, IDD_DETAILS_BOX_PAGE)
{
}

BOOL CCoverSheetDetailsPage::OnInitDialog()
{
    m_changeButton.m_pPage = this;
    const int code = m_textSettings.m_nFormSubjectCode;
    m_changeButton.m_nAlignment = PlacesItems(code) ? 1 : 0;
    // Must be set before the base OnInitDialog, because the data exchange run from there hands
    // this list to the button.
    m_pOptionList = &GetSubjectOptionList(code);
    m_bUpdating = TRUE;
    const BOOL result = CBoxPropertyPage::OnInitDialog();
    UpdateCustomState();
    m_bUpdating = FALSE;
    return result;
}

void CCoverSheetDetailsPage::DoDataExchange(CDataExchange* pDX)
{
    CBoxPropertyPage::DoDataExchange(pDX);
    DDX_DisplayStyleButton(pDX, IDC_DETAILS_DESCRIPTION, m_changeButton,
                           "These are the details that are shown in the main 'details' box.", m_pOptionList, 0,
                           nullptr);
    DDX_DisplayStyle(pDX, IDC_DETAILS_DESCRIPTION, m_textSettings.m_details);
    DDX_Check(pDX, IDC_DETAILS_USE_CUSTOM, m_textSettings.m_bUseCustomText);
}

BOOL CCoverSheetDetailsPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        if (LOWORD(wParam) == IDC_DETAILS_USE_CUSTOM) {
            OnUseCustomStyle();
            return TRUE;
        }
        if (LOWORD(wParam) == IDC_DETAILS_RESET) {
            ResetToDefaults(GetDefaultDetailVariant());
            return TRUE;
        }
    }
    return CBoxPropertyPage::OnCommand(wParam, lParam);
}

void CCoverSheetDetailsPage::UpdateCustomState()
{
    const bool custom = m_textSettings.m_bUseCustomText != 0;
    if (m_changeButton.GetSafeHwnd()) {
        const int image = custom ? kCustomImage : kChooserImage;
        m_changeButton.SetBitmap(kButtonStrip, RGB(255, 0, 255), 16, 15, image, image);
    }
    // Only the custom case writes the description here; OnUseCustomStyle and ResetToDefaults hand
    // the button its style when they turn custom text off.
    if (custom)
        if (CWnd* description = GetDlgItem(IDC_DETAILS_DESCRIPTION))
            description->SetWindowText("Custom");
    // The old value is restored rather than cleared, because OnInitDialog calls this with the flag
    // already TRUE and still needs it afterwards.
    const BOOL was = m_bUpdating;
    m_bUpdating = TRUE;
    if (CWnd* check = GetDlgItem(IDC_DETAILS_USE_CUSTOM))
        check->SendMessage(BM_SETCHECK, custom ? BST_CHECKED : BST_UNCHECKED, 0);
    m_bUpdating = was;
}

void CCoverSheetDetailsPage::OnUseCustomStyle()
{
    if (m_bUpdating)
        return;
    CWnd* check = GetDlgItem(IDC_DETAILS_USE_CUSTOM);
    const bool on = check && check->SendMessage(BM_GETCHECK, 0, 0) == BST_CHECKED;
    // A click that leaves the state as it was only refreshes the controls, so existing custom
    // texts are not generated anew.
    if (on != (m_textSettings.m_bUseCustomText != 0)) {
        m_textSettings.m_bUseCustomText = on ? 1 : 0;
        if (on) {
            // The custom texts start as the texts the box would print now.
            BuildCoverSheetLayout(m_textSettings.m_customText, m_textSettings.m_nFormSubjectCode,
                                  m_changeButton.GetStyle());
        } else {
            // The button holds the style last chosen, so the copy takes its details from there
            // before the page leaves custom text.
            m_textSettings.m_details = m_changeButton.GetStyle();
            m_changeButton.SetStyle(m_textSettings.m_details);
        }
    }
    UpdateCustomState();
}

void CCoverSheetDetailsPage::ResetToDefaults(int variant)
{
    // Cleared before UpdateCustomState, which reads it for the picture and the check mark. The
    // custom texts stay in the copy, and IsEqual still compares them.
    m_textSettings.m_bUseCustomText = 0;
    UpdateCustomState();
    SetDefaultSubjectStyle(m_textSettings.m_nFormSubjectCode, variant, m_textSettings.m_details);
    m_changeButton.SetStyle(m_textSettings.m_details);
}

void CCoverSheetDetailsPage::EditCustomText()
{
    // Each round starts from the page's copy, so after a refused empty entry the dialog shows the
    // last accepted texts again. Cancel leaves the copy unchanged.
    for (;;) {
        CWnd* owner = m_changeButton.GetSafeHwnd() ? m_changeButton.GetTopLevelParent() : nullptr;
        CCustomTextDlg dlg(m_pContext, owner);
        dlg.m_strCaption = "Custom Text";
        dlg.m_areas.Copy(m_textSettings.m_customText);
        if (dlg.DoModal() != IDOK)
            return;
        if (!dlg.m_areas.IsEmpty()) {
            m_textSettings.m_customText.Copy(dlg.m_areas);
            return;
        }
        vl::services::WarningBox(nullptr, 0, "%s",
                                 "You have not entered any custom data.\n\nThis does not make sense!");
    }
}

// ---------------------------------------------------------------- the box's pages

void CDetailsBox::AddPropertyPages(CFormBoxPropertiesSheet* sheet)
{
    CTextAreaBox::AddPropertyPages(sheet);
    if (!sheet)
        return;
    auto* page = new CCoverSheetDetailsPage(sheet->m_pContext);
    page->m_textSettings.CopyFrom(m_textSettings);
    sheet->AddPage(page);
}

BOOL CDetailsBox::ApplyPropertyPages(CFormBoxPropertiesSheet* sheet)
{
    BOOL changed = CTextAreaBox::ApplyPropertyPages(sheet);
    // The sheet also holds the pages added by the base class, so the details page is found by its
    // type. A null sheet skips the loop and leaves the base result.
    for (int i = 0; sheet && i < sheet->GetPageCount(); ++i)
        if (auto* page = dynamic_cast<CCoverSheetDetailsPage*>(sheet->GetPage(i)))
            if (!page->m_textSettings.IsEqual(m_textSettings)) {
                m_textSettings.CopyFrom(page->m_textSettings);
                changed = TRUE;
            }
    return changed;
}
