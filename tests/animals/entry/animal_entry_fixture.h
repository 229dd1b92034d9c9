// A small world for the animal entry tests: a database with a contact and an animal
// register, a breed database of the test's own in a private folder, and message boxes
// answered from a queue and recorded.
#pragma once

#include "animals/animal_record.h"
#include "database/document/database_doc.h"
#include "database/document/register_parts.h"
#include "lookups/lookupdb/breed_record.h"
#include "lookups/lookupdb/lookup_databases.h"
#include "platform/windows/app.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "tests/store/support/test_record_type.h"
#include "tests/values/vocabulary_fixture.h"
#include "ui/messages/message_functions.h"
#include "ui/preferences/preferences.h"
#include "values/terms_service.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace animalentry {

using FieldTexts = std::vector<std::pair<int, const char*>>;

// One recorded message box. The text is held with its terms already expanded, so tests compare
// against the wording the user reads; a null text, caption or key is recorded as an empty string.
struct Box {
    std::string text;
    std::string caption;
    std::string key;
};

// The boxes shown, and the answers still to give (IDYES once they run out).
inline std::vector<Box>& Boxes()
{
    static std::vector<Box> boxes;
    return boxes;
}
// Answers are consumed from the front, one per box, and the queue is shared by everything in the
// process. A test that sets it replaces whatever an earlier step left unused.
inline std::deque<int>& Answers()
{
    static std::deque<int> answers;
    return answers;
}

// Takes the place of the real message box for the length of a test. The box is recorded before the
// queue is looked at, so it is counted even when no answer was prepared. With Answers() = {IDNO},
// the first box returns IDNO and a second one IDYES.
inline int CaptureBox(const char* text, const char* caption, UINT, UINT, UINT, UINT, const char* key)
{
    // Recorded as the user reads them, with the terms put in.
    Boxes().push_back({ExpandedTerms(text ? text : "").GetString(), caption ? caption : "", key ? key : ""});
    if (Answers().empty())
        return IDYES;
    const int answer = Answers().front();
    Answers().pop_front();
    return answer;
}

// Both registers are attached before the standard indexes are created, since the indexes are built
// for the registers the document knows by then. The destructor closes the paging file in its own
// body, which runs before the two register members are destroyed.
class CAnimalEntryDoc : public CDatabaseDoc {
public:
    CAnimalEntryDoc()
    {
        InstallRegisterPartsPersistence();
        AttachRegister(m_contacts, testtype::Table());
        AttachRegister(m_animals, GetAnimalFieldTable());
        CreateStandardIndexes();
    }
    ~CAnimalEntryDoc() override { ClosePagingFile(); }
    CString GetFileTypeName() const override { return "Animal Entry Test File"; }

    CRecordRegister m_contacts;
    CRecordRegister m_animals;
};

class AnimalEntryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        // A function-local static, so the vocabulary and the record types are registered by the
        // first test that gets here and not again by later ones in the same process.
        static const bool registered = [] {
            InstallDefaultVocabulary();
            RegisterAnimalKind();
            RegisterBreedRecordType();
            return true;
        }();
        (void)registered;
        InstallRegisterPartsPersistence();
        // A folder per test, named after the running test. VELLORY_TEST_TMP has to be set, because
        // getenv's result goes straight into a path. The folder is emptied first, so files of an
        // earlier run cannot be found as breed data.
        m_root = std::filesystem::path(std::getenv("VELLORY_TEST_TMP")) / "animal_entry" /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root / "program");
        std::filesystem::create_directories(m_root / "user");
        setenv("TEMP", m_root.string().c_str(), 1);
        SetLookupDatabaseFolders((m_root / "program").string().c_str(), (m_root / "user").string().c_str());
        Boxes().clear();
        Answers().clear();
        m_previousBox = SetPromptMessageBoxProc(CaptureBox);
        // TearDown restores these by position, 0 to 6, so a preference added here must be added at
        // the same place there.
        m_saved = {UpdateBreedDatabaseDuringAnimalEntry,
                   UpdateBreedDatabaseListsDuringAnimalEntry,
                   DefaultDaysGestation,
                   UseSimplifiedAnimalEntSheet,
                   UseAnimalNameGUIDMode,
                   VerifyGeneticsDuringAnimalEntry,
                   LastBreedSel};
        // Known values for the preferences, whatever the process held before. Tests build on them:
        // 16 is the gestation period a new animal shows without a default breed, and the
        // simplified sheet is what flags of 0 open.
        UpdateBreedDatabaseDuringAnimalEntry = 0;
        UpdateBreedDatabaseListsDuringAnimalEntry = 0;
        DefaultDaysGestation = 16;
        UseSimplifiedAnimalEntSheet = 1;
        UseAnimalNameGUIDMode = 0;
        VerifyGeneticsDuringAnimalEntry = 0;
        m_doc = std::make_unique<CAnimalEntryDoc>();
    }
    void TearDown() override
    {
        // The document goes first, while the breed database, its folders and the recording box
        // function are still in place for anything its destruction may call on.
        m_doc.reset();
        CloseBreedDatabase();
        SetLookupDatabaseFolders("", "");
        SetPromptMessageBoxProc(m_previousBox);
        UpdateBreedDatabaseDuringAnimalEntry = m_saved[0];
        UpdateBreedDatabaseListsDuringAnimalEntry = m_saved[1];
        DefaultDaysGestation = m_saved[2];
        UseSimplifiedAnimalEntSheet = m_saved[3];
        UseAnimalNameGUIDMode = m_saved[4];
        VerifyGeneticsDuringAnimalEntry = m_saved[5];
        LastBreedSel = m_saved[6];
        unsetenv("TEMP");
    }

    // The breed database file with one record per entry, then opened as the program's.
    void OpenBreeds(const std::vector<FieldTexts>& breeds)
    {
        {
            // This document lives only in the inner block: it writes the file and is destroyed
            // before OpenBreedDatabase below opens the same folders as the program's database.
            CBreedDatabaseDoc doc((m_root / "program").string().c_str(), (m_root / "user").string().c_str());
            doc.OnNewDocument();
            CBreedRecord type;
            type.CreateStandardIndexes(&doc.m_register);
            doc.BeginChanges(0);
            for (const FieldTexts& breed : breeds) {
                CRecord* r = doc.m_register.AddRecord(nullptr, nullptr, 0, nullptr);
                ASSERT_NE(r, nullptr);
                for (const auto& [id, text] : breed)
                    r->SetText(id, text);
                doc.m_register.FinishNewRecord(r, TRUE);
            }
            doc.CommitChanges(TRUE, nullptr);
            ASSERT_TRUE(doc.OnSaveDocument(doc.GetFilePath()));
        }
        CloseBreedDatabase();
        OpenBreedDatabase();
        ASSERT_NE(g_breedDatabase, nullptr);
    }

    // Needs an open breed database, as the global is dereferenced without a check; call OpenBreeds
    // first. An unknown name gives null.
    CRecord* FindBreed(const char* fullName)
    {
        const DWORD n = FindLookupRecord(*g_breedDatabase, kBreedFullName, fullName);
        return n == CLookupDataDoc::kNoRecord ? nullptr : g_breedDatabase->m_register.GetRecord(LONG(n));
    }

    // A stored animal with the texts given (and the sex: 0, 1 or -1 for none).
    CAnimalRecord* AddAnimal(const char* name, LONG sex, const FieldTexts& texts = {})
    {
        m_doc->BeginChanges(0);
        CRecord* r = m_doc->m_animals.AddRecord(nullptr, nullptr, 0, nullptr);
        EXPECT_NE(r, nullptr);
        if (!r) {
            m_doc->CommitChanges(FALSE, nullptr);
            return nullptr;
        }
        r->SetTextField(kAnimalFieldName, name);
        // A negative sex leaves the field unset, which is a different state from 0, female.
        if (sex >= 0)
            r->SetFlagField(kAnimalFieldSex, sex);
        for (const auto& [id, text] : texts)
            r->SetText(id, text);
        // The number is kept because the record is fetched again by it after the commit; the
        // pointer returned is the register's record, not the one being added.
        const LONG n = r->m_nRecordNumber;
        m_doc->m_animals.FinishNewRecord(r, TRUE);
        m_doc->CommitChanges(TRUE, nullptr);
        return static_cast<CAnimalRecord*>(m_doc->m_animals.GetRecord(n));
    }

    static std::vector<std::string> BoxTexts()
    {
        std::vector<std::string> texts;
        for (const Box& box : Boxes())
            texts.push_back(box.text);
        return texts;
    }

    std::filesystem::path m_root;
    std::unique_ptr<CAnimalEntryDoc> m_doc;
    PromptMessageBoxProc m_previousBox = nullptr;
    std::vector<int> m_saved;
};

} // namespace animalentry
