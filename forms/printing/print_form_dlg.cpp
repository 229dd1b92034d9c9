/*
 * Finds a form's definition, shows the print dialog for it and prints the form for each record in
 * the scope. The form's text comes from the caller or from the lookup functions, which prefer a
 * saved form to a built-in one. CheckFormData reads that text into m_formCopy, whose page settings
 * name the printer configuration that CheckPrinter opens as m_pPrinter; choosing another form
 * repeats both steps. PrintForm starts the output to the printer or a file, and PrintDocumentForms
 * lays out each record and draws its pages through DrawFormPage.
 */
#include "forms/printing/print_form_dlg.h"

#include "controls/recent_list.h"
#include "core/desktop/printer_helpers.h"
#include "core/files/file_types.h"
#include "core/text/value_text.h"
#include "database/document/database_doc.h"
#include "database/document/doc_settings.h"
#include "forms/boxes/text_area_box.h"
#include "forms/types/form_lists.h"
#include "pictures/pdf_pages.h"
#include "pictures/picture_cache.h"
#include "platform/windows/cursor.h"
#include "store/fields/field_table.h"
#include "store/registers/record_register.h"
#include "ui/messages/message_functions.h"
#include "values/terms_service.h"

#include <algorithm>
#include <cmath>

namespace {

// A stored length (a configuration's margin, a watermark's shift: thousands of millions of
// inches either way) in device dots, rounded: held within 2^28 dots on both sides before it
// becomes an integer, so that a page edge plus or minus it is still an int.
int HeldDots(double inches, int resolution)
{
    constexpr double kMaxDots = double(1 << 28);
    const double dots = inches * resolution;
    // The test is written as a negated "greater than" so that a value that is not a number also
    // lands on the lower bound instead of reaching lround. At 600 dots per inch, 0.25 inches give
    // 150, while 1e9 inches are held at 268435456.
    return int(std::lround(!(dots > -kMaxDots) ? -kMaxDots : dots > kMaxDots ? kMaxDots : dots));
}

} // namespace

// ---- Finding a form's definition ---------------------------------------------------------

CString LookUpBuiltInForm(CRecordRegister* reg, int kind, const char* name)
{
    CString text;
    if (!reg || !name || !*name)
        return text;
    // A built-in entry of the Form menus, else a built-in template of that name.
    if (CFormList* list = GetRegisterFormList(*reg, kind, TRUE)) {
        LONG category = -1;
        if (list->GetBuiltInFormByName(0, name, category, text) && !text.IsEmpty())
            return text;
    }
    // A failed or empty find in the list may have left something in text, which must not pass for
    // a template.
    text.Empty();
    if (reg->m_pFieldTable)
        text = reg->m_pFieldTable->GetBuiltInFormDefinition(kind, name);
    return text;
}

// TRUE only for a form with a text of its own, so a built-in form that merely stands in the list
// does not count as saved.
BOOL IsSavedForm(CRecordRegister* reg, int kind, const char* name)
{
    CString text;
    CFormList* list = reg && name && *name ? GetRegisterFormList(*reg, kind, TRUE) : nullptr;
    // A built-in form stands in the list with an empty text.
    return list && list->Lookup(name, text) && !text.IsEmpty();
}

CString LookUpFormText(CRecordRegister* reg, int kind, const char* name)
{
    CString text;
    if (!reg || !name || !*name)
        return text;
    if (CFormList* list = GetRegisterFormList(*reg, kind, TRUE))
        if (list->Lookup(name, text) && !text.IsEmpty())
            return text;
    // Reached when the name is missing from the list or stands there with an empty text, so a
    // saved form takes precedence over a built-in one of the same name.
    return LookUpBuiltInForm(reg, kind, name);
}

CString LookUpBuiltInDocumentForm(CRecordRegister* reg, const char* name)
{
    return LookUpBuiltInForm(reg, 0, name);
}

BOOL IsSavedDocumentForm(CRecordRegister* reg, const char* name)
{
    return IsSavedForm(reg, 0, name);
}

