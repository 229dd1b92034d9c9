// A report of accounting records prints the balance of the list it is printed from in its last
// column: the net balance from a list by net amounts, the gross balance from the gross list,
// each summed afresh in every group. Printed to the PDF printer and read back.
#include "reports/printing/print_report_dlg.h"

#include "animals/animal_record.h"
#include "contacts/accounts/accounting_record.h"
#include "contacts/contact_record.h"
#include "database/document/database_doc.h"
#include "database/document/register_parts.h"
#include "records/common/record_output.h"
#include "reports/layouts/report_layout_list.h"
#include "store/indexes/record_index.h"
#include "store/records/record_number_array.h"
#include "store/registers/record_register.h"
#include "tests/forms/printing/printing_fixture.h"
#include "tests/pedigree_reports/scoped_vocabulary.h"
#include "tests/store/support/test_record_type.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// The list's currency formats of the user's preferences (ui/preferences/preferences.h, whose
// other names clash with the printing fixture's).
extern CString PositiveListCurrencyFormat;
extern CString NegativeListCurrencyFormat;

namespace {

std::unique_ptr<CRecordTypeItemList> MakeList()
{
    return std::make_unique<CReportLayoutList>();
}

CString Column(const char* name, double width)
{
    CReportLayoutOutputField column;
    column.m_strFieldName = name;
    column.m_width.FromDouble(width);
    return column.GetSettingsString();
}

CurrencyValue Amount(const char* text)
{
    CurrencyValue value;
    EXPECT_TRUE(value.Parse(text, "X.Y", "-X.Y")) << text;
    value.given = 1;
    return value;
}

std::size_t Count(const std::string& text, const std::string& what)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++count;
    return count;
}

class AccountingReportTest : public PrintingTest {
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        m_vocabulary = std::make_unique<ScopedDefaultVocabulary>();
        static const bool registered = [] {
            RegisterAnimalKind();
            RegisterContactKind();
            RegisterAccountingKindWith(&GetAnimalFieldTable(), &GetContactFieldTable());
            return true;
        }();
        (void)registered;
        m_previousFactory = SetReportLayoutListFactory(&MakeList);
        // The list's amounts as the user's preferences write them: plain, minus before.
        m_savedFormats[0] = PositiveListCurrencyFormat;
        m_savedFormats[1] = NegativeListCurrencyFormat;
        PositiveListCurrencyFormat = "X.Y";
        NegativeListCurrencyFormat = "-X.Y";
        m_reg.Attach(&m_doc, &GetAccountingFieldTable(), m_doc.AddRegister(&m_reg));
        m_reg.m_nHighWater = 1000;
        CAccountingRecord prototype;
        prototype.CreateStandardIndexes(&m_reg);
        for (const char* style : {"Default", "Report Text", "Report Column Headers", "Report Group Header",
                                  "Print Header", "Print Footer"})
            m_doc.GetTextStyles().SetAt(style, "Arial,10,Normal", -1);
        m_doc.GetPrinterPaperConfigs().SetAt("PDF A4", PdfA4().GetSettingsString(), kPrinterPaperConfigIndex);
    }
    void TearDown() override
    {
        SetReportLayoutListFactory(m_previousFactory);
        PositiveListCurrencyFormat = m_savedFormats[0];
        NegativeListCurrencyFormat = m_savedFormats[1];
        m_reg.Reset();
        PrintingTest::TearDown();
        m_vocabulary.reset();
    }

    // One record on a day of January 2025: its category, description and the amounts of
    // its side.
    void Add(int day, const char* category, const char* description, bool income, const char* net,
             const char* vat, const char* gross)
    {
        m_doc.BeginChanges(++m_stamp);
        CRecord* r = m_reg.AddRecord(nullptr, nullptr, 0, nullptr);
        ASSERT_TRUE(r);
        r->SetDate(kAcctFieldDate, DateValue(2025, 1, day));
        r->SetTextField(kAcctFieldCategory, category);
        r->SetTextField(kAcctFieldDescription, description);
        r->SetFlagField(kAcctFieldIsExpense, income ? 0 : 1);
        r->SetCurrency(income ? kAcctFieldNetIncome : kAcctFieldNetExpense, Amount(net));
        r->SetCurrency(income ? kAcctFieldVatIncome : kAcctFieldVatExpense, Amount(vat));
        r->SetCurrency(income ? kAcctFieldGrossIncome : kAcctFieldGrossExpense, Amount(gross));
        m_numbers.Add(DWORD(r->m_nRecordNumber));
        m_reg.ApplyRecordChange(r);
        m_doc.CommitChanges(TRUE, nullptr);
    }

    // Prints the descriptions grouped by category over every record, from the list of
    // that key; the PDF's text.
    std::string PrintFrom(const char* indexKey)
    {
        CReportLayout layout;
        layout.m_strPrinterConfig = "PDF A4";
        layout.m_columns.Add(Column("Description", 2.0));
        layout.m_groups.Add(Column("Ctgory", 1.5));
        CReportLayoutList& layouts = dynamic_cast<CReportLayoutList&>(
            CRegisterItemLists::Of(m_reg).GetList(CRegisterItemLists::ReportLayouts));
        layouts.SetAt("By category", layout.GetSettingsString(), 50);

        CRecordIndex* index = m_reg.GetIndex(indexKey);
        EXPECT_NE(index, nullptr) << indexKey;
        CPrintReportDlg dialog(index, 0, CRecordScope::kDefault);
        dialog.m_pRegister = &m_reg;
        dialog.m_scope = CRecordScope(&m_reg, &m_numbers);
        if (!dialog.LoadLayout("By category"))
            return "";
        CString error;
        CPrinterDevice* device = AcquirePrinterDevice(&m_doc, PdfA4(), 0, error);
        EXPECT_NE(device, nullptr) << error.GetString();
        if (!device)
            return "";
        const std::string pdf = TempPath(std::string("accounts-") + std::to_string(++m_prints) + ".pdf");
        device->m_strOutputPath = pdf.c_str();
        const BOOL printed = dialog.PrintReport(device);
        ReleasePrinterDevice(device);
        if (!printed)
            return "";
        return PdfText(pdf);
    }

    testtype::ScopedTestServices m_services;
    std::unique_ptr<ScopedDefaultVocabulary> m_vocabulary;
    ReportLayoutListFactory m_previousFactory = nullptr;
    CString m_savedFormats[2];
    CDatabaseDoc m_doc;
    CRecordRegister m_reg;
    CRecordNumberArray m_numbers;
    DWORD m_stamp = 0;
    int m_prints = 0;
};

