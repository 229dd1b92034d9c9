/*
 * Offers the gene probabilities entries as document and text forms, fills a loaded form with its
 * text, and reads and answers the computed field that this text ends in. Registration gives the
 * table both types and, with each entry, a number of generations as data, from which the prototype
 * record's template text is chosen when the form is loaded. For the field,
 * GetGeneInheritanceProbabilities first turns the arguments into a parameter set, which
 * ComputeGeneInheritanceProbabilities then hands to the prediction together with the subject. That
 * parameter set is all the two steps share.
 */
#include "genetics/analyses/gene_probability_forms.h"

#include "animals/genetics_form_texts.h"
#include "forms/model/document_form.h"
#include "genetics/rules/gene_inheritance.h"
#include "store/fields/record_type_forms.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "values/terms_service.h"

IMPLEMENT_DYNAMIC(CGeneProbabilitiesFormType, CAnalysisDocumentFormType)
IMPLEMENT_DYNAMIC(CGeneProbabilitiesTextFormType, CAnalysisTextFormType)

namespace {

// Both constructors pass this name, and the entry texts of the short captions below begin with the
// same words, so a change has to reach both places.
const char kTypeName[] = "Gene Probabilities";

// The prototype record supplies the text, so the wording follows the record class. A null owner,
// prototype or form gives an empty text.
CString EntryText(CRecordRegister* owner, CFormBase* form, int formSet, const char* data)
{
    const CRecord* prototype = owner ? owner->m_pPrototype : nullptr;
    return prototype && form ? prototype->GetGeneProbabilitiesFormText(form->GetFormKind(), formSet,
                                                                       GeneProbabilitiesEntryGenerations(data))
                             : CString();
}

// The argument at a position, or null when there are fewer.
const char* Argument(const CStringArray& args, int i)
{
    return i < args.GetSize() ? args[i].GetString() : nullptr;
}

} // namespace

CGeneProbabilitiesFormType::CGeneProbabilitiesFormType()
    : CAnalysisDocumentFormType(kTypeName, kGeneProbabilitiesFormTypeCode)
{
    // The group text: the menus' caption of the type, which its forms' short captions begin with.
    m_strMenuCaption = "Genetics - Document Forms";
    m_strSingular = m_strMenuCaption;
}

// A null form or one of another class fails the cast and stays as it was loaded. The text is
// passed on with its terms unexpanded, while the text form type expands them first.
void CGeneProbabilitiesFormType::AfterLoadForm(CRecordRegister* owner, CFormBase* form, int formSet, const char* data)
{
    if (auto* document = dynamic_cast<CDocumentForm*>(form))
        document->SetTextBoxText(EntryText(owner, form, formSet, data));
}

CGeneProbabilitiesTextFormType::CGeneProbabilitiesTextFormType(const char* textFormValue)
    : CAnalysisTextFormType(kTypeName, kGeneProbabilitiesFormTypeCode, textFormValue)
{
    m_strMenuCaption = "Genetics";
    m_strSingular = m_strMenuCaption;
}

void CGeneProbabilitiesTextFormType::AfterLoadForm(CRecordRegister* owner, CFormBase* form, int formSet,
                                                   const char* data)
{
    if (auto* text = dynamic_cast<CTextForm*>(form))
        text->m_strText = ExpandedTerms(EntryText(owner, form, formSet, data));
}

