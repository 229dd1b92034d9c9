// A database with a contact register (the store tests' type holds its place), an animal
// register and a mating register, and the means to add animals and matings to it and to
// read a mating's field references as forms and lists do.
#pragma once

#include "animals/animal_record.h"
#include "breeding/mating_record.h"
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

namespace matings {

// Stands for "no record" wherever a record number is expected: no parent, no selection. Valid
// numbers lie below it, so it also serves as the end of a walk through a register.
constexpr DWORD N = 0x100000;

class CMatingTestDoc : public CDatabaseDoc {
public:
    // All three registers are attached before the standard indexes are created. The tests add
    // nothing to the contacts, but these are attached first, which leaves the animals second and
    // the matings third.
    CMatingTestDoc()
    {
        InstallRegisterPartsPersistence();
        AttachRegister(m_contacts, testtype::Table());
        AttachRegister(m_animals, GetAnimalFieldTable());
        AttachRegister(m_matings, GetMatingFieldTable());
        CreateStandardIndexes();
    }
    // A destructor's body runs before its members are destroyed, so the paging file is closed
    // while the registers still exist.
    ~CMatingTestDoc() override { ClosePagingFile(); }
    CString GetFileTypeName() const override { return "Mating Test File"; }

    CRecordRegister m_contacts;
    CRecordRegister m_animals;
    CRecordRegister m_matings;
};

// Gives each test a new, empty document under fixed settings, so that expected dates and amounts
// can be written as plain text.
class MatingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The static makes this run once per process although SetUp runs for every test. The
        // vocabulary is installed before the kinds are registered, and the mating kind is given
        // the animal table.
        static const bool registered = [] {
            InstallDefaultVocabulary();
            RegisterAnimalKind();
            RegisterMatingKindWith(&GetAnimalFieldTable());
            return true;
        }();
        (void)registered;
        VlEnsureGuiEngine();
        const std::filesystem::path base = std::filesystem::path(std::getenv("VELLORY_TEST_TMP")) / "matings";
        std::filesystem::create_directories(base);
        // Set before the document is created, so that temporary files looked up through TEMP go to
        // the test directory.
        setenv("TEMP", base.string().c_str(), 1);
        // The program's defaults first (ten generations of inbreeding, among others), then
        // the settings these tests print with.
        m_preferences = std::make_unique<breedingtest::ProgramPreferences>();
        // Kept after the program's defaults are in place, so TearDown first puts those defaults
        // back and then lets m_preferences go.
        m_outputFormat = OutputDateFormat;
        m_exportFormat = ExportDateFormat;
        m_gestation = DefaultDaysGestation;
        m_readyWhen = DefaultDaysReadyWhen;
        m_positiveMoney = PositiveOutputCurrencyFormat;
        m_negativeMoney = NegativeOutputCurrencyFormat;
        // A bare amount with no currency sign, so a fee of 120 reads "120.00".
        PositiveOutputCurrencyFormat = "X.Y";
        NegativeOutputCurrencyFormat = "-X.Y";
        OutputDateFormat = "dd/mm/yyyy";
        ExportDateFormat = "yyyy-mm-dd";
        // The expected dates count on these two: a start on 1 March gives 17 March as due date,
        // and a birth on 10 April gives 8 May as ready-by date.
        DefaultDaysGestation = 16;
        DefaultDaysReadyWhen = 28;
        m_doc = std::make_unique<CMatingTestDoc>();
    }
    void TearDown() override
    {
        // The document goes first, while the settings it was used with are still in force; the
        // rest is undone after it.
        m_doc.reset();
        PositiveOutputCurrencyFormat = m_positiveMoney;
        NegativeOutputCurrencyFormat = m_negativeMoney;
        OutputDateFormat = m_outputFormat;
        ExportDateFormat = m_exportFormat;
        DefaultDaysGestation = m_gestation;
        DefaultDaysReadyWhen = m_readyWhen;
        m_preferences.reset();
        unsetenv("TEMP");
    }
    CRecordRegister& Animals() { return m_doc->m_animals; }
    CRecordRegister& Matings() { return m_doc->m_matings; }

    // A stored animal; sex -1 leaves it not set.
    DWORD AddAnimal(const char* name, LONG sex, DWORD father = N, DWORD mother = N, DateValue born = DateValue(),
                    const std::function<void(CRecord&)>& more = nullptr)
    {
        // Adding and storing happen between BeginChanges and CommitChanges, so each added animal
        // is a change of its own.
        m_doc->BeginChanges(0);
        CRecord* r = Animals().AddRecord(nullptr, nullptr, 0, nullptr);
        r->SetTextField(kAnimalFieldName, name);
        if (sex >= 0)
            r->SetFlagField(kAnimalFieldSex, sex);
        // A parent given as N gets no link at all, so the field stays unset rather than holding N.
        if (father != N)
            r->SetLink(kAnimalFieldFather, father);
        if (mother != N)
            r->SetLink(kAnimalFieldMother, mother);
        if (born.IsGiven())
            r->SetDate(kAnimalFieldDateOfBirth, born);
        // Runs last, so it can override any field set above.
        if (more)
            more(*r);
        // The number is taken before the record is handed to the register; from here on the tests
        // know the animal by number only.
        const DWORD n = DWORD(r->m_nRecordNumber);
        Animals().ApplyRecordChange(r);
        m_doc->CommitChanges(TRUE, nullptr);
        return n;
    }
    // A stored mating of the pair (either may be N) with whatever else the step sets.
    DWORD AddMating(DWORD father, DWORD mother, const std::function<void(CRecord&)>& more = nullptr)
    {
        m_doc->BeginChanges(0);
        CRecord* r = Matings().AddRecord(nullptr, nullptr, 0, nullptr);
        if (father != N)
            r->SetLink(kMatingFieldFather, father);
        if (mother != N)
            r->SetLink(kMatingFieldMother, mother);
        if (more)
            more(*r);
        const DWORD n = DWORD(r->m_nRecordNumber);
        Matings().ApplyRecordChange(r);
        m_doc->CommitChanges(TRUE, nullptr);
        return n;
    }
    void ChangeMating(DWORD n, const std::function<void(CRecord&)>& change)
    {
        m_doc->BeginChanges(0);
        // The change is made to a copy that StoreRecord then puts in place, so the stored record
        // is not edited directly.
        CRecord* clone = Matings().BeginRecordChange(LONG(n));
        change(*clone);
        Matings().StoreRecord(clone);
        m_doc->CommitChanges(TRUE, nullptr);
    }
    void ChangeAnimal(DWORD n, const std::function<void(CRecord&)>& change)
    {
        m_doc->BeginChanges(0);
        CRecord* clone = Animals().BeginRecordChange(LONG(n));
        change(*clone);
        Animals().StoreRecord(clone);
        m_doc->CommitChanges(TRUE, nullptr);
    }
    // The text of a field reference of the mating, as a form or list column asks it; the
    // arguments follow the name after commas.
    std::string Field(DWORD mating, const char* reference, int mode = 0)
    {
        // Splits by hand so that empty arguments are kept: "X,a,,b" gives the name X and the
        // arguments "a", "" and "b", and "X," gives one empty argument. Without a comma the whole
        // text is the name.
        CString text(reference);
        CStringArray args;
        CString name = text;
        const int comma = text.Find(',');
        if (comma >= 0) {
            name = text.Left(comma);
            CString rest = text.Mid(comma + 1);
            for (;;) {
                const int next = rest.Find(',');
                // The last argument has no comma after it, so it is added here and the loop ends.
                if (next < 0) {
                    args.Add(rest);
                    break;
                }
                args.Add(rest.Left(next));
                rest = rest.Mid(next + 1);
            }
        }
        // The lookup goes by name, as a form does it, and not through a field constant. Mode 1
        // writes dates in the export format, 2025-03-19 instead of 19/03/2025.
        return GetMatingFieldTable().GetFieldTextByName(&Matings(), LONG(mating), name, args, mode).GetString();
    }

    // Declared before the document, so it is destroyed after it if TearDown has not already
    // released both.
    std::unique_ptr<breedingtest::ProgramPreferences> m_preferences;
    std::unique_ptr<CMatingTestDoc> m_doc;
    CString m_outputFormat, m_exportFormat, m_positiveMoney, m_negativeMoney;
    int m_gestation = 16, m_readyWhen = 28;
};

} // namespace matings
