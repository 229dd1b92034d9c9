/*
 * Asks how a set of records is to be printed and prints them as a table in the chosen layout. OnOK
 * stores the answers, loads the layout, takes the printer and calls PrintReport, which starts the
 * job through Run. PrintPages is the print body: it has FitColumns settle the columns, collects
 * the record numbers from the scope and passes them to PrintRecordRun, directly or through
 * PrintGroupLevel, which calls itself for inner groups. m_columns and m_fit must be ready before a
 * row is measured, and m_nPosition carries the place on the page from one block to the next.
 */
#include "reports/printing/print_report_dlg.h"

#include "controls/combo_functions.h"
#include "core/desktop/ddx_helpers.h"
#include "core/text/sorting.h"
#include "database/document/database_doc.h"
#include "database/document/doc_settings.h"
#include "database/document/register_parts.h"
#include "forms/printing/printer_paper_config.h"
#include "platform/dialogs/ddx.h"
#include "platform/windows/winapp.h"
#include "records/common/record_output.h"
#include "reports/layouts/report_layout_list.h"
#include "store/indexes/running_balance.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "ui/messages/message_functions.h"
#include "ui/preferences/preferences.h"
#include "values/markup/markup.h"
#include "values/text/text_functions.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace {

constexpr const char* kHeadingStyle = "Report Column Headers";
constexpr const char* kTextStyle = "Report Text";
constexpr const char* kGroupHeaderStyle = "Report Group Header";
// The display text of a value, and its sortable form (dates "yyyy/mm/dd").
constexpr int kDisplayMode = 0;
constexpr int kSortableMode = 2;

DecimalValue Inches(double value)
{
    return ReportLayoutSettings::Inches(value);
}

} // namespace

// An empty key sorts to the front and is moved to the end, so that the "unspecified" group prints
// last: "", "Jones", "Adams" become "Adams", "Jones", "". The keys must be distinct, as just one
// empty key is moved.
void OrderGroupKeys(CStringArray& keys)
{
    SortStringArrayFolded(&keys, FALSE);
    if (keys.GetSize() > 1 && keys[0].IsEmpty()) {
        keys.RemoveAt(0);
        keys.Add(CString());
    }
}

// The prefix is the header of the enclosing groups, and this level adds a line to it: prefix
// "Surname=Smith", heading "Place" and an empty value give "Surname=Smith", then "Place
// unspecified".
CString MakeGroupHeader(const char* prefix, const char* heading, const char* value)
{
    CString header = prefix ? prefix : "";
    if (!header.IsEmpty())
        header += "\r\n";
    header += heading ? heading : "";
    if (value && *value)
        header += CString("=") + value;
    else
        header += " unspecified";
    return header;
}

CString DescribeRecordCount(int count)
{
    CString text;
    text.Format("%d %s", count, count == 1 ? "record" : "records");
    return text;
}

// ---- The dialog ------------------------------------------------------------------------------

CPrintReportDlg::CPrintReportDlg(CRecordIndex* index, LONG current, int scopeKind, CWnd* parent)
    : CRecordScopeDlg(IDD_PRINT_REPORT, parent, index, current, scopeKind)
{
    // Defaults come first, so a record type with nothing stored yet starts from them.
    m_settings.Reset();
    // GetDatabase gives a document only when there is a register, so the register can be used
    // inside without another test.
    if (CDatabaseDoc* doc = GetDatabase())
        if (CDocSettings* settings = doc->GetSettings())
            m_settings.SetFromSettingsString(settings->GetReportData(int(m_pRegister->m_nIndex)));
    // A first report of the type starts on the layout the type proposes for the database.
    if (m_settings.m_strLayoutName.IsEmpty() && m_pRegister)
        m_settings.m_strLayoutName = GetDefaultReportLayout(*m_pRegister);
    m_layout.Reset();
    // The balance column prints the balance the list shows, when it shows one.
    if (index) {
        // A negative kind means the list shows no balance; the member then keeps its initial kind,
        // and FitColumns brings it into the record type's range.
        const int kind = GetIndexBalanceKind(*index);
        if (kind >= 0)
            m_nBalanceKind = kind;
    }
}

