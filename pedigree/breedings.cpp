/*
 * Groups animals into litters: each animal filed either joins a breeding that is already merged or
 * starts a new one-child breeding in a pending list. Three groups are kept apart, by whether both
 * parents, only the father or only the mother are known. A full pending list is sorted, its equal
 * litters are joined, and the results move to the owning list, while the group's sorted list gets
 * plain pointers for binary search. The caller flushes after the last animal, since until then
 * some breedings exist only in the pending lists, and then sorts the owning list as the output
 * needs.
 */
#include "pedigree/breedings.h"

#include "core/text/folding.h"
#include "core/text/sorting.h"
#include "store/records/field_ref.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "values/terms_service.h"

#include <algorithm>

namespace {

constexpr DWORD kNone = kNoRecord;
constexpr int kFatherGroupKind = 6;
constexpr int kMotherGroupKind = 9;

// Accents and case ignored; an empty name after every given one.
int CompareNames(const CString& a, const CString& b)
{
    // Names read once for many litters share their text.
    if (a.GetString() == b.GetString())
        return 0;
    // Exactly one side is empty here, and it goes last; letting the folded comparison decide would
    // mix nameless parents in among the named ones.
    if (a.IsEmpty() != b.IsEmpty())
        return a.IsEmpty() ? 1 : -1;
    return FoldedCompareNoCase(a, b);
}

// Compared rather than subtracted: DWORD is unsigned, so 3 - 5 would wrap to a huge value instead
// of going negative.
int CompareNumbers(DWORD a, DWORD b)
{
    return a < b ? -1 : a > b ? 1 : 0;
}

// Where a part is not given on either side the two agree there.
bool DatesAgree(const DateValue& a, const DateValue& b)
{
    // Two missing dates agree, but a missing date and a given one do not, so an undated litter
    // stays apart from a dated one of the same parents.
    if (!a.IsGiven() || !b.IsGiven())
        return !a.IsGiven() && !b.IsGiven();
    if (a.year != b.year)
        return false;
    // Agreement does not carry over: 5 March and 7 March 2021 each agree with "March 2021" but not
    // with each other. That is why this test cannot serve as a sort order and CompareDates exists
    // beside it.
    if (a.month == 0 || b.month == 0)
        return true;
    if (a.month != b.month)
        return false;
    return a.day == 0 || b.day == 0 || a.day == b.day;
}

// The breedings are sorted by the program's one quick sort (not stable): equal breedings
// (one litter filed twice) meet in its order, and their children are joined in that order,
// which the files written from them keep.
template <typename List> int CompareListItems(void* collection, int i, int j, DWORD kind)
{
    const List& list = *static_cast<const List*>(collection);
    return CBreeding::Compare(*list[size_t(i)], *list[size_t(j)], int(kind));
}

// Only the pointers change places. The breedings stay at their addresses, so pointers held in
// other lists remain valid through a sort.
template <typename List> void SwapListItems(void* collection, int i, int j)
{
    List& list = *static_cast<List*>(collection);
    std::swap(list[size_t(i)], list[size_t(j)]);
}

template <typename List> void SortList(List& list, int kind)
{
    QuickSortArray(&list, int(list.size()), CompareListItems<List>, SwapListItems<List>, DWORD(kind));
}

// Gives an empty name for a null register, a number out of range or a record not allocated. The
// range is tested before the number is converted to LONG.
CString ReadName(CRecordRegister* reg, DWORD n, int field)
{
    if (!reg || n > kMaxRecordNumber || !reg->IsAllocated(LONG(n)))
        return CString();
    CFieldRef ref;
    reg->GetRecordField(ref, LONG(n), field, VariantCurrent);
    return ref.GetTextOr("");
}

} // namespace

void CBreeding::Reset()
{
    m_father = m_mother = kNone;
    m_fatherName.Empty();
    m_motherName.Empty();
    m_dateOfBirth = DateValue();
    m_children.clear();
    m_childNames.clear();
}

void CBreeding::SetFather(DWORD n, const CString& name)
{
    m_father = n;
    m_fatherName = name;
}

void CBreeding::SetMother(DWORD n, const CString& name)
{
    m_mother = n;
    m_motherName = name;
}

// The two vectors run in parallel: index i is the same child in both, and the merge relies on
// their equal length.
void CBreeding::AddChild(DWORD n, const CString& name)
{
    m_children.push_back(n);
    m_childNames.push_back(name);
}

int CBreeding::CompareDates(const DateValue& a, const DateValue& b)
{
    // Reached with at least one date missing: the given one sorts first, and two missing ones are
    // equal.
    if (!a.IsGiven() || !b.IsGiven())
        return a.IsGiven() ? -1 : b.IsGiven() ? 1 : 0;
    if (a.year != b.year)
        return a.year < b.year ? -1 : 1;
    if (a.month != b.month)
        return a.month < b.month ? -1 : 1;
    if (a.day != b.day)
        return a.day < b.day ? -1 : 1;
    return 0;
}

