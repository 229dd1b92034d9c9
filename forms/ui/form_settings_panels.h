// The controls and the logic of two of a document form's page settings, shared by the page
// of the form properties sheet and the dialog that edits one setting alone: the window
// owns the panel and forwards to it its initialisation, its data exchange with the page
// settings and the notifications of the panel's controls.
//
// Printer/Paper: the configuration the form prints on, chosen from the database's list,
// with a Sample of the form on that paper. Watermark: the picture behind the form's pages,
// from a fixed file or named by a field code, with its placement, colours and the PDF
// rendering settings, and a preview of a fixed file.
#pragma once

#include "controls/colour_chooser.h"
#include "controls/file_choosers.h"
#include "controls/item_boxes.h"
#include "forms/model/page_settings.h"
#include "lists/items/item_chooser.h"
#include "pictures/picture_file_edit.h"
#include "pictures/picture_preview_wnd.h"

#include <memory>

class CDataExchange;
class CDatabaseDoc;
class CFormCanvas;

enum FormSettingsControl {
    IDC_FORM_NOTE = 39230,
    IDC_FORM_PRINTER_CONFIG = 39222,
    IDC_FORM_PRINTER_CONFIG_BUTTON = 39224,
    IDC_FORM_PRINTER_CONFIGS = 39223,
    IDC_FORM_SAMPLE_FRAME = 40442,
    IDC_FORM_SAMPLE = 40443,

    IDC_WATERMARK_BY_FIELD = 39232,
    IDC_WATERMARK_BY_FILE = 39233,
    IDC_WATERMARK_FIELD = 39231,
    IDC_WATERMARK_FILE = 39234,
    IDC_WATERMARK_ALIGN = 39214,
    IDC_WATERMARK_TILING = 39228,
    IDC_WATERMARK_MAG = 39217,
    IDC_WATERMARK_DPI = 39185,
    IDC_WATERMARK_SHIFT_X = 39226,
    IDC_WATERMARK_SHIFT_Y = 39227,
    IDC_WATERMARK_FADE = 39212,
    IDC_WATERMARK_COLOUR = 39213,
    IDC_WATERMARK_TRANSPARENT = 39229,
    IDC_WATERMARK_BLEED = 39215,
    IDC_WATERMARK_STRETCH = 39225,
    IDC_WATERMARK_PDF_GROUP = 39219,
    IDC_WATERMARK_SCREEN_AS_PRINT = 39211,
    IDC_WATERMARK_PRINT_SMOOTHING = 39184,
    IDC_WATERMARK_SCREEN_SMOOTHING = 39183,
    IDC_WATERMARK_PAGE_NUMBERS = 39220,
    IDC_WATERMARK_PRINT_COLOURS = 39221,
    IDC_WATERMARK_SCREEN_COLOURS = 39218,
    IDC_WATERMARK_PICTURE = 39216,
};

class CFormPrinterPaperPanel {
public:
    // forForm: a form is edited (the note is shown); off for a template.
    CFormPrinterPaperPanel(CDatabaseDoc* doc, BOOL forForm);
    ~CFormPrinterPaperPanel();
    CFormPrinterPaperPanel(const CFormPrinterPaperPanel&) = delete;
    CFormPrinterPaperPanel& operator=(const CFormPrinterPaperPanel&) = delete;

    // The definition text of the form being edited, which the Sample shows.
    void SetDefinitionText(const char* text) { m_strDefinition = text ? text : ""; }
    // Before the window's own initialisation: the combo's notifications are ignored until
    // OnInitDialog has finished.
    void BeginInit() { m_bInitialising = TRUE; }
    // After the window's own initialisation: hides the note for a template and creates
    // the Sample in the frame.
    void OnInitDialog(CWnd* window);
    // The configuration name of the page settings and the combo.
    void DoDataExchange(CDataExchange* pDX, CFormPageSettings& settings);
    // A command of one of the panel's controls; FALSE for any other.
    BOOL OnCommand(UINT id, UINT code);
    void OnConfigurationChanged();
    // The chooser's button changed the list (the margins were adjusted).
    void OnRefreshMessage();
    // "Printer/Paper Configurations...": the organiser of the list, with the chosen one
    // preselected; after OK the combo shows the name chosen there.
    void OnPrinterPaperConfigs();

    // Shows the form on the chosen configuration: from the item just selected in the list
    // (during a selection change) or from the combo's text.
    void RefreshSample(BOOL takeNewSelection);
    CString GetSelectedConfigName(BOOL takeNewSelection) const;
    // The definition text the Sample is given for a configuration name: the panel's form
    // with that name in its page settings.
    CString MakeSampleText(const char* configName) const;

    CFormCanvas* GetSample() const { return m_pSample.get(); }
    BOOL IsInitialising() const { return m_bInitialising; }

    CDatabaseDoc* m_pDoc;
    BOOL m_bForForm;
    CDocItemChooser m_chooser;

private:
    CWnd* m_pWnd = nullptr;
    std::unique_ptr<CFormCanvas> m_pSample;
    CString m_strDefinition;
    BOOL m_bInitialising = FALSE;
    BOOL m_bInitialised = FALSE;
};

class CFormWatermarkPanel {
public:
    CFormWatermarkPanel();
    ~CFormWatermarkPanel();
    CFormWatermarkPanel(const CFormWatermarkPanel&) = delete;
    CFormWatermarkPanel& operator=(const CFormWatermarkPanel&) = delete;

    // After the window's own initialisation: the preview over the Picture group and the
    // enabling of the controls.
    void OnInitDialog(CWnd* window);
    // Every watermark field of the page settings; saving then checks the memory a PDF
    // page would take. A refused value fails the exchange with its message.
    void DoDataExchange(CDataExchange* pDX, CFormPageSettings& settings);
    BOOL OnCommand(UINT id, UINT code);

    // Field code or fixed file: what can be set depends on the picture chosen.
    void UpdateControls();
    // "Use print settings on screen" greys the screen's own settings.
    void UpdateScreenControls();
    void OnFadeChanged();
    void OnColourChanged();
    void OnTransparentClicked();
    void OnFileNameChanged();

    // The bytes of one page of the paper (A4, or Letter with American English) as a bitmap
    // at the resolution and colour mode, rows padded to four bytes; the paper's name.
    static long long PageMemoryBytes(int dpi, int colourMode, int deviceBits, BOOL printer, CString* paperName);
    // TRUE when the page fits under the picture cache's limit, or when the user says to use
    // the settings all the same.
    static BOOL CheckPageMemory(int dpi, int colourMode, int deviceBits, const char* text, const char* caption,
                                BOOL printer);

    BOOL IsInitialised() const { return m_bInitialised; }
    CPicturePreviewWnd& GetPreview() { return m_preview; }
    CPictureFileEdit& GetFileEdit() { return m_fileEdit; }

private:
    BOOL IsChecked(int id) const;
    void Enable(int id, BOOL enable);
    // The Fade edit's percentage; FALSE when its text does not read as a number.
    BOOL ReadFade(double& percent) const;

    CWnd* m_pWnd = nullptr;
    CItemComboBox m_align;
    CItemComboBox m_tiling;
    CFileBrowseButton m_browse;
    CColourButton m_colour;
    CPictureFileEdit m_fileEdit;
    CPicturePreviewWnd m_preview;
    BOOL m_bInitialised = FALSE;
};
