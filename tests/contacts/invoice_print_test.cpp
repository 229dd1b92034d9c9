// An income record's invoice printed to a PDF file through the Print Form dialog: the file's
// text holds the other party, the invoice number, the amounts and the totals the record
// carries (worked by hand: net 5.69 at 17.5 % is VAT 1.00 and gross 6.69).
#include "animals/animal_record.h"
#include "contacts/accounts/accounting_forms.h"
#include "contacts/accounts/accounting_record.h"
#include "contacts/contact_record.h"
#include "database/document/database_doc.h"
#include "database/document/register_parts.h"
#include "forms/boxes/logo_box.h"
#include "forms/boxes/multipart_text_box.h"
#include "forms/boxes/picture_box.h"
#include "forms/boxes/text_box.h"
#include "forms/printing/print_form_dlg.h"
#include "forms/printing/printer_device.h"
#include "forms/printing/printer_paper_config.h"
#include "forms/types/form_lists.h"
#include "platform/files/profile.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "records/common/record_scope.h"
#include "store/registers/record_edit_handler.h"
#include "store/registers/record_register.h"
#include "tests/forms/printing/pdf_text.h"
#include "tests/pedigree_reports/scoped_vocabulary.h"
#include "values/dates/date_value.h"
#include "values/locale/value_preferences.h"
#include "values/numbers/currency_value.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The output formats of the user's preferences (ui/preferences/preferences.h, whose other
// names clash with the value types' own preferences).
extern CString PositiveOutputCurrencyFormat;
extern CString NegativeOutputCurrencyFormat;
extern CString OutputDateFormat;

namespace {

// Contacts, animals and, at its place, the accounting register.
class CInvoiceDoc : public CDatabaseDoc {
public:
    CInvoiceDoc()
    {
        InstallRegisterPartsPersistence();
        AttachRegister(m_contacts, GetContactFieldTable());
        AttachRegister(m_animals, GetAnimalFieldTable());
        for (CRecordRegister& reg : m_unused)
            AttachRegister(reg, GetContactFieldTable());
        AttachRegister(m_accounts, GetAccountingFieldTable());
        CreateStandardIndexes();
    }
    ~CInvoiceDoc() override { ClosePagingFile(); }
    CString GetFileTypeName() const override { return "Invoice Test File"; }
    CRecordRegister m_contacts, m_animals;
    CRecordRegister m_unused[5];
    CRecordRegister m_accounts;
};

CurrencyValue Amount(const char* text)
{
    CurrencyValue value;
    EXPECT_TRUE(value.Parse(text, "X.Y", "-X.Y")) << text;
    value.given = 1;
    return value;
}

class InvoicePrint : public ::testing::Test {
protected:
    void SetUp() override
    {
        static const bool registered = [] {
            ScopedDefaultVocabulary words;
            RegisterAnimalKind();
            RegisterContactKind();
            RegisterAccountingKindWith(&GetAnimalFieldTable(), &GetContactFieldTable());
            RegisterAccountingKindWithForms();
            return true;
        }();
        (void)registered;
        VlEnsureGuiEngine();
        // The words and the output formats of a new database in the United Kingdom.
        m_words = std::make_unique<ScopedDefaultVocabulary>();
        m_formats[0] = PositiveOutputCurrencyFormat;
        m_formats[1] = NegativeOutputCurrencyFormat;
        m_formats[2] = OutputDateFormat;
        PositiveOutputCurrencyFormat = "X.Y";
        NegativeOutputCurrencyFormat = "-X.Y";
        OutputDateFormat = "dd/mm/yyyy";
        m_folder = std::filesystem::path(std::getenv("VELLORY_TEST_TMP")) / "invoice-print";
        std::filesystem::create_directories(m_folder);
        setenv("TEMP", m_folder.string().c_str(), 1);
        m_previousFactory = SetFormListFactory(MakeRegisterFormList);
        RegisterTextBoxKind();
        RegisterMultipartTextBoxKind();
        RegisterLogoBoxKind();
        RegisterPictureBoxKind();
        WriteProfileString("windows", "device", "PDF,PDF,FILE:");
        PurgePrinterDeviceCache();
        m_doc = std::make_unique<CInvoiceDoc>();
        AddStandardPrinterPaperConfigs(m_doc->GetPrinterPaperConfigs(), m_doc.get());
    }
    void TearDown() override
    {
        m_doc.reset();
        PurgePrinterDeviceCache();
        WriteProfileString("windows", "device", nullptr);
        SetFormListFactory(m_previousFactory);
        PositiveOutputCurrencyFormat = m_formats[0];
        NegativeOutputCurrencyFormat = m_formats[1];
        OutputDateFormat = m_formats[2];
        m_words.reset();
        unsetenv("TEMP");
    }

