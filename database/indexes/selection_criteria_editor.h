// Editing selection criteria on screen: the register's fields on the left, the match
// conditions on the right, Add, Remove and Change between them, and the choice between
// restrictive and relaxed matching. One editing component serves the Record Selection
// Criteria, Search And Tag and Power Find dialogs and the criteria pages of the index
// wizard and the search sheet.
#pragma once

#include "controls/browse_button.h"
#include "controls/list_transfer_chooser.h"
#include "core/containers/owning_array.h"
#include "database/indexes/selection_criteria.h"
#include "ui/dialogs/list_helpers.h"
#include "ui/windows/my_dialog.h"
#include "ui/windows/my_property_sheet.h"

class CDataExchange;
class CFieldMatch;
class CRecordRegister;
class CWnd;

// Control ids the criteria templates share.
constexpr int IDC_CRITERIA_AVAILABLE = 39817;
constexpr int IDC_CRITERIA_CURRENT = 39826;
constexpr int IDC_CRITERIA_ADD = 39820;
constexpr int IDC_CRITERIA_REMOVE = 39827;
constexpr int IDC_CRITERIA_CHANGE = 39376;
// The restrictive button; the relaxed button follows it in the same group.
constexpr int IDC_CRITERIA_RESTRICTIVE = 39377;

class CSelectionCriteriaEditor;

// The base of the editor's three handlers: the chooser calls Run for each selected item.
class CCriteriaHandler : public CListItemAction {
public:
    explicit CCriteriaHandler(CSelectionCriteriaEditor* editor) : m_pEditor(editor) { }
    CSelectionCriteriaEditor* m_pEditor;
    CRecordRegister* m_pRegister = nullptr;
};

// Adds a condition made from the available item's prototype condition, after the user
// set it in the Field Match dialog; the available item stays.
class CCriteriaAddHandler : public CCriteriaHandler {
public:
    using CCriteriaHandler::CCriteriaHandler;
    int Run(int index, const char* text, int value, DWORD_PTR data) override;
};

// Drops a condition.
class CCriteriaRemoveHandler : public CCriteriaHandler {
public:
    using CCriteriaHandler::CCriteriaHandler;
    int Run(int index, const char* text, int value, DWORD_PTR data) override;
};

// Opens a condition in the Field Match dialog again.
class CCriteriaChangeHandler : public CCriteriaHandler {
public:
    using CCriteriaHandler::CCriteriaHandler;
    int Run(int index, const char* text, int value, DWORD_PTR data) override;
};

class CSelectionCriteriaEditor {
public:
    // The window the editor lives in: a page parents the field dialogs to its sheet. The
    // edited criteria start relaxed.
    CSelectionCriteriaEditor(CWnd* parent, BOOL parentIsPage);
    ~CSelectionCriteriaEditor() = default;
    CSelectionCriteriaEditor(const CSelectionCriteriaEditor&) = delete;
    CSelectionCriteriaEditor& operator=(const CSelectionCriteriaEditor&) = delete;

    // Sets the register of the editor and of its handlers; call before the window opens.
    void SetRegister(CRecordRegister* reg);

    // From the window's data exchange: loading binds the controls and fills the lists and
    // the radio buttons from the edited criteria; saving validates and commits (a refusal
    // fails the exchange after telling the user).
    void DoDataExchange(CDataExchange* pDX);
    // From the window's initialisation, after the base's: links the buttons and enables
    // the radio buttons by the number of conditions.
    void OnInitDialog();
    // Fills the lists and the radio buttons again from the edited criteria (when the owner
    // replaced them while the window exists); nothing before the window exists.
    void Refill();

    // The matching mode can be chosen with two or more conditions, and, where empty
    // criteria are allowed, with none (so that restrictive matching can be left for
    // relaxed when the last condition went).
    void UpdateRadioButtons();

    // The text of a condition in the current list: the field's name, ", " and the
    // condition's description.
    CString GetItemText(const CFieldMatch& match) const;
    CWnd* GetDialogParent() const;
    void DeleteWorkingCondition(CFieldMatch* match);
    void KeepWorkingCondition(CFieldMatch* match) { m_workingConditions.Add(match); }

    // The criteria edited: set by the owner before the window opens, read after OK.
    CSelectionCriteria m_criteria;
    // Whether OK may leave no conditions (with relaxed matching, after a question).
    BOOL m_bAllowEmpty = FALSE;
    // Every condition shown in either list: the clones of the current conditions and one
    // prototype condition per available field.
    COwningPtrArray m_workingConditions;
    CRecordRegister* m_pRegister = nullptr;
    CWnd* m_pParent;
    BOOL m_bParentIsPage;
    CDualListChooser m_chooser;
    CBrowseButton m_btnChange;
    CCriteriaAddHandler m_addHandler;
    CCriteriaRemoveHandler m_removeHandler;
    CCriteriaChangeHandler m_changeHandler;

private:
    // Checks the current list and the mode chosen and builds the criteria from them;
    // FALSE (the user told) when refused.
    BOOL Commit();
    void Fill();
    BOOL m_bBound = FALSE;
};

// The criteria as a property page (the index wizard, the search sheet).
class CSelectionCriteriaPage : public CMyPropertyPage {
    DECLARE_DYNAMIC(CSelectionCriteriaPage)
public:
    // A caption id of 0 keeps the template's caption.
    explicit CSelectionCriteriaPage(UINT templateId, UINT captionId = 0);
    CSelectionCriteriaPage(UINT templateId, const CString& caption);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CSelectionCriteriaEditor m_editor;
};

// The Record Selection Criteria and Search And Tag dialogs, and the base of Power Find.
class CSelectionCriteriaDlg : public CMyDialog {
    DECLARE_DYNAMIC(CSelectionCriteriaDlg)
public:
    CSelectionCriteriaDlg(UINT templateId, CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CSelectionCriteriaEditor m_editor;
};

constexpr int IDC_POWER_FIND_START_AT_TOP = 39942;

// Power Find: criteria to search the active index with, from the top or from the record
// after the current one.
class CPowerFindDlg : public CSelectionCriteriaDlg {
    DECLARE_DYNAMIC(CPowerFindDlg)
public:
    explicit CPowerFindDlg(CWnd* parent, BOOL startAtTop = FALSE);

    void DoDataExchange(CDataExchange* pDX) override;

    int m_bStartAtTop;
};

// Template ids of the criteria dialogs and pages.
constexpr UINT kCriteriaDlgTemplate = 484;
constexpr UINT kIndexCriteriaPageTemplate = 546;
constexpr UINT kPowerFindTemplate = 578;
constexpr UINT kSearchAndTagTemplate = 600;
constexpr UINT kSearchCriteriaPageTemplate = 603;
