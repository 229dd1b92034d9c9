// An automatic import run never stops for a box. What a box would have told (an animal given
// as its own sire, a record whose sire descends from it, a text too long for its field) goes
// into the report the run shows when it ends, and the run goes on: each importer is run
// automatically, as "&Import..." runs it, over a source made to raise each of them.
#include "animals/animal_record.h"
#include "contacts/contact_kind.h"
#include "contacts/contact_record.h"
#include "database/document/register_parts.h"
#include "exchange/import/database/import_database_dlg.h"
#include "exchange/import/gedcom/gedcom_import_dlg.h"
#include "exchange/import/importing_dlg.h"
#include "exchange/import/layouts/import_layout.h"
#include "exchange/import/layouts/import_layout_list.h"
#include "exchange/import/text/text_import_dlg.h"
#include "exchange/import/xml/xml_import_dlg.h"
#include "forms/printing/text_display_dlg.h"
#include "platform/dialogs/msgbox.h"
#include "platform/windows/app.h"
#include "platform/windows/msgloop.h"
#include "shell/main_database_doc.h"
#include "shell/record_types.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "tests/values/vocabulary_fixture.h"
#include "ui/messages/message_box_dlg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr LONG N = 0x100000;

class AutomaticRunReport : public ::testing::Test {
public:
    void SetUp() override
    {
        static const bool registered = [] {
            InstallDefaultVocabulary();
            InstallRegisterPartsPersistence();
            InstallImportLayoutLists();
            RegisterContactKindWithForms();
            RegisterAnimalKind();
            SetRecordTypeRegistration(kRegContact, {nullptr, [] { return &GetContactFieldTable(); }, nullptr});
            SetRecordTypeRegistration(kRegAnimal, {nullptr, [] { return &GetAnimalFieldTable(); }, nullptr});
            return true;
        }();
        (void)registered;
        VlEnsureGuiEngine();
        m_root = fs::path(std::getenv("VELLORY_TEST_TMP")) / "automatic-run-report" /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(m_root);
        fs::create_directories(m_root);
        setenv("TEMP", m_root.string().c_str(), 1);
        // A box in an automatic run is the fault looked for. It is answered, and the run is
        // cancelled as the user would: a run that stopped to ask would otherwise wait for
        // ever for the user to drive it.
        m_oldBox = VlSetMessageBoxHook([this](const char* text, const char*, UINT type) {
            Boxed(text ? text : "");
            return (type & 0xF) == MB_YESNO || (type & 0xF) == MB_YESNOCANCEL ? IDNO : IDOK;
        });
        m_oldDialog = VlSetModalDialogHook([this](CDialog* dialog) {
            if (auto* box = dynamic_cast<CMyMessageBoxDlg*>(dialog)) {
                Boxed(box->m_strText.GetString());
            } else if (auto* report = dynamic_cast<CTextDisplayDlg*>(dialog)) {
                reports.emplace_back(report->m_strText.GetString());
                // How the report's text stands as it opens: what is selected, its first line
                // in sight.
                if (auto* text = static_cast<CEdit*>(report->GetDlgItem(IDC_TEXT_DISPLAY_TEXT))) {
                    text->GetSel(m_nReportSelStart, m_nReportSelEnd);
                    m_nReportFirstLine = text->GetFirstVisibleLine();
                }
            } else {
                Boxed("(a dialog)");
            }
            dialog->EndDialog(IDOK);
        });
        m_doc = std::make_unique<CMainDatabaseDoc>();
        m_doc->CreateStandardIndexes();
    }
    void TearDown() override
    {
        m_doc.reset();
        VlSetModalDialogHook(m_oldDialog);
        VlSetMessageBoxHook(m_oldBox);
        unsetenv("TEMP");
    }
    void Boxed(const std::string& text)
    {
        boxes.push_back(text);
        // Only the run that showed the box is cancelled: a box after the run (or between
        // two) leaves the next run alone.
        VlCallWhenNoModalLoop([this, run = m_nRuns] {
            if (m_pRunning && run == m_nRuns && m_pRunning->m_pImporting)
                m_pRunning->m_pImporting->PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        });
    }

