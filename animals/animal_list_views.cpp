// The standard indexes of the animal register: the main list "By name", the search results
// index and the lists by father and by mother. Each is added only when the register does not
// hold an index of that key, so a list the user redefined keeps the user's definition; the
// title of the search results is set again on every call.
#include "animals/animal_record.h"
#include "database/selection_criteria.h"
#include "database/sort_order.h"
#include "store/fields/field_table.h"
#include "store/indexes/record_index.h"
#include "store/registers/record_register.h"
#include "values/terms_service.h"

#include <initializer_list>
#include <memory>

namespace {

constexpr int kListViewKind = 35;
constexpr int kSearchResultsKind = 37;

// The columns among ids that the animal kind has, in the order given.
CColumnDefList AnimalColumns(const CRecordRegister& reg, std::initializer_list<int> ids)
{
    CColumnDefList columns;
    for (int id : ids)
        if (reg.m_pFieldTable && reg.m_pFieldTable->m_fieldIds.IndexOf(id) >= 0)
            columns.Add(CColumnDef(id));
    return columns;
}

void CreateIndex(CRecordRegister& reg, const char* key, const char* title, std::initializer_list<int> sortFields,
                 BOOL relaxed, std::initializer_list<int> columnIds, int kind)
{
    if (reg.GetIndex(key))
        return;
    CSortOrder order;
    for (int field : sortFields)
        order.AddFieldKey(reg, field, TRUE);
    CSelectionCriteria criteria;
    criteria.m_nMode = relaxed ? CSelectionCriteria::kRelaxed : CSelectionCriteria::kRestrictive;
    const CColumnDefList columns = AnimalColumns(reg, columnIds);
    reg.AddIndex(std::make_unique<CRecordIndex>(key, ExpandedTerms(title), &reg, order, criteria, FALSE, TRUE, kind,
                                                &columns),
                 0);
}

} // namespace

void CAnimalRecord::CreateStandardIndexes(CRecordRegister* reg)
{
    if (!reg)
        return;
    CreateIndex(*reg, "", "By name", {kAnimalFieldName}, TRUE,
                {kAnimalFieldName, kAnimalFieldSex, kAnimalFieldShortTitle, kAnimalFieldDateOfBirth,
                 kAnimalFieldFather, kAnimalFieldMother},
                kListViewKind);
    CreateIndex(*reg, "subset", "Search Results", {kAnimalFieldName}, FALSE,
                {kAnimalFieldShortTitle, kAnimalFieldName}, kSearchResultsKind);
    if (CRecordIndex* subset = reg->GetIndex("subset"))
        subset->m_strDescription = "Search Results";
    CreateIndex(*reg, "father", "By ~father~", {kAnimalFieldFather, kAnimalFieldName}, TRUE,
                {kAnimalFieldFather, kAnimalFieldShortTitle, kAnimalFieldName}, kListViewKind);
    CreateIndex(*reg, "mother", "By ~mother~", {kAnimalFieldMother, kAnimalFieldName}, TRUE,
                {kAnimalFieldMother, kAnimalFieldShortTitle, kAnimalFieldName}, kListViewKind);
}