    DWORD AddBuyer()
    {
        m_doc->BeginChanges(kChangeInteractive);
        CRecord* r = m_doc->m_contacts.AddRecord(nullptr, nullptr, 0, nullptr);
        r->SetTextField(kContactFieldTitle, "Ms");
        r->SetTextField(kContactFieldForenames, "Carol");
        r->SetTextField(kContactFieldSurname, "Ibbotson");
        r->SetTextField(kContactFieldAddress, "Carolands Farm\r\nUpper Wickham");
        const DWORD n = DWORD(r->m_nRecordNumber);
        m_doc->m_contacts.ApplyRecordChange(r);
        m_doc->CommitChanges(TRUE, nullptr);
        return n;
    }
    // A stud fee earned from the buyer: net 5.69, VAT 1.00 at 17.5 %, gross 6.69, invoice 17;
    // the rate as given (null: none), the VAT (null: none) and gross as given.
    DWORD AddStudFee(DWORD buyer, const char* rate = nullptr, const char* vat = "1.00", const char* gross = "6.69")
    {
        m_doc->BeginChanges(kChangeBulk);
        CRecord* r = m_doc->m_accounts.AddRecord(nullptr, nullptr, 0, nullptr);
        r->SetDate(kAcctFieldDate, DateValue(2025, 1, 12));
        r->SetLink(kAcctFieldContact, buyer);
        r->SetTextField(kAcctFieldCategory, "Stud Fee Income");
        r->SetTextField(kAcctFieldDescription, "Mating with Umber Grace");
        r->SetTextField(kAcctFieldNum, "17");
        r->SetCurrency(kAcctFieldNetIncome, Amount("5.69"));
        if (rate)
            r->SetTextField(kAcctFieldVatRate, rate);
        if (vat)
            r->SetCurrency(kAcctFieldVatIncome, Amount(vat));
        r->SetCurrency(kAcctFieldGrossIncome, Amount(gross));
        r->SetTextField(kAcctFieldVatCode, "S");
        r->SetFlagField(kAcctFieldIsExpense, 0);
        const DWORD n = DWORD(r->m_nRecordNumber);
        m_doc->m_accounts.ApplyRecordChange(r);
        m_doc->CommitChanges(TRUE, nullptr);
        return n;
    }

    // Prints the named form of the accounts for the record into a PDF file; its text, or
    // empty (with the failure reported) when it did not print one page without a question.
    std::string PrintToPdf(const CString& formName, DWORD record)
    {
        const std::string pdf = (m_folder / "invoice.pdf").string();
        std::filesystem::remove(pdf);
        CPrintFormDlg dlg(IDD_PRINT_NAMED_FORM, &m_doc->m_accounts, nullptr, formName, "", nullptr, LONG(record),
                          CRecordScope::kCurrent);
        EXPECT_FALSE(dlg.m_strFormText.IsEmpty()) << formName.GetString();
        VlDialogScript script;
        if (!dlg.CheckPrinter() || !dlg.m_pPrinter) {
            ADD_FAILURE() << "no printer";
            return "";
        }
        dlg.m_pPrinter->m_strOutputPath = pdf.c_str();
        const BOOL printed = dlg.PrintForm();
        EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
        EXPECT_TRUE(script.Seen().empty()) << script.Seen().front();
        if (!printed || dlg.m_nPagesOutput != 1) {
            ADD_FAILURE() << "printed " << dlg.m_nPagesOutput << " pages";
            return "";
        }
        return PdfText(pdf);
    }

