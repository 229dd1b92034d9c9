// A database with the registers the show records reach (contacts, animals, appointments,
// accounting records and shows, the others standing empty) for the show record tests.
#pragma once

#include "animals/animal_record.h"
#include "contacts/accounts/accounting_record.h"
#include "contacts/appointments/appointment_record.h"
#include "contacts/contact_record.h"
#include "database/document/database_doc.h"
#include "database/document/register_parts.h"
#include "health/shows/show_record.h"
#include "platform/windows/app.h"
#include "store/registers/record_register.h"
#include "tests/values/vocabulary_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

namespace showtest {

// Stands for no record: a link whose number equals N is skipped by AddShowRecord and stays as
// AddRecord left it.
constexpr DWORD N = 0x100000;

// The static local runs its initialiser once per process, so every SetUp may call this while the
// kinds are registered a single time.
inline void RegisterKinds()
{
    static const bool done = [] {
        InstallDefaultVocabulary();
        RegisterContactKind();
        RegisterAnimalKind();
        RegisterAppointmentKindWith(&GetAnimalFieldTable(), &GetContactFieldTable());
        RegisterAccountingKindWith(&GetAnimalFieldTable(), &GetContactFieldTable());
        RegisterShowRecordKindWith(&GetAnimalFieldTable(), &GetContactFieldTable());
        RegisterShowRecordForms(GetShowFieldTable());
        return true;
    }();
    (void)done;
}

// The order of the AttachRegister calls fixes each register's number, so a new register has to be
// attached at its proper place, not simply at the end.
class CShowDoc : public CDatabaseDoc {
public:
    CShowDoc()
    {
        InstallRegisterPartsPersistence();
        // In register order, so that the types find each other by number.
        AttachRegister(m_contacts, GetContactFieldTable());
        AttachRegister(m_animals, GetAnimalFieldTable());
        // Four empty placeholders hold the places between animals and appointments: counting from
        // 0, contacts are 0, animals 1, these 2 to 5, appointments 6, accounts 7 and shows 8. They
        // borrow the contact field table and no helper adds records to them.
        for (CRecordRegister& reg : m_unused)
            AttachRegister(reg, GetContactFieldTable());
        AttachRegister(m_appointments, GetAppointmentFieldTable());
        AttachRegister(m_accounts, GetAccountingFieldTable());
        AttachRegister(m_shows, GetShowFieldTable());
        CreateStandardIndexes();
    }
    // The paging file is closed in this destructor's body, while the registers still exist; as
    // members they are destroyed right after it, before the base class.
    ~CShowDoc() override { ClosePagingFile(); }
    CString GetFileTypeName() const override { return "Show Test File"; }

    CRecordRegister m_contacts, m_animals;
    CRecordRegister m_unused[4];
    CRecordRegister m_appointments, m_accounts, m_shows;
};

inline CurrencyValue Money(const char* text)
{
    CurrencyValue v;
    v.Parse(text, "X.Y", "-X.Y");
    // Set after Parse, so that the amount counts as given whatever Parse leaves in this member.
    v.given = 1;
    return v;
}

// The test's database and the records it adds, each in an interactive change of its own
// unless a kind is given.
class ShowDocTest : public ::testing::Test {
protected:
    // The kinds come first because the document's constructor attaches their field tables. TEMP is
    // redirected before the document is made, so temporary files it places by that variable land
    // under the test directory. VELLORY_TEST_TMP must be set, as a path cannot be built from a
    // null pointer.
    void SetUp() override
    {
        RegisterKinds();
        VlEnsureGuiEngine();
        const std::filesystem::path base = std::filesystem::path(std::getenv("VELLORY_TEST_TMP")) / "shows";
        std::filesystem::create_directories(base);
        setenv("TEMP", base.string().c_str(), 1);
        m_doc = std::make_unique<CShowDoc>();
    }
    void TearDown() override
    {
        // The document goes while TEMP still names the directory it was created with.
        m_doc.reset();
        unsetenv("TEMP");
    }

