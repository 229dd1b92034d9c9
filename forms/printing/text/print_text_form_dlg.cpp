/*
 * Prints a text form for a scope of records and keeps the user's choices per register. The
 * constructor loads those choices, OnInitDialog reads the form and opens the printer, and a new
 * configuration selection opens the printer again. OnOK takes over the controls, stores the
 * choices and starts the job through the base class's Run, with PrintPages as its page body.
 * PrintPages expands one record at a time and PrintRecordLines measures and draws its lines; both
 * work on the shared m_nPosition and m_rectBody. The printer must have been opened by InitPrinter
 * before RunPrintJob can do anything.
 */
#include "forms/printing/text/print_text_form_dlg.h"

#include "controls/recent_list.h"
#include "core/desktop/printer_helpers.h"
#include "core/text/compact_list.h"
#include "core/text/value_text.h"
#include "database/document/database_doc.h"
#include "database/document/doc_settings.h"
#include "database/document/document_lists.h"
#include "forms/printing/print_form_dlg.h"
#include "forms/printing/printable_dlg.h"
#include "forms/types/text/text_form_expansion.h"
#include "platform/dialogs/ddx.h"
#include "platform/windows/cursor.h"
#include "store/indexes/record_index.h"
#include "store/registers/record_register.h"
#include "ui/messages/message_functions.h"
#include "values/terms_service.h"

#include <algorithm>
#include <vector>

// ---- the stored choices -------------------------------------------------------------------

void CTextFormPrintData::Reset()
{
    m_strPrinterConfig.Empty();
    m_nPageNumbers = 1;
    m_nDateTime = 1;
}

CString CTextFormPrintData::GetSettingsString() const
{
    // The texts are read back by position, so their order and number must match
    // SetFromSettingsString; a changed layout would make stored choices fall back to the defaults.
    CStringArray list;
    list.Add("a");
    list.Add(m_strPrinterConfig);
    list.Add(TriStateLetter(m_nPageNumbers));
    list.Add(TriStateLetter(m_nDateTime));
    return EncodeStringList(list);
}

void CTextFormPrintData::SetFromSettingsString(const char* text)
{
    CStringArray list;
    // The flags are decoded into locals, so a text that fails at its last part leaves no half-read
    // choices behind.
    int pageNumbers = 0, dateTime = 0;
    // One more than the four texts taken, so that a longer list shows.
    if (!text || !DecodeStringList(text, list, 5) || list.GetSize() != 4 || list[0] != "a" ||
        !TextToTriState(list[2], &pageNumbers) || !TextToTriState(list[3], &dateTime)) {
        Reset();
        return;
    }
    m_strPrinterConfig = list[1];
    m_nPageNumbers = pageNumbers;
    m_nDateTime = dateTime;
}

// ---- the dialog ----------------------------------------------------------------------------

namespace {

// Null for a null register or a document that is not a CDatabaseDoc; loading then gives an empty
// text, and storing does nothing.
CDocSettings* SettingsOf(CRecordRegister* reg)
{
    auto* doc = reg ? dynamic_cast<CDatabaseDoc*>(reg->m_pDocument) : nullptr;
    return doc ? doc->GetSettings() : nullptr;
}

const char kDefaultPrinterConfigName[] = "Default-Portrait";

// The printer statics: printer, paper bin, size and type.
constexpr int kPrinterStatics[4] = {IDC_TEXT_PRINT_PRINTER, IDC_TEXT_PRINT_PAPER_BIN, IDC_TEXT_PRINT_PAPER_SIZE,
                                    IDC_TEXT_PRINT_PAPER_TYPE};

} // namespace

CPrintTextFormDlg::CPrintTextFormDlg(CRecordRegister* reg, CWnd* parent, const char* formName, const char* formText,
                                     CRecordIndex* index, LONG current, int kind)
    : CFormOutputDlg(IDD_PRINT_TEXT_FORM, reg, parent, formName, formName, formText, index, current, kind)
{
    m_printData.Reset();
    m_printData.SetFromSettingsString(LoadStoredPrintData());
    // No configuration chosen yet: the database's default portrait one, as the chooser
    // would otherwise show whichever comes first in its list.
    CDatabaseDoc* doc = GetDatabase();
    // Only the presence of the name matters; the text looked up is not used. If the database lacks
    // that configuration the name stays empty, and InitPrinter goes on with a reset configuration.
    CString text;
    if (m_printData.m_strPrinterConfig.IsEmpty() && doc &&
        doc->GetPrinterPaperConfigs().m_settings.Lookup(kDefaultPrinterConfigName, text))
        m_printData.m_strPrinterConfig = kDefaultPrinterConfigName;
    // Holds back selection changes until OnInitDialog has finished its set-up.
    m_bInitialising = TRUE;
}

