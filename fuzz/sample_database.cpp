/*
 * Builds fixed, in-memory test data: an empty or filled main database, and sort orders and
 * criteria over the animal fields. The filled one starts from the empty one, adds its animals
 * first, then hangs an index, the last searches and the favourites on the animal register, reusing
 * the same order and criteria objects. The nested builders need no database, as they make their
 * keys and matches directly.
 */
#include "fuzz/sample_database.h"

#include "animals/animal_record.h"
#include "database/search/record_search.h"
#include "store/fields/field_modes.h"
#include "store/indexes/column_def.h"
#include "store/indexes/record_index.h"
#include "store/kinds/date/date_field_roles.h"
#include "store/kinds/flag/flag_field_roles.h"
#include "store/kinds/link/link_field_roles.h"
#include "store/kinds/text/text_field_roles.h"
#include "store/kinds/text/text_field_rules.h"
#include "store/fields/field_value.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/roles/compare_operators.h"

namespace {

CRecord* AddAnimal(CRecordRegister& reg, const char* name, LONG sex, const DateValue& born)
{
    CRecord* r = reg.AddNewRecord();
    r->SetTextField(kAnimalFieldName, name);
    r->SetFlagField(kAnimalFieldSex, sex);
    r->SetDate(kAnimalFieldDateOfBirth, born);
    return r;
}

CDateMatch* BornSince(int year)
{
    auto* since = new CDateMatch(kAnimalFieldDateOfBirth);
    since->m_nMode = kModeSpecific;
    since->m_nOperator = OperatorGreaterOrEqual;
    // The bound is 1 January and the operator includes it, so the whole of the given year counts:
    // 2016 takes in 1 January 2016.
    since->m_date = DateValue(year, 1, 1);
    return since;
}

CTextMatch* NameMatch(const char* pattern, DWORD flags)
{
    auto* named = new CTextMatch(kAnimalFieldName);
    named->m_nMode = kModeSpecific;
    named->m_strPattern = pattern;
    named->m_nFlags = flags;
    return named;
}

} // namespace

std::unique_ptr<CMainDatabaseDoc> MakeEmptyDatabase()
{
    auto doc = std::make_unique<CMainDatabaseDoc>();
    // The sample database is made through here too, so it is in the same mode.
    doc->SetSourceMode(TRUE);
    return doc;
}

std::unique_ptr<CMainDatabaseDoc> MakeSampleDatabase()
{
    auto doc = MakeEmptyDatabase();
    CRecordRegister& reg = doc->GetMainRegister(kRegAnimal);
    CRecord* tilly = AddAnimal(reg, "Tilly", kSexFemale, DateValue(2019, 4, 2));
    // Zero day here, and zero month and day for Aster below, put incomplete dates beside full
    // ones.
    CRecord* bramble = AddAnimal(reg, "bramble", kSexMale, DateValue(2017, 1, 0));
    CRecord* aster = AddAnimal(reg, "Aster", kSexFemale, DateValue(2021, 0, 0));
    // Links hold record numbers, so both parents must have been added before this.
    aster->SetLink(kAnimalFieldMother, DWORD(tilly->m_nRecordNumber));
    aster->SetLink(kAnimalFieldFather, DWORD(bramble->m_nRecordNumber));
    AddAnimal(reg, "Corin", kSexMale, DateValue(2015, 6, 30));

    CSortOrder order = SampleSortOrder(reg);
    CSelectionCriteria young;
    // With the bound 1 January 2016, Tilly (2019) meets this condition and Corin (30 June 2015)
    // doesn't.
    young.AddCondition(BornSince(2016));
    reg.AddIndex(std::make_unique<CRecordIndex>("#0", "Young Stock", &reg, order, young, FALSE, FALSE, 36), 0);

    CRegisterSearches& searches = CRegisterSearches::Of(reg);
    const CSelectionCriteria powerFind = SampleCriteria(reg, CSelectionCriteria::kRelaxed);
    searches.KeepPowerFindCriteria(reg, powerFind);
    // The lower-case pattern differs from the stored "Corin", so the match relies on the
    // ignore-case flag. The callee gets a reference, and this match is deleted when the function
    // returns.
    std::unique_ptr<CTextMatch> find(NameMatch("corin", TEXT_MATCH_EXACT | TEXT_MATCH_IGNORE_CASE));
    searches.KeepFindCondition(reg, *find);
    CColumnDefList columns;
    MakeColumnDefList(columns, {kAnimalFieldName, kAnimalFieldDateOfBirth});
    searches.AddFavourite(reg, FALSE, "Young ones", young, &order, &columns);
    // Null order and columns here, against real ones above, give the saved lists both forms.
    searches.AddFavourite(reg, TRUE, "B names", powerFind, nullptr, nullptr);
    doc->m_autoCompletionTerms.Add("Champion");
    doc->m_namedTexts.SetAt("Kennel", "Quenmar");
    return doc;
}

CSortOrder SampleSortOrder(CRecordRegister& reg)
{
    CSortOrder order;
    order.AddFieldKey(reg, kAnimalFieldDateOfBirth, FALSE);
    order.AddFieldKey(reg, kAnimalFieldName, TRUE);
    order.AddFieldKey(reg, kAnimalFieldSex, TRUE);
    order.AddFieldKey(reg, kAnimalFieldMother, TRUE);
    return order;
}

CSelectionCriteria SampleCriteria(CRecordRegister& reg, int mode)
{
    CSelectionCriteria criteria;
    criteria.m_nMode = mode;
    criteria.AddCondition(NameMatch("b", TEXT_MATCH_LEFT | TEXT_MATCH_IGNORE_CASE));
    criteria.AddCondition(BornSince(2010));
    // The conditions of the sex and the mother as their fields make them.
    for (int field : {kAnimalFieldSex, kAnimalFieldMother}) {
        CFieldMatch* match = reg.GetPrototypeValue(field)->CreateMatch(field, &reg, FALSE);
        if (auto* sex = dynamic_cast<CFlagMatch*>(match))
            sex->m_nValue = kSexFemale;
        if (auto* link = dynamic_cast<CDynamicLinkMatch*>(match))
            link->m_nRecord = 0;
        // Added whichever cast succeeded; a match of another type keeps the values its field gave
        // it.
        criteria.AddCondition(match);
    }
    return criteria;
}

CSortOrder NestedLinkOrder(int depth)
{
    CFieldSortKey* key = new CTextSortKey(kAnimalFieldName);
    // Each turn wraps the key made so far, so depth 0 leaves the plain name key and depth 2 gives
    // mother, mother, name.
    for (int i = 0; i < depth; ++i)
        key = new CLinkSortKey(kAnimalFieldMother, key);
    CSortOrder order;
    order.AddKey(key);
    return order;
}

CSelectionCriteria NestedLinkCriteria(int depth)
{
    CFieldMatch* match = NameMatch("A", TEXT_MATCH_LEFT);
    for (int i = 0; i < depth; ++i) {
        auto* link = new CLinkMatch(kAnimalFieldMother);
        // The inner match hangs on the new link, so only the outermost one is added to the
        // criteria below.
        link->m_pCondition = match;
        match = link;
    }
    CSelectionCriteria criteria;
    criteria.AddCondition(match);
    return criteria;
}
