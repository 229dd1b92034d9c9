// The import of another database of the program: database A, saved to its file, is read
// into database B through the whole import run in automatic mode, its links carried by the
// values that identify the linked records; the source is only read, a damaged source file
// is refused and leaves B as it was, and the source never holds more than a hundred
// unpacked records per register.
#include "animals/animal_record.h"
#include "contacts/contact_kind.h"
#include "contacts/contact_record.h"
#include "controls/option_select_dlg.h"
#include "database/document/register_parts.h"
#include "exchange/import/database/import_database_dlg.h"
#include "exchange/import/fields/import_field.h"
#include "exchange/import/import_ids.h"
#include "exchange/import/importing_dlg.h"
#include "platform/dialogs/msgbox.h"
#include "platform/windows/app.h"
#include "shell/main_database_doc.h"
#include "shell/main_doc_settings.h"
#include "shell/record_types.h"
#include "store/fields/import_lookup_tables.h"
#include "store/kinds/date/date_field_value.h"
#include "store/kinds/text/text_field_value.h"
#include "store/records/record.h"
#include "store/records/record_cluster.h"
#include "store/registers/record_register.h"
#include "store/registers/register_types.h"
#include "tests/exchange/import/watched_import_dlg.h"
#include "tests/values/vocabulary_fixture.h"
#include "ui/messages/message_box_dlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr LONG N = 0x100000;

class ImportDatabase : public ::testing::Test {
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
        m_root = fs::path(std::getenv("VELLORY_TEST_TMP")) / "import-database" /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(m_root);
        fs::create_directories(m_root);
        setenv("TEMP", m_root.string().c_str(), 1);
        m_oldBox = VlSetMessageBoxHook([this](const char* text, const char*, UINT type) {
            boxes.emplace_back(text ? text : "");
            NoteWhatIsBehind();
            return (type & 0xF) == MB_YESNO || (type & 0xF) == MB_YESNOCANCEL ? IDNO : IDOK;
        });
        m_oldDialog = VlSetModalDialogHook([this](CDialog* dialog) {
            if (auto* box = dynamic_cast<CMyMessageBoxDlg*>(dialog)) {
                boxes.emplace_back(box->m_strText.GetString());
                NoteWhatIsBehind();
                dialog->EndDialog(IDOK);
                return;
            }
            if (auto* choice = dynamic_cast<COptionSelectDlg*>(dialog)) {
                choices.emplace_back(choice->m_strPrompt.GetString());
                disabled.push_back(choice->m_nDisabled);
                if (!choiceAnswers.empty()) {
                    choice->m_nSelected = choiceAnswers.front();
                    choiceAnswers.erase(choiceAnswers.begin());
                }
                dialog->EndDialog(IDOK);
                return;
            }
            dialog->EndDialog(IDOK);
        });
        m_source = std::make_unique<CMainDatabaseDoc>();
        m_target = std::make_unique<CMainDatabaseDoc>();
        // Both as a new database starts: the import matches through the standard indexes.
        m_source->CreateStandardIndexes();
        m_target->CreateStandardIndexes();
    }
    void TearDown() override
    {
        m_source.reset();
        m_target.reset();
        VlSetModalDialogHook(m_oldDialog);
        VlSetMessageBoxHook(m_oldBox);
        unsetenv("TEMP");
    }

    static LONG AddContact(CMainDatabaseDoc& doc, const char* forenames, const char* surname)
    {
        CRecordRegister& reg = doc.GetMainRegister(kRegContact);
        doc.BeginChanges(0);
        CRecord* r = reg.AddRecord(nullptr, nullptr, 0, nullptr);
        r->SetTextField(kContactFieldForenames, forenames);
        r->SetTextField(kContactFieldSurname, surname);
        const LONG n = r->m_nRecordNumber;
        reg.ApplyRecordChange(r);
        doc.CommitChanges(TRUE, nullptr);
        return n;
    }
    static LONG AddAnimal(CMainDatabaseDoc& doc, const char* name, int sex, LONG father = N, LONG mother = N,
                          LONG breeder = N, const char* colour = nullptr)
    {
        CRecordRegister& reg = doc.GetMainRegister(kRegAnimal);
        doc.BeginChanges(0);
        CRecord* r = reg.AddRecord(nullptr, nullptr, 0, nullptr);
        r->SetTextField(kAnimalFieldName, name);
        r->SetFlagField(kAnimalFieldSex, sex);
        if (father != N)
            r->SetLink(kAnimalFieldFather, DWORD(father));
        if (mother != N)
            r->SetLink(kAnimalFieldMother, DWORD(mother));
        if (breeder != N)
            r->SetLink(kAnimalFieldBreeder, DWORD(breeder));
        if (colour)
            r->SetTextField(kAnimalFieldTattoo, colour);
        const LONG n = r->m_nRecordNumber;
        reg.ApplyRecordChange(r);
        doc.CommitChanges(TRUE, nullptr);
        return n;
    }
    // Database A: a breeder, Zara with her father and mother, and a litter sister of hers
    // with nothing but a name; saved to its file.
    std::string MakeSource()
    {
        const LONG breeder = AddContact(*m_source, "Jane", "Ashworth");
        const LONG father = AddAnimal(*m_source, "Ashworth Tamar", kSexMale);
        const LONG mother = AddAnimal(*m_source, "Ashworth Bryony", kSexFemale);
        m_nZara = AddAnimal(*m_source, "Zara", kSexFemale, father, mother, breeder, "TZ-12");
        AddAnimal(*m_source, "Ashworth Wren", kSexFemale);
        return Save(*m_source, "a.vdb");
    }
    std::string Save(CMainDatabaseDoc& doc, const char* name)
    {
        const std::string path = (m_root / name).string();
        EXPECT_TRUE(doc.OnSaveDocument(path.c_str()));
        return path;
    }

    // One run of the import dialog over B with the record types ticked.
    void Run(CWatchedImportDlg& dialog, const std::string& path, DWORD types, BOOL automatic = TRUE,
             BOOL taggedOnly = FALSE)
    {
        dialog.m_bModeless = TRUE;
        ASSERT_TRUE(dialog.Create(IDD_IMPORT_DATABASE, nullptr));
        dialog.m_options.m_strFileName = path.c_str();
        dialog.m_options.m_nRecordTypes = types;
        dialog.m_options.m_bTaggedOnly = taggedOnly;
        dialog.m_bAutomatic = automatic;
        dialog.m_bShowSummary = 0;
        dialog.UpdateData(FALSE);
        dialog.RunImport();
        dialog.DestroyWindow();
    }

    LONG Find(CMainDatabaseDoc& doc, int type, int field, const char* text)
    {
        CRecordRegister& reg = doc.GetMainRegister(type);
        for (LONG n = reg.m_allocated.FindNext(0); n < N; n = reg.m_allocated.FindNext(n + 1))
            if (reg.GetRecord(n)->GetTextOr(field, "") == text)
                return n;
        return -1;
    }
    static LONG Count(CMainDatabaseDoc& doc, int type) { return doc.GetMainRegister(type).m_allocated.CountBits(); }
    std::string LinkedText(CMainDatabaseDoc& doc, LONG animal, int link, int type, int field)
    {
        const DWORD n = DWORD(doc.GetMainRegister(kRegAnimal).GetRecord(animal)->GetIntOr(link, N));
        if (n >= DWORD(N))
            return "-";
        return doc.GetMainRegister(type).GetRecord(LONG(n))->GetTextOr(field, "").GetString();
    }

    // For each box: whether the target's lists were held back from repainting, or its
    // records were still in an open change set, while the box was up.
    void NoteWhatIsBehind()
    {
        heldBehind.push_back(m_target && (m_target->IsRedrawDeferred() || m_target->GetChangeDepth() > 0));
    }

    // The run stopped at damage in the source after delivering so many records: the damage
    // and the rollback were told, and B holds only its one animal "Already Here", not the
    // first animal of the source (absent, when given).
    void ExpectRefusedWithBAsItWas(const CWatchedImportDlg& dialog, int delivered, const char* damage,
                                   const char* absent)
    {
        EXPECT_NE(dialog.m_nLastRunResult, 1);
        EXPECT_EQ(dialog.m_nDelivered, delivered);
        EXPECT_EQ(Count(*m_target, kRegAnimal), 1);
        EXPECT_GE(Find(*m_target, kRegAnimal, kAnimalFieldName, "Already Here"), 0);
        if (absent) {
            EXPECT_LT(Find(*m_target, kRegAnimal, kAnimalFieldName, absent), 0);
        }
        EXPECT_TRUE(Told(damage)) << (boxes.empty() ? "(no message)" : boxes.front());
        EXPECT_TRUE(Told("nothing has been imported"));
    }

    // Whether a message box shown so far holds the text.
    bool Told(const char* text) const
    {
        return std::any_of(boxes.begin(), boxes.end(),
                           [&](const std::string& b) { return b.find(text) != std::string::npos; });
    }

    fs::path m_root;
    std::unique_ptr<CMainDatabaseDoc> m_source, m_target;
    std::vector<bool> heldBehind;
    LONG m_nZara = N;
    std::vector<std::string> boxes;
    // The texts of the decode error choices shown, their disabled options, and the choices
    // to make (else the one preselected).
    std::vector<std::string> choices;
    std::vector<DWORD> disabled;
    std::vector<int> choiceAnswers;
    VlMessageBoxHook m_oldBox;
    VlModalDialogHook m_oldDialog;
};