CString CPrintTextFormDlg::LoadStoredPrintData() const
{
    CDocSettings* settings = SettingsOf(m_pOwner);
    // Settings are found only through a register, so m_pOwner is not null where its index is read.
    return settings ? settings->GetTextFormPrintData(int(m_pOwner->m_nIndex)) : CString();
}

void CPrintTextFormDlg::StorePrintData()
{
    if (CDocSettings* settings = SettingsOf(m_pOwner))
        settings->SetTextFormPrintData(int(m_pOwner->m_nIndex), m_printData.GetSettingsString());
}

BOOL CPrintTextFormDlg::OnInitDialog()
{
    CFormOutputDlg::OnInitDialog();
    if (!LoadForm()) {
        // This code differs from IDOK, so PrintTextFormFromList reports FALSE for a form that does
        // not read.
        EndDialog(kPrintTextFormUnreadable);
        return FALSE;
    }
    // Cleared only after the base set-up and LoadForm, so selection changes sent meanwhile open no
    // printer; the call below opens it once.
    m_bInitialising = FALSE;
    UpdatePrinterInfo(FALSE);
    return TRUE;
}

void CPrintTextFormDlg::DoDataExchange(CDataExchange* pDX)
{
    CFormOutputDlg::DoDataExchange(pDX);
    // A control absent from the dialog template is skipped, and the stored choice behind it stays
    // as loaded.
    if (GetDlgItem(IDC_TEXT_PRINT_PAGE_NUMBERS))
        DDX_Check(pDX, IDC_TEXT_PRINT_PAGE_NUMBERS, m_printData.m_nPageNumbers);
    if (GetDlgItem(IDC_TEXT_PRINT_DATE))
        DDX_Check(pDX, IDC_TEXT_PRINT_DATE, m_printData.m_nDateTime);
    CDatabaseDoc* doc = GetDatabase();
    if (doc && GetDlgItem(IDC_TEXT_PRINT_CONFIG))
        doc->GetPrinterPaperConfigs().AttachChooser(pDX, IDC_TEXT_PRINT_CONFIG, IDC_TEXT_PRINT_CONFIG_BUTTON,
                                                    m_configChooser, m_printData.m_strPrinterConfig, doc, 0, 0);
}

BOOL CPrintTextFormDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_TEXT_PRINT_CONFIG && HIWORD(wParam) == CBN_SELCHANGE) {
        // The message counts as handled even during set-up, so it does not reach the base class
        // then either.
        if (!m_bInitialising)
            UpdatePrinterInfo(TRUE);
        return TRUE;
    }
    return CFormOutputDlg::OnCommand(wParam, lParam);
}

void CPrintTextFormDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (!LoadForm())
        return;
    // Stored before the print, so the choices are remembered even when the job is then cancelled.
    // The recent list, by contrast, is updated only after a complete print.
    StorePrintData();
    // A print that was cancelled or refused leaves the dialog open for another go.
    if (!RunPrintJob())
        return;
    AddToRecentList();
    EndDialog(IDOK);
}

BOOL CPrintTextFormDlg::LoadForm()
{
    if (m_form.SetFromSettingsString(m_strFormText))
        return TRUE;
    ErrorBox(nullptr, 0, "Invalid form data for '%s'", m_strFormName.GetString());
    return FALSE;
}

void CPrintTextFormDlg::UpdatePrinterInfo(BOOL fromSelection)
{
    // The old texts go first, so a configuration that fails to open does not leave the previous
    // printer's details on show. The window tests let this run before the dialog has a window.
    if (GetSafeHwnd())
        for (int id : kPrinterStatics)
            if (GetDlgItem(id))
                SetDlgItemText(id, "");
    m_bPrinterReady = InitPrinter(fromSelection);
    if (m_bPrinterReady && m_pPrinter && GetSafeHwnd()) {
        CString printer;
        GetPrinterDisplayName(&printer, m_pPrinter->m_strDeviceName, m_pPrinter->m_strPort);
        // The order must match kPrinterStatics: printer, paper bin, paper size, paper type.
        const CString* texts[4] = {&printer, &m_pPrinter->m_strPaperSource, &m_pPrinter->m_strPaperSize,
                                   &m_pPrinter->m_strPaperDescription};
        for (int i = 0; i < 4; ++i)
            if (GetDlgItem(kPrinterStatics[i]))
                SetDlgItemText(kPrinterStatics[i], *texts[i]);
    }
    // A failed configuration disables the button; selecting one that opens enables it again.
    if (GetSafeHwnd())
        if (CWnd* ok = GetDlgItem(IDOK))
            ok->EnableWindow(m_bPrinterReady);
}

