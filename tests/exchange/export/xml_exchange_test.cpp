// The XML exchange: the document "Export XML" writes (its lines byte for byte: the frame,
// the escapes, the character set, dates, amounts, groups, the numbers written and left
// out), a failed or cancelled export, and a database exported and imported into a new one
// field by field; hostile files leave the database as it was.
#include "exchange/export/xml/xml_export_dlg.h"

#include "animals/animal_record.h"
#include "contacts/contact_kind.h"
#include "contacts/contact_record.h"
#include "core/process/shared_objects.h"
#include "database/document/register_parts.h"
#include "exchange/import/xml/xml_import_dlg.h"
#include "lookups/lookupdb/lookup_databases.h"
#include "lookups/lookupdb/title_record.h"
#include "platform/dialogs/msgbox.h"
#include "platform/windows/app.h"
#include "shell/main_database_doc.h"
#include "shell/main_doc_settings.h"
#include "shell/record_types.h"
#include "store/fields/field_table.h"
#include "store/records/record.h"
#include "store/records/record_number_array.h"
#include "store/registers/record_register.h"
#include "tests/values/vocabulary_fixture.h"
#include "ui/messages/message_box_dlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr LONG N = 0x100000;
constexpr int kNotes = 5;
constexpr int kPetName = 16;
constexpr int kUserText1 = 2;
constexpr int kAdditionalTitles = 85;
constexpr int kRegDate = 42;
constexpr int kWins = 418;

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// Whether the lines hold this run of lines one after the other.
bool HasRun(const std::vector<std::string>& lines, const std::vector<std::string>& run)
{
    return std::search(lines.begin(), lines.end(), run.begin(), run.end()) != lines.end();
}

