#include "contacts/accounts/accounting_forms.h"
#include "forms/types/merge_form_registration.h"

#include "animals/animal_record.h"
#include "contacts/accounts/accounting_record.h"
#include "contacts/forms/contact_label_forms.h"
#include "forms/types/custom_form_type.h"
#include "forms/types/letter_form_types.h"
#include "forms/types/record_details_form_types.h"
#include "forms/types/text/text_form.h"
#include "records/common/record_details_builder.h"
#include "shell/main_database_doc.h"
#include "store/fields/export_layout_settings.h"
#include "store/fields/field_table.h"
#include "store/fields/report_layout_settings.h"
#include "store/fields/standard_text_layouts.h"
#include "store/registers/record_register.h"
#include "ui/preferences/preferences.h"

#include <iterator>

namespace {

// The word of the tax, fixed for the run at its first use: a change of the setting takes
// effect at the next start (the preferences say so), and the invoices and report layouts
// are registered under the word once. A name made later from the setting as it is then
// (the first report layout of the accounts) named a layout the accounts do not have.
const char* VatWord()
{
    static const bool vat = TaxIsVAT != 0;
    return vat ? "VAT" : "Tax";
}

CString WithVatWord(const char* format)
{
    CString text = format;
    text.Replace("%s", VatWord());
    return text;
}

// The layouts print on landscape paper, the balance column last: each fits across Letter
// landscape, the narrower of the two papers, with the gaps between its columns. The layout
// with the tax columns has fourteen and gives its texts and its balance less room.
const StandardReportColumn kMainDetailsVat[] = {
    {"Date", 0.65},       {"ContactFullName", 0.8}, {"LicUserFullName", 0.7}, {"VivezudShortTitledName", 0.8},
    {"Num", 0.3},         {"Ctgory", 0.7},          {"Description", 0.9},     {"NetExpense", 0.5},
    {"VATExpense", 0.5},  {"GrossExpense", 0.5},    {"NetIncome", 0.5},       {"VATIncome", 0.5},
    {"GrossIncome", 0.5},
};
constexpr double kMainDetailsVatBalanceWidth = 0.7;
const StandardReportColumn kMainDetailsNonVat[] = {
    {"Date", 0.75},     {"ContactFullName", 1.0}, {"LicUserFullName", 1.0}, {"VivezudShortTitledName", 1.2},
    {"Num", 0.3},       {"Ctgory", 0.75},         {"Description", 1.0},     {"NetExpense", 0.5},
    {"NetIncome", 0.5},
};
const StandardReportColumn kNotesColumns[] = {
    {"Date", 0.75},        {"ContactFullName", 1.0}, {"LicUserFullName", 1.0}, {"VivezudShortTitledName", 1.2},
    {"GrossExpense", 0.5}, {"GrossIncome", 0.5},     {"Notes", 3.2},
};
const StandardReportColumn kUserFieldsColumns[] = {
    {"Date", 0.75},        {"ContactFullName", 1.0}, {"LicUserFullName", 1.0}, {"VivezudShortTitledName", 1.2},
    {"GrossExpense", 0.5}, {"GrossIncome", 0.5},     {"User1", 1.0},           {"User2", 1.0},
    {"User3", 1.0},
};

struct Grouping {
    const char* label; // null: not grouped
    const char* field;
};
const Grouping kGroupings[] = {{"Contact", "ContactFullName"},
                               {"User", "LicUserFullName"},
                               {"Vivezud", "VivezudShortTitledName"},
                               {"Category", "Ctgory"},
                               {nullptr, nullptr}};

const char* const kSampleExportFields[] = {"Date",       "ContactFullName", "LicUserFullName", "VivezudShortTitledName",
                                           "Num",        "Ctgory",          "Description",     "NetExpense",
                                           "VATExpense", "GrossExpense",    "NetIncome",       "VATIncome",
                                           "GrossIncome"};
// A link's name on its own ("<Contact>") writes nothing: the contact's full name is written,
// and the category, which an accounting record needs, so that the file can be read back.
const char kCustomSampleExport[] = "<Date>,<ContactFullName>,<Ctgory>,<Description>,<GrossExpense>,<GrossIncome>";

// The user's own details head every invoice and receipt: those of the contact the record
// names as its user, or, for a record that names none (a sale of an animal that had no
// owner), those of the database owner's own contact. The choice is one conditional whose
// two texts are whole bracketed functions, so their commas split nothing, and whose "!"
// keeps the name it tests from being appended.
const char kInvoiceHeading[] =
    "[,%!e"
    "[\r\nj<$LicencedUserFullName>\r\n<$LicencedUserAddress>[e,\r\n[m~Phone~]: ,[m<$LicencedUserPhone>]][e,\r\n"
    "[m~Fax~]: ,[m<$LicencedUserFax>]][e,\r\n[m~Email~]: ,[m[u<$LicencedUserEmail>]]][e,\r\n[m~Web~]: "
    ",[m[u<$LicencedUserWebsite>]]]]"
    ","
    "[\r\nj<LicUserFullName>\r\n<LicUserAddress>[e,\r\n[m~Phone~]: ,[m<LicUserPhone>]][e,\r\n[m~Fax~]: "
    ",[m<LicUserFax>]][e,\r\n[m~Email~]: ,[m[u<LicUserEmail>]]][e,\r\n[m~Web~]: ,[m[u<LicUserWebsite>]]]]"
    ",<LicUserFullName>]";
const char kLetterHeading[] =
    "[\r\nj<BreederFullName>\r\n<BreederAddress>[e,\r\n[m~Phone~]: ,[m<BreederPhone>]][e,\r\n[m~Fax~]: "
    ",[m<BreederFax>]][e,\r\n[m~Email~]: ,[m[u<BreederEmail>]]][e,\r\n[m~Web~]: ,[m[u<BreederWebsite>]]]]";

const char kExpenseNotice[] = "{h+100%}{i+}** Expense Record Displayed - Invoice/Receipt Forms Are Only Intended For "
                              "Use With Income Records **{i-}{h-}]";

const char kReceiptBody[] =
    "[;s<IsExpense>;~Income~;\r\n{h+100%}{i+}~Receipt~{i-}{h-}\r\n\r\n{T20}~ReceivedFrom~:{t}<ContactFullName>"
    "[:e:, :[j<ContactAddress>]]\r\n~DateReceived~:{t}<DatePaid>\r\n~Amount~:{t}<GrossIncome>\r\n~InRespectOf~:{t}"
    "<Description>\r\n\r\n\r\n\r\n~Signed~:{t}........................\r\n\r\n~Date~:{t}<$Date>;";
// The tax line prints the rate and the amount the record holds: a record kept without tax
// has neither, and shows no rate and a zero amount written as every amount is.
const char kInvoiceWithVatBody[] =
    "[;s<IsExpense>;~Income~;<ContactFullName>\r\n<ContactAddress>\r\n\r\n{h+100%}{i+}~Invoice~{i-}{h-}\r\n\r\n"
    "{T30}~TaxInvoiceDate~:{t}<Date>\r\n~VAT~ ~TaxNumber~:{t}<$VATNumber>\r\n~InvoiceNumber~:{t}<Num>\r\n\r\n\r\n"
    "<Ctgory>\r\n<Description>\r\n\r\n~Price~: <NetIncome>\r\n\r\n~VAT~[e, @ %,[m<VATRate>]], "
    "[e[asd0],,[m<VATIncome>]]\r\n\r\n"
    "{b+}~TotalDue~: <GrossIncome>{b-};";
const char kInvoiceWithoutVatBody[] =
    "[;s<IsExpense>;~Income~;<ContactFullName>\r\n<ContactAddress>\r\n\r\n{h+100%}{i+}~Invoice~{i-}{h-}\r\n\r\n"
    "{T30}~Date~:{t}<Date>\r\n~InvoiceNumber~:{t}<Num>\r\n\r\n\r\n<Ctgory>\r\n<Description>\r\n\r\n~Price~: "
    "<GrossIncome>\r\n\r\n\r\n\r\n{b+}~TotalDue~: <GrossIncome>{b-};";

const char kInvoiceSample[] =
    "\r\n<$Date>\r\n\r\nThis is an example of the type of form you might use for an invoice or receipt.\r\n\r\n"
    "Text in angle brackets is a field code: when the form is printed for an accounting record, each code is "
    "replaced by that record's value. For example, <Date> prints the date of the transaction and <ContactAddress> "
    "the address of the other party.\r\n\r\nTo make a form of your own, create a new form, or design or duplicate "
    "this one and change its text. To see how the standard invoice is laid out, display it (Invoice, then "
    "Invoice), switch to Design Mode and look at the Text Box Details of its text.";
const char kLetterSample[] =
    "\r\n<$Date>\r\n\r\nThis is an example of the type of form you might use for a letter or agreement.\r\n\r\n"
    "Text in angle brackets is a field code: when the form is printed for an accounting record, each code is "
    "replaced by that record's value. For example, <Date> prints the date of the transaction and <ContactAddress> "
    "the address of the other party.\r\n\r\nTo make a form of your own, create a new form, or design or duplicate "
    "this one and change its text. The standard invoice shows how such a form may be laid out: display it, "
    "switch to Design Mode and look at the Text Box Details of its text.";

// The head every Record Details variant begins with: the date, whether and when it was
// paid, the other party and the user, the invoice number and the category.
void AddDetailsHead(CRecordDetailsBuilder& b)
{
    b.AddField("~Date~", "Date");
    b.StartSection();
    b.AddFields({{"~Paid~?", "Paid"}, {"~DatePaid~", "DatePaid"}});
    b.StartSection();
    b.AddContactBlock("~Contact~", "Contact");
    b.StartSection();
    b.AddContactBlock("~User~", "LicUser");
    b.StartSection();
    b.AddFields({{"~Num~", "Num"}, {"~Category~", "Ctgory"}});
}

// The description, the animal the record concerns, and the user fields, notes and admin
// fields that close both All Details variants.
void AddDetailsTail(CRecordDetailsBuilder& b)
{
    b.StartSection();
    b.AddField("~Description~", "Description");
    b.AddTitleField("~Animal~", "Vivezud");
    b.AddFields({{"~DateOfBirth~", "VivezudDateOfBirth"},
                 {"~FullBreed~", "VivezudType"},
                 {"~ShortRegistrationNo~", "VivezudRegNo"}});
    b.AddUserFields();
    b.AddNotes();
    b.AddAdminFields();
}

} // namespace

