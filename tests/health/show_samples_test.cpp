// The nine show records of a new sample database: a show manager given as "0" or " " in the
// sample rows leaves the link unset without a word to the user, and the sample shows pass
// the show records check.
#include "animals/animal_record.h"
#include "animals/animal_samples.h"
#include "contacts/contact_kind.h"
#include "contacts/contact_record.h"
#include "database/document/register_parts.h"
#include "health/shows/show_record.h"
#include "shell/main_database_doc.h"
#include "store/registers/record_register.h"
#include "tests/shell/app_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Gives the contact, animal and show record types each their own sample function; the show rows
// link to records of the other two types, so all three are needed for the links to be tested.
class ShowSamples : public apptest::StartedApp {
protected:
    void SetUp() override
    {
        StartedApp::SetUp();
        InstallRegisterPartsPersistence();
        SetRecordTypeRegistration(kRegContact,
                                  {RegisterContactKind, [] { return &GetContactFieldTable(); }, AddSampleContacts});
        SetRecordTypeRegistration(kRegAnimal,
                                  {RegisterAnimalKind, [] { return &GetAnimalFieldTable(); }, AddSampleAnimals});
        SetRecordTypeRegistration(kRegShowing, {RegisterShowRecordKindWithForms, ShowFieldTable, AddSampleShowRecords});
    }
};

TEST_F(ShowSamples, NineRecordsAndTheShowManagersOfMainshire)
{
    ASSERT_TRUE(Start());
    CMainDatabaseDoc* doc = GetMainDatabaseDoc();
    CRecordRegister& reg = doc->GetMainRegister(kRegShowing);
    // Samples are added only to an empty register; adding them to one that Start() had already
    // filled would double the nine records.
    if (reg.m_allocated.GetCount() == 0)
        doc->AddSampleData();
    boxes.clear();
    ASSERT_EQ(reg.m_allocated.GetCount(), 9);
    std::map<std::string, int> perShow, managed;
    int fees = 0;
    // FindNext gives the first number in use from its argument on, so n + 1 moves past the current
    // record; a result of kNumberCount or more ends the walk.
    for (LONG n = reg.m_allocated.FindNext(0); n < CRecordBitset::kNumberCount; n = reg.m_allocated.FindNext(n + 1)) {
        const CRecord* r = reg.GetRecord(n);
        ASSERT_NE(r, nullptr);
        const std::string show = r->GetTextOr(kShowFieldShowName, "").GetString();
        ++perShow[show];
        // A show with no linked manager gets no entry here; reading managed[show] further down
        // then yields 0.
        if (!r->IsFieldNotSet(kShowFieldShowManager))
            ++managed[show];
        EXPECT_FALSE(r->IsFieldNotSet(kShowFieldAnimal)) << show;
        EXPECT_FALSE(r->IsFieldNotSet(kShowFieldOrganisingBody)) << show;
        const CurrencyValue fee = r->GetCurrencyOr(kShowFieldEntryFee, CurrencyValue());
        // Adds one for a fee that is given and not zero. The mask drops the top bit of packed, so
        // a fee of 0.00 is not counted.
        fees += fee.IsGiven() && (fee.packed & 0x7FFFFFFFu) != 0;
    }
    ASSERT_EQ(perShow.size(), 3u);
    // Babytown's five, the two of the second show and Mainshire's two.
    std::map<int, int> sizes;
    // Turns the counts round: shows of 5, 2 and 2 records become two shows of size 2 and one of
    // size 5.
    for (const auto& [show, count] : perShow)
        ++sizes[count];
    EXPECT_EQ(sizes, (std::map<int, int>{{2, 2}, {5, 1}}));
    for (const auto& [show, count] : perShow) {
        // rfind from position 0 can match only at the start, so this tests the prefix. The other
        // shows need a manager on every record, not just on some.
        if (show.rfind("Mainshire", 0) == 0)
            EXPECT_EQ(managed[show], 0) << show;
        else
            EXPECT_EQ(managed[show], count) << show;
    }
    // 18, 18, 16, 16 and 14.50.
    EXPECT_EQ(fees, 5);
    // No contact is named "0".
    CRecordRegister& contacts = doc->GetMainRegister(kRegContact);
    for (LONG n = contacts.m_allocated.FindNext(0); n < CRecordBitset::kNumberCount;
         n = contacts.m_allocated.FindNext(n + 1))
        EXPECT_NE(contacts.GetRecord(n)->GetTextOr(kContactFieldSurname, ""), "0");
    CStringArray problems;
    EXPECT_TRUE(reg.m_pEditHandler->RunCheck(nullptr, kShowCheckBit, problems));
    EXPECT_EQ(problems.GetSize(), 0);
}

} // namespace