    // Runs the import dialog over the file in automatic mode, as "&Import..." does.
    template <typename Dialog>
    int Run(Dialog& dialog, UINT templateId, const std::string& path, const std::function<void()>& more = nullptr)
    {
        dialog.m_bModeless = TRUE;
        EXPECT_TRUE(dialog.Create(templateId, nullptr));
        dialog.m_options.m_strFileName = path.c_str();
        if (more)
            more();
        dialog.m_bAutomatic = TRUE;
        dialog.m_bWarnAddAll = 0;
        dialog.UpdateData(FALSE);
        ++m_nRuns;
        m_pRunning = &dialog;
        // "&Import...".
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        m_pRunning = nullptr;
        m_strRunReport = dialog.m_strRunReport.GetString();
        const int result = dialog.m_nLastRunResult;
        dialog.DestroyWindow();
        return result;
    }

    CRecordRegister& Animals(CMainDatabaseDoc& doc) { return doc.GetMainRegister(kRegAnimal); }
    LONG AddAnimal(CMainDatabaseDoc& doc, const char* name, LONG father = N)
    {
        CRecordRegister& reg = Animals(doc);
        doc.BeginChanges(0);
        CRecord* r = reg.AddRecord(nullptr, nullptr, 0, nullptr);
        r->SetTextField(kAnimalFieldName, name);
        if (father != N)
            r->SetLink(kAnimalFieldFather, DWORD(father));
        const LONG n = r->m_nRecordNumber;
        reg.ApplyRecordChange(r);
        doc.CommitChanges(TRUE, nullptr);
        return n;
    }
    LONG Find(const char* name)
    {
        CRecordRegister& reg = Animals(*m_doc);
        for (LONG n = reg.m_allocated.FindNext(0); n < N; n = reg.m_allocated.FindNext(n + 1))
            if (reg.GetRecord(n)->GetTextOr(kAnimalFieldName, "") == name)
                return n;
        return N;
    }
    LONG FatherOf(const char* name)
    {
        CRecord* r = Animals(*m_doc).GetRecord(Find(name));
        return r ? LONG(r->GetIntOr(kAnimalFieldFather, N)) : N - 1;
    }
    std::string Write(const char* name, const std::string& bytes)
    {
        const fs::path path = m_root / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    // The line of the report that holds the text, empty when none does.
    std::string ReportLine(const std::string& text) const
    {
        const std::size_t at = m_strRunReport.find(text);
        if (at == std::string::npos)
            return {};
        const std::size_t start = m_strRunReport.rfind('\n', at);
        const std::size_t end = m_strRunReport.find('\r', at);
        return m_strRunReport.substr(start == std::string::npos ? 0 : start + 1,
                                     end == std::string::npos ? std::string::npos : end - start - 1);
    }
    bool Reported(const std::string& text) const { return !ReportLine(text).empty(); }

    // The database the sources meet: Ash, and Birch whose sire is Ash; Yew.
    void HoldAshAndBirch()
    {
        const LONG ash = AddAnimal(*m_doc, "Ash");
        AddAnimal(*m_doc, "Birch", ash);
        AddAnimal(*m_doc, "Yew");
    }
    // What every source below makes of them: Ash cannot take Birch as its sire (Birch
    // descends from Ash), so that record is passed over; Zara and Yew, each given as its own
    // sire, are kept without a sire. Each is named in the one report, and no box was shown.
    void ExpectReportedAndPassedOver(int result, const char* passedOverRecord)
    {
        EXPECT_EQ(result, 1);
        EXPECT_TRUE(boxes.empty()) << boxes[0];
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0], m_strRunReport);
        EXPECT_EQ(FatherOf("Ash"), N);
        EXPECT_NE(Find("Zara"), N);
        EXPECT_EQ(FatherOf("Zara"), N);
        EXPECT_EQ(FatherOf("Yew"), N);
        EXPECT_TRUE(Reported("Import records passed over, not imported: 1")) << m_strRunReport;
        const std::string refused = ReportLine("Unable to import record: ");
        EXPECT_EQ(refused.rfind(std::string("    Import record ") + passedOverRecord + ": ", 0), 0u) << m_strRunReport;
        EXPECT_NE(refused.find("'Birch' descends from it"), std::string::npos) << m_strRunReport;
        EXPECT_NE(ReportLine("of 'Zara' was left empty: ").find("cannot be its own"), std::string::npos)
            << m_strRunReport;
        EXPECT_NE(ReportLine("of 'Yew' was left empty: ").find("cannot be its own"), std::string::npos)
            << m_strRunReport;
    }

    fs::path m_root;
    std::unique_ptr<CMainDatabaseDoc> m_doc;
    std::vector<std::string> boxes;
    std::vector<std::string> reports;
    std::string m_strRunReport;
    CImportDlg* m_pRunning = nullptr;
    int m_nRuns = 0;
    int m_nReportSelStart = -1;
    int m_nReportSelEnd = -1;
    int m_nReportFirstLine = -1;
    VlMessageBoxHook m_oldBox;
    VlModalDialogHook m_oldDialog;
};

