// Import Text Pedigree as the user runs it: a four-generation importable text pedigree that
// the program printed, pasted from an e-mail reply, gives the subject and its thirty
// ancestors, each linked to its sire and dam; the decoded pedigree is shown for checking
// first, and Cancel there imports nothing. Also the options' settings string.
#include "exchange/import/pedigree_text/text_pedigree_import_dlg.h"

#include "controls/large_text_dlg.h"
#include "core/text/compact_list.h"
#include "core/text/lines.h"
#include "database/formats/field_format_list.h"
#include "exchange/import/pedigree_text/text_pedigree_decoder.h"
#include "forms/types/text/text_form_expansion.h"
#include "pedigree_reports/options/subject_codes.h"
#include "pedigree_reports/text_pedigree/text_pedigree_form_type.h"
#include "pedigree_reports/text_pedigree/text_pedigree_style.h"
#include "platform/transfer/clipboard.h"
#include "platform/windows/msgloop.h"
#include "shell/main_database_doc.h"
#include "shell/main_doc_settings.h"
#include "tests/exchange/import/import_fixture.h"
#include "values/terms_service.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace fs = std::filesystem;
using namespace importtest;

namespace {

std::string S(const CString& text)
{
    return std::string(text.GetString(), std::size_t(text.GetLength()));
}

constexpr int kGenerations = 4;

std::string AnimalName(const std::string& path)
{
    return path.empty() ? "Gale" : "Rose " + path;
}

class TextPedigreeImport : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        m_root = fs::path(std::getenv("VELLORY_TEST_TMP")) / "text-pedigree-import" /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(m_root);
        fs::create_directories(m_root);
    }
    // The subject and its ancestors to the given depth, each named by its path.
    LONG MakeAnimal(const std::string& path)
    {
        LONG father = N;
        LONG mother = N;
        if (path.size() < std::size_t(kGenerations)) {
            father = MakeAnimal(path + "S");
            mother = MakeAnimal(path + "D");
        }
        return AddAnimal(AnimalName(path).c_str(), [&](CRecord& r) {
            if (!path.empty())
                r.SetFlagField(kAnimalFieldSex, path.back() == 'S' ? 1 : 0);
            if (father != N)
                r.SetLink(kAnimalFieldFather, DWORD(father));
            if (mother != N)
                r.SetLink(kAnimalFieldMother, DWORD(mother));
        });
    }
    // The importable text pedigree of four generations as the program prints it for the
    // subject, each line quoted with "> " as a mail reply quotes it.
    std::string PrintedPedigreeQuoted()
    {
        const LONG subject = MakeAnimal("");
        CTextPedigreeStyle style;
        style.m_bImportable = style.m_bCompact = 1;
        style.m_nGenerationCount = kGenerations;
        style.ApplyDefaultDetails(DETAIL_IMPORTABLE, FORM_SUBJECT_ANIMAL_PEDIGREE);
        CString templ;
        ExpandTerms(BuildTextPedigreeText(style, FORM_SUBJECT_ANIMAL_PEDIGREE), templ, nullptr, nullptr, '~', '~',
                    static_cast<const char*>(nullptr));
        const std::string printed = S(ExpandTextFormTemplate(&Animals(), subject, templ));
        std::string quoted;
        std::size_t start = 0;
        while (start <= printed.size()) {
            std::size_t end = printed.find("\r\n", start);
            if (end == std::string::npos)
                end = printed.size();
            quoted += "> " + printed.substr(start, end - start) + "\r\n";
            start = end + 2;
        }
        return quoted;
    }
    std::unique_ptr<CImportTextPedigreeDlg> Run(const std::string& text)
    {
        const fs::path file = m_root / "pedigree.txt";
        std::ofstream(file, std::ios::binary) << text;
        return RunFile(file);
    }
    std::unique_ptr<CImportTextPedigreeDlg> RunFile(const fs::path& file)
    {
        auto dialog = std::make_unique<CImportTextPedigreeDlg>(m_doc.get(), nullptr);
        dialog->m_options.m_bFromClipboard = 0;
        dialog->m_options.m_strFileName = file.string().c_str();
        dialog->m_options.m_nGenerations = kGenerations;
        dialog->m_bModeless = TRUE;
        dialog->m_bShowSummary = 0;
        EXPECT_TRUE(dialog->Create(IDD_IMPORT_TEXT_PEDIGREE, nullptr));
        dialog->RunImport();
        return dialog;
    }
    std::string Name(LONG n) { return n == N ? "-" : Text(Animals(), n, kAnimalFieldName); }
    fs::path m_root;
    CImportTextPedigreeDlg* m_pRunning = nullptr;
};

