// Printing a text form for animals: the choices kept per record type, every record on
// pages of its own with its title in the header and its lines wrapped at the form's line
// length, the question about lines too wide for the paper and what each answer does, the
// page files of several records, copies and page numbers, and the Print Form dialog as the
// user sees it. PDFs are read back with pdftotext.
#include "animals/animal_record.h"
#include "controls/recent_list.h"
#include "core/files/file_types.h"
#include "core/text/compact_list.h"
#include "database/document/database_doc.h"
#include "database/document/doc_settings.h"
#include "database/document/register_parts.h"
#include "forms/printing/record_form_printing.h"
#include "forms/printing/text/print_text_form_dlg.h"
#include "controls/item_select_dlg.h"
#include "store/indexes/record_index.h"
#include "forms/types/form_lists.h"
#include "platform/files/process.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "store/records/record_number_array.h"
#include "store/registers/record_register.h"
#include "tests/forms/printing/printing_fixture.h"
#include "tests/store/support/test_record_type.h"
#include "tests/store/support/unique_index.h"
#include "tests/values/vocabulary_fixture.h"
#include "ui/messages/message_box_dlg.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

using namespace vl::testing;

namespace {

using Texts = std::vector<std::string>;

// ---- the stored choices --------------------------------------------------------------------

CString Encode(const Texts& texts)
{
    CStringArray list;
    for (const std::string& t : texts)
        list.Add(t.c_str());
    return EncodeStringList(list);
}

TEST(TextFormPrintData, ReadsFourTextsAndFallsBackToTheDefaultsOnAnythingElse)
{
    struct Case {
        const char* what;
        CString text;
        const char* config;
        int pages;
        int date;
    } const cases[] = {
        {"as written", Encode({"a", "Labels", "f", "t"}), "Labels", 0, 1},
        {"every tri-state letter", Encode({"a", "Wide", "N", "u"}), "Wide", 0, 2},
        {"digits", Encode({"a", "", "2", "0"}), "", 2, 0},
        {"three texts", Encode({"a", "Labels", "f"}), "", 1, 1},
        {"five texts", Encode({"a", "Labels", "f", "f", "f"}), "", 1, 1},
        {"another format letter", Encode({"b", "Labels", "f", "f"}), "", 1, 1},
        {"a flag that is no tri-state letter", Encode({"a", "Labels", "x", "f"}), "", 1, 1},
        {"a flag of two letters", Encode({"a", "Labels", "f", "tt"}), "", 1, 1},
        {"no list at all", "not a list", "", 1, 1},
        {"empty", "", "", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTextFormPrintData data;
        data.m_strPrinterConfig = "Left over";
        data.m_nPageNumbers = data.m_nDateTime = 2;
        data.SetFromSettingsString(c.text);
        EXPECT_STREQ(data.m_strPrinterConfig, c.config);
        EXPECT_EQ(data.m_nPageNumbers, c.pages);
        EXPECT_EQ(data.m_nDateTime, c.date);
    }
}

TEST(TextFormPrintData, WritesTheFormatLetterTheNameAndTheTwoLetters)
{
    CTextFormPrintData data;
    data.m_strPrinterConfig = "Labels, 3 x 7";
    data.m_nPageNumbers = 0;
    data.m_nDateTime = 2;
    CStringArray list;
    ASSERT_TRUE(DecodeStringList(data.GetSettingsString(), list, 10));
    ASSERT_EQ(list.GetSize(), 4);
    EXPECT_STREQ(list[0], "a");
    EXPECT_STREQ(list[1], "Labels, 3 x 7");
    EXPECT_STREQ(list[2], "f");
    EXPECT_STREQ(list[3], "i");
    CTextFormPrintData fresh;
    fresh.Reset();
    ASSERT_TRUE(DecodeStringList(fresh.GetSettingsString(), list, 10));
    EXPECT_EQ(list.GetSize(), 4);
    EXPECT_STREQ(list[1], "");
    EXPECT_STREQ(list[2], "t");
    EXPECT_STREQ(list[3], "t");
}

// ---- printing for animals ------------------------------------------------------------------

// A database as the program opens one: with its settings.
class CSettingsDoc : public CDatabaseDoc {
public:
    CSettingsDoc() { m_pSettings = std::make_unique<CDocSettings>(); }
};

// A text form of the text, title and line length given.
CString MakeTextForm(const char* text, int lineLength, const char* title = "<Name>")
{
    CTextForm form;
    form.m_settings.m_strTitle = title;
    form.m_settings.m_nMaxLineLength = lineLength;
    form.m_strText = text;
    return form.GetSettingsString();
}

// Answers the program's next message box and keeps its text.
void AnswerBox(VlDialogScript& script, int answer, std::vector<std::string>& texts)
{
    script.OnDialog([answer, &texts](CDialog* dlg) {
        auto* box = dynamic_cast<CMyMessageBoxDlg*>(dlg);
        ASSERT_NE(box, nullptr);
        texts.push_back(box->m_strText.GetString());
        box->EndDialog(answer);
    });
}

class TextFormPrintTest : public PrintingTest {
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        VlEnsureGuiEngine();
        m_previousFactory = SetFormListFactory(MakeRegisterFormList);
        m_contacts.Attach(&m_doc, &testtype::Table(), m_doc.AddRegister(&m_contacts));
        m_reg.Attach(&m_doc, &GetAnimalFieldTable(), m_doc.AddRegister(&m_reg));
        m_reg.m_nHighWater = 1000;
        m_doc.GetTextStyles().SetAt("Text Form", "Courier New,10,FixedWidth", -1);
        m_doc.GetPrinterPaperConfigs().SetAt("PDF A4", PdfA4().GetSettingsString(), 53);
        const DWORD oak = Add("Fernhill Oak");
        const DWORD rowan = Add("Kestrel Rowan");
        m_records = {Add("Ashgrove Bramble", oak), Add("Ashgrove Sorrel", rowan), Add("Brackenhill Tansy", oak)};
        m_folder = TempPath("text-form-print");
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override
    {
        m_reg.Reset();
        m_contacts.Reset();
        SetFormListFactory(m_previousFactory);
        std::filesystem::remove_all(m_folder);
        PrintingTest::TearDown();
    }
    DWORD Add(const char* name, DWORD father = CRecord::kNoRecord)
    {
        m_doc.BeginChanges(++m_stamp);
        CRecord* r = m_reg.AddRecord(nullptr, nullptr, 0, nullptr);
        EXPECT_TRUE(r);
        r->SetTextField(kAnimalFieldName, name);
        if (father != CRecord::kNoRecord)
            r->SetLink(kAnimalFieldFather, father);
        const DWORD n = DWORD(r->m_nRecordNumber);
        m_reg.ApplyRecordChange(r);
        m_doc.CommitChanges(TRUE, nullptr);
        return n;
    }
    // The dialog over the records, its form read and its printer opened on the PDF
    // configuration, printing into the file.
    std::unique_ptr<CPrintTextFormDlg> MakeDialog(const CString& form, const std::vector<DWORD>& records,
                                                  const std::string& pdf)
    {
        m_scopeRecords.RemoveAll();
        for (DWORD n : records)
            m_scopeRecords.Add(n);
        auto dlg = std::make_unique<CPrintTextFormDlg>(&m_reg, nullptr, "Parentage", form, nullptr,
                                                       LONG(records[0]), CRecordScope::kCurrent);
        dlg->m_scope = CRecordScope(&m_reg, &m_scopeRecords);
        dlg->m_printData.m_strPrinterConfig = "PDF A4";
        EXPECT_TRUE(dlg->LoadForm());
        EXPECT_TRUE(dlg->InitPrinter(FALSE));
        if (dlg->m_pPrinter)
            dlg->m_pPrinter->m_strOutputPath = pdf.c_str();
        return dlg;
    }
    std::string Pdf(const char* name) const { return m_folder + "/" + name + ".pdf"; }
    static bool HasPdfToText() { return !VlFindProgram("pdftotext").IsEmpty(); }

    // The kinds the database's lists are made with: before the database below is.
    struct Kinds {
        Kinds()
        {
            static const bool registered = [] {
                InstallDefaultVocabulary();
                RegisterAnimalKind();
                InstallPrinterPaperConfigs();
                return true;
            }();
            (void)registered;
        }
    } m_kinds;
    testtype::ScopedTestServices m_services;
    FormListFactory m_previousFactory = nullptr;
    CSettingsDoc m_doc;
    CRecordRegister m_contacts;
    CRecordRegister m_reg;
    DWORD m_stamp = 0;
    std::vector<DWORD> m_records;
    CRecordNumberArray m_scopeRecords;
    std::string m_folder;
};

// Three animals: a page each, the animal's name in the header, the text wrapped at 20
// characters between words and broken at the form's own CR LF, in the order of the scope.
TEST_F(TextFormPrintTest, EachAnimalGetsAPageWithItsTitleAndItsWrappedLines)
{
    if (!HasPdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    const std::string pdf = Pdf("three");
    auto dlg = MakeDialog(MakeTextForm("<Name>, by <FatherName>\r\nBred at home", 20), m_records, pdf);
    ASSERT_TRUE(dlg->RunPrintJob());
    EXPECT_EQ(dlg->m_nRecordsPrinted, 3);
    EXPECT_EQ(dlg->m_nPagesOutput, 3);
    const std::vector<std::string> pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 3u);
    // "Ashgrove Bramble, by" is exactly 20 characters: the father's name starts the next line.
    const Texts expected[3] = {{"Ashgrove Bramble", "Ashgrove Bramble, by\nFernhill Oak\nBred at home"},
                               {"Ashgrove Sorrel", "Ashgrove Sorrel, by\nKestrel Rowan\nBred at home"},
                               {"Brackenhill Tansy", "Brackenhill Tansy,\nby Fernhill Oak\nBred at home"}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        for (const std::string& text : expected[i])
            EXPECT_NE(pages[i].find(text), std::string::npos) << pages[i];
        // The footer: the page number, counted on through the records.
        EXPECT_NE(pages[i].find("\n" + std::to_string(i + 1) + "\n"), std::string::npos) << pages[i];
        // No line break of the form's text shows as a character.
        EXPECT_EQ(pages[i].find('\r'), std::string::npos);
    }
    EXPECT_EQ(pages[1].find("Bramble"), std::string::npos) << pages[1];
}

// A line wider than the paper: the question names the count and asks; Yes prints the line
// cut where the page ends, No stops the print with the record under way.
TEST_F(TextFormPrintTest, LinesTooWideForThePageAreCountedAndCutAfterYes)
{
    if (!HasPdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    const std::string wide(200, 'x');
    const std::string pdf = Pdf("wide");
    auto dlg = MakeDialog(MakeTextForm((wide + "\r\nshort\r\n" + wide).c_str(), 0), {m_records[0]}, pdf);
    VlDialogScript script;
    std::vector<std::string> asked;
    AnswerBox(script, IDYES, asked);
    ASSERT_TRUE(dlg->RunPrintJob());
    EXPECT_TRUE(script.Done());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].rfind("2 line(s) are too long for the available page width.", 0), 0u) << asked[0];
    EXPECT_NE(asked[0].find("Do you want to continue printing the form anyway?"), std::string::npos);
    EXPECT_EQ(dlg->m_nTooWideLines, 2);
    const std::vector<std::string> pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 1u);
    // Courier New at 10 points is 6 points a character: 50 dots at 600 dpi. The cut line
    // reaches the right edge and the character the edge runs through, no further.
    const int width = dlg->m_rectBody.Width();
    std::size_t at = pages[0].find('x');
    ASSERT_NE(at, std::string::npos);
    const std::size_t printed = pages[0].find_first_not_of('x', at) - at;
    EXPECT_LT(printed, 200u);
    EXPECT_GE(int(printed) * 50, width);
    EXPECT_LE((int(printed) - 1) * 50, width);
    EXPECT_NE(pages[0].find("short"), std::string::npos);
}

