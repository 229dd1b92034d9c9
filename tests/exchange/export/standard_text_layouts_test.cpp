// The standard text layouts of every record type: a new database holds an import layout of
// the same name beside each standard export layout, and a file exported with one imports
// into another new database with the other, nothing set up by hand, every column coming
// back (the records of the second database export to the same lines). The former names
// of the export layouts still find them, and each export says how many records went where.
#include "animals/animal_record.h"
#include "breeding/mating_kind.h"
#include "breeding/mating_record.h"
#include "breeding/trial_matings/trial_mating_forms.h"
#include "breeding/trial_matings/trial_mating_record.h"
#include "contacts/accounts/accounting_record.h"
#include "contacts/appointments/appointment_record.h"
#include "contacts/contact_kind.h"
#include "contacts/contact_record.h"
#include "core/process/shared_objects.h"
#include "database/document/register_parts.h"
#include "exchange/export/layouts/export_layout.h"
#include "exchange/export/layouts/export_layout_list.h"
#include "exchange/export/text/text_export_dlg.h"
#include "exchange/import/import_ids.h"
#include "exchange/import/importing_dlg.h"
#include "exchange/import/layouts/import_layout.h"
#include "exchange/import/layouts/import_layout_list.h"
#include "exchange/import/text/text_import_dlg.h"
#include "health/shows/show_record.h"
#include "health/vaccinations/vaccination_record.h"
#include "health/vet_visits/vet_visit_record.h"
#include "lookups/lookupdb/lookup_databases.h"
#include "lookups/lookupdb/title_record.h"
#include "platform/dialogs/msgbox.h"
#include "platform/windows/app.h"
#include "records/common/record_scope.h"
#include "shell/main_database_doc.h"
#include "shell/record_types.h"
#include "store/changes/records_from_texts.h"
#include "store/fields/standard_text_layouts.h"
#include "store/registers/record_register.h"
#include "tests/values/vocabulary_fixture.h"
#include "ui/messages/message_box_dlg.h"
#include "ui/preferences/preferences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The records of one register as a user would type them: the fields, then the rows.
struct TypedRecords {
    int reg;
    std::vector<DWORD> fields;
    std::vector<std::vector<const char*>> rows;
};

// Contacts before the records that name them, parents before their offspring. No value
// holds a comma: an export string writes its values as they are.
std::vector<TypedRecords> Breeders()
{
    constexpr DWORD kFullName = kFieldContactFullName;
    return {
        {kRegContact,
         {kFullName, kContactFieldPrefixes, kContactFieldPhone, kContactFieldEmail, kContactFieldWebsite},
         {{"Mrs^Jane^Hartley", "Hartwood", "01632 960123", "jane@hartwood.example", "www.hartwood.example"},
          {"Dr^Tom^Lomax", "Lomax Leys", "01632 960456", "tom@leys.example", ""},
          {"Mr^Ian^Fern", "", "01632 960789", "", ""},
          {"Mrs^Ann^Judd", "", "", "ann@judd.example", ""}}},
        {kRegAnimal,
         {kAnimalFieldName, kAnimalFieldFullTitle, kAnimalFieldShortTitle, kAnimalFieldSex, kAnimalFieldRegNo,
          kAnimalFieldDateOfBirth, kAnimalFieldBreeder, kAnimalFieldOwner, kAnimalFieldFather, kAnimalFieldMother,
          kAnimalFieldPicture1, kAnimalFieldVariety, kAnimalFieldType, kAnimalFieldInbreedingLock},
         {{"Bramble Lad", "Champion", "Ch", "t", "VZ-0101", "02/05/2016", "Mrs^Jane^Hartley", "Mrs^Jane^Hartley", "",
           "", "", "Blue", "Blue Longhair", "f"},
          {"Daisy Chain", "", "", "f", "VZ-0102", "14/06/2017", "Dr^Tom^Lomax", "Mrs^Jane^Hartley", "", "", "", "Cream",
           "Cream Longhair", ""},
          {"Amber Knight", "Grand Champion", "Gr Ch", "t", "VZ-1001", "12/03/2020", "Mrs^Jane^Hartley", "Dr^Tom^Lomax",
           "Bramble Lad", "Daisy Chain", "/home/jane/pictures/amber knight.jpg", "Blue", "Blue Longhair", "t"}}},
        {kRegMating,
         {kMatingFieldFather, kMatingFieldMother, kMatingFieldStartDate, kMatingFieldEndDate, kMatingFieldDateOfBirth,
          kMatingFieldFee, kMatingFieldNumberLive},
         {{"Bramble Lad", "Daisy Chain", "01/02/2020", "03/02/2020", "05/04/2020", "250.00", "4"}}},
        {kRegTrialMating, {kTrialMatingFieldFather, kTrialMatingFieldMother}, {{"Bramble Lad", "Daisy Chain"}}},
        {kRegJabRec,
         {kJabFieldAnimal, kJabFieldVet, kJabFieldDate, DWORD(JabTypeField(0)), DWORD(JabBrandField(0)),
          DWORD(JabBatchField(0))},
         {{"Amber Knight", "Mr^Ian^Fern", "10/06/2020", "Distemper", "VaxCo", "B-1234"}}},
        {kRegVetRec,
         {kVetFieldAnimal, kVetFieldVet, kVetFieldVisitDate, kVetFieldSummary, kVetFieldFee},
         {{"Amber Knight", "Mr^Ian^Fern", "11/07/2020", "Annual check", "35.50"}}},
        {kRegAppt,
         {kApptFieldDate, kApptFieldTime, kApptFieldAnimal, kApptFieldContact, kApptFieldDescription, kApptFieldDone},
         {{"15/08/2020", "10:30", "Daisy Chain", "Dr^Tom^Lomax", "Collect the pups", "t"}}},
        {kRegAcct,
         {kAcctFieldDate, kAcctFieldContact, kAcctFieldUser, kAcctFieldAnimal, kAcctFieldNum, kAcctFieldCategory,
          kAcctFieldDescription, kAcctFieldNetIncome, kAcctFieldVatIncome, kAcctFieldGrossIncome, kAcctFieldIsExpense},
         {{"20/08/2020", "Dr^Tom^Lomax", "Mrs^Jane^Hartley", "Amber Knight", "INV-7", "Sale", "Sale of Amber", "400.00",
           "80.00", "480.00", "f"}}},
        {kRegAcct,
         {kAcctFieldDate, kAcctFieldContact, kAcctFieldCategory, kAcctFieldDescription, kAcctFieldNetExpense,
          kAcctFieldVatExpense, kAcctFieldGrossExpense, kAcctFieldIsExpense},
         {{"21/08/2020", "Mr^Ian^Fern", "Vet fees", "Jabs for the litter", "50.00", "10.00", "60.00", "t"}}},
        {kRegShowing,
         {kShowFieldAnimal, kShowFieldShowName, kShowFieldShowDate, kShowFieldClassName, kShowFieldJudge,
          kShowFieldPlacing, kShowFieldOtherAwards, kShowFieldPoints, kShowFieldPrizeMoney, kShowFieldSex,
          kShowFieldType},
         {{"Amber Knight", "Spring Show", "18/04/2021", "Open", "Mrs^Ann^Judd", "1st", "Best Head", "5", "10.00", "t",
           "Adult"}}},
    };
}

