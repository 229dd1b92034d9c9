#include "forms/types/record_details_form_types.h"

#include "forms/model/document_form.h"
#include "forms/types/animal_form_types.h"
#include "forms/ui/configure/configure_form_dlg.h"
#include "store/fields/record_type_forms.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "values/terms_service.h"

#include <iterator>

// Each type has a class of its own: the field table tells form sets apart by it.
IMPLEMENT_DYNAMIC(CRecordDetailsDocumentFormType, CDocumentFormType)
IMPLEMENT_DYNAMIC(CRecordDetailsTextFormType, CTextFormType)

namespace {

const char kRecordDetailsName[] = "Record Details";

// The loader's data takes no part in the details a record type writes.
CString DetailsTextOf(CRecordRegister* owner, int kind, int formSet)
{
    const CRecord* prototype = owner ? owner->m_pPrototype : nullptr;
    return prototype ? prototype->GetDetailsFormText(kind, formSet, 0) : CString();
}

void AddSets(CRecordTypeForms& forms, CRecordFormType* type, const RecordDetailsFormSet* sets, int count)
{
    // Each set offers the type's "Fixed" form as a standard form, "Record Details - <set>".
    const CString fixedForm = CRecordTypeForms::JoinFieldSpec("", "", nullptr, 0, nullptr, nullptr);
    for (int i = 0; i < count; ++i)
        forms.AddFormSet(type, sets[i].number, sets[i].name, fixedForm);
    for (int i = 0; i < count; ++i)
        forms.SetFormSetCaption(type, CString("Record Details - ") + sets[i].name, sets[i].name, FALSE);
}

// The animal's sections, numbered as the animal writes them.
const RecordDetailsFormSet kAnimalDocumentSets[] = {
    {0, "General"},       {1, "~Breed~"},    {2, "Genetics"},   {3, "Health"},
    {4, "Transfer"},      {5, "Admin"},      {6, "All Details"}, {7, "Notes"},
    {8, "User Defined Fields"}, {9, "Picture #1"}, {10, "Picture #2"}, {11, "Picture #3"},
    {12, "Picture #4"},   {13, "All Pictures"},
};
// The text forms have no pictures.
constexpr int kAnimalTextSetCount = 9;

} // namespace

CRecordDetailsDocumentFormType::CRecordDetailsDocumentFormType()
{
    SetUpGeneratedTextType(kRecordDetailsName, kRecordDetailsTypeCode);
    m_nConfigureDialogId = IDD_CONFIGURE_FORM_NO_LAYOUT;
}

void CRecordDetailsDocumentFormType::AfterLoadForm(CRecordRegister* owner, CFormBase* form, int formSet,
                                                   const char*)
{
    auto* document = dynamic_cast<CDocumentForm*>(form);
    if (!document)
        return;
    document->SetTextBoxText(DetailsTextOf(owner, form->GetFormKind(), formSet));
    document->MarkTextBox();
}

CRecordDetailsTextFormType::CRecordDetailsTextFormType(const char* fixedTitle)
    : CTextFormType(kRecordDetailsTypeCode, fixedTitle)
{
    m_strMenuCaption = "Record Details - Text Forms";
    NameAfter(kRecordDetailsName);
}

void CRecordDetailsTextFormType::AfterLoadForm(CRecordRegister* owner, CFormBase* form, int formSet,
                                               const char*)
{
    if (auto* text = dynamic_cast<CTextForm*>(form))
        text->m_strText = ExpandedTerms(DetailsTextOf(owner, form->GetFormKind(), formSet));
}

void RegisterRecordDetailsDocumentForms(CRecordTypeForms& forms, const RecordDetailsFormSet* sets, int count)
{
    if (forms.FindFormType(0, kRecordDetailsName))
        return;
    auto* type = new CRecordDetailsDocumentFormType();
    forms.AddFormSetToCategory(type);
    AddSets(forms, type, sets, count);
}

void RegisterRecordDetailsTextForms(CRecordTypeForms& forms, const char* fixedTitle, const RecordDetailsFormSet* sets,
                                    int count)
{
    if (forms.FindFormType(1, kRecordDetailsName))
        return;
    auto* type = new CRecordDetailsTextFormType(fixedTitle);
    forms.AddFormSetToCategory(type);
    AddSets(forms, type, sets, count);
}

void RegisterAnimalRecordDetailsForms(CRecordTypeForms& animalForms)
{
    RegisterRecordDetailsDocumentForms(animalForms, kAnimalDocumentSets, int(std::size(kAnimalDocumentSets)));
}

void RegisterAnimalRecordDetailsTextForms(CRecordTypeForms& animalForms)
{
    RegisterRecordDetailsTextForms(animalForms, "<FullTitledName>", kAnimalDocumentSets, kAnimalTextSetCount);
}
