#include "store/records/field_slots.h"
#include "store/fields/field_table.h"
#include "store/fields/field_values.h"
#include "store/records/record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

CIntFieldValue* IntValue(int id, LONG v)
{
    auto* value = new CIntFieldValue(id);
    value->SetValue(v);
    return value;
}

LONG IntAt(const CFieldSlots& slots, int slot)
{
    const CFieldValue* value = slots.GetAt(slot);
    return value ? static_cast<const CIntFieldValue*>(value)->m_nValue : -1;
}

// Slots taken in several orders, across the 64-slot words and up to the last slot of the
// largest type: every slot reads back the value put there (3 * slot + 1), every other slot
// reads empty, and the held values come out in slot order.
TEST(FieldSlots, EverySlotReadsBackWhatWasPutThereInAnyOrder)
{
    const struct {
        const char* what;
        std::vector<int> order;
    } cases[] = {
        {"ascending", {0, 1, 2, 63, 64, 65, 127, 128, 300, 480, 511}},
        {"descending", {511, 480, 300, 128, 127, 65, 64, 63, 2, 1, 0}},
        {"scattered", {300, 0, 511, 64, 2, 127, 480, 1, 65, 128, 63}},
        {"one word", {5}},
    };
    for (const auto& c : cases) {
        CFieldSlots slots;
        slots.Reset(512);
        for (int s : c.order)
            slots.Adopt(s, IntValue(s + 1, 3 * s + 1));
        const std::set<int> held(c.order.begin(), c.order.end());
        for (int s = 0; s < 512; ++s) {
            if (held.count(s))
                EXPECT_EQ(IntAt(slots, s), 3 * s + 1) << c.what << " slot " << s;
            else
                EXPECT_EQ(slots.GetAt(s), nullptr) << c.what << " slot " << s;
        }
        EXPECT_EQ(slots.GetAt(-1), nullptr);
        EXPECT_EQ(slots.GetAt(512), nullptr);
        ASSERT_EQ(slots.GetHeldCount(), int(held.size())) << c.what;
        int i = 0;
        for (int s : held)
            EXPECT_EQ(slots.GetHeldValue(i++)->m_nFieldId, s + 1) << c.what << " held in slot order";
        // Each held value's slot, in the same order.
        WORD places[CFieldSlots::kMaxSlots];
        ASSERT_EQ(slots.GetHeldSlots(places), int(held.size())) << c.what;
        EXPECT_EQ(std::vector<int>(places, places + held.size()), std::vector<int>(held.begin(), held.end()))
            << c.what;
    }
    CFieldSlots none;
    none.Reset(64);
    WORD places[1];
    EXPECT_EQ(none.GetHeldSlots(places), 0);
}

// Many values: the block grows past its first places and past the small-object size
// without losing any.
TEST(FieldSlots, AHundredAndFiftyValuesAllReadBack)
{
    CFieldSlots slots;
    slots.Reset(481);
    // Every third slot, taken from the end: each one goes in front of those held.
    for (int s = 480; s >= 0; s -= 3)
        slots.Adopt(s, IntValue(s + 1, 3 * s + 1));
    EXPECT_EQ(slots.GetHeldCount(), 161);
    for (int s = 0; s <= 480; ++s)
        EXPECT_EQ(IntAt(slots, s), s % 3 == 0 ? 3 * s + 1 : -1) << "slot " << s;
}

TEST(FieldSlots, CopiesAreDeepAndKeepTheSize)
{
    CFieldSlots original;
    original.Reset(200);
    original.Adopt(7, IntValue(8, 70));
    original.Adopt(150, IntValue(151, 1500));

    CFieldSlots copy;
    copy.Reset(3);
    copy.Adopt(1, IntValue(2, 5));
    copy.CopyFrom(original);
    EXPECT_EQ(copy.GetSize(), 200);
    EXPECT_EQ(copy.GetHeldCount(), 2);
    EXPECT_EQ(IntAt(copy, 7), 70);
    EXPECT_EQ(IntAt(copy, 150), 1500);
    EXPECT_EQ(copy.GetAt(1), nullptr) << "what the copy held before is gone";
    EXPECT_NE(copy.GetAt(7), original.GetAt(7)) << "a value of its own";
    static_cast<CIntFieldValue*>(copy.GetAt(7))->SetValue(71);
    copy.Adopt(8, IntValue(9, 80));
    EXPECT_EQ(IntAt(original, 7), 70);
    EXPECT_EQ(original.GetAt(8), nullptr);

    // Slots without any value, and no slots at all, copy as they are.
    CFieldSlots bare;
    bare.Reset(40);
    copy.CopyFrom(bare);
    EXPECT_EQ(copy.GetSize(), 40);
    EXPECT_EQ(copy.GetHeldCount(), 0);
    EXPECT_FALSE(copy.IsEmpty());
    CFieldSlots none;
    copy.CopyFrom(none);
    EXPECT_TRUE(copy.IsEmpty());
    EXPECT_EQ(copy.GetAt(0), nullptr);
}