bool CBreeding::IsSameLitter(const CBreeding& a, const CBreeding& b)
{
    return a.m_father == b.m_father && a.m_mother == b.m_mother && DatesAgree(a.m_dateOfBirth, b.m_dateOfBirth);
}

int CBreeding::Compare(const CBreeding& a, const CBreeding& b, int kind)
{
    auto fatherName = [&] { return CompareNames(a.m_fatherName, b.m_fatherName); };
    auto motherName = [&] { return CompareNames(a.m_motherName, b.m_motherName); };
    auto father = [&] { return CompareNumbers(a.m_father, b.m_father); };
    auto mother = [&] { return CompareNumbers(a.m_mother, b.m_mother); };
    auto date = [&] { return CompareDates(a.m_dateOfBirth, b.m_dateOfBirth); };
    // Later keys are worked out only on a tie, which spares name comparisons when an earlier key
    // has settled the order.
    auto chain = [](auto first, auto second, auto third) {
        int c = first();
        if (c == 0)
            c = second();
        if (c == 0)
            c = third();
        return c;
    };
    // Tie-break for the name kinds: names that differ only in case or accents compare equal, so
    // the record numbers decide between two such parents.
    auto numbers = [&](int c) { return c != 0 ? c : chain(father, mother, date); };
    switch (kind) {
    case 0: return numbers(chain(fatherName, motherName, date));
    case 1: return numbers(chain(fatherName, date, motherName));
    case 2: return numbers(chain(motherName, date, fatherName));
    case 3: return numbers(chain(motherName, fatherName, date));
    case 4: return numbers(chain(date, fatherName, motherName));
    case 5: return numbers(chain(date, motherName, fatherName));
    case 6: return chain(father, mother, date);
    case 7: return chain(father, date, mother);
    case 8: return chain(mother, date, father);
    case 9: return chain(mother, father, date);
    case 10: return chain(date, father, mother);
    case 11: return chain(date, mother, father);
    default: return 0;
    }
}

CString FormatBreedingsFormText(const char* heading, int formSet)
{
    // Turns the form set into a sort option from 1 to 6: 0 gives 1, 5 gives 6, 7 gives 2, and a
    // negative set counts as 0.
    const int sort = (formSet < 0 ? 0 : formSet % 6) + 1;
    CString text;
    text.Format("%s - Breedings\r\n\r\n{fDocument Table}<Breedings,%d>", heading ? heading : "", sort);
    return ExpandedTerms(text);
}

// The owning list may be sorted by any kind, even between filings, because the groups point at the
// breedings and not at their places in this list.
void SortBreedings(CBreedingList& list, int kind)
{
    SortList(list, kind);
}

void SortBreedings(CBreedingRefs& list, int kind)
{
    SortList(list, kind);
}

int FindBreeding(const CBreeding& probe, const CBreedingRefs& sorted, int kind)
{
    // The first breeding of the probe's parents (both group kinds order by the two
    // parents before the date); then the first of them that is the same litter.
    auto parents = [kind](const CBreeding& a, const CBreeding& b) {
        const int c = kind == kMotherGroupKind ? CompareNumbers(a.m_mother, b.m_mother)
                                               : CompareNumbers(a.m_father, b.m_father);
        if (c != 0)
            return c;
        return kind == kMotherGroupKind ? CompareNumbers(a.m_father, b.m_father)
                                        : CompareNumbers(a.m_mother, b.m_mother);
    };
    auto first = std::lower_bound(sorted.begin(), sorted.end(), &probe,
                                  [&](const CBreeding* a, const CBreeding* b) { return parents(*a, *b) < 0; });
    // Walks all breedings of these parents instead of searching by date: an entry dated "2021"
    // sorts before "5 March 2021" yet is the same litter, so a search by full order would miss it.
    for (auto it = first; it != sorted.end() && parents(**it, probe) == 0; ++it)
        if (CBreeding::IsSameLitter(**it, probe))
            return int(it - sorted.begin());
    auto insert = std::lower_bound(sorted.begin(), sorted.end(), &probe, [kind](const CBreeding* a, const CBreeding* b) {
        return CBreeding::Compare(*a, *b, kind) < 0;
    });
    // The extra -1 keeps a miss apart from a hit at index 0: insertion at 0 returns -1, insertion
    // at 2 returns -3.
    return -int(insert - sorted.begin()) - 1;
}

