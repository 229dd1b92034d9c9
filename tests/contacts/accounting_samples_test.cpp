// The 20 accounting records of a new sample database: their kinds, their totals summed by
// hand from the sample rows, and the stud fee received standing in the income columns.
#include "animals/animal_record.h"
#include "contacts/accounts/accounting_record.h"
#include "contacts/contact_record.h"
#include "database/document/register_parts.h"
#include "shell/main_database_doc.h"
#include "shell/record_types.h"
#include "store/registers/record_register.h"
#include "tests/shell/app_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class AccountingSamples : public apptest::StartedApp {
protected:
    void SetUp() override
    {
        StartedApp::SetUp();
        InstallRegisterPartsPersistence();
        SetRecordTypeRegistration(kRegContact,
                                  {RegisterContactKind, [] { return &GetContactFieldTable(); }, AddSampleContacts});
        SetRecordTypeRegistration(kRegAnimal, {RegisterAnimalKind, [] { return &GetAnimalFieldTable(); }, nullptr});
        SetRecordTypeRegistration(kRegAcct,
                                  {RegisterAccountingKindWithForms, AccountingFieldTable, AddSampleAccountingRecords});
    }
};

std::string Text(const CurrencyValue& value)
{
    return value.Format("X.Y", "-X.Y").GetString();
}

TEST_F(AccountingSamples, TwentyRecordsWithTheirKindsAndTotals)
{
    ASSERT_TRUE(Start());
    CMainDatabaseDoc* doc = GetMainDatabaseDoc();
    CRecordRegister& reg = doc->GetMainRegister(kRegAcct);
    // The new database of the start may already hold the samples (its question answered
    // with the default); accounting records have no unique fields, so they are added once.
    if (reg.m_allocated.GetCount() == 0)
        doc->AddSampleData();
    ASSERT_EQ(reg.m_allocated.GetCount(), 20);
    int incomes = 0, paid = 0;
    CurrencyValue grossIncome = CurrencyValue::GivenZero(), grossExpense = CurrencyValue::GivenZero();
    bool studFeeSeen = false;
    for (LONG n = reg.m_allocated.FindNext(0); n < CRecordBitset::kNumberCount; n = reg.m_allocated.FindNext(n + 1)) {
        CRecord* r = reg.GetRecord(n);
        ASSERT_NE(r, nullptr);
        const bool income = r->GetIntOr(kAcctFieldIsExpense, -1) == 0;
        incomes += income;
        paid += r->GetIntOr(kAcctFieldPaid, -1) == 1;
        grossIncome = AddCurrencyAmounts(grossIncome, r->GetCurrencyOr(kAcctFieldGrossIncome, CurrencyValue()));
        grossExpense = AddCurrencyAmounts(grossExpense, r->GetCurrencyOr(kAcctFieldGrossExpense, CurrencyValue()));
        if (r->GetTextOr(kAcctFieldCategory, "") == "Stud Fee Income") {
            studFeeSeen = true;
            EXPECT_TRUE(income);
            EXPECT_EQ(Text(r->GetCurrencyOr(kAcctFieldNetIncome, CurrencyValue())), "130.00");
            EXPECT_TRUE(r->IsFieldNotSet(kAcctFieldNetExpense));
        }
        EXPECT_FALSE(r->IsFieldNotSet(kAcctFieldContact));
    }
    EXPECT_TRUE(studFeeSeen);
    // Four sales, the stud fee and two prizes are incomes; every sample is paid.
    EXPECT_EQ(incomes, 7);
    EXPECT_EQ(paid, 20);
    // 75 + 70 + 100 + 310 + 130 + 15 + 45
    EXPECT_EQ(Text(grossIncome), "745.00");
    // 200 + 52 + 55 + 232.20 + 38.50 + 25 + 11.50 + 267.82 + 18 + 18 + 16 + 16 + 14.50
    EXPECT_EQ(Text(grossExpense), "964.52");
}

} // namespace