long CountOf(const std::string& text, const std::string& part)
{
    long count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class XmlExchange : public ::testing::Test {
protected:
    void SetUp() override
    {
        static const bool registered = [] {
            InstallDefaultVocabulary();
            InstallRegisterPartsPersistence();
            RegisterContactKindWithForms();
            RegisterAnimalKind();
            // An import adds the titles it met that the title database lacks.
            RegisterTitleRecordType();
            SetRecordTypeRegistration(kRegContact, {nullptr, [] { return &GetContactFieldTable(); }, nullptr});
            SetRecordTypeRegistration(kRegAnimal, {nullptr, [] { return &GetAnimalFieldTable(); }, nullptr});
            return true;
        }();
        (void)registered;
        VlEnsureGuiEngine();
        InitSharedWordLists();
        m_root = fs::path(std::getenv("VELLORY_TEST_TMP")) / "xml-exchange" /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(m_root);
        fs::create_directories(m_root);
        fs::create_directories(m_root / "program");
        fs::create_directories(m_root / "user");
        SetLookupDatabaseFolders((m_root / "program").string().c_str(), (m_root / "user").string().c_str());
        setenv("TEMP", m_root.string().c_str(), 1);
        m_oldBox = VlSetMessageBoxHook([this](const char* text, const char*, UINT type) {
            boxes.emplace_back(text ? text : "");
            return (type & 0xF) == MB_YESNO || (type & 0xF) == MB_YESNOCANCEL ? IDNO : IDOK;
        });
        m_oldDialog = VlSetModalDialogHook([this](CDialog* dialog) {
            if (auto* box = dynamic_cast<CMyMessageBoxDlg*>(dialog))
                boxes.emplace_back(box->m_strText.GetString());
            dialog->EndDialog(IDOK);
        });
        m_source = std::make_unique<CMainDatabaseDoc>();
        m_target = std::make_unique<CMainDatabaseDoc>();
        m_source->CreateStandardIndexes();
        m_target->CreateStandardIndexes();
    }
    void TearDown() override
    {
        m_source.reset();
        m_target.reset();
        VlSetModalDialogHook(m_oldDialog);
        VlSetMessageBoxHook(m_oldBox);
        SetLookupDatabaseFolders("", "");
        unsetenv("TEMP");
    }

    CRecordRegister& Animals(CMainDatabaseDoc& doc) { return doc.GetMainRegister(kRegAnimal); }
    CRecordRegister& Contacts(CMainDatabaseDoc& doc) { return doc.GetMainRegister(kRegContact); }

    LONG AddContact(const char* title, const char* forenames, const char* surname,
                    const std::function<void(CRecord&)>& more = nullptr)
    {
        m_source->BeginChanges(0);
        CRecord* r = Contacts(*m_source).AddRecord(nullptr, nullptr, 0, nullptr);
        if (title)
            r->SetTextField(kContactFieldTitle, title);
        if (forenames)
            r->SetTextField(kContactFieldForenames, forenames);
        if (surname)
            r->SetTextField(kContactFieldSurname, surname);
        if (more)
            more(*r);
        const LONG n = r->m_nRecordNumber;
        Contacts(*m_source).ApplyRecordChange(r);
        m_source->CommitChanges(TRUE, nullptr);
        return n;
    }
    LONG AddAnimal(const char* name, int sex, const std::function<void(CRecord&)>& more = nullptr)
    {
        m_source->BeginChanges(0);
        CRecord* r = Animals(*m_source).AddRecord(nullptr, nullptr, 0, nullptr);
        r->SetTextField(kAnimalFieldName, name);
        r->SetFlagField(kAnimalFieldSex, sex);
        if (more)
            more(*r);
        const LONG n = r->m_nRecordNumber;
        Animals(*m_source).ApplyRecordChange(r);
        m_source->CommitChanges(TRUE, nullptr);
        return n;
    }

    // The breeder and owner Mrs Jane Ashworth, the father Ashworth Tamar and Zara, who has
    // a value of every kind.
    void MakeZara()
    {
        m_nJane = AddContact("Mrs", "Jane", "Ashworth");
        m_nTamar = AddAnimal("Ashworth Tamar", kSexMale);
        m_nZara = AddAnimal("Ashworth Zara", kSexFemale, [this](CRecord& r) {
            r.SetLink(kAnimalFieldFather, DWORD(m_nTamar));
            r.SetLink(kAnimalFieldBreeder, DWORD(m_nJane));
            r.SetLink(kAnimalFieldOwner, DWORD(m_nJane));
            r.SetDate(kAnimalFieldDateOfBirth, DateValue(2004, 7, 3));
            CurrencyValue price = CurrencyValue::GivenZero();
            price.FromDouble(1234.5);
            r.SetCurrency(kAnimalFieldSalePrice, price);
            r.SetTextField(kAnimalFieldTattoo, "A & B <C>");
            r.SetTextField(kNotes, "Calm\r\nGood mother");
            r.SetTextField(kPetName, "Caf\xE9 \x80 \x93Zed\x94 it's");
            r.SetFlagField(kAnimalFieldInbreedingLock, 1);
            r.SetTextField(kUserText1, "own words");
        });
    }

    // Exports the animals (all, in record order) through the dialog.
    std::string Export(BOOL contacts = TRUE, BOOL userFields = FALSE, const char* description = "",
                       const fs::path& file = fs::path(), LONG cancelAfter = -1)
    {
        m_numbers.RemoveAll();
        CRecordRegister& animals = Animals(*m_source);
        for (LONG n = animals.m_allocated.FindNext(0); n < N; n = animals.m_allocated.FindNext(n + 1))
            m_numbers.Add(DWORD(n));
        m_file = file.empty() ? m_root / "out.xml" : file;
        CExportZEDEDlg dialog(nullptr, nullptr, 0, CRecordScope::kRecordArray);
        dialog.m_pRegister = &animals;
        dialog.m_scope = CRecordScope(&animals, &m_numbers);
        dialog.m_settings.fileName = m_file.string().c_str();
        dialog.m_settings.description = description;
        dialog.m_settings.includeContacts = contacts;
        dialog.m_settings.includeUserFields = userFields;
        dialog.m_nCancelAfter = cancelAfter;
        m_result = dialog.RunExport();
        return fs::exists(m_file) ? ReadBytes(m_file) : std::string();
    }

    // One run of "Import XML" over the target database, in automatic mode.
    void Import(const fs::path& file, BOOL contacts = TRUE)
    {
        CImportZEDEDlg dialog(m_target.get());
        dialog.m_bModeless = TRUE;
        ASSERT_TRUE(dialog.Create(IDD_XML_IMPORT, nullptr));
        dialog.m_options.m_strFileName = file.string().c_str();
        dialog.m_options.m_bImportContacts = contacts;
        dialog.m_bAutomatic = TRUE;
        dialog.m_bShowSummary = 0;
        dialog.UpdateData(FALSE);
        dialog.RunImport();
        m_nImportResult = dialog.m_nLastRunResult;
        m_strImportError = dialog.m_strLastError.GetString();
        m_strRunReport = dialog.m_strRunReport.GetString();
        dialog.DestroyWindow();
    }

    LONG Find(CMainDatabaseDoc& doc, int type, int field, const char* text)
    {
        CRecordRegister& reg = doc.GetMainRegister(type);
        for (LONG n = reg.m_allocated.FindNext(0); n < N; n = reg.m_allocated.FindNext(n + 1))
            if (reg.GetRecord(n)->GetTextOr(field, "") == text)
                return n;
        return N;
    }

    fs::path m_root, m_file;
    std::unique_ptr<CMainDatabaseDoc> m_source, m_target;
    CRecordNumberArray m_numbers;
    ZedeWriteResult m_result = ZedeWriteResult::Failed;
    int m_nImportResult = -1;
    std::string m_strImportError;
    std::string m_strRunReport;
    LONG m_nJane = N, m_nTamar = N, m_nZara = N;
    std::vector<std::string> boxes;
    VlMessageBoxHook m_oldBox;
    VlModalDialogHook m_oldDialog;
};

} // namespace

