// Printing reports of vivezuds to the PDF printer and reading them back: headings, group
// headers with their counts, every animal once, column pages, the question before them,
// and damaged or missing layouts reported by name; the hint of the dialog's layout box.
#include "reports/printing/print_report_dlg.h"

#include "animals/animal_record.h"
#include "core/text/compact_list.h"
#include "database/document/database_doc.h"
#include "database/document/register_parts.h"
#include "platform/menus/menu.h"
#include "platform/testing/testing_dialogs.h"
#include "records/common/record_output.h"
#include "records/common/record_scope.h"
#include "reports/layouts/report_layout_list.h"
#include "reports/reports_install.h"
#include "store/indexes/column_def.h"
#include "store/records/record.h"
#include "store/records/record_number_array.h"
#include "store/registers/record_register.h"
#include "tests/forms/printing/printing_fixture.h"
#include "tests/pedigree_reports/scoped_vocabulary.h"
#include "tests/store/support/test_record_type.h"
#include "ui/messages/message_functions.h"
#include "ui/windows/hint_manager.h"
#include "ui/windows/my_dialog.h"
#include "values/terms_service.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// One message box the printing code asked for, with its style flags, kept so that a test can check
// what the user was told and how often.
struct Shown {
    std::string text;
    UINT style;
};
// Filled by Capture in the order of asking. It outlives a single test, so SetUp empties it; a test
// that prints more than once clears it in between to count the boxes of each print alone.
std::vector<Shown> g_shown;
// The answer Capture gives to questions. SetUp puts it back to yes, so a refusal in one test does
// not reach the next.
int g_answer = IDYES;

// Takes the place of the message box for the length of a test, so that no print waits for a user.
// A null text is recorded as empty, since a std::string cannot be made from null.
int Capture(const char* text, const char*, UINT style, UINT, UINT, UINT, const char*)
{
    g_shown.push_back({text ? text : "", style});
    // The low four bits of the style hold the set of buttons. Icon and default-button flags lie
    // above them and have to be masked off, or a question with an icon would not be seen as one
    // and would get IDOK.
    return (style & 0xF) == MB_YESNO || (style & 0xF) == MB_YESNOCANCEL ? g_answer : IDOK;
}

// Installed as the layout list factory in SetUp; the cast in Layouts relies on the list being of
// this class.
std::unique_ptr<CRecordTypeItemList> MakeList()
{
    return std::make_unique<CReportLayoutList>();
}

// Encodes whatever elements it is given, so a test can also build a list that decodes well but has
// the wrong shape for a column.
CString List(std::vector<CString> items)
{
    CStringArray list;
    for (const CString& item : items)
        list.Add(item);
    return EncodeStringList(list);
}

// Settings string of a column or of a group level, which share one format; the width is in inches.
// With an empty field name the output string supplies the text, and a field name in angle brackets
// in it is replaced by the animal's value.
CString Column(const char* name, double width, const char* label = "", const char* output = "")
{
    CReportLayoutOutputField column;
    column.m_strFieldName = name;
    column.m_strLabel = label;
    column.m_strOutputString = output;
    column.m_width.FromDouble(width);
    return column.GetSettingsString();
}

// Counts occurrences that do not overlap, as the search resumes behind each hit. The text sought
// must not be empty: the search would then find the same place for ever.
std::size_t Count(const std::string& text, const std::string& what)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++count;
    return count;
}