CPrintReportDlg::~CPrintReportDlg() = default;

CDatabaseDoc* CPrintReportDlg::GetDatabase() const
{
    return m_pRegister ? dynamic_cast<CDatabaseDoc*>(m_pRegister->m_pDocument) : nullptr;
}

CReportLayoutList* CPrintReportDlg::GetLayoutList() const
{
    if (!m_pRegister)
        return nullptr;
    return dynamic_cast<CReportLayoutList*>(
        &CRegisterItemLists::Of(*m_pRegister).GetList(CRegisterItemLists::ReportLayouts));
}

BOOL CPrintReportDlg::OnInitDialog()
{
    return CRecordScopeDlg::OnInitDialog();
}

void CPrintReportDlg::DoDataExchange(CDataExchange* pDX)
{
    CRecordScopeDlg::DoDataExchange(pDX);
    if (CReportLayoutList* list = GetLayoutList())
        list->AttachChooser(pDX, IDC_REPORT_LAYOUT, IDC_REPORT_LAYOUT_BUTTON, m_layoutChooser,
                            m_settings.m_strLayoutName, m_pRegister, 0, 0);
    DDX_TrimmedText(pDX, IDC_REPORT_TITLE, m_settings.m_strTitle, 0, 200);
    // The number of copies is a member of the dialog and not of m_settings, so it is not stored
    // with the other answers.
    DDX_Text(pDX, IDC_REPORT_COPIES, m_nCopies);
    SetSpinRange(pDX, IDC_REPORT_COPIES, 1, 99);
    DDV_MinMaxInt(pDX, m_nCopies, 1, 99);
    DDX_Check(pDX, IDC_REPORT_PAGE_NUMBERS, m_settings.m_nPageNumbers);
    DDX_Check(pDX, IDC_REPORT_DATE_TIME, m_settings.m_nDateTime);
}

BOOL CPrintReportDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_REPORT_LAYOUTS && HIWORD(wParam) == BN_CLICKED) {
        // The organiser of the record type's layouts, on the layout chosen now.
        if (CReportLayoutList* list = GetLayoutList()) {
            CString selected;
            const CString current = m_layoutChooser.GetSelectedName();
            // The list is refilled with the name picked in the organiser, because layouts may have
            // been added, renamed or deleted there.
            if (list->RunEditor(m_pRegister, &selected, current.IsEmpty() ? nullptr : current.GetString()))
                m_layoutChooser.Fill(selected);
        }
        return TRUE;
    }
    return CRecordScopeDlg::OnCommand(wParam, lParam);
}

// Each failure returns without closing the dialog, so the user can pick another layout or printer
// and try again. The dialog ends just when the report has been printed.
void CPrintReportDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    CDatabaseDoc* doc = GetDatabase();
    if (!doc)
        return;
    // Stored before the layout and the printer are tried, so the answers are remembered even when
    // printing fails.
    if (CDocSettings* settings = doc->GetSettings())
        settings->SetReportData(int(m_pRegister->m_nIndex), m_settings.GetSettingsString());
    if (!LoadLayout(m_settings.m_strLayoutName))
        return;
    CPrinterPaperConfig config;
    config.Reset();
    if (!config.LoadNamedPrinterPaperConfig(doc->GetPrinterPaperConfigs().m_settings, m_layout.m_strPrinterConfig)) {
        ErrorBox(nullptr, 0, "Invalid printer '%s'", m_layout.m_strPrinterConfig.GetString());
        return;
    }
    CString error;
    CPrinterDevice* device = AcquirePrinterDevice(doc, config, 0, error);
    if (!device) {
        CString description;
        config.GetDescription(description);
        ErrorBox(nullptr, 0, "* Can't access printer %s, %s", description.GetString(), error.GetString());
        return;
    }
    // The result is held until the device has been given back, so a stopped or failed run releases
    // it as well.
    const BOOL printed = PrintReport(device);
    ReleasePrinterDevice(device);
    if (printed)
        EndDialog(IDOK);
}

