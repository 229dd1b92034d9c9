// The conditions a value makes of itself (AddMatchFor), for every field kind: restrictive
// criteria built from a record's values take that record and refuse records whose value
// differs or is missing; a value that is not set asks for "No Value".
#include "core/files/text_files.h"
#include "database/indexes/selection_criteria.h"
#include "store/fields/field_values.h"
#include "store/kinds/currency/currency_field_roles.h"
#include "store/kinds/date/date_field_roles.h"
#include "store/kinds/flag/flag_field_roles.h"
#include "store/kinds/integer/int_field_roles.h"
#include "store/kinds/link/link_field_roles.h"
#include "store/kinds/text/text_field_roles.h"
#include "store/kinds/text/text_field_rules.h"
#include "store/kinds/time/time_field_roles.h"
#include "store/records/field_ref.h"
#include "store/records/record.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "store/registers/register_set.h"
#include "tests/store/support/test_record_type.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <typeinfo>

using namespace testtype;
namespace fs = std::filesystem;

namespace {

class ExactMatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const fs::path base = fs::path(std::getenv("VELLORY_TEST_TMP")) / "exact_match";
        fs::create_directories(base);
        setenv("TEMP", base.string().c_str(), 1);
        GetTempFilesFolder();
        m_reg.Attach(&m_doc, &Table(), m_doc.AddRegister(&m_reg));
        m_reg.m_nHighWater = 1000;
    }
    void TearDown() override
    {
        m_reg.Reset();
        FreeTempFileTable();
        unsetenv("TEMP");
    }

    // Restrictive criteria of the conditions that the record's value of the field makes.
    CSelectionCriteria CriteriaFrom(CRecord& record, int fieldId)
    {
        CSelectionCriteria criteria;
        criteria.m_nMode = CSelectionCriteria::kRestrictive;
        record.GetField(fieldId)->AddMatchFor(criteria.m_conditions, &m_reg);
        return criteria;
    }

    ScopedTestServices m_services;
    CRegisterSet m_doc;
    CRecordRegister m_reg;
};

using Setter = std::function<void(CRecord&)>;

// One kind: the field, a value, a value that differs from it only a little, a value equal
// to the first by the kind's rules though not byte for byte (none where the kind has no
// such value), and the condition class the kind makes.
struct KindCase {
    const char* kind;
    int field;
    Setter value;
    Setter other;
    Setter alike;
    const std::type_info& condition;
};

const KindCase kCases[] = {
    {"flag", kFlagA, [](CRecord& r) { r.SetFlagField(kFlagA, 1); }, [](CRecord& r) { r.SetFlagField(kFlagA, 0); },
     nullptr, typeid(CFlagMatch)},
    // Texts equal without regard to case are the same text here, as the lists' searches
    // have it; a longer or shorter text is not.
    {"text", kTextName, [](CRecord& r) { r.SetTextField(kTextName, "Birch"); },
     [](CRecord& r) { r.SetTextField(kTextName, "Birches"); }, [](CRecord& r) { r.SetTextField(kTextName, "BIRCH"); },
     typeid(CTextMatch)},
    {"date", kDate, [](CRecord& r) { r.SetDate(kDate, DateValue(2004, 5, 12)); },
     [](CRecord& r) { r.SetDate(kDate, DateValue(2004, 5, 13)); }, nullptr, typeid(CDateMatch)},
    {"time", kTime, [](CRecord& r) { r.SetTime(kTime, 9 * 60 + 30); },
     [](CRecord& r) { r.SetTime(kTime, 9 * 60 + 31); }, nullptr, typeid(CTimeMatch)},
    {"currency", kMoney, [](CRecord& r) { r.SetCurrency(kMoney, Amount(325, 1)); },
     [](CRecord& r) { r.SetCurrency(kMoney, Amount(326, 1)); }, nullptr, typeid(CCurrencyMatch)},
    {"link", kLinkSire, [](CRecord& r) { r.SetLink(kLinkSire, 5); }, [](CRecord& r) { r.SetLink(kLinkSire, 6); },
     nullptr, typeid(CDynamicLinkMatch)},
    {"integer", kIntA, [](CRecord& r) { r.SetInt(kIntA, -42); }, [](CRecord& r) { r.SetInt(kIntA, 42); }, nullptr,
     typeid(CIntMatch)},
};

TEST_F(ExactMatchTest, ASetValueAsksForItselfAndRefusesOtherValuesAndNone)
{
    for (const KindCase& c : kCases) {
        SCOPED_TRACE(c.kind);
        CRecord* record = m_reg.AddNewRecord();
        CRecord* other = m_reg.AddNewRecord();
        CRecord* empty = m_reg.AddNewRecord();
        c.value(*record);
        c.other(*other);
        empty->ClearField(c.field);
        ASSERT_TRUE(record->GetField(c.field)->IsSet());

        CSelectionCriteria criteria = CriteriaFrom(*record, c.field);
        ASSERT_EQ(criteria.GetConditionCount(), 1);
        const CFieldMatch* condition = criteria.GetCondition(0);
        EXPECT_EQ(typeid(*condition), c.condition);
        EXPECT_EQ(condition->m_nFieldId, c.field);
        EXPECT_EQ(condition->m_nMode, kModeSpecific);

        EXPECT_TRUE(criteria.Matches(*record, VariantCurrent));
        EXPECT_FALSE(criteria.Matches(*other, VariantCurrent));
        EXPECT_FALSE(criteria.Matches(*empty, VariantCurrent));
        if (c.alike) {
            CRecord* alike = m_reg.AddNewRecord();
            c.alike(*alike);
            EXPECT_TRUE(criteria.Matches(*alike, VariantCurrent));
        }
    }
}