TEST_F(XmlExchange, TheDocumentLineByLine)
{
    MakeZara();
    const std::string text = Export(TRUE, FALSE, "Zara's <litter> & co");
    ASSERT_EQ(m_result, ZedeWriteResult::Written) << (boxes.empty() ? "" : boxes.back());
    // Every line ends CR LF; no line feed stands alone.
    EXPECT_EQ(CountOf(text, "\n"), CountOf(text, "\r\n"));
    const auto lines = Lines(text);
    ASSERT_GT(lines.size(), 10u);
    EXPECT_EQ(lines[0], "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>");
    EXPECT_EQ(lines[1], "");
    // The description in its attribute is escaped, so the document stays well formed.
    EXPECT_EQ(lines[2],
              "<opsg version='2' source='vellory' sourcever='4.65a' animal='vivezud' "
              "description='Zara&#039;s &#060;litter&#062; &#038; co'>");
    EXPECT_EQ(lines[3], "  <definition>");
    EXPECT_EQ(lines[4], "    <table name='Vivezuds' tid='1'>");
    EXPECT_EQ(lines.back(), "</opsg>");
    EXPECT_TRUE(HasRun(lines,
                       {"      <field name='Pre Title' fid='520' type='string'/>",
                        "      <field name='Post Title' fid='522' type='string'/>",
                        "      <field name='Pre Title Style' fid='-116' type='string'/>"}));
    EXPECT_TRUE(HasRun(lines,
                       {"      <field name='Full Breed Description' fid='710' type='string'/>", "    </table>",
                        "    <table name='Contacts' tid='2'>"}));
    EXPECT_NE(text.find("fid='611' type='currency' format='%a.%b'/>"), std::string::npos);
    EXPECT_NE(text.find("fid='509' type='date'/>"), std::string::npos);
    EXPECT_NE(text.find("fid='502' type='bool'/>"), std::string::npos);
    EXPECT_TRUE(HasRun(lines,
                       {"      <field name='Postcode or Zip' fid='212' type='string'/>", "    </table>",
                        "  </definition>", "  <data>", "    <t tid='1'>", "      <record>"}));

    // Zara's values: the date's eight digits, a flag, the amount without grouping and with
    // a point whatever the regional settings, the father by name, the escapes.
    EXPECT_TRUE(HasRun(lines,
                       {"        <f fid='500'>Ashworth Zara</f>",
                        "        <f fid='501'>Caf\xE9 \xA4 "
                        "&#8220;Zed&#8221; it's</f>",
                        "        <f fid='502'>0</f>"}));
    EXPECT_NE(text.find("        <f fid='611' format='%a.%b'>1234.50</f>\r\n"), std::string::npos);
    EXPECT_NE(text.find("        <f fid='506'>Ashworth Tamar</f>\r\n"), std::string::npos);
    EXPECT_NE(text.find("        <f fid='509'>20040703</f>\r\n"), std::string::npos);
    EXPECT_NE(text.find("        <f fid='544'>A &#038; B &#060;C&#062;</f>\r\n"), std::string::npos);
    EXPECT_NE(text.find("        <f fid='804'>Calm&#013;Good mother</f>\r\n"), std::string::npos);
    // This program's own field: in the data, never in the definition.
    EXPECT_NE(text.find("        <f fid='-106'>1</f>\r\n"), std::string::npos);
    EXPECT_EQ(text.find("fid='-106' type"), std::string::npos);
    // The breeder who is also the owner: two groups in the animal, one contact record.
    EXPECT_TRUE(HasRun(lines,
                       {"        <g>", "          <f fid='630'>Mrs Jane Ashworth</f>", "          <f fid='631'>Mrs</f>",
                        "          <f fid='632'>Jane</f>", "          <f fid='633'>Ashworth</f>", "        </g>",
                        "        <g>", "          <f fid='634'>Mrs Jane Ashworth</f>"}));
    EXPECT_EQ(CountOf(text, "<t tid='2'>"), 1);
    const std::string contacts = text.substr(text.find("<t tid='2'>"));
    EXPECT_EQ(CountOf(contacts, "<record>"), 1);
    EXPECT_TRUE(HasRun(Lines(contacts),
                       {"        <g>", "          <f fid='202'>Mrs</f>", "          <f fid='203'>Jane</f>",
                        "          <f fid='204'>Ashworth</f>", "        </g>"}));
    EXPECT_NE(contacts.find("        <f fid='201'>Mrs Jane Ashworth</f>\r\n"), std::string::npos);
    // The father's record has its values too, and every record is closed.
    EXPECT_EQ(CountOf(text, "<record>"), 3);
    EXPECT_EQ(CountOf(text, "</record>"), 3);
}