// The same records with names that hold what delimited text is made of: a comma, a
// semicolon, a tab, a double quote and a line break.
std::vector<TypedRecords> BreedersWithAwkwardNames()
{
    static const std::pair<const char*, const char*> kRenamed[] = {
        {"Bramble Lad", "Bramble Lad, Sr."},
        {"Daisy Chain", "Daisy \"Chain\" Belle"},
        {"Amber Knight", "Amber;Knight"},
        {"Hartley", "Hart\tley"},
        {"Lomax", "Lo\r\nmax"},
    };
    static std::vector<std::string> texts;
    std::vector<TypedRecords> typed = Breeders();
    texts.clear();
    texts.reserve(1000);
    for (TypedRecords& t : typed)
        for (auto& row : t.rows)
            for (const char*& cell : row) {
                std::string text = cell;
                for (const auto& [from, to] : kRenamed)
                    for (std::size_t at = text.find(from); at != std::string::npos;
                         at = text.find(from, at + std::strlen(to)))
                        text.replace(at, std::strlen(from), to);
                if (text != cell) {
                    texts.push_back(text);
                    cell = texts.back().c_str();
                }
            }
    return typed;
}

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The lines of a file, the heading line (when there is one) first, the records' lines sorted:
// the two databases number their records differently.
std::vector<std::string> Lines(const std::string& text, bool heading)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    std::sort(lines.begin() + (heading && !lines.empty() ? 1 : 0), lines.end());
    return lines;
}