CString BuildAccountingRecordDetailsText(int kind, int variant)
{
    if (variant < kAcctDetailsAdmin || variant > kAcctDetailsUserFields)
        return CString();
    CRecordDetailsBuilder b;
    AddDetailsHead(b);
    switch (variant) {
    case kAcctDetailsAdmin:
        b.AddAdminFields();
        break;
    case kAcctDetailsAllWithVat:
        b.StartSection();
        b.AddFields({{"~Gross~ ~Expense~", "GrossExpense"},
                     {"~Gross~ Income", "GrossIncome"},
                     {"~VAT~", "VATExpense"},
                     {"~Net~ ~Expense~", "NetExpense"},
                     {"~VAT~", "VATIncome"},
                     {"~Net~ ~Income~", "NetIncome"}});
        b.StartSection();
        b.AddFields({{"~VAT~ ~TaxCode~", "VATCode"}, {"~VAT~ ~TaxRate~", "VATRate"}});
        AddDetailsTail(b);
        break;
    case kAcctDetailsAllWithoutVat:
        b.StartSection();
        b.AddFields({{"~Expense~", "GrossExpense"}, {"~Income~", "GrossIncome"}});
        AddDetailsTail(b);
        break;
    case kAcctDetailsNotes:
        b.AddNotes();
        break;
    default:
        b.AddUserFields();
        break;
    }
    return b.GetText(kind);
}

