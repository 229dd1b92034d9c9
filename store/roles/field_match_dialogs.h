// The two field dialogs that the sort keys and match conditions run themselves: the Field
// Comparison dialog of a sort key (ascending or descending) and the Field Match dialog of
// one condition, built on the kind's own template. Neither knows a field kind: the match
// dialog hosts the kind's editor.
#pragma once

#include "platform/controls/controls.h"
#include "ui/windows/my_dialog.h"

class CFieldMatchEditor;
class CFieldSortKey;
class CRecordRegister;

// The Field Comparison template of every kind but the link kind.
constexpr UINT kFieldComparisonTemplate = 491;

// Control ids the field dialogs share with the kinds' templates.
constexpr int IDC_SORT_DIRECTION_PROMPT = 39452;
constexpr int IDC_SORT_DESCENDING = 39451;
constexpr int IDC_SORT_ASCENDING = 39450;
constexpr int IDC_MATCH_PROMPT = 39454;
constexpr int IDC_MATCH_GROUP = 39456;
constexpr int IDC_MATCH_SPECIFIC = 39459;
constexpr int IDC_MATCH_ANY = 39457;
constexpr int IDC_MATCH_NONE = 39458;

class CSortDirectionDlg : public CMyDialog {
public:
    CSortDirectionDlg(CRecordRegister* reg, int fieldId, UINT templateId, CWnd* parent);

    // With a key attached: its direction is shown, and set from the choice on OK.
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CRecordRegister* m_pRegister;
    int m_nFieldId;
    // Optional; when set it gets the option hooks.
    CFieldSortKey* m_pKey = nullptr;
    // 0 descending, 1 ascending.
    int m_nAscending = 1;
};

class CFieldMatchDlg : public CMyDialog {
public:
    // The template is the editor's.
    CFieldMatchDlg(CFieldMatchEditor* editor, CRecordRegister* reg, CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnDestroy() override;

    // The kind's controls are enabled exactly in the specific mode.
    void EnableByMode();

    CFieldMatchEditor* m_pEditor;
    CRecordRegister* m_pRegister;
    // 0 specific condition, 1 any value, 2 no value.
    int m_nMode = 0;
    CButton m_specific, m_any, m_none;
    // The first control of the template that belongs to the kind; 0 when none.
    int m_nFirstEditorControl = 0;
    BOOL m_bInitialised = FALSE;
};

// The template's text of a control with "%s" replaced by the field's medium name; the
// name is data and never a format.
void SetFieldNameIntoText(CWnd* dialog, int controlId, CRecordRegister* reg, int fieldId);