TEST_F(ImportDatabase, ThePassesFollowTheTickedRecordTypes)
{
    CWatchedImportDlg dialog(m_target.get());
    // Animals only, by default, and in manual mode.
    EXPECT_EQ(dialog.m_options.m_nRecordTypes, 2u);
    EXPECT_FALSE(dialog.m_bAutomatic);
    dialog.m_options.m_nRecordTypes =
        (1u << kRegAnimal) | (1u << kRegContact) | (1u << kRegShowing) | (1u << kRegAppt) | (1u << kRegMating);
    dialog.StoreOptions();
    ASSERT_EQ(dialog.m_typesToImport.GetSize(), 5);
    const std::vector<DWORD> expected{kRegContact, kRegAnimal, kRegMating, kRegAppt, kRegShowing};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(dialog.m_typesToImport[i], expected[std::size_t(i)]);
    // The choice is kept with the database.
    EXPECT_STREQ(m_target->GetMainSettings()->m_strDatabaseImportOptions, dialog.m_options.ToString());
    CWatchedImportDlg again(m_target.get());
    EXPECT_EQ(again.m_options.m_nRecordTypes, dialog.m_options.m_nRecordTypes);
    dialog.m_options.m_nRecordTypes = 0;
    dialog.StoreOptions();
    EXPECT_FALSE(dialog.BeginPass(0));
}

// The mode is kept with the other import options: chosen once, the dialog opens with it the
// next time, its radio button checked.
TEST_F(ImportDatabase, TheDialogOpensInTheModeLastChosen)
{
    for (const int mode : {IDC_IMPORT_AUTOMATIC, IDC_IMPORT_MANUAL}) {
        CWatchedImportDlg dialog(m_target.get());
        dialog.m_bModeless = TRUE;
        ASSERT_TRUE(dialog.Create(IDD_IMPORT_DATABASE, nullptr));
        // The source named must exist for the controls to read.
        const std::string source = (m_root / "source.hdf").string();
        std::ofstream(source) << "x";
        dialog.SetDlgItemText(IDC_IMPORT_FILE_NAME, source.c_str());
        dialog.CheckRadioButton(IDC_IMPORT_AUTOMATIC, IDC_IMPORT_MANUAL, mode);
        // What "&Import..." does first: read the controls and keep the options.
        ASSERT_TRUE(dialog.UpdateData(TRUE));
        dialog.StoreOptions();
        dialog.DestroyWindow();

        CWatchedImportDlg again(m_target.get());
        EXPECT_EQ(again.m_bAutomatic, mode == IDC_IMPORT_AUTOMATIC);
        again.m_bModeless = TRUE;
        ASSERT_TRUE(again.Create(IDD_IMPORT_DATABASE, nullptr));
        EXPECT_EQ(again.IsDlgButtonChecked(IDC_IMPORT_AUTOMATIC), mode == IDC_IMPORT_AUTOMATIC ? BST_CHECKED : 0u);
        EXPECT_EQ(again.IsDlgButtonChecked(IDC_IMPORT_MANUAL), mode == IDC_IMPORT_MANUAL ? BST_CHECKED : 0u);
        again.DestroyWindow();
    }
}

TEST_F(ImportDatabase, EachImportDialogStartsAndEndsWithNoLookupTables)
{
    std::ofstream(m_root / "colours.txt") << "BLK,Black\n";
    GetImportLookupTable((m_root / "colours.txt").string().c_str());
    ASSERT_EQ(ImportLookupTableCount(), 1);
    {
        CWatchedImportDlg dialog(m_target.get());
        EXPECT_EQ(ImportLookupTableCount(), 0);
        GetImportLookupTable((m_root / "colours.txt").string().c_str());
        EXPECT_EQ(ImportLookupTableCount(), 1);
    }
    EXPECT_EQ(ImportLookupTableCount(), 0);
}

TEST_F(ImportDatabase, AnimalsAndContactsComeWithTheirLinks)
{
    const std::string path = MakeSource();
    CWatchedImportDlg dialog(m_target.get());
    Run(dialog, path, (1u << kRegAnimal) | (1u << kRegContact));
    EXPECT_EQ(dialog.m_nLastRunResult, 1) << (boxes.empty() ? "" : boxes.back());
    // Counted by hand: one contact and four animals in A.
    EXPECT_EQ(Count(*m_target, kRegContact), 1);
    EXPECT_EQ(Count(*m_target, kRegAnimal), 4);
    EXPECT_EQ(dialog.m_nRunAdded, 5);
    const LONG zara = Find(*m_target, kRegAnimal, kAnimalFieldName, "Zara");
    ASSERT_GE(zara, 0);
    EXPECT_EQ(LinkedText(*m_target, zara, kAnimalFieldFather, kRegAnimal, kAnimalFieldName), "Ashworth Tamar");
    EXPECT_EQ(LinkedText(*m_target, zara, kAnimalFieldMother, kRegAnimal, kAnimalFieldName), "Ashworth Bryony");
    EXPECT_EQ(LinkedText(*m_target, zara, kAnimalFieldBreeder, kRegContact, kContactFieldSurname), "Ashworth");
    EXPECT_STREQ(m_target->GetMainRegister(kRegAnimal).GetRecord(zara)->GetTextOr(kAnimalFieldTattoo, ""), "TZ-12");
    // The source was only read: its file is as it was written.
    EXPECT_FALSE(m_source->IsModified());

    // A second run finds every record there already: nothing is doubled.
    CWatchedImportDlg second(m_target.get());
    Run(second, path, (1u << kRegAnimal) | (1u << kRegContact));
    EXPECT_EQ(Count(*m_target, kRegContact), 1);
    EXPECT_EQ(Count(*m_target, kRegAnimal), 4);
    EXPECT_EQ(second.m_nRunAdded, 0);
}

// Two contacts of A that share a name (a vet in Leeds and a seller in Cardiff) are two
// contacts of B: the later one under a name of its own, which the end report gives. An
// animal of A that shares a name with an animal B holds already is merged into it, and the
// report lists the match.
TEST_F(ImportDatabase, TwoRecordsOfOneNameStayTwoAndTheReportSaysSo)
{
    const LONG leeds = AddContact(*m_source, "Omar", "Hale");
    const LONG cardiff = AddContact(*m_source, "Omar", "Hale");
    for (const auto& [n, phone] : {std::pair{leeds, "0113 496 0777"}, std::pair{cardiff, "029 2018 0999"}}) {
        m_source->BeginChanges(0);
        CRecord* r = m_source->GetMainRegister(kRegContact).BeginRecordChange(n);
        r->SetTextField(kContactFieldPhone, phone);
        m_source->GetMainRegister(kRegContact).StoreRecord(r);
        m_source->CommitChanges(TRUE, nullptr);
    }
    AddAnimal(*m_source, "Zara", kSexFemale, N, N, leeds);
    const std::string path = Save(*m_source, "a.vdb");
    AddAnimal(*m_target, "Zara", kSexFemale);

    CWatchedImportDlg dialog(m_target.get());
    Run(dialog, path, (1u << kRegAnimal) | (1u << kRegContact));
    EXPECT_EQ(dialog.m_nLastRunResult, 1) << (boxes.empty() ? "" : boxes.back());
    EXPECT_EQ(Count(*m_target, kRegContact), 2);
    EXPECT_EQ(Count(*m_target, kRegAnimal), 1);
    const LONG hale = Find(*m_target, kRegContact, kContactFieldSurname, "Hale");
    const LONG second = Find(*m_target, kRegContact, kContactFieldSurname, "Hale (contact 2)");
    ASSERT_GE(hale, 0);
    ASSERT_GE(second, 0);
    CRecordRegister& contacts = m_target->GetMainRegister(kRegContact);
    EXPECT_STREQ(contacts.GetRecord(hale)->GetTextOr(kContactFieldPhone, ""), "0113 496 0777");
    EXPECT_STREQ(contacts.GetRecord(second)->GetTextOr(kContactFieldPhone, ""), "029 2018 0999");
    const LONG zara = Find(*m_target, kRegAnimal, kAnimalFieldName, "Zara");
    EXPECT_EQ(LinkedText(*m_target, zara, kAnimalFieldBreeder, kRegContact, kContactFieldPhone), "0113 496 0777");
    const std::string report = dialog.m_strRunReport.GetString();
    EXPECT_NE(report.find("contact 2 'Omar Hale' is 'Omar Hale (contact 2)'"), std::string::npos) << report;
    EXPECT_NE(report.find("vivezud 1: into 'Zara'"), std::string::npos) << report;
    // The animals, a pass after the contacts, name their breeder by name alone: the link to
    // the name the two contacts share is listed with the contact it went to.
    const std::string breeder = m_target->GetMainRegister(kRegAnimal).GetFieldName(kAnimalFieldBreeder).GetString();
    EXPECT_NE(report.find("Links given by a name that more than one record has, and the record each was made to: 1\r\n"
                          "    The " +
                          breeder +
                          " of 'Zara' was linked to 'Omar Hale' by a name that contact 2 of the source has too (or has "
                          "once letters are compared without accents or case: its name was 'Omar Hale', and it was "
                          "given the name 'Omar Hale (contact 2)')\r\n"),
              std::string::npos)
        << report;
}