// A pedigree is a page of text: a file larger than a megabyte (here the printed pedigree with
// a line of blanks after it) is refused once that much is read, with the file's message,
// and nothing is imported.
TEST_F(TextPedigreeImport, AFileLargerThanAnyPedigreeIsRefused)
{
    const std::string text = PrintedPedigreeQuoted();
    const LONG before = Count(Animals());
    auto dialog = Run(text + std::string(kMaxTextPedigreeFileBytes, ' '));
    EXPECT_NE(dialog->m_nLastRunResult, 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0],
              "The file " + (m_root / "pedigree.txt").string() +
                  " is larger than 1 MB, which is more than this import reads.");
    EXPECT_EQ(Count(Animals()), before);
    dialog->DestroyWindow();
}

TEST_F(TextPedigreeImport, APrintedPedigreeQuotedInAMailLinksThirtyAncestors)
{
    const std::string text = PrintedPedigreeQuoted();
    ASSERT_NE(text.find("> "), std::string::npos);
    // The pasted text for a person to try on the desktop, when VELLORY_GRAB_DIR names a folder.
    if (const char* folder = std::getenv("VELLORY_GRAB_DIR"))
        std::ofstream(fs::path(folder) / "quoted-pedigree.txt", std::ios::binary) << text;
    // A fresh database receives the pedigree.
    m_doc = std::make_unique<CImportTestDoc>();
    std::string verified;
    dialogSteps.push_back([&](CDialog* d) {
        auto* verify = dynamic_cast<CTextEditDlg*>(d);
        ASSERT_NE(verify, nullptr);
        verified = S(verify->m_strEditText);
        // Continue: then the Importing window takes every animal with "Add All".
        VlCallWhenNoModalLoop([this] {
            ASSERT_NE(m_pRunning, nullptr);
            ASSERT_NE(m_pRunning->m_pImporting, nullptr);
            m_pRunning->m_pImporting->PostMessage(WM_COMMAND, MAKEWPARAM(ID_IMPORTING_ADD_ALL, BN_CLICKED), 0);
        });
        d->EndDialog(IDOK);
    });
    auto dialog = std::make_unique<CImportTextPedigreeDlg>(m_doc.get(), nullptr);
    const fs::path file = m_root / "pedigree.txt";
    std::ofstream(file, std::ios::binary) << text;
    dialog->m_options.m_bFromClipboard = 0;
    dialog->m_options.m_strFileName = file.string().c_str();
    dialog->m_options.m_nGenerations = kGenerations;
    dialog->m_bModeless = TRUE;
    dialog->m_bShowSummary = 0;
    ASSERT_TRUE(dialog->Create(IDD_IMPORT_TEXT_PEDIGREE, nullptr));
    m_pRunning = dialog.get();
    dialog->RunImport();
    m_pRunning = nullptr;

    EXPECT_TRUE(dialogSteps.empty());
    EXPECT_EQ(dialog->m_nLastRunResult, 1);
    EXPECT_EQ(dialog->m_decoding.depth, kGenerations);
    EXPECT_EQ(dialog->m_decoding.paths.GetSize(), 31);
    EXPECT_NE(verified.find("Rose SSSS"), std::string::npos) << verified;
    EXPECT_EQ(Count(Animals()), 31);
    int linked = 0;
    std::function<void(const std::string&)> check = [&](const std::string& path) {
        const LONG n = Find(Animals(), kAnimalFieldName, AnimalName(path).c_str());
        ASSERT_NE(n, N) << path;
        if (!path.empty()) {
            ++linked;
            EXPECT_EQ(Link(Animals(), n, kAnimalFieldSex), path.back() == 'S' ? 1 : 0) << path;
        }
        if (path.size() == std::size_t(kGenerations)) {
            EXPECT_EQ(Link(Animals(), n, kAnimalFieldFather), N) << path;
            return;
        }
        EXPECT_EQ(Name(Link(Animals(), n, kAnimalFieldFather)), AnimalName(path + "S")) << path;
        EXPECT_EQ(Name(Link(Animals(), n, kAnimalFieldMother)), AnimalName(path + "D")) << path;
        check(path + "S");
        check(path + "D");
    };
    check("");
    EXPECT_EQ(linked, 30);
}

