// What a started program prints on an invoice and which report layout its accounts start on:
// the seller is the user named in the record or, for a record that names none (a sale of an
// animal without an owner), the database owner's own contact; the first accounts report of
// a database that handles tax starts on the layout with the tax columns; an address abroad
// carries its country on labels and invoices, against the home country of the preferences
// or, without one, of the user's regional settings.
#include "animals/animal_record.h"
#include "contacts/accounts/accounting_forms.h"
#include "contacts/accounts/accounting_record.h"
#include "contacts/contact_kind.h"
#include "contacts/contact_record.h"
#include "contacts/forms/contact_label_forms.h"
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
#include "records/common/record_output.h"
#include "store/records/record.h"
#include "store/registers/record_edit_handler.h"
#include "tests/forms/printing/pdf_text.h"
#include "tests/shell/app_fixture.h"
#include "ui/preferences/preferences.h"
#include "values/locale/locale_settings.h"

#include <cstdio>
#include <functional>
#include <string>

using namespace vl::testing;

namespace {

constexpr DWORD N = 0x100000;

class InvoiceSeller : public apptest::StartedApp {
protected:
    void SetUp() override
    {
        StartedApp::SetUp();
        InstallRegisterPartsPersistence();
        // The contacts with their labels; every database with its paper and label sheets.
        SetRecordTypeRegistration(kRegContact,
                                  {RegisterContactKindWithForms, [] { return &GetContactFieldTable(); }, nullptr});
        InstallPrinterPaperConfigs();
        SetRecordTypeRegistration(kRegAnimal, {RegisterAnimalKind, [] { return &GetAnimalFieldTable(); }, nullptr});
        SetRecordTypeRegistration(
            kRegAcct, {RegisterAccountingKindWithForms, [] { return &GetAccountingFieldTable(); }, nullptr});
        // The database the program starts with keeps its forms in lists of the forms engine.
        m_previousFactory = SetFormListFactory(MakeRegisterFormList);
        ASSERT_TRUE(Start());
        VlPumpPendingMessages();
        RegisterTextBoxKind();
        RegisterMultipartTextBoxKind();
        RegisterLogoBoxKind();
        RegisterPictureBoxKind();
        WriteProfileString("windows", "device", "PDF,PDF,FILE:");
        PurgePrinterDeviceCache();
        AddStandardPrinterPaperConfigs(Doc().GetPrinterPaperConfigs(), &Doc());
        m_owner = AddContact("Hartley", "Ann", "Hartfield House\r\nMill Lane", true);
        m_partner = AddContact("Vogel", "Jonas", "Lindenweg 9", false);
        m_buyer = AddContact("Ibbotson", "Carol", "Carolands Farm", false);
    }
    void TearDown() override
    {
        PurgePrinterDeviceCache();
        WriteProfileString("windows", "device", nullptr);
        SetFormListFactory(m_previousFactory);
        StartedApp::TearDown();
    }
    CMainDatabaseDoc& Doc() { return *GetMainDatabaseDoc(); }
    CRecordRegister& Contacts() { return Doc().GetMainRegister(kRegContact); }
    CRecordRegister& Accounts() { return Doc().GetMainRegister(kRegAcct); }
    // Stores the record the step fills, as an edit does.
    LONG Add(CRecordRegister& reg, const std::function<void(CRecord&)>& fill)
    {
        Doc().BeginChanges(kChangeBulk);
        CRecord* r = reg.AddRecord(nullptr, nullptr, 0, nullptr);
        fill(*r);
        const LONG n = r->m_nRecordNumber;
        reg.ApplyRecordChange(r);
        Doc().CommitChanges(TRUE, nullptr);
        return n;
    }
    DWORD AddContact(const char* surname, const char* forenames, const char* address, bool own)
    {
        return DWORD(Add(Contacts(), [&](CRecord& r) {
            r.SetTextField(kContactFieldSurname, surname);
            r.SetTextField(kContactFieldForenames, forenames);
            r.SetTextField(kContactFieldAddress, address);
            r.SetFlagField(kContactFieldIsUserContact, own ? 1 : 0);
        }));
    }
    // A sale to the buyer; user N: none named.
    LONG AddSale(DWORD user)
    {
        return Add(Accounts(), [&](CRecord& record) { FillSale(record, user); });
    }
    void FillSale(CRecord& record, DWORD user)
    {
        CRecord* r = &record;
        r->SetDate(kAcctFieldDate, DateValue(2025, 3, 1));
        r->SetLink(kAcctFieldContact, m_buyer);
        if (user != N)
            r->SetLink(kAcctFieldUser, user);
        r->SetTextField(kAcctFieldDescription, "Sale of Kessa");
        CurrencyValue price;
        EXPECT_TRUE(price.Parse("250.00", "X.Y", "-X.Y"));
        price.given = 1;
        r->SetCurrency(kAcctFieldNetIncome, price);
        r->SetCurrency(kAcctFieldGrossIncome, price);
        r->SetFlagField(kAcctFieldIsExpense, 0);
    }
    void ChangeContact(DWORD contact, const std::function<void(CRecord&)>& change)
    {
        Doc().BeginChanges(kChangeBulk);
        CRecord* r = Contacts().BeginRecordChange(LONG(contact));
        ASSERT_NE(r, nullptr);
        change(*r);
        Contacts().StoreRecord(r);
        Doc().CommitChanges(TRUE, nullptr);
    }
    void SetCountry(DWORD contact, const char* country)
    {
        ChangeContact(contact, [&](CRecord& r) { r.SetTextField(kContactFieldCountry, country); });
    }
    std::string PrintInvoice(LONG record, BOOL withTax = TRUE)
    {
        return PrintForm(Accounts(), "Invoice - " + InvoiceFormSetName(withTax), record);
    }
    // Prints the named document form for the one record into a PDF file; the file's text. A
    // label sheet asks where on the sheet to start: the first label, as it offers.
    std::string PrintForm(CRecordRegister& reg, const CString& formName, LONG record, bool labels = false)
    {
        const std::string pdf = Path("printed.pdf");
        std::remove(pdf.c_str());
        CPrintFormDlg dlg(IDD_PRINT_NAMED_FORM, &reg, nullptr, formName, "", nullptr, record, CRecordScope::kCurrent);
        EXPECT_FALSE(dlg.m_strFormText.IsEmpty()) << formName.GetString();
        if (!dlg.CheckPrinter() || !dlg.m_pPrinter) {
            ADD_FAILURE() << "no printer: " << (boxes.empty() ? std::string() : boxes.back());
            return "";
        }
        dlg.m_pPrinter->m_strOutputPath = pdf.c_str();
        VlDialogScript script;
        if (labels)
            script.OnDialog([](CDialog* d) { Click(d, IDOK); });
        EXPECT_TRUE(dlg.PrintForm()) << (script.Seen().empty() ? std::string() : script.Seen().front());
        EXPECT_TRUE(script.Done());
        return PdfText(pdf);
    }

