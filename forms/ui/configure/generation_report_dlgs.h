// The Configure Form dialogs of the reports with a generation count: the usual choices of
// a document form (844) or a text form (845) and "No. of generations", bounded by the
// report kind. The generation control keeps the count within the kind's range and, as the
// count is typed, enables the controls of the generations it covers (the kinds that show
// per-generation controls give their ids).
#pragma once

#include "forms/types/generation_report_types.h"
#include "forms/ui/configure/configure_form_dlg.h"
#include "forms/ui/configure/text_form_dlgs.h"
#include "platform/controls/control_messages.h"

#include <utility>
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

// The generation count beside a Configure Form dialog's own controls: the control's
// changes are ignored while the dialog fills its controls; the count is exchanged after
// the dialog's own data.
template <class Base> class CGenerationCountHost : public Base {
public:
    // The option is copied: what the user chooses here is this dialog's.
    template <class... Args>
    CGenerationCountHost(const CGenerationCountOption& option, int minimum, int maximum, CFormType* kind,
                         Args&&... baseArgs)
        : Base(std::forward<Args>(baseArgs)...), m_generations(minimum, maximum, kind), m_option(option)
    {
    }

    BOOL OnInitDialog() override
    {
        m_generations.m_pDialog = this;
        m_generations.m_bBusy = TRUE;
        const BOOL result = Base::OnInitDialog();
        m_generations.m_bBusy = FALSE;
        return result;
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        Base::DoDataExchange(pDX);
        m_generations.DoDataExchange(pDX, m_option.m_nGenerations);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) == IDC_GENERATION_COUNT && HIWORD(wParam) == EN_CHANGE) {
            m_generations.OnEditChange();
            return TRUE;
        }
        return Base::OnCommand(wParam, lParam);
    }

    CGenerationCountControl m_generations;
    CGenerationCountOption m_option;
};

class CGenerationReportConfigureDlg : public CGenerationCountHost<CConfigureDocumentFormDlg> {
public:
    CGenerationReportConfigureDlg(CRecordRegister* owner, CFormType* kind, const char* formName, int styleValue,
                                  UINT dialogId, CWnd* parent, BOOL creatingNew, const CGenerationCountOption& option,
                                  int minimum, int maximum)
        : CGenerationCountHost(option, minimum, maximum, kind, owner, kind, formName, styleValue, dialogId, parent,
                               creatingNew)
    {
    }
};

class CGenerationReportConfigureTextDlg : public CGenerationCountHost<CConfigureTextFormDlg> {
public:
    CGenerationReportConfigureTextDlg(CRecordRegister* owner, CFormType* kind, const char* formName, int styleValue,
                                      UINT dialogId, CWnd* parent, BOOL creatingNew,
                                      const CGenerationCountOption& option, int minimum, int maximum)
        : CGenerationCountHost(option, minimum, maximum, kind, owner, kind, formName, styleValue, dialogId, parent,
                               creatingNew)
    {
    }
};