TEST_F(TextPedigreeImport, CancellingTheCheckImportsNothing)
{
    const std::string text = PrintedPedigreeQuoted();
    m_doc = std::make_unique<CImportTestDoc>();
    dialogSteps.push_back([](CDialog* d) { d->EndDialog(IDCANCEL); });
    auto dialog = Run(text);
    EXPECT_NE(dialog->m_nLastRunResult, 1);
    EXPECT_EQ(Count(Animals()), 0);
    bool shown = false;
    for (const std::string& box : boxes)
        shown = shown || box.find("Import cancelled") != std::string::npos;
    EXPECT_TRUE(shown) << ::testing::PrintToString(boxes);
}

TEST_F(TextPedigreeImport, OnlyASubjectIsNotEnough)
{
    auto dialog =
        Run("Gale - a vivezud\nBorn in spring\n\nM - male\n--Generation 1\nM-unknown -sire\nF-Missing -dam\n");
    EXPECT_EQ(Count(Animals()), 0);
    bool shown = false;
    for (const std::string& box : boxes)
        shown = shown || box.find("Insufficient ancestors located in this text pedigree") != std::string::npos;
    EXPECT_TRUE(shown) << ::testing::PrintToString(boxes);
}

// Each refusal of a text names the file it came from before what is wrong with it.
TEST_F(TextPedigreeImport, ARefusalNamesTheFileAndWhatIsWrong)
{
    const std::string named =
        "The text pedigree in the file " + (m_root / "pedigree.txt").string() + " cannot be imported: ";
    struct Case {
        const char* text;
        std::string message;
    } cases[] = {
        {" \r\n\t\r\n", named + "The imported text appears to be empty"},
        {"Gale - a vivezud\nBorn in spring\n\nM - male\n--Generation 1\nM-unknown -sire\nF-Missing -dam\n",
         named + "Insufficient ancestors located in this text pedigree"},
    };
    for (const Case& c : cases) {
        boxes.clear();
        auto dialog = Run(c.text);
        EXPECT_NE(dialog->m_nLastRunResult, 1) << c.text;
        // The message box ends the text with its own full stop.
        EXPECT_EQ(boxes, std::vector<std::string>{c.message + ". "}) << c.text;
        EXPECT_EQ(Count(Animals()), 0);
        dialog->DestroyWindow();
    }

    // A pedigree written out in sentences follows neither layout the automatic decoding
    // knows.
    boxes.clear();
    const fs::path prose = fs::absolute("data/text/pedigree_as_prose.txt");
    auto dialog = RunFile(prose);
    EXPECT_NE(dialog->m_nLastRunResult, 1);
    EXPECT_EQ(boxes,
              std::vector<std::string>{"The text pedigree in the file " + prose.string() +
                                       " cannot be imported: Unable to decode pedigree. Its lines follow "
                                       "neither of the layouts that automatic decoding reads for 4 "
                                       "generations (the importable text pedigree and the listing of the "
                                       "generations)."});
    EXPECT_EQ(Count(Animals()), 0);
    dialog->DestroyWindow();

    // The clipboard's text is named as such.
    boxes.clear();
    VlSetClipboardDesktopText("just one line\n");
    auto pasted = std::make_unique<CImportTextPedigreeDlg>(m_doc.get(), nullptr);
    pasted->m_options.m_bFromClipboard = 1;
    pasted->m_options.m_nGenerations = 3;
    pasted->m_bModeless = TRUE;
    pasted->m_bShowSummary = 0;
    ASSERT_TRUE(pasted->Create(IDD_IMPORT_TEXT_PEDIGREE, nullptr));
    pasted->RunImport();
    EXPECT_NE(pasted->m_nLastRunResult, 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("The text pedigree on the clipboard cannot be imported: Unable to decode pedigree. Its "
                             "lines follow neither of the layouts that automatic decoding reads for 3 generations",
                             0),
              0u)
        << boxes[0];
    pasted->DestroyWindow();
}

