// The Marrowin 4 import through the whole import run in automatic mode: the sample herd
// arrives with parents, breeders, owners, notes, titles and genes as worked out by hand
// from the files' bytes; the passes follow the contacts option; missing and short files;
// the options string and the options dialog's checks.
#include "animals/animal_record.h"
#include "contacts/contact_kind.h"
#include "contacts/contact_record.h"
#include "controls/option_select_dlg.h"
#include "core/files/file_types.h"
#include "core/process/shared_objects.h"
#include "core/text/compact_list.h"
#include "database/document/register_parts.h"
#include "exchange/import/import_ids.h"
#include "exchange/import/marrowin/import_marrowin_dlg.h"
#include "lookups/lookupdb/lookup_databases.h"
#include "lookups/lookupdb/title_record.h"
#include "platform/collections/containers.h"
#include "platform/dialogs/msgbox.h"
#include "platform/testing/testing.h"
#include "platform/windows/app.h"
#include "shell/main_database_doc.h"
#include "shell/main_doc_settings.h"
#include "shell/record_types.h"
#include "store/kinds/date/date_field_value.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "tests/exchange/import/marrowin/marrowin_writer.h"
#include "tests/values/vocabulary_fixture.h"
#include "ui/messages/message_box_dlg.h"
#include "ui/messages/progress_wnd.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace marrowintest;

namespace {

constexpr LONG N = 0x100000;
constexpr int kUser1 = 2, kUser2 = 3, kUser4 = 376, kUser5 = 377;

class MarrowinImport : public ::testing::Test {
protected:
    void SetUp() override
    {
        static const bool registered = [] {
            InstallDefaultVocabulary();
            InstallRegisterPartsPersistence();
            RegisterContactKindWithForms();
            RegisterAnimalKind();
            SetRecordTypeRegistration(kRegContact, {nullptr, [] { return &GetContactFieldTable(); }, nullptr});
            SetRecordTypeRegistration(kRegAnimal, {nullptr, [] { return &GetAnimalFieldTable(); }, nullptr});
            return true;
        }();
        (void)registered;
        VlEnsureGuiEngine();
        // The person titles a full name is split by, and the country list.
        InitSharedWordLists();
        // A folder whose name holds a ".": the sibling names cut at the file's own ".".
        m_root = fs::path(std::getenv("VELLORY_TEST_TMP")) / "marrowin" /
            ::testing::UnitTest::GetInstance()->current_test_info()->name() / "my.site";
        fs::remove_all(m_root);
        fs::create_directories(m_root);
        m_oldBox = VlSetMessageBoxHook([this](const char* text, const char*, UINT type) {
            boxes.emplace_back(text ? text : "");
            return (type & 0xF) == MB_YESNO || (type & 0xF) == MB_YESNOCANCEL ? IDNO : IDOK;
        });
        m_oldDialog = VlSetModalDialogHook([this](CDialog* dialog) {
            if (auto* box = dynamic_cast<CMyMessageBoxDlg*>(dialog)) {
                boxes.emplace_back(box->m_strText.GetString());
                dialog->EndDialog(IDOK);
                return;
            }
            dialog->EndDialog(IDOK);
        });
        m_doc = std::make_unique<CMainDatabaseDoc>();
        m_doc->CreateStandardIndexes();
        // A title database of its own, holding one title.
        InstallRegisterPartsPersistence();
        RegisterTitleRecordType();
        const fs::path lookups = m_root.parent_path() / "lookups";
        fs::create_directories(lookups / "program");
        fs::create_directories(lookups / "user");
        SetLookupDatabaseFolders((lookups / "program").string().c_str(), (lookups / "user").string().c_str());
        OpenTitleDatabase();
        AddTitleRecord("Vivezud Champion", "VZ CH", 0, nullptr);
    }
    void TearDown() override
    {
        CloseTitleDatabase();
        SetLookupDatabaseFolders("", "");
        m_doc.reset();
        VlSetModalDialogHook(m_oldDialog);
        VlSetMessageBoxHook(m_oldBox);
    }

    std::string Base() const { return (m_root / "herd").string(); }