class StandardTextLayouts : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        InstallDefaultVocabulary();
        InstallRegisterPartsPersistence();
        InstallExportLayoutLists();
        InstallImportLayoutLists();
        SetRecordTypeRegistration(kRegContact,
                                  {RegisterContactKindWithForms, [] { return &GetContactFieldTable(); }, nullptr});
        SetRecordTypeRegistration(kRegAnimal, {RegisterAnimalKind, [] { return &GetAnimalFieldTable(); }, nullptr});
        SetRecordTypeRegistration(kRegMating, {RegisterMatingKindWithForms, MatingFieldTable, nullptr});
        SetRecordTypeRegistration(kRegJabRec, {RegisterVaccinationKindWithForms, VaccinationFieldTable, nullptr});
        SetRecordTypeRegistration(kRegTrialMating, {RegisterTrialMatingKindWithForms, TrialMatingFieldTable, nullptr});
        SetRecordTypeRegistration(kRegVetRec, {RegisterVetVisitKindWithForms, VetVisitFieldTable, nullptr});
        SetRecordTypeRegistration(kRegAppt, {RegisterAppointmentKindWithForms, AppointmentFieldTable, nullptr});
        SetRecordTypeRegistration(kRegAcct, {RegisterAccountingKindWithForms, AccountingFieldTable, nullptr});
        SetRecordTypeRegistration(kRegShowing, {RegisterShowRecordKindWithForms, ShowFieldTable, nullptr});
        RegisterRecordTypes();
        RegisterTitleRecordType();
        // The titles a personal name may begin with ("Mrs", "Dr").
        InitSharedWordLists();
    }

    void SetUp() override
    {
        VlEnsureGuiEngine();
        m_root = fs::path(std::getenv("VELLORY_TEST_TMP")) / "standard-layouts" /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(m_root);
        fs::create_directories(m_root / "program");
        fs::create_directories(m_root / "user");
        setenv("TEMP", m_root.string().c_str(), 1);
        // The title database knows "Champion" ("Ch") and "Grand Champion" ("Gr Ch").
        SetLookupDatabaseFolders((m_root / "program").string().c_str(), (m_root / "user").string().c_str());
        OpenTitleDatabase();
        m_formats = {ExportDateFormat,
                     ImportTextDateFormat,
                     OutputDateFormat,
                     PositiveExportCurrencyFormat,
                     PositiveImportTextCurrencyFormat,
                     PositiveOutputCurrencyFormat,
                     NegativeExportCurrencyFormat,
                     NegativeImportTextCurrencyFormat,
                     NegativeOutputCurrencyFormat};
        ExportDateFormat = ImportTextDateFormat = OutputDateFormat = "dd/mm/yyyy";
        PositiveExportCurrencyFormat = PositiveImportTextCurrencyFormat = PositiveOutputCurrencyFormat = "\xA3X.Y";
        NegativeExportCurrencyFormat = NegativeImportTextCurrencyFormat = NegativeOutputCurrencyFormat = "-\xA3X.Y";
        m_oldBox = VlSetMessageBoxHook([this](const char* text, const char*, UINT type) {
            Told(text ? text : "");
            return (type & 0xF) == MB_YESNO || (type & 0xF) == MB_YESNOCANCEL ? IDNO : IDOK;
        });
        m_oldDialog = VlSetModalDialogHook([this](CDialog* dialog) {
            if (auto* box = dynamic_cast<CMyMessageBoxDlg*>(dialog))
                Told(box->m_strText.GetString());
            dialog->EndDialog(IDOK);
        });
    }
    void TearDown() override
    {
        VlSetModalDialogHook(m_oldDialog);
        VlSetMessageBoxHook(m_oldBox);
        for (std::size_t i = 0; i < m_formats.size(); ++i)
            *kFormats[i] = m_formats[i];
        CloseTitleDatabase();
        SetLookupDatabaseFolders("", "");
        unsetenv("TEMP");
    }

    // A box during an import means the import needs the user (a field it cannot read, a
    // record it cannot add): the import is cancelled rather than left waiting.
    void Told(const std::string& text)
    {
        boxes.push_back(text);
        if (m_pImporting && m_pImporting->m_pImporting)
            m_pImporting->m_pImporting->PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }

    static std::unique_ptr<CMainDatabaseDoc> NewDatabase()
    {
        auto doc = std::make_unique<CMainDatabaseDoc>();
        doc->OnNewDocument();
        return doc;
    }
    static void Fill(CMainDatabaseDoc& doc, const std::vector<TypedRecords>& typed)
    {
        for (const TypedRecords& t : typed) {
            std::vector<const char*> texts;
            for (const auto& row : t.rows)
                texts.insert(texts.end(), row.begin(), row.end());
            doc.BeginChanges(0);
            AddRecordFromFieldTexts(doc.GetMainRegister(t.reg), nullptr, t.fields.data(), int(t.fields.size()),
                                    texts.data(), int(t.rows.size()));
            doc.CommitChanges(TRUE, nullptr);
        }
    }
    static CExportLayoutList& ExportLayouts(CMainDatabaseDoc& doc, int reg)
    {
        return dynamic_cast<CExportLayoutList&>(
            CRegisterItemLists::Of(doc.GetMainRegister(reg)).GetList(CRegisterItemLists::ExportLayouts));
    }
    static CImportLayoutList& ImportLayouts(CMainDatabaseDoc& doc, int reg)
    {
        return dynamic_cast<CImportLayoutList&>(
            CRegisterItemLists::Of(doc.GetMainRegister(reg)).GetList(CRegisterItemLists::ImportLayouts));
    }
    // Every record of the register through the export layout of that name, to a file or, for
    // an empty path, to the clipboard; what was written.
    std::string Export(CMainDatabaseDoc& doc, int reg, const char* layout, const fs::path& file)
    {
        CTextExportDlg dialog(nullptr, nullptr, 0, CRecordScope::kAllInRegister);
        dialog.m_pRegister = &doc.GetMainRegister(reg);
        dialog.m_scope.m_pRegister = dialog.m_pRegister;
        dialog.m_scope.m_nKind = CRecordScope::kAllInRegister;
        dialog.m_settings.layoutName = layout;
        dialog.m_settings.fileName = file.string().c_str();
        dialog.m_settings.toClipboard = file.empty();
        EXPECT_TRUE(dialog.RunExport()) << layout;
        return file.empty() ? std::string(dialog.m_strClipboardText.GetString()) : ReadBytes(file);
    }
    // The file into the register through the import layout of that name, in the automatic
    // mode a new import starts in; the end report it showed (empty for none).
    std::string Import(CMainDatabaseDoc& doc, int reg, const char* layout, const fs::path& file)
    {
        CTextImportDlg importer(&doc, IDD_IMPORT_TEXT, reg, nullptr);
        importer.m_options.m_strLayoutName = layout;
        importer.m_options.m_strFileName = file.string().c_str();
        importer.m_bModeless = TRUE;
        importer.m_bShowSummary = 0;
        importer.m_bWarnAddAll = 0;
        EXPECT_TRUE(importer.Create(IDD_IMPORT_TEXT, nullptr));
        const std::size_t told = boxes.size();
        m_pImporting = &importer;
        importer.RunImport();
        m_pImporting = nullptr;
        EXPECT_EQ(importer.m_nLastRunResult, 1) << layout;
        EXPECT_EQ(boxes.size(), told) << layout << ": " << boxes.back();
        const std::string report = importer.m_strRunReport.GetString();
        importer.DestroyWindow();
        return report;
    }

    fs::path m_root;
    std::vector<std::string> boxes;
    // The date and amount formats of exports and imports, as the test sets them.
    static inline CString* const kFormats[] = {&ExportDateFormat,
                                               &ImportTextDateFormat,
                                               &OutputDateFormat,
                                               &PositiveExportCurrencyFormat,
                                               &PositiveImportTextCurrencyFormat,
                                               &PositiveOutputCurrencyFormat,
                                               &NegativeExportCurrencyFormat,
                                               &NegativeImportTextCurrencyFormat,
                                               &NegativeOutputCurrencyFormat};
    std::vector<CString> m_formats;
    CImportDlg* m_pImporting = nullptr;
    VlMessageBoxHook m_oldBox;
    VlModalDialogHook m_oldDialog;
};

} // namespace