CString LookUpDocumentFormText(CRecordRegister* reg, const char* name)
{
    return LookUpFormText(reg, 0, name);
}

// ---- The dialog ------------------------------------------------------------------------

CPrintFormDlg::CPrintFormDlg(UINT templateId, CRecordRegister* reg, CWnd* parent, const char* formName,
                             const char* formText, CRecordIndex* index, LONG current, int kind)
    : CFormOutputDlg(templateId, reg, parent, formName, formName, formText, index, current, kind)
{
    m_formCopy.ResetForm();
    // A text passed in by the caller is used as it is; only without one does the form's name
    // decide.
    if (m_strFormText.IsEmpty())
        m_strFormText = LookUpDocumentFormText(m_pOwner, m_strFormName);
}

BOOL CPrintFormDlg::OnInitDialog()
{
    CFormOutputDlg::OnInitDialog();
    // The separate result code lets the caller tell a printer failure from a cancelled dialog.
    if (!CheckPrinter()) {
        EndDialog(kPrintFormPrinterFailed);
        return FALSE;
    }
    // With a chooser in the template, the name selected there replaces the one passed in, and its
    // form and printer are checked in turn.
    if (GetDlgItem(IDC_PRINT_FORM_CHOICE))
        OnFormChanged();
    ShowPrinterDetails();
    return TRUE;
}

void CPrintFormDlg::DoDataExchange(CDataExchange* pDX)
{
    CFormOutputDlg::DoDataExchange(pDX);
    // The dialog also works with templates that have no form chooser; the form then stays the one
    // it was opened with.
    if (!GetDlgItem(IDC_PRINT_FORM_CHOICE) || !m_pOwner)
        return;
    if (CFormList* list = GetRegisterFormList(*m_pOwner, 0, TRUE)) {
        // The forms list fills itself from the record type's built-in forms the first
        // time it is used.
        list->Refresh();
        const CStringArray none;
        m_formChooser.Attach(nullptr, none, pDX, IDC_PRINT_FORM_CHOICE, 0, m_strFormName, "Form", nullptr, nullptr,
                             nullptr, list->m_settings, list->m_pictures, nullptr, nullptr, 0, ITEMCHOOSER_PLAIN);
    }
}

BOOL CPrintFormDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_PRINT_FORM_CHOICE && HIWORD(wParam) == CBN_SELCHANGE) {
        OnFormChanged();
        return TRUE;
    }
    return CFormOutputDlg::OnCommand(wParam, lParam);
}

void CPrintFormDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // The parent is noted before the dialog ends, because the print uses it as its window.
    // EndDialog only hides the dialog and ends its modal loop, so the members stay usable while
    // the print runs inside this handler. Output to a file is not remembered as a printed form.
    m_pParentWindow = GetParent();
    EndDialog(IDOK);
    if (PrintForm() && !m_bToFile)
        RememberPrintedForm();
}

BOOL CPrintFormDlg::CheckFormData()
{
    // An empty text fails without a message; one that does not read is reported. Success replaces
    // the contents of m_formCopy, which PrintDocumentForms relies on between records.
    if (m_strFormText.IsEmpty())
        return FALSE;
    if (m_formCopy.SetFromSettingsString(m_strFormText))
        return TRUE;
    ErrorBox(nullptr, 0, "Invalid form data for '%s'", m_strFormName.GetString());
    return FALSE;
}