// Reads the layout afresh for each run, which also undoes the new page setting that FitColumns may
// have forced on m_layout the time before. After FALSE, m_layout may be partly filled and must not
// be printed.
BOOL CPrintReportDlg::LoadLayout(const char* name)
{
    CReportLayoutList* list = GetLayoutList();
    BOOL sound = list && LoadNamedItem(m_layout, list->m_settings, name);
    // A column or group entry that does not read would print as an empty column or an
    // empty group: the layout is damaged, and is reported as such.
    for (const CStringArray* entries : {&m_layout.m_columns, &m_layout.m_groups})
        for (int i = 0; sound && i < entries->GetSize(); ++i) {
            // A trial read of each entry. FitColumns and PrintGroupLevel read the same strings
            // later without testing the result, and rely on this check.
            CReportLayoutOutputField field;
            sound = field.SetFromSettingsString((*entries)[i]);
        }
    if (!sound)
        ErrorBox(nullptr, 0, "Invalid report layout '%s'", name ? name : "");
    return sound;
}

// Can be called more than once on the same dialog, so whatever an earlier run left behind is
// cleared before the job starts.
BOOL CPrintReportDlg::PrintReport(CPrinterDevice* device)
{
    CDatabaseDoc* doc = GetDatabase();
    if (!device || !m_pRegister)
        return FALSE;
    DWORD flags = 0;
    if (m_settings.m_nPageNumbers)
        flags |= kPrintPageNumbers;
    if (m_settings.m_nDateTime)
        flags |= kPrintDate;
    const CString documentName =
        CString(AfxGetAppName()) + " - " + (m_settings.m_strTitle.IsEmpty() ? CString("Report") : m_settings.m_strTitle);
    // An empty fit is the sign for PrintPages to fit the columns anew, which is needed because the
    // next device may have another resolution or paper size.
    m_fit = ReportColumnFit();
    m_columns.clear();
    m_balanceState.clear();
    m_nCurrentColumnPage = 0;
    m_nHeadingHeight = 0;
    const CMapStringToString* styles = doc ? &doc->GetTextStyles().m_settings : nullptr;
    const BOOL result = Run(styles, GetSafeHwnd() ? this : nullptr, device, m_nCopies, documentName,
                            m_settings.m_strTitle, "", "", "", flags, int(m_scope.GetCount()));
    // The run is over: no device stays behind for the next one.
    m_pDevice = nullptr;
    m_balanceState.clear();
    return result;
}

// ---- The print body ------------------------------------------------------------------------

CString CPrintReportDlg::GetHeaderLeftText()
{
    // Further column pages continue the same rows to the right, so they carry no header text; this
    // method and the next three go by the column page that PrintRecordRun sets.
    return m_nCurrentColumnPage > 0 ? CString() : CPrintJob::GetHeaderLeftText();
}

CString CPrintReportDlg::GetHeaderCentreText()
{
    return m_nCurrentColumnPage > 0 ? CString() : CPrintJob::GetHeaderCentreText();
}

CString CPrintReportDlg::GetHeaderRightText()
{
    return m_nCurrentColumnPage > 0 ? CString() : CPrintJob::GetHeaderRightText();
}

CString CPrintReportDlg::GetFooterText()
{
    return m_nCurrentColumnPage > 0 ? CString() : CPrintJob::GetFooterText();
}

int CPrintReportDlg::Px(const DecimalValue& inches) const
{
    // For horizontal lengths only; heights go through DeviceLength with the vertical resolution.
    // Without a device the resolution counts as 0 and the result is 0.
    return DeviceLength(inches, m_pDevice ? m_pDevice->m_nResolutionX : 0);
}

BOOL CPrintReportDlg::IsStopped() const
{
    // Printing asks this before each block and after each request for a page top, so a cancelled
    // job ends between pieces and not in the middle of a row.
    return m_bAborted || (m_pPrintingWindow && m_pPrintingWindow->IsCancelled());
}