CString InvoiceFormSetName(BOOL withVat)
{
    static const CString vat = WithVatWord("Invoice (%s)");
    static const CString nonVat = WithVatWord("Invoice (Non-%s)");
    return withVat ? vat : nonVat;
}

namespace {

// An invoice addresses the buyer as a letter would: a buyer abroad has the country below the
// address, which the address itself does not hold.
CString WithBuyersCountry(const char* body)
{
    static const char kAddress[] = "<ContactAddress>";
    CString text = body;
    const int at = text.Find(kAddress);
    if (at >= 0)
        text.Insert(at + int(sizeof(kAddress)) - 1, CountryLineAbroad("ContactCountry"));
    return text;
}

} // namespace

CString GetInvoiceFormText(int formSet)
{
    switch (formSet) {
    case kInvoiceFormReceipt:
        return CString(kReceiptBody) + kExpenseNotice;
    case kInvoiceFormWithVat:
        return WithBuyersCountry(kInvoiceWithVatBody) + kExpenseNotice;
    case kInvoiceFormWithoutVat:
        return WithBuyersCountry(kInvoiceWithoutVatBody) + kExpenseNotice;
    case kInvoiceFormSample:
        return kInvoiceSample;
    default:
        return CString();
    }
}

CString GetAccountingLetterSample(int formSet)
{
    return formSet == 0 ? CString(kLetterSample) : CString();
}

