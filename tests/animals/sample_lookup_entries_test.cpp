// A new sample database with the breed and title databases in place: the sample animals are
// written with the breeds and titles marked for the samples in the standard records, the
// breeds missing from the user's breed database are added to it, and the note names them.
#include "animals/animal_record.h"
#include "animals/animal_samples.h"
#include "database/document/register_parts.h"
#include "lookups/lookupdb/breed_record.h"
#include "lookups/lookupdb/lookup_databases.h"
#include "lookups/lookupdb/title_record.h"
#include "shell/lookup_services.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "tests/shell/app_fixture.h"

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

class SampleLookupEntries : public apptest::StartedApp {
protected:
    void SetUp() override
    {
        StartedApp::SetUp();
        InstallRegisterPartsPersistence();
        SetRecordTypeRegistration(kRegAnimal,
                                  {RegisterAnimalKind, [] { return &GetAnimalFieldTable(); }, AddSampleAnimals});
        m_services = GetLookupDatabaseServices();
        InstallLookupDatabaseServices();
        RegisterBreedRecordType();
        RegisterTitleRecordType();
        fs::create_directories(folder / "program");
        fs::create_directories(folder / "user");
        SetLookupDatabaseFolders((folder / "program").string().c_str(), (folder / "user").string().c_str());
        // The user's breed database holds one breed of their own; the title database is made
        // from its standard titles when it is first opened.
        CBreedDatabaseDoc breeds((folder / "program").string().c_str(), (folder / "user").string().c_str());
        breeds.OnNewDocument();
        CBreedRecord type;
        type.CreateStandardIndexes(&breeds.m_register);
        breeds.BeginChanges(0);
        CRecord* r = breeds.m_register.AddRecord(nullptr, nullptr, 0, nullptr);
        ASSERT_NE(r, nullptr);
        r->SetText(kBreedFullName, "Dutch Blue");
        r->SetText(kBreedShortName, "Dutch");
        breeds.m_register.FinishNewRecord(r, TRUE);
        breeds.CommitChanges(TRUE, nullptr);
        ASSERT_TRUE(breeds.OnSaveDocument(breeds.GetFilePath()));
    }
    void TearDown() override
    {
        StartedApp::TearDown();
        CloseBreedDatabase();
        CloseTitleDatabase();
        SetLookupDatabaseFolders("", "");
        SetLookupDatabaseServices(m_services);
    }

    CRecord* Animal(const char* name)
    {
        CRecordRegister& reg = GetMainDatabaseDoc()->GetMainRegister(kRegAnimal);
        for (LONG n = 0; n < 100; ++n)
            if (reg.IsAllocated(n) && reg.GetRecord(n)->GetTextOr(kAnimalFieldName, "") == name)
                return reg.GetRecord(n);
        return nullptr;
    }
    static std::string Text(CRecord* record, int field) { return record->GetTextOr(field, "").GetString(); }

    LookupDatabaseServices m_services;
};

TEST_F(SampleLookupEntries, TheSampleAnimalsTakeTheMarkedBreedsAndTitlesAndTheirLinkedFields)
{
    // A first start asks whether the new database should hold sample data, and OK keeps
    // the answer it offers: yes.
    ASSERT_TRUE(Start());
    ASSERT_NE(g_breedDatabase, nullptr);
    ASSERT_NE(g_titleDatabase, nullptr);

    // Animal 15 is of the fifth sample breed, the fifth of the breeds marked for the
    // samples; the breed database gained it, so the animal has the breed's short name.
    CRecord* duke = Animal("Oakwood Duke");
    ASSERT_NE(duke, nullptr);
    EXPECT_EQ(Text(duke, kAnimalFieldType), "Champagne Shorthaired Syrian");
    EXPECT_EQ(Text(duke, kBreedShortName), "Champagne");
    EXPECT_NE(FindLookupRecord(*g_breedDatabase, kBreedFullName, "Champagne Shorthaired Syrian"),
              CLookupDataDoc::kNoRecord);
    EXPECT_NE(FindLookupRecord(*g_breedDatabase, kBreedFullName, "Dutch Blue"), CLookupDataDoc::kNoRecord);

    // Animals 5 and 11 carry the first sample title, 8 and 13 the second, the others none.
    for (const char* name : {"Elderflower Jack", "Kestrel Gold"}) {
        CRecord* animal = Animal(name);
        ASSERT_NE(animal, nullptr) << name;
        EXPECT_EQ(Text(animal, kAnimalFieldFullTitle), "Champion") << name;
        EXPECT_EQ(Text(animal, kAnimalFieldShortTitle), "Ch") << name;
    }
    for (const char* name : {"Hazel Dawn", "Moorland Sky"}) {
        CRecord* animal = Animal(name);
        ASSERT_NE(animal, nullptr) << name;
        EXPECT_EQ(Text(animal, kAnimalFieldFullTitle), "Grand Champion") << name;
        EXPECT_EQ(Text(animal, kAnimalFieldShortTitle), "Gr Ch") << name;
    }
    CRecord* bramble = Animal("Bramble Lad");
    ASSERT_NE(bramble, nullptr);
    EXPECT_TRUE(bramble->IsFieldNotSet(kAnimalFieldFullTitle));

    // The note names the breeds added for the samples; the titles were there already.
    std::string note;
    for (const std::string& box : boxes)
        if (box.rfind("NOTE: ", 0) == 0)
            note = box;
    EXPECT_NE(note.find("'Champagne Shorthaired Syrian'"), std::string::npos) << note;
    EXPECT_NE(note.find("'Albino Satin Syrian'"), std::string::npos) << note;
    EXPECT_EQ(note.find("Champion'"), std::string::npos) << note;
}

} // namespace
