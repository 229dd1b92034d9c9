// The bases of the Find dialog and of the Find + Replace dialog: a combo box chooses the
// field, and the chosen field's kind brings its own controls, taken at run time from the
// kind's Field Match or Field Replace template and placed in the dialog's editor area. The
// editor made for a field is kept while the dialog lives, so going back to a field shows
// what was entered for it.
#pragma once

#include "controls/item_boxes.h"
#include "platform/controls/controls.h"
#include "ui/dialogs/template_controls.h"
#include "ui/windows/my_dialog.h"

#include <map>

class CFieldMatch;
class CFieldMatchEditor;
class CFieldReplace;
class CFieldReplaceEditor;
class CFieldValue;
class CRecordRegister;

constexpr UINT kFindTemplate = 590;
constexpr UINT kFindReplaceTemplate = 591;

constexpr int IDC_SEARCH_FIELD = 39455;
constexpr int IDC_SEARCH_EDITOR_AREA = 40023;
constexpr int IDC_SEARCH_START_AT_TOP = 40024;
constexpr int IDC_REPLACE_SCOPE = 40066;
constexpr int IDC_REPLACE_FIELD = 39462;
constexpr int IDC_REPLACE_EDITOR_AREA = 39461;
constexpr int IDC_REPLACE_PROMPT = 39460;
constexpr int IDC_REPLACE_SPECIFIC = 39466;
constexpr int IDC_REPLACE_ANY = 39464;
constexpr int IDC_REPLACE_NONE = 39465;
constexpr int IDC_REPLACE_WITH_VALUE = 39467;
constexpr int IDC_REPLACE_WITH_NO_VALUE = 39468;
// Posted by a kind's replace editor to have the enabling brought up to date.
constexpr UINT WM_FIELD_REPLACE_UPDATE = 0x41F;

// The prototype value of a field of the register's record type, through which sort keys,
// conditions and rules of the field are made; null when the type has no such
// field.
CFieldValue* GetPrototypeValue(CRecordRegister* reg, int fieldId);

class CFieldSearchDlg : public CMyDialog {
public:
    CFieldSearchDlg(UINT templateId, CWnd* parent);
    ~CFieldSearchDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnDestroy() override;

    // Presets the condition (the dialog takes it over) before the dialog is shown.
    void SetCondition(CFieldMatch* condition);
    // After OK: the current condition, which becomes the caller's.
    CFieldMatch* TakeCondition();
    CFieldMatchEditor* GetCurrentEditor() const { return m_pEditor; }

    CRecordRegister* m_pRegister = nullptr;
    CFieldMatch* m_pCondition = nullptr;
    // 0 specific condition, 1 any value, 2 no value.
    int m_nMode = 0;

protected:
    void SelectEditor();
    void CreateEditorControls();
    void RemoveEditorControls(BOOL save);
    void EnableByMode();
    void OnFieldChanged();
    // Runs an exchange of the editor's controls for the dialog's own purposes.
    BOOL GuardedExchange(BOOL save);

    std::map<int, CFieldMatchEditor*> m_editors;
    CFieldMatchEditor* m_pEditor = nullptr;
    CTemplateControls m_controls;
    CCreatedWindowList m_windows;
    CPoint m_editorCorner;
    CItemComboBox m_fieldCombo;
    CButton m_specific, m_any, m_none;
    BOOL m_bInitialised = FALSE;
    int m_nGuard = 0;
};

class CFieldReplaceDlg : public CMyDialog {
public:
    CFieldReplaceDlg(UINT templateId, CWnd* parent);
    ~CFieldReplaceDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnDestroy() override;

    void SetReplace(CFieldReplace* replace);
    CFieldReplace* TakeReplace();
    CFieldReplaceEditor* GetCurrentEditor() const { return m_pEditor; }

    CRecordRegister* m_pRegister = nullptr;
    CFieldReplace* m_pReplace = nullptr;
    // 0 specific condition, 1 any value, 2 not set.
    int m_nMode = 0;
    // 1: replace with no value.
    int m_bClear = 0;

protected:
    void SelectEditor();
    void CreateEditorControls();
    void RemoveEditorControls(BOOL save);
    void UpdateEnabling();
    void OnFieldChanged();
    BOOL GuardedExchange(BOOL save);
    BOOL AllowsNoValue() const;

    std::map<int, CFieldReplaceEditor*> m_editors;
    CFieldReplaceEditor* m_pEditor = nullptr;
    CTemplateControls m_controls;
    CCreatedWindowList m_windows;
    CPoint m_editorCorner;
    CItemComboBox m_fieldCombo;
    BOOL m_bInitialising = TRUE;
    int m_nGuard = 0;
};