TEST(TextPedigreeImportOptions, FreshOptionsAndTheSettingsString)
{
    CTextPedigreeImportOptions fresh;
    EXPECT_EQ(fresh.m_bFromClipboard, 1);
    EXPECT_EQ(fresh.m_bDecodeAutomatically, 1);
    EXPECT_EQ(fresh.m_nGenerations, 4);
    ASSERT_EQ(fresh.m_ignoreWords.GetSize(), 6);
    EXPECT_EQ(S(fresh.m_ignoreWords[0]), "deadend");
    EXPECT_EQ(S(fresh.m_ignoreWords[5]), "no info on");

    CTextPedigreeImportOptions options;
    options.m_formatName = "Plain 4 G";
    options.m_bDecodeAutomatically = 0;
    options.m_nGenerations = 6;
    options.m_ignoreWords.RemoveAll();
    options.m_ignoreWords.Add("n/a");
    options.m_dateFormat = "dd/mm/yyyy";
    CTextPedigreeImportOptions read;
    ASSERT_TRUE(read.FromString(options.ToString()));
    EXPECT_EQ(S(read.m_formatName), "Plain 4 G");
    EXPECT_EQ(read.m_bDecodeAutomatically, 0);
    EXPECT_EQ(read.m_nGenerations, 6);
    ASSERT_EQ(read.m_ignoreWords.GetSize(), 1);
    EXPECT_EQ(S(read.m_ignoreWords[0]), "n/a");
    EXPECT_EQ(S(read.m_dateFormat), "dd/mm/yyyy");

    // Six or eight items, or another first item, give the fresh options.
    CStringArray items;
    CStringArray words;
    for (const auto& [count, first] : {std::pair<int, const char*>{6, "d"}, {8, "d"}, {7, "c"}}) {
        items.RemoveAll();
        items.Add(first);
        items.Add(CImportOptions().ToString());
        items.Add("Plain 4 G");
        items.Add("f");
        items.Add("6");
        items.Add(EncodeStringList(words));
        items.Add("dd/mm/yyyy");
        while (items.GetSize() > count)
            items.RemoveAt(items.GetSize() - 1);
        while (items.GetSize() < count)
            items.Add("x");
        CTextPedigreeImportOptions bad;
        EXPECT_FALSE(bad.FromString(EncodeStringList(items))) << count << first;
        EXPECT_EQ(bad.m_nGenerations, 4) << count << first;
        EXPECT_EQ(bad.m_bDecodeAutomatically, 1) << count << first;
        EXPECT_TRUE(bad.m_formatName.IsEmpty()) << count << first;
    }
}

} // namespace

namespace {

// In a database of the program (which keeps its decoding formats): decoding automatically
// asks for no format, a specific format must be one the database has, and the options go
// to the database's settings when the import starts.
TEST_F(TextPedigreeImport, TheDialogInADatabaseWithDecodingFormats)
{
    CMainDatabaseDoc doc;
    doc.CreateStandardIndexes();
    auto dialog = std::make_unique<CImportTextPedigreeDlg>(&doc, nullptr);
    dialog->m_options.m_bFromClipboard = 1;
    dialog->m_bModeless = TRUE;
    ASSERT_TRUE(dialog->Create(IDD_IMPORT_TEXT_PEDIGREE, nullptr));
    ASSERT_NE(dialog->GetFormatList(), nullptr);
    EXPECT_TRUE(dialog->UpdateData(TRUE)) << ::testing::PrintToString(boxes);
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);

    dialog->CheckDlgButton(IDC_TEXT_PEDIGREE_AUTOMATIC, BST_UNCHECKED);
    dialog->CheckDlgButton(IDC_TEXT_PEDIGREE_SPECIFIC, BST_CHECKED);
    dialog->GetDlgItem(IDC_TEXT_PEDIGREE_FORMAT)->SetWindowText("No Such Format");
    EXPECT_FALSE(dialog->UpdateData(TRUE));
    EXPECT_FALSE(boxes.empty());

    dialog->m_options.m_nGenerations = 7;
    dialog->StoreOptions();
    EXPECT_EQ(S(doc.GetMainSettings()->m_strLastTextPedigreeMask), S(dialog->m_options.ToString()));
    CImportTextPedigreeDlg again(&doc, nullptr);
    EXPECT_EQ(again.m_options.m_nGenerations, 7);
    dialog->DestroyWindow();
}

