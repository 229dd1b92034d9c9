// The searches for an animal's relatives and the records about it: which index, which
// conditions and which title each kind gives, when a search is unavailable, that parents are
// matched by name with case ignored, the litter mates' index, and the Search and Tag
// commands over them.
#include "animals/related/animal_related_searches.h"
#include "database/indexes/selection_criteria.h"
#include "records/common/record_commands.h"
#include "shell/record_types.h"
#include "store/indexes/record_index.h"
#include "store/kinds/date/date_field_roles.h"
#include "store/kinds/link/link_field_roles.h"
#include "store/kinds/text/text_field_roles.h"
#include "store/records/record_number_array.h"
#include "tests/animals/entry_page_fixture.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using entrypages::EntryPageTest;

// Checks how an animal's relatives are searched for, from the bare description of a search up to
// the commands that use it. GetAnimalRelatedLists gives the register, index key, title and
// conditions of a kind, which Describe turns into text; GetRelatedSearch and GetRelatedRecords
// then work on the open database. Parents are matched by name, not by record number, so the tests
// build small families through Born and MakeLitter in which names, dates or parents differ in one
// respect. A search also finds the animal it starts from, and the commands have to discount it.
class RelatedSearches : public EntryPageTest {
protected:
    DWORD Born(const char* name, LONG sex, DWORD father, DWORD mother, const DateValue& born)
    {
        const DWORD n = Add(name, sex, father, mother);
        m_doc->BeginChanges(0);
        CRecord* clone = Animals().BeginRecordChange(LONG(n));
        clone->SetDate(kAnimalFieldDateOfBirth, born);
        Animals().EndRecordChange(clone, TRUE);
        m_doc->CommitChanges(TRUE, nullptr);
        return n;
    }
    CAnimalRecord& Animal(DWORD n) { return *dynamic_cast<CAnimalRecord*>(Animals().GetRecord(LONG(n))); }
    // The names the kind's search finds for the animal, in index order; "unavailable"
    // when there is no search.
    std::string Found(DWORD n, int kind)
    {
        // An empty result and "unavailable" are different answers: the first is a search that ran
        // and found nothing, the second a kind that could not be searched at all.
        CRecordNumberArray related;
        CRecordIndex* index = nullptr;
        CString caption;
        if (!Animal(n).GetRelatedRecords(kind, related, index, caption))
            return "unavailable";
        std::string s;
        for (DWORD i = 0; i < related.GetCount(); ++i)
            s += (i ? "," : "") + NameOf(related.GetAt(i));
        return s;
    }
    // A litter: Rex x Bella, born 3 May 2024: Ash, Birch (and Kessa, the subject).
    void MakeLitter()
    {
        m_rex = Add("Rex", kSexMale);
        m_bella = Add("Bella", kSexFemale);
        m_kessa = Born("Kessa", kSexFemale, m_rex, m_bella, DateValue(2024, 5, 3));
        m_ash = Born("Ash", kSexMale, m_rex, m_bella, DateValue(2024, 5, 3));
        m_birch = Born("Birch", kSexFemale, m_rex, m_bella, DateValue(2024, 5, 3));
    }
    DWORD m_rex = N, m_bella = N, m_kessa = N, m_ash = N, m_birch = N;
};

// The link field and the name the condition looks for; "date" for a date condition.
std::string Describe(const CSelectionCriteria& criteria)
{
    std::string s;
    for (int i = 0; i < criteria.GetConditionCount(); ++i) {
        const CFieldMatch* m = criteria.GetCondition(i);
        if (i)
            s += ";";
        if (const auto* link = dynamic_cast<const CLinkMatch*>(m)) {
            const auto* name = dynamic_cast<const CTextMatch*>(link->m_pCondition);
            s += std::to_string(link->m_nFieldId) + "=" + (name ? name->m_strPattern.GetString() : "?");
            // The usual condition, flags 4 on the animal's name field, stays unmarked, giving
            // "28=Kessa". Any other flags or field add a suffix, so the comparison with the
            // expected text fails.
            if (name && (name->m_nFlags != 4 || name->m_nFieldId != kAnimalFieldName))
                s += "(flags " + std::to_string(name->m_nFlags) + ")";
        } else if (const auto* date = dynamic_cast<const CDateMatch*>(m)) {
            // Numbers are not padded: 3 May 2024 on field 30 reads "30=2024-5-3".
            s += std::to_string(date->m_nFieldId) + "=" + std::to_string(date->m_date.year) + "-" +
                 std::to_string(date->m_date.month) + "-" + std::to_string(date->m_date.day);
        } else {
            // An unknown kind of condition still leaves a mark, so it cannot slip through
            // unnoticed.
            s += "?";
        }
    }
    return s;
}