// A form feed ends each page of pdftotext's output, so a text with three of them gives three
// pages. What follows the last one is dropped, and a text without any gives no pages at all.
std::vector<std::string> Pages(const std::string& text)
{
    std::vector<std::string> pages;
    std::size_t from = 0;
    for (std::size_t at = text.find('\f'); at != std::string::npos; at = text.find('\f', from)) {
        pages.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    return pages;
}

// An animal that keeps a running balance for the tests: each animal adds the length of its
// name, and the balance prints as "Total <n>".
class CBalanceAnimal : public CAnimalRecord {
public:
    // The one kind of balance here is number 0, so the methods below ignore the kind they are
    // passed.
    int GetMaxBalanceKind() const override { return 0; }
    // The state travels as bare bytes of this size. The methods below move it with memcpy, as a
    // byte buffer need not be aligned for a long long.
    int GetBalanceStateSize() const override { return int(sizeof(long long)); }
    // The first record of a run sets the state outright instead of adding to it, so whatever the
    // buffer held before has no effect.
    void StartBalance(int, BYTE* state, CRecordRegister* reg, LONG n) override
    {
        const long long amount = Amount(reg, n);
        std::memcpy(state, &amount, sizeof amount);
    }
    // Reads the state of the record before and writes the new one through another pointer: after
    // Hesper's 6, Marra's 5 makes 11.
    void AddToBalance(int, const BYTE* previous, BYTE* state, CRecordRegister* reg, LONG n) override
    {
        long long total = 0;
        std::memcpy(&total, previous, sizeof total);
        total += Amount(reg, n);
        std::memcpy(state, &total, sizeof total);
    }
    CString GetBalanceHeading(int) const override { return "Running"; }
    CString FormatBalance(int, const BYTE* state, CRecordRegister*) const override
    {
        long long total = 0;
        std::memcpy(&total, state, sizeof total);
        CString text;
        text.Format("Total %lld", total);
        return text;
    }

private:
    // A record that cannot be fetched counts as 0, so the total carries on past it.
    static long long Amount(CRecordRegister* reg, LONG n)
    {
        CRecord* record = reg->GetRecord(n);
        return record ? record->GetFieldText(kAnimalFieldName).GetLength() : 0;
    }
};

// Gives each test a document with one register of animals, the text styles and paper configuration
// a print needs, and message boxes diverted to Capture. A test adds animals, stores a layout under
// a name, prints it to a PDF and examines the text that comes back.
class ReportPrintingTest : public PrintingTest {
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        m_vocabulary = std::make_unique<ScopedDefaultVocabulary>();
        // The kind is registered for the whole process while SetUp runs for every test; the
        // static's initialiser runs only the first time.
        static const bool registered = [] {
            RegisterAnimalKind();
            return true;
        }();
        (void)registered;
        // Both hooks are global, so the previous ones are kept and put back in TearDown for the
        // other tests of the program.
        m_previousFactory = SetReportLayoutListFactory(&MakeList);
        m_previousProc = SetPromptMessageBoxProc(&Capture);
        g_shown.clear();
        g_answer = IDYES;
        m_reg.Attach(&m_doc, &GetAnimalFieldTable(), m_doc.AddRegister(&m_reg));
        m_reg.m_nHighWater = 1000;
        for (const char* style : {"Default", "Report Text", "Report Column Headers", "Report Group Header",
                                  "Print Header", "Print Footer"})
            m_doc.GetTextStyles().SetAt(style, "Arial,10,Normal", -1);
        // MakeLayout names this configuration in its layouts, so the two spellings must agree.
        m_doc.GetPrinterPaperConfigs().SetAt("PDF A4", PdfA4().GetSettingsString(), kPrinterPaperConfigIndex);
    }
    void TearDown() override
    {
        SetPromptMessageBoxProc(m_previousProc);
        SetReportLayoutListFactory(m_previousFactory);
        m_reg.Reset();
        PrintingTest::TearDown();
        // Let go only after the register is reset and the base fixture torn down, so that both
        // still run with the vocabulary in place.
        m_vocabulary.reset();
    }

    // Adds one animal in a change of its own, under a new stamp, and returns its record number. A
    // null tattoo or a birth year of 0 leaves the field unset, which is how a test gets an animal
    // for the group without a value.
    DWORD Add(const char* name, LONG sex, const char* tattoo = nullptr, int born = 0)
    {
        m_doc.BeginChanges(++m_stamp);
        CRecord* r = m_reg.AddRecord(nullptr, nullptr, 0, nullptr);
        EXPECT_TRUE(r);
        r->SetTextField(kAnimalFieldName, name);
        r->SetFlagField(kAnimalFieldSex, sex);
        if (tattoo)
            r->SetTextField(kAnimalFieldTattoo, tattoo);
        if (born)
            r->SetDate(kAnimalFieldDateOfBirth, DateValue(born, 5, 17));
        // Taken before the record is handed to ApplyRecordChange, after which r is not used again.
        const DWORD n = DWORD(r->m_nRecordNumber);
        m_reg.ApplyRecordChange(r);
        m_doc.CommitChanges(TRUE, nullptr);
        // The order of adding is the record order the tests expect, since Print uses this array as
        // its scope.
        m_numbers.Add(n);
        return n;
    }

    // The cast is to a reference, so a list of another class throws here instead of showing up
    // later as a layout that cannot be found.
    CReportLayoutList& Layouts()
    {
        return dynamic_cast<CReportLayoutList&>(
            CRegisterItemLists::Of(m_reg).GetList(CRegisterItemLists::ReportLayouts));
    }

    // The layout is stored as its settings string, so each print also reads back what
    // GetSettingsString wrote.
    void Store(const char* name, const CReportLayout& layout) { Layouts().SetAt(name, layout.GetSettingsString(), 50); }

    // Takes settings strings instead of column objects, which lets a test slip in one that cannot
    // be read. What is not set keeps the layout's default, including the balance column, which a
    // test has to switch off if it wants none.
    CReportLayout MakeLayout(std::vector<CString> columns, std::vector<CString> groups = {})
    {
        CReportLayout layout;
        layout.m_strPrinterConfig = "PDF A4";
        for (const CString& c : columns)
            layout.m_columns.Add(c);
        for (const CString& g : groups)
            layout.m_groups.Add(g);
        return layout;
    }

    // Prints the stored layout over every animal added, in order; the PDF's text, or
    // empty when the print did not run.
    std::string Print(const char* layoutName, int copies = 1, const char* title = "")
    {
        // The dialog is never shown. It gets no index and record 0, and what a user would choose
        // in it, the scope, the copies and the title, is set on its members directly.
        CPrintReportDlg dialog(nullptr, 0, CRecordScope::kDefault);
        dialog.m_pRegister = &m_reg;
        dialog.m_scope = CRecordScope(&m_reg, &m_numbers);
        dialog.m_nCopies = copies;
        dialog.m_settings.m_strTitle = title;
        // Done before a device is acquired, so a layout that fails to load leaves nothing to
        // release.
        if (!dialog.LoadLayout(layoutName))
            return "";
        CString error;
        CPrinterDevice* device = AcquirePrinterDevice(&m_doc, PdfA4(), 0, error);
        EXPECT_NE(device, nullptr) << error.GetString();
        if (!device)
            return "";
        // The running number gives each print of a test a file of its own, so a later print cannot
        // be mistaken for an earlier one.
        const std::string pdf = TempPath(std::string("report-") + std::to_string(++m_prints) + ".pdf");
        device->m_strOutputPath = pdf.c_str();
        const BOOL printed = dialog.PrintReport(device);
        // Released before the result is looked at, so a print that was refused gives the device
        // back too.
        ReleasePrinterDevice(device);
        // The device is gone by now; a pointer left in the dialog would dangle.
        EXPECT_EQ(dialog.m_pDevice, nullptr);
        if (!printed)
            return "";
        return PdfText(pdf);
    }

    // Asked after the print has run: without the program a test still exercises the printing and
    // skips only the checks that need the text.
    bool HavePdfToText() const { return !VlFindProgram("pdftotext").IsEmpty(); }

    // Declared ahead of the document and the register, so it is constructed before them and
    // destroyed after them.
    testtype::ScopedTestServices m_services;
    std::unique_ptr<ScopedDefaultVocabulary> m_vocabulary;
    ReportLayoutListFactory m_previousFactory = nullptr;
    PromptMessageBoxProc m_previousProc = nullptr;
    CDatabaseDoc m_doc;
    CRecordRegister m_reg;
    CRecordNumberArray m_numbers;
    DWORD m_stamp = 0;
    int m_prints = 0;
};

