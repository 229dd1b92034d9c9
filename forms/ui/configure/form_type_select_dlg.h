// "Select Form Type": the choice of the form type a new form (or template) is made from,
// when a record type offers several form types of one kind. A record type with a single
// type of the kind answers at once, without the user seeing a choice.
#pragma once

#include "controls/item_boxes.h"
#include "platform/base/cstring.h"
#include "ui/windows/my_dialog.h"

#include <vector>

class CFormType;

constexpr UINT IDD_SELECT_FORM_TYPE = 426;
constexpr int IDC_SELECT_FORM_TYPE_PROMPT = 39113;
constexpr int IDC_SELECT_FORM_TYPE_LIST = 39114;

class CFormTypeSelectDlg : public CMyDialog {
public:
    // forForm: a form is being made (the dialog says "form"), else a template.
    CFormTypeSelectDlg(const std::vector<CFormType*>& types, CWnd* parent, BOOL forForm);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // The chosen type's name after OK; empty when none was offered.
    CString m_strSelectedType;
    std::vector<CFormType*> m_types;
    // The texts listed, one per type in the same order; the types' names when empty. The
    // selection after OK is the chosen entry's text.
    std::vector<CString> m_displayNames;
    CItemListBox m_list;
    BOOL m_bForForm;
};
