// Animal entries written by earlier versions of the program: the field list of each group
// for layouts 0 to 12, and entries of those layouts read back.
#include "animals/animal_record.h"
#include "core/text/byte_buffer.h"
#include "store/fields/field_table.h"
#include "tests/values/vocabulary_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Pins down which fields each stored animal layout carries and shows that entries written in an
// older layout can still be read. The first test holds hand-written field lists against what a
// record reports for layouts 0 to 12 and for a few numbers beyond them. The others fill one
// animal, pack it in a chosen layout, unpack the bytes into a fresh record and look at what
// survived. Records come from NewAnimal, which goes through Kind first, so the vocabulary is
// installed and the animal kind registered, once and in that order, before a record is built.
const CFieldTable& Kind()
{
    static const bool done = [] {
        InstallDefaultVocabulary();
        RegisterAnimalKind();
        return true;
    }();
    (void)done;
    return GetAnimalFieldTable();
}

std::vector<int> Ids(const CFieldIdList& list)
{
    std::vector<int> out;
    for (int i = 0; i < list.GetCount(); ++i)
        out.push_back(list.GetAt(i));
    return out;
}

// Takes the first list by value, so the older layout's list stays as it was and the result is a
// grown copy: {17} joined with {92} gives {17, 92}.
std::vector<int> Joined(std::vector<int> a, const std::vector<int>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

CurrencyValue Amount(DWORD units)
{
    CurrencyValue v;
    v.packed = units;
    v.given = 1;
    return v;
}

std::unique_ptr<CAnimalRecord> NewAnimal()
{
    Kind();
    auto record = std::make_unique<CAnimalRecord>();
    record->InitFieldSlots();
    return record;
}

// The lists written out from the history of the layouts, one row per layout and group.
TEST(AnimalLayouts, EveryGroupOfEveryOlderLayout)
{
    const std::vector<int> text0 = {15, 2,  3,  4,  40, 64, 65, 82, 83, 84, 66, 70, 72, 74, 46, 5,  16, 19, 20, 41,
                                    47, 48, 49, 50, 61, 32, 33, 36, 63, 43, 44, 71, 73, 75, 79, 67, 68, 62, 21};
    // Field 85 goes in between 36 and 63, and in layout 2 field 86 goes in between 79 and 67, so
    // these lists are written out in full. From layout 3 on, new text fields stand at the end and
    // Joined is enough. Order matters, because the vectors are compared element by element.
    const std::vector<int> text1 = {15, 2,  3,  4,  40, 64, 65, 82, 83, 84, 66, 70, 72, 74, 46, 5,  16, 19, 20, 41,
                                    47, 48, 49, 50, 61, 32, 33, 36, 85, 63, 43, 44, 71, 73, 75, 79, 67, 68, 62, 21};
    const std::vector<int> text2 = {15, 2,  3,  4,  40, 64, 65, 82, 83, 84, 66, 70, 72, 74, 46, 5,  16, 19, 20, 41, 47,
                                    48, 49, 50, 61, 32, 33, 36, 85, 63, 43, 44, 71, 73, 75, 79, 86, 67, 68, 62, 21};
    const std::vector<int> text3 = Joined(text2, {87});
    const std::vector<int> text4 = Joined(text3, {89, 90, 91});
    const std::vector<int> text6 = Joined(text4, {376, 377});
    const std::vector<int> text7 = Joined(text6, {93, 416, 417, 418, 419});
    const std::vector<int> text9 = Joined(text7, {427, 428, 429, 430});
    const std::vector<int> text10 = Joined(text9, {435});
    const std::vector<int> text11 = Joined(text10, {440, 463, 462});
    const std::vector<int> text12 = Joined(text11, {464});

    const std::vector<int> flag0 = {17}, flag5 = {17, 92}, flag6 = {17, 92, 383, 384, 385, 386, 387};
    const std::vector<int> flag7 = Joined(flag6, {420}), flag8 = Joined(flag7, {421}), flag9 = Joined(flag8, {425, 426});
    const std::vector<int> date0 = {30, 31, 52, 54, 42, 45};
    const std::vector<int> date6 = Joined(date0, {378, 379, 380, 381, 382}), date11 = Joined(date6, {436, 438});
    const std::vector<int> time11 = {437, 439};
    const std::vector<int> money0 = {22, 23}, money6 = {22, 23, 388, 389, 390, 391, 392};
    const std::vector<int> link0 = {27, 28, 25, 24, 26, 51, 53}, link11 = Joined(link0, {458, 459, 460, 461});
    const std::vector<int> int6 = {393, 394, 395, 396, 397};
    const std::vector<int> none;

    // The rows fill these members by position, so a group added here needs its list at the same
    // place in all thirteen rows. A layout that changes nothing in a group names the earlier list
    // again: layout 5 adds only flag 92 and keeps text4.
    struct Row {
        int layout;
        std::vector<int> flag, text, date, time, money, link, ints;
    };
    const Row rows[] = {
        {0, flag0, text0, date0, none, money0, link0, none},
        {1, flag0, text1, date0, none, money0, link0, none},
        {2, flag0, text2, date0, none, money0, link0, none},
        {3, flag0, text3, date0, none, money0, link0, none},
        {4, flag0, text4, date0, none, money0, link0, none},
        {5, flag5, text4, date0, none, money0, link0, none},
        {6, flag6, text6, date6, none, money6, link0, int6},
        {7, flag7, text7, date6, none, money6, link0, int6},
        {8, flag8, text7, date6, none, money6, link0, int6},
        {9, flag9, text9, date6, none, money6, link0, int6},
        {10, flag9, text10, date6, none, money6, link0, int6},
        {11, flag9, text11, date11, time11, money6, link11, int6},
        {12, flag9, text12, date11, time11, money6, link11, int6},
    };
    auto animal = NewAnimal();
    for (const Row& r : rows) {
        const BYTE l = BYTE(r.layout);
        EXPECT_EQ(Ids(animal->GetLayoutFlagFields(l)), r.flag) << "flags, layout " << r.layout;
        EXPECT_EQ(Ids(animal->GetLayoutTextFields(l)), r.text) << "texts, layout " << r.layout;
        EXPECT_EQ(Ids(animal->GetLayoutDateFields(l)), r.date) << "dates, layout " << r.layout;
        EXPECT_EQ(Ids(animal->GetLayoutTimeFields(l)), r.time) << "times, layout " << r.layout;
        EXPECT_EQ(Ids(animal->GetLayoutCurrencyFields(l)), r.money) << "amounts, layout " << r.layout;
        EXPECT_EQ(Ids(animal->GetLayoutLinkFields(l)), r.link) << "links, layout " << r.layout;
        EXPECT_EQ(Ids(animal->GetLayoutIntFields(l)), r.ints) << "counts, layout " << r.layout;
    }
    // A check on the hand-written lists themselves: 39 texts at the start, plus 1, 1, 1, 3, 2, 5,
    // 4, 1, 3 and 1 in the layouts that add some, make 61.
    EXPECT_EQ(text0.size(), 39u);
    EXPECT_EQ(text12.size(), 61u);

    // Layout 12 is the current layout's field list in every group.
    const CFieldTable& kind = Kind();
    EXPECT_EQ(Ids(animal->GetLayoutTextFields(12)), Ids(kind.GetGroupFields(GroupText)));
    EXPECT_EQ(Ids(animal->GetLayoutFlagFields(12)), Ids(kind.GetGroupFields(GroupFlag)));
    EXPECT_EQ(Ids(animal->GetLayoutLinkFields(12)), Ids(kind.GetGroupFields(GroupLink)));
    EXPECT_EQ(Ids(animal->GetLayoutIntFields(12)), Ids(kind.GetGroupFields(GroupInt)));

    // Layouts the store never asks for have no list.
    for (int layout : {13, 14, 255}) {
        EXPECT_EQ(animal->GetLayoutTextFields(BYTE(layout)).GetCount(), 0) << layout;
        EXPECT_EQ(animal->GetLayoutIntFields(BYTE(layout)).GetCount(), 0) << layout;
    }
}

// An animal with a value in fields of every age, written as an old version wrote it.
std::unique_ptr<CAnimalRecord> FullAnimal()
{
    // The tests read these values back with fallbacks such as 0, -1 or an empty text. Values such
    // as 7, 3 and 42 must stay different from those fallbacks, or a lost field would look like one
    // that was read.
    auto a = NewAnimal();
    a->SetFlagField(kAnimalFieldSex, kSexMale);
    a->SetFlagField(kAnimalFieldInbreedingLock, 1);
    a->SetFlagField(383, 1); // a user flag
    a->SetTextField(kAnimalFieldName, "Kessa Dunmoor");
    a->SetTextField(2, "first user text");
    a->SetTextField(376, "fourth user text");
    a->SetTextField(kAnimalFieldBreedGenotype, "b/b");
    a->SetDate(kAnimalFieldDateOfBirth, DateValue(2019, 4, 12));
    a->SetDate(378, DateValue(2020, 1, 2)); // a user date
    a->SetTime(kAnimalFieldTimeCreated, 9 * 60 + 30);
    a->SetCurrency(kAnimalFieldSalePrice, Amount(250));
    a->SetCurrency(388, Amount(1)); // a user amount
    a->SetLink(kAnimalFieldFather, 7);
    a->SetLink(kAnimalFieldAdditionalOwner2, 3);
    a->SetInt(393, 42); // a user count
    return a;
}

// UnpackEntry is given the bytes and their length but no layout number, so the entry itself has to
// show how it was written. The check is EXPECT and not ASSERT because gtest's fatal checks need a
// function that returns void; after a failure the record is still returned and the caller's checks
// run.
std::unique_ptr<CAnimalRecord> WrittenAndReadAs(BYTE layout)
{
    auto source = FullAnimal();
    CGrowBuffer bytes;
    source->PackEntryInLayout(nullptr, layout, bytes);
    auto back = NewAnimal();
    EXPECT_TRUE(back->UnpackEntry(nullptr, bytes.m_pData, bytes.m_nLength)) << int(layout);
    return back;
}

TEST(AnimalLayouts, LayoutZeroHoldsOnlyTheOriginalFields)
{
    auto a = WrittenAndReadAs(0);
    EXPECT_EQ(a->GetIntOr(kAnimalFieldSex, -1), kSexMale);
    EXPECT_STREQ(a->GetTextOr(kAnimalFieldName, "").GetString(), "Kessa Dunmoor");
    EXPECT_STREQ(a->GetTextOr(2, "").GetString(), "first user text");
    EXPECT_EQ(a->GetDateOr(kAnimalFieldDateOfBirth, DateValue()).Compare(DateValue(2019, 4, 12)), 0);
    EXPECT_EQ(a->GetCurrencyOr(kAnimalFieldSalePrice, CurrencyValue()).Units(), 250u);
    // A link is read as a number here: the number of the record it leads to.
    EXPECT_EQ(a->GetIntOr(kAnimalFieldFather, 0), 7);
    // Everything later reads as not set.
    for (int id : {kAnimalFieldInbreedingLock, 383, 376, kAnimalFieldBreedGenotype, 378, kAnimalFieldTimeCreated, 388,
                   kAnimalFieldAdditionalOwner2, 393})
        EXPECT_TRUE(a->IsFieldNotSet(id)) << id;
}

TEST(AnimalLayouts, LayoutsFiveSixAndTwelveAddTheirGroups)
{
    auto five = WrittenAndReadAs(5);
    EXPECT_EQ(five->GetIntOr(kAnimalFieldInbreedingLock, -1), 1);
    // One user field from each group that gains them in layout 6: a flag, a text, a date, an
    // amount and a count. All five were set in the source, so "not set" here means that layout 5
    // did not carry them.
    for (int id : {383, 376, 378, 388, 393})
        EXPECT_TRUE(five->IsFieldNotSet(id)) << "layout 5 lacks the user fields: " << id;

    auto six = WrittenAndReadAs(6);
    EXPECT_EQ(six->GetIntOr(383, -1), 1);
    EXPECT_STREQ(six->GetTextOr(376, "").GetString(), "fourth user text");
    EXPECT_EQ(six->GetDateOr(378, DateValue()).Compare(DateValue(2020, 1, 2)), 0);
    EXPECT_EQ(six->GetCurrencyOr(388, CurrencyValue()).Units(), 1u);
    EXPECT_EQ(six->GetIntOr(393, -1), 42);
    // The link list does not grow until layout 11, so layout 6 still drops this owner, while
    // layout 12 below brings back the 3.
    EXPECT_TRUE(six->IsFieldNotSet(kAnimalFieldAdditionalOwner2));

    auto twelve = WrittenAndReadAs(12);
    EXPECT_EQ(twelve->GetIntOr(kAnimalFieldAdditionalOwner2, 0), 3);
    EXPECT_EQ(twelve->GetTimeOr(kAnimalFieldTimeCreated, -1), 9 * 60 + 30);
    EXPECT_STREQ(twelve->GetTextOr(kAnimalFieldBreedGenotype, "").GetString(), "b/b");
}

} // namespace
