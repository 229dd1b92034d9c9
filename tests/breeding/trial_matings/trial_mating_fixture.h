// A database laid out as the program's registers are numbered (contacts 0, animals 1,
// matings 2, an empty register in place 3, trial matings 4) or in another order, with the means to add animals,
// matings and trial matings and to read a trial mating's field references as forms and
// lists do.
#pragma once

#include "animals/animal_record.h"
#include "breeding/mating_record.h"
#include "breeding/trial_matings/trial_mating_record.h"
#include "database/document/database_doc.h"
#include "database/document/register_parts.h"
#include "platform/windows/app.h"
#include "store/registers/record_register.h"
#include "tests/breeding/program_preferences.h"
#include "tests/store/support/test_record_type.h"
#include "tests/values/vocabulary_fixture.h"
#include "ui/preferences/preferences.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace trials {

constexpr DWORD N = 0x100000;

// The layout names the registers in their order: C contacts, A animals, M matings, T trial
// matings, P a register of another type (one or more). The program's own order is "CAMPT".
class CTrialMatingTestDoc : public CDatabaseDoc {
public:
    explicit CTrialMatingTestDoc(const char* layout = "CAMPT")
    {
        InstallRegisterPartsPersistence();
        for (const char* c = layout; *c; ++c) {
            switch (*c) {
            case 'C': AttachRegister(m_contacts, testtype::Table()); break;
            case 'A': AttachRegister(m_animals, GetAnimalFieldTable()); break;
            case 'M': AttachRegister(m_matings, GetMatingFieldTable()); break;
            case 'T': AttachRegister(m_trials, GetTrialMatingFieldTable()); break;
            default:
                m_others.push_back(std::make_unique<CRecordRegister>());
                AttachRegister(*m_others.back(), testtype::Table());
                break;
            }
        }
        CreateStandardIndexes();
    }
    ~CTrialMatingTestDoc() override { ClosePagingFile(); }
    CString GetFileTypeName() const override { return "Trial Mating Test File"; }

    CRecordRegister m_contacts;
    CRecordRegister m_animals;
    CRecordRegister m_matings;
    CRecordRegister m_trials;
    std::vector<std::unique_ptr<CRecordRegister>> m_others;
};

inline void RegisterKinds()
{
    static const bool registered = [] {
        InstallDefaultVocabulary();
        RegisterAnimalKind();
        RegisterMatingKindWith(&GetAnimalFieldTable());
        RegisterTrialMatingKindWith(&GetAnimalFieldTable());
        return true;
    }();
    (void)registered;
}

class TrialMatingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterKinds();
        VlEnsureGuiEngine();
        const std::filesystem::path base = std::filesystem::path(std::getenv("VELLORY_TEST_TMP")) / "trials";
        std::filesystem::create_directories(base);
        setenv("TEMP", base.string().c_str(), 1);
        m_preferences = std::make_unique<breedingtest::ProgramPreferences>();
        m_doc = std::make_unique<CTrialMatingTestDoc>(Layout());
    }
    // The order of the database's registers (see CTrialMatingTestDoc).
    virtual const char* Layout() const { return "CAMPT"; }
    void TearDown() override
    {
        m_doc.reset();
        m_preferences.reset();
        unsetenv("TEMP");
    }
    CRecordRegister& Animals() { return m_doc->m_animals; }
    CRecordRegister& Matings() { return m_doc->m_matings; }
    CRecordRegister& Trials() { return m_doc->m_trials; }

    // A stored animal; sex -1 leaves it not set.
    DWORD AddAnimal(const char* name, LONG sex, DWORD father = N, DWORD mother = N)
    {
        m_doc->BeginChanges(0);
        CRecord* r = Animals().AddRecord(nullptr, nullptr, 0, nullptr);
        r->SetTextField(kAnimalFieldName, name);
        if (sex >= 0)
            r->SetFlagField(kAnimalFieldSex, sex);
        if (father != N)
            r->SetLink(kAnimalFieldFather, father);
        if (mother != N)
            r->SetLink(kAnimalFieldMother, mother);
        const DWORD n = DWORD(r->m_nRecordNumber);
        Animals().ApplyRecordChange(r);
        m_doc->CommitChanges(TRUE, nullptr);
        return n;
    }
    DWORD AddPair(CRecordRegister& reg, int fatherField, int motherField, DWORD father, DWORD mother,
                  const std::function<void(CRecord&)>& more = nullptr)
    {
        m_doc->BeginChanges(0);
        CRecord* r = reg.AddRecord(nullptr, nullptr, 0, nullptr);
        if (father != N)
            r->SetLink(fatherField, father);
        if (mother != N)
            r->SetLink(motherField, mother);
        if (more)
            more(*r);
        const DWORD n = DWORD(r->m_nRecordNumber);
        // Stored data may lack a parent, though the sheet never lets one through.
        reg.ApplyRecordChange(r);
        m_doc->CommitChanges(TRUE, nullptr);
        return n;
    }
    DWORD AddTrial(DWORD father, DWORD mother, const std::function<void(CRecord&)>& more = nullptr)
    {
        return AddPair(Trials(), kTrialMatingFieldFather, kTrialMatingFieldMother, father, mother, more);
    }
    DWORD AddMating(DWORD father, DWORD mother)
    {
        return AddPair(Matings(), kMatingFieldFather, kMatingFieldMother, father, mother);
    }
    CTrialMatingRecord& Trial(DWORD n) { return *static_cast<CTrialMatingRecord*>(Trials().GetRecord(LONG(n))); }

    // The text of a field reference of the trial mating, as a form or list column asks it;
    // the arguments follow the name after commas.
    std::string Field(DWORD trial, const char* reference, int mode = 0)
    {
        CString text(reference);
        CStringArray args;
        CString name = text;
        const int comma = text.Find(',');
        if (comma >= 0) {
            name = text.Left(comma);
            CString rest = text.Mid(comma + 1);
            for (;;) {
                const int next = rest.Find(',');
                if (next < 0) {
                    args.Add(rest);
                    break;
                }
                args.Add(rest.Left(next));
                rest = rest.Mid(next + 1);
            }
        }
        return GetTrialMatingFieldTable().GetFieldTextByName(&Trials(), LONG(trial), name, args, mode).GetString();
    }

    std::unique_ptr<breedingtest::ProgramPreferences> m_preferences;
    std::unique_ptr<CTrialMatingTestDoc> m_doc;
};

} // namespace trials