// The export ends by saying how many animals, and contacts when they go too, went to which
// file: Tamar and Zara, and Jane, their breeder and owner.
TEST_F(XmlExchange, TheExportSaysWhatWentToWhichFile)
{
    MakeZara();
    struct Case {
        BOOL contacts;
        const char* said;
    } cases[] = {{TRUE, "2 vivezuds and 1 contact were exported to the file '%s'."},
                 {FALSE, "2 vivezuds were exported to the file '%s'."}};
    for (const Case& c : cases) {
        boxes.clear();
        Export(c.contacts);
        ASSERT_EQ(m_result, ZedeWriteResult::Written);
        // The file's name in place of "%s": the name is data, never a format.
        std::string expected = c.said;
        if (const auto at = expected.find("%s"); at != std::string::npos)
            expected.replace(at, 2, m_file.string());
        ASSERT_EQ(boxes.size(), 1u) << c.said;
        EXPECT_EQ(boxes[0], expected);
    }
    // A cancelled export says nothing: there is no file to speak of.
    boxes.clear();
    Export(TRUE, FALSE, "", m_root / "cancelled.xml", 1);
    EXPECT_EQ(m_result, ZedeWriteResult::Cancelled);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(XmlExchange, WhatTheOptionsLeaveOut)
{
    MakeZara();
    // Without contacts: one table, one data table. Without user fields: none of them,
    // in the definition or the data; the source and the two dates stay.
    const std::string plain = Export(FALSE, FALSE);
    EXPECT_EQ(CountOf(plain, "<table "), 1);
    EXPECT_EQ(CountOf(plain, "<t tid="), 1);
    EXPECT_EQ(plain.find("fid='1' "), std::string::npos);
    EXPECT_EQ(plain.find("<f fid='1'>"), std::string::npos);
    for (const char* fid : {"fid='101' type='string'", "fid='102' type='date'", "fid='104' type='date'"})
        EXPECT_NE(plain.find(fid), std::string::npos) << fid;
    const std::string withUser = Export(TRUE, TRUE);
    EXPECT_NE(withUser.find("fid='1' type='string'/>"), std::string::npos);
    EXPECT_NE(withUser.find("fid='45' type='int'/>"), std::string::npos);
    EXPECT_NE(withUser.find("<f fid='1'>own words</f>"), std::string::npos);
    // Contacts asked for while no animal names one: an empty contact table.
    m_source = std::make_unique<CMainDatabaseDoc>();
    m_source->CreateStandardIndexes();
    AddAnimal("Loner", kSexMale);
    const std::string empty = Export(TRUE, FALSE);
    EXPECT_NE(empty.find("    <t tid='2'>\r\n    </t>\r\n"), std::string::npos);
}

TEST_F(XmlExchange, ContactsAndTheirNameGroups)
{
    // A contact with only forenames: in the contact table its group holds 203 alone, and
    // the animal leaves it out (no surname).
    const LONG first = AddContact(nullptr, "Jo", nullptr);
    const LONG titled = AddContact("Dr", nullptr, "Dean", [](CRecord& r) {
        r.SetTextField(kContactFieldCountry, "Wales");
        r.SetTextField(kContactFieldAddress, "1 Road");
    });
    AddAnimal("Wren", kSexFemale, [&](CRecord& r) {
        r.SetLink(kAnimalFieldBreeder, DWORD(first));
        r.SetLink(kAnimalFieldOwner, DWORD(titled));
        r.SetTextField(kAnimalFieldRegNo, "R1");
        r.SetDate(kRegDate, DateValue(0, 5, 1));
        r.SetTextField(kAdditionalTitles, "Best\r\n\r\nReserve");
    });
    const std::string text = Export();
    ASSERT_EQ(m_result, ZedeWriteResult::Written);
    const auto lines = Lines(text);
    EXPECT_TRUE(HasRun(lines, {"        <g>", "          <f fid='203'>Jo</f>", "        </g>"}));
    EXPECT_EQ(text.find("<f fid='632'>Jo</f>"), std::string::npos);
    EXPECT_TRUE(HasRun(lines,
                       {"        <g>", "          <f fid='634'>Dr Dean</f>", "          <f fid='635'>Dr</f>",
                        "          <f fid='637'>Dean</f>", "        </g>"}));
    // A registration without its date's year: the group without 532.
    EXPECT_TRUE(HasRun(lines, {"        <g>", "          <f fid='530'>R1</f>", "        </g>"}));
    // Two additional titles, the empty line between them dropped.
    EXPECT_TRUE(HasRun(lines, {"        <f fid='522'>Best</f>", "        <f fid='522'>Reserve</f>"}));
    // No address Format: the country alone in the address group.
    EXPECT_TRUE(HasRun(lines, {"        <g>", "          <f fid='211'>Wales</f>", "        </g>"}));
    EXPECT_NE(text.find("<f fid='205'>1 Road</f>"), std::string::npos);
}

TEST_F(XmlExchange, AFailedOpenWritesNothingAndSaysSo)
{
    MakeZara();
    const fs::path nowhere = m_root / "missing-folder" / "out.xml";
    Export(TRUE, FALSE, "", nowhere);
    EXPECT_EQ(m_result, ZedeWriteResult::Failed);
    EXPECT_FALSE(fs::exists(nowhere));
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(boxes.back().find("Failed to open"), std::string::npos) << boxes.back();
    EXPECT_NE(boxes.back().find("Nothing was exported."), std::string::npos) << boxes.back();
}

TEST_F(XmlExchange, ACancelledExportLeavesNoFile)
{
    MakeZara();
    Export(TRUE, FALSE, "", fs::path(), 1);
    EXPECT_EQ(m_result, ZedeWriteResult::Cancelled);
    EXPECT_FALSE(fs::exists(m_file));
}

TEST_F(XmlExchange, ExportedAndImportedFieldByField)
{
    MakeZara();
    AddAnimal("Ashworth Wren", kSexFemale, [this](CRecord& r) {
        r.SetLink(kAnimalFieldFather, DWORD(m_nTamar));
        r.SetLink(kAnimalFieldMother, DWORD(m_nZara));
        r.SetTextField(kAnimalFieldFullTitle, "Grand Champion");
        r.SetTextField(kAnimalFieldShortTitle, "GR CH");
        r.SetTextField(84, "Bold");
        r.SetTextField(kAdditionalTitles, "Best in Show\r\nReserve");
        r.SetTextField(462, "Italic");
        r.SetTextField(kWins, "Leeds 2004\r\nYork 2005");
        r.SetTextField(kAnimalFieldRegNo, "GCCF 123");
        r.SetDate(kRegDate, DateValue(2004, 8, 1));
        r.SetTextField(kAnimalFieldRegBody, "GCCF");
        r.SetTextField(kAnimalFieldType, "British Shorthair");
        r.SetTextField(kAnimalFieldPicture1, "/home/breeder/Pictures/wren.jpg");
    });
    Export(TRUE, TRUE);
    ASSERT_EQ(m_result, ZedeWriteResult::Written);
    Import(m_file);
    ASSERT_EQ(m_nImportResult, 1) << m_strImportError << (boxes.empty() ? "" : boxes.back());
    ASSERT_EQ(Animals(*m_target).m_allocated.CountBits(), 3);
    ASSERT_EQ(Contacts(*m_target).m_allocated.CountBits(), 1);

    // Every exchanged field of every animal, and the extras, equal to the source's; the
    // stamps of when a record was made and changed are the new database's own.
    ZedeFieldMap map;
    Animals(*m_source).m_pPrototype->GetZedeFieldMap(map, TRUE);
    std::vector<int> fields;
    for (const ZedeFieldEntry& entry : map)
        if (!entry.subFieldId && entry.fieldId != kFieldDateEntered && entry.fieldId != kFieldDateUpdated)
            fields.push_back(entry.fieldId);
    for (int extra : {82, 83, 84, 85, 462, 418, 21, 89, 90, 91, 40, 41, 42, 428, 43, 44, 45, 429, 64, 65, kNotes})
        fields.push_back(extra);
    CRecordRegister& from = Animals(*m_source);
    CRecordRegister& to = Animals(*m_target);
    for (LONG n = from.m_allocated.FindNext(0); n < N; n = from.m_allocated.FindNext(n + 1)) {
        CRecord* source = from.GetRecord(n);
        const CString name = source->GetTextOr(kAnimalFieldName, "");
        const LONG m = Find(*m_target, kRegAnimal, kAnimalFieldName, name);
        ASSERT_NE(m, N) << name.GetString();
        CRecord* copy = to.GetRecord(m);
        for (int field : fields) {
            const CFieldValue* a = source->PeekField(field);
            const CFieldValue* b = copy->PeekField(field);
            const bool setA = a && a->IsSet();
            const bool setB = b && b->IsSet();
            EXPECT_EQ(setA, setB) << name.GetString() << " field " << field;
            if (setA && setB) {
                EXPECT_TRUE(a->IsEqual(*b))
                    << name.GetString() << " field " << field << ": " << source->GetTextOr(field, "").GetString()
                    << " / " << copy->GetTextOr(field, "").GetString();
            }
        }
    }
    // The links by the names of the records they lead to.
    const LONG zara = Find(*m_target, kRegAnimal, kAnimalFieldName, "Ashworth Zara");
    const LONG wren = Find(*m_target, kRegAnimal, kAnimalFieldName, "Ashworth Wren");
    const LONG tamar = Find(*m_target, kRegAnimal, kAnimalFieldName, "Ashworth Tamar");
    const LONG jane = Find(*m_target, kRegContact, kContactFieldSurname, "Ashworth");
    EXPECT_EQ(to.GetRecord(zara)->GetIntOr(kAnimalFieldFather, N), tamar);
    EXPECT_EQ(to.GetRecord(wren)->GetIntOr(kAnimalFieldMother, N), zara);
    EXPECT_EQ(to.GetRecord(zara)->GetIntOr(kAnimalFieldBreeder, N), jane);
    EXPECT_EQ(to.GetRecord(zara)->GetIntOr(kAnimalFieldOwner, N), jane);
    EXPECT_EQ(Contacts(*m_target).GetRecord(jane)->GetTextOr(kContactFieldTitle, ""), "Mrs");
    // The accented letter, the euro, the apostrophe and the typographic quotes came back.
    EXPECT_EQ(to.GetRecord(zara)->GetTextOr(kPetName, ""), "Caf\xE9 \x80 \x93Zed\x94 it's");
}

TEST_F(XmlExchange, HostileFilesLeaveTheDatabaseAsItWas)
{
    // The target already holds an animal; nothing of a refused file may stay.
    m_target->BeginChanges(0);
    CRecord* r = Animals(*m_target).AddRecord(nullptr, nullptr, 0, nullptr);
    r->SetTextField(kAnimalFieldName, "Resident");
    Animals(*m_target).ApplyRecordChange(r);
    m_target->CommitChanges(TRUE, nullptr);

    const std::string good = "<?xml version='1.0'?><opsg version='2'><data><t tid='1'>"
                             "<record><f fid='500'>Intruder</f></record>";
    std::string deep = good + "<record>";
    for (int i = 0; i < 30; ++i)
        deep += "<g>";
    const struct {
        const char* name;
        std::string text;
        const char* message;
    } cases[] = {
        {"laughs.xml",
         "<?xml version='1.0'?><!DOCTYPE opsg [<!ENTITY a 'haha'><!ENTITY b '&a;&a;&a;&a;&a;&a;&a;&a;'>"
         "<!ENTITY c '&b;&b;&b;&b;&b;&b;&b;&b;'><!ENTITY d '&c;&c;&c;&c;&c;&c;&c;&c;'>]><opsg version='2'><data>"
         "<t tid='1'><record><f fid='500'>&d;</f></record></t></data></opsg>",
         "ZEDE format error: document type declarations"},
        {"external.xml",
         "<?xml version='1.0'?><!DOCTYPE opsg [<!ENTITY x SYSTEM '/etc/passwd'>]><opsg version='2'><data>"
         "<t tid='1'><record><f fid='500'>&x;</f></record></t></data></opsg>",
         "ZEDE format error: document type declarations"},
        {"huge.xml",
         good + "<record><f fid='804'>" + std::string(10 * 1024 * 1024, 'x') + "</f></record></t></data></opsg>",
         "ZEDE format error: a field's text is longer"},
        {"nul.xml", good + std::string("<record><f fid='500'>A\0B</f></record></t></data></opsg>", 55),
         "XML parse error near line 1: "},
        {"deep.xml", deep, "ZEDE format error: stack overflow"},
        {"cut.xml", good + "<record><f fid='500'>Half", "XML parse error near line 1: "},
    };
    for (const auto& c : cases) {
        boxes.clear();
        std::ofstream(m_root / c.name, std::ios::binary) << c.text;
        Import(m_root / c.name);
        EXPECT_NE(m_nImportResult, 1) << c.name;
        EXPECT_EQ(m_strImportError.rfind(c.message, 0), 0u) << c.name << ": " << m_strImportError;
        // The file and the reader's message are shown, then the run's word that nothing was
        // imported.
        const std::string named = "The XML file " + (m_root / c.name).string() + " cannot be imported: ";
        EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(),
                                [&](const std::string& box) { return box.rfind(named + m_strImportError, 0) == 0; }))
            << c.name << ": " << (boxes.empty() ? "no box" : boxes.front());
        EXPECT_EQ(Animals(*m_target).m_allocated.CountBits(), 1) << c.name;
        EXPECT_EQ(Find(*m_target, kRegAnimal, kAnimalFieldName, "Intruder"), N) << c.name;
        EXPECT_NE(Find(*m_target, kRegAnimal, kAnimalFieldName, "Resident"), N) << c.name;
    }
}