// An automatic run of two passes (contacts, then animals) says once, at its end, how many
// records it processed: the one contact and the four animals of A.
TEST_F(ImportDatabase, AnAutomaticRunShowsOneSummaryForAllItsPasses)
{
    const std::string path = MakeSource();
    CWatchedImportDlg dialog(m_target.get());
    dialog.m_bModeless = TRUE;
    ASSERT_TRUE(dialog.Create(IDD_IMPORT_DATABASE, nullptr));
    dialog.m_options.m_strFileName = path.c_str();
    dialog.m_options.m_nRecordTypes = (1u << kRegAnimal) | (1u << kRegContact);
    dialog.m_bAutomatic = TRUE;
    dialog.m_bShowSummary = 1;
    dialog.UpdateData(FALSE);
    dialog.RunImport();
    dialog.DestroyWindow();
    EXPECT_EQ(dialog.m_nLastRunResult, 1);
    std::vector<std::string> summaries;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i].find("processed") != std::string::npos) {
            summaries.push_back(boxes[i]);
            // It is shown over the lists as they now are, the run's records kept.
            EXPECT_FALSE(heldBehind[i]);
        }
    ASSERT_EQ(summaries.size(), 1u);
    EXPECT_EQ(summaries[0].rfind("5 import records processed", 0), 0u) << summaries[0];
}

// The options dialog has no empty band where the two check boxes without an option stood:
// its rows stand 14 units apart from 7 down, so "Tag inserted" (49 in the template) takes
// the second row at 21, everything below moves up by the two rows (28 units), and the
// dialog is that much shorter.
TEST_F(ImportDatabase, TheOptionsDialogClosesUpWhereTheHiddenBoxesStood)
{
    CImportDatabaseDlg owner(m_target.get());
    owner.m_bModeless = TRUE;
    ASSERT_TRUE(owner.Create(IDD_IMPORT_DATABASE, nullptr));
    CImportDatabaseOptionsDlg options(&owner);
    options.m_bModeless = TRUE;
    ASSERT_TRUE(options.Create(IDD_IMPORT_DATABASE_OPTIONS, &owner));
    EXPECT_EQ(options.GetDlgItem(IDC_IMPORT_DEDUCE_BREED), nullptr);
    EXPECT_EQ(options.GetDlgItem(IDC_IMPORT_DEDUCE_DOB), nullptr);
    auto top = [&](int id) {
        CRect r;
        options.GetDlgItem(id)->GetWindowRect(&r);
        options.ScreenToClient(&r);
        return r.top;
    };
    auto units = [&](int y) {
        CRect r(0, 0, 0, y);
        options.MapDialogRect(&r);
        return r.bottom;
    };
    // The two rows given up, in pixels: from the first hidden box (21) to "Tag inserted" (49).
    const int gone = units(49) - units(21);
    EXPECT_EQ(top(IDC_IMPORT_ADD_NEW_TITLES), units(7));
    EXPECT_EQ(top(IDC_IMPORT_TAG_INSERTED), units(21));
    EXPECT_EQ(top(IDC_IMPORT_TAG_UPDATED), units(63) - gone);
    EXPECT_EQ(top(IDC_IMPORT_DATABASE_TAGGED_ONLY), units(105) - gone);
    EXPECT_EQ(top(IDOK), units(129) - gone);
    EXPECT_EQ(top(IDCANCEL), units(129) - gone);
    CRect client;
    options.GetClientRect(&client);
    EXPECT_EQ(client.Height(), units(150) - gone);
    options.DestroyWindow();
    owner.DestroyWindow();
}

TEST_F(ImportDatabase, TaggedOnlyReadsTheTaggedRecordsAndWhatTheyLinkTo)
{
    MakeSource();
    m_source->GetMainRegister(kRegAnimal).SetTagged(m_nZara, TRUE);
    const std::string path = Save(*m_source, "tagged.vdb");
    CWatchedImportDlg dialog(m_target.get());
    Run(dialog, path, 1u << kRegAnimal, TRUE, TRUE);
    EXPECT_EQ(dialog.m_nDelivered, 1);
    // Zara, and her parents and breeder made from the values that identify them; the
    // untagged sister is not read.
    EXPECT_GE(Find(*m_target, kRegAnimal, kAnimalFieldName, "Zara"), 0);
    EXPECT_GE(Find(*m_target, kRegAnimal, kAnimalFieldName, "Ashworth Tamar"), 0);
    EXPECT_GE(Find(*m_target, kRegContact, kContactFieldSurname, "Ashworth"), 0);
    EXPECT_LT(Find(*m_target, kRegAnimal, kAnimalFieldName, "Ashworth Wren"), 0);
}

TEST_F(ImportDatabase, ADamagedSourceIsRefusedAndTheDatabaseStaysAsItWas)
{
    AddAnimal(*m_target, "Already Here", kSexMale);
    const std::string path = MakeSource();
    // The file cut off half way.
    const auto size = fs::file_size(path);
    fs::resize_file(path, size / 2);
    CWatchedImportDlg dialog(m_target.get());
    Run(dialog, path, (1u << kRegAnimal) | (1u << kRegContact));
    EXPECT_NE(dialog.m_nLastRunResult, 1);
    EXPECT_EQ(Count(*m_target, kRegAnimal), 1);
    EXPECT_EQ(Count(*m_target, kRegContact), 0);
    const bool told = std::any_of(boxes.begin(), boxes.end(), [&](const std::string& b) {
        return b.find("for read access") != std::string::npos && b.find("a.vdb") != std::string::npos;
    });
    EXPECT_TRUE(told) << (boxes.empty() ? "(no message)" : boxes.back());
    // A file that is no database at all.
    std::ofstream(m_root / "notes.txt") << "Zara, Ashworth Tamar, Ashworth Bryony\n";
    CWatchedImportDlg other(m_target.get());
    Run(other, (m_root / "notes.txt").string(), 1u << kRegAnimal);
    EXPECT_EQ(Count(*m_target, kRegAnimal), 1);
}

// A file that does not read as a database, whether cut off or never one, is refused with
// one message: the import's words for the file, then why the file did not read.
TEST_F(ImportDatabase, AFileThatIsNoDatabaseIsRefusedWithOneMessageSayingWhy)
{
    AddAnimal(*m_target, "Already Here", kSexMale);
    const std::string cut = MakeSource();
    fs::resize_file(cut, fs::file_size(cut) / 2);
    const std::string notes = (m_root / "notes.txt").string();
    std::ofstream(notes) << "Zara, Ashworth Tamar, Ashworth Bryony\n";
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {cut, "Unexpected end of file while reading " + cut + ". The file may be damaged."},
        {notes, "Corrupt file ("},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        boxes.clear();
        CWatchedImportDlg dialog(m_target.get());
        Run(dialog, c.path, (1u << kRegAnimal) | (1u << kRegContact));
        EXPECT_NE(dialog.m_nLastRunResult, 1);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].rfind("Failed to open ", 0), 0u) << boxes[0];
        const std::string opening = "Database file " + c.path + " for read access.\n\n";
        const std::size_t at = boxes[0].find(opening);
        ASSERT_NE(at, std::string::npos) << boxes[0];
        EXPECT_EQ(boxes[0].compare(at + opening.size(), c.reason.size(), c.reason), 0) << boxes[0];
        EXPECT_EQ(Count(*m_target, kRegAnimal), 1);
        EXPECT_EQ(Count(*m_target, kRegContact), 0);
    }
}

