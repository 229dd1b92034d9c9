/*
 * Answers questions about animals by going from a record register either to its linkage table or
 * to the animal records themselves. Coefficients, circularity checks and ancestor sets are passed
 * on to the table, and these calls fall back to a fixed answer when the register has none.
 * Offspring, siblings and descendants are worked out here from back-references: the animal's sex
 * picks the father or mother link, and the records pointing at it through that link are its
 * children. Lists are appended to and not cleared, so the caller may gather several results in
 * one.
 */
#include "animals/animal_services.h"

#include "animals/animal_record.h"
#include "pedigree/coefficient_result.h"
#include "pedigree/linkage_table.h"
#include "store/fields/field_value.h"
#include "store/records/field_ref.h"
#include "store/records/record.h"
#include "store/records/record_bitset.h"
#include "store/records/record_number_array.h"
#include "store/registers/record_register.h"
#include "values/terms_service.h"

#include <algorithm>
#include <vector>

namespace {

// The animal's record when the register holds it; null otherwise.
CRecord* LoadAnimal(CRecordRegister* reg, DWORD animal)
{
    // The number is range-checked while still unsigned, before it is cast to LONG and handed to
    // the register.
    if (!reg || animal > kMaxRecordNumber || !reg->IsAllocated(LONG(animal)))
        return nullptr;
    return reg->GetRecord(LONG(animal));
}

// The children of the animal by its own sex, in back-reference order.
std::vector<DWORD> Offspring(CRecordRegister* reg, DWORD animal)
{
    std::vector<DWORD> children;
    CRecord* record = LoadAnimal(reg, animal);
    // Without a sex it is unknown which link to follow, so the animal counts as childless even if
    // others name it as a parent.
    if (!record || record->IsFieldNotSet(kAnimalFieldSex))
        return children;
    // A set code other than kSexMale takes the mother link, whatever the code is.
    const int linkType =
        record->GetIntOr(kAnimalFieldSex, kSexFemale) == kSexMale ? kAnimalLinkFather : kAnimalLinkMother;
    CRecordNumberArray refs;
    const DWORD count = record->GetBackReferences(linkType, refs);
    children.reserve(count);
    for (DWORD i = 0; i < count; ++i)
        children.push_back(refs.GetAt(i));
    return children;
}

bool BornOn(CRecordRegister* reg, DWORD child, const DateValue& date)
{
    CRecord* record = LoadAnimal(reg, child);
    // A child without a date of birth never passes a date filter.
    if (!record || record->IsFieldNotSet(kAnimalFieldDateOfBirth))
        return false;
    const DateValue born = record->GetDateOr(kAnimalFieldDateOfBirth, DateValue());
    return born.year == date.year && born.month == date.month && born.day == date.day;
}

} // namespace

CLinkageTable* GetAnimalLinkageTable(CRecordRegister* reg)
{
    // The cast gives null for a missing handler as well as for one of another type, so callers
    // need a single test.
    return reg ? dynamic_cast<CLinkageTable*>(reg->m_pEditHandler) : nullptr;
}

BOOL ComputeAnimalInbreeding(CRecordRegister* reg, DWORD animal, int generations, int method,
                             CCoefficientResult& result)
{
    CLinkageTable* table = GetAnimalLinkageTable(reg);
    if (!table)
        return FALSE;
    table->ComputeForAnimal(animal, generations, method, result);
    // TRUE says that the table was asked; how the calculation went has to be read from the result.
    return TRUE;
}

BOOL ComputeOffspringInbreeding(CRecordRegister* reg, DWORD mother, DWORD father, int generations, int method,
                                CCoefficientResult& result)
{
    CLinkageTable* table = GetAnimalLinkageTable(reg);
    if (!table)
        return FALSE;
    // The offspring does not exist yet, so kNoRecord takes the animal's place and the parents are
    // given outright.
    table->ComputeInbreeding(kNoRecord, mother, father, generations, method, result);
    return TRUE;
}

CString CheckAnimalCircularity(CRecordRegister* reg, DWORD animal, int generations)
{
    CLinkageTable* table = GetAnimalLinkageTable(reg);
    return table ? table->CheckCircularity(animal, generations) : CString();
}

namespace {

// The letter of a sex code; "?" for a code not set or of no sex.
void SexLetterOf(bool set, LONG code, CString& out)
{
    if (set && code == kSexFemale)
        out = ExpandedTerms("~FemaleLetter~");
    else if (set && code == kSexMale)
        out = ExpandedTerms("~MaleLetter~");
    else
        out = "?";
}

} // namespace

void GetSexLetter(CRecord& animal, CString& out)
{
    // The -1 is a mere filler: when the sex is not set, the flag alone decides and the code is
    // ignored.
    SexLetterOf(!animal.IsFieldNotSet(kAnimalFieldSex), animal.GetIntOr(kAnimalFieldSex, -1), out);
}

void GetSexLetter(CRecordRegister* reg, DWORD animal, CString& out)
{
    // The same test as in LoadAnimal, but without fetching the record afterwards.
    if (!reg || animal > kMaxRecordNumber || !reg->IsAllocated(LONG(animal))) {
        out = "?";
        return;
    }
    CFieldRef sex;
    reg->GetRecordField(sex, LONG(animal), kAnimalFieldSex, VariantCurrent);
    SexLetterOf(sex.m_pValue && sex.m_pValue->IsSet(), sex.GetIntOr(-1), out);
}

