// The windows in which the user edits a document form's page settings: one dialog for each
// setting alone (Printer/Paper 663, Watermark 664, Page Border 665) and the form properties
// sheet with the three as pages (661, 468, 467). Each dialog and the sheet work on a copy
// of the form; CDocumentForm::EditFormProperties gives the copy to the form after OK.
#pragma once

#include "forms/model/document_form.h"
#include "forms/ui/form_settings_panels.h"
#include "forms/ui/frame_style_editor.h"
#include "ui/windows/my_dialog.h"
#include "ui/windows/my_property_sheet.h"

class CDatabaseDoc;

constexpr UINT IDD_FORM_PRINTER_PAPER_PAGE = 661, IDD_FORM_PRINTER_PAPER = 663;
constexpr UINT IDD_FORM_WATERMARK_PAGE = 468, IDD_FORM_WATERMARK = 664;
constexpr UINT IDD_FORM_PAGE_BORDER_PAGE = 467, IDD_FORM_PAGE_BORDER = 665;

// "Form Properties" or "Template Properties".
const char* FormPropertiesCaption(BOOL forForm);

// ---- The dialogs of one setting ------------------------------------------------------------

class CFormPrinterPaperDlg : public CMyDialog {
    DECLARE_DYNAMIC(CFormPrinterPaperDlg)
public:
    CFormPrinterPaperDlg(CDatabaseDoc* doc, CWnd* parent, BOOL forForm);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CDocumentForm m_form;
    CFormPrinterPaperPanel m_panel;
};

class CFormWatermarkDlg : public CMyDialog {
    DECLARE_DYNAMIC(CFormWatermarkDlg)
public:
    CFormWatermarkDlg(CWnd* parent, BOOL forForm);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CDocumentForm m_form;
    CFormWatermarkPanel m_panel;
};

class CFormPageBorderDlg : public CMyDialog {
    DECLARE_DYNAMIC(CFormPageBorderDlg)
public:
    CFormPageBorderDlg(CWnd* parent, BOOL forForm);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;

    CDocumentForm m_form;
    CFrameStyleEditor m_editor;
};

// ---- The sheet and its pages ---------------------------------------------------------------

class CFormPropertiesSheet;

class CFormSettingsPage : public CMyPropertyPage {
    DECLARE_DYNAMIC(CFormSettingsPage)
public:
    CFormSettingsPage(UINT templateId, BOOL forForm);
    // The sheet that holds the page, whose working form the page edits; null outside one.
    CFormPropertiesSheet* GetOwnerFormSheet() const;
    // The page settings of the sheet's working form.
    CFormPageSettings* GetSettings() const;

    BOOL m_bForForm;
};

class CFormPrinterPaperPage : public CFormSettingsPage {
    DECLARE_DYNAMIC(CFormPrinterPaperPage)
public:
    CFormPrinterPaperPage(CDatabaseDoc* doc, BOOL forForm);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CFormPrinterPaperPanel m_panel;
};

class CFormWatermarkPage : public CFormSettingsPage {
    DECLARE_DYNAMIC(CFormWatermarkPage)
public:
    explicit CFormWatermarkPage(BOOL forForm);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CFormWatermarkPanel m_panel;
};

class CFormPageBorderPage : public CFormSettingsPage {
    DECLARE_DYNAMIC(CFormPageBorderPage)
public:
    explicit CFormPageBorderPage(BOOL forForm);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;

    CFrameStyleEditor m_editor;
};

class CFormPropertiesSheet : public CMyPropertySheet {
    DECLARE_DYNAMIC(CFormPropertiesSheet)
public:
    // The sheet owns its three pages: Printer/Paper, Watermark, Page Border.
    CFormPropertiesSheet(CDatabaseDoc* doc, CWnd* parent, BOOL forForm, UINT startPage = 0);
    ~CFormPropertiesSheet() override;

    BOOL OnInitDialog() override;
    void AddPages();

    CDatabaseDoc* m_pDoc;
    BOOL m_bForForm;
    CDocumentForm m_form;
    CFormPrinterPaperPage* m_pPrinterPaperPage = nullptr;
    CFormWatermarkPage* m_pWatermarkPage = nullptr;
    CFormPageBorderPage* m_pPageBorderPage = nullptr;
};

// The database document a form's properties are edited for: the context itself, or the
// document of a record register.
CDatabaseDoc* GetFormContextDocument(CObject* context);