// Every contact an animal names (breeder, owner, usual vet, purchased from, sold to) goes
// into the file as a full contact record and comes back field by field; without the
// contact records, the end message says what of them the file does not hold.
TEST_F(XmlExchange, EveryContactAnAnimalNamesComesBackWhole)
{
    auto full = [this](const char* title, const char* forenames, const char* surname, const char* phone,
                       const char* email, const char* country, const char* web) {
        return AddContact(title, forenames, surname, [=](CRecord& r) {
            r.SetTextField(kContactFieldPhone, phone);
            r.SetTextField(kContactFieldFax, "0100 200");
            r.SetTextField(kContactFieldMobile, "07700 900");
            r.SetTextField(kContactFieldEmail, email);
            r.SetTextField(kContactFieldAddress, "1 High Street\r\nLeeds");
            r.SetTextField(kContactFieldCountry, country);
            r.SetTextField(kContactFieldWebsite, web);
            r.SetTextField(kNotes, "Met at the show");
        });
    };
    const LONG breeder = full("Mrs", "Jane", "Ashworth", "0113 1", "jane@example.org", "England", "ashworth.example");
    const LONG vet = full("Dr", "Omar", "Hale", "0113 2", "hale@example.org", "Wales", "vets.example");
    const LONG seller = full(nullptr, "Piet", "Vos", "0031 3", "piet@example.nl", "Netherlands", "vos.example");
    const LONG buyer = full("Ms", "Ines", "Roca", "0034 4", "ines@example.es", "Spain", "roca.example");
    AddAnimal("Ashworth Zara", kSexFemale, [&](CRecord& r) {
        r.SetLink(kAnimalFieldBreeder, DWORD(breeder));
        r.SetLink(kAnimalFieldUsualVet, DWORD(vet));
        r.SetLink(kAnimalFieldBoughtFrom, DWORD(seller));
        r.SetLink(kAnimalFieldSoldTo, DWORD(buyer));
    });
    Export(TRUE);
    ASSERT_EQ(m_result, ZedeWriteResult::Written);
    Import(m_file);
    ASSERT_EQ(m_nImportResult, 1) << m_strImportError << (boxes.empty() ? "" : boxes.back());
    ASSERT_EQ(Contacts(*m_target).m_allocated.CountBits(), 4);
    const int fields[] = {kContactFieldTitle,
                          kContactFieldForenames,
                          kContactFieldSurname,
                          kContactFieldPhone,
                          kContactFieldFax,
                          kContactFieldMobile,
                          kContactFieldEmail,
                          kContactFieldAddress,
                          kContactFieldCountry,
                          kContactFieldWebsite,
                          kNotes};
    const LONG zara = Find(*m_target, kRegAnimal, kAnimalFieldName, "Ashworth Zara");
    ASSERT_NE(zara, N);
    CRecord* copy = Animals(*m_target).GetRecord(zara);
    for (const auto& [source, link] :
         {std::pair{breeder, kAnimalFieldBreeder}, std::pair{vet, kAnimalFieldUsualVet},
          std::pair{seller, kAnimalFieldBoughtFrom}, std::pair{buyer, kAnimalFieldSoldTo}}) {
        CRecord* from = Contacts(*m_source).GetRecord(source);
        const CString surname = from->GetTextOr(kContactFieldSurname, "");
        const LONG m = Find(*m_target, kRegContact, kContactFieldSurname, surname);
        ASSERT_NE(m, N) << surname.GetString();
        EXPECT_EQ(copy->GetIntOr(link, N), m) << surname.GetString();
        CRecord* to = Contacts(*m_target).GetRecord(m);
        for (int field : fields)
            EXPECT_EQ(std::string(to->GetTextOr(field, "").GetString()), from->GetTextOr(field, "").GetString())
                << surname.GetString() << " field " << field;
    }

    // Without the contact records: the animal names them, the file holds their names only,
    // and the end message says so.
    CExportZEDEDlg dialog(nullptr, nullptr, 0, CRecordScope::kRecordArray);
    dialog.m_pRegister = &Animals(*m_source);
    dialog.m_scope = CRecordScope(&Animals(*m_source), &m_numbers);
    dialog.m_settings.fileName = (m_root / "names.xml").string().c_str();
    dialog.m_settings.includeContacts = FALSE;
    ASSERT_EQ(dialog.RunExport(), ZedeWriteResult::Written);
    EXPECT_EQ(dialog.m_nContactsByNameOnly, 4);
    const std::string note = dialog.FormatContactsNote().GetString();
    EXPECT_NE(note.find("name 4 contacts"), std::string::npos) << note;
    EXPECT_NE(note.find("addresses, countries, telephone and fax numbers, e-mail addresses, web sites and notes were "
                        "not written"),
              std::string::npos)
        << note;
    dialog.m_settings.includeContacts = TRUE;
    ASSERT_EQ(dialog.RunExport(), ZedeWriteResult::Written);
    EXPECT_EQ(dialog.m_nContactsByNameOnly, 0);
    EXPECT_TRUE(dialog.FormatContactsNote().IsEmpty());
}

