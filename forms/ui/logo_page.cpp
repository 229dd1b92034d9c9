#include "forms/ui/logo_page.h"

#include "controls/combo_functions.h"
#include "core/desktop/ddx_helpers.h"
#include "core/files/file_types.h"
#include "core/files/paths.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/commondlg.h"
#include "platform/dialogs/ddx.h"
#include "ui/preferences/preferences.h"

IMPLEMENT_DYNAMIC(CLogoPage, CBoxPropertyPage)

CLogoPage::CLogoPage(CObject* context) : CBoxPropertyPage(context, IDD_LOGO_PAGE)
{
}

BOOL CLogoPage::OnInitDialog()
{
    m_bInitialising = true;
    const BOOL result = CBoxPropertyPage::OnInitDialog();
    m_bInitialising = false;
    UpdateControls();
    return result;
}

void CLogoPage::DoDataExchange(CDataExchange* pDX)
{
    CBoxPropertyPage::DoDataExchange(pDX);
    // A stored kind beyond the three is shown as the nearest of them.
    int kind = m_settings.m_nKind;
    DDX_RadioIndexRange(LogoDefault, LogoCustom, pDX, IDC_LOGO_DEFAULT, kind);
    if (pDX->m_bSaveAndValidate && kind >= LogoDefault)
        m_settings.m_nKind = kind;

    m_areas.DoDataExchange(m_pContext, pDX, m_settings.m_customAreas);

    DDX_FileBrowseButton(pDX, IDC_LOGO_PICTURE_FILE, m_browse,
                         "This is the name of a picture file that is to be used as the logo.", TRUE, "Logo Picture",
                         nullptr, DefaultPictureFolder, FILETYPE_PICTURE_GROUP, nullptr, 0,
                         OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST);
    // The picture must be there only when it is the logo; a folder is never a picture.
    DWORD flags = PATH_PLAIN_FILE;
    if (pDX->m_bSaveAndValidate && m_settings.m_nKind == LogoOtherPicture)
        flags |= PATH_MUST_EXIST;
    CString name = m_settings.m_strPictureFile;
    DDX_PathNameInSearchList(pDX, IDC_LOGO_PICTURE_FILE, name, flags, nullptr);
    // The exchange gives the name in its normal form: a stored name that is the same path
    // keeps its spelling, so that looking at the page changes nothing.
    if (pDX->m_bSaveAndValidate && name != NormalisePath(m_settings.m_strPictureFile))
        m_settings.m_strPictureFile = name;
}

BOOL CLogoPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED &&
        (id == IDC_LOGO_DEFAULT || id == IDC_LOGO_OTHER_PICTURE || id == IDC_LOGO_CUSTOM)) {
        const BOOL handled = CBoxPropertyPage::OnCommand(wParam, lParam);
        UpdateControls();
        return handled;
    }
    return CBoxPropertyPage::OnCommand(wParam, lParam);
}

void CLogoPage::UpdateControls()
{
    if (m_bInitialising || !GetSafeHwnd())
        return;
    const BOOL picture = IsDlgButtonChecked(IDC_LOGO_OTHER_PICTURE) == BST_CHECKED;
    if (CWnd* edit = GetDlgItem(IDC_LOGO_PICTURE_FILE))
        edit->EnableWindow(picture);
    if (m_browse.GetSafeHwnd())
        m_browse.EnableWindow(picture);
    m_areas.Enable(IsDlgButtonChecked(IDC_LOGO_CUSTOM) == BST_CHECKED);
}

// ---- The logo box's half of its property sheet -----------------------------------------

void CLogoBox::AddPropertyPages(CFormBoxPropertiesSheet* sheet)
{
    CTextAreaBox::AddPropertyPages(sheet);
    if (!sheet)
        return;
    auto* page = new CLogoPage(sheet->m_pContext);
    page->m_settings = m_settings;
    sheet->AddPage(page);
}

BOOL CLogoBox::ApplyPropertyPages(CFormBoxPropertiesSheet* sheet)
{
    BOOL changed = CTextAreaBox::ApplyPropertyPages(sheet);
    for (int i = 0; sheet && i < sheet->GetPageCount(); ++i)
        if (auto* page = dynamic_cast<CLogoPage*>(sheet->GetPage(i)))
            if (!page->m_settings.IsEqual(m_settings)) {
                m_settings = page->m_settings;
                changed = TRUE;
            }
    return changed;
}