// Returns the height the text takes at the given width, which is what row and heading heights are
// built from. The device must be set.
int CPrintReportDlg::LayOut(CMarkupLayout& layout, const char* text, const char* style, int width, int height)
{
    layout.RenderMarkupText(m_pTextStyles, &m_pDevice->m_dc, width, height, 0, text, style);
    return layout.m_height;
}

// The right and bottom edges are not painted, so a bar from x to x + 6 is exactly 6 pixels wide
// and neighbouring bars meet without overlapping. The brush is made in PrintPages.
void CPrintReportDlg::FillBar(int left, int top, int right, int bottom)
{
    const CRect bar(left, top, right, bottom);
    m_pDevice->m_dc.FillRect(&bar, &m_gridBrush);
}

// Display text is expanded for markup, while any other mode is passed on as it is, so a sort key
// carries no markup protection. Text functions are evaluated after the record's values have been
// filled in.
CString CPrintReportDlg::GetCellText(LONG n, const CReportLayoutOutputField& column, int mode)
{
    CString out;
    // Values go into the markup protected, so that they print as themselves.
    m_pRegister->ExpandRecordTemplate(out, n, column.GetOutputTemplate(), "", "",
                                      mode == kDisplayMode ? kExpandForMarkup : mode);
    return EvaluateTextFunctions(out);
}

BOOL CPrintReportDlg::PrintPages()
{
    if (!m_pDevice || !m_pRegister)
        return FALSE;
    // Creating a brush in an object that still holds one is an error in MFC, and a second run from
    // the same dialog would find the first run's brush here.
    m_gridBrush.DeleteObject();
    // The mask keeps the three colour bytes and drops the top byte, which is not part of the
    // colour.
    m_gridBrush.CreateSolidBrush(DefaultPrintTextColour & 0xFFFFFF);
    // A further call within the same run finds the fit in place and does not ask about column
    // pages again.
    if (m_fit.pageStarts.empty() && !FitColumns())
        return FALSE;
    std::vector<LONG> records;
    for (LONG n = m_scope.First(); n != CRecordScope::kNoRecord; n = m_scope.Next())
        records.push_back(n);
    // Without groups the records keep the order of the scope. The empty header is never laid out,
    // which is why it needs no style.
    if (m_layout.m_groups.GetSize() == 0)
        return PrintRecordRun(records, CString(), nullptr);
    // Grouped reports take the records in ascending record numbers, each once.
    std::sort(records.begin(), records.end());
    // unique removes only neighbours that are equal, so it depends on the sort before it.
    records.erase(std::unique(records.begin(), records.end()), records.end());
    return PrintGroupLevel(records, CString(), 0);
}