BOOL CPrintFormDlg::CheckPrinter()
{
    // A form that does not read has said so; its printer is not looked at.
    if (!CheckFormData())
        return TRUE;
    // This name is only known once CheckFormData has filled the form copy, so the order of the two
    // steps matters.
    const CString configName = m_formCopy.m_pageSettings.m_strPrinterConfig;
    CDatabaseDoc* doc = GetDatabase();
    if (!doc || !m_config.LoadNamedPrinterPaperConfig(doc->GetPrinterPaperConfigs().m_settings, configName)) {
        ErrorBox(nullptr, 0, "Form '%s' uses invalid printer '%s' ", m_strFormName.GetString(),
                 configName.GetString());
        return FALSE;
    }
    // The device held for the former form is given up before another is acquired.
    ReleaseDevice();
    CString error;
    m_pPrinter = AcquirePrinterDevice(doc, m_config, m_formCopy.m_pageSettings.m_nMarginMode, error);
    if (!m_pPrinter) {
        // The terms belong to the message, never the names: those are data.
        CString head;
        ExpandTerms("Error ~initialising~ printer", head, nullptr, nullptr, '~', '~', static_cast<const char*>(nullptr));
        ErrorBox(nullptr, 0, "%s '%s' - %s", head.GetString(), configName.GetString(), error.GetString());
        return FALSE;
    }
    return TRUE;
}

void CPrintFormDlg::ShowPrinterDetails()
{
    if (!GetSafeHwnd())
        return;
    CString printer, bin, size, type;
    // Without a printer the four texts stay empty, which clears details shown for an earlier form.
    if (m_pPrinter) {
        GetPrinterDisplayName(&printer, m_pPrinter->m_strDeviceName, m_pPrinter->m_strPort);
        bin = m_pPrinter->m_strPaperSource;
        size = m_pPrinter->m_strPaperSize;
        type = m_pPrinter->m_strPaperDescription;
    }
    const std::pair<int, const CString*> texts[] = {{IDC_PRINT_PRINTER, &printer},
                                                    {IDC_PRINT_PAPER_BIN, &bin},
                                                    {IDC_PRINT_PAPER_SIZE, &size},
                                                    {IDC_PRINT_PAPER_TYPE, &type}};
    for (const auto& [id, text] : texts)
        if (GetDlgItem(id))
            SetDlgItemText(id, *text);
}

void CPrintFormDlg::OnFormChanged()
{
    m_strFormName = m_formChooser.GetSelectedName();
    m_strFormText = LookUpDocumentFormText(m_pOwner, m_strFormName);
    if (CheckPrinter())
        ShowPrinterDetails();
    else
        EndDialog(kPrintFormPrinterFailed);
}

BOOL CPrintFormDlg::PrintForm()
{
    CString title = MakeDocumentName();
    if (IsFormDesignMode())
        title += " (design mode)";
    CDatabaseDoc* doc = GetDatabase();
    const CMapStringToString* styles = doc ? &doc->GetTextStyles().m_settings : nullptr;
    const int records = int(m_scope.GetCount());
    // CheckPrinter also returns TRUE for a form that did not read, without having acquired a
    // device, so its result alone does not prove there is a printer.
    if (!m_pPrinter)
        return FALSE;
    if (m_bToFile) {
        // The file output takes the opened printer as its model. The device is local and so must
        // last until Run returns. Open reports failure through the error text, and a file is
        // written as one copy whatever m_nCopies says.
        CPrinterDevice file;
        CString error;
        file.Open(error, *m_pPrinter, m_strOutputFileName, GetFileTypeFromExtension(m_strOutputFileName),
                  m_nSizeChoice, m_nMarginPixels, m_bDrawPaperEdge, m_paperColour);
        if (!error.IsEmpty()) {
            ErrorBox(nullptr, 0, "Error - %s", error.GetString());
            return FALSE;
        }
        return Run(styles, m_pParentWindow, &file, 1, title, "", "", "", "", kPrintAllowLabels, records);
    }
    return Run(styles, m_pParentWindow, m_pPrinter, m_nCopies, title, "", "", "", "", kPrintAllowLabels, records);
}

void CPrintFormDlg::RememberPrintedForm()
{
    RememberPrintedFormName(0);
}

// ---- The print -------------------------------------------------------------------------

