// A database with contacts, animals and show records, and show records made by the tests
// from a few words each, for the show and class details, the Class Entries dialog and the
// Show Records Wizard.
#pragma once

#include "animals/animal_record.h"
#include "contacts/contact_record.h"
#include "database/document/database_doc.h"
#include "database/document/register_parts.h"
#include "health/shows/show_record.h"
#include "platform/windows/app.h"
#include "store/fields/field_table.h"
#include "store/records/record.h"
#include "store/registers/record_edit_handler.h"
#include "store/registers/record_register.h"
#include "tests/values/vocabulary_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace wizardtest {

inline void RegisterKinds()
{
    // The static initialiser runs on the first call only, so the process-wide registrations happen
    // once however many tests call this from SetUp.
    static const bool done = [] {
        InstallDefaultVocabulary();
        RegisterAnimalKind();
        RegisterContactKind();
        RegisterShowRecordKindWith(&GetAnimalFieldTable(), &GetContactFieldTable());
        return true;
    }();
    (void)done;
}

// The nine registers in their places: contacts 0, animals 1, shows 8 (the others unused).
class CWizardDoc : public CDatabaseDoc {
public:
    CWizardDoc()
    {
        // The order of attachment gives each register its index: contacts 0, animals 1, the six
        // fillers 2 to 7, and so shows 8. Adding or moving a register here shifts those after it.
        InstallRegisterPartsPersistence();
        AttachRegister(m_contacts, GetContactFieldTable());
        AttachRegister(m_animals, GetAnimalFieldTable());
        for (CRecordRegister& reg : m_unused)
            AttachRegister(reg, GetContactFieldTable());
        AttachRegister(m_shows, GetShowFieldTable());
        CreateStandardIndexes();
    }
    // A derived destructor's body runs before its members are destroyed, so the paging file is
    // closed while the registers still exist.
    ~CWizardDoc() override { ClosePagingFile(); }
    CString GetFileTypeName() const override { return "Show Test File"; }
    CRecordRegister m_contacts, m_animals;
    CRecordRegister m_unused[6];
    CRecordRegister m_shows;
};

// One show record as the tests write it.
struct WizardEntry {
    // Tests fill this by position, as in {"Summer Show", kSummer, "Pups", "", 0}, so a new field
    // belongs at the end, with a default.
    const char* show;
    DateValue date;
    const char* cls;
    const char* type = "";
    int sex = 2; // 0 female, 1 male, 2 either
    const char* location = "";
    const char* placing = "";
};

class ShowWizardRecordsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterKinds();
        VlEnsureGuiEngine();
        const std::filesystem::path base = std::filesystem::path(std::getenv("VELLORY_TEST_TMP")) / "shows";
        std::filesystem::create_directories(base);
        // Set before the document is made, so that a lookup of TEMP from its constructor onwards
        // finds this folder.
        setenv("TEMP", base.string().c_str(), 1);
        doc = std::make_unique<CWizardDoc>();
        doc->BeginChanges(kChangeBulk);
        CRecord* animal = doc->m_animals.AddRecord(nullptr, nullptr, 0, nullptr);
        animal->SetTextField(kAnimalFieldName, "Bramble");
        // The number is kept, not the pointer; every show record from Add links to this one
        // animal.
        m_animal = animal->m_nRecordNumber;
        doc->m_animals.ApplyRecordChange(animal);
        doc->CommitChanges(TRUE, nullptr);
    }
    void TearDown() override
    {
        // The document goes first, while TEMP still names the test folder.
        doc.reset();
        unsetenv("TEMP");
    }
    CRecordRegister& Shows() { return doc->m_shows; }

    // Each call is its own bulk change, begun and committed here, and returns the new record's
    // number for use with Text.
    LONG Add(const WizardEntry& e)
    {
        doc->BeginChanges(kChangeBulk);
        CRecord* r = Shows().AddRecord(nullptr, nullptr, 0, nullptr);
        r->SetLink(kShowFieldAnimal, DWORD(m_animal));
        r->SetText(kShowFieldShowName, e.show);
        r->SetDate(kShowFieldShowDate, e.date);
        r->SetText(kShowFieldClassName, e.cls);
        r->SetText(kShowFieldType, e.type);
        // The default 2, like any value but 0 and 1, leaves the sex field unset.
        if (e.sex == 0 || e.sex == 1)
            r->SetFlagField(kShowFieldSex, e.sex);
        r->SetText(kShowFieldLocation, e.location);
        r->SetText(kShowFieldPlacing, e.placing);
        const LONG n = r->m_nRecordNumber;
        Shows().ApplyRecordChange(r);
        doc->CommitChanges(TRUE, nullptr);
        return n;
    }

    // An unset field reads as empty text; n must be the number of an existing record.
    CString Text(LONG n, int field) { return Shows().GetRecord(n)->GetTextOr(field, ""); }

    // How many records each (show name, class name) pair has, over the whole register.
    std::map<std::pair<std::string, std::string>, int> Census()
    {
        // Keys compare exactly, so "Spring Show" and "spring show" count apart. The type is not in
        // the key: three "Open" records and one "Open" with type "Club" in the same show give 4.
        std::map<std::pair<std::string, std::string>, int> counts;
        // FindNext(n + 1) moves past the record just counted; a result of kNumberCount or more
        // ends the walk, so an empty register gives an empty map.
        for (LONG n = Shows().m_allocated.FindNext(0); n < CRecordBitset::kNumberCount;
             n = Shows().m_allocated.FindNext(n + 1))
            ++counts[{std::string(Text(n, kShowFieldShowName)), std::string(Text(n, kShowFieldClassName))}];
        return counts;
    }
    int Count() { return int(Shows().m_allocated.GetCount()); }

    std::unique_ptr<CWizardDoc> doc;
    LONG m_animal = 0;
};

} // namespace wizardtest