// A new database's decoding formats hold the importable pedigree of each generation count,
// so a printed pedigree can be decoded by choosing its format as well as automatically.
TEST_F(TextPedigreeImport, ANewDatabaseHasAFormatForThePrintedPedigree)
{
    InstallTextPedigreeImportCommand();
    const std::string text = PrintedPedigreeQuoted();
    CMainDatabaseDoc doc;
    doc.CreateStandardIndexes();
    doc.AddBuiltInContents(); // as a new database gets them
    CImportTextPedigreeDlg dialog(&doc, nullptr);
    CFieldFormatList* formats = dialog.GetFormatList();
    ASSERT_NE(formats, nullptr);
    for (const char* name : {"VL Importable Text Pedigree - 2 Gen", "VL Importable Text Pedigree - 5 Gen",
                             "VL Importable Text Pedigree - 4 Gen - UPPER CASE names"}) {
        CFieldFormat any;
        EXPECT_TRUE(any.LoadNamed(formats->m_settings, name)) << name;
    }
    CFieldFormat format;
    ASSERT_TRUE(format.LoadNamed(formats->m_settings, "VL Importable Text Pedigree - 4 Gen"));
    TextPedigreeDecodeRules rules;
    rules.automatic = FALSE;
    rules.generations = kGenerations;
    rules.definition = format.m_strDefinition;
    CStringArray lines;
    ReadTextLines(lines, text.c_str());
    TextPedigreeDecoding decoding;
    ASSERT_EQ(S(DecodeTextPedigree(lines, rules, decoding)), "");
    EXPECT_EQ(decoding.paths.GetSize(), 31);
    EXPECT_EQ(decoding.depth, kGenerations);
    EXPECT_EQ(decoding.values["SDSD_TitledName"], "Rose SDSD");
    EXPECT_EQ(decoding.values["_TitledName"], "Gale");
}

} // namespace

namespace {

// Replaces every whole occurrence of one animal's name in the text.
std::string Renamed(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        const char after = at + from.size() < text.size() ? text[at + from.size()] : ' ';
        if (after == 'S' || after == 'D') {
            at += from.size();
            continue;
        }
        text.replace(at, from.size(), to);
    }
    return text;
}

} // namespace

// A text pedigree saved by another program as UTF-8 is read as UTF-8: a letter the code page
// has arrives as it is, one it lacks as its base letter, and the run says which lines had
// such letters. A Windows-1252 text is read as it stands.
TEST_F(TextPedigreeImport, AUtf8PedigreeIsReadAsUtf8)
{
    const std::string printed = PrintedPedigreeQuoted();
    struct Case {
        std::string text;
        const char* stored;
        bool told;
    };
    for (const Case& c :
         {Case{Renamed(printed, "Rose SD", "Ros\xC3\xA9 Dvo\xC5\x99\xC3\xA1k"), "Ros\xE9 Dvor\xE1k", true},
          Case{Renamed(printed, "Rose SD", "Ros\xE9 Dvor\xE1k"), "Ros\xE9 Dvor\xE1k", false}}) {
        m_doc = std::make_unique<CImportTestDoc>();
        boxes.clear();
        dialogSteps.push_back([&](CDialog* d) {
            VlCallWhenNoModalLoop([this] {
                ASSERT_NE(m_pRunning, nullptr);
                ASSERT_NE(m_pRunning->m_pImporting, nullptr);
                m_pRunning->m_pImporting->PostMessage(WM_COMMAND, MAKEWPARAM(ID_IMPORTING_ADD_ALL, BN_CLICKED), 0);
            });
            d->EndDialog(IDOK);
        });
        auto dialog = std::make_unique<CImportTextPedigreeDlg>(m_doc.get(), nullptr);
        const fs::path file = m_root / "pedigree.txt";
        std::ofstream(file, std::ios::binary) << c.text;
        dialog->m_options.m_bFromClipboard = 0;
        dialog->m_options.m_strFileName = file.string().c_str();
        dialog->m_options.m_nGenerations = kGenerations;
        dialog->m_bModeless = TRUE;
        dialog->m_bShowSummary = 0;
        ASSERT_TRUE(dialog->Create(IDD_IMPORT_TEXT_PEDIGREE, nullptr));
        m_pRunning = dialog.get();
        dialog->RunImport();
        m_pRunning = nullptr;
        EXPECT_EQ(dialog->m_nLastRunResult, 1);
        EXPECT_EQ(Count(Animals()), 31);
        const LONG n = Find(Animals(), kAnimalFieldName, c.stored);
        ASSERT_NE(n, N) << c.stored;
        // Her own parents came with her name.
        EXPECT_EQ(Name(Link(Animals(), n, kAnimalFieldFather)), "Rose SDS");
        std::string told;
        for (const std::string& b : boxes)
            if (b.find("letters that the database's character set does not have") != std::string::npos)
                told = b;
        EXPECT_EQ(!told.empty(), c.told) << told;
        if (c.told) {
            EXPECT_NE(told.find("Line "), std::string::npos) << told;
        }
    }
}