// Builds m_columns and the widths side by side, so that index i means the same column in
// m_columns, in the widths and in the fitted positions. FALSE means the user declined to print
// across several column pages.
BOOL CPrintReportDlg::FitColumns()
{
    m_columns.clear();
    m_balanceState.clear();
    std::vector<DecimalValue> widths;
    for (int i = 0; i < m_layout.m_columns.GetSize(); ++i) {
        auto column = std::make_unique<CReportLayoutOutputField>();
        column->SetFromSettingsString(m_layout.m_columns[i]);
        widths.push_back(column->m_width);
        m_columns.push_back(std::move(column));
    }
    const CRecord* prototype = m_pRegister->m_pPrototype;
    if (m_layout.m_nBalanceColumn && prototype && prototype->GetMaxBalanceKind() >= 0 &&
        prototype->GetBalanceStateSize() > 0) {
        m_balanceState.assign(std::size_t(prototype->GetBalanceStateSize()), 0);
        // The upper bound is at least 0 by the condition above, as clamp requires. A kind of 3 for
        // a type whose highest is 1 becomes 1.
        m_nBalanceKind = std::clamp(m_nBalanceKind, 0, prototype->GetMaxBalanceKind());
        // The balance goes in as the last column and so falls on the last column page.
        // PrintRecordRun moves the balance on while drawing this column, which works because each
        // record's cell in it is drawn once and in order.
        auto balance = std::make_unique<CReportLayoutOutputField>();
        balance->m_nBalance = 1;
        balance->m_width = m_layout.m_balanceWidth;
        widths.push_back(balance->m_width);
        m_columns.push_back(std::move(balance));
    }
    m_fit = FitReportColumns(widths, m_layout.m_columnGap, m_layout.m_rowGap, m_layout.m_nGridLines != 0,
                             m_pDevice->m_nResolutionX, m_pDevice->m_nResolutionY, m_rectBody.left, m_rectBody.right);
    if (m_fit.PageCount() > 1) {
        const bool grouped = m_layout.m_groups.GetSize() > 0;
        if (!AskYesNoDefaultNo(nullptr, 0, "%s%s",
                               "There is insufficient space on one page to fit all the columns. Printing the report "
                               "as it stands will span multiple pages 'horizontally'.\n\nAre you sure you wish to "
                               "continue?",
                               grouped ? "\n\n(this will necessitate forcing a new page between each group)" : "")) {
            m_balanceState.clear();
            // Emptied again, so that the refused fit is not taken for a finished one.
            m_fit = ReportColumnFit();
            return FALSE;
        }
        // For this run only: the stored layout keeps its choice.
        if (grouped)
            m_layout.m_nNewPagePerGroup = 1;
    }
    m_nHeadingHeight = 0;
    for (const auto& column : m_columns) {
        const CString heading = column->IsBalanceColumn() && prototype ? prototype->GetBalanceHeading(m_nBalanceKind)
                                                                       : column->GetHeading(*m_pRegister);
        CMarkupLayout layout;
        // One height for all columns, including those on other column pages, so that the rows
        // below the headings stand level from sheet to sheet.
        m_nHeadingHeight = std::max(
            m_nHeadingHeight, LayOut(layout, heading, kHeadingStyle, Px(column->m_width), m_pDevice->m_nResolutionY));
    }
    return TRUE;
}

// Gives the height of the tallest cell and, when cells is given, hands over the layouts for
// drawing later. The balance column is left out and its slot stays null, because its text depends
// on the records printed before it.
int CPrintReportDlg::MeasureRecordRow(LONG n, std::vector<std::unique_ptr<CMarkupLayout>>* cells)
{
    int height = 0;
    if (cells) {
        cells->clear();
        // One slot for each column, filled or not, so that a column index finds its own cell.
        cells->resize(m_columns.size());
    }
    for (std::size_t c = 0; c < m_columns.size(); ++c) {
        const CReportLayoutOutputField& column = *m_columns[c];
        if (column.IsBalanceColumn())
            continue;
        auto layout = std::make_unique<CMarkupLayout>();
        height = std::max(height,
                          LayOut(*layout, GetCellText(n, column, kDisplayMode), kTextStyle, Px(column.m_width),
                                 m_pDevice->m_nResolutionY));
        if (cells)
            (*cells)[c] = std::move(layout);
    }
    return height;
}

