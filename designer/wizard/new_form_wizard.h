// The New Form wizard: what a new form of a record type needs before it exists. Its first
// page asks the kind (document, text or HTML form, only those the record type has form
// types of) and the name (trimmed, 1 to 255 named-item characters, no other form of the
// record type of any kind so named); its second page asks where the content comes from: a
// completely new form of one of the record type's form types of that kind, or a copy of one
// of its form templates of that kind. The wizard only gathers and checks the answers; the
// Organise Forms dialog's New step makes the form from them.
#pragma once

#include "controls/word_list_edit.h"
#include "lists/items/named_item_list.h"
#include "platform/base/cstring.h"
#include "platform/controls/listbox.h"
#include "platform/controls/treeview.h"
#include "records/common/form_name_tree.h"
#include "ui/windows/my_property_sheet.h"

class CRecordRegister;

constexpr UINT IDD_NEW_FORM_KIND = 573;
constexpr UINT IDD_NEW_FORM_SOURCE = 572;
constexpr UINT IDS_NEW_FORM_CAPTION = 2013;

constexpr int IDC_NEW_FORM_DOCUMENT = 39926;
constexpr int IDC_NEW_FORM_DOCUMENT_NOTE = 39927;
constexpr int IDC_NEW_FORM_HTML = 39928;
constexpr int IDC_NEW_FORM_HTML_NOTE = 39929;
constexpr int IDC_NEW_FORM_NAME = 39930;
constexpr int IDC_NEW_FORM_TEXT = 39931;
constexpr int IDC_NEW_FORM_TEXT_NOTE = 39932;
constexpr int IDC_NEW_FORM_TEMPLATES = 39922;
constexpr int IDC_NEW_FORM_TYPES = 39923;
constexpr int IDC_NEW_FORM_FROM_TEMPLATE = 39924;
constexpr int IDC_NEW_FORM_FROM_TYPE = 39925;

class CNewFormWizardSheet;

class CNewFormWizardPage : public CMyPropertyPage {
public:
    explicit CNewFormWizardPage(UINT templateId) : CMyPropertyPage(templateId) { }
    CNewFormWizardSheet* Wizard() const;
};

// "1. What type of form do you want to create?" and "2. Please enter the name of the new
// form:".
class CNewFormKindPage : public CNewFormWizardPage {
public:
    CNewFormKindPage() : CNewFormWizardPage(IDD_NEW_FORM_KIND) { }
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // The program's edit, which takes text dropped onto it.
    CWordListEdit m_nameEdit;
};

// "How do you want to set up the form?"
class CNewFormSourcePage : public CNewFormWizardPage {
public:
    CNewFormSourcePage() : CNewFormWizardPage(IDD_NEW_FORM_SOURCE) { }
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Finishing checks the page first.
    BOOL OnWizardFinish() override;

    // Enables the list or the tree by the radio checked, and names the finish button:
    // "Continue" while a new form is to be made (its Configure Form dialog follows),
    // "Finish" while a template is copied.
    void OnSourceChanged();

    CListBox m_types;
    CTreeCtrl m_templates;
    CFormNameTree m_templateNames;
    // The kind the list and the tree were last filled for; -1 at first.
    int m_nFilledKind = -1;
};

class CNewFormWizardSheet : public CMyPropertySheet {
public:
    explicit CNewFormWizardSheet(CWnd* parent);

    // Moves the kind off a kind the record type offers no form type of, then runs the
    // wizard: IDOK when the user finished.
    INT_PTR DoModal() override;

    // Whether the record type has a form type of the kind.
    BOOL OffersKind(int kind) const;
    // The names of the record type's form types of the kind, in the field table's order.
    void ListFormTypeNames(int kind, CStringArray& names) const;
    // The names of the record type's form templates of the kind, sorted.
    void ListTemplateNames(int kind, CStringArray& names) const;
    // Whether any of the three name maps holds the name (exactly).
    BOOL NameInUse(const CString& name) const;

    // Inputs.
    CRecordRegister* m_pRegister = nullptr;
    CNamedStringMap* m_pNames[3] = {nullptr, nullptr, nullptr};
    CNamedPictureMap* m_pIcons[3] = {nullptr, nullptr, nullptr};
    // Results (the kind and the create-new flag are inputs too).
    CString m_strName;
    int m_nKind = 0;
    int m_nCreateNew = 1;
    CString m_strFormType;
    CString m_strTemplate;

    CNewFormKindPage m_kindPage;
    CNewFormSourcePage m_sourcePage;
};

// The first character of the name that a form's name may not hold, or 0 when there is
// none.
char FirstInvalidFormNameChar(const char* name);