TEST_F(AutomaticRunReport, TheTextImportTellsItsReportInsteadOfBoxes)
{
    HoldAshAndBirch();
    // Name, sire by name, tattoo.
    CImportLayout layout;
    layout.m_importFields.Add("+;15;0;1;1;0,,");
    CString father;
    father.Format("+;%d;%d;1;2;0,,", kAnimalFieldFather, kAnimalFieldName);
    layout.m_importFields.Add(father);
    CString tattoo;
    tattoo.Format("+;%d;0;1;3;0,,", kAnimalFieldTattoo);
    layout.m_importFields.Add(tattoo);
    CRegisterItemLists::Of(Animals(*m_doc))
        .GetList(CRegisterItemLists::ImportLayouts)
        .SetAt("Sires", layout.GetSettingsString(), layout.m_nPicture);
    const std::string path = Write("vivezuds.csv",
                                   "Name,Sire,Tattoo\r\nZara,Zara,Z-1\r\nYew,Yew,\r\nAsh,Birch,\r\nQuince,," +
                                       std::string(40000, 'q') + "\r\n");
    CTextImportDlg dialog(m_doc.get(), IDD_IMPORT_TEXT, kRegAnimal, nullptr);
    const int result = Run(dialog, IDD_IMPORT_TEXT, path, [&] {
        dialog.m_options.m_strLayoutName = "Sires";
        dialog.m_options.m_bFromClipboard = 0;
    });
    ExpectReportedAndPassedOver(result, "3");
    // The text was cut to what its field holds, and the report says so.
    CRecord* quince = Animals(*m_doc).GetRecord(Find("Quince"));
    ASSERT_TRUE(quince);
    const int kept = quince->GetTextOr(kAnimalFieldTattoo, "").GetLength();
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, 40000);
    EXPECT_NE(ReportLine("of import record 4 is 40000 characters long").find(std::to_string(kept) + " characters"),
              std::string::npos)
        << m_strRunReport;
    EXPECT_TRUE(Reported("Links left empty and texts cut: 3")) << m_strRunReport;
    // The summary heads the report: three records processed (Ash's was passed over).
    EXPECT_EQ(m_strRunReport.rfind("3 import records processed\r\n", 0), 0u) << m_strRunReport;
}

TEST_F(AutomaticRunReport, TheXmlImportTellsItsReportInsteadOfBoxes)
{
    HoldAshAndBirch();
    auto record = [](const char* name, const char* sire) {
        return std::string("<record><f fid='500'>") + name + "</f><f fid='506'>" + sire + "</f></record>";
    };
    const std::string path =
        Write("vivezuds.xml",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<opsg version='2' source='vellory'><data><t tid='1'>" +
                  record("Zara", "Zara") + record("Yew", "Yew") + record("Ash", "Birch") + "</t></data></opsg>\n");
    CImportZEDEDlg dialog(m_doc.get());
    ExpectReportedAndPassedOver(Run(dialog, IDD_XML_IMPORT, path), "3");
    EXPECT_TRUE(Reported("Links left empty and texts cut: 2")) << m_strRunReport;
}

TEST_F(AutomaticRunReport, TheImportOfAnotherDatabaseTellsItsReportInsteadOfBoxes)
{
    HoldAshAndBirch();
    // The other database gives Ash the sire Birch, whom this one has as Ash's son; and it
    // holds Zara, who is new here.
    CMainDatabaseDoc source;
    source.CreateStandardIndexes();
    const LONG birch = AddAnimal(source, "Birch");
    AddAnimal(source, "Ash", birch);
    AddAnimal(source, "Zara");
    const std::string path = (m_root / "other.vdb").string();
    ASSERT_TRUE(source.OnSaveDocument(path.c_str()));
    CImportDatabaseDlg dialog(m_doc.get());
    const int result =
        Run(dialog, IDD_IMPORT_DATABASE, path, [&] { dialog.m_options.m_nRecordTypes = 1u << kRegAnimal; });
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(boxes.empty()) << boxes[0];
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(Find("Zara"), N);
    EXPECT_EQ(FatherOf("Ash"), N);
    EXPECT_TRUE(Reported("Import records passed over, not imported: 1")) << m_strRunReport;
    EXPECT_NE(ReportLine("Unable to import record: ").find("'Birch' descends from it"), std::string::npos)
        << m_strRunReport;
}