TEST_F(ImportDatabase, TheSourceHoldsAtMostAHundredUnpackedRecordsPerRegister)
{
    const LONG breeder = AddContact(*m_source, "Jane", "Ashworth");
    LONG father = AddAnimal(*m_source, "Sire 0", kSexMale);
    for (int i = 1; i <= 450; ++i) {
        const std::string name = "Pup " + std::to_string(i);
        const LONG pup = AddAnimal(*m_source, name.c_str(), i % 2, father, N, breeder);
        if (i % 50 == 0)
            father = pup;
    }
    const std::string path = Save(*m_source, "big.vdb");
    CWatchedImportDlg dialog(m_target.get());
    Run(dialog, path, 1u << kRegAnimal);
    EXPECT_EQ(dialog.m_nLastRunResult, 1);
    EXPECT_EQ(dialog.m_nDelivered, 451);
    EXPECT_EQ(Count(*m_target, kRegAnimal), 451);
    // The records are decoded without being unpacked in the source; a source that holds
    // records unpacked is watched in ARecordHeldUnpackedGivesTheSameValuesAsOneDecodedFromItsEntry.
    EXPECT_LE(dialog.m_nMostUnpacked, kImportSourceRecordLimit);
}

// The records an import record links to give only the values that identify them: they are
// read from their packed entries, never unpacked. Here the father is the last animal of A,
// so every pup is read before him; while the pups are read he is never unpacked, yet each
// pup comes with its father and breeder, and the father is not doubled when his own turn
// comes.
TEST_F(ImportDatabase, LinkedRecordsAreReadWithoutBeingUnpacked)
{
    const LONG breeder = AddContact(*m_source, "Jane", "Ashworth");
    std::vector<LONG> pups;
    for (int i = 1; i <= 40; ++i)
        pups.push_back(AddAnimal(*m_source, ("Pup " + std::to_string(i)).c_str(), i % 2, N, N, breeder));
    const LONG father = AddAnimal(*m_source, "Ashworth Tamar", kSexMale);
    CRecordRegister& animals = m_source->GetMainRegister(kRegAnimal);
    m_source->BeginChanges(0);
    for (LONG pup : pups) {
        CRecord* r = animals.BeginRecordChange(pup);
        r->SetLink(kAnimalFieldFather, DWORD(father));
        animals.StoreRecord(r);
    }
    m_source->CommitChanges(TRUE, nullptr);
    const std::string path = Save(*m_source, "late-father.vdb");

    // Watches, while the pups are read, whether the father's record is unpacked.
    class CFatherWatch : public CWatchedImportDlg {
    public:
        using CWatchedImportDlg::CWatchedImportDlg;
        BOOL ReadNextRecord(int* failed) override
        {
            const BOOL read = CWatchedImportDlg::ReadNextRecord(failed);
            CRecordRegister* reg = GetRegisterOfType(m_pSourceDoc.get(), kRegAnimal);
            if (read && reg && m_nPass >= 0 && m_typesToImport[m_nPass] == DWORD(kRegAnimal) &&
                m_nNextRecord <= m_nFather)
                m_bFatherUnpacked = m_bFatherUnpacked || reg->PeekRecord(m_nFather) != nullptr;
            return read;
        }
        LONG m_nFather = N;
        bool m_bFatherUnpacked = false;
    };
    CFatherWatch dialog(m_target.get());
    dialog.m_nFather = father;
    Run(dialog, path, (1u << kRegAnimal) | (1u << kRegContact));
    EXPECT_EQ(dialog.m_nLastRunResult, 1) << (boxes.empty() ? "" : boxes.back());
    EXPECT_FALSE(dialog.m_bFatherUnpacked);
    // Counted by hand: 40 pups and their father, one breeder.
    EXPECT_EQ(Count(*m_target, kRegAnimal), 41);
    EXPECT_EQ(Count(*m_target, kRegContact), 1);
    for (int i : {1, 2, 40}) {
        SCOPED_TRACE(i);
        const LONG pup = Find(*m_target, kRegAnimal, kAnimalFieldName, ("Pup " + std::to_string(i)).c_str());
        ASSERT_GE(pup, 0);
        EXPECT_EQ(LinkedText(*m_target, pup, kAnimalFieldFather, kRegAnimal, kAnimalFieldName), "Ashworth Tamar");
        EXPECT_EQ(LinkedText(*m_target, pup, kAnimalFieldBreeder, kRegContact, kContactFieldSurname), "Ashworth");
    }
}

// Many animals of A added in one transaction, named by number ("Ashworth Line Animal 0001"
// and on); none has parents. The record number of the first.
LONG AddManyAnimals(CMainDatabaseDoc& doc, int count)
{
    CRecordRegister& reg = doc.GetMainRegister(kRegAnimal);
    doc.BeginChanges(0);
    LONG first = N;
    for (int i = 0; i < count; ++i) {
        CRecord* r = reg.AddRecord(nullptr, nullptr, 0, nullptr);
        char name[48];
        std::snprintf(name, sizeof name, "Ashworth Line Animal %04d", i);
        r->SetTextField(kAnimalFieldName, name);
        r->SetFlagField(kAnimalFieldSex, i % 2);
        if (i == 0)
            first = r->m_nRecordNumber;
        reg.ApplyRecordChange(r);
    }
    doc.CommitChanges(TRUE, nullptr);
    return first;
}

// The values that identify a father are read from his packed entry once and kept in a
// table of a fixed number of places, by record number. Two fathers 2,048 records apart
// share a place: pups that name them by turns read each father anew after the other took
// his place, and every pup still comes with his own father. Here A holds 2,049 animals
// (the first and the last are the fathers), then twelve pups by turns.
TEST_F(ImportDatabase, FathersSharingAPlaceInTheReadTableEachKeepTheirValues)
{
    const LONG sireA = AddManyAnimals(*m_source, 2049);
    const LONG sireB = sireA + 2048;
    ASSERT_EQ(std::size_t(sireB - sireA), CImportDatabaseDlg::kLinkedValuePlaces);
    for (int i = 0; i < 12; ++i)
        AddAnimal(*m_source, ("Pup " + std::to_string(i)).c_str(), i % 2, i % 2 ? sireB : sireA);
    const std::string path = Save(*m_source, "two-sires.vdb");
    CWatchedImportDlg dialog(m_target.get());
    Run(dialog, path, 1u << kRegAnimal);
    EXPECT_EQ(dialog.m_nLastRunResult, 1) << (boxes.empty() ? "" : boxes.back());
    EXPECT_EQ(Count(*m_target, kRegAnimal), 2049 + 12);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const LONG pup = Find(*m_target, kRegAnimal, kAnimalFieldName, ("Pup " + std::to_string(i)).c_str());
        ASSERT_GE(pup, 0);
        EXPECT_EQ(LinkedText(*m_target, pup, kAnimalFieldFather, kRegAnimal, kAnimalFieldName),
                  i % 2 ? "Ashworth Line Animal 2048" : "Ashworth Line Animal 0000");
    }
    EXPECT_LE(dialog.m_nMostUnpacked, kImportSourceRecordLimit);
}