// Two different contacts of the database that share a name (a vet in Leeds and a seller in
// Cardiff) are two contacts of the file and two contacts of the database it is imported
// into: the later one under a name of its own, which the report at the end of the run gives.
// A contact of the file whose name a contact of the database already has is merged into it,
// and the report says so.
TEST_F(XmlExchange, TwoContactsOfOneNameStayTwoAndTheReportSaysSo)
{
    auto contact = [this](const char* title, const char* forenames, const char* surname, const char* phone,
                          const char* address, const char* notes) {
        return AddContact(title, forenames, surname, [=](CRecord& r) {
            r.SetTextField(kContactFieldPhone, phone);
            r.SetTextField(kContactFieldAddress, address);
            r.SetTextField(kNotes, notes);
        });
    };
    const LONG jane = contact("Mrs", "Jane", "Ashworth", "0113 496 0001", "1 Mill Lane\r\nHarrogate", "Breeder");
    const LONG leeds = contact("Dr", "Omar", "Hale", "0113 496 0777", "5 Park Row\r\nLeeds", "Our vet");
    const LONG cardiff = contact("Dr", "Omar", "Hale", "029 2018 0999", "9 Bay Street\r\nCardiff", "Sold us Tamar");
    const LONG piet = contact(nullptr, "Piet", "Vos", "0031 20 555", "Kade 3\r\nAmsterdam", "Owner");
    AddAnimal("Ashworth Zara", kSexFemale, [&](CRecord& r) {
        r.SetLink(kAnimalFieldBreeder, DWORD(jane));
        r.SetLink(kAnimalFieldUsualVet, DWORD(leeds));
    });
    AddAnimal("Ashworth Tamar", kSexMale, [&](CRecord& r) {
        r.SetLink(kAnimalFieldOwner, DWORD(piet));
        r.SetLink(kAnimalFieldBoughtFrom, DWORD(cardiff));
    });
    Export(TRUE);
    ASSERT_EQ(m_result, ZedeWriteResult::Written);
    Import(m_file);
    ASSERT_EQ(m_nImportResult, 1) << m_strImportError << (boxes.empty() ? "" : boxes.back());
    EXPECT_EQ(Animals(*m_target).m_allocated.CountBits(), 2);
    ASSERT_EQ(Contacts(*m_target).m_allocated.CountBits(), 4);

    // Each contact with its own details, none of them lost.
    struct Expected {
        LONG source;
        const char* surname;
    };
    CRecord* leedsCopy = nullptr;
    for (const Expected& e : {Expected{jane, "Ashworth"}, Expected{leeds, "Hale"},
                              Expected{cardiff, "Hale (contact 3)"}, Expected{piet, "Vos"}}) {
        const LONG m = Find(*m_target, kRegContact, kContactFieldSurname, e.surname);
        ASSERT_NE(m, N) << e.surname;
        CRecord* from = Contacts(*m_source).GetRecord(e.source);
        CRecord* to = Contacts(*m_target).GetRecord(m);
        for (int field : {kContactFieldTitle, kContactFieldForenames, kContactFieldPhone, kContactFieldAddress, kNotes})
            EXPECT_EQ(std::string(to->GetTextOr(field, "").GetString()), from->GetTextOr(field, "").GetString())
                << e.surname << " field " << field;
        if (e.source == leeds)
            leedsCopy = to;
    }
    // The vet Zara names is the first of the file's contacts of that name.
    const LONG zara = Find(*m_target, kRegAnimal, kAnimalFieldName, "Ashworth Zara");
    ASSERT_NE(zara, N);
    EXPECT_EQ(Animals(*m_target).GetRecord(zara)->GetIntOr(kAnimalFieldUsualVet, N), leedsCopy->m_nRecordNumber);
    EXPECT_NE(m_strRunReport.find("given a name of their own"), std::string::npos) << m_strRunReport;
    EXPECT_NE(m_strRunReport.find("contact 3 'Dr Omar Hale' is 'Dr Omar Hale (contact 3)'"), std::string::npos)
        << m_strRunReport;
    EXPECT_EQ(m_strRunReport.find("merged into records"), std::string::npos) << "the database was empty";
    // The file names linked contacts by name alone: each link given by the name the two
    // share is listed with the contact it went to, so that the user can set it right.
    const std::string vet = Animals(*m_target).GetFieldName(kAnimalFieldUsualVet).GetString();
    const std::string seller = Animals(*m_target).GetFieldName(kAnimalFieldBoughtFrom).GetString();
    const std::string shared = "contact 3 of the source has too (or has once letters are compared without accents or "
                               "case: its name was 'Dr Omar Hale', and it was given the name 'Dr Omar Hale (contact "
                               "3)')\r\n";
    for (const std::string& line :
         {std::string("Links given by a name that more than one record has, and the record each was made to: 2\r\n"),
          "    The " + vet + " of 'Ashworth Zara' was linked to 'Dr Omar Hale' by a name that " + shared,
          "    The " + seller + " of 'Ashworth Tamar' was linked to 'Dr Omar Hale' by a name that " + shared})
        EXPECT_NE(m_strRunReport.find(line), std::string::npos) << line << "\n" << m_strRunReport;

    // Exported again with a new animal and imported: each contact of the file finds its own
    // in the database, by name, the Cardiff one by the name made for it the first time, and
    // the report lists each match; only the new animal is added.
    AddAnimal("Ashworth Wren", kSexFemale);
    Export(TRUE);
    ASSERT_EQ(m_result, ZedeWriteResult::Written);
    Import(m_file);
    ASSERT_EQ(m_nImportResult, 1) << m_strImportError;
    EXPECT_EQ(Contacts(*m_target).m_allocated.CountBits(), 4);
    EXPECT_EQ(Animals(*m_target).m_allocated.CountBits(), 3);
    EXPECT_NE(m_strRunReport.find("Records merged into records of the same name already in the database: "),
              std::string::npos)
        << m_strRunReport;
    EXPECT_NE(m_strRunReport.find("vivezud 1: into 'Ashworth Zara'"), std::string::npos) << m_strRunReport;
    EXPECT_NE(m_strRunReport.find("contact 1: into 'Mrs Jane Ashworth'"), std::string::npos) << m_strRunReport;
    EXPECT_NE(m_strRunReport.find("contact 3: into 'Dr Omar Hale (contact 3)'"), std::string::npos)
        << "the name made the first time finds the contact made then\n"
        << m_strRunReport;
}

