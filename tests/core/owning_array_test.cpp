#include "core/containers/owning_array.h"
#include "core/text/sorting.h"
#include "platform/base/exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Tally {
    int deleted = 0;
    int asked = 0;
};

class Item : public CConfigItemBase {
public:
    Item(int value, Tally* tally) : m_value(value), m_tally(tally) {}
    ~Item() override { ++m_tally->deleted; }
    CConfigItemBase* Clone() const override { return new Item(m_value, m_tally); }
    BOOL IsEqual(const CConfigItemBase* other) const override
    {
        ++m_tally->asked;
        return m_value == static_cast<const Item*>(other)->m_value;
    }
    int m_value;
    Tally* m_tally;
};

int ValueAt(const CObArray& a, int i)
{
    return static_cast<const Item*>(a[i])->m_value;
}

// Exposes the grow-by that the class library's arrays keep to themselves.
struct ProbedPtrArray : CPtrArray {
    int GrowBy() const { return m_nGrowBy; }
};

std::vector<std::string> Names(const CPtrArray& a)
{
    std::vector<std::string> names;
    for (int i = 0; i < a.GetSize(); ++i)
        names.push_back(static_cast<const CNamedEntry*>(a[i])->m_strName.GetString());
    return names;
}

} // namespace

TEST(ConfigItemBase, TheBaseClonesNothingAndEqualsNothing)
{
    CConfigItemBase a, b;
    EXPECT_EQ(a.Clone(), nullptr);
    EXPECT_FALSE(a.IsEqual(&b));
    EXPECT_FALSE(a.IsEqual(&a));
    EXPECT_TRUE(a.IsKindOf(RUNTIME_CLASS(CCmdTarget)));
    EXPECT_STREQ(a.GetRuntimeClass()->m_lpszClassName, "CConfigItemBase");
}

TEST(OwningPtrArray, CopyClonesElementsAndKeepsNullSlots)
{
    Tally tally;
    COwningPtrArray original;
    original.Add(new Item(7, &tally));
    original.Add(nullptr);
    {
        COwningPtrArray copy(original);
        ASSERT_EQ(copy.GetSize(), 2);
        EXPECT_NE(copy[0], original[0]);
        EXPECT_EQ(ValueAt(copy, 0), 7);
        EXPECT_EQ(copy[1], nullptr);
        EXPECT_EQ(copy.GetGrowBy(), 32);
    }
    EXPECT_EQ(tally.deleted, 1) << "destroying the copy deletes only the clone";
    EXPECT_EQ(ValueAt(original, 0), 7);

    COwningPtrArray target;
    target.Add(new Item(1, &tally));
    target.Add(new Item(2, &tally));
    target = original;
    EXPECT_EQ(tally.deleted, 3) << "the old elements go";
    ASSERT_EQ(target.GetSize(), 2);
    EXPECT_EQ(ValueAt(target, 0), 7);

    const auto& sameTarget = target; // through a reference, as self-assignment happens in real code
    target = sameTarget;
    EXPECT_EQ(target.GetSize(), 2) << "assigning to itself keeps the elements";
    EXPECT_EQ(ValueAt(target, 0), 7);
}

TEST(OwningPtrArray, AnElementThatCannotBeClonedLeavesTheTargetAsItWas)
{
    Tally tally;
    COwningPtrArray source;
    source.Add(new Item(1, &tally));
    source.Add(new CNamedEntry("not a configurable item"));
    COwningPtrArray target;
    target.Add(new Item(5, &tally));
    EXPECT_THROW(target.CopyFrom(source), CNotSupportedException);
    ASSERT_EQ(target.GetSize(), 1);
    EXPECT_EQ(ValueAt(target, 0), 5);
    EXPECT_EQ(tally.deleted, 1) << "the clone made before the failure is deleted";
}

TEST(OwningPtrArray, DeleteAllDeletesEveryElementAndKeepsTheGrowBy)
{
    Tally tally;
    COwningPtrArray a;
    EXPECT_EQ(a.GetGrowBy(), 32);
    for (int i = 0; i < 5; ++i)
        a.Add(i == 2 ? nullptr : new Item(i, &tally));
    a.DeleteAll();
    EXPECT_EQ(a.GetSize(), 0);
    EXPECT_EQ(tally.deleted, 4);
    EXPECT_EQ(a.GetGrowBy(), 32);
    a.Add(new Item(9, &tally));
    EXPECT_EQ(a.GetSize(), 1);
}