TEST_F(TextFormPrintTest, NoForTheSecondAnimalStopsThePrintAsCancelled)
{
    const std::string pdf = Pdf("stopped");
    const DWORD longName = Add(std::string(120, 'N').c_str());
    auto dlg = MakeDialog(MakeTextForm("<Name>, by <FatherName>", 0), {m_records[0], longName, m_records[1]}, pdf);
    VlDialogScript script;
    std::vector<std::string> asked;
    AnswerBox(script, IDNO, asked);
    EXPECT_FALSE(dlg->RunPrintJob());
    EXPECT_TRUE(script.Done());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].rfind("1 line(s) are too long", 0), 0u) << asked[0];
    EXPECT_EQ(dlg->m_nRecordsPrinted, 1);
    EXPECT_TRUE(dlg->m_bAborted);
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

// A file printer writes a file a record: with several records each name carries the
// record's number in the print; one record keeps the plain name.
TEST_F(TextFormPrintTest, PageFilesOfSeveralAnimalsAreNumbered)
{
    struct Case {
        std::size_t records;
        Texts files;
    } const cases[] = {{1, {"card.png"}}, {3, {"card_1.png", "card_2.png", "card_3.png"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records);
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        auto dlg = MakeDialog(MakeTextForm("<Name>", 80),
                              std::vector<DWORD>(m_records.begin(), m_records.begin() + long(c.records)),
                              Pdf("unused"));
        ASSERT_NE(dlg->m_pPrinter, nullptr);
        CPrinterDevice file;
        CString error;
        const CString name = (m_folder + "/card.png").c_str();
        file.Open(error, *dlg->m_pPrinter, name, GetFileTypeFromExtension(name), 0, 4, TRUE, RGB(255, 255, 255));
        ASSERT_TRUE(error.IsEmpty()) << error.GetString();
        ASSERT_TRUE(dlg->Run(&m_doc.GetTextStyles().m_settings, nullptr, &file, 1, "cards", "<Name>", "", "", "",
                             kPrintAllowLabels, int(c.records)));
        Texts found;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, c.files);
    }
}