// A new database has, for every record type, an import layout of each standard export
// layout's name: comma-separated, quoted and after a heading line as the export writes (an
// export string encloses a value that holds a comma, a quote or a line break as the columns
// do).
TEST_F(StandardTextLayouts, ANewDatabaseHasAnImportLayoutForEachStandardExportLayout)
{
    auto doc = NewDatabase();
    struct Expected {
        const char* name;
        int quoteKind;
        int headerLine;
    };
    const Expected both[] = {{kMainDetailsLayout, CImportLayout::kQuoteDouble, 1},
                             {kMainDetailsStringLayout, CImportLayout::kQuoteDouble, 0}};
    for (int reg = 0; reg < kRegisterCount; ++reg) {
        CString exported, stored;
        for (const Expected& e : both) {
            EXPECT_TRUE(ExportLayouts(*doc, reg).Lookup(e.name, exported)) << reg << " " << e.name;
            ASSERT_TRUE(ImportLayouts(*doc, reg).Lookup(e.name, stored)) << reg << " " << e.name;
            CImportLayout layout;
            ASSERT_TRUE(layout.LoadFromString(stored)) << reg << " " << e.name;
            EXPECT_NE(layout.m_nDelimited, 0);
            EXPECT_EQ(layout.m_nDelimiterKind, CImportLayout::kDelimiterComma);
            EXPECT_EQ(layout.m_nQuoteKind, e.quoteKind) << reg << " " << e.name;
            EXPECT_EQ(layout.m_nIgnoreHeader, e.headerLine) << reg << " " << e.name;
            EXPECT_GT(layout.m_importFields.GetSize(), 1) << reg << " " << e.name;
        }
        // The old names are gone from a new database.
        for (const char* old : {"Sample", "CustomSample", "FSpeed"})
            EXPECT_FALSE(ExportLayouts(*doc, reg).Lookup(old, exported)) << reg << " " << old;
    }
    CString stored;
    EXPECT_TRUE(ImportLayouts(*doc, kRegAnimal).Lookup(kNamesAndParentsLayout, stored));
    EXPECT_FALSE(ImportLayouts(*doc, kRegContact).Lookup(kNamesAndParentsLayout, stored));

    // Deleted, a standard layout comes back when the database is next opened; a layout the
    // user keeps under a standard name is left as it is.
    CImportLayoutList& animals = ImportLayouts(*doc, kRegAnimal);
    animals.RemoveItem(kMainDetailsLayout);
    animals.SetAt(kNamesAndParentsLayout, "mine", CImportLayout::kItemIndex);
    animals.FillDefaults(&doc->GetMainRegister(kRegAnimal));
    EXPECT_TRUE(animals.Lookup(kMainDetailsLayout, stored));
    ASSERT_TRUE(animals.Lookup(kNamesAndParentsLayout, stored));
    EXPECT_EQ(stored, "mine");
}

// A database saved while the export strings wrote their values bare holds their import
// layouts without quotation: such a layout, as the program made it, reads quoted values from
// then on; one the user changed stays as it is.
TEST_F(StandardTextLayouts, AnExportStringsImportLayoutFromBeforeQuotationReadsQuotes)
{
    auto doc = NewDatabase();
    CImportLayoutList& animals = ImportLayouts(*doc, kRegAnimal);
    auto stored = [&](const char* name) {
        CString text;
        EXPECT_TRUE(animals.Lookup(name, text)) << name;
        CImportLayout layout;
        EXPECT_TRUE(layout.LoadFromString(text)) << name;
        return layout.m_nQuoteKind;
    };
    auto unquote = [&](const char* name, bool change) {
        CString text;
        ASSERT_TRUE(animals.Lookup(name, text));
        CImportLayout layout;
        ASSERT_TRUE(layout.LoadFromString(text));
        layout.m_nQuoteKind = CImportLayout::kQuoteNone;
        if (change)
            layout.m_nIgnoreHeader = 1;
        animals.SetAt(name, layout.GetSettingsString(), CImportLayout::kItemIndex);
    };
    unquote(kMainDetailsStringLayout, false);
    unquote(kNamesAndParentsLayout, true);
    animals.FillDefaults(&doc->GetMainRegister(kRegAnimal));
    EXPECT_EQ(stored(kMainDetailsStringLayout), CImportLayout::kQuoteDouble);
    EXPECT_EQ(stored(kNamesAndParentsLayout), CImportLayout::kQuoteNone);
}

