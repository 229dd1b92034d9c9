#include "forms/ui/form_properties_sheet.h"

#include "database/document/database_doc.h"
#include "forms/types/form_base.h"
#include "platform/dialogs/ddx.h"
#include "platform/drawing/dc.h"
#include "store/registers/record_register.h"
#include "ui/messages/message_functions.h"

IMPLEMENT_DYNAMIC(CFormPrinterPaperDlg, CMyDialog)
IMPLEMENT_DYNAMIC(CFormWatermarkDlg, CMyDialog)
IMPLEMENT_DYNAMIC(CFormPageBorderDlg, CMyDialog)
IMPLEMENT_DYNAMIC(CFormSettingsPage, CMyPropertyPage)
IMPLEMENT_DYNAMIC(CFormPrinterPaperPage, CFormSettingsPage)
IMPLEMENT_DYNAMIC(CFormWatermarkPage, CFormSettingsPage)
IMPLEMENT_DYNAMIC(CFormPageBorderPage, CFormSettingsPage)
IMPLEMENT_DYNAMIC(CFormPropertiesSheet, CMyPropertySheet)

const char* FormPropertiesCaption(BOOL forForm)
{
    return forForm ? "Form Properties" : "Template Properties";
}

namespace {

// The caption of a single-setting dialog: its setting, marked when a template is edited.
CString SettingDialogCaption(const char* setting, BOOL forForm)
{
    return forForm ? CString(setting) : "Template - " + CString(setting);
}

} // namespace

CDatabaseDoc* GetFormContextDocument(CObject* context)
{
    if (auto* doc = dynamic_cast<CDatabaseDoc*>(context))
        return doc;
    if (auto* reg = dynamic_cast<CRecordRegister*>(context))
        return dynamic_cast<CDatabaseDoc*>(reg->m_pDocument);
    return nullptr;
}

// ---- Printer/Paper dialog ------------------------------------------------------------------

CFormPrinterPaperDlg::CFormPrinterPaperDlg(CDatabaseDoc* doc, CWnd* parent, BOOL forForm)
    : CMyDialog(IDD_FORM_PRINTER_PAPER, parent), m_panel(doc, forForm)
{
    SetDialogCaption(SettingDialogCaption("Printer/Paper", forForm));
}

BOOL CFormPrinterPaperDlg::OnInitDialog()
{
    m_panel.SetDefinitionText(m_form.GetSettingsString());
    m_panel.BeginInit();
    const BOOL result = CMyDialog::OnInitDialog();
    m_panel.OnInitDialog(this);
    return result;
}

void CFormPrinterPaperDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    m_panel.DoDataExchange(pDX, m_form.m_pageSettings);
}

BOOL CFormPrinterPaperDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (m_panel.OnCommand(LOWORD(wParam), HIWORD(wParam)))
        return TRUE;
    return CMyDialog::OnCommand(wParam, lParam);
}

LRESULT CFormPrinterPaperDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ITEM_LIST_BUTTON_DONE) {
        m_panel.OnRefreshMessage();
        return 0;
    }
    return CMyDialog::WindowProc(message, wParam, lParam);
}

// ---- Watermark dialog ----------------------------------------------------------------------

CFormWatermarkDlg::CFormWatermarkDlg(CWnd* parent, BOOL forForm) : CMyDialog(IDD_FORM_WATERMARK, parent)
{
    SetDialogCaption(SettingDialogCaption("Watermark", forForm));
}

BOOL CFormWatermarkDlg::OnInitDialog()
{
    const BOOL result = CMyDialog::OnInitDialog();
    m_panel.OnInitDialog(this);
    return result;
}

void CFormWatermarkDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    m_panel.DoDataExchange(pDX, m_form.m_pageSettings);
}

BOOL CFormWatermarkDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (m_panel.OnCommand(LOWORD(wParam), HIWORD(wParam)))
        return TRUE;
    return CMyDialog::OnCommand(wParam, lParam);
}

// ---- Page Border dialog --------------------------------------------------------------------

CFormPageBorderDlg::CFormPageBorderDlg(CWnd* parent, BOOL forForm) : CMyDialog(IDD_FORM_PAGE_BORDER, parent)
{
    SetDialogCaption(SettingDialogCaption("Page Border", forForm));
}

BOOL CFormPageBorderDlg::OnInitDialog()
{
    const BOOL result = CMyDialog::OnInitDialog();
    CRect client;
    GetClientRect(&client);
    m_editor.SetPreviewArea(client);
    m_editor.Init();
    return result;
}

void CFormPageBorderDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    m_editor.Exchange(pDX, m_form.m_pageSettings.m_border);
}

BOOL CFormPageBorderDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (m_editor.OnCommand(LOWORD(wParam), HIWORD(wParam)))
        return TRUE;
    return CMyDialog::OnCommand(wParam, lParam);
}

void CFormPageBorderDlg::OnPaint()
{
    CPaintDC dc(this);
    m_editor.PaintPreview(&dc);
}

// ---- Pages ---------------------------------------------------------------------------------

CFormSettingsPage::CFormSettingsPage(UINT templateId, BOOL forForm)
    : CMyPropertyPage(templateId), m_bForForm(forForm)
{
}

CFormPropertiesSheet* CFormSettingsPage::GetOwnerFormSheet() const
{
    return dynamic_cast<CFormPropertiesSheet*>(m_pSheet);
}

CFormPageSettings* CFormSettingsPage::GetSettings() const
{
    CFormPropertiesSheet* sheet = GetOwnerFormSheet();
    return sheet ? &sheet->m_form.m_pageSettings : nullptr;
}