    // One automatic run of the dialog over the chosen file.
    void Run(const std::string& chosen, const std::function<void(CImportMarrowinOptions&)>& options = nullptr)
    {
        CImportMarrowinDlg dialog(m_doc.get());
        dialog.m_bModeless = TRUE;
        ASSERT_TRUE(dialog.Create(IDD_IMPORT_MARROWIN, nullptr));
        dialog.m_options.m_strFileName = chosen.c_str();
        if (options)
            options(dialog.m_options);
        dialog.m_bAutomatic = TRUE;
        dialog.UpdateData(FALSE);
        dialog.RunImport();
        m_lastResult = dialog.m_nLastRunResult;
        m_lastReport = dialog.m_strRunReport.GetString();
        dialog.DestroyWindow();
    }

    CRecordRegister& Reg(int type) { return m_doc->GetMainRegister(type); }
    LONG Find(int type, int field, const char* text)
    {
        CRecordRegister& reg = Reg(type);
        for (LONG n = reg.m_allocated.FindNext(0); n < N; n = reg.m_allocated.FindNext(n + 1))
            if (reg.GetRecord(n)->GetTextOr(field, "") == text)
                return n;
        return -1;
    }
    LONG Count(int type) { return Reg(type).m_allocated.CountBits(); }
    // The text of a field ("-" when not set).
    std::string Text(int type, LONG n, int field)
    {
        CRecord* r = n >= 0 ? Reg(type).GetRecord(n) : nullptr;
        return !r || r->IsFieldNotSet(field) ? "-" : r->GetTextOr(field, "").GetString();
    }
    LONG Link(LONG animal, int field)
    {
        CRecord* r = Reg(kRegAnimal).GetRecord(animal);
        const CFieldValue* v = r ? r->PeekField(field) : nullptr;
        return v && v->IsSet() ? LONG(v->GetValueWord()) : N;
    }
    std::string Date(LONG animal, int field)
    {
        CRecord* r = Reg(kRegAnimal).GetRecord(animal);
        const auto* v = r ? dynamic_cast<const CDateFieldValue*>(r->PeekField(field)) : nullptr;
        if (!v || !v->IsSet())
            return "-";
        return std::to_string(v->m_date.year) + "-" + std::to_string(v->m_date.month) + "-" +
            std::to_string(v->m_date.day);
    }
    std::string Sex(LONG animal)
    {
        CRecord* r = Reg(kRegAnimal).GetRecord(animal);
        const CFieldValue* v = r ? r->PeekField(kAnimalFieldSex) : nullptr;
        return !v || !v->IsSet() ? "-" : v->GetValueWord() ? "male" : "female";
    }