    // An empty forename leaves that field untouched; the pointer itself is dereferenced, so it
    // must not be null.
    DWORD AddContact(const char* surname, const char* forename = "")
    {
        m_doc->BeginChanges(kChangeBulk);
        CRecord* r = m_doc->m_contacts.AddRecord(nullptr, nullptr, 0, nullptr);
        r->SetTextField(kContactFieldSurname, surname);
        if (*forename)
            r->SetTextField(kContactFieldForenames, forename);
        // The number is read before the change is applied, and r is not used afterwards; callers
        // keep the number, not the pointer.
        const DWORD n = DWORD(r->m_nRecordNumber);
        m_doc->m_contacts.ApplyRecordChange(r);
        m_doc->CommitChanges(TRUE, nullptr);
        return n;
    }
    // sex: 0 female, 1 male, 2 not set.
    DWORD AddAnimal(const char* name, LONG sex)
    {
        m_doc->BeginChanges(kChangeBulk);
        CRecord* r = m_doc->m_animals.AddRecord(nullptr, nullptr, 0, nullptr);
        r->SetTextField(kAnimalFieldName, name);
        // For 2 the flag is never written, which is how an animal of unknown sex differs from a
        // female, written as 0.
        if (sex != 2)
            r->SetFlagField(kAnimalFieldSex, sex);
        const DWORD n = DWORD(r->m_nRecordNumber);
        m_doc->m_animals.ApplyRecordChange(r);
        m_doc->CommitChanges(TRUE, nullptr);
        return n;
    }
    // A default Entry describes a record of class "Open" at "Spring Show" on 4 May 2024, without
    // links or amounts. The text pointers are not owned and need to last until AddShowRecord
    // returns.
    struct Entry {
        DWORD animal = N;
        const char* show = "Spring Show";
        DateValue date{2024, 5, 4};
        const char* className = "Open";
        const char* type = nullptr;
        // As with animals, 2 means the field is not written; the checks then caption the class
        // "Both", as in "Limit, Both".
        LONG sex = 2;
        const char* classNumber = nullptr;
        const char* location = nullptr;
        DWORD judge = N;
        DWORD organisingBody = N;
        const char* entryFee = nullptr;
        const char* prizeMoney = nullptr;
    };
    // Writes the fields that e supplies within one change of the given kind, bulk by default, and
    // returns the new record's number. The entry is only read, so a test can alter one member and
    // add it again to get a near-duplicate.
    DWORD AddShowRecord(const Entry& e, DWORD kind = kChangeBulk)
    {
        m_doc->BeginChanges(kind);
        CRecord* r = m_doc->m_shows.AddRecord(nullptr, nullptr, 0, nullptr);
        if (e.animal != N)
            r->SetLink(kShowFieldAnimal, e.animal);
        r->SetTextField(kShowFieldShowName, e.show);
        if (e.date.IsGiven())
            r->SetDate(kShowFieldShowDate, e.date);
        r->SetTextField(kShowFieldClassName, e.className);
        if (e.type)
            r->SetTextField(kShowFieldType, e.type);
        if (e.sex != 2)
            r->SetFlagField(kShowFieldSex, e.sex);
        // Null skips an optional text, whereas an empty string is still passed to SetTextField.
        if (e.classNumber)
            r->SetTextField(kShowFieldClassNumber, e.classNumber);
        if (e.location)
            r->SetTextField(kShowFieldLocation, e.location);
        if (e.judge != N)
            r->SetLink(kShowFieldJudge, e.judge);
        if (e.organisingBody != N)
            r->SetLink(kShowFieldOrganisingBody, e.organisingBody);
        if (e.entryFee)
            r->SetCurrency(kShowFieldEntryFee, Money(e.entryFee));
        if (e.prizeMoney)
            r->SetCurrency(kShowFieldPrizeMoney, Money(e.prizeMoney));
        const DWORD n = DWORD(r->m_nRecordNumber);
        m_doc->m_shows.ApplyRecordChange(r);
        m_doc->CommitChanges(TRUE, nullptr);
        return n;
    }

    std::unique_ptr<CShowDoc> m_doc;
};

} // namespace showtest
