/*
 * Keeps a form type's built-in forms in name-keyed tables and turns a chosen one into a loaded
 * form or its definition text. The tables fill on first need: EnsureBuiltInForms calls the type's
 * PopulateBuiltInForms, which adds forms through AddBuiltInForm. LoadBuiltInForm and the flagged
 * listing ensure this themselves, while the const lookups read the tables as they stand and find
 * nothing before the first fill.
 */
#include "forms/types/form_type.h"

#include "values/terms_service.h"

namespace {

CString ExpandedName(const char* name)
{
    CString expanded;
    ExpandTerms(name ? name : "", expanded, nullptr, nullptr, '~', '~', static_cast<const char*>(nullptr));
    return expanded;
}

} // namespace

CFormType::CFormType()
{
    SetDefaults();
}

CFormType::~CFormType() = default;

void CFormType::AfterLoadForm(CRecordRegister*, CFormBase*, int, const char*)
{
}

void CFormType::PopulateBuiltInForms()
{
}

void CFormType::SetDefaults()
{
    m_defaultChoice = CFormChoice();
    // The two flag tables are not cleared; left-over flags do not show, since the listings walk
    // m_texts and adding a name again overwrites its flags.
    m_texts.RemoveAll();
    m_categories.RemoveAll();
    m_strTypeName.Empty();
    m_strWizardTitle = "%sWizard";
    m_strSingular = "Form";
    m_strPlural = "Forms";
    m_nCategory = -1;
}

void CFormType::EnsureBuiltInForms()
{
    if (m_texts.IsEmpty())
        PopulateBuiltInForms();
}

void CFormType::AddBuiltInForm(const char* name, const char* definition, int category, int menuFlag, int allSetsFlag)
{
    const CString expanded = ExpandedName(name);
    // m_nCategory is read now, so a type has to set its category before it adds its forms.
    if (category == -1)
        category = int(m_nCategory);
    // A name added twice replaces the earlier form and keeps its place in the walk order.
    m_texts.Set(expanded, CString(definition ? definition : ""));
    m_categories.Set(expanded, LONG(category));
    m_menuFlags.Set(expanded, menuFlag);
    m_allSetsFlags.Set(expanded, allSetsFlag);
    if (m_defaultChoice.m_strName.IsEmpty())
        m_defaultChoice.m_strName = expanded;
}

void CFormType::LoadBuiltInForm(int flags, CRecordRegister* owner, CFormBase* form, const CFormChoice& choice,
                                const char* data)
{
    EnsureBuiltInForms();
    // A name the type does not hold gives the form the type's own category.
    const LONG* category = m_categories.Find(choice.m_strName);
    form->SetCategory(category ? *category : m_nCategory);
    if (flags & 1)
        return;
    // An unknown name is loaded as an empty text, and AfterLoadForm still runs.
    const CString* text = m_texts.Find(choice.m_strName);
    form->LoadFromString(text ? static_cast<const char*>(*text) : "");
    AfterLoadForm(owner, form, choice.m_nIndex, data);
}

void CFormType::ListFlaggedBuiltInForms(CStringArray& names, CDWordArray& values)
{
    names.RemoveAll();
    values.RemoveAll();
    EnsureBuiltInForms();
    m_texts.ForEach([&](const CString& name, const CString&) {
        const int* menu = m_menuFlags.Find(name);
        if (!menu || !*menu)
            return;
        const int* allSets = m_allSetsFlags.Find(name);
        names.Add(name);
        values.Add(DWORD(allSets ? *allSets : 0));
    });
}

CString CFormType::GetWizardTitle(BOOL forForm) const
{
    // The untouched default pattern would leave a bare "Wizard" for a form, so it has fixed
    // titles.
    if (m_strWizardTitle == "%sWizard")
        return forForm ? "Form Wizard" : "Template Wizard";
    // The pattern is the type's own, with one "%s" for the word that tells templates apart.
    CString title = m_strWizardTitle;
    // For "Pedigree %sWizard" a form gets "Pedigree Wizard" and a template "Pedigree Template
    // Wizard".
    title.Replace("%s", forForm ? "" : "Template ");
    return title;
}

CString CFormType::NamedWizardTitle(const char* name)
{
    CString pattern = name ? name : "";
    pattern += " %sWizard";
    return pattern;
}

void CFormType::MakeFormText(int flags, CRecordRegister* owner, CFormConfigureDialog* dialog, CString& text,
                             LONG& category, const char* data)
{
    // A temporary form takes the dialog's choice, is written out as text and is deleted below;
    // with flags bit 0 the text stays empty.
    CFormBase* form = CreateForm();
    text.Empty();
    LoadFormFromConfigureDlg(flags, owner, form, dialog, data);
    if (!(flags & 1))
        form->SaveToString(text);
    category = form->GetCategory();
    delete form;
}

BOOL CFormType::GetBuiltInText(const char* name, CString& text) const
{
    const CString* found = m_texts.Find(CString(name ? name : ""));
    text = found ? *found : CString();
    return found != nullptr;
}

BOOL CFormType::GetBuiltInCategory(const char* name, LONG& category) const
{
    const LONG* found = m_categories.Find(CString(name ? name : ""));
    // A miss still gives the type's own category, so only the return value tells whether the name
    // is held.
    category = found ? *found : m_nCategory;
    return found != nullptr;
}

void CFormType::ListBuiltInFormNames(CStringArray& names) const
{
    names.RemoveAll();
    m_texts.ForEach([&](const CString& name, const CString&) { names.Add(name); });
}

int CFormType::GetBuiltInFormCount() const
{
    int count = 0;
    m_texts.ForEach([&](const CString&, const CString&) { ++count; });
    return count;
}