    fs::path m_root;
    std::unique_ptr<CMainDatabaseDoc> m_doc;
    std::vector<std::string> boxes;
    int m_lastResult = -1;
    std::string m_lastReport;
    VlMessageBoxHook m_oldBox;
    VlModalDialogHook m_oldDialog;
};

TEST_F(MarrowinImport, TheSampleHerdArrivesAsWorkedByHand)
{
    WriteSampleSet(MakeSampleSet(), Base());
    // For a look at the desktop: the set is copied where the caller asks.
    if (const char* keep = std::getenv("VELLORY_MARROWIN_SAMPLE_DIR"))
        WriteSampleSet(MakeSampleSet(), std::string(keep) + "/herd");
    Run(Base() + ".mwd");
    EXPECT_EQ(m_lastResult, 1);
    EXPECT_EQ(Count(kRegAnimal), 5);
    EXPECT_EQ(Count(kRegContact), 2);

    const LONG jane = Find(kRegContact, kContactFieldSurname, "Ashworth");
    const LONG tom = Find(kRegContact, kContactFieldSurname, "Bell");
    ASSERT_GE(jane, 0);
    ASSERT_GE(tom, 0);
    EXPECT_EQ(Text(kRegContact, jane, kContactFieldForenames), "Jane");
    EXPECT_EQ(Text(kRegContact, jane, kContactFieldTitle), "Mrs");
    EXPECT_EQ(Text(kRegContact, jane, kUser1), "Member 44");
    EXPECT_EQ(Text(kRegContact, jane, 5), "Breeding since 1990\r\nPrefers letters");
    EXPECT_NE(Text(kRegContact, jane, kContactFieldAddress).find("12 Mill Lane"), std::string::npos);
    EXPECT_NE(Text(kRegContact, jane, kContactFieldAddress).find("Harrogate"), std::string::npos);
    EXPECT_EQ(Text(kRegContact, jane, kContactFieldPhone), "01423 555123");
    EXPECT_EQ(Reg(kRegContact).GetRecord(jane)->GetIntOr(kContactFieldIsBreeder, 0), 1);
    EXPECT_EQ(Text(kRegContact, tom, 5), "-");

    const LONG tamar = Find(kRegAnimal, kAnimalFieldName, "Ashworth Tamar");
    const LONG bryony = Find(kRegAnimal, kAnimalFieldName, "Ashworth Bryony");
    const LONG zara = Find(kRegAnimal, kAnimalFieldName, "Ashworth Zara");
    const LONG wren = Find(kRegAnimal, kAnimalFieldName, "Ashworth Wren");
    const LONG orion = Find(kRegAnimal, kAnimalFieldName, "Bell Orion");
    ASSERT_TRUE(tamar >= 0 && bryony >= 0 && zara >= 0 && wren >= 0 && orion >= 0);

    struct Row {
        LONG animal;
        const char* sex;
        const char* born;
        LONG father, mother, breeder, owner;
        const char* fullTitle;
        const char* shortTitle;
        const char* genes;
    } rows[] = {
        // "M"; title letter "A" is entry 0 "Xq Ch", which the title database lacks (new titles
        // are added: both forms the entry); genes A, blank, b, NUL merge to "Ab".
        {tamar, "male", "2019-3-14", N, N, jane, jane, "Xq Ch", "Xq Ch", "Ab"},
        // May 2019 without a day.
        {bryony, "female", "2019-5-0", N, N, jane, tom, "-", "-", "-"},
        // "N" is a male; "c" is entry 28, " Vz Ch " trimmed: the database's short title
        // "VZ CH" in its stored form, with the full title stored with it.
        {zara, "male", "2021-6-1", tamar, bryony, jane, tom, "Vivezud Champion", "VZ CH", "Dd"},
        // "S" is a female.
        {wren, "female", "2021-6-1", tamar, bryony, jane, N, "-", "-", "-"},
        // A blank code leaves the sex unset.
        {orion, "-", "-", N, N, tom, N, "-", "-", "-"},
    };
    for (const Row& r : rows) {
        const std::string name = Text(kRegAnimal, r.animal, kAnimalFieldName);
        EXPECT_EQ(Sex(r.animal), r.sex) << name;
        EXPECT_EQ(Date(r.animal, kAnimalFieldDateOfBirth), r.born) << name;
        EXPECT_EQ(Link(r.animal, kAnimalFieldFather), r.father) << name;
        EXPECT_EQ(Link(r.animal, kAnimalFieldMother), r.mother) << name;
        EXPECT_EQ(Link(r.animal, kAnimalFieldBreeder), r.breeder) << name;
        EXPECT_EQ(Link(r.animal, kAnimalFieldOwner), r.owner) << name;
        EXPECT_EQ(Text(kRegAnimal, r.animal, 82), r.fullTitle) << name;
        EXPECT_EQ(Text(kRegAnimal, r.animal, 83), r.shortTitle) << name;
        EXPECT_EQ(Text(kRegAnimal, r.animal, kUser5), r.genes) << name;
    }
    EXPECT_EQ(Text(kRegAnimal, zara, 5), "Lively and bold.\r\nBest in show, Ripon 2022.");
    EXPECT_EQ(Text(kRegAnimal, tamar, kAnimalFieldRegNo), "VZ 1001");
    EXPECT_EQ(Text(kRegAnimal, tamar, 93), "Black Smoke");
    EXPECT_EQ(Date(orion, kAnimalFieldDateOfDeath), "2024-1-31");
    // The options went into the database's settings at the start of the run.
    CImportMarrowinOptions stored;
    EXPECT_TRUE(stored.FromString(m_doc->GetMainSettings()->m_strMarrowin4ImportOptions));
    EXPECT_STREQ(stored.m_strFileName, (Base() + ".mwd").c_str());
}

TEST_F(MarrowinImport, DatesThatAreNoDatesAreListedInTheReport)
{
    SampleSet set = MakeSampleSet();
    set.animals[2].born = PackDate(1500, 6, 1);     // Zara: a year before 1600
    set.animals[3].died = PackDate(2021, 0, 31);    // Wren: a day without a month
    set.animals[4].userDate = PackDate(0, 3, 3);    // Orion: no year
    set.animals[0].userDate = PackDate(2020, 2, 0); // Tamar: February 2020, a date
    WriteSampleSet(set, Base());
    Run(Base() + ".mwd");
    EXPECT_EQ(m_lastResult, 1);
    EXPECT_EQ(Count(kRegAnimal), 5);
    const LONG zara = Find(kRegAnimal, kAnimalFieldName, "Ashworth Zara");
    const LONG wren = Find(kRegAnimal, kAnimalFieldName, "Ashworth Wren");
    EXPECT_EQ(Date(zara, kAnimalFieldDateOfBirth), "-");
    EXPECT_EQ(Date(wren, kAnimalFieldDateOfDeath), "-");
    // The animals themselves arrive; the report names each date it left out, and only those.
    EXPECT_NE(m_lastReport.find("Values that could not be read, their fields left empty: 3"), std::string::npos)
        << m_lastReport;
    // Each line names the animal and its record in the data file, the field and the
    // numbers the file holds.
    for (const char* line : {"Ashworth Zara (record 3 of the data file), Date Of Birth: \"day 1, month 6, year 1500\"",
                             "Ashworth Wren (record 4 of the data file), Date Of Death: \"day 31, month 0, year 2021\"",
                             "Bell Orion (record 5 of the data file), User Date 1: \"day 3, month 3, year 0\""})
        EXPECT_NE(m_lastReport.find(line), std::string::npos) << line << "\n" << m_lastReport;
    EXPECT_EQ(Date(Find(kRegAnimal, kAnimalFieldName, "Ashworth Tamar"), 378), "2020-2-0");
}

TEST_F(MarrowinImport, AnyFileOfTheSetMayBeChosenAndTheDataFileIsOffered)
{
    WriteSampleSet(MakeSampleSet(), Base());
    Run(Base() + ".mwn");
    EXPECT_EQ(Count(kRegAnimal), 5);
    CImportMarrowinDlg dialog(m_doc.get());
    ASSERT_EQ(dialog.m_fileTypes.GetSize(), 1);
    EXPECT_EQ(dialog.m_fileTypes[0], DWORD(FILETYPE_OTHER_PEDIGREE));
    EXPECT_STREQ(FileTypeExtensions(FILETYPE_OTHER_PEDIGREE, TRUE), "mwd");
    EXPECT_TRUE(dialog.m_bAutomatic);
    EXPECT_FALSE(dialog.m_bShowSummary);
    EXPECT_EQ(dialog.m_nRegister, kRegAnimal);
}

TEST_F(MarrowinImport, WithoutTheContactsOptionOnePassAndNoBreeders)
{
    WriteSampleSet(MakeSampleSet(), Base());
    Run(Base() + ".mwd", [](CImportMarrowinOptions& o) { o.m_bImportContacts = 0; });
    EXPECT_EQ(Count(kRegAnimal), 5);
    EXPECT_EQ(Count(kRegContact), 0);
    const LONG zara = Find(kRegAnimal, kAnimalFieldName, "Ashworth Zara");
    EXPECT_EQ(Link(zara, kAnimalFieldBreeder), N);
    EXPECT_NE(Link(zara, kAnimalFieldFather), N);
}

TEST_F(MarrowinImport, MissingContactsAndNotesFilesAreNoError)
{
    const SampleSet set = MakeSampleSet();
    WriteBytes(Base() + ".mwd", DataFile(set.titles, set.animals));
    Run(Base() + ".mwd");
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    EXPECT_EQ(Count(kRegAnimal), 5);
    EXPECT_EQ(Count(kRegContact), 0);
    EXPECT_EQ(Text(kRegAnimal, Find(kRegAnimal, kAnimalFieldName, "Ashworth Zara"), 5), "-");
}

TEST_F(MarrowinImport, AMissingDataFileIsReportedAndNothingImported)
{
    const SampleSet set = MakeSampleSet();
    WriteBytes(Base() + ".mwc", ContactsFile(set.contacts));
    Run(Base() + ".mwd");
    // The dialog's own check comes first...
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(boxes.back().find("does not exist"), std::string::npos) << boxes.back();
    // ...and the reader says so itself when the file goes after the check.
    CImportMarrowinDlg dialog(m_doc.get());
    const std::string error = dialog.OpenSource((Base() + ".mwd").c_str()).GetString();
    EXPECT_EQ(error.rfind("Failed to open file " + Base() + ".mwd for read access", 0), 0u) << error;
    EXPECT_EQ(Count(kRegContact), 0);
    EXPECT_EQ(Count(kRegAnimal), 0);
}

TEST_F(MarrowinImport, AShortDataFileEndsWithTheEmptyImportMessage)
{
    WriteBytes(Base() + ".mwd", std::string(1000, '\0'));
    Run(Base() + ".mwd", [](CImportMarrowinOptions& o) { o.m_bImportContacts = 0; });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("mport"), std::string::npos) << boxes[0];
    EXPECT_EQ(Count(kRegAnimal), 0);
}