TEST_F(RelatedSearches, EachKindNamesItsIndexConditionsAndTitle)
{
    // Kessa has two named parents and a whole date of birth, which kinds 1 to 4 need between them.
    MakeLitter();
    struct Row {
        int kind;
        int reg;
        const char* key;
        const char* conditions;
        const char* title;
        bool available; // only the animal register is in this database
    };
    // Link field 27 is the father and 28 the mother. Kessa is female, so her descendants are
    // looked up through 28; the sibling kinds name her parents instead, and the litter kind adds
    // her date of birth in field 30.
    const Row rows[] = {
        {0, kRegAnimal, "s-a-all-bymother", "28=Kessa", "Direct descendants of Kessa", true},
        {1, kRegAnimal, "s-a-all-byfather", "27=Rex", "Sire sibs of Kessa", true},
        {2, kRegAnimal, "s-a-all-bymother", "28=Bella", "Dam sibs of Kessa", true},
        {3, kRegAnimal, "s-a-all-bymother", "27=Rex;28=Bella", "Full sibs of Kessa", true},
        {4, kRegAnimal, "s-a-all-bymother", "27=Rex;28=Bella;30=2024-5-3", "Litter sibs of Kessa", true},
        {5, kRegShowing, "s-s-all-byanimal", "154=Kessa", "Show records concerning Kessa", false},
        {6, kRegJabRec, "s-j-all-byanimal", "229=Kessa", "Vaccination records concerning Kessa", false},
        {7, kRegVetRec, "s-v-all-byanimal", "244=Kessa", "Vet records concerning Kessa", false},
        {8, kRegMating, "s-m-all-bymother", "131=Kessa", "Matings where Kessa is the dam", false},
        {9, kRegTrialMating, "s-tm-all-bymother", "288=Kessa", "Trial matings where Kessa is the dam", false},
        {10, kRegAppt, "s-ap-all-byanimal", "275=Kessa", "Appointments/Tasks concerning Kessa", false},
        {11, kRegAcct, "s-ac-all-byanimal", "300=Kessa", "Accounting records concerning Kessa", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.kind);
        CSelectionCriteria criteria;
        // Starts in the other mode, so the kRestrictive check below shows that the call itself
        // sets it.
        criteria.m_nMode = CSelectionCriteria::kRelaxed;
        AnimalRelatedSearch search;
        EXPECT_TRUE(GetAnimalRelatedLists(Animal(m_kessa), r.kind, criteria, search));
        EXPECT_EQ(search.registerIndex, r.reg);
        EXPECT_STREQ(search.indexKey.GetString(), r.key);
        EXPECT_STREQ(search.title.GetString(), r.title);
        EXPECT_EQ(Describe(criteria), r.conditions);
        EXPECT_EQ(criteria.m_nMode, CSelectionCriteria::kRestrictive);

        // The first call describes a search even when its register is absent. This second one
        // needs the register's index, so it succeeds for kinds 0 to 4 and fails for 5 to 11.
        CSelectionCriteria again;
        CRecordIndex* index = nullptr;
        CString title;
        EXPECT_EQ(bool(Animal(m_kessa).GetRelatedSearch(r.kind, &again, index, &title)), r.available);
        if (r.available) {
            ASSERT_NE(index, nullptr);
            EXPECT_EQ(index->m_pRegister, &Animals());
            EXPECT_STREQ(index->m_strName.GetString(), r.key);
        }
    }
    // A male's descendants are found through the father link, his matings as the sire.
    CSelectionCriteria criteria;
    AnimalRelatedSearch search;
    EXPECT_TRUE(GetAnimalRelatedLists(Animal(m_rex), 0, criteria, search));
    EXPECT_STREQ(search.indexKey.GetString(), "s-a-all-byfather");
    EXPECT_EQ(Describe(criteria), "27=Rex");
    EXPECT_TRUE(GetAnimalRelatedLists(Animal(m_rex), 8, criteria, search));
    EXPECT_STREQ(search.title.GetString(), "Matings where Rex is the sire");
    // The same criteria object held "27=Rex" from the call before. Only "130=Rex" is left, so each
    // successful call here replaces earlier conditions rather than adding to them.
    EXPECT_EQ(Describe(criteria), "130=Rex");
    // The kinds run from 0 to 11; 12 and -1 are the nearest values outside.
    EXPECT_FALSE(GetAnimalRelatedLists(Animal(m_rex), 12, criteria, search));
    EXPECT_FALSE(GetAnimalRelatedLists(Animal(m_rex), -1, criteria, search));
}

