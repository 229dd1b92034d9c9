// The Work With list shows each record type's picture beside its name: the picture its
// register's icon value selects (the picture's number times 256), and for a record type
// without a picture the one of the type before it.
#include "animals/animal_record.h"
#include "breeding/mating_record.h"
#include "contacts/contact_record.h"
#include "database/document/register_parts.h"
#include "shell/work_with_bar.h"
#include "store/registers/record_register.h"
#include "tests/shell/app_fixture.h"

#include <vector>

namespace {

class WorkWithPictures : public apptest::StartedApp {
protected:
    void SetUp() override
    {
        StartedApp::SetUp();
        InstallRegisterPartsPersistence();
        SetRecordTypeRegistration(kRegContact, {RegisterContactKind, [] { return &GetContactFieldTable(); }, nullptr});
        SetRecordTypeRegistration(kRegAnimal, {RegisterAnimalKind, [] { return &GetAnimalFieldTable(); }, nullptr});
        SetRecordTypeRegistration(kRegMating, {RegisterMatingKind, [] { return &GetMatingFieldTable(); }, nullptr});
    }
};

TEST_F(WorkWithPictures, EachRecordTypeShowsItsPictureAndATypeWithoutOneThePreviousTypes)
{
    ASSERT_TRUE(Start());
    CMainDatabaseDoc* doc = GetMainDatabaseDoc();
    ASSERT_NE(doc, nullptr);
    // Contacts show picture 17, animals picture 9 and matings picture 22.
    EXPECT_EQ(RegisterIconValue(doc->GetMainRegister(kRegContact)), 4352);
    EXPECT_EQ(RegisterIconValue(doc->GetMainRegister(kRegAnimal)), 2304);
    EXPECT_EQ(RegisterIconValue(doc->GetMainRegister(kRegMating)), 5632);

    auto* bar = dynamic_cast<CWorkWithBar*>(Frame()->GetLeftPane());
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->m_combo.GetCount(), 9);
    std::vector<int> pictures;
    for (int i = 0; i < bar->m_combo.GetCount(); ++i)
        pictures.push_back(bar->m_combo.GetEntryImage(i));
    // The six types not set up here have no picture of their own: each shows the matings'.
    EXPECT_EQ(pictures, (std::vector<int>{17, 9, 22, 22, 22, 22, 22, 22, 22}));
    // The entries are still named and chosen as before.
    CString animals;
    bar->m_combo.GetLBText(kRegAnimal, animals);
    EXPECT_FALSE(animals.IsEmpty());
}

} // namespace