// Works in blocks: first it gathers the rows that fit on the page, then it draws that block on
// each column page in turn, so a sheet and its continuations to the right show the same records.
// FALSE means the job was stopped.
BOOL CPrintReportDlg::PrintRecordRun(const std::vector<LONG>& records, CString header, const char* headerStyle)
{
    CRecord* prototype = m_pRegister->m_pPrototype;
    const int dpiY = m_pDevice->m_nResolutionY;
    const int half = DeviceLength(Inches(0.5), dpiY);
    const int columnCount = int(m_columns.size());
    const bool headings = m_layout.m_nHeadings != 0;
    const bool grid = m_layout.m_nGridLines != 0;
    const ReportColumnFit& fit = m_fit;
    std::size_t next = 0;
    int blocks = 0;
    // Local to the run, so in a grouped report the balance starts afresh for each innermost group.
    bool balanceStarted = false;
    // Each row's cells are expanded and laid out once, when the row is measured, and drawn
    // from those layouts on every column page: a row measured but left for the next page
    // waits with its cells.
    using RowCells = std::vector<std::unique_ptr<CMarkupLayout>>;
    RowCells waiting;
    // The index of the row whose cells are waiting; records.size() stands for none, as no row has
    // that index.
    std::size_t waitingAt = records.size();
    int waitingHeight = 0;
    while (next < records.size()) {
        // A block ends because the next row did not fit, so the following one is sent to a new
        // page by moving the position to the bottom.
        if (next > 0)
            m_nPosition = m_rectBody.bottom;
        if (IsStopped())
            return FALSE;
        CMarkupLayout headerLayout;
        int headerHeight = 0;
        if (!header.IsEmpty()) {
            LayOut(headerLayout, header, headerStyle, m_rectBody.Width(), m_rectBody.Height());
            // Held to the size of the page body, so that a very long header cannot run off the
            // page.
            headerLayout.ClampToSize(m_rectBody.Width(), m_rectBody.Height());
            headerHeight = headerLayout.m_height;
        }
        BOOL started = FALSE;
        int y0 = GetPrintTop(&started);
        // Gather the block: the records whose rows fit below the header and headings; a
        // row taller than the page is printed alone on a new page.
        std::vector<LONG> block;
        std::vector<int> heights;
        std::vector<RowCells> blockCells;
        int need = 0;
        for (;;) {
            // The height at which the block would end. With grid lines of 6, gaps of 60, headings
            // of 100 and a top of 600 this starts at 766; each row of 100 adds 160, so with the
            // bottom at 6000 the block takes 32 rows and ends at 5886, and a 33rd would need 6046.
            need = headerHeight + y0 + fit.startY + (headings ? m_nHeadingHeight + fit.gapY : 0);
            while (next < records.size()) {
                const LONG n = records[next];
                // A row left over from the previous block has been measured already and is not
                // expanded a second time.
                if (waitingAt != next) {
                    waitingHeight = MeasureRecordRow(n, &waiting);
                    waitingAt = next;
                }
                const int height = waitingHeight;
                // The first row on a newly started page is accepted whatever its height; otherwise
                // a row taller than the page would be put off for ever.
                if (!((started && block.empty()) || need + height + fit.gapY <= m_rectBody.bottom))
                    break;
                need += height + fit.gapY;
                block.push_back(n);
                heights.push_back(height);
                blockCells.push_back(std::move(waiting));
                // The cells now belong to the block. Clearing and resetting the index make sure
                // the moved vector is not taken for the next row's cells.
                waiting.clear();
                waitingAt = records.size();
                ++next;
                CString name;
                m_pRegister->GetRecordName(name, n);
                SetStatusText("Printing " + name);
            }
            if (!block.empty())
                break;
            // Not even one row fitted below what the page already holds, so the loop tries again
            // on a new page, where the first row is let in.
            m_nPosition = m_rectBody.bottom;
            y0 = GetPrintTop(&started);
            if (IsStopped())
                return FALSE;
        }
        for (int k = 0; k < fit.PageCount(); ++k) {
            m_nCurrentColumnPage = k;
            // The same rows go on to the right on a sheet of their own, so a new page is forced
            // for each column page after the first.
            if (k > 0)
                m_nPosition = m_rectBody.bottom;
            const int y1 = GetPrintTop();
            if (IsStopped())
                return FALSE;
            int rowTop = y1;
            if (!header.IsEmpty()) {
                // The header is drawn on the first column page only, but its height is kept free
                // on the others so that the rows line up when the sheets are laid side by side.
                if (k == 0) {
                    const CRect place(m_rectBody.left, y1, m_rectBody.left + headerLayout.m_width,
                                      y1 + headerLayout.m_height);
                    headerLayout.DrawMarkupText(&m_pDevice->m_dc, place, m_rectBody);
                }
                rowTop = y1 + headerHeight;
            }
            // The block stands as far below this page's top as below the first one's.
            const int blockBottom = y1 + (need - y0);
            // Both ends are inclusive: with page starts 0 and 7 and ten columns, the first page
            // has columns 0 to 6 and the second 7 to 9.
            const int first = fit.pageStarts[std::size_t(k)], last = fit.PageEnd(k, columnCount);
            int xl = m_rectBody.left;
            const int right = fit.xPositions[std::size_t(last)] + Px(m_columns[std::size_t(last)]->m_width) + fit.gapX;
            if (grid) {
                // The left edge and the top line are drawn once here; the remaining lines come
                // from the cells, each drawing its right side, and from the rows, each drawing its
                // bottom.
                FillBar(xl, rowTop, xl + fit.lineX, blockBottom);
                xl += fit.lineX;
                FillBar(xl, rowTop, right, rowTop + fit.lineY);
                rowTop += fit.lineY;
            }
            const int rowCount = int(block.size()) + (headings ? 1 : 0);
            for (int row = 0; row < rowCount; ++row) {
                const bool headingRow = headings && row == 0;
                // With headings, row 0 is the heading row and row 3 is block[2]. In the heading
                // row itself the index is -1 and must not be used.
                const int index = row - (headings ? 1 : 0);
                const int rowHeight = headingRow ? m_nHeadingHeight : heights[std::size_t(index)];
                for (int c = first; c <= last; ++c) {
                    const CReportLayoutOutputField& column = *m_columns[std::size_t(c)];
                    const int x = fit.xPositions[std::size_t(c)];
                    const int w = Px(column.m_width);
                    const CRect cell(x + fit.insetX, rowTop + fit.insetY, x + fit.insetX + w,
                                     rowTop + fit.insetY + rowHeight);
                    // A record's cell was laid out when its row was measured; headings and
                    // balances are laid out here.
                    CMarkupLayout own;
                    CMarkupLayout* layout = &own;
                    if (!headingRow && !column.IsBalanceColumn()) {
                        RowCells& cells = blockCells[std::size_t(index)];
                        // Only a pointer is taken: the block keeps its layouts until all column
                        // pages are drawn.
                        layout = std::size_t(c) < cells.size() ? cells[std::size_t(c)].get() : nullptr;
                    } else {
                        CString text;
                        if (headingRow) {
                            text = column.IsBalanceColumn() && prototype ? prototype->GetBalanceHeading(m_nBalanceKind)
                                                                         : column.GetHeading(*m_pRegister);
                        } else if (prototype && HasBalanceColumn()) {
                            const LONG n = block[std::size_t(index)];
                            if (!balanceStarted) {
                                prototype->StartBalance(m_nBalanceKind, m_balanceState.data(), m_pRegister, n);
                                balanceStarted = true;
                            } else {
                                // AddToBalance reads the old state and writes the new one through
                                // separate pointers, so the old state is copied first to keep the
                                // two from being the same memory.
                                const std::vector<BYTE> previous = m_balanceState;
                                prototype->AddToBalance(m_nBalanceKind, previous.data(), m_balanceState.data(),
                                                        m_pRegister, n);
                            }
                            text = prototype->FormatBalance(m_nBalanceKind, m_balanceState.data(), m_pRegister);
                        }
                        LayOut(own, text, headingRow ? kHeadingStyle : kTextStyle, w, dpiY);
                    }
                    if (layout) {
                        // The text at its own size: a larger place would stretch it.
                        const CRect place(cell.left, cell.top, cell.left + layout->m_width,
                                          cell.top + layout->m_height);
                        layout->DrawMarkupText(&m_pDevice->m_dc, place, cell);
                    }
                    // For a width of 600, a gap of 60 and a line of 6 the bar covers x + 654 to x
                    // + 660, which is where the next column begins.
                    if (grid)
                        FillBar(x + w + fit.gapX - fit.lineX, rowTop, x + w + fit.gapX, rowTop + rowHeight + fit.gapY);
                }
                rowTop += rowHeight + fit.gapY;
                if (grid)
                    FillBar(xl, rowTop - fit.lineY, right, rowTop);
            }
            // Leaves half an inch below the table, so a group that follows on the same page stands
            // apart.
            m_nPosition = rowTop + half;
        }
        // Back to the first column page, or the next block's pages would come out without their
        // header and footer texts.
        m_nCurrentColumnPage = 0;
        if (++blocks % 100 == 0)
            m_pRegister->TrimLoadedRecords(FALSE);
        // The header stands above the first block only.
        header.Empty();
    }
    return TRUE;
}

