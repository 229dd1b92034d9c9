/*
 * Edits a printer configuration and, in a second dialog, measures the unprintable gaps with a
 * printed test page. The installed printers sit in parallel arrays whose index also selects a
 * device data block, loaded when first needed. Printer and paper choices live in the controls
 * until StoreControlsInConfig copies them to m_config, which must happen before margins are
 * computed, a calibration starts or OK is judged. A saving data exchange ends in CheckOnOK, which
 * may offer a calibration and compares the margins with the printable area. A calibration counts
 * only while the configuration matches the snapshot taken with it.
 */
#include "forms/printing/printer_config_dlg.h"

#include "core/desktop/printer_helpers.h"
#include "database/document/database_doc.h"
#include "forms/printing/labels/label_sheet_type.h"
#include "platform/base/global_memory.h"
#include "platform/dialogs/ddx.h"
#include "platform/drawing/printing.h"
#include "ui/dialogs/list_helpers.h"
#include "ui/messages/message_functions.h"
#include "values/ddx_values.h"
#include "values/markup/markup.h"

IMPLEMENT_DYNAMIC(CPrinterPaperConfigDlg, CDocItemDlg)
IMPLEMENT_DYNAMIC(CCalibratePrinterDlg, CMyDialog)

const char kCalibrationPageText[] =
    "You should see two black rectangles on this page, one in the top left corner and the other in the bottom right "
    "corner. These have been printed as close to the corners of the paper as possible. The gaps - if any - you see "
    "between these rectangles and the paper edges are the unprintable parts of the page.\r\nUse a ruler to measure "
    "these gaps as accurately as possible and enter the values into Vellory.";

const char kMarginsNotChecked[] =
    "The margins cannot be checked against the part of the page this printer can print on.\n\nDo you want to keep "
    "the margins as they are?";

namespace {

constexpr char kNotCalibratedLabels[] =
    "You have not calibrated the printer, or you have changed printer details since you last did a calibration.\n\n"
    "In order for achieved margins on the printed page to accurately reflect those you have selected, it is wise to "
    "calibrate the printer.\n\nNote: This is especially important when printing labels, where incorrect margins can "
    "result in misaligned labels.\n\nDo you want to calibrate the printer now?";
constexpr char kNotCalibratedPlain[] =
    "You have not calibrated the printer, or you have changed printer details since you last did a calibration.\n\n"
    "In order for achieved margins on the printed page to accurately reflect those you have selected, it is wise to "
    "calibrate the printer.\n\nNote: This is normally only really important when printing onto labels, where "
    "incorrect margins can result in misaligned labels.\n\nDo you want to calibrate the printer now?";
constexpr char kBeyondPrintableArea[] =
    "One or more of the margins may result in an attempt to print beyond the printable area of the page.\n\nDo you "
    "wish to continue anyway?";

// DecimalValue(8) holds zero, not eight; the value itself comes from FromDouble. The same
// expression serves as zero elsewhere in the code below.
DecimalValue Inches(double value)
{
    DecimalValue v(8);
    v.FromDouble(value);
    return v;
}

// a - b, or 0 when that is negative.
DecimalValue NotBelowZero(const DecimalValue& a, const DecimalValue& b)
{
    const DecimalValue difference = DecimalDifference(a, b);
    return difference.Compare(DecimalValue(8)) < 0 ? DecimalValue(8) : difference;
}

// A measurement edit: the text must read, and when saving lie between 0 and 10 inches.
void ExchangeMargin(CDataExchange* pDX, int id, DecimalValue& value)
{
    DDX_Measurement(pDX, id, value, 1);
    if (pDX->m_bSaveAndValidate)
        DDV_MeasurementRange(pDX, value, DecimalValue(8), Inches(10));
}

// A BOOL may hold any non-zero number for true, so 1 and 2 have to compare as equal.
bool SameFlag(BOOL a, BOOL b)
{
    return (a != 0) == (b != 0);
}

// Points at the document's own map, not a copy; null without a document, which callers have to
// test.
const CMapStringToString* LabelSheetTypes(CDatabaseDoc* doc)
{
    return doc ? &doc->GetLabelSheetTypes().m_settings : nullptr;
}

} // namespace