TEST_F(MarrowinImport, AContactWithoutASurnameIsNeitherImportedNorABreeder)
{
    SampleSet set = MakeSampleSet();
    set.contacts[1].name = "   "; // an address but no name
    set.animals[4].title = '1';   // selects no title
    WriteSampleSet(set, Base());
    Run(Base() + ".mwd");
    EXPECT_EQ(Count(kRegContact), 1);
    const LONG orion = Find(kRegAnimal, kAnimalFieldName, "Bell Orion");
    EXPECT_EQ(Link(orion, kAnimalFieldBreeder), N);
    EXPECT_EQ(Text(kRegAnimal, orion, 82), "-");
}

// Two contacts of the contacts file with one name are two contacts: the later one under a
// name of its own, and the animal whose owner is that record of the file is owned by it.
TEST_F(MarrowinImport, TwoContactsOfOneNameStayTwoAndEachKeepsItsAnimals)
{
    SampleSet set = MakeSampleSet();
    Contact other = set.contacts[0];
    other.street1 = "9 Bay Street";
    other.town = "Cardiff";
    other.phone = "029 2018 0999";
    set.contacts.push_back(other);
    set.animals[1].owner = 3;
    WriteSampleSet(set, Base());
    Run(Base() + ".mwd");
    EXPECT_EQ(m_lastResult, 1);
    EXPECT_EQ(Count(kRegContact), 3);
    const LONG jane = Find(kRegContact, kContactFieldSurname, "Ashworth");
    const LONG cardiff = Find(kRegContact, kContactFieldSurname, "Ashworth (contact 3)");
    ASSERT_GE(jane, 0);
    ASSERT_GE(cardiff, 0);
    EXPECT_EQ(Text(kRegContact, jane, kContactFieldPhone), "01423 555123");
    EXPECT_EQ(Text(kRegContact, cardiff, kContactFieldPhone), "029 2018 0999");
    EXPECT_EQ(Text(kRegContact, cardiff, kContactFieldForenames), "Jane");
    const LONG bryony = Find(kRegAnimal, kAnimalFieldName, "Ashworth Bryony");
    EXPECT_EQ(Link(bryony, kAnimalFieldOwner), cardiff);
    EXPECT_EQ(Link(bryony, kAnimalFieldBreeder), jane);
}