CFormPrinterPaperPage::CFormPrinterPaperPage(CDatabaseDoc* doc, BOOL forForm)
    : CFormSettingsPage(IDD_FORM_PRINTER_PAPER_PAGE, forForm), m_panel(doc, forForm)
{
}

BOOL CFormPrinterPaperPage::OnInitDialog()
{
    if (CFormPropertiesSheet* sheet = GetOwnerFormSheet())
        m_panel.SetDefinitionText(sheet->m_form.GetSettingsString());
    m_panel.BeginInit();
    const BOOL result = CFormSettingsPage::OnInitDialog();
    m_panel.OnInitDialog(this);
    return result;
}

void CFormPrinterPaperPage::DoDataExchange(CDataExchange* pDX)
{
    CFormSettingsPage::DoDataExchange(pDX);
    if (CFormPageSettings* settings = GetSettings())
        m_panel.DoDataExchange(pDX, *settings);
}

BOOL CFormPrinterPaperPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (m_panel.OnCommand(LOWORD(wParam), HIWORD(wParam)))
        return TRUE;
    return CFormSettingsPage::OnCommand(wParam, lParam);
}

LRESULT CFormPrinterPaperPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ITEM_LIST_BUTTON_DONE) {
        m_panel.OnRefreshMessage();
        return 0;
    }
    return CFormSettingsPage::WindowProc(message, wParam, lParam);
}

CFormWatermarkPage::CFormWatermarkPage(BOOL forForm) : CFormSettingsPage(IDD_FORM_WATERMARK_PAGE, forForm) {}

BOOL CFormWatermarkPage::OnInitDialog()
{
    const BOOL result = CFormSettingsPage::OnInitDialog();
    m_panel.OnInitDialog(this);
    return result;
}

void CFormWatermarkPage::DoDataExchange(CDataExchange* pDX)
{
    CFormSettingsPage::DoDataExchange(pDX);
    if (CFormPageSettings* settings = GetSettings())
        m_panel.DoDataExchange(pDX, *settings);
}

BOOL CFormWatermarkPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (m_panel.OnCommand(LOWORD(wParam), HIWORD(wParam)))
        return TRUE;
    return CFormSettingsPage::OnCommand(wParam, lParam);
}

CFormPageBorderPage::CFormPageBorderPage(BOOL forForm) : CFormSettingsPage(IDD_FORM_PAGE_BORDER_PAGE, forForm) {}

BOOL CFormPageBorderPage::OnInitDialog()
{
    const BOOL result = CFormSettingsPage::OnInitDialog();
    CRect client;
    GetClientRect(&client);
    m_editor.SetPreviewArea(client);
    m_editor.Init();
    return result;
}

void CFormPageBorderPage::DoDataExchange(CDataExchange* pDX)
{
    CFormSettingsPage::DoDataExchange(pDX);
    if (CFormPageSettings* settings = GetSettings())
        m_editor.Exchange(pDX, settings->m_border);
}

BOOL CFormPageBorderPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (m_editor.OnCommand(LOWORD(wParam), HIWORD(wParam)))
        return TRUE;
    return CFormSettingsPage::OnCommand(wParam, lParam);
}

void CFormPageBorderPage::OnPaint()
{
    CPaintDC dc(this);
    m_editor.PaintPreview(&dc);
}

// ---- Sheet ---------------------------------------------------------------------------------

CFormPropertiesSheet::CFormPropertiesSheet(CDatabaseDoc* doc, CWnd* parent, BOOL forForm, UINT startPage)
    : CMyPropertySheet(FormPropertiesCaption(forForm), parent, startPage), m_pDoc(doc), m_bForForm(forForm)
{
    m_bOwnPages = TRUE;
    AddPages();
}

CFormPropertiesSheet::~CFormPropertiesSheet() = default;

void CFormPropertiesSheet::AddPages()
{
    m_pPrinterPaperPage = new CFormPrinterPaperPage(m_pDoc, m_bForForm);
    m_pWatermarkPage = new CFormWatermarkPage(m_bForForm);
    m_pPageBorderPage = new CFormPageBorderPage(m_bForForm);
    AddPage(m_pPrinterPaperPage);
    AddPage(m_pWatermarkPage);
    AddPage(m_pPageBorderPage);
}

BOOL CFormPropertiesSheet::OnInitDialog()
{
    const BOOL result = CMyPropertySheet::OnInitDialog();
    SetSheetCaptionFmt(this, "%s", FormPropertiesCaption(m_bForForm));
    return result;
}

// ---- The form's entry point ----------------------------------------------------------------

namespace {

// Runs the window on a copy of the form; after OK the form takes the copy back.
template <typename Window>
BOOL RunOnCopy(CDocumentForm& form, Window& window)
{
    window.m_form.SetCategory(form.GetCategory());
    window.m_form.Assign(form);
    if (window.DoModal() != IDOK)
        return FALSE;
    form.SetCategory(window.m_form.GetCategory());
    form.Assign(window.m_form);
    return TRUE;
}

} // namespace

BOOL CDocumentForm::EditFormProperties(CWnd* parent, const char*, CObject* context, BOOL forForm, DWORD_PTR flags)
{
    CDatabaseDoc* doc = GetFormContextDocument(context);
    if (flags & 0x1000) {
        CFormPrinterPaperDlg dialog(doc, parent, forForm);
        return RunOnCopy(*this, dialog);
    }
    if (flags & 0x2000) {
        CFormWatermarkDlg dialog(parent, forForm);
        return RunOnCopy(*this, dialog);
    }
    if (flags & 0x4000) {
        CFormPageBorderDlg dialog(parent, forForm);
        return RunOnCopy(*this, dialog);
    }
    CFormPropertiesSheet sheet(doc, parent, forForm);
    return RunOnCopy(*this, sheet);
}