// Yes-or-no form of FindPrintableMargins that also reports a missing printer. The Failed case has
// shown its own message by then, so here it only yields FALSE. Text left in error makes the result
// FALSE even when margins were found.
BOOL ComputeSmallestMargins(CDatabaseDoc* doc, const CPrinterPaperConfig& config, SmallestMargins& margins)
{
    CString error;
    if (FindPrintableMargins(doc, config, margins, error) == PrintableMargins::NoPrinter) {
        ErrorBox(nullptr, 0, "Unable to determine printer information: %s", error.GetString());
        return FALSE;
    }
    return error.IsEmpty();
}

// Fills margins only when it returns Found. The device is held just for this call, and both paths
// that acquired one release it.
PrintableMargins FindPrintableMargins(CDatabaseDoc* doc, const CPrinterPaperConfig& config, SmallestMargins& margins,
                                      CString& error)
{
    error.Empty();
    CPrinterDevice* device = AcquirePrinterDevice(doc, config, 0, error);
    if (!device) {
        // NoPrinter always comes with a text, because the callers build their messages from it.
        if (error.IsEmpty())
            error = "the printer cannot be opened";
        return PrintableMargins::NoPrinter;
    }
    if (config.m_strLabelSheetName.IsEmpty()) {
        margins.left = device->m_marginLeft;
        margins.top = device->m_marginTop;
        margins.right = device->m_marginRight;
        margins.bottom = device->m_marginBottom;
    } else {
        CLabelSheetType sheet;
        const CMapStringToString* sheets = LabelSheetTypes(doc);
        if (!sheets || !ResolveLabelSheetType(sheet, *sheets, config.m_strLabelSheetName)) {
            ErrorBox(nullptr, 0, "Unable to determine details of label type '%s'",
                     config.m_strLabelSheetName.GetString());
            ReleasePrinterDevice(device);
            error = "unknown label sheet type";
            return PrintableMargins::Failed;
        }
        const LabelSheetLayout layout = ComputeLabelLayout(sheet, device->m_paperWidth.ToDouble(),
                                                           device->m_paperHeight.ToDouble(), config.m_bLandscape);
        // On a label sheet only the part of the unprintable edge that reaches past the layout's
        // own distance counts. A device margin of 0.25 with a layout distance of 0.10 leaves 0.15;
        // with a distance of 0.50 the difference is negative and becomes 0.
        margins.left = NotBelowZero(device->m_marginLeft, Inches(layout.left.ToDouble()));
        margins.top = NotBelowZero(device->m_marginTop, Inches(layout.top.ToDouble()));
        margins.right = NotBelowZero(device->m_marginRight, Inches(layout.right.ToDouble()));
        margins.bottom = NotBelowZero(device->m_marginBottom, Inches(layout.bottom.ToDouble()));
    }
    ReleasePrinterDevice(device);
    return PrintableMargins::Found;
}

// ---- the configuration dialog ---------------------------------------------------------

CPrinterPaperConfigDlg::CPrinterPaperConfigDlg(CObject* document, UINT templateId, CWnd* parent)
    : CDocItemDlg(document, templateId, parent)
{
}

// These blocks belong to the dialog. m_config exchanges only duplicates with them, so each side
// frees its own.
CPrinterPaperConfigDlg::~CPrinterPaperConfigDlg()
{
    for (HGLOBAL& block : m_printerDeviceData)
        FreeGlobalHandle(&block);
}

// Null when the context is missing or is another kind of object.
CDatabaseDoc* CPrinterPaperConfigDlg::GetDatabase() const
{
    return dynamic_cast<CDatabaseDoc*>(m_pContext);
}