// Changes a byte of the group of 32 animals `group` where it lies in the saved file: 32
// bytes from the middle of the group's buffer, found by opening the file as the import
// does, must occur once in the file, and the 17th of them is changed. The changed byte's
// offset, or npos (with the failure reported) when the group's bytes cannot be told apart.
std::size_t DamageGroup(const std::string& path, LONG group)
{
    std::string middle;
    {
        CMainDatabaseDoc probe;
        probe.SetSourceMode(TRUE);
        if (!probe.OnOpenDocument(path.c_str())) {
            ADD_FAILURE() << "the source did not open";
            return std::string::npos;
        }
        const CRecordCluster* cluster = probe.GetMainRegister(kRegAnimal).GetCluster(group);
        if (!cluster || !cluster->IsBufferDeferred()) {
            ADD_FAILURE() << "group " << group << " is not waiting in the file";
            return std::string::npos;
        }
        cluster->EnsureBuffer();
        if (cluster->m_buffer.m_nLength <= 64u) {
            ADD_FAILURE() << "group " << group << " is too short";
            return std::string::npos;
        }
        middle.assign(reinterpret_cast<const char*>(cluster->m_buffer.m_pData) + cluster->m_buffer.m_nLength / 2, 32);
        probe.DeleteContents();
    }
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::size_t at = bytes.find(middle);
    if (at == std::string::npos || bytes.find(middle, at + 1) != std::string::npos) {
        ADD_FAILURE() << "group " << group << "'s bytes are not found once in the file";
        return std::string::npos;
    }
    bytes[at + 16] = char(bytes[at + 16] ^ 0x5A);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return at + 16;
}

// A file whose records past the first hundred are damaged (a byte of the seventh group of
// 32 animals changed where it lies in the file, found by opening the file as the import
// does): the file opens, the import reads the first records, meets the damage, says so,
// and takes back everything it wrote. B is as it was.
TEST_F(ImportDatabase, ASourceDamagedPastTheFirstHundredRecordsIsRefusedAndBStaysAsItWas)
{
    AddAnimal(*m_target, "Already Here", kSexMale);
    AddManyAnimals(*m_source, 320);
    const std::string path = Save(*m_source, "damaged.vdb");
    ASSERT_NE(DamageGroup(path, 6), std::string::npos);
    CWatchedImportDlg dialog(m_target.get());
    Run(dialog, path, 1u << kRegAnimal);
    // Records 0 to 191 were read; the damage was met at record 192.
    ExpectRefusedWithBAsItWas(dialog, 192, "Corrupt file", "Ashworth Line Animal 0000");
}

// Every animal of a register as "name/sex", sorted.
std::vector<std::string> NamesAndSexes(CMainDatabaseDoc& doc)
{
    std::vector<std::string> all;
    CRecordRegister& reg = doc.GetMainRegister(kRegAnimal);
    for (LONG n = reg.m_allocated.FindNext(0); n < N; n = reg.m_allocated.FindNext(n + 1)) {
        const CRecord* r = reg.GetRecord(n);
        all.push_back(std::string(r->GetTextOr(kAnimalFieldName, "").GetString()) + "/" +
                      std::to_string(r->GetIntOr(kAnimalFieldSex, -1)));
        if (n % 100 == 0)
            reg.TrimLoadedRecords(FALSE);
    }
    std::sort(all.begin(), all.end());
    return all;
}

// The source is read ahead in windows of many clusters. A source of 4,000 animals spans
// several windows: imported whole, B gets every animal once with the name and sex A gives
// it. The same file with a byte changed in the group of 32 animals from record 3,840 on,
// which lies past the first windows, is refused when the import meets that group: the
// 3,840 animals before it were read, the damage is told, and B is as it was.
TEST_F(ImportDatabase, ASourceManyWindowsLongIsReadWholeOrRefusedWhereItIsDamaged)
{
    AddManyAnimals(*m_source, 4000);
    const std::string path = Save(*m_source, "long.vdb");
    const std::vector<std::string> expected = NamesAndSexes(*m_source);
    ASSERT_EQ(expected.size(), 4000u);
    EXPECT_EQ(expected.front().rfind("Ashworth Line Animal 0000/", 0), 0u);
    EXPECT_EQ(expected.back().rfind("Ashworth Line Animal 3999/", 0), 0u);
    {
        CMainDatabaseDoc whole;
        whole.CreateStandardIndexes();
        CWatchedImportDlg dialog(&whole);
        Run(dialog, path, 1u << kRegAnimal);
        EXPECT_EQ(dialog.m_nLastRunResult, 1) << (boxes.empty() ? "" : boxes.back());
        EXPECT_EQ(NamesAndSexes(whole), expected);
    }
    boxes.clear();

    const std::size_t at = DamageGroup(path, 3840 / 32);
    ASSERT_NE(at, std::string::npos);
    ASSERT_GT(at, 2 * std::size_t(kSourceReadAheadBytes));

    AddAnimal(*m_target, "Already Here", kSexMale);
    CWatchedImportDlg dialog(m_target.get());
    Run(dialog, path, 1u << kRegAnimal);
    ExpectRefusedWithBAsItWas(dialog, 3840, "Corrupt file", nullptr);
}

// Keeps what the engine was given for each record read: the import record's values as
// "link:field=value" in the order they came. With m_bUnpackFirst, each record of the
// pass is unpacked in the source just before it is read, so that it is read from its
// record object rather than decoded from its packed entry.
class CRecordingImportDlg : public CWatchedImportDlg {
public:
    using CWatchedImportDlg::CWatchedImportDlg;
    BOOL ReadNextRecord(int* failed) override
    {
        if (m_bUnpackFirst && m_nPass >= 0 && m_nPass < m_typesToImport.GetSize())
            if (CRecordRegister* reg = GetRegisterOfType(m_pSourceDoc.get(), int(m_typesToImport[m_nPass]))) {
                const LONG n = m_nNextRecord < N ? reg->m_allocated.FindNext(m_nNextRecord) : N;
                if (n < N)
                    reg->GetRecord(n);
            }
        const BOOL read = CWatchedImportDlg::ReadNextRecord(failed);
        if (read && m_pImporting) {
            std::vector<std::string> values;
            for (int i = 0; i < m_pImporting->m_values.GetSize(); ++i)
                values.push_back(
                    Describe(m_pImporting->m_linkIds[std::size_t(i)], *m_pImporting->m_values.GetValue(i)));
            m_records.push_back(values);
        }
        return read;
    }
    static std::string Describe(int link, const CFieldValue& v)
    {
        std::string text = std::to_string(link) + ":" + std::to_string(v.m_nFieldId) + "=";
        if (!v.IsSet())
            return text + "-";
        switch (v.GetKind()) {
        case FieldKindText:
            return text + v.GetText(nullptr).GetString();
        case FieldKindDate: {
            const DateValue& d = static_cast<const CDateFieldValue&>(v).m_date;
            return text + std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day);
        }
        default:
            return text + "#" + std::to_string(v.GetValueWord());
        }
    }
    bool m_bUnpackFirst = false;
    std::vector<std::vector<std::string>> m_records;
};

