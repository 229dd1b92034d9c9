// The link kind's part of the Field Match dialog (and of the Find dialog, which takes it in):
// a list of the fields of the linked records to test and, below it, the controls of that
// field's own kind, taken from that kind's Field Match template. A search on a Sire or a
// Breeder is thus a search on the linked animal's or contact's name, or on any other field
// the linked record type offers for link comparisons.
#pragma once

#include "controls/item_boxes.h"
#include "store/kinds/link/link_field_roles.h"
#include "store/roles/field_editors.h"
#include "ui/dialogs/template_controls.h"

#include <map>

struct CRuntimeClass;

// The link kind's Field Match template and its own controls.
constexpr UINT IDD_LINK_FIELD_MATCH = 593;
constexpr int IDC_LINK_MATCH_FIELD_PROMPT = 39453;
constexpr int IDC_LINK_MATCH_FIELD = 40032;

class CLinkMatchEditor : public CFieldMatchEditor {
public:
    explicit CLinkMatchEditor(CRecordRegister* reg);
    ~CLinkMatchEditor() override;

    // Field id, mode and a copy of the condition on the linked record.
    void LoadMatch(const CFieldMatch& match) override;
    void SaveMatch(CFieldMatch& match) const override;
    BOOL OnPreInitDialog(CDialog* dialog) override;
    // Names the link field in the list's prompt and shows the condition's controls.
    BOOL OnInitDialog(CDialog* dialog) override;
    // The controls of the condition's kind; the list of fields is the dialog's to enable.
    void EnableControls(BOOL enable) override;
    // The list of fields, then the controls of the condition's kind; saving keeps what they
    // show as the condition.
    void DoDataExchange(CDataExchange* pDX, BOOL validate) override;
    void OnDestroy(CDialog* dialog) override;
    UINT GetTemplateId() const override { return IDD_LINK_FIELD_MATCH; }
    // Choosing another field in the list starts a condition of that field's kind.
    BOOL OnWindowMessage(CDialog* dialog, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    // The editor whose controls are shown; null when none is.
    CFieldMatchEditor* GetConditionEditor() const { return m_pConditionEditor; }
    CRecordRegister* GetLinkedRegister() const { return m_pLinked; }

    CLinkMatch m_working;

private:
    void FindLinkedRegister();
    // A condition on the first field the linked type offers, when the working copy has none.
    void EnsureCondition();
    void ShowConditionEditor(CDialog* dialog);
    void CreateConditionControls(CDialog* dialog);
    void HideConditionEditor(CDialog* dialog, BOOL save);
    // Runs the shown editor's exchange alone, without validating.
    void ExchangeConditionControls(CDialog* dialog, BOOL save);

    CRecordRegister* m_pLinked = nullptr;
    // One editor per kind for the whole run, so that what was entered for a kind survives
    // choosing a field of another kind and coming back.
    std::map<const CRuntimeClass*, CFieldMatchEditor*> m_editors;
    CFieldMatchEditor* m_pConditionEditor = nullptr;
    CItemComboBox m_fieldCombo;
    CTemplateControls m_controls;
    CCreatedWindowList m_windows;
    CPoint m_corner;
    BOOL m_bInitialised = FALSE;
};
