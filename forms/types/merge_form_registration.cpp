#include "forms/types/merge_form_registration.h"

#include "forms/model/document_form.h"
#include "forms/types/form_type.h"
#include "store/fields/field_table.h"
#include "store/registers/record_register.h"

#include <memory>

namespace {

MergeFormTypeRegistration& Registration()
{
    static MergeFormTypeRegistration registration = nullptr;
    return registration;
}

} // namespace

BOOL SetMergeFormTypeRegistration(MergeFormTypeRegistration registration)
{
    if (!registration)
        return FALSE;
    if (Registration())
        return Registration() == registration;
    Registration() = registration;
    return TRUE;
}

void RegisterMergeFormTypeFor(CRecordTypeForms& forms, int firstOptionValue)
{
    if (Registration() && !forms.FindFormType(0, kMergeFormTypeName))
        Registration()(forms, firstOptionValue);
}

void TrimMergeFormPages(CObject* form, int count)
{
    auto* document = dynamic_cast<CDocumentForm*>(form);
    if (!document)
        return;
    const long long keep = count < 0 ? 1 : static_cast<long long>(count) + 1;
    while (document->GetBoxCount() > keep) {
        CFormBox* last = document->GetBox(document->GetBoxCount() - 1);
        if (!document->RemoveBox(last))
            break;
    }
}

BOOL MakeMergeFormDefinition(CRecordRegister* reg, int pages, CString& definition)
{
    definition.Empty();
    if (!reg || !reg->m_pFieldTable || pages < 1 || pages > kMergeFormMaxPages)
        return FALSE;
    const CFieldTable& table = *reg->m_pFieldTable;
    CFormType* type = nullptr;
    for (int i = 0; i < table.GetFormTypeCount(0) && !type; ++i) {
        auto* candidate = dynamic_cast<CFormType*>(table.GetFormType(0, i));
        if (candidate && candidate->GetFormTypeName() == kMergeFormTypeName)
            type = candidate;
    }
    if (!type)
        return FALSE;
    // The entry of that many pages carries the option value the record type trims by.
    CString caption;
    if (pages == 1)
        caption = "1 page";
    else
        caption.Format("%d pages", pages);
    CDWordArray options;
    CStringArray names;
    table.GetFormSetsOfType(type, options, names);
    int option = -1;
    for (int i = 0; i < names.GetSize(); ++i)
        if (names[i] == caption)
            option = int(options[i]);
    if (option < 0)
        return FALSE;
    std::unique_ptr<CFormBase> form(type->CreateForm());
    if (!form)
        return FALSE;
    type->LoadBuiltInForm(0, reg, form.get(), CFormChoice(kMergeFixedFormName, option), nullptr);
    form->SaveToString(definition);
    return !definition.IsEmpty();
}
