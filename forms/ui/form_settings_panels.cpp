#include "forms/ui/form_settings_panels.h"

#include "controls/combo_functions.h"
#include "controls/control_ddx.h"
#include "core/desktop/ddx_helpers.h"
#include "core/desktop/shared_drawing.h"
#include "core/process/globals.h"
#include "core/process/services.h"
#include "core/text/value_text.h"
#include "database/document/database_doc.h"
#include "database/document/document_lists.h"
#include "forms/model/document_form.h"
#include "forms/ui/form_canvas.h"
#include "pictures/picture_cache.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/ddx.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"
#include "platform/windows/sysmetrics.h"
#include "ui/messages/message_functions.h"
#include "ui/preferences/preferences.h"
#include "values/ddx_values.h"

// ---- Printer/Paper ------------------------------------------------------------------------

CFormPrinterPaperPanel::CFormPrinterPaperPanel(CDatabaseDoc* doc, BOOL forForm) : m_pDoc(doc), m_bForForm(forForm) {}

CFormPrinterPaperPanel::~CFormPrinterPaperPanel()
{
    // The Sample goes before the chooser whose window it sits beside.
    m_pSample.reset();
}

void CFormPrinterPaperPanel::OnInitDialog(CWnd* window)
{
    m_bInitialising = TRUE;
    m_pWnd = window;
    if (!window)
        return;
    // A template has no Design Mode: its note stays in place, greyed.
    if (!m_bForForm)
        if (CWnd* note = window->GetDlgItem(IDC_FORM_NOTE))
            note->EnableWindow(FALSE);
    if (window->GetDlgItem(IDC_FORM_SAMPLE_FRAME)) {
        m_pSample = CreateSampleCanvas(window, IDC_FORM_SAMPLE_FRAME, IDC_FORM_SAMPLE, TRUE, m_pDoc);
        RefreshSample(FALSE);
    }
    m_bInitialising = FALSE;
    m_bInitialised = TRUE;
}

void CFormPrinterPaperPanel::DoDataExchange(CDataExchange* pDX, CFormPageSettings& settings)
{
    if (!pDX)
        return;
    m_pWnd = pDX->m_pDlgWnd;
    if (!m_pDoc) {
        DDX_TrimmedText(pDX, IDC_FORM_PRINTER_CONFIG, settings.m_strPrinterConfig, 0, 32767);
        return;
    }
    // Option 1: the chooser's button edits the chosen configuration's margins.
    m_pDoc->GetPrinterPaperConfigs().AttachChooser(pDX, IDC_FORM_PRINTER_CONFIG, IDC_FORM_PRINTER_CONFIG_BUTTON,
                                                   m_chooser, settings.m_strPrinterConfig, m_pDoc, 1, 0);
}

BOOL CFormPrinterPaperPanel::OnCommand(UINT id, UINT code)
{
    if (id == IDC_FORM_PRINTER_CONFIG && code == CBN_SELCHANGE) {
        OnConfigurationChanged();
        return TRUE;
    }
    if (id == IDC_FORM_PRINTER_CONFIGS && code == BN_CLICKED) {
        OnPrinterPaperConfigs();
        return TRUE;
    }
    return FALSE;
}

void CFormPrinterPaperPanel::OnConfigurationChanged()
{
    if (!m_bInitialising)
        RefreshSample(TRUE);
}

void CFormPrinterPaperPanel::OnRefreshMessage() { RefreshSample(FALSE); }

void CFormPrinterPaperPanel::OnPrinterPaperConfigs()
{
    if (!m_pDoc)
        return;
    CString chosen;
    if (!m_pDoc->GetPrinterPaperConfigs().RunEditor(m_pDoc, &chosen, GetSelectedConfigName(FALSE)))
        return;
    m_pDoc->SetModifiedFlag(TRUE);
    m_chooser.Fill(chosen);
    RefreshSample(FALSE);
}

CString CFormPrinterPaperPanel::GetSelectedConfigName(BOOL takeNewSelection) const
{
    // During a selection change the combo's edit part may still show the item chosen before.
    if (takeNewSelection && m_chooser.IsCombo() && m_chooser.m_combo.GetSafeHwnd() &&
        m_chooser.m_combo.GetCurSel() >= 0)
        return m_chooser.m_combo.GetSelectedText();
    return m_chooser.GetSelectedName();
}

CString CFormPrinterPaperPanel::MakeSampleText(const char* configName) const
{
    return SampleDefinitionOnConfig(m_strDefinition, configName);
}

void CFormPrinterPaperPanel::RefreshSample(BOOL takeNewSelection)
{
    if (!m_pSample)
        return;
    m_pSample->ShowDefinitionText(MakeSampleText(GetSelectedConfigName(takeNewSelection)), TRUE);
}