TEST_F(MarrowinImport, HostileNumbersReferToNothingAndLoopingNotesEnd)
{
    SampleSet set = MakeSampleSet();
    set.animals[0].father = 0xFFFFFFFF; // past the file
    set.animals[0].mother = 1;          // itself: a real record, linked as its mother would be
    set.animals[1].breeder = 99;        // past the contacts file
    set.animals[2].lastNote = 0;        // the chain never meets its last number...
    set.notes[1].next = 1;              // ...and loops back
    set.animals[3].firstNote = 2;       // a line of another animal
    set.animals[3].lastNote = 2;
    WriteSampleSet(set, Base());
    Run(Base() + ".mwd");
    EXPECT_EQ(Count(kRegAnimal), 5);
    const LONG tamar = Find(kRegAnimal, kAnimalFieldName, "Ashworth Tamar");
    EXPECT_EQ(Link(tamar, kAnimalFieldFather), N);
    EXPECT_EQ(Link(Find(kRegAnimal, kAnimalFieldName, "Ashworth Bryony"), kAnimalFieldBreeder), N);
    EXPECT_EQ(Text(kRegAnimal, Find(kRegAnimal, kAnimalFieldName, "Ashworth Zara"), 5),
              "Lively and bold.\r\nBest in show, Ripon 2022.");
    EXPECT_EQ(Text(kRegAnimal, Find(kRegAnimal, kAnimalFieldName, "Ashworth Wren"), 5), "-");
}