// Each record type's records, exported with a standard layout and imported into a new
// database with the import layout of the same name, export from there to the same lines.
struct RoundTrip {
    int reg;
    const char* layout;
};

void PrintTo(const RoundTrip& c, std::ostream* out)
{
    *out << RecordTypeKey(c.reg) << " \"" << c.layout << "\"";
}

class StandardLayoutRoundTrip : public StandardTextLayouts, public ::testing::WithParamInterface<RoundTrip> { };

TEST_P(StandardLayoutRoundTrip, WhatOneDatabaseExportsAnotherImportsWithTheSameName)
{
    const RoundTrip c = GetParam();
    auto source = NewDatabase();
    Fill(*source, Breeders());
    const std::string written = Export(*source, c.reg, c.layout, m_root / "out.csv");
    ASSERT_FALSE(written.empty());

    auto target = NewDatabase();
    Import(*target, c.reg, c.layout, m_root / "out.csv");
    const std::string back = Export(*target, c.reg, c.layout, m_root / "back.csv");
    const bool heading = std::string(c.layout) == kMainDetailsLayout;
    EXPECT_EQ(Lines(back, heading), Lines(written, heading)) << "sent:\n" << written << "came back:\n" << back;
    EXPECT_EQ(target->GetMainRegister(c.reg).m_allocated.CountBits(),
              source->GetMainRegister(c.reg).m_allocated.CountBits());
}

// Every standard layout pair over names that hold a comma, a semicolon, a tab, a double quote
// and a line break: each value comes back whole, and no record is made of a piece of one.
TEST_P(StandardLayoutRoundTrip, NamesHoldingDelimitersQuotesAndLineBreaksComeBackWhole)
{
    const RoundTrip c = GetParam();
    auto source = NewDatabase();
    Fill(*source, BreedersWithAwkwardNames());
    const std::string written = Export(*source, c.reg, c.layout, m_root / "out.csv");
    ASSERT_FALSE(written.empty());

    auto target = NewDatabase();
    // The contacts first, so that the names the other records give are found.
    if (c.reg != kRegContact) {
        Export(*source, kRegContact, kMainDetailsLayout, m_root / "contacts.csv");
        Import(*target, kRegContact, kMainDetailsLayout, m_root / "contacts.csv");
    }
    Import(*target, c.reg, c.layout, m_root / "out.csv");
    const std::string back = Export(*target, c.reg, c.layout, m_root / "back.csv");
    const bool heading = std::string(c.layout) == kMainDetailsLayout;
    EXPECT_EQ(Lines(back, heading), Lines(written, heading)) << "sent:\n" << written << "came back:\n" << back;
    for (const int reg : {int(kRegContact), int(kRegAnimal), c.reg})
        EXPECT_LE(target->GetMainRegister(reg).m_allocated.CountBits(),
                  source->GetMainRegister(reg).m_allocated.CountBits())
            << RecordTypeKey(reg);
}

