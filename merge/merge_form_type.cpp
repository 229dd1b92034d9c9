#include "merge/merge_form_type.h"

#include "forms/model/box_rules.h"
#include "forms/model/document_form.h"
#include "forms/types/animal_form_types.h"
#include "forms/types/merge_form_registration.h"
#include "merge/merge_page_box.h"
#include "store/fields/record_type_forms.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"

IMPLEMENT_DYNAMIC(CMergeFormType, CDocumentFormType)

namespace {

void RegisterMergeFormType(CRecordTypeForms& forms, int firstOptionValue)
{
    auto* type = new CMergeFormType(kMergeFormTypeName);
    forms.AddFormSetToCategory(type);
    AddMergePageCountEntries(type, kMergeFormMaxPages, firstOptionValue, forms);
}

// The animal kind's row of its form types.
void RegisterAnimalMergeFormType(CRecordTypeForms& animalForms)
{
    RegisterMergeFormTypeFor(animalForms, 0);
}

} // namespace

CMergeFormType::CMergeFormType(const char* name)
{
    m_strTypeName = name ? name : "";
    if (m_strMenuCaption.IsEmpty())
        m_strMenuCaption = m_strTypeName;
    m_nCategory = kMergeFormTypeCode;
    AddBuiltInForm(kMergeFixedFormName, BuildFixedFormText(), -1, 1, 1);
    m_nConfigureDialogId = IDD_CONFIGURE_MERGE_FORM;
}

CString CMergeFormType::BuildFixedFormText()
{
    CDocumentForm form;
    form.ResetForm();
    form.m_pageSettings.m_strPrinterConfig = "Default-Portrait";
    // The pages of a ready-made form are printed on the whole paper, not inside the
    // printer's margins.
    form.m_pageSettings.m_nMarginMode = 1;
    int previous = 0;
    for (int page = 1; page <= kMergeFormMaxPages; ++page) {
        auto* box = new CMergePageBox;
        box->m_props.m_strName.Format("Page %d", page);
        box->m_props.m_horizontal.Set(FromStartMargin, CBoxPosition(), 0);
        if (previous == 0)
            box->m_props.m_vertical.Set(FromStartMargin, CBoxPosition(), 0);
        else
            box->m_props.m_vertical.Set(AfterBox, CBoxPosition(), previous);
        // Each box is one page: the whole printable page, so that page n of the form is
        // the box "Page n" and fields can be placed anywhere on it.
        box->m_props.m_width = StandardBoxPosition(100);
        box->m_props.m_height = StandardBoxPosition(100);
        form.AddBox(box);
        previous = box->m_props.m_nId;
    }
    return form.GetSettingsString();
}

void CMergeFormType::AfterLoadForm(CRecordRegister* owner, CFormBase* form, int formSet, const char*)
{
    if (CRecord* record = owner ? owner->m_pPrototype : nullptr)
        record->AdjustMergeForm(form, formSet, 0);
    // The entry "n pages" carries the first option value + n - 1.
    TrimMergeFormPages(form, formSet - m_nFirstPageOption);
}

void AddMergePageCountEntries(CMergeFormType* type, int maximum, int firstOptionValue, CRecordTypeForms& forms)
{
    if (!type)
        return;
    type->m_nFirstPageOption = firstOptionValue;
    for (int n = 1; n <= maximum; ++n) {
        CString caption;
        if (n == 1)
            caption = "1 page";
        else
            caption.Format("%d pages", n);
        forms.AddFormSet(type, firstOptionValue + n - 1, caption, nullptr);
    }
}

void InstallMergeFormType()
{
    SetMergeFormTypeRegistration(RegisterMergeFormType);
    SetAnimalFormTypeRegistration(kAnimalMergeRow, RegisterAnimalMergeFormType);
}