TEST_F(MarrowinImport, SeparateGenesUserFieldsAndLetters)
{
    SampleSet set = MakeSampleSet();
    set.animals[0].user1 = "Cage 4";
    set.animals[0].tag = '*';
    set.animals[0].userLetter = 'Q';
    set.animals[0].userDate = PackDate(2020, 7, 9);
    WriteSampleSet(set, Base());
    Run(Base() + ".mwd", [](CImportMarrowinOptions& o) {
        o.m_bMergeGeneFields = 0;
        o.m_geneFields[0] = kUser1;
        o.m_geneFields[2] = kUser2;
        o.m_userFields[0] = kUser5;
        o.m_userFields[1] = o.m_userFields[2] = kMarrowinIgnoreField;
        o.m_nTagField = 1;
        o.m_nUserLetterField = kUser4;
    });
    const LONG tamar = Find(kRegAnimal, kAnimalFieldName, "Ashworth Tamar");
    EXPECT_EQ(Text(kRegAnimal, tamar, kUser1), "A");
    EXPECT_EQ(Text(kRegAnimal, tamar, kUser2), "b");
    EXPECT_EQ(Text(kRegAnimal, tamar, kUser5), "Cage 4");
    EXPECT_EQ(Text(kRegAnimal, tamar, kUser4), "Q");
    EXPECT_EQ(Date(tamar, 378), "2020-7-9");
}

// A set of many records, blank but for a sire, a dam and their young at the end of the
// data file, their breeder at the end of the contacts file and the young's note at the end
// of the notes file. The blank records are holes in the files, so the set costs little
// room however large it is.
struct LargeSet {
    LONG animals = 0, contacts = 0, notes = 0; // records in each file, header records left out
};

void WriteAt(const std::string& path, const std::string& head, std::size_t offset, const std::string& tail)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << head;
    out.seekp(std::streamoff(offset));
    out << tail;
}

void WriteLargeSet(const LargeSet& set, const std::string& base)
{
    const uint32_t sire = uint32_t(set.animals) - 2, dam = sire + 1, young = sire + 2;
    const uint32_t breeder = uint32_t(set.contacts), note = uint32_t(set.notes);
    Animal a, b, c;
    a.name = "Ashworth Tamar";
    a.sex = 'M';
    b.name = "Ashworth Bryony";
    b.sex = 'F';
    c.name = "Ashworth Zara";
    c.father = sire;
    c.mother = dam;
    c.breeder = breeder;
    c.firstNote = c.lastNote = note;
    const std::string data = DataFile(std::vector<std::string>(52), {a, b, c});
    WriteAt(base + ".mwd", data.substr(0, 1024), 1024 + std::size_t(sire - 1) * 256, data.substr(1024));
    Contact jane;
    jane.name = "Mrs Jane Ashworth";
    const std::string contacts = ContactsFile({jane});
    WriteAt(base + ".mwc", contacts.substr(0, 512), std::size_t(breeder) * 512, contacts.substr(512));
    Note line;
    line.text = "Lively and bold.";
    line.animal = young;
    const std::string notes = NotesFile({line});
    WriteAt(base + ".mwn", notes.substr(0, 100), std::size_t(note) * 100, notes.substr(100));
}