TEST_F(RelatedSearches, MissingDataMakesASearchUnavailable)
{
    const DWORD unnamed = Add("", kSexMale);
    const DWORD bella = Add("Bella", kSexFemale);
    const DWORD pip = Add("Pip", kSexMale, unnamed, bella); // no date of birth
    const DWORD nameless = Add("", kUnset);
    struct Row {
        DWORD animal;
        int kind;
        bool available;
        const char* why;
    };
    const Row rows[] = {
        {pip, 1, false, "the father has no name"},
        {pip, 3, false, "full siblings need the father's name"},
        {pip, 4, false, "litter siblings need the father's name and a date"},
        {pip, 2, true, "the mother side does not need the father"},
        {pip, 0, true, "descendants do not depend on the parents"},
        {nameless, 0, false, "no sex"},
        {nameless, 8, false, "matings need the sex"},
        {bella, 1, false, "no father"},
        {bella, 2, false, "no mother"},
    };
    for (const Row& r : rows) {
        CSelectionCriteria criteria;
        AnimalRelatedSearch search;
        EXPECT_EQ(bool(GetAnimalRelatedLists(Animal(r.animal), r.kind, criteria, search)), r.available) << r.why;
    }
    // Both parents named but no date of birth: the parents' conditions are in, the search
    // is still unavailable.
    const DWORD rex = Add("Rex", kSexMale);
    // Pip's litter search already fails on the unnamed father. Ash has both names, so only the
    // missing date can stop this one.
    const DWORD ash = Add("Ash", kSexMale, rex, bella);
    CSelectionCriteria criteria;
    AnimalRelatedSearch search;
    EXPECT_FALSE(GetAnimalRelatedLists(Animal(ash), 4, criteria, search));
    // A failed call can leave conditions behind, so callers must go by the return value, not by
    // whether the criteria are empty.
    EXPECT_EQ(Describe(criteria), "27=Rex;28=Bella");
    // An animal without a name links no condition.
    CSelectionCriteria untouched;
    EXPECT_FALSE(Animal(unnamed).AddLinkMatch(&untouched, kAnimalFieldFather));
    EXPECT_EQ(untouched.GetConditionCount(), 0);
}

TEST_F(RelatedSearches, ParentsAreMatchedByNameWithCaseIgnored)
{
    const DWORD rex = Add("Rex", kSexMale);
    const DWORD rexToo = Add("REX", kSexMale);
    const DWORD bella = Add("Bella", kSexFemale);
    const DWORD kessa = Add("Kessa", kSexFemale, rex, bella);
    // Ash is linked to the REX record, not to Kessa's father, so he turns up only if names are
    // compared without case.
    Add("Ash", kSexMale, rexToo, N);
    Add("Birch", kSexFemale, rex, N);
    // Rexford begins with Rex, which would let a prefix match through. Sharing Bella puts Rowan on
    // the mother's side only.
    Add("Rowan", kSexMale, Add("Rexford", kSexMale), bella);
    // Both fathers called Rex count: the condition is on the father's name. Rexford's son
    // is not one of them (the whole name must match).
    const std::string sides = Found(kessa, kRelatedFatherSide);
    EXPECT_EQ(std::set<std::string>({"Ash", "Birch", "Kessa"}),
              [&] {
                  std::set<std::string> s;
                  std::string part;
                  // The added comma closes the last name: "Ash,Birch,Kessa," yields three parts.
                  // Comparing sets leaves the index order out of the test.
                  for (char c : sides + ",")
                      if (c == ',') {
                          s.insert(part);
                          part.clear();
                      } else {
                          part += c;
                      }
                  return s;
              }());
    EXPECT_EQ(Found(kessa, kRelatedMotherSide).find("Rowan") != std::string::npos, true);
    // Both parents must match. Ash and Birch have no mother and Rowan's father is Rexford, so only
    // Kessa herself remains.
    EXPECT_EQ(Found(kessa, kRelatedFullSiblings), "Kessa");
    EXPECT_EQ(Found(rex, kRelatedDescendants).find("Ash") != std::string::npos, true);
}

