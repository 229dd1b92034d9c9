// The text export: column texts and line ends, the lines a layout writes for records, the
// export to a file and to the clipboard through "Export %s" (a layout that cannot be used,
// a cancelled export, a write that fails), and a thousand animals exported and imported
// back field by field.
#include "exchange/export/text/text_export_dlg.h"

#include "database/document/register_parts.h"
#include "exchange/export/layouts/export_layout_list.h"
#include "exchange/export/text/text_export_writer.h"
#include "exchange/import/layouts/import_layout_list.h"
#include "exchange/import/text/text_import_dlg.h"
#include "store/records/record_number_array.h"
#include "tests/exchange/import/import_fixture.h"
#include "ui/windows/picture_progress_wnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>

namespace fs = std::filesystem;
using namespace importtest;

namespace {

CString Column(const char* name)
{
    OutputFieldSettings field;
    field.fieldName = name;
    return field.GetSettingsString();
}

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class TextExport : public ImportTest {
protected:
    void SetUp() override
    {
        InstallExportLayoutLists();
        InstallImportLayoutLists();
        ImportTest::SetUp();
        m_root = fs::path(std::getenv("VELLORY_TEST_TMP")) / "text-export" /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(m_root);
        fs::create_directories(m_root);
    }
    CExportLayoutList& Layouts()
    {
        return dynamic_cast<CExportLayoutList&>(
            CRegisterItemLists::Of(Animals()).GetList(CRegisterItemLists::ExportLayouts));
    }
    // Name, registration number and father's name, with headings.
    void AddFieldLayout(const char* name, int quoteKind = 0, int removeAccents = 0)
    {
        CExportLayout layout;
        layout.m_settings.outputFields.Add(Column("Name"));
        layout.m_settings.outputFields.Add(Column("RegNo"));
        layout.m_settings.outputFields.Add(Column("FatherName"));
        layout.m_settings.quoteKind = quoteKind;
        layout.m_settings.removeDiacritics = removeAccents;
        Layouts().SetAt(name, layout.GetSettingsString(), layout.m_nPicture);
    }
    // Exports every animal in record order; the dialog is kept for a look at what it did.
    std::unique_ptr<CTextExportDlg> Export(const char* layout, const fs::path& file, BOOL toClipboard = FALSE,
                                           LONG cancelAfter = -1)
    {
        m_numbers.RemoveAll();
        for (LONG n = Animals().m_allocated.FindNext(0); n < CRecordBitset::kNumberCount;
             n = Animals().m_allocated.FindNext(n + 1))
            m_numbers.Add(DWORD(n));
        auto dialog = std::make_unique<CTextExportDlg>(nullptr, nullptr, 0, CRecordScope::kRecordArray);
        dialog->m_pRegister = &Animals();
        dialog->m_scope = CRecordScope(&Animals(), &m_numbers);
        dialog->m_settings.layoutName = layout;
        dialog->m_settings.fileName = file.string().c_str();
        dialog->m_settings.toClipboard = toClipboard;
        dialog->m_nCancelAfter = cancelAfter;
        m_lastResult = dialog->RunExport();
        return dialog;
    }
    fs::path m_root;
    CRecordNumberArray m_numbers;
    BOOL m_lastResult = FALSE;
};

} // namespace

