// Small general dialogs that other parts of the program run with a template of their
// choice: pick any number of entries from a list, pick one entry, or enter a pair of
// measurements. The caller fills the public "in" members (and the caption), runs DoModal
// and reads the "out" members after IDOK.
#pragma once

#include "controls/item_boxes.h"
#include "platform/collections/containers.h"
#include "platform/base/cstring.h"
#include "ui/windows/my_dialog.h"
#include "values/numbers/decimal_value.h"

// Templates.
constexpr UINT IDD_SELECT_IMPORT_CONFIG = 532; // several entries, with "Cancel All"
constexpr UINT IDD_SELECT_SOURCE_1 = 558;      // one entry: sources of standard records
constexpr UINT IDD_SELECT_SOURCE_2 = 559;
constexpr UINT IDD_SELECT_SOURCE_3 = 560;
constexpr UINT IDD_POSSIBLE_GENOTYPES = 561;   // one entry, OK only
constexpr UINT IDD_SELECT_ONE_ITEM = 563;      // one entry under a prompt
constexpr UINT IDD_SELECT_OPTIONS = 564;       // several entries, prompt, instructions, "Select All"
constexpr UINT IDD_MEASUREMENT_PAIR = 653;
constexpr UINT IDD_SELECT_GENES = 841;         // several entries

// Controls.
constexpr int IDC_MULTI_SELECT_LIST = 39905;
constexpr int IDC_MULTI_SELECT_PROMPT = 39906;
constexpr int IDC_SELECT_ALL = 39907;
constexpr int IDC_SINGLE_SELECT_LIST = 39849;
constexpr int IDC_SINGLE_SELECT_PROMPT = 39850;
constexpr int IDC_MEASUREMENT_MESSAGE = 40237;
constexpr int IDC_MEASUREMENT_X = 40238;
constexpr int IDC_MEASUREMENT_X_LABEL = 40239;
constexpr int IDC_MEASUREMENT_Y = 40240;
constexpr int IDC_MEASUREMENT_Y_LABEL = 40241;
constexpr int IDC_CANCEL_ALL = 91;

class CItemSelectDlg : public CMyDialog {
    DECLARE_DYNAMIC(CItemSelectDlg)
public:
    CItemSelectDlg(UINT templateId, CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnSelectAll();

    CStringArray m_saItems;              // in: the entries, in the caller's order
    CArray<int, int> m_aItemValues;      // in: one value per entry, kept in the records unless plain
    CStringArray m_saSelectedTexts;      // in: entries to preselect (by prefix); out: the selected texts
    CArray<int, int> m_aSelectedIndexes; // out: each selected text's index in the entries, -1 when none
    BOOL m_bPlain = FALSE;               // in: plain strings, no item records
    CString m_strPrompt;                 // in
    CItemListBox m_list;
};

// The choice of configuration data to import: "Cancel All" ends the dialog with its id.
class CConfigDataSelectDlg : public CItemSelectDlg {
    DECLARE_DYNAMIC(CConfigDataSelectDlg)
public:
    explicit CConfigDataSelectDlg(CWnd* parent);
};

class CSingleItemSelectDlg : public CMyDialog {
    DECLARE_DYNAMIC(CSingleItemSelectDlg)
public:
    CSingleItemSelectDlg(UINT templateId, CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CStringArray m_saItems;         // in
    CArray<int, int> m_aItemValues; // in
    BOOL m_bPlain = FALSE;          // in
    CString m_strPrompt;            // in
    CString m_strChoice;            // out: the selected entry's text, empty when none
    CItemListBox m_list;
};

class CMeasurementPairDlg : public CMyDialog {
    DECLARE_DYNAMIC(CMeasurementPairDlg)
public:
    CMeasurementPairDlg(UINT templateId, CWnd* parent, const DecimalValue& minimum, const DecimalValue& maximum);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    DecimalValue m_x{8}; // in and out
    DecimalValue m_y{8};
    DecimalValue m_xMinimum, m_xMaximum;
    DecimalValue m_yMinimum, m_yMaximum;
    CString m_strMessage;
    CString m_strXLabel = "X";
    CString m_strYLabel = "Y";
};
