/*
 * Offers the polygenic familial analysis as document and text forms and writes the computed field
 * behind them. The forms take their text from the prototype record when they are loaded. For the
 * field, GetPolygenicFamilialAnalysis reads the relation and category, and
 * WritePolygenicFamilialAnalysis collects the relatives, removes repeats and passes the record
 * numbers to the polygene statistics. A parent that the relation needs but that is not set ends
 * the work with a short message instead.
 */
#include "genetics/analyses/polygenic_familial.h"

#include "animals/animal_services.h"
#include "animals/genetics_form_texts.h"
#include "forms/model/document_form.h"
#include "genetics/rules/polygene_statistics.h"
#include "store/fields/record_type_forms.h"
#include "store/records/record.h"
#include "store/records/record_number_array.h"
#include "store/registers/record_register.h"
#include "values/dates/date_value.h"
#include "values/terms_service.h"

#include <unordered_set>

#include <vector>

IMPLEMENT_DYNAMIC(CPolygenicFamilialFormType, CAnalysisDocumentFormType)
IMPLEMENT_DYNAMIC(CPolygenicFamilialTextFormType, CAnalysisTextFormType)

namespace {

const char kTypeName[] = "Polygenic Familial Analysis";
// Marks a parent that is not set. Callers must pass exactly this value, as 0 would be taken for a
// record number.
constexpr DWORD kNoParent = 0x100000;

// The entries carry no data.
CString EntryText(CRecordRegister* owner, CFormBase* form, int formSet)
{
    const CRecord* prototype = owner ? owner->m_pPrototype : nullptr;
    return prototype && form ? prototype->GetPolygenicFormText(form->GetFormKind(), formSet, 0) : CString();
}

} // namespace

CPolygenicFamilialFormType::CPolygenicFamilialFormType()
    : CAnalysisDocumentFormType(kTypeName, kPolygenicFamilialFormTypeCode)
{
    // The group text: the menus' caption of the type, which its forms' short captions begin with.
    m_strMenuCaption = "Genetics - Document Forms";
    m_strSingular = m_strMenuCaption;
}

// The cast leaves a null form or one of another class unchanged. The data argument goes unnamed
// because these entries are registered with an empty one.
void CPolygenicFamilialFormType::AfterLoadForm(CRecordRegister* owner, CFormBase* form, int formSet, const char*)
{
    if (auto* document = dynamic_cast<CDocumentForm*>(form))
        document->SetTextBoxText(EntryText(owner, form, formSet));
}

CPolygenicFamilialTextFormType::CPolygenicFamilialTextFormType(const char* textFormValue)
    : CAnalysisTextFormType(kTypeName, kPolygenicFamilialFormTypeCode, textFormValue)
{
    m_strMenuCaption = "Genetics";
    m_strSingular = m_strMenuCaption;
}

// Terms are expanded here because the result is stored directly as the form's text.
void CPolygenicFamilialTextFormType::AfterLoadForm(CRecordRegister* owner, CFormBase* form, int formSet,
                                                   const char*)
{
    if (auto* text = dynamic_cast<CTextForm*>(form))
        text->m_strText = ExpandedTerms(EntryText(owner, form, formSet));
}

void RegisterPolygenicFamilialEntry(CRecordTypeForms& table, CPolygenicFamilialFormType* document,
                                    CPolygenicFamilialTextFormType* text, int index, const char* caption)
{
    table.AddFormSet(document, index, caption, "");
    table.AddFormSet(text, index, caption, "");
}

// The types go into the table first, then the entries, then the short captions that refer to those
// entries. The same siblingWording must be used for entries and short captions, since the
// relation's caption is part of the text by which an entry is found.
void RegisterPolygenicFamilialForms(CRecordTypeForms& table, const char* textFormValue, BOOL siblingWording)
{
    auto* document = new CPolygenicFamilialFormType;
    table.AddFormSetToCategory(document);
    auto* text = new CPolygenicFamilialTextFormType(textFormValue);
    table.AddFormSetToCategory(text);
    for (int index = 0; index < kPolygenicFamilialEntryCount; ++index)
        RegisterPolygenicFamilialEntry(table, document, text, index,
                                       PolygenicFamilialEntryCaption(index, siblingWording));
    // Full, half, all, father-side and mother-side siblings over all polygenes.
    for (int relation : {1, 5, 2, 3, 4}) {
        const CString r = PolygenicFamilialRelationCaption(relation, siblingWording);
        // This has to equal the caption the entry was registered with, from the type name through
        // the relation to the words for all polygenes.
        const CString entry = CString(kTypeName) + " - " + r + " - ~All~ ~Polygenes~";
        const CString caption = "Polygenic Analysis - " + r;
        table.SetFormSetCaption(document, entry, caption, FALSE);
        table.SetFormSetCaption(text, entry, caption, FALSE);
    }
}

// The parameters are reset even when the name is another field's. A relation of 5 is taken, while
// 6 leaves the default of 1, full siblings.
BOOL GetPolygenicFamilialAnalysis(CPolygenicFamilialParams& params, const char* name, const CStringArray& args)
{
    params.Reset();
    if (CString(name ? name : "").CompareNoCase("PolygenicFamilialAnalysis") != 0)
        return FALSE;
    int value = 0;
    if (args.GetSize() > 0 && ReadFormArgumentInteger(args[0], &value) && value >= 1 && value <= 5)
        params.m_nRelation = value;
    if (args.GetSize() > 1) {
        const CString& a = args[1];
        if (ReadFormArgumentInteger(a, &value)) {
            // A number that is no known category falls back to 1, whatever the failed conversion
            // left behind. Text that is not a number is kept as the names of polygenes, with
            // category 0 as the mark.
            if (!TagCodeToCategory(value, &params.m_nCategory))
                params.m_nCategory = 1;
        } else if (!a.IsEmpty()) {
            params.m_nCategory = 0;
            params.m_strCategoryText = a;
        }
    }
    return TRUE;
}

void WritePolygenicFamilialAnalysis(const CPolygenicFamilialParams& params, CString& out, CRecordRegister& animals,
                                    DWORD father, DWORD mother)
{
    const int relation = params.m_nRelation;
    // The father is tested first: full siblings with neither parent report him.
    if ((relation == SiblingsFull || relation == SiblingsFatherSide) && father == kNoParent) {
        out = ExpandedTerms("~Father~ ~unknown~");
        return;
    }
    // The mother is reached here for full siblings once the father is known to be set. The
    // relations for all and half siblings pass both tests, so they go on to the collection even
    // with a parent unset.
    if ((relation == SiblingsFull || relation == SiblingsMotherSide) && mother == kNoParent) {
        out = ExpandedTerms("~Mother~ ~unknown~");
        return;
    }
    CRecordNumberArray relatives;
    CollectSiblings(relatives, &animals, father, mother, DateValue(), relation);
    // All siblings are the father's children and then the mother's, so their common
    // children come twice: each animal counts once in the statistics.
    std::vector<DWORD> records;
    std::unordered_set<DWORD> seen;
    records.reserve(relatives.GetCount());
    // The insertion succeeds at the first sight of a number, so the order of collection is kept.
    // Children 10, 11, 12 of the father followed by 11, 12, 13 of the mother become 10, 11, 12,
    // 13.
    for (DWORD i = 0; i < relatives.GetCount(); ++i)
        if (seen.insert(relatives.GetAt(i)).second)
            records.push_back(relatives.GetAt(i));
    out = PolygeneAnalysis(animals, records, params.m_nCategory, params.m_strCategoryText);
}