// The header's room: a form without a title has none; a title that comes out empty for
// an animal keeps its room but prints nothing in it.
TEST_F(TextFormPrintTest, OnlyAFormWithATitleReservesTheHeader)
{
    if (!HasPdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    int tops[2] = {};
    for (int titled = 0; titled < 2; ++titled) {
        const std::string pdf = Pdf(titled ? "titled" : "untitled");
        auto dlg = MakeDialog(MakeTextForm("Body line", 80, titled ? "<RegNo>" : ""), {m_records[0]}, pdf);
        dlg->m_printData.m_nPageNumbers = dlg->m_printData.m_nDateTime = 0;
        ASSERT_TRUE(dlg->RunPrintJob());
        tops[titled] = dlg->m_rectBody.top - dlg->m_rectLabelPrintArea.top;
        const std::vector<std::string> pages = PdfPages(pdf);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0].find_first_not_of(" \n"), pages[0].find("Body line")) << pages[0];
    }
    EXPECT_EQ(tops[0], 0);
    EXPECT_GT(tops[1], 0);
}

// ---- the dialog ----------------------------------------------------------------------------

// As the user sees it: the form's name, the stored configuration with its printer, both
// flags on by default; two copies of two animals make four pages numbered 1, 2 and again
// 1, 2; the choices are stored for the record type and the user's own form is remembered.
TEST_F(TextFormPrintTest, DialogPrintsTheCopiesAndKeepsTheChoices)
{
    if (!HasPdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    CFormList* forms = GetRegisterFormList(m_reg, 1, TRUE);
    ASSERT_NE(forms, nullptr);
    forms->Refresh();
    const CString form = MakeTextForm("<Name>, by <FatherName>", 80);
    forms->SetAt("Parentage", form, 0);
    CTextFormPrintData stored;
    stored.m_strPrinterConfig = "PDF A4";
    m_doc.GetSettings()->SetTextFormPrintData(int(m_reg.m_nIndex), stored.GetSettingsString());

    const std::string pdf = Pdf("copies");
    m_scopeRecords.RemoveAll();
    m_scopeRecords.Add(m_records[0]);
    m_scopeRecords.Add(m_records[2]);
    CPrintTextFormDlg dlg(&m_reg, nullptr, "Parentage", form, nullptr, LONG(m_records[0]), CRecordScope::kCurrent);
    dlg.m_scope = CRecordScope(&m_reg, &m_scopeRecords);
    std::map<int, CString> shown;
    BOOL pages = FALSE, date = FALSE, okEnabled = FALSE;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        for (int id : {IDC_OUTPUT_TITLE, IDC_TEXT_PRINT_PRINTER, IDC_TEXT_PRINT_PAPER_SIZE})
            shown[id] = GetText(d, id);
        shown[IDC_TEXT_PRINT_CONFIG] = static_cast<CPrintTextFormDlg*>(d)->m_configChooser.GetSelectedName();
        pages = d->IsDlgButtonChecked(IDC_TEXT_PRINT_PAGE_NUMBERS);
        date = d->IsDlgButtonChecked(IDC_TEXT_PRINT_DATE);
        okEnabled = d->GetDlgItem(IDOK)->IsWindowEnabled();
        auto* print = static_cast<CPrintTextFormDlg*>(d);
        ASSERT_NE(print->m_pPrinter, nullptr);
        print->m_pPrinter->m_strOutputPath = pdf.c_str();
        SetText(d, IDC_OUTPUT_COPIES, "2");
        d->CheckDlgButton(IDC_TEXT_PRINT_DATE, 0);
        Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_STREQ(shown[IDC_OUTPUT_TITLE], "Parentage");
    EXPECT_STREQ(shown[IDC_TEXT_PRINT_CONFIG], "PDF A4");
    EXPECT_STREQ(shown[IDC_TEXT_PRINT_PRINTER], "PDF on FILE:");
    EXPECT_FALSE(shown[IDC_TEXT_PRINT_PAPER_SIZE].IsEmpty());
    EXPECT_TRUE(pages);
    EXPECT_TRUE(date);
    EXPECT_TRUE(okEnabled);
    EXPECT_EQ(dlg.m_nPagesOutput, 4);
    const std::vector<std::string> printed = PdfPages(pdf);
    ASSERT_EQ(printed.size(), 4u);
    const char* numbers[4] = {"1", "2", "1", "2"};
    const char* names[4] = {"Ashgrove Bramble, by", "Brackenhill Tansy, by", "Ashgrove Bramble, by",
                            "Brackenhill Tansy, by"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NE(printed[i].find(names[i]), std::string::npos) << printed[i];
        EXPECT_NE(printed[i].find(std::string("\n") + numbers[i] + "\n"), std::string::npos) << printed[i];
    }
    CTextFormPrintData kept;
    kept.SetFromSettingsString(m_doc.GetSettings()->GetTextFormPrintData(int(m_reg.m_nIndex)));
    EXPECT_STREQ(kept.m_strPrinterConfig, "PDF A4");
    EXPECT_EQ(kept.m_nPageNumbers, 1);
    EXPECT_EQ(kept.m_nDateTime, 0);
    CRecentList* recent = m_doc.GetSettings()->GetTextFormPrintList(int(m_reg.m_nIndex));
    ASSERT_NE(recent, nullptr);
    ASSERT_EQ(recent->GetCount(), 1);
    EXPECT_STREQ(recent->GetAt(0), "Parentage");
}

// With no configuration chosen before, the dialog starts on the default portrait one.
TEST_F(TextFormPrintTest, TheFirstPrintStartsOnTheDefaultPortraitConfiguration)
{
    CPrintTextFormDlg without(&m_reg, nullptr, "Parentage", MakeTextForm("<Name>", 80), nullptr, LONG(m_records[0]),
                              CRecordScope::kCurrent);
    EXPECT_STREQ(without.m_printData.m_strPrinterConfig, "");
    m_doc.GetPrinterPaperConfigs().SetAt("Default-Portrait", PdfA4().GetSettingsString(), 53);
    CPrintTextFormDlg with(&m_reg, nullptr, "Parentage", MakeTextForm("<Name>", 80), nullptr, LONG(m_records[0]),
                           CRecordScope::kCurrent);
    EXPECT_STREQ(with.m_printData.m_strPrinterConfig, "Default-Portrait");
    EXPECT_EQ(with.m_printData.m_nPageNumbers, 1);
    EXPECT_EQ(with.m_printData.m_nDateTime, 1);
}

// A form that does not read closes the dialog at once with 3. A configuration the database
// lacks is named, leaves no printer behind, and greys Print.
TEST_F(TextFormPrintTest, DialogReportsAnUnreadableFormAndAMissingPrinter)
{
    {
        CPrintTextFormDlg dlg(&m_reg, nullptr, "Broken", "b,garbage", nullptr, LONG(m_records[0]),
                              CRecordScope::kCurrent);
        VlDialogScript script;
        std::vector<std::string> texts;
        AnswerBox(script, IDOK, texts);
        EXPECT_EQ(dlg.DoModal(), kPrintTextFormUnreadable);
        EXPECT_TRUE(script.Done());
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].rfind("Invalid form data for 'Broken'", 0), 0u) << texts[0];
    }
    {
        // Outside the dialog: the stored name is the one looked up.
        auto dlg = MakeDialog(MakeTextForm("<Name>", 80), {m_records[0]}, Pdf("none"));
        ASSERT_NE(dlg->m_pPrinter, nullptr);
        dlg->m_printData.m_strPrinterConfig = "Nowhere";
        VlDialogScript script;
        std::vector<std::string> texts;
        AnswerBox(script, IDOK, texts);
        EXPECT_FALSE(dlg->InitPrinter(FALSE));
        EXPECT_EQ(dlg->m_pPrinter, nullptr);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].rfind("Invalid printer 'Nowhere'", 0), 0u) << texts[0];
    }
    CTextFormPrintData stored;
    stored.m_strPrinterConfig = "PDF A4";
    m_doc.GetSettings()->SetTextFormPrintData(int(m_reg.m_nIndex), stored.GetSettingsString());
    CPrintTextFormDlg dlg(&m_reg, nullptr, "Parentage", MakeTextForm("<Name>", 80), nullptr, LONG(m_records[0]),
                          CRecordScope::kCurrent);
    VlDialogScript script;
    std::vector<std::string> texts;
    BOOL okBefore = FALSE, okAfter = TRUE;
    CString printer = "unset";
    script.OnDialog([&](CDialog* d) {
        okBefore = d->GetDlgItem(IDOK)->IsWindowEnabled();
        // The configuration is deleted while the dialog shows it; choosing it again finds
        // it gone.
        m_doc.GetPrinterPaperConfigs().RemoveItem("PDF A4");
        CWnd* combo = d->GetDlgItem(IDC_TEXT_PRINT_CONFIG);
        d->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TEXT_PRINT_CONFIG, CBN_SELCHANGE), LPARAM(combo->m_hWnd));
        okAfter = d->GetDlgItem(IDOK)->IsWindowEnabled();
        printer = GetText(d, IDC_TEXT_PRINT_PRINTER);
        EXPECT_EQ(static_cast<CPrintTextFormDlg*>(d)->m_pPrinter, nullptr);
        Click(d, IDCANCEL);
    });
    AnswerBox(script, IDOK, texts);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(okBefore);
    EXPECT_FALSE(okAfter);
    EXPECT_STREQ(printer, "");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].rfind("Invalid printer 'PDF A4'", 0), 0u) << texts[0];
}