// ---- Watermark ----------------------------------------------------------------------------

namespace {

const char* AlignItems()
{
    return vl::services::AmericanEnglish()
        ? "Center,North,South,East,West,North-East,North-West,South-East,South-West"
        : "Centre,North,South,East,West,North-East,North-West,South-East,South-West";
}

const char* ColourModeItems()
{
    return vl::services::AmericanEnglish() ? "Black + White,16 Colors,256 Colors,Full Color,Device,Auto"
                                           : "Black + White,16 Colours,256 Colours,Full Colour,Device,Auto";
}

constexpr char kFileHint[] = "This is the name of a picture file that is to be used as a 'watermark' - i.e. a picture "
                             "that will appear as the background of the form.";

DecimalValue Whole(int n)
{
    DecimalValue value(5);
    value.whole = DWORD(n);
    return value;
}

} // namespace

CFormWatermarkPanel::CFormWatermarkPanel()
{
    m_align.m_bKeepRecords = 1;
    m_tiling.m_bKeepRecords = 1;
}

CFormWatermarkPanel::~CFormWatermarkPanel() = default;

BOOL CFormWatermarkPanel::IsChecked(int id) const
{
    return m_pWnd && m_pWnd->GetDlgItem(id) && m_pWnd->SendDlgItemMessage(id, BM_GETCHECK) == BST_CHECKED;
}

void CFormWatermarkPanel::Enable(int id, BOOL enable)
{
    if (CWnd* control = m_pWnd ? m_pWnd->GetDlgItem(id) : nullptr)
        control->EnableWindow(enable);
}

BOOL CFormWatermarkPanel::ReadFade(double& percent) const
{
    CWnd* edit = m_pWnd ? m_pWnd->GetDlgItem(IDC_WATERMARK_FADE) : nullptr;
    if (!edit)
        return FALSE;
    CString text;
    edit->GetWindowText(text);
    text.Trim();
    DecimalValue value(5);
    if (text.IsEmpty() || !value.Parse(text))
        return FALSE;
    percent = value.ToDouble();
    return TRUE;
}

void CFormWatermarkPanel::OnInitDialog(CWnd* window)
{
    m_pWnd = window;
    if (!window)
        return;
    // The picture keeps its proportions: the rest of the group shows the dialog's face.
    m_preview.m_backgroundColour = GetSysColor(COLOR_BTNFACE);
    m_preview.CreateOverControl(window, IDC_WATERMARK_PICTURE, "Watermark", 0, 0);
    m_fileEdit.Attach(window, IDC_WATERMARK_FILE);
    double fade = 0;
    if (ReadFade(fade))
        m_fileEdit.SetFade(fade / 100);
    m_fileEdit.SetColour(m_colour.GetColour());
    m_fileEdit.SetTransparent(IsChecked(IDC_WATERMARK_TRANSPARENT));
    m_fileEdit.LinkPreview(&m_preview);
    m_fileEdit.UpdatePreview(TRUE);
    m_bInitialised = TRUE;
    UpdateControls();
}

