/*
 * Defines the document and text form types for breedings and registers both with a field table,
 * six form sets each. Registration creates the types and gives each form set its number, name and
 * shared layout specification. When a form is loaded, AfterLoadForm asks the register's prototype
 * record for the text that belongs to the form's kind and form set, and writes it into the form.
 * The two types share a name and a type code and differ in where that text goes.
 */
#include "pedigree_reports/breedings/breedings_form_types.h"

#include "forms/model/document_form.h"
#include "store/fields/field_table.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "values/terms_service.h"

// Each type has a class of its own: the field table tells form sets apart by it.
IMPLEMENT_DYNAMIC(CBreedingsDocumentFormType, CDocumentFormType)
IMPLEMENT_DYNAMIC(CBreedingsTextFormType, CTextFormType)

namespace {

const char kBreedingsName[] = "Breedings";

// The position in this list is the form set's id. Entries 0 and 4 are also used for the captions
// set below, so reordering the list changes which sets get them.
const char* const kFormSetNames[] = {
    "By ~Father~ then ~Mother~ then ~DOB~", "By ~Father~ then ~DOB~ then ~Mother~",
    "By ~Mother~ then ~DOB~ then ~Father~", "By ~Mother~ then ~Father~ then ~DOB~",
    "By ~DOB~ then ~Father~ then ~Mother~", "By ~DOB~ then ~Mother~ then ~Father~",
};

// Without a register or a prototype record the result is empty, and the callers still write it,
// replacing the text the form had.
CString FormTextOf(CRecordRegister* owner, int kind, int formSet)
{
    const CRecord* prototype = owner ? owner->m_pPrototype : nullptr;
    return prototype ? prototype->GetBreedingsFormText(kind, formSet, 0) : CString();
}

} // namespace

CBreedingsDocumentFormType::CBreedingsDocumentFormType()
{
    m_strMenuCaption = "Breedings - Document Forms";
    SetUpGeneratedTextType(kBreedingsName, kBreedingsTypeCode);
}

void CBreedingsDocumentFormType::AfterLoadForm(CRecordRegister* owner, CFormBase* form, int formSet, const char*)
{
    // A form of another class, or a null one, fails the cast and is left alone. The "~" terms go
    // into the box unexpanded here, whereas the text form expands them itself.
    if (auto* document = dynamic_cast<CDocumentForm*>(form))
        document->SetTextBoxText(FormTextOf(owner, form->GetFormKind(), formSet));
}

CBreedingsTextFormType::CBreedingsTextFormType(const char* fixedTitle)
    : CTextFormType(kBreedingsTypeCode, fixedTitle)
{
    m_strMenuCaption = kBreedingsName;
    NameAfter(kBreedingsName);
}

void CBreedingsTextFormType::AfterLoadForm(CRecordRegister* owner, CFormBase* form, int formSet, const char*)
{
    if (auto* text = dynamic_cast<CTextForm*>(form))
        text->m_strText = ExpandedTerms(FormTextOf(owner, form->GetFormKind(), formSet));
}

void CBreedingsTextFormType::LoadFormFromConfigureDlg(int flags, CRecordRegister* owner, CFormBase* form,
                                                      CFormConfigureDialog* dialog, const char* data)
{
    // The base class loads first; setting the line length before this call would let the loaded
    // settings overwrite it.
    CTextFormType::LoadFormFromConfigureDlg(flags, owner, form, dialog, data);
    // With the lowest bit of flags set, the line length stays as the base class left it.
    if (flags & 1)
        return;
    if (auto* text = dynamic_cast<CTextForm*>(form))
        text->m_settings.m_nMaxLineLength = 0;
}

void RegisterBreedingsFormSets(CFieldTable& table, const char* fixedTextTitle)
{
    // Makes a repeated call harmless: the sets are not added a second time to a table that already
    // has the type.
    if (table.FindFormType(0, kBreedingsName))
        return;
    auto* document = new CBreedingsDocumentFormType();
    table.AddFormSetToCategory(document);
    auto* text = new CBreedingsTextFormType(fixedTextTitle);
    table.AddFormSetToCategory(text);
    const CString spec = CFieldTable::JoinFieldSpec("", nullptr, "Default-Portrait", 0, "", nullptr);
    for (int id = 0; id < 6; ++id) {
        table.AddFormSet(document, id, kFormSetNames[id], spec);
        table.AddFormSet(text, id, kFormSetNames[id], spec);
    }
    const bool animal = table.m_nRegisterIndex == 1;
    const char* const opposite = animal ? "By Opposite Parent" : "By ~Father~, ~Mother~, ~DOB~";
    const char* const byDate = animal ? "By ~DOB~" : "By ~DOB~, ~Father~, ~Mother~";
    // The casts give both pointers one common type, without which the braced list would not
    // compile.
    for (CRecordFormType* type : {static_cast<CRecordFormType*>(document), static_cast<CRecordFormType*>(text)}) {
        table.SetFormSetCaption(type, CString("Breedings - ") + kFormSetNames[0], opposite, FALSE);
        table.SetFormSetCaption(type, CString("Breedings - ") + kFormSetNames[4], byDate, FALSE);
    }
}

void RegisterAnimalBreedingsForms(CFieldTable& table)
{
    RegisterBreedingsFormSets(table, "<FullTitledName>");
}
