// The link kind's part of the Find + Replace dialog: two lists of the linked records, one for
// the record the links must hold now and one for the record to put in its place ("Owner:
// this contact: Mrs Ann Hartley"), each in the order of the linked type's unique fields.
#pragma once

#include "records/listview/record_drop_list.h"
#include "store/kinds/link/link_field_roles.h"
#include "store/roles/field_editors.h"

constexpr UINT IDD_LINK_FIELD_REPLACE = 594;
constexpr int IDC_LINK_REPLACE_CONDITION_LIST = 40033;
constexpr int IDC_LINK_REPLACE_REPLACEMENT_LIST = 40034;

class CLinkReplaceEditor : public CFieldReplaceEditor {
public:
    CLinkReplaceEditor(CRecordRegister* reg, int fieldId, BOOL allowsNoValue);

    void LoadReplace(const CFieldReplace& replace) override;
    void SaveReplace(CFieldReplace& replace) const override;
    // Binds the two list windows the dialog is about to make to the lists.
    BOOL OnPreInitDialog(CDialog* dialog) override;
    // Fills both lists; the radio texts name the linked type ("this contact:").
    BOOL OnInitDialog(CDialog* dialog) override;
    void EnableControls(CDialog* dialog, BOOL conditionControls, BOOL replacementControls) override;
    // Saving takes the record selected in each list; a part in use without a selected record
    // is refused with "You need to select a record here.".
    void DoDataExchange(CDataExchange* pDX, BOOL validateCondition, BOOL validateReplacement) override;
    void OnDestroy(CDialog* dialog) override;
    UINT GetTemplateId() const override { return IDD_LINK_FIELD_REPLACE; }

    CRecordRegister* GetLinkedRegister() const { return m_pLinked; }
    // The linked type's word for one record, terms expanded ("contact", "vivezud").
    CString GetLinkedNoun() const;

    CLinkReplace m_working;
    CRecordDropList m_conditionList;
    CRecordDropList m_replacementList;

private:
    CRecordRegister* m_pLinked = nullptr;
    CRecordIndex* m_pIndex = nullptr;
    // The link's role for the record it names (its creation value: a sire's place wants a
    // male); 0 when it names any record.
    DWORD m_dwRoles = 0;
};

// Installs the editor as the link kind's; once, at start-up.
void InstallLinkReplaceEditor();