// The GEDCOM import keeps a report of its own, which its run shows at the end: what a box
// would have told is in it, under the links left empty, and no box was shown.
TEST_F(AutomaticRunReport, TheGedcomImportTellsItsReportInsteadOfBoxes)
{
    const struct {
        const char* file;
        const char* left;
    } cases[] = {{"27_ring_of_two.ged", "Links left empty: 1\r\n    The "},
                 {"28_ring_of_three.ged", "Links left empty: 1\r\n    The "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        m_doc = std::make_unique<CMainDatabaseDoc>();
        m_doc->CreateStandardIndexes();
        boxes.clear();
        reports.clear();
        CImportGedcomDlg dialog(m_doc.get(), nullptr);
        // The count of records processed, which the user may switch off, is told in a box of
        // its own before this import's report.
        const int result = Run(dialog, IDD_IMPORT_GEDCOM, (fs::current_path() / "data" / "gedcom" / c.file).string(),
                               [&] { dialog.m_bShowSummary = 0; });
        EXPECT_EQ(result, 1);
        EXPECT_TRUE(boxes.empty()) << boxes[0];
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find(c.left), std::string::npos) << reports[0];
    }
}

} // namespace

// A value its field cannot read (a date of birth that is no date) is left out of the record
// it belongs to, which is imported; the end report counts and lists it with its record,
// field and text, so that nothing goes without a word.
TEST_F(AutomaticRunReport, TheXmlImportListsTheValuesItCouldNotRead)
{
    const std::string path = Write("born.xml",
                                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                   "<opsg version='2' source='vellory'><data><t tid='1'>"
                                   "<record><f fid='500'>Zara</f><f fid='509'>20040703</f></record>"
                                   "<record><f fid='500'>Yew</f><f fid='509'>spring 1999</f></record>"
                                   "</t></data></opsg>\n");
    CImportZEDEDlg dialog(m_doc.get());
    EXPECT_EQ(Run(dialog, IDD_XML_IMPORT, path), 1);
    EXPECT_TRUE(boxes.empty()) << boxes[0];
    ASSERT_NE(Find("Yew"), N);
    EXPECT_EQ(Animals(*m_doc).GetRecord(Find("Zara"))->GetDateFieldValue(kAnimalFieldDateOfBirth),
              DateValue(2004, 7, 3));
    EXPECT_FALSE(Animals(*m_doc).GetRecord(Find("Yew"))->GetDateFieldValue(kAnimalFieldDateOfBirth).IsGiven());
    EXPECT_TRUE(Reported("Values that could not be read, their fields left empty: 1")) << m_strRunReport;
    const std::string field = Animals(*m_doc).GetFieldName(kAnimalFieldDateOfBirth).GetString();
    EXPECT_EQ(ReportLine("spring 1999"), "    Vivezud 2, " + field + ": \"spring 1999\"") << m_strRunReport;
}

// The end report opens at its top, its counts in sight, with nothing selected: a report of
// many lines opened scrolled to its end and selected whole.
TEST_F(AutomaticRunReport, TheReportOpensAtItsTopWithNothingSelected)
{
    CImportLayout layout;
    layout.m_importFields.Add("+;15;0;1;1;0,,");
    CString born;
    born.Format("+;%d;0;1;2;A:dd/mm/yyyy", kAnimalFieldDateOfBirth);
    layout.m_importFields.Add(born);
    CRegisterItemLists::Of(Animals(*m_doc))
        .GetList(CRegisterItemLists::ImportLayouts)
        .SetAt("Born", layout.GetSettingsString(), layout.m_nPicture);
    std::string lines = "Name,Born\r\n";
    for (int i = 0; i < 80; ++i)
        lines += "Vivezud " + std::to_string(i) + ",spring\r\n";
    const std::string path = Write("born.csv", lines);
    CTextImportDlg dialog(m_doc.get(), IDD_IMPORT_TEXT, kRegAnimal, nullptr);
    EXPECT_EQ(Run(dialog, IDD_IMPORT_TEXT, path,
                  [&] {
                      dialog.m_options.m_strLayoutName = "Born";
                      dialog.m_options.m_bFromClipboard = 0;
                  }),
              1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(Reported("Values that could not be read, their fields left empty: 80")) << m_strRunReport;
    EXPECT_EQ(m_nReportSelStart, 0);
    EXPECT_EQ(m_nReportSelEnd, 0);
    EXPECT_EQ(m_nReportFirstLine, 0);
}