BOOL CPrintTextFormDlg::InitPrinter(BOOL)
{
    // Whatever comes of it, the device of the previous choice is not the one to print on.
    ReleaseDevice();
    // A selection change runs no data exchange, so the name is taken straight from the chooser.
    // Without a window or chooser the name already in m_printData is used.
    if (GetSafeHwnd() && GetDlgItem(IDC_TEXT_PRINT_CONFIG))
        m_printData.m_strPrinterConfig = m_configChooser.GetSelectedName();
    CDatabaseDoc* doc = GetDatabase();
    if (!doc)
        return FALSE;
    // No name is the default configuration.
    m_config.Reset();
    // An empty name skips the lookup and keeps the reset configuration; any other name must load
    // from the database's list, or the printer is not opened.
    if (!m_printData.m_strPrinterConfig.IsEmpty() &&
        !m_config.LoadNamedPrinterPaperConfig(doc->GetPrinterPaperConfigs().m_settings,
                                              m_printData.m_strPrinterConfig)) {
        ErrorBox(nullptr, 0, "Invalid printer '%s' ", m_printData.m_strPrinterConfig.GetString());
        return FALSE;
    }
    CString error;
    m_pPrinter = AcquirePrinterDevice(doc, m_config, 0, error);
    if (!m_pPrinter) {
        // The terms belong to the message, never the names: those are data.
        CString head, description;
        ExpandTerms("Error ~initialising~ printer", head, nullptr, nullptr, '~', '~', static_cast<const char*>(nullptr));
        m_config.GetDescription(description);
        ErrorBox(nullptr, 0, "%s '%s' - %s", head.GetString(), description.GetString(), error.GetString());
        return FALSE;
    }
    return TRUE;
}

BOOL CPrintTextFormDlg::RunPrintJob()
{
    if (!m_pPrinter)
        return FALSE;
    DWORD flags = kPrintAllowLabels;
    if (m_printData.m_nPageNumbers)
        flags |= kPrintPageNumbers;
    if (m_printData.m_nDateTime)
        flags |= kPrintDate;
    const CString name = MakeDocumentName();
    CDatabaseDoc* doc = GetDatabase();
    const CMapStringToString* styles = doc ? &doc->GetTextStyles().m_settings : nullptr;
    // The title template only reserves the header's room; each record's pages show its own
    // title.
    return Run(styles, this, m_pPrinter, m_nCopies, name, m_form.m_settings.m_strTitle, "", "", "", flags,
               int(m_scope.GetCount()));
}

void CPrintTextFormDlg::AddToRecentList()
{
    // Kind 1 is the text forms, the same kind that PrintTextFormFromList looks up.
    RememberPrintedFormName(1);
}

// ---- the print ----------------------------------------------------------------------------

BOOL CPrintTextFormDlg::PrintPages()
{
    if (!m_pDevice)
        return FALSE;
    CDC& dc = m_pDevice->m_dc;
    CTextStyleValue style;
    // A database without the style prints in the default one.
    ResolveTextStyle(style, m_pTextStyles, "Text Form");
    LOGFONT logFont{};
    CFont font;
    TEXTMETRIC metrics{};
    CreateTextStyleFont(style, &dc, &logFont, font, metrics, 1.0);
    // The font is a local object, so the old one must be selected back before this function ends;
    // otherwise the font would be destroyed while the device context still holds it. For that
    // reason the loop below leaves by break, not by return.
    CFont* oldFont = dc.SelectObject(&font);
    const COLORREF oldColour = dc.GetTextColor();
    if (style.m_colour != COLOUR_DEFAULT)
        dc.SetTextColor(style.m_colour);

    const LONG count = m_scope.GetCount();
    BOOL completed = TRUE;
    int printed = 0;
    m_nRecordsPrinted = 0;
    for (LONG record = m_scope.First(); record != CRecordScope::kNoRecord; record = m_scope.Next()) {
        // Any answer but Go ends the job as incomplete, and the records after this one are not
        // expanded.
        const RecordStart start = StartRecordOutput(record, printed, count);
        if (start != RecordStart::Go) {
            completed = FALSE;
            break;
        }
        CStringArray lines;
        {
            // The inner block ends the wait cursor before PrintRecordLines, which may stop to ask
            // the user a question.
            CWaitCursor wait;
            // This also fills m_strRecordTitle, which GetHeaderLeftText returns, so it has to come
            // before PrintRecordLines opens the record's first page.
            ExpandTextForm(m_form, m_pOwner, record, m_strRecordTitle, lines);
        }
        if (!PrintRecordLines(lines)) {
            completed = FALSE;
            break;
        }
        // The next record, and the next copy, start on a page of their own.
        m_nPosition = m_rectBody.bottom;
        // Counted only once all its lines are out; a record stopped partway is left out of the
        // count.
        m_nRecordsPrinted = ++printed;
        // Runs after the 100th, 200th and so on, so a scope of 99 records never gets here.
        if (printed % 100 == 0 && m_pOwner)
            m_pOwner->TrimLoadedRecords(FALSE);
    }
    dc.SetTextColor(oldColour);
    if (oldFont)
        dc.SelectObject(oldFont);
    // With an empty scope the loop body does not run, and the result depends on m_bAborted alone.
    return completed && !m_bAborted;
}

