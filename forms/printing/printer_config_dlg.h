// The user's side of a printer/paper configuration: the dialog in which the printer (the
// system default or a named one, with the driver's own settings), the orientation, plain
// paper or a label sheet type, the four print margins and colour printing are chosen; its
// smaller form that edits the margins alone; and the printer calibration, in which the user
// prints a test page, measures how far from the paper's edges the printer really prints
// and enters these unprintable gaps.
#pragma once

#include "forms/printing/print_job.h"
#include "forms/printing/printer_paper_config.h"
#include "controls/item_boxes.h"
#include "lists/items/item_properties_dlg.h"

#include <vector>

class CDatabaseDoc;

constexpr UINT IDD_PRINTER_PAPER_CONFIG = 585, IDD_PRINT_MARGINS = 662, IDD_CALIBRATE_PRINTER = 422;
enum PrinterConfigControl {
    IDC_PRINTER_DEFAULT = 39995,
    IDC_PRINTER_DEFAULT_NAME = 39996,
    IDC_PRINTER_SPECIFIC = 40007,
    IDC_PRINTER_LIST = 40008,
    IDC_PRINTER_SETUP = 40006,
    IDC_PAPER_PORTRAIT = 40004,
    IDC_PAPER_LANDSCAPE = 40028,
    IDC_PAPER_PLAIN = 40003,
    IDC_PAPER_LABELS = 40001,
    IDC_PAPER_LABEL_TYPE = 39999,
    IDC_PAPER_LABEL_DESCRIPTION = 40000,
    IDC_MARGIN_TOP = 40009,
    IDC_MARGIN_LEFT = 40002,
    IDC_MARGIN_RIGHT = 40005,
    IDC_MARGIN_BOTTOM = 39992,
    IDC_SMALLEST_MARGINS = 39997,
    IDC_CALIBRATE_PRINTER = 39994,
    IDC_COLOUR_PRINTING = 39998,
    IDC_CALIBRATION_REPORTED = 39103,
    IDC_GAP_TOP = 39107,
    IDC_GAP_LEFT = 39104,
    IDC_GAP_RIGHT = 39106,
    IDC_GAP_BOTTOM = 39102,
    IDC_PRINT_TEST_PAGE = 39105,
};

// The result a dialog ends with when it cannot open (no printer to work with).
constexpr int kPrinterDialogCannotOpen = 3;

// The smallest margins of a configuration, in inches.
struct SmallestMargins {
    DecimalValue left{8}, top{8}, right{8}, bottom{8};
};

// For the configuration's printer device (the calibrated gaps when the configuration is
// calibrated, else those the driver reports): on plain paper the unprintable margins; on
// a label sheet each unprintable margin less the sheet's space at that edge, never below
// 0. FALSE, with the message shown, when the device cannot be set up or the label sheet
// type is unknown.
BOOL ComputeSmallestMargins(CDatabaseDoc* doc, const CPrinterPaperConfig& config, SmallestMargins& margins);
// The same without reporting a printer that cannot be reached: NoPrinter with the reason in
// error; Failed when the label sheet is unknown (reported).
enum class PrintableMargins { Found, NoPrinter, Failed };
PrintableMargins FindPrintableMargins(CDatabaseDoc* doc, const CPrinterPaperConfig& config, SmallestMargins& margins,
                                      CString& error);
// Said when OK cannot check the margins against the printer.
extern const char kMarginsNotChecked[];

class CPrinterPaperConfigDlg : public CDocItemDlg {
    DECLARE_DYNAMIC(CPrinterPaperConfigDlg)
public:
    CPrinterPaperConfigDlg(CObject* document, UINT templateId, CWnd* parent);
    ~CPrinterPaperConfigDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void UpdateControlsUI() override;

    // Runs the calibration on the dialog's configuration; TRUE when the user confirmed it.
    BOOL CalibratePrinter();
    // The printer, orientation and paper chosen, into the configuration (not in the
    // margins-only form).
    void StoreControlsInConfig();
    void RefreshLabelDescription();
    void SetUpSelectedPrinter();
    void UseSmallestMargins();

    CDatabaseDoc* GetDatabase() const;

    CPrinterPaperConfig m_config;
    BOOL m_bMarginsOnly = FALSE;
    CStringArray m_driverNames, m_printerNames, m_ports;
    std::vector<HGLOBAL> m_printerDeviceData; // owned, one per printer, made when needed
    CItemListBox m_printerList;
    CItemComboBox m_labelCombo;
    CPrinterPaperConfig m_calibrationSnapshot;
    BOOL m_bSnapshotValid = FALSE;

private:
    // The selected printer's index, or -1 with the default printer chosen or none selected.
    int SelectedPrinter() const;
    HGLOBAL PrinterDeviceData(int index);
    BOOL CheckOnOK();
    BOOL m_bBound = FALSE;
};

class CCalibratePrinterDlg : public CMyDialog, public CPrintJob {
    DECLARE_DYNAMIC(CCalibratePrinterDlg)
public:
    CCalibratePrinterDlg(CDatabaseDoc* doc, CWnd* parent);
    ~CCalibratePrinterDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PrintPages() override;
    void PrintTestPage();

    CDatabaseDoc* m_pDatabase;
    CPrinterPaperConfig m_config;
    CPrinterDevice* m_pHeldDevice = nullptr;
};

// The text of the test page.
extern const char kCalibrationPageText[];