void CFormWatermarkPanel::DoDataExchange(CDataExchange* pDX, CFormPageSettings& settings)
{
    if (!pDX)
        return;
    m_pWnd = pDX->m_pDlgWnd;
    const BOOL saving = pDX->m_bSaveAndValidate;
    DDX_RadioIndexRange(0, 1, pDX, IDC_WATERMARK_BY_FIELD, settings.m_nWatermarkIsFile);
    DDX_TrimmedText(pDX, IDC_WATERMARK_FIELD, settings.m_strWatermarkField, 0, 32767);
    // Only a fixed file that is in use must be there.
    const BOOL fixed = saving ? settings.m_nWatermarkIsFile != 0 : FALSE;
    DDX_PathNameInSearchList(pDX, IDC_WATERMARK_FILE, settings.m_strWatermarkFile,
                             fixed ? PATH_MUST_EXIST_TOO | PATH_PLAIN_FILE : 0, nullptr);
    if (!m_browse.GetSafeHwnd())
        DDX_FileBrowseButton(pDX, IDC_WATERMARK_FILE, m_browse, kFileHint, TRUE, "Watermark", nullptr,
                             DefaultPictureFolder, 21, nullptr, 0, 0);
    DDX_ControlDlgFont(pDX, IDC_WATERMARK_ALIGN, m_align);
    DDX_ComboChoice(0, 8, pDX, IDC_WATERMARK_ALIGN, settings.m_nAlignment, AlignItems(),
                    "68,69,70,71,72,73,74,75,76");
    DDX_ControlDlgFont(pDX, IDC_WATERMARK_TILING, m_tiling);
    DDX_ComboChoice(0, 2, pDX, IDC_WATERMARK_TILING, settings.m_nTiling, "Not Tiled,Tiled (Whole),Tiled", "90,91,92");
    DDX_Check(pDX, IDC_WATERMARK_STRETCH, settings.m_nStretch);
    DDX_ComboChoice(0, 5, pDX, IDC_WATERMARK_PRINT_COLOURS, settings.m_nPrintColours, ColourModeItems());
    DDX_Check(pDX, IDC_WATERMARK_PRINT_SMOOTHING, settings.m_nPrintSmoothing);
    DDX_ComboChoice(0, 5, pDX, IDC_WATERMARK_SCREEN_COLOURS, settings.m_nScreenColours, ColourModeItems());
    DDX_Check(pDX, IDC_WATERMARK_SCREEN_SMOOTHING, settings.m_nScreenSmoothing);
    DDX_Check(pDX, IDC_WATERMARK_SCREEN_AS_PRINT, settings.m_nScreenUsesPrintSettings);
    DDX_IntRange(pDX, IDC_WATERMARK_DPI, settings.m_nDpi, 1, 1200, 2);
    DDX_Percentage(pDX, IDC_WATERMARK_MAG, settings.m_magnification, 1);
    if (saving) {
        pDX->PrepareEditCtrl(IDC_WATERMARK_MAG);
        DDV_PercentageRange(pDX, settings.m_magnification, Whole(1), Whole(500));
    }
    DDX_TrimmedText(pDX, IDC_WATERMARK_PAGE_NUMBERS, settings.m_strPageNumbers, 0, 32767);
    DDX_Measurement(pDX, IDC_WATERMARK_SHIFT_X, settings.m_shiftX, 1);
    DDX_Measurement(pDX, IDC_WATERMARK_SHIFT_Y, settings.m_shiftY, 1);
    DDX_Check(pDX, IDC_WATERMARK_BLEED, settings.m_nBleed);
    DDX_Percentage(pDX, IDC_WATERMARK_FADE, settings.m_fade, 1);
    if (saving) {
        pDX->PrepareEditCtrl(IDC_WATERMARK_FADE);
        DDV_PercentageRange(pDX, settings.m_fade, Whole(0), Whole(500));
    }
    DDX_ColourButton(pDX, IDC_WATERMARK_COLOUR, m_colour, "Watermark ~colour~ .", "Default");
    DDX_Colour(pDX, IDC_WATERMARK_COLOUR, settings.m_colour);
    DDX_Check(pDX, IDC_WATERMARK_TRANSPARENT, settings.m_nTransparent);
    if (!saving)
        return;

    // A PDF watermark is drawn through a bitmap of the whole page.
    const BOOL device = settings.m_nPrintColours == 4;
    CString text = "This";
    if (device)
        text.Format("On a printer with %s this", ColourModeName(3).GetString());
    if (!CheckPageMemory(settings.m_nDpi, settings.m_nPrintColours, 24, text, "Printer PDF Memory Overhead", TRUE))
        pDX->Fail();
    if (!settings.m_nScreenUsesPrintSettings &&
        !CheckPageMemory(settings.m_nDpi, settings.m_nScreenColours, g_nScreenColorBits, "This",
                         "Display PDF Memory Overhead", FALSE))
        pDX->Fail();
}

BOOL CFormWatermarkPanel::OnCommand(UINT id, UINT code)
{
    switch (id) {
    case IDC_WATERMARK_BY_FIELD:
    case IDC_WATERMARK_BY_FILE:
        if (code == BN_CLICKED)
            UpdateControls();
        return TRUE;
    case IDC_WATERMARK_SCREEN_AS_PRINT:
        if (code == BN_CLICKED)
            UpdateScreenControls();
        return TRUE;
    case IDC_WATERMARK_FILE:
        if (code == EN_CHANGE)
            OnFileNameChanged();
        return TRUE;
    case IDC_WATERMARK_FADE:
        if (code == EN_CHANGE)
            OnFadeChanged();
        return TRUE;
    case IDC_WATERMARK_COLOUR:
        if (code == EN_CHANGE)
            OnColourChanged();
        return TRUE;
    case IDC_WATERMARK_TRANSPARENT:
        if (code == BN_CLICKED)
            OnTransparentClicked();
        return TRUE;
    default:
        return FALSE;
    }
}