BOOL CPrintTextFormDlg::PrintRecordLines(const CStringArray& lines)
{
    CDC& dc = m_pDevice->m_dc;
    // The record's first page, with its title in the header: the position is at the foot
    // of the last record's page (and no page is open before the first record).
    GetPrintTop();
    if (m_bAborted)
        return FALSE;
    const int width = m_rectBody.Width();
    // All lines are measured before the first is drawn, so the user is asked once per record and a
    // refusal comes before any of its lines are on the page. The drawing loop uses the same sizes
    // by the same index.
    std::vector<CSize> sizes(std::size_t(lines.GetSize()));
    m_nTooWideLines = 0;
    for (int i = 0; i < lines.GetSize(); ++i) {
        // An empty line still takes a line's height.
        sizes[std::size_t(i)] = dc.GetTextExtent(lines[i].IsEmpty() ? CString(" ") : lines[i]);
        // A line exactly as wide as the body still fits: with a width of 2000, lines of 1800, 2000
        // and 2300 count as one too wide.
        if (sizes[std::size_t(i)].cx > width)
            ++m_nTooWideLines;
    }
    if (m_nTooWideLines > 0 &&
        !AskYesNoDefaultNo(nullptr, 0,
                           "%d line(s) are too long for the available page width. To correct this, you could\n"
                           "- reduce the size of the Form font;\n"
                           "- reduce the line length for this type of Form\n"
                           "- possibly adjust the printer/paper settings\n\n"
                           "Do you want to continue printing the form anyway?",
                           m_nTooWideLines))
        return FALSE;
    for (int i = 0; i < lines.GetSize(); ++i) {
        const CSize size = sizes[std::size_t(i)];
        // The first line needs no check, because the record has just started on a fresh page.
        if (i > 0)
            EnsureSpace(size.cy);
        // Asked again for each line, since EnsureSpace may have moved on to a new page and the old
        // position would no longer hold.
        const int y = GetPrintTop();
        if (m_bAborted)
            return FALSE;
        CString line = lines[i];
        // If 80 characters of a 95-character line fit, 81 are kept. The minimum stops the extra
        // character from running past the end of the line.
        if (size.cx > width) {
            // Cut at the right edge: only what shows goes on the page (the character the
            // edge runs through is drawn clipped), so a PDF holds no hidden text.
            line = line.Left(std::min(CountCharsThatFit(dc, line, width) + 1, line.GetLength()));
        }
        // The size is that of the uncut line, so it is limited to the body width: at a width of
        // 2000, a line of 2300 is clipped at 2000 and one of 1500 keeps its own width.
        const CRect clip(m_rectBody.left, y, m_rectBody.left + std::min<int>(width, size.cx), y + size.cy);
        if (!line.IsEmpty())
            dc.ExtTextOut(m_rectBody.left, y, ETO_CLIPPED, &clip, line, nullptr);
        // Empty lines move the position too, by the height measured for a single space, so blank
        // lines in the form stay visible as gaps.
        m_nPosition = y + size.cy;
    }
    return !m_bAborted;
}

// ---- from a record list --------------------------------------------------------------------

BOOL PrintTextFormFromList(CWnd* parent, CRecordIndex* index, LONG current, const char* formName)
{
    CRecordRegister* reg = index ? index->m_pRegister : nullptr;
    if (!reg)
        return FALSE;
    // The text is not checked here. One that does not read is reported by OnInitDialog, which
    // closes the dialog, and the result is FALSE.
    const CString text = LookUpFormText(reg, 1, formName);
    CPrintTextFormDlg dialog(reg, parent, formName, text, index, current, CRecordScope::kCurrent);
    return dialog.DoModal() == IDOK;
}