bool Holds(const std::vector<std::string>& values, const std::string& value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// The fields the tests below set: name, sex, date of birth and tattoo.
bool IsSetByTheTests(const std::string& value)
{
    for (const char* field : {"0:15=", "0:17=", "0:30=", "0:50="})
        if (value.rfind(field, 0) == 0)
            return true;
    return false;
}

// The values of the record itself (link 0) of the fields the tests set, sorted; with
// others, those of the other fields (the defaults every new animal gets) instead.
std::vector<std::string> OwnValues(const std::vector<std::string>& values, bool others = false)
{
    std::vector<std::string> own;
    for (const std::string& v : values)
        if (v.rfind("0:", 0) == 0 && IsSetByTheTests(v) != others)
            own.push_back(v);
    std::sort(own.begin(), own.end());
    return own;
}

bool HoldsLink(const std::vector<std::string>& values, int link)
{
    const std::string prefix = std::to_string(link) + ":";
    return std::any_of(values.begin(), values.end(), [&](const std::string& v) { return v.rfind(prefix, 0) == 0; });
}

// Records read one after another give their own values and nothing of the record before:
// Ashworth Tamar with a tattoo, a date of birth and a breeder, then Ashworth Bryony with
// nothing but her name and sex, Zara with her parents, and Ashworth Wren with a name only.
TEST_F(ImportDatabase, EachRecordReadGivesItsOwnValuesAndNoneOfTheRecordBefore)
{
    const LONG breeder = AddContact(*m_source, "Jane", "Ashworth");
    const LONG tamar = AddAnimal(*m_source, "Ashworth Tamar", kSexMale, N, N, breeder, "TT-1");
    {
        CRecordRegister& reg = m_source->GetMainRegister(kRegAnimal);
        m_source->BeginChanges(0);
        CRecord* r = reg.BeginRecordChange(tamar);
        r->SetDate(kAnimalFieldDateOfBirth, DateValue(2019, 4, 12));
        reg.StoreRecord(r);
        m_source->CommitChanges(TRUE, nullptr);
    }
    const LONG bryony = AddAnimal(*m_source, "Ashworth Bryony", kSexFemale);
    AddAnimal(*m_source, "Zara", kSexFemale, tamar, bryony, N, "TZ-12");
    {
        CRecordRegister& reg = m_source->GetMainRegister(kRegAnimal);
        m_source->BeginChanges(0);
        CRecord* r = reg.AddRecord(nullptr, nullptr, 0, nullptr);
        r->SetTextField(kAnimalFieldName, "Ashworth Wren");
        reg.ApplyRecordChange(r);
        m_source->CommitChanges(TRUE, nullptr);
    }
    const std::string path = Save(*m_source, "one-after-another.vdb");
    CRecordingImportDlg dialog(m_target.get());
    Run(dialog, path, 1u << kRegAnimal);
    EXPECT_EQ(dialog.m_nLastRunResult, 1) << (boxes.empty() ? "" : boxes.back());
    ASSERT_EQ(dialog.m_records.size(), 4u);
    const auto& tamarValues = dialog.m_records[0];
    const auto& bryonyValues = dialog.m_records[1];
    const auto& zaraValues = dialog.m_records[2];
    const auto& wrenValues = dialog.m_records[3];
    EXPECT_EQ(OwnValues(tamarValues),
              (std::vector<std::string>{"0:15=Ashworth Tamar", "0:17=#1", "0:30=2019-4-12", "0:50=TT-1"}));
    EXPECT_TRUE(Holds(tamarValues, "25:96=Ashworth"));
    EXPECT_EQ(OwnValues(bryonyValues), (std::vector<std::string>{"0:15=Ashworth Bryony", "0:17=#0"}));
    EXPECT_FALSE(HoldsLink(bryonyValues, kAnimalFieldBreeder));
    EXPECT_EQ(OwnValues(zaraValues), (std::vector<std::string>{"0:15=Zara", "0:17=#0", "0:50=TZ-12"}));
    EXPECT_TRUE(Holds(zaraValues, "27:15=Ashworth Tamar"));
    EXPECT_TRUE(Holds(zaraValues, "28:15=Ashworth Bryony"));
    EXPECT_FALSE(HoldsLink(zaraValues, kAnimalFieldBreeder));
    EXPECT_EQ(OwnValues(wrenValues), (std::vector<std::string>{"0:15=Ashworth Wren"}));
    EXPECT_FALSE(HoldsLink(wrenValues, kAnimalFieldFather));
    EXPECT_FALSE(HoldsLink(wrenValues, kAnimalFieldMother));
    // The fields no test sets hold the same defaults in all four.
    for (const auto* other : {&bryonyValues, &zaraValues, &wrenValues})
        EXPECT_EQ(OwnValues(*other, true), OwnValues(tamarValues, true));
    // What B holds: Wren without parents, Bryony without a tattoo or a date of birth.
    const LONG wren = Find(*m_target, kRegAnimal, kAnimalFieldName, "Ashworth Wren");
    ASSERT_GE(wren, 0);
    EXPECT_EQ(LinkedText(*m_target, wren, kAnimalFieldFather, kRegAnimal, kAnimalFieldName), "-");
    const LONG copied = Find(*m_target, kRegAnimal, kAnimalFieldName, "Ashworth Bryony");
    ASSERT_GE(copied, 0);
    CRecord* b = m_target->GetMainRegister(kRegAnimal).GetRecord(copied);
    EXPECT_STREQ(b->GetTextOr(kAnimalFieldTattoo, "none"), "none");
    EXPECT_FALSE(b->GetDateOr(kAnimalFieldDateOfBirth, DateValue()).IsGiven());
}

// 150 animals with different fields set (a tattoo on every third, a date of birth on every
// fourth, a father on every fifth, the first animal as mother of every seventh, the sex on
// every other) read twice into empty
// databases: decoded from their packed entries, and each unpacked in the source just
// before it is read (and trimmed away again later). Both give the same values, in the
// same order, record by record.
TEST_F(ImportDatabase, ARecordHeldUnpackedGivesTheSameValuesAsOneDecodedFromItsEntry)
{
    CRecordRegister& animals = m_source->GetMainRegister(kRegAnimal);
    m_source->BeginChanges(0);
    std::vector<LONG> numbers;
    for (int i = 1; i <= 150; ++i) {
        CRecord* r = animals.AddRecord(nullptr, nullptr, 0, nullptr);
        r->SetTextField(kAnimalFieldName, ("Ashworth " + std::to_string(i)).c_str());
        if (i % 2 == 0)
            r->SetFlagField(kAnimalFieldSex, (i / 2) % 2);
        if (i % 3 == 0)
            r->SetTextField(kAnimalFieldTattoo, ("T-" + std::to_string(i)).c_str());
        if (i % 4 == 0)
            r->SetDate(kAnimalFieldDateOfBirth, DateValue(2000 + i % 20, 1 + i % 12, 1 + i % 28));
        if (i % 5 == 0)
            r->SetLink(kAnimalFieldFather, DWORD(numbers[std::size_t(i / 5 - 1)]));
        if (i % 7 == 0)
            r->SetLink(kAnimalFieldMother, DWORD(numbers[0]));
        numbers.push_back(r->m_nRecordNumber);
        animals.ApplyRecordChange(r);
    }
    m_source->CommitChanges(TRUE, nullptr);
    const std::string path = Save(*m_source, "mixed.vdb");

    CRecordingImportDlg decoded(m_target.get());
    Run(decoded, path, 1u << kRegAnimal);
    EXPECT_EQ(decoded.m_nLastRunResult, 1) << (boxes.empty() ? "" : boxes.back());
    CMainDatabaseDoc second;
    second.CreateStandardIndexes();
    CRecordingImportDlg unpacked(&second);
    unpacked.m_bUnpackFirst = true;
    Run(unpacked, path, 1u << kRegAnimal);
    EXPECT_EQ(unpacked.m_nLastRunResult, 1) << (boxes.empty() ? "" : boxes.back());
    ASSERT_EQ(decoded.m_records.size(), 150u);
    EXPECT_EQ(decoded.m_records, unpacked.m_records);
    EXPECT_GT(unpacked.m_nMostUnpacked, 0);
    EXPECT_LE(unpacked.m_nMostUnpacked, kImportSourceRecordLimit);
    // By hand: animal 60, a multiple of 2, 3, 4 and 5, has all four (sex 30 % 2 = 0, born
    // 2000 + 60 % 20, month 1 + 60 % 12, day 1 + 60 % 28) and the 12th animal as father;
    // animals 1 and 11 have their names alone.
    EXPECT_EQ(OwnValues(decoded.m_records[59]),
              (std::vector<std::string>{"0:15=Ashworth 60", "0:17=#0", "0:30=2000-1-5", "0:50=T-60"}));
    EXPECT_TRUE(Holds(decoded.m_records[59], "27:15=Ashworth 12"));
    EXPECT_EQ(OwnValues(decoded.m_records[0]), (std::vector<std::string>{"0:15=Ashworth 1"}));
    EXPECT_EQ(OwnValues(decoded.m_records[10]), (std::vector<std::string>{"0:15=Ashworth 11"}));
    EXPECT_FALSE(HoldsLink(decoded.m_records[10], kAnimalFieldFather));
    EXPECT_EQ(OwnValues(decoded.m_records[10], true), OwnValues(decoded.m_records[59], true));
    // The one mother of the 21 sevenths (150 / 7) comes with each of them alike, and with
    // no other record.
    int withMother = 0;
    for (std::size_t k = 0; k < decoded.m_records.size(); ++k) {
        SCOPED_TRACE(k + 1);
        const bool has = Holds(decoded.m_records[k], "28:15=Ashworth 1");
        EXPECT_EQ(has, (k + 1) % 7 == 0);
        withMother += has ? 1 : 0;
    }
    EXPECT_EQ(withMother, 21);
}

// A record past the first hundred whose field bytes do not decode (the first byte of the
// 198th animal's entry, which names the record type, changed; the file's sums made anew by
// saving it): the import reads the 197 before it, meets the damage, says which, and takes
// back everything it wrote. B is as it was.
TEST_F(ImportDatabase, ARecordWhoseFieldsDoNotDecodeStopsTheRunAndBStaysAsItWas)
{
    AddAnimal(*m_target, "Already Here", kSexMale);
    AddManyAnimals(*m_source, 320);
    const std::string path = Save(*m_source, "sound.vdb");
    const std::string damaged = (m_root / "undecodable.vdb").string();
    {
        CMainDatabaseDoc probe;
        ASSERT_TRUE(probe.OnOpenDocument(path.c_str()));
        CRecordCluster* seventh = probe.GetMainRegister(kRegAnimal).GetCluster(6);
        ASSERT_NE(seventh, nullptr);
        seventh->EnsureBuffer();
        const DWORD fields = seventh->m_offsets[2 * 5 + 1];
        ASSERT_LT(fields, seventh->m_buffer.m_nLength);
        seventh->m_buffer.m_pData[fields] = BYTE(seventh->m_buffer.m_pData[fields] ^ 0xFF);
        ASSERT_TRUE(probe.OnSaveDocument(damaged.c_str()));
        probe.DeleteContents();
    }
    CWatchedImportDlg dialog(m_target.get());
    Run(dialog, damaged, 1u << kRegAnimal);
    ExpectRefusedWithBAsItWas(dialog, 197, "Corrupt file (invalid cluster) (10)", "Ashworth Line Animal 0000");
    EXPECT_LE(dialog.m_nMostUnpacked, kImportSourceRecordLimit);
}

// A father and a breeder, an animal and a contact, whose identifying values fall in the
// same place of the table of linked records' values: pups naming both read them by turns,
// each taking the place from the other, and every pup still comes with his own father's
// name and his own breeder's surname. Pups naming another breeder (whose place is another)
// between them change nothing.
TEST_F(ImportDatabase, AFatherAndABreederSharingAPlaceInTheReadTableEachKeepTheirValues)
{
    const LONG hartley = AddContact(*m_source, "Ann", "Hartley");
    const LONG moss = AddContact(*m_source, "Peter", "Moss");
    // Animals with names alone until the next one would share Mrs Hartley's place.
    const LONG first = AddManyAnimals(*m_source, 1);
    LONG next = first + 1;
    while (CImportDatabaseDlg::LinkedValuePlace(kRegAnimal, next) !=
           CImportDatabaseDlg::LinkedValuePlace(kRegContact, hartley))
        ++next;
    if (next > first + 1)
        AddManyAnimals(*m_source, int(next - first - 1));
    const LONG sire = AddAnimal(*m_source, "Oakwood Duke", kSexMale);
    ASSERT_EQ(sire, next);
    for (int i = 0; i < 9; ++i)
        AddAnimal(*m_source, ("Pup " + std::to_string(i)).c_str(), i % 2, i % 3 == 2 ? N : sire, N,
                  i % 3 == 1 ? moss : hartley);
    const std::string path = Save(*m_source, "father-and-breeder.vdb");
    CRecordingImportDlg dialog(m_target.get());
    Run(dialog, path, (1u << kRegAnimal) | (1u << kRegContact));
    EXPECT_EQ(dialog.m_nLastRunResult, 1) << (boxes.empty() ? "" : boxes.back());
    // Each pup as the engine was given it: pups 0, 3, 6 name the Duke and Mrs Hartley, pups
    // 1, 4, 7 the Duke and Mr Moss, pups 2, 5, 8 Mrs Hartley alone. A contact is known by
    // surname and forenames, an animal by name.
    int pups = 0;
    for (const auto& values : dialog.m_records) {
        for (int i = 0; i < 9; ++i) {
            if (!Holds(values, "0:15=Pup " + std::to_string(i)))
                continue;
            SCOPED_TRACE(i);
            ++pups;
            // What the engine was given for the father and the breeder, sorted.
            std::vector<std::string> linked;
            for (const std::string& v : values)
                if (v.rfind("0:", 0) != 0)
                    linked.push_back(v);
            std::sort(linked.begin(), linked.end());
            std::vector<std::string> expected = i % 3 == 1 ? std::vector<std::string>{"25:95=Peter", "25:96=Moss"}
                                                           : std::vector<std::string>{"25:95=Ann", "25:96=Hartley"};
            if (i % 3 != 2)
                expected.push_back("27:15=Oakwood Duke");
            EXPECT_EQ(linked, expected);
        }
    }
    EXPECT_EQ(pups, 9);
    // And in B, linked to the records made from them.
    for (int i : {0, 1, 2, 6, 7, 8}) {
        SCOPED_TRACE(i);
        const LONG pup = Find(*m_target, kRegAnimal, kAnimalFieldName, ("Pup " + std::to_string(i)).c_str());
        ASSERT_GE(pup, 0);
        EXPECT_EQ(LinkedText(*m_target, pup, kAnimalFieldFather, kRegAnimal, kAnimalFieldName),
                  i % 3 == 2 ? "-" : "Oakwood Duke");
        EXPECT_EQ(LinkedText(*m_target, pup, kAnimalFieldBreeder, kRegContact, kContactFieldSurname),
                  i % 3 == 1 ? "Moss" : "Hartley");
    }
    EXPECT_EQ(Count(*m_target, kRegContact), 2);
    EXPECT_LE(dialog.m_nMostUnpacked, kImportSourceRecordLimit);
}

// Fathers far more than the table holds, each naming a run of pups, and the pups in turn
// naming fathers of other runs: whatever place a father's values took, and whoever took it
// from him since, each pup comes with the name of his own father only. 3,000 fathers and
// 6,000 pups; pup k names father (k * 7) % 3000 (worked out here, not read back).
TEST_F(ImportDatabase, ManyFathersThroughAFullTableEachPupGetsHisOwnFather)
{
    CRecordRegister& animals = m_source->GetMainRegister(kRegAnimal);
    m_source->BeginChanges(0);
    std::vector<LONG> fathers;
    for (int i = 0; i < 3000; ++i) {
        CRecord* r = animals.AddRecord(nullptr, nullptr, 0, nullptr);
        r->SetTextField(kAnimalFieldName, ("Sire " + std::to_string(i)).c_str());
        r->SetFlagField(kAnimalFieldSex, kSexMale);
        fathers.push_back(r->m_nRecordNumber);
        animals.ApplyRecordChange(r);
    }
    for (int k = 0; k < 6000; ++k) {
        CRecord* r = animals.AddRecord(nullptr, nullptr, 0, nullptr);
        r->SetTextField(kAnimalFieldName, ("Pup " + std::to_string(k)).c_str());
        r->SetLink(kAnimalFieldFather, DWORD(fathers[std::size_t((k * 7) % 3000)]));
        animals.ApplyRecordChange(r);
    }
    m_source->CommitChanges(TRUE, nullptr);
    const std::string path = Save(*m_source, "many-fathers.vdb");
    CRecordingImportDlg dialog(m_target.get());
    Run(dialog, path, 1u << kRegAnimal);
    EXPECT_EQ(dialog.m_nLastRunResult, 1) << (boxes.empty() ? "" : boxes.back());
    ASSERT_EQ(dialog.m_records.size(), 9000u);
    int wrong = 0;
    for (int k = 0; k < 6000; ++k) {
        const auto& values = dialog.m_records[std::size_t(3000 + k)];
        const bool right = Holds(values, "0:15=Pup " + std::to_string(k)) &&
            Holds(values, "27:15=Sire " + std::to_string((k * 7) % 3000));
        int fatherValues = 0;
        for (const std::string& v : values)
            fatherValues += v.rfind("27:", 0) == 0 ? 1 : 0;
        if (!right || fatherValues != 1) {
            ADD_FAILURE() << "pup " << k;
            if (++wrong > 5)
                break;
        }
    }
    // Two looked at in B: pup 5999 names sire 41993 % 3000 = 2993, pup 429 names 3003 % 3000 = 3.
    for (const auto& [k, sire] : {std::pair{5999, 2993}, std::pair{429, 3}}) {
        const LONG pup = Find(*m_target, kRegAnimal, kAnimalFieldName, ("Pup " + std::to_string(k)).c_str());
        ASSERT_GE(pup, 0);
        EXPECT_EQ(LinkedText(*m_target, pup, kAnimalFieldFather, kRegAnimal, kAnimalFieldName),
                  "Sire " + std::to_string(sire));
    }
    EXPECT_LE(dialog.m_nMostUnpacked, kImportSourceRecordLimit);
}

// A father stored after his pups whose entry does not decode (the first byte of his
// fields changed, the file's sums made anew by saving it): he is first met as the first
// pup's father, before any record is written. The import says which damage it met, and B
// keeps what it held.
TEST_F(ImportDatabase, AFatherWhoseFieldsDoNotDecodeStopsTheRunAtHisFirstPupAndBStaysAsItWas)
{
    AddAnimal(*m_target, "Already Here", kSexMale);
    std::vector<LONG> pups;
    for (int i = 0; i < 5; ++i)
        pups.push_back(AddAnimal(*m_source, ("Pup " + std::to_string(i)).c_str(), i % 2));
    const LONG father = AddAnimal(*m_source, "Ashworth Tamar", kSexMale);
    CRecordRegister& animals = m_source->GetMainRegister(kRegAnimal);
    m_source->BeginChanges(0);
    for (std::size_t i = 1; i < pups.size(); ++i) {
        CRecord* r = animals.BeginRecordChange(pups[i]);
        r->SetLink(kAnimalFieldFather, DWORD(father));
        animals.StoreRecord(r);
    }
    m_source->CommitChanges(TRUE, nullptr);
    const std::string path = Save(*m_source, "sound-father.vdb");
    const std::string damaged = (m_root / "undecodable-father.vdb").string();
    {
        CMainDatabaseDoc probe;
        ASSERT_TRUE(probe.OnOpenDocument(path.c_str()));
        CRecordCluster* cluster = probe.GetMainRegister(kRegAnimal).GetCluster(father >> 5);
        ASSERT_NE(cluster, nullptr);
        cluster->EnsureBuffer();
        const int slot = int(father & 31);
        const DWORD fields = cluster->m_offsets[2 * slot + 1];
        ASSERT_LT(fields, cluster->m_buffer.m_nLength);
        cluster->m_buffer.m_pData[fields] = BYTE(cluster->m_buffer.m_pData[fields] ^ 0xFF);
        ASSERT_TRUE(probe.OnSaveDocument(damaged.c_str()));
        probe.DeleteContents();
    }
    CWatchedImportDlg dialog(m_target.get());
    Run(dialog, damaged, 1u << kRegAnimal);
    // Pup 0, without a father, was read; pup 1 names the damaged father.
    ExpectRefusedWithBAsItWas(dialog, 1, "Corrupt file (invalid cluster)", "Pup 0");
}

// The decoding of one field's text into the import record, by a reader of texts.
class DecodeFields : public ImportDatabase {
protected:
    void SetUp() override
    {
        ImportDatabase::SetUp();
        m_dialog = std::make_unique<CWatchedImportDlg>(m_target.get());
        m_dialog->m_bModeless = TRUE;
        ASSERT_TRUE(m_dialog->Create(IDD_IMPORT_DATABASE, nullptr));
        m_target->BeginChanges(1);
        m_engine = std::make_unique<CImportingDlg>(m_dialog.get());
        ASSERT_TRUE(m_name.FromString("+;15;0;30;1;0,,", m_dialog->m_pRegister));
        ASSERT_TRUE(m_name.MakeConverter(m_dialog->m_pRegister));
        ASSERT_TRUE(m_born.FromString("+;30;0;10;31;A:dd/mm/yyyy", m_dialog->m_pRegister));
        ASSERT_TRUE(m_born.MakeConverter(m_dialog->m_pRegister));
        ASSERT_TRUE(m_breeder.FromString("+;25;96;20;41;0,,", m_dialog->m_pRegister));
        ASSERT_TRUE(m_breeder.MakeConverter(m_dialog->m_pRegister));
    }
    void TearDown() override
    {
        m_engine.reset();
        m_target->CommitChanges(FALSE, nullptr);
        m_dialog->DestroyWindow();
        m_dialog.reset();
        ImportDatabase::TearDown();
    }
    // The import record's values as "link:field=text" ("-" for a value not set).
    std::vector<std::string> Record()
    {
        std::vector<std::string> out;
        for (int i = 0; i < m_engine->m_values.GetSize(); ++i) {
            const CFieldValue* v = m_engine->m_values.GetValue(i);
            out.push_back(std::to_string(m_engine->m_linkIds[std::size_t(i)]) + ":" + std::to_string(v->m_nFieldId) +
                          "=" + (v->IsSet() ? std::string(v->GetText(nullptr)) : std::string("-")));
        }
        return out;
    }
    std::unique_ptr<CWatchedImportDlg> m_dialog;
    std::unique_ptr<CImportingDlg> m_engine;
    CImportField m_name, m_born, m_breeder;
};

TEST_F(DecodeFields, TextsBecomeValuesOfTheRecordAndOfItsLinks)
{
    int failed = 0;
    m_dialog->m_bAutomatic = TRUE;
    EXPECT_TRUE(m_dialog->DecodeImportField(m_name, "Zara", &failed));
    EXPECT_TRUE(m_dialog->DecodeImportField(m_breeder, "Ashworth", &failed));
    CImportField ignored;
    ASSERT_TRUE(ignored.FromString("+;1;0;5;1;", m_dialog->m_pRegister));
    ASSERT_TRUE(ignored.MakeConverter(m_dialog->m_pRegister));
    EXPECT_TRUE(m_dialog->DecodeImportField(ignored, "dropped", &failed));
    EXPECT_EQ(Record(), (std::vector<std::string>{"0:15=Zara", "25:96=Ashworth"}));
    EXPECT_EQ(failed, 0);
}

// A decoding started while the values of another are being handed over (from a message
// box's loop) decodes into an array of its own: the values being handed over stay as they
// are, and the new ones reach the record.
TEST_F(DecodeFields, ADecodingWithinAnotherLeavesItsValuesAlone)
{
    int failed = 0;
    m_dialog->m_bAutomatic = TRUE;
    auto* handedOver = new CTextFieldValue(15);
    handedOver->SetTextValue("Brock");
    m_dialog->m_decodedValues.Add(handedOver);
    m_dialog->m_bDecodedValuesInUse = true;
    EXPECT_TRUE(m_dialog->DecodeImportField(m_name, "Zara", &failed));
    EXPECT_TRUE(m_dialog->DecodeImportField(m_breeder, "Ashworth", &failed));
    EXPECT_EQ(Record(), (std::vector<std::string>{"0:15=Zara", "25:96=Ashworth"}));
    ASSERT_EQ(m_dialog->m_decodedValues.GetSize(), 1);
    EXPECT_EQ(m_dialog->m_decodedValues.GetValue(0), handedOver);
    EXPECT_STREQ(handedOver->m_strText, "Brock");
    EXPECT_TRUE(m_dialog->m_bDecodedValuesInUse);
    m_dialog->m_bDecodedValuesInUse = false;
    m_dialog->m_decodedValues.DeleteAll();
}

TEST_F(DecodeFields, AutomaticModePassesUndecodableTextsOverInSilence)
{
    int failed = 0;
    m_dialog->m_bAutomatic = TRUE;
    EXPECT_TRUE(m_dialog->DecodeImportField(m_born, "the 40th", &failed));
    EXPECT_EQ(Record(), (std::vector<std::string>{"0:30=-"}));
    EXPECT_TRUE(choices.empty());
    EXPECT_TRUE(m_dialog->m_bAutomatic);
}

TEST_F(DecodeFields, ManualModeAsksAndTheAnswerDecides)
{
    int failed = 0;
    m_dialog->m_bAutomatic = FALSE;
    // Outside "Add All" the two choices that set the error aside are not offered; the
    // preselected "Examine" leaves the record on screen.
    EXPECT_TRUE(m_dialog->DecodeImportField(m_born, "the 40th", &failed));
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_NE(choices[0].find("Unable to decode"), std::string::npos);
    EXPECT_NE(choices[0].find("'the 40th'"), std::string::npos);
    EXPECT_EQ(disabled[0], (1u << 2) | (1u << 3));
    EXPECT_EQ(Record(), (std::vector<std::string>{"0:30=-"}));
    EXPECT_FALSE(m_dialog->m_bAutomatic);

    // During "Add All": "Ignore field error in all records" silences every later one and
    // keeps "Add All" going.
    m_engine->m_bRunning = 1;
    choiceAnswers = {3};
    EXPECT_TRUE(m_dialog->DecodeImportField(m_born, "31/02/2020", &failed));
    EXPECT_EQ(disabled[1], 0u);
    EXPECT_TRUE(m_dialog->m_bIgnoreDecodeErrors);
    EXPECT_TRUE(m_engine->m_bRunning);
    EXPECT_TRUE(m_dialog->DecodeImportField(m_born, "never", &failed));
    EXPECT_EQ(choices.size(), 2u);
    EXPECT_EQ(failed, 0);

    // "Cancel the import entirely" stops the reader.
    m_dialog->m_bIgnoreDecodeErrors = 0;
    choiceAnswers = {0};
    EXPECT_FALSE(m_dialog->DecodeImportField(m_born, "soon", &failed));
    EXPECT_EQ(failed, 1);
}

} // namespace
