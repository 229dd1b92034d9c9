#include "contacts/contact_animals_forms.h"

#include "contacts/contact_animals_listing.h"
#include "forms/model/document_form.h"
#include "forms/ui/configure/configure_form_dlg.h"
#include "forms/ui/configure/generation_report_dlgs.h"
#include "forms/ui/configure/text_form_dlgs.h"
#include "store/fields/record_type_forms.h"
#include "values/terms_service.h"

IMPLEMENT_DYNAMIC(CContactAnimalsFormType, CDocumentFormType)
IMPLEMENT_DYNAMIC(CContactAnimalsTextFormType, CTextFormType)

namespace {

constexpr char kLandscape[] = "Default-Landscape";
// The contact's name in the forms' titles.
constexpr char kContactNameReference[] = "<FullName>";

// The text form Configure Form dialog with the generation count of its template greyed.
class CContactAnimalsTextConfigureDlg : public CConfigureTextFormDlg {
public:
    using CConfigureTextFormDlg::CConfigureTextFormDlg;
    BOOL OnInitDialog() override
    {
        const BOOL result = CConfigureTextFormDlg::OnInitDialog();
        if (CWnd* count = GetDlgItem(IDC_GENERATION_COUNT))
            count->EnableWindow(FALSE);
        return result;
    }
};

} // namespace

CContactAnimalsFormType::CContactAnimalsFormType()
{
    m_strTypeName = ExpandedTerms("~Animals~");
    m_strMenuCaption = m_strTypeName + " - Document Forms";
    m_strSingular = m_strMenuCaption;
    m_nCategory = kContactAnimalsFormTypeCode;
    m_strWizardTitle = NamedWizardTitle(m_strTypeName);
    m_nConfigureDialogId = IDD_CONFIGURE_FORM_NO_LAYOUT;
    AddSingleTextForm("Fixed", "", "Default", -1, kLandscape);
}

void CContactAnimalsFormType::AfterLoadForm(CRecordRegister*, CFormBase* form, int formSet, const char*)
{
    if (auto* document = dynamic_cast<CDocumentForm*>(form))
        document->SetTextBoxText(BuildContactAnimalsFormText(formSet, kContactNameReference));
}

CContactAnimalsTextFormType::CContactAnimalsTextFormType(const char* fixedTitle)
    : CTextFormType(kContactAnimalsFormTypeCode, fixedTitle)
{
    NameAfter(ExpandedTerms("~Animals~"));
    m_strSingular = m_strTypeName;
    m_nConfigureDialogId = IDD_GENERATION_REPORT_CONFIGURE_TEXT;
}

CFormConfigureDialog* CContactAnimalsTextFormType::CreateConfigureDialog(CRecordRegister* reg, const char* formName,
                                                                         int formSet, CWnd* parent, BOOL forForm)
{
    return new CContactAnimalsTextConfigureDlg(reg, this, formName, formSet, m_nConfigureDialogId, parent, forForm);
}

void CContactAnimalsTextFormType::AfterLoadForm(CRecordRegister*, CFormBase* form, int formSet, const char*)
{
    if (auto* text = dynamic_cast<CTextForm*>(form)) {
        text->m_strText = BuildContactAnimalsFormText(formSet, kContactNameReference);
        text->m_settings.m_nMaxLineLength = 0;
    }
}

void CContactAnimalsTextFormType::LoadFormFromConfigureDlg(int flags, CRecordRegister* owner, CFormBase* form,
                                                           CFormConfigureDialog* dialog, const char* data)
{
    CTextFormType::LoadFormFromConfigureDlg(flags, owner, form, dialog, data);
    // The dialog's settings were copied over the built-in form's: the title stays the
    // user's, the lines stay unwrapped.
    if (!(flags & 1))
        if (auto* text = dynamic_cast<CTextForm*>(form))
            text->m_settings.m_nMaxLineLength = 0;
}

void RegisterContactAnimalsFormTypes(CRecordTypeForms& table, const char* textFormTitle)
{
    auto* document = new CContactAnimalsFormType;
    table.AddFormSetToCategory(document);
    auto* text = new CContactAnimalsTextFormType(textFormTitle);
    table.AddFormSetToCategory(text);
    const CString entry = CRecordTypeForms::JoinFieldSpec("", "", kLandscape, 0, "", "");
    for (int relation = 0; relation < kContactAnimalsRelationCount; ++relation) {
        for (int sortKey = 0; sortKey < kContactAnimalsSortKeyCount; ++sortKey) {
            const int style = relation + kContactAnimalsRelationCount * sortKey;
            const CString caption = ContactAnimalsStyleCaption(style);
            table.AddFormSet(document, style, caption, entry);
            table.AddFormSet(text, style, caption, entry);
        }
    }
    for (CRecordFormType* type : {static_cast<CRecordFormType*>(document), static_cast<CRecordFormType*>(text)}) {
        table.SetFormSetCaption(type, "~Animals~ - Owned By - By Name", "~Animals~ Owned By", FALSE);
        table.SetFormSetCaption(type, "~Animals~ - Bred By - By Name", "~Animals~ Bred By", FALSE);
    }
}
