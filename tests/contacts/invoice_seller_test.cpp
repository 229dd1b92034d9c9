// What a started program prints on an invoice and which report layout its accounts start on:
// the seller is the user named in the record or, for a record that names none (a sale of an
// animal without an owner), the database owner's own contact; the first accounts report of
// a database that handles tax starts on the layout with the tax columns.
#include "animals/animal_record.h"
#include "contacts/accounts/accounting_forms.h"
#include "contacts/accounts/accounting_record.h"
#include "contacts/contact_record.h"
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
        SetRecordTypeRegistration(kRegContact, {RegisterContactKind, [] { return &GetContactFieldTable(); }, nullptr});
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
    std::string PrintInvoice(LONG record)
    {
        const std::string pdf = Path("invoice.pdf");
        std::remove(pdf.c_str());
        CPrintFormDlg dlg(IDD_PRINT_NAMED_FORM, &Accounts(), nullptr, "Invoice - " + InvoiceFormSetName(TRUE), "",
                          nullptr, record, CRecordScope::kCurrent);
        if (!dlg.CheckPrinter() || !dlg.m_pPrinter) {
            ADD_FAILURE() << "no printer: " << (boxes.empty() ? std::string() : boxes.back());
            return "";
        }
        dlg.m_pPrinter->m_strOutputPath = pdf.c_str();
        VlDialogScript script;
        EXPECT_TRUE(dlg.PrintForm());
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

} // namespace