// The empty slots take clones of the other's set values, across the 64-slot words and with
// the block growing past its first sixteen places; what a slot held stays, set or not, and
// the values still read back in slot order, so that later values go in their places.
TEST(FieldSlots, EmptySlotsTakeClonesOfTheOthersSetValues)
{
    CFieldSlots defaults;
    defaults.Reset(200);
    // Twenty values at 0, 10, ..., 190; the one at 120 not set.
    for (int s = 0; s < 200; s += 10)
        defaults.Adopt(s, IntValue(s + 1, 1000 + s));
    defaults.GetAt(120)->m_bNotSet = 1;

    const struct {
        const char* what;
        std::vector<int> held; // slots holding 7 * slot before, each set
        int notSetAt;          // a slot held here with a value that is not set; -1: none
        int taken;
        bool others;
    } cases[] = {
        // 19 set values; 120 is not taken and left to the caller.
        {"nothing held", {}, -1, 19, true},
        // 10 and 190 keep theirs; 5, 64 and 199 sit between the others.
        {"some held across words", {5, 10, 64, 190, 199}, -1, 17, true},
        // 30 holds a value that is not set: it stays and is the caller's.
        {"one held, not set", {1}, 30, 18, true},
        // The slot of the value that is not set holds one of its own: nothing is left.
        {"the unset one held", {120}, -1, 19, false},
    };
    for (const auto& c : cases) {
        CFieldSlots slots;
        slots.Reset(200);
        for (int s : c.held)
            slots.Adopt(s, IntValue(s + 1, 7 * s));
        if (c.notSetAt >= 0) {
            slots.Adopt(c.notSetAt, IntValue(c.notSetAt + 1, 3));
            slots.GetAt(c.notSetAt)->m_bNotSet = 1;
        }
        bool others = false;
        EXPECT_EQ(slots.TakeClonesIntoEmptySlots(defaults, others), c.taken) << c.what;
        EXPECT_EQ(others, c.others) << c.what;
        const std::set<int> held(c.held.begin(), c.held.end());
        std::set<int> all;
        for (int s = 0; s < 200; ++s) {
            const CFieldValue* v = slots.GetAt(s);
            if (held.count(s)) {
                EXPECT_EQ(IntAt(slots, s), 7 * s) << c.what << " slot " << s << " keeps its own";
            } else if (s == c.notSetAt) {
                ASSERT_NE(v, nullptr) << c.what;
                EXPECT_TRUE(v->m_bNotSet) << c.what << " slot " << s << " is left as it was";
            } else if (s % 10 == 0 && s != 120) {
                EXPECT_EQ(IntAt(slots, s), 1000 + s) << c.what << " slot " << s;
                EXPECT_NE(v, defaults.GetAt(s)) << c.what << " slot " << s << " holds a clone";
            } else {
                EXPECT_EQ(v, nullptr) << c.what << " slot " << s;
            }
            if (v)
                all.insert(s);
        }
        ASSERT_EQ(slots.GetHeldCount(), int(all.size())) << c.what;
        int i = 0;
        for (int s : all)
            EXPECT_EQ(slots.GetHeldValue(i++)->m_nFieldId, s + 1) << c.what << " held in slot order";
        // A value added afterwards lands in its own place.
        slots.Adopt(65, IntValue(66, 650));
        EXPECT_EQ(IntAt(slots, 65), 650) << c.what;
        EXPECT_EQ(IntAt(slots, 70), held.count(70) ? 7 * 70 : 1070) << c.what;
    }
    // The other's values are untouched, and slots of another size are refused.
    EXPECT_EQ(IntAt(defaults, 10), 1010);
    CFieldSlots smaller;
    smaller.Reset(100);
    bool others = false;
    EXPECT_ANY_THROW(smaller.TakeClonesIntoEmptySlots(defaults, others));
    EXPECT_EQ(smaller.GetHeldCount(), 0);
}