    std::filesystem::path m_folder;
    FormListFactory m_previousFactory = nullptr;
    std::unique_ptr<CInvoiceDoc> m_doc;
    std::unique_ptr<ScopedDefaultVocabulary> m_words;
    CString m_formats[3];
};

TEST_F(InvoicePrint, ThePdfHoldsTheInvoicesLines)
{
    const DWORD buyer = AddBuyer();
    const DWORD fee = AddStudFee(buyer);
    // The number the record kept (the books may have given it the next one of their own).
    const std::string number = m_doc->m_accounts.GetRecord(LONG(fee))->GetTextOr(kAcctFieldNum, "").GetString();
    ASSERT_FALSE(number.empty());
    const struct {
        BOOL withVat;
        std::vector<std::string> lines;
    } cases[] = {
        {TRUE, {"Ms Carol Ibbotson", "Carolands Farm", "Invoice", "12/01/2025", number, "Stud Fee Income",
                "Mating with Umber Grace", "Price: 5.69", "1.00", "Total Due: 6.69"}},
        {FALSE, {"Ms Carol Ibbotson", "Invoice", "12/01/2025", number, "Mating with Umber Grace", "Price: 6.69",
                 "Total Due: 6.69"}},
    };
    for (const auto& c : cases) {
        const CString name = "Invoice - " + InvoiceFormSetName(c.withVat);
        SCOPED_TRACE(name.GetString());
        const std::string text = PrintToPdf(name, fee);
        ASSERT_FALSE(text.empty());
        for (const std::string& line : c.lines)
            EXPECT_NE(text.find(line), std::string::npos) << line << " in:\n" << text;
        EXPECT_EQ(text.find("Expense Record Displayed"), std::string::npos) << text;
    }
}

// The tax line prints the rate and the amount the record holds, the amount written as every
// amount is (with its currency sign): "Tax @ , 0.00" was printed for a record whose rate was
// left empty. A record kept without tax holds neither and shows no rate and a zero amount.
TEST_F(InvoicePrint, TheTaxLineShowsTheRateAndAmountTheRecordHolds)
{
    // Amounts with a sign, both those of fields and those the text functions write.
    PositiveOutputCurrencyFormat = "$X.Y";
    NegativeOutputCurrencyFormat = "-$X.Y";
    ValuePreferenceReaders dollars;
    dollars.readString = [](const char* key, const char* defaultValue) {
        const CString name = key;
        return name == "PositiveOutputCurrencyFormat" ? CString("$X.Y")
            : name == "NegativeOutputCurrencyFormat"  ? CString("-$X.Y")
                                                      : CString(defaultValue);
    };
    SetValuePreferenceReaders(dollars);
    struct Restore {
        ~Restore() { SetValuePreferenceReaders({}); }
    } restore;
    const DWORD buyer = AddBuyer();
    const DWORD withTax = AddStudFee(buyer, "17.5%");
    const DWORD withoutTax = AddStudFee(buyer, nullptr, nullptr, "5.69");

    const CString form = "Invoice - " + InvoiceFormSetName(TRUE);
    const std::string taxed = PrintToPdf(form, withTax);
    EXPECT_NE(taxed.find(" @ 17.5%, $1.00"), std::string::npos) << taxed;
    EXPECT_NE(taxed.find("Total Due: $6.69"), std::string::npos) << taxed;
    const std::string untaxed = PrintToPdf(form, withoutTax);
    EXPECT_EQ(untaxed.find(" @ "), std::string::npos) << untaxed;
    EXPECT_NE(untaxed.find(", $0.00"), std::string::npos) << untaxed;
    EXPECT_EQ(untaxed.find(", 0.00"), std::string::npos) << untaxed;
    EXPECT_NE(untaxed.find("Total Due: $5.69"), std::string::npos) << untaxed;
}

} // namespace
