// A database of the contact and animal registers as the program describes them, and the
// means to add contacts and animals that link to them.
#pragma once

#include "animals/animal_record.h"
#include "contacts/contact_kind.h"
#include "contacts/contact_record.h"
#include "database/document/database_doc.h"
#include "database/document/register_parts.h"
#include "platform/windows/app.h"
#include "store/registers/record_register.h"
#include "tests/values/vocabulary_fixture.h"
#include "ui/preferences/preferences.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

namespace contacts {

constexpr DWORD N = 0x100000;

class CContactTestDoc : public CDatabaseDoc {
public:
    // animalsFirst: the registers in another order than the program's, as a database made
    // without some record types or with others before them has them.
    explicit CContactTestDoc(bool animalsFirst = false)
    {
        InstallRegisterPartsPersistence();
        if (animalsFirst)
            AttachRegister(m_animals, GetAnimalFieldTable());
        AttachRegister(m_contacts, GetContactFieldTable());
        if (!animalsFirst)
            AttachRegister(m_animals, GetAnimalFieldTable());
        CreateStandardIndexes();
    }
    ~CContactTestDoc() override { ClosePagingFile(); }
    CString GetFileTypeName() const override { return "Contact Test File"; }

    CRecordRegister m_contacts;
    CRecordRegister m_animals;
};

class ContactTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static const bool registered = [] {
            InstallDefaultVocabulary();
            // Menus put their terms in through the shared expansion, as at start-up.
            InstallTermsService();
            RegisterContactKindWithForms();
            RegisterAnimalKind();
            return true;
        }();
        (void)registered;
        VlEnsureGuiEngine();
        const std::filesystem::path base = std::filesystem::path(std::getenv("VELLORY_TEST_TMP")) / "contacts";
        std::filesystem::create_directories(base);
        setenv("TEMP", base.string().c_str(), 1);
        m_outputFormat = OutputDateFormat;
        OutputDateFormat = "dd/mm/yyyy";
        m_doc = std::make_unique<CContactTestDoc>();
    }
    void TearDown() override
    {
        m_doc.reset();
        OutputDateFormat = m_outputFormat;
        unsetenv("TEMP");
    }
    CRecordRegister& Contacts() { return m_doc->m_contacts; }
    CRecordRegister& Animals() { return m_doc->m_animals; }

    // A stored contact: surname, forenames and title as given (null: not set).
    DWORD AddContact(const char* surname, const char* forenames = nullptr, const char* title = nullptr,
                     const std::function<void(CRecord&)>& more = nullptr)
    {
        m_doc->BeginChanges(0);
        CRecord* r = Contacts().AddRecord(nullptr, nullptr, 0, nullptr);
        if (surname)
            r->SetTextField(kContactFieldSurname, surname);
        if (forenames)
            r->SetTextField(kContactFieldForenames, forenames);
        if (title)
            r->SetTextField(kContactFieldTitle, title);
        if (more)
            more(*r);
        const DWORD n = DWORD(r->m_nRecordNumber);
        Contacts().ApplyRecordChange(r);
        m_doc->CommitChanges(TRUE, nullptr);
        return n;
    }
    // A stored animal; sex -1 leaves it not set, and the step sets the rest.
    DWORD AddAnimal(const char* name, LONG sex, const std::function<void(CRecord&)>& more = nullptr)
    {
        m_doc->BeginChanges(0);
        CRecord* r = Animals().AddRecord(nullptr, nullptr, 0, nullptr);
        r->SetTextField(kAnimalFieldName, name);
        if (sex >= 0)
            r->SetFlagField(kAnimalFieldSex, sex);
        if (more)
            more(*r);
        const DWORD n = DWORD(r->m_nRecordNumber);
        Animals().ApplyRecordChange(r);
        m_doc->CommitChanges(TRUE, nullptr);
        return n;
    }
    void ChangeAnimal(DWORD n, const std::function<void(CRecord&)>& change)
    {
        m_doc->BeginChanges(0);
        CRecord* clone = Animals().BeginRecordChange(LONG(n));
        change(*clone);
        Animals().StoreRecord(clone);
        m_doc->CommitChanges(TRUE, nullptr);
    }

    std::unique_ptr<CContactTestDoc> m_doc;
    CString m_outputFormat;
};

} // namespace contacts