BOOL CPrinterPaperConfigDlg::OnInitDialog()
{
    // A template without the printer list is the margins-only form. This has to be known before
    // the base OnInitDialog, because the data exchange would otherwise bind controls that do not
    // exist.
    m_bMarginsOnly = GetDlgItem(IDC_PRINTER_LIST) == nullptr;
    CString defaultName, defaultPort;
    // Without a default printer, or further down without any printer at all, the dialog ends with
    // its own result code before the base initialisation has run.
    if (!GetDefaultPrinter(nullptr, &defaultName, &defaultPort)) {
        ErrorBox(nullptr, 0, "%s", "There does not appear to be a default printer configured for your computer");
        EndDialog(kPrinterDialogCannotOpen);
        return TRUE;
    }
    m_driverNames.RemoveAll();
    m_printerNames.RemoveAll();
    m_ports.RemoveAll();
    // The three arrays are filled together so that one index describes one printer in all of them.
    for (const VlPrinterInfo& printer : VlEnumPrinters()) {
        m_driverNames.Add(printer.driver);
        m_printerNames.Add(printer.name);
        m_ports.Add(printer.port);
    }
    if (m_printerNames.GetSize() == 0) {
        ErrorBox(nullptr, 0, "%s", "There do not appear to be any printers configured for your computer");
        EndDialog(kPrinterDialogCannotOpen);
        return TRUE;
    }
    CDocItemDlg::OnInitDialog();

    // Stays -1 when the configuration names no printer or one that is not installed; the controls
    // then show the default printer.
    int found = -1;
    for (int i = 0; i < m_printerNames.GetSize(); ++i)
        if (m_printerNames[i] == m_config.m_strPrinterName && m_ports[i] == m_config.m_strPortName)
            found = i; // the last one that matches counts
    for (HGLOBAL& block : m_printerDeviceData)
        FreeGlobalHandle(&block);
    // One empty slot per printer; PrinterDeviceData fills a slot when it is first asked for, so
    // opening the dialog does not query every driver.
    m_printerDeviceData.assign(static_cast<std::size_t>(m_printerNames.GetSize()), nullptr);

    if (!m_bMarginsOnly) {
        m_printerList.ResetContent();
        for (int i = 0; i < m_printerNames.GetSize(); ++i) {
            // The position in the list need not equal i, so the array index travels as item data.
            // A negative position means the item was not added.
            const int at = m_printerList.AddItem(GetPrinterDisplayName(nullptr, m_printerNames[i], m_ports[i]), -1);
            if (at >= 0)
                m_printerList.SetItemData(at, static_cast<DWORD_PTR>(i));
        }
        UpdateListHorizontalExtent(CListOrCombo(&m_printerList, nullptr));
        SetDlgItemText(IDC_PRINTER_DEFAULT_NAME,
                       "Currently " + GetPrinterDisplayName(nullptr, defaultName, defaultPort));
        CheckDlgButton(IDC_PRINTER_SPECIFIC, found >= 0);
        CheckDlgButton(IDC_PRINTER_DEFAULT, found < 0);
        m_printerList.EnableWindow(found >= 0);
        if (found >= 0) {
            SelectItemByData(CListOrCombo(&m_printerList, nullptr), -1, static_cast<DWORD_PTR>(found));
            // Starts the configured printer from the configuration's own setup instead of the
            // driver's defaults. It is a duplicate because the dialog and the configuration each
            // free their own block.
            m_printerDeviceData[static_cast<std::size_t>(found)] = DuplicateGlobalHandle(m_config.m_hDeviceData);
        } else {
            m_printerList.SetCurSel(0);
        }
        const BOOL labels = !m_config.m_strLabelSheetName.IsEmpty();
        CheckDlgButton(IDC_PAPER_PLAIN, !labels);
        CheckDlgButton(IDC_PAPER_LABELS, labels);
        m_labelCombo.EnableWindow(labels);
        if (labels)
            m_labelCombo.SelectText(m_config.m_strLabelSheetName, -1);
        else
            m_labelCombo.SetCurSel(0);
        RefreshLabelDescription();
    }

    if (!m_config.m_strPrinterName.IsEmpty() && found < 0) {
        ErrorBox(nullptr, 0, "Printer '%s' on '%s' doesn't appear to be valid on this computer.\n\nReverting to "
                 "default printer.", m_config.m_strPrinterName.GetString(), m_config.m_strPortName.GetString());
    } else {
        // A trial only, released at once. The message depends on the error text and not on the
        // pointer, and the dialog stays open either way.
        CString error;
        if (CPrinterDevice* device = AcquirePrinterDevice(GetDatabase(), m_config, 0, error))
            ReleasePrinterDevice(device);
        if (!error.IsEmpty()) {
            if (m_config.UsesDefaultPrinter())
                ErrorBox(nullptr, 0, "Error accessing system default printer: %s.", error.GetString());
            else
                ErrorBox(nullptr, 0, "Error accessing printer '%s' on '%s': %s.", m_config.m_strPrinterName.GetString(),
                         m_config.m_strPortName.GetString(), error.GetString());
        }
    }
    UpdateControlsUI();
    return TRUE;
}