DWORD CollectOffspring(CRecordNumberArray& list, CRecordRegister* reg, DWORD animal)
{
    const std::vector<DWORD> children = Offspring(reg, animal);
    for (DWORD child : children)
        list.Add(child);
    return DWORD(children.size());
}

DWORD CollectSiblings(CRecordNumberArray& list, CRecordRegister* reg, DWORD father, DWORD mother,
                      const DateValue& dateFilter, int kind)
{
    // The list may arrive with entries, so the return value is taken as a difference.
    const DWORD before = list.GetCount();
    std::vector<DWORD> fathers, mothers;
    // Offspring goes by each parent's own sex, not by the role it is passed in. A parent the
    // register does not hold gives an empty side: there are then no full siblings, and all
    // children of the other parent count as half siblings.
    if (kind != SiblingsMotherSide)
        fathers = Offspring(reg, father);
    if (kind != SiblingsFatherSide)
        mothers = Offspring(reg, mother);
    const bool filtered = dateFilter.year != 0;

    std::vector<DWORD> both;
    if (kind == SiblingsFull || kind == SiblingsHalf) {
        // Both set_intersection and binary_search need sorted input. As a result full and half
        // siblings come out in record number order, the other kinds in back-reference order. With
        // fathers 4, 7, 9 and mothers 7, 9, 12, both holds 7, 9; the half siblings are 4, 12.
        std::sort(fathers.begin(), fathers.end());
        std::sort(mothers.begin(), mothers.end());
        std::set_intersection(fathers.begin(), fathers.end(), mothers.begin(), mothers.end(), std::back_inserter(both));
    }
    switch (kind) {
    case SiblingsFull:
        for (DWORD child : both)
            if (!filtered || BornOn(reg, child, dateFilter))
                list.Add(child);
        break;
    // Children of both parents are appended twice here, and the date filter is not applied.
    case SiblingsAll:
        for (DWORD child : fathers)
            list.Add(child);
        for (DWORD child : mothers)
            list.Add(child);
        break;
    case SiblingsFatherSide:
    case SiblingsMotherSide:
        for (DWORD child : kind == SiblingsFatherSide ? fathers : mothers)
            if (!filtered || BornOn(reg, child, dateFilter))
                list.Add(child);
        break;
    case SiblingsHalf:
        for (const std::vector<DWORD>* side : {&fathers, &mothers})
            for (DWORD child : *side)
                if (!std::binary_search(both.begin(), both.end(), child))
                    list.Add(child);
        break;
    default:
        break;
    }
    return list.GetCount() - before;
}

void CollectDescendantsInto(CRecordRegister* reg, DWORD animal, int /*depth*/, int generations, CRecordBitset& set)
{
    if (generations <= 0 || !reg)
        return;
    // Generation by generation: an animal is walked on from the first (shallowest) generation
    // that reaches it, as every descendant met through a longer line is within reach from
    // there too. Following each line instead takes exponential time in a pedigree bred back
    // on itself.
    CRecordBitset walked;
    // The starting animal is not put in the set itself. If a loop in the pedigree leads back to
    // it, it is added as a child but not walked a second time.
    walked.Set(LONG(animal));
    std::vector<DWORD> current{animal}, next;
    bool loaded = false;
    for (int g = 0; g < generations && !current.empty(); ++g) {
        next.clear();
        for (DWORD n : current) {
            const std::vector<DWORD> children = Offspring(reg, n);
            loaded = loaded || !children.empty();
            for (DWORD child : children) {
                // The caller's set cannot serve as the visited mark: it may already hold animals
                // from an earlier call, and their lines would then be cut short.
                set.Set(LONG(child));
                if (!walked.IsSet(LONG(child))) {
                    walked.Set(LONG(child));
                    next.push_back(child);
                }
            }
        }
        current.swap(next);
    }
    // Trimming waits until the walk is over and is skipped when no children were found.
    if (loaded)
        reg->TrimLoadedRecords(FALSE);
}

int CollectAncestorsInto(CRecordRegister* reg, DWORD animal, DWORD mother, DWORD father, int generations,
                         CRecordBitset& set)
{
    CLinkageTable* table = GetAnimalLinkageTable(reg);
    // The -1 joins the table's own negative results, so a caller testing for less than zero covers
    // both.
    return table ? table->CollectAncestors(animal, mother, father, generations, set) : -1;
}

int CollectCommonAncestorsInto(CRecordRegister* reg, DWORD animal, DWORD mother, DWORD father, int generations,
                               CRecordBitset& set)
{
    CLinkageTable* table = GetAnimalLinkageTable(reg);
    return table ? table->CollectCommonAncestors(animal, mother, father, generations, set) : -1;
}

CString FindListEntryInText(const char* text, const CStringArray& entries)
{
    CString haystack(text ? text : "");
    if (haystack.IsEmpty())
        return CString();
    haystack.MakeLower();
    for (int i = 0; i < entries.GetSize(); ++i) {
        if (entries[i].IsEmpty())
            continue;
        CString needle = entries[i];
        needle.MakeLower();
        // A plain substring search where list order decides: with entries "AB" and "ABC", the text
        // "abc 12" gives "AB". The entry is returned in its own spelling, as only the copy was
        // lowered.
        if (haystack.Find(needle) >= 0)
            return entries[i];
    }
    return CString();
}