TEST_F(RelatedSearches, LitterMatesIndexNeedsWholeDateAndNamedParents)
{
    MakeLitter();
    // Same parents but another date, so only the date condition keeps this one out of the litter.
    Born("Other", kSexMale, m_rex, m_bella, DateValue(2023, 1, 9));
    CRecordIndex* source = nullptr;
    // Day missing, day and month missing, and no date at all: each must give no index.
    for (const DateValue& partial : {DateValue(2024, 5, 0), DateValue(2024, 0, 0), DateValue()}) {
        // The caller owns the index returned, hence the unique_ptr, which also accepts the null
        // expected here.
        std::unique_ptr<CRecordIndex> none(Animal(m_kessa).BuildLitterMatesIndex(source, m_rex, m_bella, partial));
        EXPECT_EQ(none, nullptr) << partial.year << "-" << partial.month;
    }
    EXPECT_EQ(std::unique_ptr<CRecordIndex>(Animal(m_kessa).BuildLitterMatesIndex(source, N, m_bella,
                                                                                  DateValue(2024, 5, 3))),
              nullptr);
    // A father who exists but has no name is refused as well, since the litter is matched by the
    // parents' names.
    const DWORD unnamed = Add("", kSexMale);
    EXPECT_EQ(std::unique_ptr<CRecordIndex>(Animal(m_kessa).BuildLitterMatesIndex(source, unnamed, m_bella,
                                                                                  DateValue(2024, 5, 3))),
              nullptr);

    std::unique_ptr<CRecordIndex> mates(
        Animal(m_kessa).BuildLitterMatesIndex(source, m_rex, m_bella, DateValue(2024, 5, 3)));
    ASSERT_NE(mates, nullptr);
    // The call also hands back the register's own by-mother index, from which the new index is
    // built below.
    ASSERT_NE(source, nullptr);
    EXPECT_STREQ(source->m_strName.GetString(), "s-a-all-bymother");
    EXPECT_STREQ(mates->m_strName.GetString(), "s-a-littermates");
    std::vector<int> columns;
    for (int i = 0; i < mates->m_columns.GetSize(); ++i)
        columns.push_back(mates->m_columns.GetAt(i).m_nFieldId);
    // Compared as a vector, so the order of the columns counts as well as their numbers.
    EXPECT_EQ(columns, (std::vector<int>{15, 17, 64, 36, 53, 22}));
    EXPECT_EQ(Animals().GetIndex("s-a-littermates"), nullptr) << "the register does not hold it";
    mates->BuildFrom(source, nullptr, VariantCurrent);
    std::set<std::string> names;
    for (LONG p = 0; p < mates->GetCount(); ++p)
        names.insert(NameOf(mates->GetAt(p)));
    // Kessa is in her own litter's index; Other, born in 2023, is not.
    EXPECT_EQ(names, (std::set<std::string>{"Ash", "Birch", "Kessa"}));
}

TEST_F(RelatedSearches, SearchAndTagCommandsCountOtherRecordsOnly)
{
    MakeLitter();
    // Solo shares Rex with the litter but has a different mother and date, so he has half siblings
    // and no full ones.
    const DWORD only = Born("Solo", kSexMale, m_rex, Add("Fern", kSexFemale), DateValue(2022, 2, 2));
    auto enabled = [&](DWORD n, UINT id) {
        std::unique_ptr<CRelatedRecordsCommand> command(MakeRelatedRecordsCommand(&Animal(n), kRegAnimal, id));
        // A command that could not be made counts as disabled, just like one whose Prepare fails.
        return command && command->Prepare();
    };
    EXPECT_TRUE(enabled(m_kessa, 35013)) << "full siblings: Ash and Birch";
    EXPECT_TRUE(enabled(m_kessa, 35016)) << "litter siblings";
    // The search behind this finds one record, Solo himself; less the subject that leaves none, so
    // the command is off.
    EXPECT_FALSE(enabled(only, 35013)) << "an only child: itself does not count";
    EXPECT_FALSE(enabled(only, 35028)) << "nor as a litter";
    EXPECT_TRUE(enabled(only, 35014)) << "the father's other children";
    EXPECT_FALSE(enabled(m_ash, 35012)) << "no children";
    EXPECT_FALSE(enabled(m_kessa, 35019)) << "no show register in this database";

    // Tagging Rex's direct descendants tags exactly his children.
    std::unique_ptr<CRelatedRecordsCommand> tag(MakeRelatedRecordsCommand(&Animal(m_rex), kRegAnimal, 35024));
    // Also stops the test on a null command, before Execute is called through it.
    ASSERT_NE(dynamic_cast<CTagRelatedRecordsCommand*>(tag.get()), nullptr);
    tag->Execute();
    std::set<std::string> tagged;
    for (const auto& [name, n] : m_names)
        if (Animals().m_tagged.IsSet(LONG(n)))
            tagged.insert(name);
    // Solo counts although his mother is Fern, because only the father link is matched. Rex and
    // the two mothers stay untagged.
    EXPECT_EQ(tagged, (std::set<std::string>{"Kessa", "Ash", "Birch", "Solo"}));
}

} // namespace