BOOL CPrintFormDlg::PrintDocumentForms()
{
    // The form is read afresh for every record, its texts are not: each is read as a
    // template once for the whole print.
    const CBoxTextTemplateScope templates;
    const LONG count = m_scope.GetCount();
    int printed = 0;
    m_nRecordsPrinted = 0;
    for (LONG record = m_scope.First(); record != CRecordScope::kNoRecord; record = m_scope.Next()) {
        const RecordStart start = StartRecordOutput(record, printed, count);
        // Cancelling ends the loop but still returns TRUE, keeping the records printed so far; a
        // failure returns FALSE.
        if (start == RecordStart::Cancelled)
            break;
        if (start == RecordStart::Failed)
            return FALSE;
        // Reading the text again gives each record a fresh form, without the data bound for the
        // one before.
        if (!CheckFormData())
            return FALSE;
        {
            CWaitCursor wait;
            // The wait cursor's block closes here, so it is not showing while prompted values are
            // gathered from the user.
            m_formCopy.BindRecord(m_pOwner, DWORD(record), TRUE);
        }
        if (!m_formCopy.GatherPromptedValues(&m_pDevice->m_dc, m_pOwner, DWORD(record), m_pPrintingWindow,
                                             m_strFormName, FALSE))
            return FALSE;
        int pageWidth = 0, pageHeight = 0;
        {
            CWaitCursor wait;
            // GetPrintTop comes before the layout because the page size is taken from m_rectBody
            // afterwards. It is also where an abort is noticed.
            GetPrintTop();
            if (m_bAborted)
                return FALSE;
            pageWidth = m_rectBody.Width();
            pageHeight = m_rectBody.Height();
            if (!m_formCopy.LayOutPages(m_pOwner, &m_pDevice->m_dc, pageWidth, pageHeight, 0)) {
                // The print stops here; the user is told why rather than left with nothing.
                CString reason = m_formCopy.DescribeCircularDependency();
                if (reason.IsEmpty())
                    reason = "The page leaves no room to print on inside the form's page border.";
                ErrorBox(nullptr, 0, "Unable to print '%s'.\n\n%s", m_strFormName.GetString(), reason.GetString());
                return FALSE;
            }
        }
        const int pages = m_formCopy.m_nPageCount;
        // Every record starts on a page (or label) of its own; a form without boxes still
        // gives each record its one empty page.
        for (int u = 0; u < std::max(pages, 1); ++u) {
            GetPrintTop();
            if (m_bAborted)
                return FALSE;
            // With 0 pages the loop still runs once, for u = 0, but this test keeps it from
            // drawing a page that does not exist.
            if (u < pages)
                DrawFormPage(u, pageWidth, pageHeight);
            // Placing the position at the bottom of the body marks the page or label as used up,
            // even if nothing was drawn on it.
            m_nPosition = m_rectBody.bottom;
        }
        ++printed;
        m_nRecordsPrinted = printed;
        // Every hundredth record, loaded records are trimmed so that a long print does not keep
        // them all.
        if (printed % 100 == 0 && m_pOwner)
            m_pOwner->TrimLoadedRecords(FALSE);
    }
    return TRUE;
}

void CPrintFormDlg::DrawFormPage(int u, int pageWidth, int pageHeight)
{
    // The order sets what covers what: the watermark lies under the boxes, and the border is drawn
    // last.
    if (!m_formCopy.m_strCurrentWatermark.IsEmpty())
        DrawWatermark(u);
    DrawBoxes(u, pageWidth, pageHeight);
    m_formCopy.DrawPageBorder(&m_pDevice->m_dc, CPoint(0, 0), m_rectBody, m_rectBody);
}