void CPrinterPaperConfigDlg::DoDataExchange(CDataExchange* pDX)
{
    CDocItemDlg::DoDataExchange(pDX);
    if (!m_bMarginsOnly) {
        // The exchange runs many times, but a control may be attached to its window only once.
        if (!m_bBound) {
            DDX_Control(pDX, IDC_PRINTER_LIST, m_printerList);
            DDX_Control(pDX, IDC_PAPER_LABEL_TYPE, m_labelCombo);
            m_bBound = TRUE;
        }
        if (!pDX->m_bSaveAndValidate) {
            // Remembered before the list is emptied, so that refilling it does not lose the user's
            // choice.
            const CString kept = m_labelCombo.GetSelectedText();
            m_labelCombo.ResetContent();
            if (const CMapStringToString* sheets = LabelSheetTypes(GetDatabase())) {
                CString name, settings;
                for (POSITION pos = sheets->GetStartPosition(); pos;) {
                    sheets->GetNextAssoc(pos, name, settings);
                    m_labelCombo.AddItem(name, -1);
                }
            }
            if (!kept.IsEmpty())
                m_labelCombo.SelectText(kept, -1);
            CheckDlgButton(IDC_PAPER_PORTRAIT, !m_config.m_bLandscape);
            CheckDlgButton(IDC_PAPER_LANDSCAPE, m_config.m_bLandscape);
            // Comes after the kept choice and so overrides it whenever the configuration names a
            // sheet type.
            if (!m_config.m_strLabelSheetName.IsEmpty())
                m_labelCombo.SelectText(m_config.m_strLabelSheetName, -1);
            CheckDlgButton(IDC_COLOUR_PRINTING, m_config.m_bColourPrinting ? 1 : 0);
            GetDlgItem(IDC_PAPER_PORTRAIT)->EnableWindow(m_config.m_bOrientationChangeable);
            GetDlgItem(IDC_PAPER_LANDSCAPE)->EnableWindow(m_config.m_bOrientationChangeable);
        } else {
            m_config.m_bLandscape = !IsDlgButtonChecked(IDC_PAPER_PORTRAIT);
            // An empty name stands for plain paper, which is also the outcome when labels are
            // chosen but no type is selected.
            const CString name = IsDlgButtonChecked(IDC_PAPER_PLAIN) ? CString() : m_labelCombo.GetSelectedText();
            if (!name.IsEmpty()) {
                if (CDatabaseDoc* doc = GetDatabase())
                    doc->GetLabelSheetTypes().ValidateNameDDX(name, pDX, IDC_PAPER_LABEL_TYPE, doc, 0);
            }
            m_config.m_strLabelSheetName = name;
            m_config.m_bColourPrinting = IsDlgButtonChecked(IDC_COLOUR_PRINTING) != 0;
        }
    }
    // The margins are exchanged in both forms of the dialog, and before CheckOnOK, which compares
    // the values just typed.
    ExchangeMargin(pDX, IDC_MARGIN_TOP, m_config.m_topMargin);
    ExchangeMargin(pDX, IDC_MARGIN_BOTTOM, m_config.m_bottomMargin);
    ExchangeMargin(pDX, IDC_MARGIN_LEFT, m_config.m_leftMargin);
    ExchangeMargin(pDX, IDC_MARGIN_RIGHT, m_config.m_rightMargin);
    // Comes last because it judges the finished configuration. Fail leaves the exchange by an
    // exception, so the dialog stays open.
    if (pDX->m_bSaveAndValidate && !CheckOnOK())
        pDX->Fail();
}

// Index into the printer arrays, or -1 for the default printer, the margins-only form or a list
// without a selection.
int CPrinterPaperConfigDlg::SelectedPrinter() const
{
    if (m_bMarginsOnly || !IsDlgButtonChecked(IDC_PRINTER_SPECIFIC))
        return -1;
    const int at = m_printerList.GetCurSel();
    if (at < 0)
        return -1;
    const DWORD_PTR index = m_printerList.GetItemData(at);
    // The comparison is unsigned, so the -1 a list box returns on error becomes a huge number and
    // is rejected along with other stale indexes.
    return index < m_printerDeviceData.size() ? static_cast<int>(index) : -1;
}