TEST(TextExportColumns, QuotesAreDoubledAndDelimitersEnclosed)
{
    struct Case {
        const char* value;
        char delimiter, quote;
        const char* expected;
    } cases[] = {
        {"Zara", ',', 0, "Zara"},
        {"Zara", ',', '"', "\"Zara\""},
        {"", ',', '"', "\"\""},
        {"He said \"no\", twice", ',', '"', "\"He said \"\"no\"\", twice\""},
        {"it's", ',', '\'', "'it''s'"},
        // Without a quotation character a value is enclosed only when it has to be.
        {"Smith, Jo", ',', 0, "\"Smith, Jo\""},
        {"Smith, Jo", ';', 0, "Smith, Jo"},
        {"a\"b", ';', 0, "\"a\"\"b\""},
        {"one\ntwo", '\t', 0, "\"one\ntwo\""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(QuoteExportValue(c.value, c.delimiter, c.quote), c.expected) << c.value;

    std::string out;
    AppendExportLine(out, "a\nb");
    AppendExportLine(out, "c\r\nd");
    AppendExportLine(out, "");
    EXPECT_EQ(out, "a\r\nb\r\nc\r\nd\r\n\r\n");
}

TEST_F(TextExport, AFileHasCrLfLinesAndTheValuesEscaped)
{
    const DWORD father = AddAnimal("Bruno \"the bold\"");
    AddAnimal("M\xFCller's Zara", [&](CRecord& r) {
        r.SetTextField(kAnimalFieldRegNo, "VZA 12, left");
        r.SetLink(kAnimalFieldFather, father);
    });
    AddFieldLayout("Quoted", 2);
    auto dialog = Export("Quoted", m_root / "quoted.csv");
    EXPECT_TRUE(m_lastResult);
    const std::string written = ReadBytes(m_root / "quoted.csv");
    const std::string heading = written.substr(0, written.find("\r\n"));
    EXPECT_NE(heading.find("\",\""), std::string::npos) << "the headings are quoted too: " << heading;
    EXPECT_NE(written.find("\r\n\"Bruno \"\"the bold\"\"\",\"\",\"\"\r\n"), std::string::npos) << written;
    EXPECT_NE(written.find("\r\n\"M\xFCller's Zara\",\"VZA 12, left\",\"Bruno \"\"the bold\"\"\"\r\n"),
              std::string::npos)
        << written;
    // Every line ends with CR LF, the last one included.
    for (std::size_t p = written.find('\n'); p != std::string::npos; p = written.find('\n', p + 1))
        EXPECT_EQ(written[p - 1], '\r');
    EXPECT_EQ(written.substr(written.size() - 2), "\r\n");

    // Accents removed, no quotation: only the value with the delimiter is enclosed.
    AddFieldLayout("Plain", 0, 1);
    Export("Plain", m_root / "plain.csv");
    const std::string plain = ReadBytes(m_root / "plain.csv");
    EXPECT_NE(plain.find("\r\nMuller's Zara,\"VZA 12, left\",\"Bruno \"\"the bold\"\"\"\r\n"), std::string::npos)
        << plain;

    // To the clipboard: the same lines, CR LF throughout.
    auto clip = Export("Plain", m_root / "unused.csv", TRUE);
    EXPECT_TRUE(m_lastResult);
    EXPECT_STREQ(clip->m_strClipboardText, CString(plain.c_str()));
    EXPECT_FALSE(fs::exists(m_root / "unused.csv"));
}

// A value is written as typed: its brackets, commas and underscores are no text functions of
// the layout's ("[uX]" lost its brackets and "X" in a name), while the layout's own
// functions still work around it.
TEST_F(TextExport, ValuesWithTextFunctionCharactersAreWrittenAsTyped)
{
    AddAnimal("Amber [uX]_Y {b+}", [&](CRecord& r) { r.SetTextField(kAnimalFieldRegNo, "[e,a,b]"); });
    AddFieldLayout("Fields");
    CExportLayout custom;
    custom.m_settings.useExportString = 1;
    custom.m_settings.exportString = "<Name>|[e-,No. %,[m<RegNo>]]";
    Layouts().SetAt("Custom", custom.GetSettingsString(), custom.m_nPicture);
    Export("Fields", m_root / "fields.csv");
    EXPECT_TRUE(m_lastResult);
    const std::string fields = ReadBytes(m_root / "fields.csv");
    EXPECT_NE(fields.find("\r\nAmber [uX]_Y {b+},\"[e,a,b]\",\r\n"), std::string::npos) << fields;
    Export("Custom", m_root / "custom.csv");
    EXPECT_TRUE(m_lastResult);
    const std::string line = ReadBytes(m_root / "custom.csv");
    EXPECT_NE(line.find("Amber [uX]_Y {b+}|No. [e,a,b]\r\n"), std::string::npos) << line;
}

// An export string's values that hold a delimiter its own text uses, a double quote or a line
// break are enclosed in double quotes (quotes doubled), so that each reads back as one; a
// value holding only what the string does not delimit by is written as it is.
TEST_F(TextExport, AnExportStringEnclosesTheValuesThatHoldItsDelimiters)
{
    AddAnimal("Gustaf Smith, Sr.", [&](CRecord& r) { r.SetTextField(kAnimalFieldRegNo, "A|7"); });
    AddAnimal("Bo \"the bold\"", [&](CRecord& r) { r.SetTextField(kAnimalFieldRegNo, "two\r\nlines"); });
    CExportLayout commas;
    commas.m_settings.useExportString = 1;
    commas.m_settings.exportString = "<Name>,<RegNo>";
    Layouts().SetAt("Commas", commas.GetSettingsString(), commas.m_nPicture);
    CExportLayout bars;
    bars.m_settings.useExportString = 1;
    bars.m_settings.exportString = "<Name>|<RegNo>";
    Layouts().SetAt("Bars", bars.GetSettingsString(), bars.m_nPicture);
    Export("Commas", m_root / "commas.csv");
    EXPECT_TRUE(m_lastResult);
    const std::string byCommas = ReadBytes(m_root / "commas.csv");
    EXPECT_NE(byCommas.find("\"Gustaf Smith, Sr.\",A|7\r\n"), std::string::npos) << byCommas;
    EXPECT_NE(byCommas.find("\"Bo \"\"the bold\"\"\",\"two\r\nlines\"\r\n"), std::string::npos) << byCommas;
    Export("Bars", m_root / "bars.csv");
    EXPECT_TRUE(m_lastResult);
    const std::string byBars = ReadBytes(m_root / "bars.csv");
    EXPECT_NE(byBars.find("Gustaf Smith, Sr.|\"A|7\"\r\n"), std::string::npos) << byBars;
}

TEST_F(TextExport, FailuresLeaveNoPartialFileAndAreReported)
{
    for (int i = 0; i < 300; ++i)
        AddAnimal(("Vivezud " + std::to_string(i)).c_str());
    AddFieldLayout("Fields");
    Layouts().SetAt("Damaged", "d", 51);

    // A layout that does not read: said, and nothing written.
    auto damaged = Export("Damaged", m_root / "damaged.csv");
    EXPECT_FALSE(m_lastResult);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("The export layout 'Damaged' cannot be used"), std::string::npos) << boxes[0];
    EXPECT_FALSE(fs::exists(m_root / "damaged.csv"));

    // Cancelled after a few records: the file is gone.
    boxes.clear();
    Export("Fields", m_root / "cancelled.csv", FALSE, 5);
    EXPECT_TRUE(m_lastResult);
    EXPECT_FALSE(fs::exists(m_root / "cancelled.csv"));

    // A write that fails part way (the file may not grow past 1,000 bytes): the part that
    // was written is deleted, and the user is told.
    boxes.clear();
    struct rlimit old { };
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    Export("Fields", m_root / "full.csv");
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_FALSE(m_lastResult);
    EXPECT_FALSE(fs::exists(m_root / "full.csv"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Failed to write to file"), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[0].find("has been deleted"), std::string::npos) << boxes[0];
}

// The export's progress window shows the program's picture behind its bar.
TEST_F(TextExport, TheProgressWindowShowsTheProgramsPicture)
{
    static int made = 0;
    class CPlainPicture : public CBackgroundPicture {
    public:
        CSize GetSize(int, int) override { return CSize(300, 300); }
        void DrawTiled(CDC*, const CRect&, const CRect&, CSize, int, int, BOOL) override { }
    };
    SetProgressPictureSource([]() -> std::unique_ptr<CBackgroundPicture> {
        ++made;
        return std::make_unique<CPlainPicture>();
    });
    for (int i = 0; i < 3; ++i)
        AddAnimal(("Vivezud " + std::to_string(i)).c_str());
    AddFieldLayout("Fields");
    made = 0;
    Export("Fields", m_root / "pictured.csv");
    SetProgressPictureSource(nullptr);
    EXPECT_TRUE(m_lastResult);
    EXPECT_EQ(made, 1);
    const std::string written = ReadBytes(m_root / "pictured.csv");
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 4); // the heading and three animals
}

TEST_F(TextExport, AThousandAnimalsComeBackFieldByField)
{
    std::vector<DWORD> made;
    for (int i = 0; i < 1000; ++i) {
        const DWORD father = i >= 10 ? made[std::size_t(i % 10)] : 0x100000;
        made.push_back(AddAnimal(("Vivezud \"" + std::to_string(i) + "\", \xC9toile").c_str(), [&](CRecord& r) {
            r.SetTextField(kAnimalFieldRegNo, ("R-" + std::to_string(i * 7)).c_str());
            if (father != 0x100000)
                r.SetLink(kAnimalFieldFather, father);
        }));
    }
    AddFieldLayout("Round trip");
    Export("Round trip", m_root / "thousand.csv");
    ASSERT_TRUE(m_lastResult);
    std::map<std::string, std::pair<std::string, std::string>> exported;
    for (LONG n = Animals().m_allocated.FindNext(0); n < CRecordBitset::kNumberCount;
         n = Animals().m_allocated.FindNext(n + 1)) {
        const LONG f = Link(Animals(), n, kAnimalFieldFather);
        exported[Text(Animals(), n, kAnimalFieldName)] = {Text(Animals(), n, kAnimalFieldRegNo),
                                                          f == N ? "-" : Text(Animals(), f, kAnimalFieldName)};
    }

    // Into an empty database through a matching import layout.
    m_doc = std::make_unique<CImportTestDoc>();
    CImportLayout layout;
    layout.m_nQuoteKind = CImportLayout::kQuoteDouble;
    for (const char* field : {"+;15;0;1;1;0,,", "+;40;0;1;1;0,,", "+;27;15;1;1;0,,"})
        layout.m_importFields.Add(field);
    auto& importLayouts =
        dynamic_cast<CImportLayoutList&>(CRegisterItemLists::Of(Animals()).GetList(CRegisterItemLists::ImportLayouts));
    importLayouts.SetAt("Round trip", layout.GetSettingsString(), layout.m_nPicture);
    CTextImportDlg importer(m_doc.get(), IDD_IMPORT_TEXT, kRegAnimals, nullptr);
    importer.m_options.m_strLayoutName = "Round trip";
    importer.m_options.m_strFileName = (m_root / "thousand.csv").string().c_str();
    importer.m_bModeless = TRUE;
    importer.m_bShowSummary = 0;
    importer.m_bWarnAddAll = 0;
    ASSERT_TRUE(importer.Create(IDD_IMPORT_TEXT, nullptr));
    importer.RunImport();
    EXPECT_EQ(importer.m_nLastRunResult, 1) << (boxes.empty() ? "" : boxes[0]);
    importer.DestroyWindow();

    ASSERT_EQ(Count(Animals()), 1000);
    for (LONG n = Animals().m_allocated.FindNext(0); n < CRecordBitset::kNumberCount;
         n = Animals().m_allocated.FindNext(n + 1)) {
        const std::string name = Text(Animals(), n, kAnimalFieldName);
        ASSERT_EQ(exported.count(name), 1u) << name;
        const LONG f = Link(Animals(), n, kAnimalFieldFather);
        EXPECT_EQ(Text(Animals(), n, kAnimalFieldRegNo), exported[name].first) << name;
        EXPECT_EQ(f == N ? "-" : Text(Animals(), f, kAnimalFieldName), exported[name].second) << name;
    }
}