// The sorted lists point into the breedings that the first list owns, so they have to be emptied
// together with it.
void ResetBreedingLists(CBreedingLists& lists)
{
    lists.all.clear();
    lists.fatherSorted.clear();
    lists.fatherPending.clear();
    lists.motherSorted.clear();
    lists.motherPending.clear();
    lists.bothSorted.clear();
    lists.bothPending.clear();
}

void MergePendingBreedings(CBreedingList& all, CBreedingRefs& sorted, CBreedingList& pending, int kind)
{
    // Brings the breedings of one pair together by date. Unknown months and days count as 0 and
    // come first, so "2021" heads the run that "5 March 2021" joins, and the run keeps the date of
    // its head.
    SortBreedings(pending, kind);
    // Has to be read before the loop, which adds to the sorted list itself.
    const bool mergedBefore = !sorted.empty();
    size_t i = 0;
    while (i < pending.size()) {
        std::unique_ptr<CBreeding> run = std::move(pending[i]);
        size_t j = i + 1;
        // Every following one of the same litter gives its children to the run's first.
        while (j < pending.size() && CBreeding::IsSameLitter(*run, *pending[j])) {
            CBreeding& joined = *pending[j];
            for (size_t c = 0; c < joined.m_children.size(); ++c) {
                run->m_children.push_back(joined.m_children[c]);
                run->m_childNames.push_back(std::move(joined.m_childNames[c]));
            }
            pending[j].reset();
            ++j;
        }
        // The plain pointer is taken first, as the move on the next line leaves run null.
        sorted.push_back(run.get());
        all.push_back(std::move(run));
        i = j;
    }
    pending.clear();
    // The runs arrive in ascending order, each above the one before (two breedings the
    // order finds equal are one litter, so they joined one run): alone they are sorted
    // already, and only runs joining those of an earlier merge need the sort.
    if (mergedBefore)
        SortBreedings(sorted, kind);
}

void AddToBreedings(DWORD animal, const CString& name, DWORD father, const CString& fatherName, DWORD mother,
                    const CString& motherName, const DateValue& born, CBreedingLists& lists)
{
    if (father == kNone && mother == kNone)
        return;
    CBreeding probe;
    // A name passed for an absent parent is dropped; that side keeps the empty state set by Reset.
    if (father != kNone)
        probe.SetFather(father, fatherName);
    if (mother != kNone)
        probe.SetMother(mother, motherName);
    probe.m_dateOfBirth = born;
    CBreedingRefs* sorted;
    CBreedingList* pending;
    int kind = kFatherGroupKind;
    if (father != kNone && mother != kNone) {
        sorted = &lists.bothSorted;
        pending = &lists.bothPending;
    } else if (father != kNone) {
        sorted = &lists.fatherSorted;
        pending = &lists.fatherPending;
    } else {
        sorted = &lists.motherSorted;
        pending = &lists.motherPending;
        // With the father missing throughout this group, the mother has to be the leading key.
        kind = kMotherGroupKind;
    }
    // Only merged breedings are searched. A littermate of a pending breeding therefore starts a
    // second pending one, and the merge joins the two. Adding a child to a found breeding leaves
    // the order intact, as children are no sort key.
    const int found = FindBreeding(probe, *sorted, kind);
    if (found >= 0) {
        (*sorted)[size_t(found)]->AddChild(animal, name);
        return;
    }
    probe.AddChild(animal, name);
    pending->push_back(std::make_unique<CBreeding>(std::move(probe)));
    // Batching spares a sort for each new litter; the merge runs when the 10001st breeding goes
    // in.
    if (pending->size() > kBreedingMergeThreshold)
        MergePendingBreedings(lists.all, *sorted, *pending, kind);
}

void AddToBreedings(CRecordRegister* reg, DWORD animal, DWORD father, DWORD mother, const DateValue& born,
                    CBreedingLists& lists, int nameField)
{
    if (father == kNone && mother == kNone)
        return;
    const CString name = ReadName(reg, animal, nameField);
    const CString fatherName = father != kNone ? ReadName(reg, father, nameField) : CString();
    const CString motherName = mother != kNone ? ReadName(reg, mother, nameField) : CString();
    AddToBreedings(animal, name, father, fatherName, mother, motherName, born, lists);
}

// Needed after the last animal and before the owning list is read. Its breedings then lie in merge
// order, not in one overall order. A second call with nothing filed in between does nothing.
void FlushBreedings(CBreedingLists& lists)
{
    if (!lists.bothPending.empty())
        MergePendingBreedings(lists.all, lists.bothSorted, lists.bothPending, kFatherGroupKind);
    if (!lists.fatherPending.empty())
        MergePendingBreedings(lists.all, lists.fatherSorted, lists.fatherPending, kFatherGroupKind);
    if (!lists.motherPending.empty())
        MergePendingBreedings(lists.all, lists.motherSorted, lists.motherPending, kMotherGroupKind);
}
