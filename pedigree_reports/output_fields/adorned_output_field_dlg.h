// The Customise Field dialog: how one output field of a layout is headed (its own name or
// a label the user types) and, for a custom text, what it outputs. It works on a copy;
// the report layout's columns and groups use it with their own templates, which carry the
// same controls.
#pragma once

#include "platform/controls/controls.h"
#include "pedigree_reports/output_fields/adorned_output_field.h"
#include "ui/windows/my_dialog.h"

constexpr UINT IDD_CUSTOMISE_FIELD = 672;
constexpr int IDC_FIELD_DEFAULT_LABEL = 40449, IDC_FIELD_CUSTOM_LABEL = 40453, IDC_FIELD_LABEL = 40450,
              IDC_FIELD_OUTPUT_STRING = 40451;

class CAdornedOutputFieldDlg : public CMyDialog {
    DECLARE_DYNAMIC(CAdornedOutputFieldDlg)
public:
    CAdornedOutputFieldDlg(UINT templateId, CWnd* parent, CRecordRegister* reg);

    // Shows the field's display name in the default label's radio, and allows an output
    // string only for a custom text.
    BOOL OnInitDialog() override;
    // The label must be 1 to 32767 characters when a custom label is chosen, and is emptied
    // when the default one is; a custom text's output string must be 1 to 32767 characters.
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The label box is enabled exactly while the custom label is chosen.
    void OnLabelChoice();

    static constexpr int kMaxTextLength = 32767;

    CAdornedOutputField m_workingCopy;
    // What the controls exchange with: the working copy, unless a derived dialog points it
    // at a copy of its own kind.
    CAdornedOutputField* m_pField;
    CRecordRegister* m_pRegister;
    CButton m_defaultLabelRadio;
    CEdit m_labelEdit;
    CEdit m_outputEdit;
    BOOL m_bInitialised = FALSE;
};
