// The sample database's trial matings: five, the first two the same pair, each pair named
// by the sample terms of the animals' names.
#include "animals/animal_record.h"
#include "breeding/trial_matings/trial_mating_forms.h"
#include "breeding/trial_matings/trial_mating_record.h"
#include "database/document/register_parts.h"
#include "store/indexes/record_index.h"
#include "tests/shell/app_fixture.h"
#include "tests/store/support/test_record_type.h"

#include <string>
#include <utility>
#include <vector>

namespace {

class TrialMatingSamples : public apptest::StartedApp {
protected:
    void SetUp() override
    {
        StartedApp::SetUp();
        InstallRegisterPartsPersistence();
        // The store tests' type holds the contacts' place; the sample trial matings name
        // their animals, which are found or added by name.
        SetRecordTypeRegistration(kRegContact, {nullptr, [] { return const_cast<CFieldTable*>(&testtype::Table()); }, nullptr});
        SetRecordTypeRegistration(kRegAnimal, {RegisterAnimalKind, [] { return &GetAnimalFieldTable(); }, nullptr});
        SetRecordTypeRegistration(kRegTrialMating,
                                  {RegisterTrialMatingKind, TrialMatingFieldTable, AddSampleTrialMatings});
    }
};

TEST_F(TrialMatingSamples, FiveTrialMatingsOfTheSampleAnimals)
{
    ASSERT_TRUE(Start());
    CRecordRegister& trials = GetMainDatabaseDoc()->GetMainRegister(kRegTrialMating);
    // A first start may have made the sample database already.
    if (trials.m_allocated.GetCount() == 0)
        GetMainDatabaseDoc()->AddSampleData();
    CRecordRegister& animals = GetMainDatabaseDoc()->GetMainRegister(kRegAnimal);
    ASSERT_EQ(trials.m_allocated.GetCount(), 5);
    auto name = [&](const CRecord& r, int field) {
        CString text;
        animals.GetRecordName(text, LONG(r.GetIntOr(field, -1)));
        return std::string(text.GetString());
    };
    // In the order they were added: the sample terms animal11, animal8 ... name them.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Kestrel Gold", "Hazel Dawn"},    {"Kestrel Gold", "Hazel Dawn"},    {"Valerian Star", "Hazel Dawn"},
        {"Oakwood Duke", "Juniper Belle"}, {"Kestrel Gold", "Juniper Belle"},
    };
    for (LONG n = 0; n < 5; ++n) {
        ASSERT_TRUE(trials.IsAllocated(n)) << n;
        const CRecord& r = *trials.GetRecord(n);
        EXPECT_EQ(name(r, kTrialMatingFieldFather), expected[std::size_t(n)].first) << n;
        EXPECT_EQ(name(r, kTrialMatingFieldMother), expected[std::size_t(n)].second) << n;
    }
    // The default list shows them by the father's name, then the mother's.
    CRecordIndex* byFather = trials.GetIndex("");
    ASSERT_TRUE(byFather);
    ASSERT_EQ(byFather->GetCount(), 5);
    CString first;
    trials.GetRecordName(first, LONG(byFather->GetAt(0)));
    EXPECT_NE(first.Find("Kestrel Gold"), -1) << first.GetString();
    EXPECT_NE(first.Find("Hazel Dawn"), -1) << first.GetString();
}

} // namespace
