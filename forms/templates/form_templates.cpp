/*
 * Fills a table of form templates row by row and hands it to a record type's forms. The
 * constructor and AddDocumentForm both go through Add, which joins a row's definition pieces and
 * appends one entry to each column, so an index means the same template in all of them. HandTo
 * passes pointers to the columns, not a snapshot, so templates added later change what those
 * pointers lead to.
 */
#include "forms/templates/form_templates.h"

#include "store/fields/record_type_forms.h"

CFormTemplateTable::CFormTemplateTable(std::span<const FormTemplateRow> rows)
{
    for (const FormTemplateRow& row : rows)
        Add(row);
}

void CFormTemplateTable::Add(const FormTemplateRow& row)
{
    CString definition;
    for (const char* piece : row.pieces) {
        if (!piece)
            break;
        definition += piece;
    }
    // The six appends of one template follow each other, so the columns never differ in
    // length.
    m_names.Add(row.name ? row.name : "");
    m_lookupNames.Add(row.lookupName ? row.lookupName : "");
    m_definitions.Add(definition);
    m_categories.Add(row.category);
    m_kinds.Add(row.formKind);
    m_flags.Add(row.flags);
}

void CFormTemplateTable::AddDocumentForm(const char* name, const char* lookupName, const CString& definition,
                                         DWORD category, DWORD flags)
{
    // Zeroing the row leaves pieces[1] null, which ends the joining in Add after the one whole
    // definition. The row only borrows the caller's strings; that is enough because Add finishes
    // before this method returns.
    FormTemplateRow row{};
    row.name = name;
    row.lookupName = lookupName ? lookupName : name;
    row.pieces[0] = definition;
    row.category = category;
    row.formKind = 0;
    row.flags = flags;
    Add(row);
}

void CFormTemplateTable::HandTo(CRecordTypeForms& forms) const
{
    forms.SetBuiltInFormTemplates(&m_names, &m_definitions, &m_categories, &m_kinds, &m_lookupNames, &m_flags);
}

namespace {

const char* const kRegistrationFormNote =
    "NOTE: For ~Litter~ Registration Forms, please switch first to Mating Records. Registration Forms provided with "
    "~Animal~ Records are for single registrations only.";

} // namespace

void HandAnimalFormTemplates(CRecordTypeForms& animalForms, const CFormTemplateTable& templates)
{
    // The animal kind's forms hold these templates once they were handed over.
    if (templates.GetCount() > 0 && animalForms.CountBuiltInFormTemplates(0) > 0)
        return;
    templates.HandTo(animalForms);
    animalForms.AddFormCategory("Show Entry Form", "Show Entry Forms", nullptr, 0);
    animalForms.AddFormCategory("Registration Form", "Registration Forms", kRegistrationFormNote, 0);
    animalForms.AddFormCategory("Stud Card", "Stud Cards", nullptr, 1);
}