void CPrintFormDlg::DrawBoxes(int u, int pageWidth, int pageHeight)
{
    CPrinterDevice& device = *m_pDevice;
    const CRect body = m_rectBody;
    // The layout is one tall strip with the pages stacked in it. With a pageHeight of 3000, page 1
    // is the stretch from 3000 to 6000, and a box from 2900 to 3200 shows 100 dots on page 0 and
    // 200 on page 1.
    const CRect page(0, u * pageHeight, pageWidth, (u + 1) * pageHeight);
    // The part of the paper the printer reaches.
    CRect printable = device.m_rectPaper;
    printable.DeflateRect(HeldDots(device.m_marginLeft.ToDouble(), device.m_nResolutionX),
                          HeldDots(device.m_marginTop.ToDouble(), device.m_nResolutionY),
                          HeldDots(device.m_marginRight.ToDouble(), device.m_nResolutionX),
                          HeldDots(device.m_marginBottom.ToDouble(), device.m_nResolutionY));
    for (int i = 0; i < m_formCopy.GetBoxCount(); ++i) {
        CFormBox* box = m_formCopy.GetBox(i);
        CRect visible;
        if (!visible.IntersectRect(&box->m_layout.rect, &page))
            continue;
        CRect target = box->m_layout.rect;
        visible.OffsetRect(body.left, body.top - u * pageHeight);
        // The target keeps the whole box, including parts on other pages, so its contents keep
        // their place and size while the clip cuts them. With body.top at 150, the box above gets
        // a target from 50 to 350 on page 1 and a visible part from 150 to 350.
        target.OffsetRect(body.left, body.top - u * pageHeight);
        CRect clip;
        // IntersectRect returns FALSE for an empty result, so a box with nothing inside the body
        // is skipped.
        if (!clip.IntersectRect(&visible, &body) || !clip.IntersectRect(&clip, &target))
            continue;
        BoxDrawExtras extras;
        extras.outputFlags = device.m_dwOutputFlags;
        extras.physical.IntersectRect(&target, &printable);
        box->Draw(&device.m_dc, 0, 0, target, clip, kBoxDrawOutput | 1, extras);
    }
}

void CPrintFormDlg::DrawWatermark(int u)
{
    CPrinterDevice& device = *m_pDevice;
    const CFormPageSettings& settings = m_formCopy.m_pageSettings;
    int bits = 0;
    BOOL smoothing = FALSE;
    ResolveOutputColourDepth(TRUE, settings.m_nDpi, settings.m_nPrintColours, settings.m_nPrintSmoothing,
                             device.m_nColourDepth, &bits, &smoothing);
    PictureCache picture;
    // Magnification and fade are stored as percentages, so 150 is passed as 1.5. If the picture
    // cannot be had, the page is printed without a watermark and without a message.
    if (!picture.Acquire(m_formCopy.m_strCurrentWatermark, settings.m_nDpi, settings.m_nDpi,
                         settings.m_magnification.ToDouble() / 100, bits, smoothing,
                         PageSpecToPageIndex(u, settings.m_strPageNumbers), settings.m_colour,
                         settings.m_fade.ToDouble() / 100, settings.m_nTransparent))
        return;
    if (CPictureObject* object = picture.Get()) {
        CRect area = m_rectLabel;
        // With bleed the watermark may use the whole label rectangle; otherwise it stays within
        // the body less the form's own margins.
        if (!settings.m_nBleed) {
            area = m_rectBody;
            area.DeflateRect(m_formCopy.m_nMarginLeft, m_formCopy.m_nMarginTop, m_formCopy.m_nMarginRight,
                             m_formCopy.m_nMarginBottom);
        }
        const CSize tile = object->GetSize(device.m_nResolutionX, device.m_nResolutionY);
        // The shifts go through HeldDots because a stored value may be far too large for an int.
        const POINT shift{HeldDots(settings.m_shiftX.ToDouble(), device.m_nResolutionX),
                          HeldDots(settings.m_shiftY.ToDouble(), device.m_nResolutionY)};
        object->DrawTiled(&device.m_dc, &area, &m_rectBody, POINT{0, 0}, tile, settings.m_nAlignment,
                          settings.m_nTiling, settings.m_nStretch, shift);
    }
    // The release comes after drawing, since object belongs to the cached picture. It also runs
    // when Get gave no object.
    ReleaseCachedPicture(picture);
}