// Splits the records by the field of this level and prints the groups in key order, going one
// level deeper until the last group field is reached. The prefix gathers the header lines of the
// outer levels. The level must be below the number of group fields.
BOOL CPrintReportDlg::PrintGroupLevel(const std::vector<LONG>& records, const CString& prefix, int level)
{
    CReportLayoutOutputField group;
    group.SetFromSettingsString(m_layout.m_groups[level]);
    // Each record's key once, and the records of each key gathered in one pass: a group
    // found by looking through every record again for each key (or in a map of a fixed
    // few buckets) cost the square of the records when most values differ (grouped by
    // name or date of birth).
    std::vector<int> recordKeys;
    recordKeys.reserve(records.size());
    std::unordered_map<std::string, int> seen;
    CStringArray keys;
    for (LONG n : records) {
        // Trimmed, so values that differ just in surrounding blanks share a group; a difference in
        // case still makes two keys.
        CString key = GetCellText(n, group, kSortableMode);
        key.Trim();
        // The number stored with a new key is its index in keys, as the key is added there right
        // after. For a key met before, emplace changes nothing and gives back the first entry.
        const auto [at, added] =
            seen.emplace(std::string(key.GetString(), std::size_t(key.GetLength())), int(keys.GetSize()));
        if (added)
            keys.Add(key);
        recordKeys.push_back(at->second);
    }
    if (keys.GetSize() == 0)
        return TRUE;
    OrderGroupKeys(keys);
    // Where each key stands in the order, then every group's records in scope order.
    std::vector<int> place(std::size_t(keys.GetSize()));
    // Leads from the order in which keys were first met to their sorted order: met as "", "b", "a"
    // and sorted as "a", "b", "", place becomes 2, 1, 0. Sorting only rearranges the keys, so each
    // one is found.
    for (int k = 0; k < keys.GetSize(); ++k)
        place[std::size_t(seen.at(std::string(keys[k].GetString(), std::size_t(keys[k].GetLength()))))] = k;
    std::vector<std::vector<LONG>> groups(std::size_t(keys.GetSize()));
    for (std::size_t i = 0; i < records.size(); ++i)
        groups[std::size_t(place[std::size_t(recordKeys[i])])].push_back(records[i]);
    recordKeys.clear();
    const CString heading = group.GetHeading(*m_pRegister);
    const bool innermost = level + 1 >= m_layout.m_groups.GetSize();
    for (int k = 0; k < keys.GetSize(); ++k) {
        // Moved out, so a group's list is freed once it is printed. It cannot be empty, because
        // each key came from at least one record, and front() relies on that.
        std::vector<LONG> members = std::move(groups[std::size_t(k)]);
        // The key is in sortable form, so the header takes the display text of the group's first
        // record instead.
        CString value = GetCellText(members.front(), group, kDisplayMode);
        // A value of several lines is joined into one, so that each group level keeps to a single
        // header line.
        value.Replace("\r\n", ", ");
        CString trimmed = value;
        trimmed.Trim();
        CString header = MakeGroupHeader(prefix, heading, trimmed.IsEmpty() ? "" : value.GetString());
        if (!innermost) {
            if (!PrintGroupLevel(members, header, level + 1))
                return FALSE;
            continue;
        }
        // The count is added at the innermost level only, below the lines of all the levels.
        header += "\r\n" + DescribeRecordCount(int(members.size()));
        if (!PrintRecordRun(members, header, kGroupHeaderStyle))
            return FALSE;
        // The next group then begins on a new page. FitColumns forces this with several column
        // pages, since the next group's first columns would otherwise start below the last column
        // page of this one.
        if (m_layout.m_nNewPagePerGroup)
            m_nPosition = m_rectBody.bottom;
    }
    // A stop that came during the last group is noticed here, so that it is not reported as a
    // finished print.
    return !IsStopped();
}

// Does nothing without an index. The dialog is modal and does its printing from its own OK, so its
// result is not needed here.
void RunPrintReportDialog(CWnd* parent, CRecordIndex* index, LONG current, int scopeKind)
{
    if (!index)
        return;
    CPrintReportDlg dialog(index, current, scopeKind, parent);
    dialog.DoModal();
}