// Letters the code page lacks, in a UTF-8 file written by another program, arrive as their
// base letters, and the end of the run says which values had them.
TEST_F(XmlExchange, LettersOutsideTheCodePageAreFoldedAndTold)
{
    const fs::path file = m_root / "other.xml";
    std::ofstream(file, std::ios::binary)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<opsg version='2' source='other'><data><t tid='1'>"
           "<record><f fid='500'>Anton\xC3\xADn Dvo\xC5\x99\xC3\xA1k</f><f fid='544'>\xCE\xB1-1</f></record>"
           "<record><f fid='500'>Plain</f></record></t></data></opsg>\n";
    Import(file);
    ASSERT_EQ(m_nImportResult, 1) << m_strImportError;
    const LONG n = Find(*m_target, kRegAnimal, kAnimalFieldName, "Anton\xEDn Dvor\xE1k");
    ASSERT_NE(n, N);
    EXPECT_EQ(Animals(*m_target).GetRecord(n)->GetTextOr(kAnimalFieldTattoo, ""), "?-1");
    std::string told;
    for (const std::string& b : boxes)
        if (b.find("letters that the database's character set does not have") != std::string::npos)
            told = b;
    EXPECT_NE(told.find("2 imported values had letters"), std::string::npos) << told;
    EXPECT_NE(told.find("Vivezud 1, Name: \"Anton\xEDn Dvor\xE1k\""), std::string::npos) << told;
}

TEST(XmlExportSettings, KeptAsAVersionedString)
{
    ZedeExportSettings settings;
    EXPECT_EQ(settings.includeContacts, 1);
    EXPECT_EQ(settings.includeUserFields, 0);
    settings.fileName = "/home/breeder/out, \"new\".xml";
    settings.description = "Zara's litter";
    settings.includeContacts = 0;
    settings.includeUserFields = 1;
    ZedeExportSettings read;
    ASSERT_TRUE(read.FromString(settings.ToString()));
    EXPECT_STREQ(read.fileName, settings.fileName);
    EXPECT_STREQ(read.description, settings.description);
    EXPECT_EQ(read.includeContacts, 0);
    EXPECT_EQ(read.includeUserFields, 1);
    read.includeContacts = 0;
    EXPECT_FALSE(read.FromString("a,file,words,t"));
    EXPECT_EQ(read.includeContacts, 1) << "anything else resets";
    EXPECT_FALSE(read.FromString("b,file,words,t,f"));
}
