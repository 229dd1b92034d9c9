// The Configure Form dialogs of the reports with a generation count: the usual choices of
// a document form (844) or a text form (845) and "No. of generations", bounded by the
// report kind. The generation control keeps the count within the kind's range and, as the
// count is typed, enables the controls of the generations it covers (the kinds that show
// per-generation controls give their ids).
#pragma once

#include "forms/types/generation_report_types.h"
#include "forms/ui/configure/configure_form_dlg.h"
#include "forms/ui/configure/text_form_dlgs.h"

#include <vector>

constexpr UINT IDD_GENERATION_REPORT_CONFIGURE = 844;
constexpr UINT IDD_GENERATION_REPORT_CONFIGURE_TEXT = 845;
constexpr int IDC_GENERATION_COUNT = 41539;

class CGenerationCountControl {
public:
    static constexpr int kMaxRows = 8;

    // The rows are the generations up to the maximum, at most eight.
    CGenerationCountControl(int minimum, int maximum, CFormType* owner);

    // The count with the edit: a whole number within minimum..maximum, the up-down control
    // held to the same range; loading enables the rows below the count.
    void DoDataExchange(CDataExchange* pDX, int& generations);
    // The edit changed: a whole number within the range enables the rows below it; any
    // other text changes nothing. Ignored while busy.
    void OnEditChange();
    // Enables the controls of rows 0 .. generations - 1 and disables the others.
    void EnableRows(int generations);

    int m_nMinimum;
    int m_nMaximum;
    int m_nRows;
    CEdit m_edit;
    BOOL m_bBusy = FALSE;
    CWnd* m_pDialog = nullptr;
    // Per row the ids of its controls; none unless a kind gives them.
    std::vector<int> m_rowControls[kMaxRows];
    CFormType* m_pOwnerType;
};

class CGenerationReportConfigureDlg : public CConfigureDocumentFormDlg {
public:
    // The option is copied: what the user chooses here is this dialog's.
    CGenerationReportConfigureDlg(CRecordRegister* owner, CFormType* kind, const char* formName, int styleValue,
                                  UINT dialogId, CWnd* parent, BOOL creatingNew, const CGenerationCountOption& option,
                                  int minimum, int maximum);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CGenerationCountControl m_generations;
    CGenerationCountOption m_option;
};

class CGenerationReportConfigureTextDlg : public CConfigureTextFormDlg {
public:
    CGenerationReportConfigureTextDlg(CRecordRegister* owner, CFormType* kind, const char* formName, int styleValue,
                                      UINT dialogId, CWnd* parent, BOOL creatingNew,
                                      const CGenerationCountOption& option, int minimum, int maximum);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CGenerationCountControl m_generations;
    CGenerationCountOption m_option;
};