TEST_F(AccountingReportTest, TheBalanceOfTheListPrintsSummedInEachGroup)
{
    Add(3, "Stud Fee Income", "Fee from Lomax", true, "100.00", "17.50", "117.50");
    Add(4, "Vet Fees", "Worming", false, "10.00", "1.75", "11.75");
    Add(7, "Stud Fee Income", "Fee from Vogel", true, "45.00", "0.00", "45.00");
    Add(9, "Vet Fees", "Vaccination", false, "30.00", "0.00", "30.00");

    // Net, each category on its own: Stud Fee Income 100.00, 145.00; Vet Fees -10.00,
    // -40.00. Over all four it would have run 100.00, 90.00, 135.00, 105.00.
    const std::string net = PrintFrom("bydatenet");
    if (VlFindProgram("pdftotext").IsEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    ASSERT_FALSE(net.empty());
    EXPECT_GE(Count(net, "Net Balance"), 1U) << net;
    EXPECT_EQ(Count(net, "Gross Balance"), 0U) << net;
    for (const char* figure : {"100.00", "145.00", "-10.00", "-40.00"})
        EXPECT_EQ(Count(net, figure), 1U) << figure << " in\n" << net;
    for (const char* figure : {"90.00", "135.00", "105.00"})
        EXPECT_EQ(Count(net, figure), 0U) << figure << " in\n" << net;

    // Gross: Stud Fee Income 117.50, 162.50; Vet Fees -11.75, -41.75.
    const std::string gross = PrintFrom("");
    EXPECT_GE(Count(gross, "Gross Balance"), 1U) << gross;
    for (const char* figure : {"117.50", "162.50", "-11.75", "-41.75"})
        EXPECT_EQ(Count(gross, figure), 1U) << figure << " in\n" << gross;
}

// A first report of the accounts starts on the layout the accounts propose for the database
// (a database that is no main database handles no tax: "Main Details (Non-Tax)", or
// "(Non-VAT)" as the word goes), not the first of the list.
TEST_F(AccountingReportTest, AFirstReportStartsOnTheLayoutTheAccountsPropose)
{
    const CString proposed = GetDefaultReportLayout(m_reg);
    EXPECT_TRUE(proposed == "Main Details (Non-Tax)" || proposed == "Main Details (Non-VAT)") << proposed.GetString();
    CRecordIndex* index = m_reg.GetIndex("");
    ASSERT_NE(index, nullptr);
    CPrintReportDlg first(index, 0, CRecordScope::kDefault);
    EXPECT_EQ(first.m_settings.m_strLayoutName, proposed);
}

} // namespace