TEST(OwningPtrArray, IsEqualComparesElementWise)
{
    Tally tally;
    COwningPtrArray a, b;
    EXPECT_TRUE(a.IsEqual(b)) << "two empty arrays";
    a.Add(new Item(1, &tally));
    EXPECT_FALSE(a.IsEqual(b));
    EXPECT_EQ(tally.asked, 0) << "sizes differ: no element is asked";

    b.Add(new Item(1, &tally));
    EXPECT_TRUE(a.IsEqual(b));
    a.Add(new Item(2, &tally));
    a.Add(new Item(3, &tally));
    b.Add(new Item(4, &tally));
    b.Add(new Item(3, &tally));
    tally.asked = 0;
    EXPECT_FALSE(a.IsEqual(b));
    EXPECT_EQ(tally.asked, 2) << "the first unequal pair ends the comparison";

    COwningPtrArray c, d;
    c.Add(nullptr);
    d.Add(nullptr);
    EXPECT_TRUE(c.IsEqual(d));
    d.SetAt(0, new Item(1, &tally));
    EXPECT_FALSE(c.IsEqual(d));
    EXPECT_FALSE(d.IsEqual(c));
}

TEST(OwningPtrArray, FindPtrAndTheBaseFindAndSort)
{
    Tally tally;
    COwningPtrArray a;
    Item* x = new Item(1, &tally);
    Item* y = new Item(1, &tally);
    a.Add(x);
    a.Add(y);
    EXPECT_EQ(a.FindPtr(y), 1);
    Item stranger(1, &tally);
    EXPECT_EQ(a.FindPtr(&stranger), -1);
    EXPECT_EQ(a.Find(x), -1);
    a.Sort();
    EXPECT_EQ(a[0], x);
    EXPECT_EQ(a.GetRuntimeClass(), RUNTIME_CLASS(CObArray));
}

TEST(SwapArrayElements, SortsObjectAndPointerArrays)
{
    Tally tally;
    COwningPtrArray owning;
    for (int v : {3, 1, 2})
        owning.Add(new Item(v, &tally));
    QuickSortArray(
        static_cast<CObject*>(&owning), owning.GetSize(),
        [](void* c, int i, int j, DWORD) {
            const CObArray& a = *static_cast<const CObArray*>(static_cast<CObject*>(c));
            return ValueAt(a, i) - ValueAt(a, j);
        },
        SwapArrayElements, 0);
    EXPECT_EQ(ValueAt(owning, 0), 1);
    EXPECT_EQ(ValueAt(owning, 2), 3);

    CPtrArray pointers;
    int p = 0, q = 0;
    pointers.Add(&p);
    pointers.Add(&q);
    SwapArrayElements(static_cast<CObject*>(&pointers), 0, 1);
    EXPECT_EQ(pointers[0], &q);
    SwapArrayElements(static_cast<CObject*>(&pointers), 1, 1);
    EXPECT_EQ(pointers[1], &p);

    CStringArray strings;
    EXPECT_THROW(SwapArrayElements(static_cast<CObject*>(&strings), 0, 0), CInvalidArgException);
}

TEST(NamedEntries, SortIgnoresAccentsAndCaseAndPutsEmptyNamesLast)
{
    std::vector<CNamedEntry> entries = {CNamedEntry("Zorro"), CNamedEntry(""), CNamedEntry("\xC9lan"),
                                        CNamedEntry("bravo"), CNamedEntry("Alpha")};
    CPtrArray array;
    for (CNamedEntry& e : entries)
        array.Add(&e);
    SortEntriesByName(array);
    EXPECT_EQ(Names(array), (std::vector<std::string>{"Alpha", "bravo", "\xC9lan", "Zorro", ""}));

    EXPECT_EQ(FindEntryByName(CNamedEntry("elan"), array), 2);
    EXPECT_EQ(FindEntryByName(CNamedEntry("ZORRO"), array), 3);
    EXPECT_EQ(FindEntryByName(CNamedEntry("charlie"), array), -(2) - 1) << "insertion point 2";
    EXPECT_EQ(FindEntryByName(CNamedEntry("aardvark"), array), -1);

    CPtrArray empty;
    EXPECT_EQ(FindEntryByName(CNamedEntry("elan"), empty), -1);
}

TEST(NamedEntries, FindGivesTheFirstOfEqualNames)
{
    std::vector<CNamedEntry> entries = {CNamedEntry("a"), CNamedEntry("b"), CNamedEntry("B"),
                                        CNamedEntry("\xE9"),  CNamedEntry("b"), CNamedEntry("c")};
    CPtrArray array;
    for (CNamedEntry& e : entries)
        array.Add(&e);
    SortEntriesByName(array);
    EXPECT_EQ(FindEntryByName(CNamedEntry("b"), array), 1);
}

TEST(NamedEntries, ResetEntryArraysEmptiesWithoutDeleting)
{
    CNamedEntry kept("kept");
    ProbedPtrArray a, b, c;
    a.Add(&kept);
    b.Add(&kept);
    ResetEntryArrays(a, b, c);
    for (const ProbedPtrArray* array : {&a, &b, &c}) {
        EXPECT_EQ(array->GetSize(), 0);
        EXPECT_EQ(array->GrowBy(), 10000);
    }
    EXPECT_EQ(kept.m_strName, CString("kept"));
}