// Loads the block on first use and keeps it, through the reference, in its slot. The handle
// remains the dialog's, so callers must not free it. After a failed load the slot stays null and
// the next call tries again.
HGLOBAL CPrinterPaperConfigDlg::PrinterDeviceData(int index)
{
    if (index < 0 || index >= static_cast<int>(m_printerDeviceData.size()))
        return nullptr;
    HGLOBAL& block = m_printerDeviceData[static_cast<std::size_t>(index)];
    if (!block)
        block = GetPrinterDevMode(m_printerNames[index]);
    return block;
}

// Copies printer, orientation and sheet type from the controls. Margins and colour printing are
// not touched here; they change only in the data exchange. The margins-only form has no such
// controls and keeps what the configuration holds.
void CPrinterPaperConfigDlg::StoreControlsInConfig()
{
    if (m_bMarginsOnly)
        return;
    const int index = SelectedPrinter();
    HGLOBAL block = PrinterDeviceData(index);
    FreeGlobalHandle(&m_config.m_hDeviceData);
    // All of these are needed to name a specific printer. If its device data cannot be obtained,
    // the names are emptied, which selects the system default printer.
    if (index >= 0 && block && !m_printerNames[index].IsEmpty() && !m_ports[index].IsEmpty()) {
        m_config.m_strDriverName = m_driverNames[index];
        m_config.m_strPrinterName = m_printerNames[index];
        m_config.m_strPortName = m_ports[index];
        m_config.m_hDeviceData = DuplicateGlobalHandle(block);
    } else {
        m_config.m_strDriverName.Empty();
        m_config.m_strPrinterName.Empty();
        m_config.m_strPortName.Empty();
    }
    m_config.m_bLandscape = !IsDlgButtonChecked(IDC_PAPER_PORTRAIT);
    m_config.m_strLabelSheetName =
        IsDlgButtonChecked(IDC_PAPER_PLAIN) ? CString() : m_labelCombo.GetSelectedText();
}

// Looks the type up again by name on each call; plain paper clears the description.
void CPrinterPaperConfigDlg::RefreshLabelDescription()
{
    if (m_bMarginsOnly)
        return;
    CString text;
    if (IsDlgButtonChecked(IDC_PAPER_LABELS)) {
        CLabelSheetType sheet;
        const CMapStringToString* sheets = LabelSheetTypes(GetDatabase());
        if (sheets && ResolveLabelSheetType(sheet, *sheets, m_labelCombo.GetSelectedText()))
            text = sheet.Describe();
        else
            text = "Unknown or damaged label sheet type";
    }
    SetDlgItemText(IDC_PAPER_LABEL_DESCRIPTION, text);
}

void CPrinterPaperConfigDlg::SetUpSelectedPrinter()
{
    const int index = SelectedPrinter();
    HGLOBAL block = PrinterDeviceData(index);
    // Also catches the index -1, for which PrinterDeviceData returns null, so the name below is
    // read only with a valid index.
    if (!block) {
        MessageBeep(MB_OK);
        return;
    }
    EditPrinterDevMode(this, m_printerNames[index], block);
}

// Stores the controls first so that the result fits the printer, paper and orientation now chosen.
// The margins go only into the edits; m_config receives them with the next saving exchange.
void CPrinterPaperConfigDlg::UseSmallestMargins()
{
    StoreControlsInConfig();
    SmallestMargins margins;
    if (!ComputeSmallestMargins(GetDatabase(), m_config, margins))
        return;
    SetDlgItemText(IDC_MARGIN_LEFT, FormatMeasurement(margins.left));
    SetDlgItemText(IDC_MARGIN_TOP, FormatMeasurement(margins.top));
    SetDlgItemText(IDC_MARGIN_RIGHT, FormatMeasurement(margins.right));
    SetDlgItemText(IDC_MARGIN_BOTTOM, FormatMeasurement(margins.bottom));
}