// Named after the record type and the layout's letters ("Animal_Namesandparents").
std::string RoundTripName(const ::testing::TestParamInfo<RoundTrip>& info)
{
    std::string name = std::string(RecordTypeKey(info.param.reg)) + "_";
    for (const char* c = info.param.layout; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(
    EveryRecordType, StandardLayoutRoundTrip,
    ::testing::Values(RoundTrip{kRegContact, kMainDetailsLayout}, RoundTrip{kRegContact, kMainDetailsStringLayout},
                      RoundTrip{kRegAnimal, kMainDetailsLayout}, RoundTrip{kRegAnimal, kMainDetailsStringLayout},
                      RoundTrip{kRegAnimal, kNamesAndParentsLayout}, RoundTrip{kRegMating, kMainDetailsLayout},
                      RoundTrip{kRegMating, kMainDetailsStringLayout}, RoundTrip{kRegJabRec, kMainDetailsLayout},
                      RoundTrip{kRegJabRec, kMainDetailsStringLayout}, RoundTrip{kRegTrialMating, kMainDetailsLayout},
                      RoundTrip{kRegTrialMating, kMainDetailsStringLayout}, RoundTrip{kRegVetRec, kMainDetailsLayout},
                      RoundTrip{kRegVetRec, kMainDetailsStringLayout}, RoundTrip{kRegAppt, kMainDetailsLayout},
                      RoundTrip{kRegAppt, kMainDetailsStringLayout}, RoundTrip{kRegAcct, kMainDetailsLayout},
                      RoundTrip{kRegAcct, kMainDetailsStringLayout}, RoundTrip{kRegShowing, kMainDetailsLayout},
                      RoundTrip{kRegShowing, kMainDetailsStringLayout}),
    RoundTripName);

// The animals' "Main details" field by field: the titles split from the name, the breeder's
// and owner's names into title, forenames and surname, the parents found by name.
TEST_F(StandardTextLayouts, AnAnimalComesBackFieldByField)
{
    auto source = NewDatabase();
    Fill(*source, Breeders());
    Export(*source, kRegContact, kMainDetailsLayout, m_root / "contacts.csv");
    Export(*source, kRegAnimal, kMainDetailsLayout, m_root / "animals.csv");
    auto target = NewDatabase();
    Import(*target, kRegContact, kMainDetailsLayout, m_root / "contacts.csv");
    Import(*target, kRegAnimal, kMainDetailsLayout, m_root / "animals.csv");

    CRecordRegister& animals = target->GetMainRegister(kRegAnimal);
    CRecordRegister& contacts = target->GetMainRegister(kRegContact);
    EXPECT_EQ(animals.m_allocated.CountBits(), 3);
    EXPECT_EQ(contacts.m_allocated.CountBits(), 4);
    auto find = [](CRecordRegister& reg, int field, const char* text) -> CRecord* {
        for (LONG n = reg.m_allocated.FindNext(0); n < CRecordBitset::kNumberCount; n = reg.m_allocated.FindNext(n + 1))
            if (reg.GetRecord(n)->GetTextOr(field, "") == text)
                return reg.GetRecord(n);
        return nullptr;
    };
    CRecord* amber = find(animals, kAnimalFieldName, "Amber Knight");
    ASSERT_NE(amber, nullptr);
    EXPECT_STREQ(amber->GetTextOr(kAnimalFieldFullTitle, ""), "Grand Champion");
    EXPECT_STREQ(amber->GetTextOr(kAnimalFieldShortTitle, ""), "Gr Ch");
    EXPECT_STREQ(amber->GetTextOr(kAnimalFieldRegNo, ""), "VZ-1001");
    EXPECT_STREQ(amber->GetTextOr(kAnimalFieldPicture1, ""), "/home/jane/pictures/amber knight.jpg");
    EXPECT_EQ(amber->GetIntOr(kAnimalFieldSex, -1), 1);
    const DateValue born = amber->GetDateFieldValue(kAnimalFieldDateOfBirth);
    EXPECT_EQ(born.year * 10000 + born.month * 100 + born.day, 20200312);
    auto linked = [](CRecordRegister& reg, CRecord* record, int field) {
        const LONG n = record->GetIntOr(field, 0x100000);
        return n >= 0 && n < 0x100000 ? reg.GetRecord(n) : nullptr;
    };
    CRecord* father = linked(animals, amber, kAnimalFieldFather);
    CRecord* mother = linked(animals, amber, kAnimalFieldMother);
    ASSERT_NE(father, nullptr);
    ASSERT_NE(mother, nullptr);
    EXPECT_STREQ(father->GetTextOr(kAnimalFieldName, ""), "Bramble Lad");
    EXPECT_STREQ(father->GetTextOr(kAnimalFieldShortTitle, ""), "Ch");
    EXPECT_STREQ(mother->GetTextOr(kAnimalFieldName, ""), "Daisy Chain");
    CRecord* breeder = linked(contacts, amber, kAnimalFieldBreeder);
    CRecord* owner = linked(contacts, amber, kAnimalFieldOwner);
    ASSERT_NE(breeder, nullptr);
    ASSERT_NE(owner, nullptr);
    EXPECT_STREQ(breeder->GetTextOr(kContactFieldTitle, ""), "Mrs");
    EXPECT_STREQ(breeder->GetTextOr(kContactFieldForenames, ""), "Jane");
    EXPECT_STREQ(breeder->GetTextOr(kContactFieldSurname, ""), "Hartley");
    // The breeder is the contact the contacts' file brought, not one made again.
    EXPECT_STREQ(breeder->GetTextOr(kContactFieldPhone, ""), "01632 960123");
    EXPECT_STREQ(owner->GetTextOr(kContactFieldSurname, ""), "Lomax");
}

// Contacts whose surnames begin with an accented capital or with a lower-case particle come
// back through "Main details" (which writes the full name and reads it back split) with the
// same title, forenames and surname.
TEST_F(StandardTextLayouts, AContactsNamePartsComeBackWhenTheSurnameIsAccentedOrHasAParticle)
{
    struct Name {
        const char* parts;
        const char* title;
        const char* forenames;
        const char* surname;
    };
    const Name names[] = {
        {"Mr^Jan^\305berg", "Mr", "Jan", "\305berg"},
        {"^Ann^\xD6stlund", "", "Ann", "\xD6stlund"},
        {"^Eva^\xD8rsted", "", "Eva", "\xD8rsted"},
        {"^Ann^\xC9vora", "", "Ann", "\xC9vora"},
        {"^\xC9mile^Zola", "", "\xC9mile", "Zola"},
        {"Mr^Jean-Luc^de la Tour", "Mr", "Jean-Luc", "de la Tour"},
        {"Dr^Pieter^van der Berg", "Dr", "Pieter", "van der Berg"},
    };
    TypedRecords typed{kRegContact, {kFieldContactFullName, kContactFieldPhone}, {}};
    for (const Name& n : names)
        typed.rows.push_back({n.parts, "01632 960000"});
    auto source = NewDatabase();
    Fill(*source, {typed});
    Export(*source, kRegContact, kMainDetailsLayout, m_root / "contacts.csv");
    auto target = NewDatabase();
    Import(*target, kRegContact, kMainDetailsLayout, m_root / "contacts.csv");
    CRecordRegister& contacts = target->GetMainRegister(kRegContact);
    EXPECT_EQ(contacts.m_allocated.CountBits(), LONG(std::size(names)));
    for (const Name& n : names) {
        CRecord* found = nullptr;
        for (LONG r = contacts.m_allocated.FindNext(0); r < CRecordBitset::kNumberCount;
             r = contacts.m_allocated.FindNext(r + 1))
            if (contacts.GetRecord(r)->GetTextOr(kContactFieldSurname, "") == n.surname)
                found = contacts.GetRecord(r);
        ASSERT_NE(found, nullptr) << n.parts;
        EXPECT_STREQ(found->GetTextOr(kContactFieldTitle, ""), n.title) << n.parts;
        EXPECT_STREQ(found->GetTextOr(kContactFieldForenames, ""), n.forenames) << n.parts;
    }
}

// A column whose value holds the delimiter or the quotation mark is enclosed by the export
// and read back whole.
TEST_F(StandardTextLayouts, AValueWithACommaOrAQuoteComesBackWhole)
{
    auto source = NewDatabase();
    Fill(*source,
         {{kRegContact,
           {kFieldContactFullName, kContactFieldPrefixes, kContactFieldPhone},
           {{"Mrs^Jane^Hartley", "Hartwood, \"the old kennels\"", "01632 960123, evenings"}}}});
    const std::string written = Export(*source, kRegContact, kMainDetailsLayout, m_root / "quoted.csv");
    EXPECT_NE(written.find("\"01632 960123, evenings\",\"Hartwood, \"\"the old kennels\"\"\""), std::string::npos)
        << written;
    auto target = NewDatabase();
    Import(*target, kRegContact, kMainDetailsLayout, m_root / "quoted.csv");
    CRecordRegister& contacts = target->GetMainRegister(kRegContact);
    ASSERT_EQ(contacts.m_allocated.CountBits(), 1);
    CRecord* jane = contacts.GetRecord(contacts.m_allocated.FindNext(0));
    EXPECT_STREQ(jane->GetTextOr(kContactFieldPrefixes, ""), "Hartwood, \"the old kennels\"");
    EXPECT_STREQ(jane->GetTextOr(kContactFieldPhone, ""), "01632 960123, evenings");
}

// A database saved while the standard layouts were "Sample", "CustomSample" and "FSpeed":
// the program's own layouts take their present names, a layout the user changed keeps its
// name beside the new standard one, and a setting that names "Sample" exports through
// "Main details".
TEST_F(StandardTextLayouts, TheFormerNamesStillFindTheLayouts)
{
    auto doc = NewDatabase();
    Fill(*doc, Breeders());
    CExportLayoutList& list = ExportLayouts(*doc, kRegAnimal);
    CString mainDetails, speed;
    ASSERT_TRUE(list.Lookup(kMainDetailsLayout, mainDetails));
    ASSERT_TRUE(list.Lookup(kNamesAndParentsLayout, speed));
    CExportLayout changed;
    changed.m_settings.useExportString = 1;
    changed.m_settings.exportString = "<Name>;<RegNo>";
    for (const char* present : {kMainDetailsLayout, kMainDetailsStringLayout, kNamesAndParentsLayout})
        list.RemoveItem(present);
    list.SetAt("Sample", mainDetails, 51);
    list.SetAt("CustomSample", changed.GetSettingsString(), 51);
    list.SetAt("FSpeed", speed, 51);

    list.FillDefaults(&doc->GetMainRegister(kRegAnimal));
    CString stored;
    ASSERT_TRUE(list.Lookup(kMainDetailsLayout, stored));
    EXPECT_EQ(stored, mainDetails);
    ASSERT_TRUE(list.Lookup(kNamesAndParentsLayout, stored));
    EXPECT_EQ(stored, speed);
    EXPECT_FALSE(list.Lookup("Sample", stored));
    EXPECT_FALSE(list.Lookup("FSpeed", stored));
    ASSERT_TRUE(list.Lookup("CustomSample", stored));
    EXPECT_EQ(stored, changed.GetSettingsString());
    EXPECT_TRUE(list.Lookup(kMainDetailsStringLayout, stored));

    EXPECT_STREQ(list.FindLayoutName("Sample"), kMainDetailsLayout);
    EXPECT_STREQ(list.FindLayoutName("FSpeed"), kNamesAndParentsLayout);
    EXPECT_STREQ(list.FindLayoutName("CustomSample"), "CustomSample");
    EXPECT_STREQ(list.FindLayoutName("Nothing like it"), "Nothing like it");
    EXPECT_EQ(Export(*doc, kRegAnimal, "Sample", m_root / "old name.csv"),
              Export(*doc, kRegAnimal, kMainDetailsLayout, m_root / "new name.csv"));
}

// Every text export ends by saying how many records went to which file, or to the clipboard.
TEST_F(StandardTextLayouts, AnExportSaysHowManyRecordsWentWhere)
{
    auto doc = NewDatabase();
    Fill(*doc, Breeders());
    struct Case {
        int reg;
        const char* file;
        const char* said; // "%s" the file
    } cases[] = {
        {kRegAnimal, "animals.csv", "3 vivezuds were exported to the file '%s'."},
        {kRegMating, "matings.csv", "1 mating was exported to the file '%s'."},
        {kRegAnimal, nullptr, "3 vivezuds were copied to the clipboard."},
    };
    for (const Case& c : cases) {
        boxes.clear();
        const fs::path file = c.file ? m_root / c.file : fs::path();
        Export(*doc, c.reg, kMainDetailsLayout, file);
        // The file's name in place of "%s": the name is data, never a format.
        std::string expected = c.said;
        if (const auto at = expected.find("%s"); at != std::string::npos)
            expected.replace(at, 2, file.string());
        ASSERT_EQ(boxes.size(), 1u) << c.said;
        EXPECT_EQ(boxes[0], expected);
    }
    // An empty register says so too.
    auto empty = NewDatabase();
    boxes.clear();
    Export(*empty, kRegShowing, kMainDetailsLayout, m_root / "shows.csv");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "No show records were exported to the file '" + (m_root / "shows.csv").string() + "'.");
}

// Dates of birth known only to the year or to the month (as GEDCOM files give them) are
// written "?/?/1966" and "?/04/1873"; the import layout of the same name reads each back as
// it was, and the end report has nothing to say.
TEST_F(StandardTextLayouts, PartialDatesComeBackThroughEveryLayoutPairThatWritesThem)
{
    struct Born {
        const char* name;
        DateValue date;
    };
    const Born born[] = {{"Bramble Lad", {1966, 0, 0}}, {"Daisy Chain", {1873, 4, 0}}, {"Amber Knight", {2020, 3, 12}}};
    auto source = NewDatabase();
    Fill(*source, Breeders());
    CRecordRegister& animals = source->GetMainRegister(kRegAnimal);
    auto find = [](CRecordRegister& reg, const char* name) -> LONG {
        for (LONG n = reg.m_allocated.FindNext(0); n < CRecordBitset::kNumberCount; n = reg.m_allocated.FindNext(n + 1))
            if (reg.GetRecord(n)->GetTextOr(kAnimalFieldName, "") == name)
                return n;
        return -1;
    };
    source->BeginChanges(0);
    for (const Born& b : born) {
        CRecord* r = animals.BeginRecordChange(find(animals, b.name));
        ASSERT_NE(r, nullptr) << b.name;
        r->SetDate(kAnimalFieldDateOfBirth, b.date);
        animals.StoreRecord(r);
    }
    source->CommitChanges(TRUE, nullptr);

    for (const char* layout : {kMainDetailsLayout, kMainDetailsStringLayout}) {
        SCOPED_TRACE(layout);
        Export(*source, kRegContact, kMainDetailsLayout, m_root / "contacts.csv");
        const std::string written = Export(*source, kRegAnimal, layout, m_root / "animals.csv");
        EXPECT_NE(written.find(",?/?/1966,"), std::string::npos) << written;
        EXPECT_NE(written.find(",?/04/1873,"), std::string::npos) << written;
        auto target = NewDatabase();
        Import(*target, kRegContact, kMainDetailsLayout, m_root / "contacts.csv");
        EXPECT_EQ(Import(*target, kRegAnimal, layout, m_root / "animals.csv"), "");
        CRecordRegister& back = target->GetMainRegister(kRegAnimal);
        ASSERT_EQ(back.m_allocated.CountBits(), 3);
        for (const Born& b : born) {
            const LONG n = find(back, b.name);
            ASSERT_GE(n, 0) << b.name;
            EXPECT_EQ(back.GetRecord(n)->GetDateFieldValue(kAnimalFieldDateOfBirth), b.date) << b.name;
        }
        const std::string again = Export(*target, kRegAnimal, layout, m_root / "back.csv");
        const bool heading = std::string(layout) == kMainDetailsLayout;
        EXPECT_EQ(Lines(again, heading), Lines(written, heading)) << "sent:\n" << written << "came back:\n" << again;
    }
}

// A column of dates written day first, read by a layout that reads months first: 29/02/2024
// is no date then, and 02/03/2020 is the 3rd of February. The field of the one it cannot read
// is left empty, and the end report counts and lists it with its record, field and text.
TEST_F(StandardTextLayouts, ADateTheImportCannotReadIsListedInItsEndReport)
{
    auto target = NewDatabase();
    std::ofstream(m_root / "born.csv", std::ios::binary)
        << "Name,Sex,Registration,Born,Breeder,Owner,Sire,Dam,Picture\r\n"
           "Leap Lad,,,29/02/2024,,,,,\r\n"
           "Spring Lass,,,02/03/2020,,,,,\r\n";
    ImportTextDateFormat = "mm/dd/yyyy";
    const std::string report = Import(*target, kRegAnimal, kMainDetailsLayout, m_root / "born.csv");
    CRecordRegister& animals = target->GetMainRegister(kRegAnimal);
    ASSERT_EQ(animals.m_allocated.CountBits(), 2);
    for (LONG n = animals.m_allocated.FindNext(0); n < CRecordBitset::kNumberCount;
         n = animals.m_allocated.FindNext(n + 1)) {
        const CString name = animals.GetRecord(n)->GetTextOr(kAnimalFieldName, "");
        const DateValue date = animals.GetRecord(n)->GetDateFieldValue(kAnimalFieldDateOfBirth);
        EXPECT_EQ(date, name == "Leap Lad" ? DateValue() : DateValue(2020, 2, 3)) << name.GetString();
    }
    const CString field = animals.GetFieldName(kAnimalFieldDateOfBirth);
    const std::string listed = "Values that could not be read, their fields left empty: 1\r\n    Record 1, " +
        std::string(field.GetString()) + ": \"29/02/2024\"\r\n";
    EXPECT_NE(report.find(listed), std::string::npos) << report;
}