TEST(FieldSlots, APlaceMadeEmptyReadsEmptyUntilFilled)
{
    CFieldSlots slots;
    slots.Reset(100);
    CObject*& place = slots.ElementAt(70);
    EXPECT_EQ(place, nullptr);
    EXPECT_EQ(slots.GetAt(70), nullptr);
    place = IntValue(71, 9);
    EXPECT_EQ(IntAt(slots, 70), 9);
    EXPECT_EQ(&slots.ElementAt(70), &place) << "the same place, not a second one";
    slots.Adopt(3, IntValue(4, 2));
    EXPECT_EQ(IntAt(slots, 70), 9);
    EXPECT_EQ(IntAt(slots, 3), 2);
    EXPECT_ANY_THROW(slots.ElementAt(100));
    EXPECT_ANY_THROW(slots.Adopt(-1, IntValue(1, 1)));
    EXPECT_ANY_THROW(slots.Reset(CFieldSlots::kMaxSlots + 1));

    slots.Reset(10);
    EXPECT_EQ(slots.GetSize(), 10);
    EXPECT_EQ(slots.GetHeldCount(), 0) << "a reset drops every value";
    slots.DeleteAll();
    EXPECT_TRUE(slots.IsEmpty());
}

// A type of 200 fields of four kinds by id modulo 4 (text, flag, integer, date), ids 1 to
// 200 in registration order: the texts whose id is a multiple of 10 start with "None"; the
// flags whose id is a multiple of 5 start as yes, the other multiples of 7 as no.
enum class Kind { Text, Flag, Int, Date };
Kind KindOf(int id)
{
    return Kind(id % 4);
}
bool HasDefaultText(int id)
{
    return KindOf(id) == Kind::Text && id % 10 == 0;
}
int FlagDefault(int id) // -1: none
{
    if (KindOf(id) != Kind::Flag)
        return -1;
    return id % 5 == 0 ? 1 : (id % 7 == 0 ? 0 : -1);
}

const CFieldTable& WideTable()
{
    static CFieldTable* table = [] {
        auto* t = new CFieldTable;
        t->m_byRecordType = 0xB9;
        t->m_byCurrentLayout = 2;
        t->m_byFlagByteLimit = 1;
        for (int id = 1; id <= 200; ++id) {
            switch (KindOf(id)) {
            case Kind::Text:
                t->AddField(id, FieldKindText, 0, HasDefaultText(id) ? "None" : nullptr);
                break;
            case Kind::Flag:
                t->AddField(id, FieldKindFlag,
                            FlagDefault(id) == 1 ? kFieldFlagDefaultYes
                                                 : (FlagDefault(id) == 0 ? kFieldFlagDefaultNo : 0));
                break;
            case Kind::Int:
                t->AddField(id, FieldKindInt);
                break;
            case Kind::Date:
                t->AddField(id, FieldKindDate);
                break;
            }
        }
        t->Complete();
        return t;
    }();
    return *table;
}

std::unique_ptr<CRecord> WideRecord()
{
    auto record = std::make_unique<CRecord>();
    record->m_pFieldTable = &WideTable();
    record->InitFieldSlots();
    return record;
}

// What each field of the wide type holds, as text: "-" when not set.
std::string Describe(CRecord& record, int id)
{
    if (record.IsFieldNotSet(id))
        return "-";
    switch (KindOf(id)) {
    case Kind::Text:
        return std::string("t:") + record.GetTextOr(id, "?").GetString();
    case Kind::Flag:
    case Kind::Int:
        return "n:" + std::to_string(record.GetIntOr(id, -99));
    case Kind::Date: {
        const DateValue d = record.GetDateOr(id, DateValue());
        return "d:" + std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day);
    }
    }
    return "?";
}

// The new record of the wide type with its defaults, a few fields set across the type
// (one set and then cleared): what each of the 200 fields reads, worked out by hand from
// the rules above.
std::string Expected(int id)
{
    if (id == 6)
        return "n:-5";
    if (id == 196)
        return "t:Last";
    if (id == 180)
        return "t:Own";
    if (id == 101)
        return "n:0";
    if (id == 67)
        return "d:1999-12-31";
    if (id == 40)
        return "-"; // a default text cleared
    if (id == 122)
        return "-"; // set, then cleared
    if (HasDefaultText(id))
        return "t:None";
    if (FlagDefault(id) >= 0)
        return "n:" + std::to_string(FlagDefault(id));
    return "-";
}