    FormListFactory m_previousFactory = nullptr;
    DWORD m_owner = N, m_partner = N, m_buyer = N;
};

TEST_F(InvoiceSeller, TheInvoiceSaysWhoItIsFrom)
{
    if (VlFindProgram("pdftotext").IsEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const LONG unnamed = AddSale(N), named = AddSale(m_partner);
    const std::string fromOwner = PrintInvoice(unnamed);
    EXPECT_NE(fromOwner.find("Ann Hartley"), std::string::npos) << fromOwner;
    EXPECT_NE(fromOwner.find("Mill Lane"), std::string::npos) << fromOwner;
    EXPECT_NE(fromOwner.find("Carol Ibbotson"), std::string::npos) << fromOwner;
    const std::string fromUser = PrintInvoice(named);
    EXPECT_NE(fromUser.find("Jonas Vogel"), std::string::npos) << fromUser;
    EXPECT_NE(fromUser.find("Lindenweg 9"), std::string::npos) << fromUser;
    EXPECT_EQ(fromUser.find("Hartley"), std::string::npos) << fromUser;
}

// A database that handles tax starts its first accounts report on "Main Details" with the
// tax columns; one that does not, on the layout without them. Both are layouts the
// accounts have.
TEST_F(InvoiceSeller, TheFirstReportLayoutFollowsTheTaxSetting)
{
    const CString tax = InvoiceFormSetName(TRUE), noTax = InvoiceFormSetName(FALSE);
    // "Invoice (Tax)" and "Invoice (Non-Tax)", or with "VAT": the word in brackets.
    const CString word = tax.Mid(tax.Find('(') + 1, tax.GetLength() - tax.Find('(') - 2);
    Doc().m_accounting.flag = FALSE;
    EXPECT_EQ(GetDefaultReportLayout(Accounts()), "Main Details (Non-" + word + ")");
    Doc().m_accounting.flag = TRUE;
    const CString withTax = GetDefaultReportLayout(Accounts());
    EXPECT_EQ(withTax, "Main Details (" + word + ")");
    CString stored;
    EXPECT_TRUE(GetAccountingFieldTable().GetReportLayouts().settings.Lookup(withTax, stored));
}

// With the preference "Default country" empty, as it starts, the home country is the one the
// user's regional settings name (here Germany, country code 49): a label prints the country
// of an address abroad and leaves out that of an address at home, the user's own contact
// among them (which the user has not marked as such), and the invoices name a buyer's
// country abroad below the address.
TEST_F(InvoiceSeller, AnAddressAbroadPrintsItsCountryAgainstTheRegionalSettingsHomeCountry)
{
    if (VlFindProgram("pdftotext").IsEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const CString savedHome = DefaultCountry;
    DefaultCountry = "";
    WriteProfileString("intl", "iCountry", "49");
    ResetLocaleSettings();
    const std::string home = GetCountryTermFromLocale().GetString();
    EXPECT_EQ(home, "Germany");
    EXPECT_EQ(std::string(HomeCountryName()), "Germany");
    // The user's own contact and a partner at home, the buyer in France.
    ChangeContact(m_owner, [](CRecord& r) { r.SetFlagField(kContactFieldIsUserContact, 0); });
    SetCountry(m_owner, "Germany");
    SetCountry(m_partner, "Germany");
    SetCountry(m_buyer, "France");

    const struct {
        DWORD contact;
        const char* country;
        bool printed;
    } labels[] = {{m_owner, "Germany", false}, {m_partner, "Germany", false}, {m_buyer, "France", true}};
    for (const auto& label : labels) {
        const std::string text = PrintForm(Contacts(), "Label - Name & Address", LONG(label.contact), true);
        SCOPED_TRACE(text);
        EXPECT_NE(text.find(label.contact == m_buyer       ? "Carolands Farm"
                                : label.contact == m_owner ? "Mill Lane"
                                                           : "Lindenweg 9"),
                  std::string::npos);
        EXPECT_EQ(text.find(label.country) != std::string::npos, label.printed) << label.country;
    }

    // Both invoices: the buyer abroad has the country on the line after the address; a
    // buyer at home does not.
    const LONG sale = AddSale(m_partner);
    for (BOOL withTax : {TRUE, FALSE}) {
        const std::string abroad = PrintInvoice(sale, withTax);
        EXPECT_NE(abroad.find("Carolands Farm\nFrance\n"), std::string::npos) << abroad;
    }
    SetCountry(m_buyer, "Germany");
    const std::string atHome = PrintInvoice(sale);
    EXPECT_NE(atHome.find("Carolands Farm"), std::string::npos) << atHome;
    EXPECT_EQ(atHome.find("Germany"), std::string::npos) << atHome;
    // With the preference set, it is the home country, whatever the regional settings say.
    DefaultCountry = "France";
    SetCountry(m_buyer, "France");
    const std::string preferred = PrintInvoice(sale);
    EXPECT_EQ(preferred.find("France"), std::string::npos) << preferred;

    DefaultCountry = savedHome;
    WriteProfileString("intl", "iCountry", nullptr);
    ResetLocaleSettings();
}

} // namespace
