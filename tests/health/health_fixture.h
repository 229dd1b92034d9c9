// A database of the registers the health records link to and offer records in (contacts,
// animals, matings, vaccinations, trial matings, vet records, appointments, accounting
// records), in the program's order, and the means to add and change its records; and a
// step that answers one of the program's message boxes after checking its words.
#pragma once

#include "animals/animal_record.h"
#include "breeding/mating_record.h"
#include "breeding/trial_matings/trial_mating_record.h"
#include "contacts/accounts/accounting_record.h"
#include "contacts/appointments/appointment_record.h"
#include "contacts/contact_kind.h"
#include "contacts/contact_record.h"
#include "database/document/database_doc.h"
#include "database/document/register_parts.h"
#include "health/vaccinations/vaccination_record.h"
#include "health/vet_visits/vet_visit_record.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "store/registers/record_register.h"
#include "tests/values/vocabulary_fixture.h"
#include "ui/messages/message_box_dlg.h"
#include "ui/preferences/preferences.h"
#include "values/terms_service.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace health {

constexpr DWORD N = 0x100000;

class CHealthTestDoc : public CDatabaseDoc {
public:
    CHealthTestDoc()
    {
        InstallRegisterPartsPersistence();
        AttachRegister(m_contacts, GetContactFieldTable());
        AttachRegister(m_animals, GetAnimalFieldTable());
        AttachRegister(m_matings, GetMatingFieldTable());
        AttachRegister(m_jabs, GetVaccinationFieldTable());
        AttachRegister(m_trials, GetTrialMatingFieldTable());
        AttachRegister(m_vets, GetVetVisitFieldTable());
        AttachRegister(m_appts, GetAppointmentFieldTable());
        AttachRegister(m_accounts, GetAccountingFieldTable());
        CreateStandardIndexes();
    }
    ~CHealthTestDoc() override { ClosePagingFile(); }
    CString GetFileTypeName() const override { return "Health Test File"; }

    CRecordRegister m_contacts, m_animals, m_matings, m_jabs, m_trials, m_vets, m_appts, m_accounts;
};

// What a message box said, and how it was set up.
struct BoxSeen {
    std::string text;
    int defaultId = 0;
};

// A step that answers the program's message box after checking that its text holds
// `expected` (and not `absent`); the box's text and default button are kept in *seen.
inline std::function<void(CDialog*)> Answer(int answer, const char* expected, BoxSeen* seen = nullptr,
                                            const char* absent = nullptr)
{
    return [answer, expected, seen, absent](CDialog* d) {
        auto* box = dynamic_cast<CMyMessageBoxDlg*>(d);
        ASSERT_NE(box, nullptr) << expected;
        const std::string text = box->m_strText.GetString();
        EXPECT_NE(text.find(expected), std::string::npos) << text;
        if (absent) {
            EXPECT_EQ(text.find(absent), std::string::npos) << text;
        }
        if (seen) {
            seen->text = text;
            seen->defaultId = box->m_nDefaultId;
        }
        box->EndDialog(answer);
    };
}

class HealthTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static const bool registered = [] {
            InstallDefaultVocabulary();
            InstallTermsService();
            RegisterContactKind();
            RegisterAnimalKind();
            RegisterMatingKindWith(&GetAnimalFieldTable());
            RegisterVaccinationKindWith(&GetAnimalFieldTable(), &GetContactFieldTable());
            RegisterTrialMatingKindWith(&GetAnimalFieldTable());
            RegisterVetVisitKindWith(&GetAnimalFieldTable(), &GetContactFieldTable());
            RegisterAppointmentKindWith(&GetAnimalFieldTable(), &GetContactFieldTable());
            RegisterAccountingKindWith(&GetAnimalFieldTable(), &GetContactFieldTable());
            RegisterVaccinationForms(GetVaccinationFieldTable());
            RegisterVetVisitForms(GetVetVisitFieldTable());
            return true;
        }();
        (void)registered;
        VlEnsureGuiEngine();
        const std::filesystem::path base = std::filesystem::path(std::getenv("VELLORY_TEST_TMP")) / "health";
        std::filesystem::create_directories(base);
        setenv("TEMP", base.string().c_str(), 1);
        m_outputFormat = OutputDateFormat;
        OutputDateFormat = "dd/mm/yyyy";
        m_doc = std::make_unique<CHealthTestDoc>();
    }
    void TearDown() override
    {
        m_doc.reset();
        OutputDateFormat = m_outputFormat;
        unsetenv("TEMP");
    }

    CRecordRegister& Contacts() { return m_doc->m_contacts; }
    CRecordRegister& Animals() { return m_doc->m_animals; }
    CRecordRegister& Jabs() { return m_doc->m_jabs; }
    CRecordRegister& Vets() { return m_doc->m_vets; }
    CRecordRegister& Appts() { return m_doc->m_appts; }
    CRecordRegister& Accounts() { return m_doc->m_accounts; }

    // A record added to the register in a change of that kind; the step sets its fields.
    DWORD Add(CRecordRegister& reg, const std::function<void(CRecord&)>& set, DWORD kind = 0)
    {
        m_doc->BeginChanges(kind);
        CRecord* r = reg.AddRecord(nullptr, nullptr, 0, nullptr);
        set(*r);
        const DWORD n = DWORD(r->m_nRecordNumber);
        reg.ApplyRecordChange(r);
        m_doc->CommitChanges(TRUE, nullptr);
        return n;
    }
    void Change(CRecordRegister& reg, DWORD n, const std::function<void(CRecord&)>& change, DWORD kind = 0)
    {
        m_doc->BeginChanges(kind);
        CRecord* clone = reg.BeginRecordChange(LONG(n));
        change(*clone);
        reg.StoreRecord(clone);
        m_doc->CommitChanges(TRUE, nullptr);
    }
    // A contact with a surname (a bulk change: it asks nothing).
    DWORD AddContact(const char* surname)
    {
        return Add(Contacts(), [surname](CRecord& r) { r.SetTextField(kContactFieldSurname, surname); }, 1);
    }
    // An animal, with its usual vet when one is given (a bulk change).
    DWORD AddAnimal(const char* name, DWORD usualVet = N)
    {
        return Add(
            Animals(),
            [name, usualVet](CRecord& r) {
                r.SetTextField(kAnimalFieldName, name);
                if (usualVet != N)
                    r.SetLink(kAnimalFieldUsualVet, usualVet);
            },
            1);
    }
    LONG IntOf(CRecordRegister& reg, DWORD n, int field)
    {
        const CRecord* r = reg.GetRecord(LONG(n));
        if (!r)
            return -2;
        return r->IsFieldNotSet(field) ? -1 : r->GetIntOr(field, -3);
    }
    CString TextOf(CRecordRegister& reg, DWORD n, int field)
    {
        const CRecord* r = reg.GetRecord(LONG(n));
        return r ? r->GetTextOr(field, "") : CString("?");
    }

    std::unique_ptr<CHealthTestDoc> m_doc;
    CString m_outputFormat;
};

inline CurrencyValue Money(const char* text)
{
    CurrencyValue v;
    v.Parse(text, "X.Y", "-X.Y");
    v.given = 1;
    return v;
}

} // namespace health