TEST_F(ReportPrintingTest, AGroupedReportPrintsHeadingsGroupsCountsAndEveryAnimalOnce)
{
    // The male animal goes in first, so a report left in record order would show his group on top
    // and fail the order check below.
    Add("Quillon", kSexMale, nullptr, 2019);
    Add("Hesper", kSexFemale, nullptr, 2020);
    Add("Marra", kSexFemale, nullptr, 2021);
    // The third column has no field: Note is its heading, and its text is made from the output
    // string for each animal.
    Store("By sex", MakeLayout({Column("Name", 1.5), Column("DateOfBirth", 1.0), Column("", 1.5, "Note",
                                                                                      "Called <Sex>")},
                               {Column("Sex", 1.0)}));
    const std::string text = Print("By sex", 1, "Vivezuds");
    if (!HavePdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    ASSERT_FALSE(text.empty());
    for (const char* name : {"Quillon", "Hesper", "Marra"})
        EXPECT_EQ(Count(text, name), 1U) << name << " in\n" << text;
    // Female before Male, each with its count; the headings above each group's rows.
    const std::size_t female = text.find("Sex=Female"), male = text.find("Sex=Male");
    ASSERT_NE(female, std::string::npos) << text;
    ASSERT_NE(male, std::string::npos) << text;
    EXPECT_LT(female, male);
    EXPECT_NE(text.find("2 records", female), std::string::npos) << text;
    EXPECT_NE(text.find("1 record", male), std::string::npos) << text;
    EXPECT_EQ(Count(text, "Note"), 2U) << text;
    // This column was given no label, so its heading comes from the field itself, with the words
    // set apart.
    EXPECT_EQ(Count(text, "Date Of Birth"), 2U) << text;
    // The custom column's text, with the animal's own value in it.
    EXPECT_EQ(Count(text, "Called Female"), 2U) << text;
    EXPECT_EQ(Count(text, "Called Male"), 1U) << text;
    EXPECT_NE(text.find("Vivezuds"), std::string::npos) << text;
    // Hesper and Marra print under the female header, Quillon under the male one.
    EXPECT_LT(text.find("Hesper"), male);
    EXPECT_LT(text.find("Marra"), male);
    EXPECT_GT(text.find("Quillon"), male);
}

TEST_F(ReportPrintingTest, TheGroupWithoutAValueComesLastAndReadsUnspecified)
{
    // The tattoos differ in the case of their letter. By byte values T-2 would come before t-1;
    // without case the digit decides and t-1 leads.
    Add("Fennick", kSexMale, "T-2");
    Add("Ysolde", kSexFemale);
    Add("Brannoch", kSexMale, "t-1");
    Store("By tattoo", MakeLayout({Column("Name", 2.0)}, {Column("Tattoo", 1.0)}));
    const std::string text = Print("By tattoo");
    if (!HavePdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    // The headers are found by their ends, so the name the field prints under plays no part here.
    const std::size_t first = text.find("=t-1"), second = text.find("=T-2"), none = text.find(" unspecified");
    ASSERT_NE(first, std::string::npos) << text;
    ASSERT_NE(second, std::string::npos) << text;
    ASSERT_NE(none, std::string::npos) << text;
    EXPECT_LT(first, second);
    EXPECT_LT(second, none);
    EXPECT_GT(text.find("Ysolde"), none);
}

// Records of five groups taken turn about: each group's heading, its count, then its own
// animals in record order, before the next group's heading; the groups in the order of
// their values, the one without a value last.
TEST_F(ReportPrintingTest, InterleavedGroupsEachPrintTheirOwnAnimalsInRecordOrder)
{
    const char* tattoos[] = {"B-2", "A-1", "D-4", nullptr, "C-3"};
    // Twenty-three is no multiple of five, so the groups differ in size: three have 5 animals and
    // two have 4, and a count taken from the wrong group can show.
    for (int i = 0; i < 23; ++i) {
        char name[32];
        // Two digits keep the names apart: unpadded, Vivezud 2 would also be found inside Vivezud
        // 20 to Vivezud 23 and counted there.
        std::snprintf(name, sizeof name, "Vivezud %02d", i + 1);
        Add(name, i % 2 ? kSexFemale : kSexMale, tattoos[i % 5]);
    }
    Store("By tattoo", MakeLayout({Column("Name", 2.0)}, {Column("Tattoo", 1.0)}));
    const std::string text = Print("By tattoo");
    if (!HavePdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    ASSERT_FALSE(text.empty());
    // Worked out by hand: animal k (from 1) has the tattoo of (k - 1) % 5.
    struct Group {
        const char* heading;
        const char* count;
        std::vector<int> animals;
    };
    const Group groups[] = {
        {"Tattoo/Tag=A-1", "5 records", {2, 7, 12, 17, 22}},     {"Tattoo/Tag=B-2", "5 records", {1, 6, 11, 16, 21}},
        {"Tattoo/Tag=C-3", "4 records", {5, 10, 15, 20}},        {"Tattoo/Tag=D-4", "5 records", {3, 8, 13, 18, 23}},
        {"Tattoo/Tag unspecified", "4 records", {4, 9, 14, 19}},
    };
    // Moves only forward, from heading to count to each row. A row printed too early is not found
    // from here on, and one printed too late carries the position past the next heading, which is
    // then not found.
    std::size_t at = 0;
    for (const Group& group : groups) {
        at = text.find(group.heading, at);
        ASSERT_NE(at, std::string::npos) << group.heading << " in\n" << text;
        at = text.find(group.count, at);
        ASSERT_NE(at, std::string::npos) << group.count << " after " << group.heading << " in\n" << text;
        for (const int k : group.animals) {
            char name[32];
            std::snprintf(name, sizeof name, "Vivezud %02d", k);
            const std::size_t row = text.find(name, at);
            ASSERT_NE(row, std::string::npos) << name << " under " << group.heading << " in\n" << text;
            EXPECT_EQ(Count(text, name), 1U) << name;
            at = row;
        }
    }
}

// A report of many pages: every page carries its number in the footer, the last page
// too, and the column heading above its rows; every animal prints once.
TEST_F(ReportPrintingTest, ALongReportNumbersEveryPageAndHeadsEachPagesRows)
{
    constexpr int kAnimals = 150;
    for (int i = 0; i < kAnimals; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Vivezud %03d", i + 1);
        Add(name, kSexFemale);
    }
    Store("Names", MakeLayout({Column("Name", 2.0)}));
    const std::string text = Print("Names", 1, "Herd book");
    if (!HavePdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    const std::vector<std::string> pages = Pages(text);
    // At ten points a row an A4 page holds far fewer than 150 rows.
    ASSERT_GE(pages.size(), 3U) << text;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        // The page number stands on a line of its own.
        const std::string number = "\n" + std::to_string(p + 1) + "\n";
        // Line breaks are put round the page so that the number is also found when it is the
        // page's first or last line.
        EXPECT_NE(("\n" + pages[p] + "\n").find(number), std::string::npos) << "page " << p + 1 << ":\n" << pages[p];
        EXPECT_NE(pages[p].find("Herd book"), std::string::npos) << "page " << p + 1;
        // A missing heading gives npos, the largest value there is, so the comparison with the row
        // fails for it as well.
        const std::size_t heading = pages[p].find("Name"), row = pages[p].find("Vivezud");
        ASSERT_NE(row, std::string::npos) << "page " << p + 1 << ":\n" << pages[p];
        EXPECT_LT(heading, row) << "page " << p + 1 << ":\n" << pages[p];
    }
    // No page number beyond the last page.
    const std::string beyond = "\n" + std::to_string(pages.size() + 1) + "\n";
    EXPECT_EQ(("\n" + text + "\n").find(beyond), std::string::npos);
    for (int i = 0; i < kAnimals; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Vivezud %03d", i + 1);
        EXPECT_EQ(Count(text, name), 1U) << name;
    }
}

TEST_F(ReportPrintingTest, TooWideColumnsAskFirstAndGoOnASecondColumnPage)
{
    Add("Dunmore", kSexMale);
    Add("Wrenna", kSexFemale);
    // Five 2 in columns do not fit across A4.
    Store("Wide", MakeLayout({Column("Name", 2.0), Column("Sex", 2.0), Column("DateOfBirth", 2.0),
                              Column("RegNo", 2.0), Column("Tattoo", 2.0, "Last column")}));
    // Refused first: the print must stop after its one question, and Print then returns an empty
    // text.
    g_answer = IDNO;
    EXPECT_EQ(Print("Wide"), "");
    ASSERT_EQ(g_shown.size(), 1U);
    EXPECT_NE(g_shown[0].text.find("fit all the columns. Printing the report"), std::string::npos)
        << g_shown[0].text;
    EXPECT_EQ(g_shown[0].text.find("(this will necessitate"), std::string::npos);

    g_shown.clear();
    g_answer = IDYES;
    const std::string text = Print("Wide", 1, "Wide report");
    // One question covers the whole print, although it runs to two pages.
    ASSERT_EQ(g_shown.size(), 1U);
    if (!HavePdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    const std::vector<std::string> pages = Pages(text);
    ASSERT_EQ(pages.size(), 2U) << text;
    EXPECT_NE(pages[0].find("Dunmore"), std::string::npos);
    // The label of the fifth column serves as a mark: it may stand only on the page that column
    // spilled onto.
    EXPECT_EQ(pages[0].find("Last column"), std::string::npos);
    EXPECT_NE(pages[1].find("Last column"), std::string::npos) << pages[1];
    // The title heads only the first column page.
    EXPECT_NE(pages[0].find("Wide report"), std::string::npos);
    EXPECT_EQ(pages[1].find("Wide report"), std::string::npos);
}

// Rows over several pages, too wide for one: each page of rows prints first its left
// columns, then its right ones, and the right column page shows the same animals in the
// same order, the row that did not fit at a page's foot heading the next page on both.
TEST_F(ReportPrintingTest, EachPageOfRowsPrintsItsOwnAnimalsOnBothColumnPages)
{
    constexpr int kAnimals = 120;
    for (int i = 1; i <= kAnimals; ++i) {
        char name[32], tattoo[32];
        std::snprintf(name, sizeof name, "Vivezud %03d", i);
        // The name is in the first column and the tattoo in the last, and both carry the animal's
        // number, so the left and right pages can be compared by number alone.
        std::snprintf(tattoo, sizeof tattoo, "T-%03d", i);
        Add(name, i % 2 ? kSexMale : kSexFemale, tattoo);
    }
    Store("Wide", MakeLayout({Column("Name", 2.0), Column("Sex", 2.0), Column("DateOfBirth", 2.0),
                              Column("RegNo", 2.0), Column("Tattoo", 2.0, "Last column")}));
    const std::string text = Print("Wide");
    if (!HavePdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    // The three-digit numbers after a prefix, in the order the page reads.
    const auto numbers = [](const std::string& page, const std::string& prefix) {
        std::vector<int> found;
        for (std::size_t at = page.find(prefix); at != std::string::npos; at = page.find(prefix, at + 1)) {
            const std::string digits = page.substr(at + prefix.size(), 3);
            // Near the end of a page substr returns fewer than three characters, so the length is
            // tested before the digits are indexed. The casts are there because isdigit is not
            // defined for negative char values.
            if (digits.size() == 3 && std::isdigit(static_cast<unsigned char>(digits[0])) &&
                std::isdigit(static_cast<unsigned char>(digits[1])) &&
                std::isdigit(static_cast<unsigned char>(digits[2])))
                found.push_back(std::stoi(digits));
        }
        return found;
    };
    const std::vector<std::string> pages = Pages(text);
    // At ten points a row, 120 rows take more than two pages of rows, each printed twice.
    ASSERT_GE(pages.size(), 6U) << text;
    // The loop below takes pages two at a time, left then right; an odd number has to end the test
    // here, or the last step would read past the vector.
    ASSERT_EQ(pages.size() % 2, 0U) << text;
    // Runs on over all the left pages without starting again, so a row lost, repeated or moved at
    // a page break puts every later number out of step.
    int expected = 1;
    for (std::size_t p = 0; p < pages.size(); p += 2) {
        const std::vector<int> names = numbers(pages[p], "Vivezud "), tattoos = numbers(pages[p + 1], "T-");
        ASSERT_FALSE(names.empty()) << "page " << p + 1 << ":\n" << pages[p];
        for (const int n : names)
            EXPECT_EQ(n, expected++) << "page " << p + 1 << ":\n" << pages[p];
        // The whole lists are compared, so the right page has to begin and end with the same
        // animals as the left one.
        EXPECT_EQ(tattoos, names) << "page " << p + 2 << ":\n" << pages[p + 1];
        EXPECT_TRUE(numbers(pages[p], "T-").empty()) << "page " << p + 1;
        EXPECT_TRUE(numbers(pages[p + 1], "Vivezud ").empty()) << "page " << p + 2;
    }
    // One past the last animal; a smaller value means that rows are missing from the end, which
    // the loop itself would not notice.
    EXPECT_EQ(expected, kAnimals + 1);
}

TEST_F(ReportPrintingTest, MissingAndDamagedLayoutsAreReportedByName)
{
    Add("Liss", kSexFemale);
    // This text is no layout at all. The two layouts below can be read themselves but hold a
    // column or a group that cannot, and Nowhere in the loop is a name that was never stored.
    Layouts().SetAt("Broken", "b3:rubbish", 50);
    CReportLayout unreadableColumn = MakeLayout({Column("Name", 1.0), "not a column"});
    Store("Bad column", unreadableColumn);
    CReportLayout unreadableGroup = MakeLayout({Column("Name", 1.0)}, {List({"a", "x"})});
    Store("Bad group", unreadableGroup);
    for (const char* name : {"Broken", "Nowhere", "Bad column", "Bad group"}) {
        g_shown.clear();
        EXPECT_EQ(Print(name), "") << name;
        // Exactly one box: the fault is neither passed over in silence nor reported twice.
        ASSERT_EQ(g_shown.size(), 1U) << name;
        // Only the beginning of the message is compared, up to the quote that closes the name, so
        // what follows may be worded freely.
        const std::string expected = std::string("Invalid report layout '") + name + "'";
        EXPECT_EQ(g_shown[0].text.substr(0, expected.size()), expected);
    }
}

TEST_F(ReportPrintingTest, CopiesPrintTheWholeReportAgain)
{
    Add("Corvath", kSexMale);
    Store("Names", MakeLayout({Column("Name", 2.0)}));
    const std::string text = Print("Names", 3);
    if (!HavePdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_EQ(Count(text, "Corvath"), 3U) << text;
    // A single animal fills one page, so three pages mean that every copy starts on a fresh one.
    EXPECT_EQ(Pages(text).size(), 3U);
}

TEST_F(ReportPrintingTest, TheRunningBalanceRestartsWithEveryGroupAndEveryCopy)
{
    // The report gets its balance through the register's prototype, so the replacement goes in
    // before the first animal is added. The old object is deleted first because the assignment
    // overwrites the raw pointer to it.
    delete m_reg.m_pPrototype;
    m_reg.m_pPrototype = new CBalanceAnimal;
    Add("Hesper", kSexFemale);  // 6
    Add("Quillon", kSexMale);   // 7
    Add("Marra", kSexFemale);   // 5
    Store("Balance", MakeLayout({Column("Name", 2.0)}, {Column("Sex", 1.0)}));
    const std::string text = Print("Balance", 2);
    if (!HavePdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    // Two groups in each of two copies make four headings.
    EXPECT_EQ(Count(text, "Running"), 4U) << text;
    // Each copy runs 6 and 6 + 5 = 11 for the females, then starts again at 7 for the male.
    // Without a restart at the group he would print 18, and without one at the second copy these
    // figures would appear only once.
    EXPECT_EQ(Count(text, "Total 6"), 2U) << text;
    EXPECT_EQ(Count(text, "Total 11"), 2U) << text;
    EXPECT_EQ(Count(text, "Total 7"), 2U) << text;
    EXPECT_EQ(Count(text, "Total 18"), 0U) << text;

    // A layout that asks for no balance column prints none.
    CReportLayout plain = MakeLayout({Column("Name", 2.0)});
    // The register still has the balance prototype, so this setting alone has to keep the column
    // away.
    plain.m_nBalanceColumn = 0;
    Store("No balance", plain);
    const std::string without = Print("No balance");
    EXPECT_EQ(Count(without, "Total"), 0U) << without;
    // Shows that the report did print; an empty text would hold no Total either.
    EXPECT_EQ(Count(without, "Hesper"), 1U) << without;
}

} // namespace

namespace {

// The texts of the items of a title of the main menu, without their access-key marks.
std::vector<std::string> MainMenuItems(const char* title)
{
    std::vector<std::string> items;
    CMenu bar;
    // A menu that does not load gives an empty list, in which the caller's search for its command
    // fails.
    if (!bar.LoadMenu(103))
        return items;
    for (int i = 0; i < bar.GetMenuItemCount(); ++i) {
        CString text;
        bar.GetMenuString(UINT(i), text, MF_BYPOSITION);
        // The title is compared with its access-key mark still in it, so callers pass
        // "&Configure"; the mark is taken out of the items only. For any other title popup stays
        // null and the inner loop does not run.
        CMenu* popup = text == title ? bar.GetSubMenu(i) : nullptr;
        for (int j = 0; popup && j < popup->GetMenuItemCount(); ++j) {
            CString item;
            popup->GetMenuString(UINT(j), item, MF_BYPOSITION);
            item.Remove('&');
            items.push_back(item.GetString());
        }
    }
    return items;
}

// Print Report... of a record list: the hint of its layout box tells where the layouts are
// organised, and that menu really holds the command.
TEST_F(ReportPrintingTest, TheLayoutBoxSendsTheUserToTheMenuThatHoldsTheLayouts)
{
    InstallRegisterPartsPersistence();
    const DWORD quillon = Add("Quillon", kSexMale);
    // The report is started from an index, and front() on an empty list is undefined, so a
    // register without one gets an index over no columns.
    if (m_reg.m_indexes.empty())
        m_reg.CreateUniqueFieldsIndex(CColumnDefList());
    ASSERT_FALSE(m_reg.m_indexes.empty());
    InstallReports();
    std::string hint;
    VlDialogScript script;
    // Set up before the call that opens the dialog. The hint has to be read while the window
    // exists, and ending the dialog here lets PrintRecordReport return.
    script.OnDialog([&](CDialog* dialog) {
        ASSERT_NE(dynamic_cast<CPrintReportDlg*>(dialog), nullptr);
        CHintManager* hints = GetWindowHintSource(dialog);
        ASSERT_NE(hints, nullptr);
        hint = hints->GetHintById(dialog, IDC_REPORT_LAYOUT).GetString();
        dialog->EndDialog(IDCANCEL);
    });
    // What the list's Print Report runs.
    PrintRecordReport(nullptr, m_reg.m_indexes.front().get(), LONG(quillon), CRecordScope::kAutomatic);
    // Makes sure the dialog really came up; otherwise the hint would just be empty and the checks
    // below would point to the wrong cause.
    ASSERT_TRUE(script.Done());
    // The expected sentence goes through ExpandedTerms too, so that the word between tildes reads
    // as it does in the hint.
    const std::string where = ExpandedTerms("The list of standard report layouts may be ~customised~ by selecting "
                                            "Report Layouts... from the Configure menu.")
                                  .GetString();
    EXPECT_NE(hint.find(where), std::string::npos) << hint;
    EXPECT_EQ(hint.find("Database menu"), std::string::npos) << hint;
    const std::vector<std::string> configure = MainMenuItems("&Configure");
    // The whole item has to match, dots included, because the hint quotes the command that way.
    EXPECT_NE(std::find(configure.begin(), configure.end(), "Report Layouts..."), configure.end());
}

} // namespace
