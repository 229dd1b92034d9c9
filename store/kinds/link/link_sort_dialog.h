// The link kind's Field Comparison dialog: the direction of the sort and the field of the
// linked records the sort is based on, so that a list can be ordered by the father's date of
// birth or the breeder's town rather than by the father's name.
#pragma once

#include "controls/item_boxes.h"
#include "store/kinds/link/link_field_roles.h"
#include "store/roles/field_match_dialogs.h"
#include "ui/dialogs/template_controls.h"

#include <map>

struct CRuntimeClass;

constexpr UINT IDD_LINK_FIELD_COMPARISON = 592;
constexpr int IDC_LINK_SORT_FIELD = 40031;

class CFieldComparisonDlg : public CSortDirectionDlg {
public:
    // reg owns the link field.
    CFieldComparisonDlg(CRecordRegister* reg, int linkFieldId, CWnd* parent);
    ~CFieldComparisonDlg() override;

    // On OK the working key takes the field and options chosen and the direction.
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnDestroy() override;

    CRecordRegister* GetLinkedRegister() const { return m_pLinked; }

    // The key being edited: the link field's, with its secondary key on a field of the
    // linked records. The caller fills it before DoModal and reads it after OK.
    CLinkSortKey m_working;

private:
    // The options of the secondary key's kind, from one key per kind kept for the run.
    void ShowKeyOptions();
    void EmbedKeyOptions(CFieldSortKey* key);
    void OnFieldChanged();

    CRecordRegister* m_pLinked = nullptr;
    // One key per kind for the whole run: options set for a kind survive choosing a field of
    // another kind and coming back.
    std::map<const CRuntimeClass*, CFieldSortKey*> m_keys;
    CFieldSortKey* m_pOptionsKey = nullptr;
    CItemComboBox m_fieldCombo;
    CTemplateControls m_controls;
    CCreatedWindowList m_windows;
    CRect m_placement;
    BOOL m_bOptionsShown = FALSE;
    BOOL m_bSuppress = FALSE;
    BOOL m_bInitialised = FALSE;
};