// Form > Print of a record list: with text forms in the record type's forms list the user
// picks the form first, and a text form opens its own Print Form dialog on the records.
TEST_F(TextFormPrintTest, FormPrintOffersTheTextFormsAndOpensTheirDialog)
{
    CFormList* forms = GetRegisterFormList(m_reg, 1, TRUE);
    ASSERT_NE(forms, nullptr);
    forms->Refresh();
    forms->SetAt("Parentage", MakeTextForm("<Name>, by <FatherName>", 80), 0);
    CRecordIndex index(&m_reg, testindex::CTextOrder(kAnimalFieldName), testindex::CEveryRecord());
    std::vector<std::string> offered;
    CString caption, formShown;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        auto* select = dynamic_cast<CSingleItemSelectDlg*>(d);
        ASSERT_NE(select, nullptr);
        for (int i = 0; i < select->m_saItems.GetSize(); ++i)
            offered.emplace_back(select->m_saItems[i].GetString());
        const int at = select->m_list.FindStringExact(-1, "Parentage (text form)");
        ASSERT_GE(at, 0);
        select->m_list.SetCurSel(at);
        Click(d, IDOK);
    });
    script.OnDialog([&](CDialog* d) {
        d->GetWindowText(caption);
        formShown = GetText(d, IDC_OUTPUT_TITLE);
        EXPECT_NE(dynamic_cast<CPrintTextFormDlg*>(d), nullptr);
        Click(d, IDCANCEL);
    });
    PrintFormFromList(nullptr, &index, LONG(m_records[0]));
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_NE(std::find(offered.begin(), offered.end(), "Parentage (text form)"), offered.end());
    // The record type's built-in text forms are not offered: only the user's own.
    for (const std::string& entry : offered)
        if (entry.find("(text form)") != std::string::npos) {
            EXPECT_EQ(entry, "Parentage (text form)");
        }
    EXPECT_STREQ(caption, "Print Form - Vivezuds"); // the record type, as the document form print says
    EXPECT_STREQ(formShown, "Parentage");
}

} // namespace