BOOL CPrinterPaperConfigDlg::CalibratePrinter()
{
    CCalibratePrinterDlg dialog(GetDatabase(), this);
    // The calibration works on a copy, so cancelling leaves m_config unchanged. Only the four gaps
    // are taken back, because that dialog clears the sheet type and margins in its copy.
    dialog.m_config = m_config;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    m_config.m_calibratedTopGap = dialog.m_config.m_calibratedTopGap;
    m_config.m_calibratedLeftGap = dialog.m_config.m_calibratedLeftGap;
    m_config.m_calibratedBottomGap = dialog.m_config.m_calibratedBottomGap;
    m_config.m_calibratedRightGap = dialog.m_config.m_calibratedRightGap;
    m_config.m_bCalibrated = TRUE;
    // Records the printer setup the gaps were measured with. Both callers store the controls
    // beforehand, so the snapshot reflects what is selected.
    m_calibrationSnapshot = m_config;
    m_bSnapshotValid = TRUE;
    return TRUE;
}

// FALSE keeps the dialog open. It can ask up to two questions, first about the calibration and
// then about the margins.
BOOL CPrinterPaperConfigDlg::CheckOnOK()
{
    StoreControlsInConfig();
    const CPrinterPaperConfig& s = m_calibrationSnapshot;
    // Another printer, port, driver, device setup or orientation makes the calibration outdated.
    // The sheet type and the margins are left out, so changing those does not prompt for a new
    // one.
    const bool calibrated = m_bSnapshotValid && m_config.m_strPrinterName == s.m_strPrinterName &&
                            m_config.m_strPortName == s.m_strPortName &&
                            m_config.m_strDriverName == s.m_strDriverName &&
                            SameGlobalContents(m_config.m_hDeviceData, s.m_hDeviceData) &&
                            SameFlag(m_config.m_bLandscape, s.m_bLandscape);
    if (!calibrated) {
        // On plain paper the question defaults to No; for labels, where misalignment matters more,
        // it does not.
        const BOOL yes = m_config.m_strLabelSheetName.IsEmpty() ? AskYesNoDefaultNo(nullptr, 0, "%s", kNotCalibratedPlain)
                                                                : AskYesNo(nullptr, 0, "%s", kNotCalibratedLabels);
        // Declining the calibration lets the check go on, while accepting and then cancelling it
        // refuses the OK.
        if (yes && !CalibratePrinter())
            return FALSE;
    }
    // A printer that cannot be reached now (switched off, gone from the network, a printer
    // of another computer) must not keep the user from setting the margins: they are kept
    // as typed once the user has been told they could not be checked.
    SmallestMargins smallest;
    CString error;
    switch (FindPrintableMargins(GetDatabase(), m_config, smallest, error)) {
    case PrintableMargins::Found:
        break;
    case PrintableMargins::NoPrinter:
        return AskYesNo(nullptr, 0, "%s", CString("Unable to determine printer information: " + error + "\n\n" +
                                                  kMarginsNotChecked).GetString());
    // FindPrintableMargins has already told the user about the unknown sheet type.
    case PrintableMargins::Failed:
        return FALSE;
    }
    // A margin smaller than the unprintable edge needs confirmation: an edge of 0.25 against a
    // margin of 0.20 asks, while 0.25 against 0.25 passes.
    if (smallest.left.Compare(m_config.m_leftMargin) > 0 || smallest.top.Compare(m_config.m_topMargin) > 0 ||
        smallest.right.Compare(m_config.m_rightMargin) > 0 || smallest.bottom.Compare(m_config.m_bottomMargin) > 0) {
        if (!AskYesNoDefaultNo(nullptr, 0, "%s", kBeyondPrintableArea))
            return FALSE;
    }
    return TRUE;
}

void CPrinterPaperConfigDlg::UpdateControlsUI()
{
    CDocItemDlg::UpdateControlsUI();
    if (m_bMarginsOnly)
        return;
    // Setup needs a specific printer with a row selected; the window test covers calls made before
    // the list is attached.
    if (CWnd* setup = GetDlgItem(IDC_PRINTER_SETUP))
        setup->EnableWindow(IsDlgButtonChecked(IDC_PRINTER_SPECIFIC) && m_printerList.GetSafeHwnd() &&
                            m_printerList.GetCurSel() >= 0);
}