void CFormWatermarkPanel::UpdateControls()
{
    if (!m_bInitialised || !m_pWnd)
        return;
    const BOOL fixed = IsChecked(IDC_WATERMARK_BY_FILE);
    Enable(IDC_WATERMARK_FIELD, !fixed);
    Enable(IDC_WATERMARK_FILE, fixed);
    if (m_browse.GetSafeHwnd())
        m_browse.EnableWindow(fixed);
    m_preview.ShowPicture(fixed);

    BOOL colour = TRUE, fade = TRUE, transparent = TRUE, dpi = TRUE;
    if (fixed) {
        colour = fade = transparent = dpi = FALSE;
        double percent = 0;
        if (!ReadFade(percent))
            percent = 0;
        int resolution = 96;
        {
            CDC screen;
            if (screen.CreateCompatibleDC(nullptr))
                resolution = screen.GetDeviceCaps(LOGPIXELSX);
        }
        PictureCache picture;
        const CString name = m_fileEdit.GetResolvedName();
        if (!name.IsEmpty() && picture.Acquire(name, resolution, resolution, 1.0, 0, 1, 0, m_colour.GetColour(),
                                               percent / 100, IsChecked(IDC_WATERMARK_TRANSPARENT))) {
            if (const CPictureObject* object = picture.Get()) {
                colour = object->UsesRecolour();
                fade = object->UsesFade();
                transparent = object->UsesRecolour() && object->IsRaster();
                dpi = object->IsRaster();
            }
        }
        ReleaseCachedPicture(picture);
    }
    Enable(IDC_WATERMARK_COLOUR, colour);
    if (m_colour.GetSafeHwnd())
        m_colour.EnableWindow(colour);
    Enable(IDC_WATERMARK_FADE, fade);
    Enable(IDC_WATERMARK_TRANSPARENT, transparent);
    Enable(IDC_WATERMARK_DPI, dpi);
    UpdateScreenControls();
}

void CFormWatermarkPanel::UpdateScreenControls()
{
    if (!m_bInitialised || !m_pWnd)
        return;
    const BOOL own = !IsChecked(IDC_WATERMARK_SCREEN_AS_PRINT);
    if (CWnd* combo = m_pWnd->GetDlgItem(IDC_WATERMARK_SCREEN_COLOURS)) {
        combo->EnableWindow(own);
        if (CWnd* label = combo->GetWindow(GW_HWNDPREV))
            label->EnableWindow(own);
    }
    Enable(IDC_WATERMARK_SCREEN_SMOOTHING, own);
}

void CFormWatermarkPanel::OnFadeChanged()
{
    double percent = 0;
    if (!m_bInitialised || !ReadFade(percent))
        return;
    m_fileEdit.SetFade(percent / 100);
    m_fileEdit.UpdatePreview(FALSE);
}

void CFormWatermarkPanel::OnColourChanged()
{
    if (!m_bInitialised)
        return;
    m_fileEdit.SetColour(m_colour.GetColour());
    m_fileEdit.UpdatePreview(FALSE);
}

void CFormWatermarkPanel::OnTransparentClicked()
{
    if (!m_bInitialised)
        return;
    m_fileEdit.SetTransparent(IsChecked(IDC_WATERMARK_TRANSPARENT));
    m_fileEdit.UpdatePreview(FALSE);
}

void CFormWatermarkPanel::OnFileNameChanged()
{
    if (!m_bInitialised)
        return;
    m_fileEdit.UpdatePreview(FALSE);
    UpdateControls();
}

long long CFormWatermarkPanel::PageMemoryBytes(int dpi, int colourMode, int deviceBits, BOOL printer,
                                               CString* paperName)
{
    int bits = 1;
    BOOL smoothing = FALSE;
    ResolveOutputColourDepth(printer, dpi, colourMode, FALSE, deviceBits, &bits, &smoothing);
    const bool letter = vl::services::AmericanEnglish() != FALSE;
    // The paper in hundredths of an inch, so that dpi × size + 0.5 rounds without the
    // binary fractions of 8.27 and 11.69 (150 × 8.27 is 1240.5 exactly, not a hair below).
    const long long paperWidth = letter ? 850 : 827, paperHeight = letter ? 1100 : 1169;
    if (paperName)
        *paperName = letter ? "Letter" : "A4";
    const long long width = (dpi * paperWidth + 50) / 100;
    const long long height = (dpi * paperHeight + 50) / 100;
    const long long row = ((width * bits + 7) / 8 + 3) / 4 * 4;
    return row * height;
}

BOOL CFormWatermarkPanel::CheckPageMemory(int dpi, int colourMode, int deviceBits, const char* text,
                                          const char* caption, BOOL printer)
{
    CString paper;
    const long long bytes = PageMemoryBytes(dpi, colourMode, deviceBits, printer, &paper);
    if (bytes < GetPictureCacheLimit())
        return TRUE;
    return AskYesNoDefaultNoCaption(nullptr, caption,
                                    "%s would require %sMb memory for a single %s page. Unless you have a large "
                                    "amount of memory on your computer, you should probably not do this.\n\nAre you "
                                    "sure you wish to use these settings?",
                                    text ? text : "", FormatDoubleTrimmed(double(bytes) / 1048576.0, -1).GetString(),
                                    paper.GetString());
}
