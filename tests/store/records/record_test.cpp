/*
 * Checks how a single record stores, clears, saves and returns its field values, with no register
 * behind it. A record gets its field slots from its type's table first; setters then store a value
 * or clear the field, and readers return the value or the caller's default. While m_bEditing is
 * set, the first change of a field puts its old value into m_preEditValues, and the readers take a
 * variant to choose between the current, the pre-edit and a second set of values. Stamps of entry
 * and update go through the same saving. A second table, StampedTable, supplies the date and time
 * fields which the ordinary test type lacks.
 */
#include "store/records/record.h"
#include "tests/store/support/test_record_type.h"
#include "values/terms_service.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>

using namespace testtype;

namespace {

std::unique_ptr<CRecord> NewRecord()
{
    auto record = std::make_unique<CTestRecord>();
    // The slots must be laid out before a value is set. The stamp tests do not use this helper
    // because they have to change the table first.
    record->InitFieldSlots();
    return record;
}

TEST(Record, SettersStoreOrClearByTheirRules)
{
    auto r = NewRecord();
    // The two text setters differ on "": SetText clears the field, while SetTextField stores the
    // empty text as a value.
    r->SetText(kTextName, "Rex");
    r->SetText(kTextName, "");
    EXPECT_TRUE(r->IsFieldNotSet(kTextName)) << "an empty text clears";
    r->SetTextField(kTextName, "");
    EXPECT_FALSE(r->IsFieldNotSet(kTextName)) << "set, holding the empty text";

    // The third argument is the value that means not set. 2 equals it and clears; 5 does not, and
    // is stored as 1 rather than as 5.
    r->SetFlag(kFlagA, 2, 2);
    // PeekField shows whether there is a value object at all. IsFieldNotSet would not be enough
    // here, because it is also true of an object that holds nothing.
    EXPECT_EQ(r->PeekField(kFlagA), nullptr) << "clearing an unset field creates nothing";
    r->SetFlag(kFlagA, 5, 2);
    EXPECT_EQ(r->GetIntOr(kFlagA, -1), 1);

    // The rows stand on both sides of each limit. Links go up to 0xFFFFF, times run from 0 to 1439
    // minutes, and an integer of 1000000000 is already too large while -999999999 is kept. A date
    // needs a year, and an amount needs its given mark, so 5 without the mark is no amount.
    const struct {
        const char* what;
        std::function<void(CRecord&)> set;
        int id;
        bool isSet;
    } cases[] = {
        {"link", [](CRecord& x) { x.SetLink(kLinkSire, 0xFFFFF); }, kLinkSire, true},
        {"no link", [](CRecord& x) { x.SetLink(kLinkSire, 0x100000); }, kLinkSire, false},
        {"date", [](CRecord& x) { x.SetDate(kDate, DateValue(2001, 2, 3)); }, kDate, true},
        {"year 0", [](CRecord& x) { x.SetDate(kDate, DateValue(0, 2, 3)); }, kDate, false},
        {"time 1439", [](CRecord& x) { x.SetTime(kTime, 1439); }, kTime, true},
        {"time 1440", [](CRecord& x) { x.SetTime(kTime, 1440); }, kTime, false},
        {"time -1", [](CRecord& x) { x.SetTime(kTime, -1); }, kTime, false},
        {"amount", [](CRecord& x) { x.SetCurrency(kMoney, Amount(5, 1)); }, kMoney, true},
        {"amount not given", [](CRecord& x) { x.SetCurrency(kMoney, Amount(5, 0)); }, kMoney, false},
        {"int", [](CRecord& x) { x.SetInt(kIntA, -999999999); }, kIntA, true},
        {"int too large", [](CRecord& x) { x.SetInt(kIntA, 1000000000); }, kIntA, false},
    };
    for (const auto& c : cases) {
        auto x = NewRecord();
        // Every field under test starts with a value. A setter that merely ignored a bad value
        // would leave the old one standing and fail the test: what cannot be stored must clear the
        // field.
        x->SetInt(kIntA, 7);
        x->SetLink(kLinkSire, 1);
        x->SetDate(kDate, DateValue(1999, 1, 1));
        x->SetTime(kTime, 1);
        x->SetCurrency(kMoney, Amount(1, 1));
        c.set(*x);
        EXPECT_EQ(!x->IsFieldNotSet(c.id), c.isSet) << c.what;
    }
}

TEST(Record, TextWithTermsIsExpandedAndAlwaysSet)
{
    // Terms are shared by the whole process, so they are cleared again at the end of the test.
    RegisterTerm("Animal", "Vivezud");
    auto r = NewRecord();
    // The name between the tildes is replaced by its term; the single % has to come through as
    // plain text.
    r->SetTextWithTerms(kTextName, "~Animal~ food, 100%");
    EXPECT_STREQ(r->GetTextOr(kTextName, "").GetString(), "Vivezud food, 100%");
    r->SetTextWithTerms(kTextName, "");
    EXPECT_FALSE(r->IsFieldNotSet(kTextName)) << "set, holding the empty text";
    ClearTerms();
}

// A type that keeps when its records were entered and last changed.
const CFieldTable& StampedTable()
{
    // Uses the test type's record class and type byte with fields of its own. The stamping test
    // relies on this table having the creation date and the ordinary one not.
    static CFieldTable* table = [] {
        auto* t = new CFieldTable;
        t->m_pRecordClass = RUNTIME_CLASS(CTestRecord);
        t->m_strTypeKey = "Stamped";
        t->m_byRecordType = kRecordTypeByte;
        t->m_byCurrentLayout = kCurrentLayout;
        t->m_byFlagByteLimit = kFlagByteLimit;
        t->AddField(kTextName, FieldKindText);
        t->AddField(kFieldDateEntered, FieldKindDate);
        t->AddField(kFieldTimeEntered, FieldKindTime);
        t->AddField(kFieldDateUpdated, FieldKindDate);
        t->AddField(kFieldTimeUpdated, FieldKindTime);
        t->Complete();
        return t;
    }();
    return *table;
}

// The calendar date and minutes since midnight of this moment, by the C library's clock.
struct LocalNow {
    DateValue date;
    LONG minutes;
};
LocalNow Now()
{
    const std::time_t t = std::time(nullptr);
    // localtime returns a pointer to storage that its next call may overwrite, so the result is
    // copied at once.
    const std::tm local = *std::localtime(&t);
    // tm_year counts from 1900 and tm_mon from 0, hence the additions. Half past two in the
    // afternoon is 14 * 60 + 30 = 870 minutes.
    return {DateValue(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday), static_cast<LONG>(local.tm_hour * 60 + local.tm_min)};
}

TEST(Record, StampsTodayOnlyForTypesWithTheCreationDate)
{
    auto stamped = std::make_unique<CTestRecord>();
    // The table is exchanged before InitFieldSlots, since the slots are laid out from it.
    stamped->m_pFieldTable = &StampedTable();
    stamped->InitFieldSlots();
    // The clock is read on both sides of the stamp because the minute, or at midnight the day, may
    // turn in between. A stamp equal to either reading is right.
    const LocalNow before = Now();
    stamped->StampEntered();
    const LocalNow after = Now();
    const DateValue entered = stamped->GetDateOr(kFieldDateEntered, DateValue());
    EXPECT_TRUE(entered == before.date || entered == after.date);
    const LONG minutes = stamped->GetTimeOr(kFieldTimeEntered, -1);
    EXPECT_TRUE(minutes == before.minutes || minutes == after.minutes) << minutes;
    EXPECT_EQ(stamped->PeekField(kFieldDateUpdated), nullptr) << "entering is not an update";
    EXPECT_EQ(stamped->PeekField(kFieldTimeUpdated), nullptr);

    // The pair of readings is taken again, as the first may be out of date by now.
    const LocalNow beforeUpdate = Now();
    stamped->StampLastUpdated();
    const LocalNow afterUpdate = Now();
    const DateValue updated = stamped->GetDateOr(kFieldDateUpdated, DateValue());
    EXPECT_TRUE(updated == beforeUpdate.date || updated == afterUpdate.date);
    const LONG updatedAt = stamped->GetTimeOr(kFieldTimeUpdated, -1);
    EXPECT_TRUE(updatedAt == beforeUpdate.minutes || updatedAt == afterUpdate.minutes) << updatedAt;

    // The test type has no creation date: neither stamp writes anything.
    auto plain = NewRecord();
    plain->StampEntered();
    plain->StampLastUpdated();
    EXPECT_EQ(plain->PeekField(kFieldDateEntered), nullptr);
    EXPECT_EQ(plain->PeekField(kFieldDateUpdated), nullptr);
}

// A stamp on a record open for editing keeps the stamps from before the edit, as every
// change of a field does.
TEST(Record, StampOfAnEditedRecordKeepsTheStampsFromBefore)
{
    auto stamped = std::make_unique<CTestRecord>();
    stamped->m_pFieldTable = &StampedTable();
    stamped->InitFieldSlots();
    stamped->SetDate(kFieldDateUpdated, DateValue(2001, 2, 3));
    stamped->SetTime(kFieldTimeUpdated, 10);
    // Set only after the old stamps are in place. Had the edit been open earlier, the fields would
    // have been saved as empty and 2001 would count as a change.
    stamped->m_bEditing = 1;
    const LocalNow before = Now();
    stamped->StampLastUpdated();
    const LocalNow after = Now();
    // Two values, one for the date and one for the time, each saved as the stamp replaced it.
    EXPECT_EQ(stamped->m_preEditValues.GetSize(), 2);
    EXPECT_EQ(stamped->GetDateOr(kFieldDateUpdated, DateValue(), VariantPreEdit), DateValue(2001, 2, 3));
    EXPECT_EQ(stamped->GetTimeOr(kFieldTimeUpdated, -1, VariantPreEdit), 10);
    const DateValue updated = stamped->GetDateOr(kFieldDateUpdated, DateValue());
    EXPECT_TRUE(updated == before.date || updated == after.date);
    const LONG updatedAt = stamped->GetTimeOr(kFieldTimeUpdated, -1);
    EXPECT_TRUE(updatedAt == before.minutes || updatedAt == after.minutes) << updatedAt;
    EXPECT_EQ(stamped->PeekField(kFieldDateEntered), nullptr) << "an update is no entry";
}

// Adopting takes the value object itself into an empty field of its kind and refuses every
// other case, the value then staying with the caller. The same with the type's steps given,
// as a caller filling a new record with many values gives them; links set with the steps
// given read back as those set without.
TEST(Record, AdoptsAValueOnlyIntoAnEmptyFieldOfItsKind)
{
    for (const bool given : {false, true}) {
        SCOPED_TRACE(given ? "steps given" : "steps looked up");
        // A null pointer leaves the record to look up the steps by itself; both ways must behave
        // alike in every case below.
        const CFieldTable::FieldDecodeStep* steps = given ? Table().GetSlotSteps() : nullptr;
        auto r = NewRecord();
        // Out of slot order: each reads back from its own field.
        auto* notes = static_cast<CTextFieldValue*>(Table().CreateFieldValue(kTextNotes));
        notes->SetTextValue("calm");
        // Accepted values are passed as bare pointers because the record takes them over. The
        // refused ones further down sit in a unique_ptr, since they are still ours to delete.
        EXPECT_TRUE(r->AdoptFieldValue(notes, steps));
        auto* name = static_cast<CTextFieldValue*>(Table().CreateFieldValue(kTextName));
        name->SetTextValue("Rex");
        EXPECT_TRUE(r->AdoptFieldValue(name, steps));
        EXPECT_EQ(r->PeekField(kTextName), name) << "the object itself, not a copy";
        EXPECT_EQ(r->PeekField(kTextNotes), notes);
        EXPECT_STREQ(r->GetTextOr(kTextName, "").GetString(), "Rex");
        EXPECT_STREQ(r->GetTextOr(kTextNotes, "").GetString(), "calm");

        std::unique_ptr<CFieldValue> second(Table().CreateFieldValue(kTextName));
        static_cast<CTextFieldValue*>(second.get())->SetTextValue("Max");
        EXPECT_FALSE(r->AdoptFieldValue(second.get(), steps)) << "the field holds a value";
        EXPECT_STREQ(r->GetTextOr(kTextName, "").GetString(), "Rex");

        std::unique_ptr<CFieldValue> flag(Table().CreateFieldValue(kFlagA));
        // The id now names a text field while the object is still a flag, so the id alone is not
        // enough: the kind has to match too.
        flag->m_nFieldId = kTextColour;
        EXPECT_FALSE(r->AdoptFieldValue(flag.get(), steps)) << "a flag for a text field";
        EXPECT_EQ(r->PeekField(kTextColour), nullptr);

        std::unique_ptr<CFieldValue> foreign(Table().CreateFieldValue(kIntA));
        foreign->m_nFieldId = 99;
        EXPECT_FALSE(r->AdoptFieldValue(foreign.get(), steps)) << "no field of the type";

        std::unique_ptr<CFieldValue> date(Table().CreateFieldValue(kDate));
        // kDate is empty and the value is of its kind, so the open edit is the only ground for the
        // refusal.
        r->m_bEditing = 1;
        EXPECT_FALSE(r->AdoptFieldValue(date.get(), steps)) << "a record open for editing";
        EXPECT_EQ(r->PeekField(kDate), nullptr);
        r->m_bEditing = 0;

        // The value word of a link is the number of the linked record; 0xFFFFF is the greatest
        // that fits.
        r->SetLink(kLinkDam, 7, steps);
        r->SetLink(kLinkSire, 0xFFFFF, steps);
        ASSERT_NE(r->PeekField(kLinkDam), nullptr);
        ASSERT_NE(r->PeekField(kLinkSire), nullptr);
        EXPECT_EQ(r->PeekField(kLinkDam)->GetValueWord(), 7u);
        EXPECT_EQ(r->PeekField(kLinkSire)->GetValueWord(), 0xFFFFFu);
        // Clearing one link by way of the steps must find that link's own slot and leave its
        // neighbours alone.
        r->SetLink(kLinkDam, 0x100000, steps);
        EXPECT_TRUE(r->IsFieldNotSet(kLinkDam));
        EXPECT_FALSE(r->IsFieldNotSet(kLinkSire));
        EXPECT_STREQ(r->GetTextOr(kTextName, "").GetString(), "Rex") << "the other fields as they were";
    }
}

TEST(Record, DateAndAmountReadersGiveTheDefaultWhenUnset)
{
    auto r = NewRecord();
    EXPECT_EQ(r->GetDateOr(kDate, DateValue(2000, 1, 2)), DateValue(2000, 1, 2));
    // Month and day may be 0 as long as there is a year.
    r->SetDate(kDate, DateValue(2021, 0, 0));
    EXPECT_EQ(r->GetDateOr(kDate, DateValue()), DateValue(2021, 0, 0)) << "a year alone is a date";
    EXPECT_EQ(r->GetCurrencyOr(kMoney, Amount(7, 1)).packed, 7u);
    // An amount carries a given mark beside its packed number, so a zero that was entered is told
    // apart from no amount. The reader returns 0 here, not the default 7.
    r->SetCurrency(kMoney, CurrencyValue::GivenZero());
    EXPECT_EQ(r->GetCurrencyOr(kMoney, Amount(7, 1)).packed, 0u) << "a given zero is an amount";
    EXPECT_EQ(r->GetFieldPair(kMoney).given, 1u);
}

TEST(Record, EditSavesEachFieldOnceBeforeItsFirstChange)
{
    auto r = NewRecord();
    r->SetTextField(kTextName, "First");
    r->SetInt(kIntA, 1);
    // From here on changes are saved. "First" is kept when "Second" replaces it; "Third" then
    // finds a saved value and adds no other, so the text from before the edit survives any number
    // of changes.
    r->m_bEditing = 1;
    r->SetTextField(kTextName, "Second");
    r->SetTextField(kTextName, "Third");
    r->ClearField(kTextNotes);
    EXPECT_EQ(r->m_preEditValues.GetSize(), 1) << "one saved value; clearing an unset field saves nothing";
    EXPECT_STREQ(r->GetTextOr(kTextName, "", VariantPreEdit).GetString(), "First");
    EXPECT_STREQ(r->GetTextOr(kTextName, "", VariantCurrent).GetString(), "Third");
    EXPECT_EQ(r->GetIntOr(kIntA, 0, VariantPreEdit), 1) << "an unchanged field reads its current value";
    // Now kIntA is saved as well: the pre-edit reading is still 1, but it comes from the saved
    // value and no longer from the current one.
    r->SetInt(kIntA, 2);
    EXPECT_EQ(r->GetIntOr(kIntA, 0, VariantPreEdit), 1);

    EXPECT_EQ(r->GetIntOr(kIntA, 0, VariantSecond), 2) << "without a second set, the current values";
    // Takes a copy of the values as they stand, with kIntA at 2. After the next line the three
    // variants differ: 1 before the edit, 2 in the second set, 3 now.
    r->m_secondValues.CopyFrom(r->m_values);
    r->SetInt(kIntA, 3);
    EXPECT_EQ(r->GetIntOr(kIntA, 0, VariantSecond), 2);

    // The copy takes all three sets of values and the editing state but belongs to no cluster, so
    // the caller owns it.
    std::unique_ptr<CRecord> copy(r->Clone());
    EXPECT_EQ(copy->m_pCluster, nullptr);
    EXPECT_EQ(copy->GetIntOr(kIntA, 0), 3);
    EXPECT_EQ(copy->GetIntOr(kIntA, 0, VariantPreEdit), 1);
    EXPECT_EQ(copy->GetIntOr(kIntA, 0, VariantSecond), 2);
    EXPECT_TRUE(copy->m_bEditing);
    // Copying a record onto itself must change nothing; emptying the target before reading the
    // source would lose the 3.
    copy->CopyFrom(*copy);
    EXPECT_EQ(copy->GetIntOr(kIntA, 0), 3);
}

TEST(Record, ClearAllFieldsCreatesSavesAndClearsEveryField)
{
    auto r = NewRecord();
    r->SetInt(kIntA, 4);
    r->m_bEditing = 1;
    // Unlike ClearField on an unset field, this saves a value for fields that held nothing too,
    // which is why the count below follows the number of fields and not the one value set.
    r->ClearAllFields();
    // Every field of the type but the associated count, which holds no value of its own.
    EXPECT_EQ(r->m_preEditValues.GetSize(), Table().GetFieldCount() - 1);
    EXPECT_EQ(r->PeekField(kCounted), nullptr);
    EXPECT_TRUE(r->IsFieldNotSet(kIntA));
    EXPECT_EQ(r->GetIntOr(kIntA, 0, VariantPreEdit), 4);
}

TEST(Record, DefaultsAndInitialisedFields)
{
    auto r = NewRecord();
    CFieldIdList ids;
    r->GetInitialisedFieldIds(0, ids);
    EXPECT_EQ(ids.GetCount(), 2);
    EXPECT_TRUE(ids.Contains(kFlagC));
    EXPECT_TRUE(ids.Contains(kTextNotes));
    // TRUE means that at least one field was filled. The second call finds both fields set and
    // returns FALSE.
    EXPECT_TRUE(r->ApplyFieldDefaults());
    EXPECT_EQ(r->GetIntOr(kFlagC, -1), 1);
    EXPECT_FALSE(r->ApplyFieldDefaults()) << "nothing unset is left to default";

    COwningPtrArray values;
    auto* name = new CTextFieldValue(kTextName);
    name->SetTextValue("Given");
    values.Add(name);
    // A value object that was never given a value. InitNewRecord passes it over, so the new record
    // has no object for kIntA at all.
    auto* unset = new CIntFieldValue(kIntA);
    values.Add(unset);
    auto* time = new CTimeFieldValue(kTime);
    time->SetTime(600);
    values.Add(time);
    auto fresh = NewRecord();
    fresh->InitNewRecord(values, 0);
    EXPECT_STREQ(fresh->GetTextOr(kTextName, "").GetString(), "Given");
    EXPECT_EQ(fresh->PeekField(kIntA), nullptr);
    EXPECT_EQ(fresh->GetTimeOr(kTime, -1), 600);
}

TEST(Record, BackReferencesCountByLinkType)
{
    auto r = NewRecord();
    // Each word holds the link type in its top byte and a record number below it, so 5u << 24 | 1
    // is 0x05000001. The 0 is an empty place and is not counted.
    const DWORD refs[] = {5u << 24 | 1, 0, 5u << 24 | 2, 6u << 24 | 3};
    r->m_backRefs.Reserve(sizeof refs);
    std::memcpy(r->m_backRefs.m_pData, refs, sizeof refs);
    // The length is in bytes, 16 for these four words, and is set by hand because the words were
    // copied straight into the buffer.
    r->m_backRefs.m_nLength = sizeof refs;
    EXPECT_EQ(r->CountBackReferences({5}), 2u);
    EXPECT_EQ(r->CountBackReferences({5, 6}), 3u);
    EXPECT_EQ(r->CountBackReferences({}), 0u);
}

TEST(Record, ForeignFieldIdsReadAsNotSetAndAreNeverStored)
{
    auto r = NewRecord();
    // Neither 999 nor 1 is a field of the test type. Setting them does nothing and raises no
    // error, and reading gives the caller's default, -7 and not 5.
    r->SetTextField(999, "x");
    r->SetInt(1, 5);
    EXPECT_EQ(r->GetField(1), nullptr);
    EXPECT_TRUE(r->IsFieldNotSet(1));
    EXPECT_EQ(r->GetIntOr(1, -7), -7);
}

} // namespace