// Both types must be in the table before entries are added to them. The pointers are used until
// the end of the function and are not deleted here.
void RegisterGeneProbabilityForms(CRecordTypeForms& table, const char* textFormValue)
{
    auto* document = new CGeneProbabilitiesFormType;
    table.AddFormSetToCategory(document);
    auto* text = new CGeneProbabilitiesTextFormType(textFormValue);
    table.AddFormSetToCategory(text);
    for (int index = 0; index < kGeneProbabilityEntryCount; ++index) {
        CStringArray entries;
        // The generation count goes in twice: as the visible suffix and as the data that EntryText
        // reads back. For 4 these are " - 4 G" and "4". Seven counts for each kind make the 294
        // entries of a type.
        for (int generations = 2; generations <= 8; ++generations) {
            CString suffix, count;
            suffix.Format(" - %d G", generations);
            count.Format("%d", generations);
            entries.Add(CRecordTypeForms::JoinFieldSpec("", suffix, "", 0, count, ""));
        }
        const CString specs = CRecordTypeForms::JoinWithSemicolons(entries);
        const CString caption = GeneProbabilitiesEntryCaption(index);
        table.AddFormSet(document, index, caption, specs);
        table.AddFormSet(text, index, caption, specs);
    }
    const struct {
        const char* entry;
        const char* caption;
    } shortCaptions[] = {
        {"Gene Probabilities - ~All~ ~Genes~ - All Allele Permutations - 4 G",
         "Gene Probabilities, All Allele Permutations"},
        {"Gene Probabilities - ~All~ ~Genes~ - Alleles Present - 4 G", "Gene Probabilities, Alleles Present"},
        {"Gene Probabilities - ~All~ ~Genes~ - Heterozygous Alleles - 4 G", "Gene Probabilities, Heterozygous Alleles"},
        {"Gene Probabilities - ~All~ ~Genes~ - Polygenes - 4 G", "Gene Probabilities, Polygenes"},
    };
    // An entry is addressed by its full text, which ends in the suffix built above. If the suffix
    // format changes, these four texts must change with it.
    for (const auto& c : shortCaptions) {
        table.SetFormSetCaption(document, c.entry, c.caption, FALSE);
        table.SetFormSetCaption(text, c.entry, c.caption, FALSE);
    }
}

// The reset comes before the name test, so values from an earlier reference never survive, even
// when the result is FALSE. A first argument of 4 gives four generations, while 17 is outside the
// range and leaves the default of 3.
BOOL GetGeneInheritanceProbabilities(CGeneInheritanceParams& params, const char* name, const CStringArray& args)
{
    params.Reset();
    if (CString(name ? name : "").CompareNoCase("GeneInheritanceProbabilities") != 0)
        return FALSE;
    int value = 0;
    if (const char* a = Argument(args, 0); a && ReadFormArgumentInteger(a, &value) && value >= 1 && value <= 16)
        params.m_nGenerations = value;
    if (const char* a = Argument(args, 1); a && ReadFormArgumentInteger(a, &value) && value >= 1 && value <= 3)
        params.m_nSecond = value;
    if (const char* a = Argument(args, 2)) {
        if (ReadFormArgumentInteger(a, &value)) {
            // The category is set to 1 here so that the result does not depend on what the failed
            // conversion left in it.
            if (!TagCodeToCategory(value, &params.m_nCategory))
                params.m_nCategory = 1;
        } else if (*a) {
            // Text that is not a number names the genes themselves, and category 0 marks that
            // case. An empty text changes nothing.
            params.m_nCategory = 0;
            params.m_strCategoryText = a;
        }
    }
    if (const char* a = Argument(args, 3)) {
        if (ReadFormArgumentInteger(a, &value)) {
            if (value >= 1 && value <= 4)
                params.m_nSelection = value;
        } else if (*a) {
            params.m_nSelection = GENE_SELECT_ALLELES;
            params.m_strAlleleNames = a;
        }
    }
    if (const char* a = Argument(args, 4); a && ReadFormArgumentInteger(a, &value) && value >= 1 && value <= 4)
        params.m_nMeasure = value;
    return TRUE;
}

CString ComputeGeneInheritanceProbabilities(const CGeneInheritanceParams& params, CRecordRegister& animals, int sex,
                                            DWORD record, DWORD father, DWORD mother)
{
    GeneInheritanceSubject subject;
    subject.sex = sex;
    subject.animal = record;
    subject.mother = mother;
    subject.father = father;
    subject.generations = params.m_nGenerations;
    return PredictOffspringGenetics(animals, subject, params.m_nCategory, params.m_strCategoryText,
                                    params.m_nSelection, params.m_strAlleleNames, params.m_nMeasure);
}