TEST_F(ExactMatchTest, AValueThatIsNotSetAsksForNoValue)
{
    for (const KindCase& c : kCases) {
        SCOPED_TRACE(c.kind);
        CRecord* empty = m_reg.AddNewRecord();
        CRecord* record = m_reg.AddNewRecord();
        empty->ClearField(c.field);
        c.value(*record);
        if (empty->GetField(c.field)->IsSet())
            continue; // a two-state flag always holds yes or no

        CSelectionCriteria criteria = CriteriaFrom(*empty, c.field);
        ASSERT_EQ(criteria.GetConditionCount(), 1);
        EXPECT_EQ(typeid(*criteria.GetCondition(0)), c.condition);
        EXPECT_EQ(criteria.GetCondition(0)->m_nMode, kModeNoValue);
        EXPECT_TRUE(criteria.Matches(*empty, VariantCurrent));
        EXPECT_FALSE(criteria.Matches(*record, VariantCurrent));
    }
}

TEST_F(ExactMatchTest, ATextConditionIsAnExactMatchIgnoringCase)
{
    CRecord* record = m_reg.AddNewRecord();
    record->SetTextField(kTextName, "Birch");
    CSelectionCriteria criteria = CriteriaFrom(*record, kTextName);
    const auto* text = dynamic_cast<const CTextMatch*>(criteria.GetCondition(0));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->m_nFlags, DWORD(TEXT_MATCH_EXACT | TEXT_MATCH_IGNORE_CASE));
    EXPECT_EQ(text->m_strPattern, "Birch");

    // Not set: "No Value" with the kind's default flags and no pattern.
    record->ClearField(kTextName);
    CSelectionCriteria none = CriteriaFrom(*record, kTextName);
    const auto* noText = dynamic_cast<const CTextMatch*>(none.GetCondition(0));
    ASSERT_NE(noText, nullptr);
    EXPECT_EQ(noText->m_nFlags, DWORD(TEXT_MATCH_LEFT | TEXT_MATCH_IGNORE_CASE));
    EXPECT_TRUE(noText->m_strPattern.IsEmpty());
}

TEST_F(ExactMatchTest, AnAmountKeepsWhetherItWasGiven)
{
    CRecord* record = m_reg.AddNewRecord();
    record->SetCurrency(kMoney, Amount(0, 1));
    CSelectionCriteria criteria = CriteriaFrom(*record, kMoney);
    const auto* amount = dynamic_cast<const CCurrencyMatch*>(criteria.GetCondition(0));
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->m_nOperator, 0);
    EXPECT_EQ(amount->m_amount.packed, 0u);
    EXPECT_EQ(amount->m_amount.given, 1u);
}

// A record's values, all appended to one criteria, take that record; changing any one
// field of a copy makes the criteria refuse it.
TEST_F(ExactMatchTest, EveryFieldOfARecordTogetherTakeOnlyThatRecord)
{
    CRecord* record = m_reg.AddNewRecord();
    for (const KindCase& c : kCases)
        c.value(*record);
    CSelectionCriteria criteria;
    criteria.m_nMode = CSelectionCriteria::kRestrictive;
    for (const KindCase& c : kCases)
        record->GetField(c.field)->AddMatchFor(criteria.m_conditions, &m_reg);
    ASSERT_EQ(criteria.GetConditionCount(), int(std::size(kCases)));
    EXPECT_TRUE(criteria.Matches(*record, VariantCurrent));

    for (const KindCase& changed : kCases) {
        SCOPED_TRACE(changed.kind);
        CRecord* copy = m_reg.AddNewRecord();
        for (const KindCase& c : kCases)
            (&c == &changed ? c.other : c.value)(*copy);
        EXPECT_FALSE(criteria.Matches(*copy, VariantCurrent));
    }
}

// The associated-record count and any kind without conditions add nothing.
TEST_F(ExactMatchTest, ACountAddsNoCondition)
{
    // The count is the register's, made when the field is read.
    const CRecord* record = m_reg.AddNewRecord();
    CFieldRef count(&m_reg, record->m_nRecordNumber, kCounted);
    ASSERT_NE(count.m_pValue, nullptr);
    CMatchArray conditions;
    count.m_pValue->AddMatchFor(conditions, &m_reg);
    EXPECT_EQ(conditions.GetSize(), 0);
}

} // namespace