void RegisterAccountingForms(CFieldTable& table)
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    struct Layout {
        CString name;
        const StandardReportColumn* columns;
        int count;
        double balanceWidth; // 0: the layouts' own
    };
    const Layout layouts[] = {
        {WithVatWord("Main Details (%s)"), kMainDetailsVat, int(std::size(kMainDetailsVat)),
         kMainDetailsVatBalanceWidth},
        {WithVatWord("Main Details (Non-%s)"), kMainDetailsNonVat, int(std::size(kMainDetailsNonVat)), 0},
        {"Notes", kNotesColumns, int(std::size(kNotesColumns)), 0},
        {"User Fields", kUserFieldsColumns, int(std::size(kUserFieldsColumns)), 0},
    };
    for (const Grouping& grouping : kGroupings)
        for (const Layout& layout : layouts)
            table.AddStandardReportLayout(layout.name, grouping.label,
                                          MakeStandardReportLayout(layout.columns, layout.count, grouping.field,
                                                                   "Default-Landscape", layout.balanceWidth),
                                          TRUE, FALSE);
    AddStandardTextLayouts(table, kSampleExportFields, int(std::size(kSampleExportFields)),
                           {{kAcctFieldDate},
                            {kAcctFieldContact, kImportFullContactName},
                            {kAcctFieldUser, kImportFullContactName},
                            {kAcctFieldAnimal, kImportTitledAnimalName},
                            {kAcctFieldNum},
                            {kAcctFieldCategory},
                            {kAcctFieldDescription},
                            {kAcctFieldNetExpense},
                            {kAcctFieldVatExpense},
                            {kAcctFieldGrossExpense},
                            {kAcctFieldNetIncome},
                            {kAcctFieldVatIncome},
                            {kAcctFieldGrossIncome}},
                           kCustomSampleExport,
                           {{kAcctFieldDate},
                            {kAcctFieldContact, kImportFullContactName},
                            {kAcctFieldCategory},
                            {kAcctFieldDescription},
                            {kAcctFieldGrossExpense},
                            {kAcctFieldGrossIncome}});

    // The Record Details sections, numbered as the record writes them.
    const CString allWithVat = WithVatWord("All Details (%s)");
    const CString allWithoutVat = WithVatWord("All Details (Non-%s)");
    const RecordDetailsFormSet details[] = {
        {kAcctDetailsAdmin, "Admin"},
        {kAcctDetailsAllWithVat, allWithVat},
        {kAcctDetailsAllWithoutVat, allWithoutVat},
        {kAcctDetailsNotes, "Notes"},
        {kAcctDetailsUserFields, "User Defined Fields"},
    };
    RegisterRecordDetailsDocumentForms(table, details, int(std::size(details)));
    // The details without VAT are the ones offered first.
    if (CRecordFormType* type = table.FindFormType(0, "Record Details"))
        table.SetFormSetCaption(type, "Record Details - " + allWithoutVat, "All Details", TRUE);
    if (!table.FindFormType(0, "Invoice")) {
        auto* invoice = new CLetterFormType("Invoice", kInvoiceHeading, LetterNoPictures);
        invoice->m_strMenuCaption = "Invoice";
        invoice->m_strSingular = "Invoice";
        invoice->m_strPlural = "Invoice";
        // An invoice says who it is from: its standard forms, made from the type's default
        // layout, carry the address box with the user's own name and address beside the logo.
        invoice->m_defaultChoice.m_strName = CLetterFormTypeBase::GetLayoutName(1);
        table.AddFormSetToCategory(invoice);
        table.AddFormSet(invoice, kInvoiceFormReceipt, "Receipt", "");
        table.AddFormSet(invoice, kInvoiceFormWithVat, InvoiceFormSetName(TRUE), "");
        table.AddFormSet(invoice, kInvoiceFormWithoutVat, InvoiceFormSetName(FALSE), "");
        table.AddFormSet(invoice, kInvoiceFormBlank, "Blank", "");
        table.AddFormSet(invoice, kInvoiceFormSample, "Sample", "");
        table.SetFormSetCaption(invoice, "Invoice - " + InvoiceFormSetName(FALSE), InvoiceFormSetName(FALSE), FALSE);
        table.SetFormSetCaption(invoice, "Invoice - " + InvoiceFormSetName(TRUE), InvoiceFormSetName(TRUE), FALSE);
        table.SetFormSetCaption(invoice, "Invoice - Receipt", "Receipt", FALSE);
        table.SetFormSetCaption(invoice, "Invoice - Sample", "Sample Invoice", FALSE);
    }
    if (CAddressedLetterFormType* letter = RegisterAddressedLetterFormType(table, kLetterHeading, LetterNoPictures))
        table.SetFormSetCaption(letter, "Letter - Sample", "Sample Letter", FALSE);
    // The custom document forms of a record about one animal.
    RegisterAnimalLinkedCustomFormType(table);
    // The merge forms, their pages trimmed by the page count chosen.
    RegisterMergeFormTypeFor(table, 0);
    static const char kTextFormTitle[] = "<Date> <Contact>[e, ,[m<VivezudShortTitledName>]]";
    RegisterRecordDetailsTextForms(table, kTextFormTitle, details, int(std::size(details)));
    if (CRecordFormType* type = table.FindFormType(1, "Record Details"))
        table.SetFormSetCaption(type, "Record Details - " + allWithoutVat, "All Details", TRUE);
    if (!table.FindFormType(1, "Custom Form"))
        table.AddFormSetToCategory(new CCustomTextFormType(kTextFormTitle));
}

// ---- The record's texts -------------------------------------------------------------------

CString CAccountingRecord::GetDocumentSample(int, int formSet, const char*) const
{
    return GetInvoiceFormText(formSet);
}

CString CAccountingRecord::GetDetailsFormText(int kind, int variant, int) const
{
    return BuildAccountingRecordDetailsText(kind, variant);
}

CString AccountingDefaultReportLayout(CRecordRegister& reg)
{
    auto* doc = dynamic_cast<CMainDatabaseDoc*>(reg.m_pDocument);
    const bool tax = doc && doc->m_accounting.IsVatEnabled();
    return WithVatWord(tax ? "Main Details (%s)" : "Main Details (Non-%s)");
}

CString CAccountingRecord::GetLetterSample(int, int formSet, const char*) const
{
    return GetAccountingLetterSample(formSet);
}