// The reading of a large set costs work in proportion to its records: the names, titles
// and surnames kept for every record grow arrays whose moves stay below three for each
// element (a growth step capped at 1,024 slots moved n * n / 2,048 of them: some twenty
// million for the 200,000 animals here). Counting the moves rather than the seconds keeps
// the bound exact on a busy machine; the seconds are the benchmark's concern.
TEST_F(MarrowinImport, ALargeSetIsReadWithWorkInProportionToItsRecords)
{
    const LargeSet set{200000, 100000, 100000};
    WriteLargeSet(set, Base());
    const long long before = VlArrayElementsMoved();
    Run(Base() + ".mwd");
    const long long moved = VlArrayElementsMoved() - before;
    const long long kept = set.animals + 3LL * set.contacts; // elements the prescan adds
    EXPECT_LT(moved, 3 * kept);
    EXPECT_EQ(m_lastResult, 1);
    ASSERT_EQ(Count(kRegAnimal), 3);
    EXPECT_EQ(Count(kRegContact), 1);
    const LONG zara = Find(kRegAnimal, kAnimalFieldName, "Ashworth Zara");
    const LONG jane = Find(kRegContact, kContactFieldSurname, "Ashworth");
    EXPECT_EQ(Link(zara, kAnimalFieldFather), Find(kRegAnimal, kAnimalFieldName, "Ashworth Tamar"));
    EXPECT_EQ(Link(zara, kAnimalFieldMother), Find(kRegAnimal, kAnimalFieldName, "Ashworth Bryony"));
    EXPECT_EQ(Link(zara, kAnimalFieldBreeder), jane);
    EXPECT_EQ(Text(kRegAnimal, zara, 5), "Lively and bold.");
}

CImportMarrowinDlg* g_cancelledImport = nullptr;
int g_shownPosition = -1;

// Presses Cancel on the reading's progress window once it is up, as the user would.
void PressCancelOnTheProgress(HWND, UINT, UINT_PTR, DWORD)
{
    CProgressWnd* progress = g_cancelledImport ? g_cancelledImport->GetPrescanProgress() : nullptr;
    if (!progress || !progress->GetSafeHwnd() || progress->m_nPos == 0)
        return;
    g_shownPosition = progress->m_nPos;
    CWnd* button = progress->GetDlgItem(IDC_PROGRESS_BUTTON);
    if (!button)
        return;
    CRect r;
    button->GetClientRect(&r);
    VlSendMouseClick(button, r.CenterPoint());
}

// A large set is read behind a progress window with Cancel; Cancel stops the reading, the
// run says nothing was imported, and the database is as it was.
TEST_F(MarrowinImport, ReadingALargeSetShowsItsProgressAndCanBeCancelled)
{
    const LargeSet set{400000, 100000, 100000};
    WriteLargeSet(set, Base());
    CImportMarrowinDlg dialog(m_doc.get());
    dialog.m_bModeless = TRUE;
    ASSERT_TRUE(dialog.Create(IDD_IMPORT_MARROWIN, nullptr));
    dialog.m_options.m_strFileName = (Base() + ".mwd").c_str();
    dialog.m_bAutomatic = TRUE;
    dialog.UpdateData(FALSE);
    g_cancelledImport = &dialog;
    g_shownPosition = -1;
    dialog.SetTimer(7, 1, PressCancelOnTheProgress);
    dialog.RunImport();
    dialog.KillTimer(7);
    g_cancelledImport = nullptr;
    EXPECT_GT(g_shownPosition, 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0],
              "The import was stopped before it was complete, so nothing has been imported: the database "
              "is as it was before the import.");
    EXPECT_EQ(Count(kRegAnimal), 0);
    EXPECT_EQ(Count(kRegContact), 0);
    EXPECT_EQ(dialog.GetPrescanProgress(), nullptr);
    EXPECT_TRUE(dialog.IsWindowEnabled());
    dialog.DestroyWindow();
}