BOOL CPrinterPaperConfigDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    switch (id) {
    case IDC_PRINTER_DEFAULT:
    case IDC_PRINTER_SPECIFIC:
        // In the margins-only form these commands fall through to the base class.
        if (code == BN_CLICKED && !m_bMarginsOnly) {
            // The buttons are a pair: the one clicked is the one checked.
            CheckDlgButton(IDC_PRINTER_DEFAULT, id == IDC_PRINTER_DEFAULT);
            CheckDlgButton(IDC_PRINTER_SPECIFIC, id == IDC_PRINTER_SPECIFIC);
            m_printerList.EnableWindow(id == IDC_PRINTER_SPECIFIC);
            UpdateControlsUI();
            return TRUE;
        }
        break;
    case IDC_PAPER_PLAIN:
    case IDC_PAPER_LABELS:
        if (code == BN_CLICKED && !m_bMarginsOnly) {
            CheckDlgButton(IDC_PAPER_PLAIN, id == IDC_PAPER_PLAIN);
            CheckDlgButton(IDC_PAPER_LABELS, id == IDC_PAPER_LABELS);
            m_labelCombo.EnableWindow(id == IDC_PAPER_LABELS);
            RefreshLabelDescription();
            return TRUE;
        }
        break;
    case IDC_PRINTER_LIST:
        if (code == LBN_SELCHANGE) {
            UpdateControlsUI();
            return TRUE;
        }
        // A double click goes on into the Setup case and acts like that button; other list
        // notifications leave the switch.
        if (code != LBN_DBLCLK)
            break;
        [[fallthrough]];
    case IDC_PRINTER_SETUP:
        // Without a specific printer selected there is no device data to edit, so the command goes
        // to the base class.
        if ((code == BN_CLICKED || code == LBN_DBLCLK) && SelectedPrinter() >= 0) {
            SetUpSelectedPrinter();
            return TRUE;
        }
        break;
    case IDC_SMALLEST_MARGINS:
        if (code == BN_CLICKED) {
            UseSmallestMargins();
            return TRUE;
        }
        break;
    case IDC_CALIBRATE_PRINTER:
        if (code == BN_CLICKED) {
            // Makes the calibration use the printer selected now, not the one last stored. The
            // result can be ignored, since a cancelled calibration changes nothing.
            StoreControlsInConfig();
            CalibratePrinter();
            return TRUE;
        }
        break;
    case IDC_PAPER_LABEL_TYPE:
        if (code == CBN_SELCHANGE) {
            RefreshLabelDescription();
            return TRUE;
        }
        break;
    default:
        break;
    }
    return CDocItemDlg::OnCommand(wParam, lParam);
}

// ---- the calibration ------------------------------------------------------------------

CCalibratePrinterDlg::CCalibratePrinterDlg(CDatabaseDoc* doc, CWnd* parent)
    : CMyDialog(IDD_CALIBRATE_PRINTER, parent), m_pDatabase(doc)
{
}

// The device is held from OnInitDialog until here, so the test page can be printed repeatedly
// without acquiring it again.
CCalibratePrinterDlg::~CCalibratePrinterDlg()
{
    ReleasePrinterDevice(m_pHeldDevice);
}

BOOL CCalibratePrinterDlg::OnInitDialog()
{
    // The test page uses the whole of a plain sheet.
    m_config.m_strLabelSheetName.Empty();
    // Cleared before the device is acquired, because the configuration is passed to that call.
    m_config.m_topMargin = m_config.m_leftMargin = m_config.m_bottomMargin = m_config.m_rightMargin = DecimalValue(8);
    ReleasePrinterDevice(m_pHeldDevice);
    CString error;
    m_pHeldDevice = AcquirePrinterDevice(m_pDatabase, m_config, 0, error);
    if (!m_pHeldDevice) {
        CString description;
        m_config.GetDescription(description);
        ErrorBox(nullptr, 0, "Error ~initialising~ printer '%s' - %s", description.GetString(), error.GetString());
        EndDialog(kPrinterDialogCannotOpen);
        return TRUE;
    }
    const CPrinterDevice& d = *m_pHeldDevice;
    // A first calibration starts from the gaps the driver reports; an earlier one keeps its values
    // for correction. This changes only the dialog's copy, and the caller takes the gaps over on
    // OK.
    if (!m_config.m_bCalibrated) {
        m_config.m_calibratedLeftGap = d.m_measuredLeft;
        m_config.m_calibratedTopGap = d.m_measuredTop;
        m_config.m_calibratedRightGap = d.m_measuredRight;
        m_config.m_calibratedBottomGap = d.m_measuredBottom;
        m_config.m_bCalibrated = TRUE;
    }
    CString reported;
    reported.Format("left %s, top %s, right %s, bottom %s", FormatMeasurement(d.m_measuredLeft).GetString(),
                    FormatMeasurement(d.m_measuredTop).GetString(), FormatMeasurement(d.m_measuredRight).GetString(),
                    FormatMeasurement(d.m_measuredBottom).GetString());
    // The static's own text holds the place of the reported gaps.
    CString text;
    GetDlgItemText(IDC_CALIBRATION_REPORTED, text);
    text.Replace("%s", reported);
    SetDlgItemText(IDC_CALIBRATION_REPORTED, text);
    // Called last because its data exchange fills the gap edits from m_config, whose values are
    // complete only now.
    return CMyDialog::OnInitDialog();
}