void FillWide(CRecord& record)
{
    EXPECT_TRUE(record.ApplyFieldDefaults());
    record.SetInt(6, -5);
    record.SetTextField(196, "Last");
    record.SetTextField(180, "Own"); // over its default
    record.SetFlagField(101, 0);
    record.SetDate(67, DateValue(1999, 12, 31));
    record.ClearField(40);
    record.SetInt(122, 12);
    record.ClearField(122);
}

TEST(FieldSlots, ARecordWithSomeFieldsSetReadsEveryFieldBackThroughItsEntry)
{
    auto record = WideRecord();
    FillWide(*record);
    for (int id = 1; id <= 200; ++id)
        EXPECT_EQ(Describe(*record, id), Expected(id)) << "field " << id;

    CGrowBuffer entry;
    record->PackEntry(nullptr, entry);
    auto read = WideRecord();
    ASSERT_TRUE(read->UnpackEntry(nullptr, entry.m_pData, entry.m_nLength));
    for (int id = 1; id <= 200; ++id)
        EXPECT_EQ(Describe(*read, id), Expected(id)) << "field " << id << " unpacked";

    // Written again from what was read, the entry is the same bytes.
    CGrowBuffer again;
    read->PackEntry(nullptr, again);
    ASSERT_EQ(again.m_nLength, entry.m_nLength);
    EXPECT_EQ(std::memcmp(again.m_pData, entry.m_pData, entry.m_nLength), 0);
}

TEST(FieldSlots, ACopyHoldsEqualValuesOfItsOwn)
{
    auto record = WideRecord();
    FillWide(*record);
    auto copy = WideRecord();
    copy->SetTextField(1, "Overwritten");
    copy->CopyFrom(*record);
    for (int id = 1; id <= 200; ++id) {
        EXPECT_EQ(Describe(*copy, id), Expected(id)) << "field " << id;
        const CFieldValue* a = record->PeekField(id);
        const CFieldValue* b = copy->PeekField(id);
        EXPECT_EQ(a == nullptr, b == nullptr) << "field " << id;
        if (a && b) {
            EXPECT_NE(a, b);
            EXPECT_TRUE(a->IsEqual(*b)) << "field " << id;
        }
    }
    copy->SetInt(6, 8);
    copy->SetTextField(160, "Copy only");
    EXPECT_EQ(Describe(*record, 6), "n:-5");
    EXPECT_EQ(Describe(*record, 160), "t:None");
    EXPECT_FALSE(record->PeekField(6)->IsEqual(*copy->PeekField(6)));
}

// The wide type's defaults, counted by hand: the texts 20, 40, ..., 200 (10), the flags
// 5, 25, ..., 185 as yes (10) and 21, 49, 77, 133, 161, 189 as no (6; 105 is a multiple
// of 5). Each new record holds values of its own: changing, clearing and adding to one,
// its block growing well past the defaults, leaves the next new record as the first was.
TEST(FieldSlots, EachNewRecordStartsWithDefaultsOfItsOwn)
{
    auto first = WideRecord();
    EXPECT_TRUE(first->ApplyFieldDefaults());
    EXPECT_EQ(first->m_values.GetHeldCount(), 26);
    EXPECT_EQ(Describe(*first, 20), "t:None");
    EXPECT_EQ(Describe(*first, 200), "t:None");
    EXPECT_EQ(Describe(*first, 185), "n:1");
    EXPECT_EQ(Describe(*first, 189), "n:0");
    EXPECT_EQ(Describe(*first, 105), "n:1");
    EXPECT_EQ(Describe(*first, 1), "-");

    first->SetTextField(20, "Changed");
    first->ClearField(5);
    first->SetFlagField(21, 1);
    // The integers 2, 6, ..., 198: fifty values more, 76 held in all.
    for (int id = 2; id <= 198; id += 4)
        first->SetInt(id, id * 10);
    EXPECT_EQ(first->m_values.GetHeldCount(), 76);

    auto second = WideRecord();
    EXPECT_TRUE(second->ApplyFieldDefaults());
    EXPECT_EQ(second->m_values.GetHeldCount(), 26);
    for (int id = 1; id <= 200; ++id) {
        std::string want = "-";
        if (HasDefaultText(id))
            want = "t:None";
        else if (FlagDefault(id) >= 0)
            want = "n:" + std::to_string(FlagDefault(id));
        EXPECT_EQ(Describe(*second, id), want) << "field " << id << " of the second record";
        if (id == 20)
            want = "t:Changed";
        else if (id == 5)
            want = "-";
        else if (id == 21)
            want = "n:1";
        else if (KindOf(id) == Kind::Int)
            want = "n:" + std::to_string(id * 10);
        EXPECT_EQ(Describe(*first, id), want) << "field " << id << " of the first record";
        const CFieldValue* a = first->PeekField(id);
        const CFieldValue* b = second->PeekField(id);
        if (a && b) {
            EXPECT_NE(a, b) << "field " << id << " is shared";
        }
    }
}