TEST(MarrowinOptions, SettingsStrings)
{
    CImportMarrowinOptions defaults;
    EXPECT_EQ(defaults.m_bImportContacts, 1);
    EXPECT_EQ(defaults.m_bImportNotes, 1);
    EXPECT_EQ(defaults.m_bCountryInAddress, 0);
    EXPECT_EQ(defaults.m_nUserLetterField, 376);
    EXPECT_EQ(defaults.m_nUserDateField, 378);
    EXPECT_EQ(defaults.m_nMergedGeneField, 377);

    CImportMarrowinOptions changed;
    changed.m_bImportContacts = 0;
    changed.m_strDefaultCountry = "Norway";
    changed.m_bImportNotes = 0;
    changed.m_contactUserFields[4] = 1;
    changed.m_nTagField = 2;
    changed.m_geneFields[3] = 480;
    changed.m_bMergeGeneFields = 0;
    changed.m_bRemoveAccents = 1;
    const CString text = changed.ToString();
    CStringArray items;
    ASSERT_TRUE(DecodeStringList(text, items, 30));
    ASSERT_EQ(items.GetSize(), 23);
    EXPECT_STREQ(items[0], "c");
    EXPECT_STREQ(items[2], "f");
    EXPECT_STREQ(items[4], "Norway");
    EXPECT_STREQ(items[10], "1");
    EXPECT_STREQ(items[22], "480");
    CImportMarrowinOptions back;
    ASSERT_TRUE(back.FromString(text));
    EXPECT_STREQ(back.ToString(), text);

    // A field id of 0 or 481 in any of the 15 field positions resets everything.
    for (int position = 6; position < 23; ++position) {
        if (position == 17)
            continue; // the merge flag
        for (const char* bad : {"0", "481", "x"}) {
            CStringArray damaged;
            damaged.Copy(items);
            damaged[position] = bad;
            CImportMarrowinOptions read;
            read.m_bRemoveAccents = 1;
            EXPECT_FALSE(read.FromString(EncodeStringList(damaged))) << position << bad;
            EXPECT_STREQ(read.ToString(), defaults.ToString()) << position << bad;
        }
    }

    // The older forms keep the defaults of what they lack.
    CStringArray a;
    a.Add("a");
    a.Add(items[1]);
    a.Add("f");
    a.Add("t");
    a.Add("Chile");
    CImportMarrowinOptions fromA;
    ASSERT_TRUE(fromA.FromString(EncodeStringList(a)));
    EXPECT_EQ(fromA.m_bImportContacts, 0);
    EXPECT_EQ(fromA.m_bCountryInAddress, 1);
    EXPECT_STREQ(fromA.m_strDefaultCountry, "Chile");
    EXPECT_EQ(fromA.m_bImportNotes, 1);
    EXPECT_EQ(fromA.m_bRemoveAccents, 1);
    a.Add("f");
    a[0] = "b";
    CImportMarrowinOptions fromB;
    ASSERT_TRUE(fromB.FromString(EncodeStringList(a)));
    EXPECT_EQ(fromB.m_bImportNotes, 0);
    EXPECT_EQ(fromB.m_nMergedGeneField, 377);
    // A form letter with the wrong count, or another letter.
    a[0] = "a";
    EXPECT_FALSE(CImportMarrowinOptions().FromString(EncodeStringList(a)));
    EXPECT_FALSE(CImportMarrowinOptions().FromString("rubbish"));
}

TEST_F(MarrowinImport, TheOptionsDialogRefusesOneFieldForTwoSources)
{
    CImportMarrowinDlg owner(m_doc.get());
    owner.m_bModeless = TRUE;
    ASSERT_TRUE(owner.Create(IDD_IMPORT_MARROWIN, nullptr));
    struct Case {
        const char* what;
        std::function<void(CImportMarrowinOptions&)> set;
        bool accepted;
    } cases[] = {
        {"user char and user field #1", [](CImportMarrowinOptions& o) { o.m_userFields[0] = o.m_nUserLetterField; },
         false},
        {"two contact fields with contacts", [](CImportMarrowinOptions& o) { o.m_contactUserFields[1] = 2; }, false},
        {"two contact fields without contacts",
         [](CImportMarrowinOptions& o) {
             o.m_contactUserFields[1] = 2;
             o.m_bImportContacts = 0;
         },
         true},
        // User4 is the first contact field and the user letter's field: other groups.
        {"the defaults", [](CImportMarrowinOptions&) {}, true},
    };
    for (const Case& c : cases) {
        boxes.clear();
        CImportMarrowinOptionsDlg dialog(&owner);
        c.set(dialog.m_options);
        dialog.m_bModeless = TRUE;
        ASSERT_TRUE(dialog.Create(IDD_IMPORT_MARROWIN_OPTIONS, &owner));
        EXPECT_EQ(dialog.UpdateData(TRUE), c.accepted ? TRUE : FALSE) << c.what;
        if (!c.accepted) {
            ASSERT_FALSE(boxes.empty()) << c.what;
            EXPECT_EQ(boxes.back(), "Same target field chosen multiple times.") << c.what;
        }
        dialog.DestroyWindow();
    }
    owner.DestroyWindow();
}

} // namespace