// Each gap goes through the same reading and range check as a margin, so a saved gap lies between
// 0 and 10 inches.
void CCalibratePrinterDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    ExchangeMargin(pDX, IDC_GAP_LEFT, m_config.m_calibratedLeftGap);
    ExchangeMargin(pDX, IDC_GAP_TOP, m_config.m_calibratedTopGap);
    ExchangeMargin(pDX, IDC_GAP_RIGHT, m_config.m_calibratedRightGap);
    ExchangeMargin(pDX, IDC_GAP_BOTTOM, m_config.m_calibratedBottomGap);
}

BOOL CCalibratePrinterDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_PRINT_TEST_PAGE && HIWORD(wParam) == BN_CLICKED) {
        PrintTestPage();
        return TRUE;
    }
    return CMyDialog::OnCommand(wParam, lParam);
}

// The dialog is its own print job: Run is given the held device, and the page is drawn by
// PrintPages below. Without a database the text styles are null.
void CCalibratePrinterDlg::PrintTestPage()
{
    const CMapStringToString* styles = m_pDatabase ? &m_pDatabase->GetTextStyles().m_settings : nullptr;
    Run(styles, this, m_pHeldDevice, 1, "Printer Calibration Test Page", "", "", "", "", 8, 0);
}

BOOL CCalibratePrinterDlg::PrintPages()
{
    // Called for its effect; the position is not needed, because everything below is placed
    // relative to the paper.
    GetPrintTop();
    if (m_bAborted || !m_pDevice)
        return FALSE;
    CDC& dc = m_pDevice->m_dc;
    const int rx = m_pDevice->m_nResolutionX, ry = m_pDevice->m_nResolutionY;
    // The sheet as the driver's own margins place it, whatever the calibration says.
    const CRect paper = m_pDevice->m_rectMeasuredPaper;
    // One and a half times the resolution on each axis: 600 by 300 dots per inch gives 900 by 450
    // dots, which is square on paper. Multiplying first matters, since 3 / 2 alone would be cut to
    // 1.
    const int w = 3 * rx / 2, h = 3 * ry / 2;
    // Both rectangles begin at the paper's own edges, so the part the printer cannot reach is
    // missing and the white strip that remains is the gap to measure.
    const CRect topLeft(paper.left, paper.top, paper.left + w, paper.top + h);
    const CRect bottomRight(paper.right - w, paper.bottom - h, paper.right, paper.bottom);
    dc.FillSolidRect(&topLeft, RGB(0, 0, 0));
    dc.FillSolidRect(&bottomRight, RGB(0, 0, 0));
    // The text goes between the inner corners of the two rectangles. On a sheet only 3 inches wide
    // they use up the whole width, the space is 0 wide and the text is left out.
    const CRect space(topLeft.right, topLeft.bottom, bottomRight.left, bottomRight.top);
    if (space.Width() > 0 && space.Height() > 0) {
        CMarkupLayout layout;
        layout.RenderMarkupText(m_pTextStyles, &dc, space.Width(), space.Height(), 2, kCalibrationPageText, "Default");
        // Centres the text vertically: in a space 4800 high, a text 1200 high starts 1800 below
        // the top.
        const int top = space.top + (space.Height() - layout.m_height) / 2;
        layout.DrawMarkupText(&dc, CRect(space.left, top, space.left + layout.m_width, top + layout.m_height), space);
    }
    return TRUE;
}