// Defaults fill only the fields that are not set: a record that already holds values keeps
// them, and a record in an edit keeps the values from before the defaults for the edit's
// undoing.
TEST(FieldSlots, DefaultsGoOnlyWhereNothingIsSetAndEditsKeepWhatWasThere)
{
    auto held = WideRecord();
    held->SetTextField(20, "Mine");
    held->SetFlagField(5, 0);
    held->SetInt(2, 7);
    EXPECT_TRUE(held->ApplyFieldDefaults());
    EXPECT_EQ(Describe(*held, 20), "t:Mine");
    EXPECT_EQ(Describe(*held, 5), "n:0");
    EXPECT_EQ(Describe(*held, 2), "n:7");
    EXPECT_EQ(Describe(*held, 40), "t:None");
    EXPECT_EQ(Describe(*held, 21), "n:0");
    EXPECT_EQ(held->m_values.GetHeldCount(), 27);

    // A field cleared before the defaults (its value there, not set) takes its default as
    // well, and what a record takes is its own: changed, the next record still gets "None".
    auto cleared = WideRecord();
    cleared->SetTextField(40, "Gone");
    cleared->ClearField(40);
    cleared->SetTextField(20, "Mine");
    EXPECT_TRUE(cleared->ApplyFieldDefaults());
    EXPECT_EQ(Describe(*cleared, 40), "t:None");
    EXPECT_EQ(Describe(*cleared, 21), "n:0");
    cleared->SetTextField(40, "Changed");
    auto next = WideRecord();
    next->SetTextField(20, "Other");
    EXPECT_TRUE(next->ApplyFieldDefaults());
    EXPECT_EQ(Describe(*next, 40), "t:None");
    EXPECT_EQ(Describe(*cleared, 40), "t:Changed");

    auto editing = WideRecord();
    editing->m_bEditing = 1;
    EXPECT_TRUE(editing->ApplyFieldDefaults());
    EXPECT_EQ(Describe(*editing, 40), "t:None");
    EXPECT_EQ(Describe(*editing, 25), "n:1");
    EXPECT_TRUE(editing->IsFieldNotSet(40, VariantPreEdit)) << "the edit keeps the empty field it changed";
    EXPECT_TRUE(editing->IsFieldNotSet(25, VariantPreEdit));
    EXPECT_EQ(editing->m_preEditValues.GetSize(), 26);
}

// Defaults follow the type's registrations: a field registered with a default after
// records of the type were made starts the next new record with it.
TEST(FieldSlots, DefaultsFollowFieldsRegisteredLater)
{
    CFieldTable table;
    table.m_byRecordType = 0xBA;
    table.m_byCurrentLayout = 2;
    table.m_byFlagByteLimit = 1;
    table.AddField(5, FieldKindText, 0, "Unknown");
    table.AddField(6, FieldKindFlag);
    table.Complete();
    auto make = [&table] {
        auto r = std::make_unique<CRecord>();
        r->m_pFieldTable = &table;
        r->InitFieldSlots();
        r->ApplyFieldDefaults();
        return r;
    };
    auto first = make();
    EXPECT_STREQ(first->GetTextOr(5, "").GetString(), "Unknown");
    EXPECT_TRUE(first->IsFieldNotSet(6));

    table.AddField(7, FieldKindFlag, kFieldFlagDefaultYes);
    table.AddField(8, FieldKindText, 0, "Later");
    table.Complete();
    auto second = make();
    EXPECT_STREQ(second->GetTextOr(5, "").GetString(), "Unknown");
    EXPECT_EQ(second->GetIntOr(7, -1), 1);
    EXPECT_STREQ(second->GetTextOr(8, "").GetString(), "Later");
    EXPECT_TRUE(second->IsFieldNotSet(6));
}

} // namespace
