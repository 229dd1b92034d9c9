// A record's name holding the characters that text functions, field references and markup
// codes are made of ("[", "]", "$", "<b>") prints as typed in every form and report a
// started program prints: each document form type of the animals and the matings
// (pedigrees, cards, certificates, agreements, record details, the ancestors, descendants and
// breedings reports, the genetics analyses), their text and HTML forms, the contacts' labels,
// envelopes and letters, the accounts' invoices, and each record type's report layout. Each
// is printed for a record the way its command prints it, and the PDF (or the saved file)
// read back.
#include "animals/animal_record.h"
#include "breeding/mating_kind.h"
#include "breeding/mating_record.h"
#include "contacts/accounts/accounting_forms.h"
#include "contacts/accounts/accounting_record.h"
#include "contacts/contact_kind.h"
#include "contacts/contact_record.h"
#include "database/document/register_parts.h"
#include "forms/boxes/logo_box.h"
#include "forms/boxes/multipart_text_box.h"
#include "forms/boxes/picture_box.h"
#include "forms/boxes/text_box.h"
#include "forms/printing/print_form_dlg.h"
#include "forms/printing/printer_device.h"
#include "forms/printing/printer_paper_config.h"
#include "forms/printing/record_form_printing.h"
#include "forms/printing/text/print_text_form_dlg.h"
#include "forms/types/animal_form_types.h"
#include "forms/types/form_lists.h"
#include "genetics/analyses/genetics_reports_install.h"
#include "genetics/config/genetics_loader.h"
#include "genetics/rules/current_genetics.h"
#include "genetics/rules/genetics_configuration.h"
#include "pedigree_reports/ancestors_table/ancestors_table_box.h"
#include "pedigree_reports/ancestry_reports/ancestry_install.h"
#include "pedigree_reports/animal_forms/animal_form_templates.h"
#include "pedigree_reports/animal_forms/animal_pedigree_form_type.h"
#include "pedigree_reports/breedings/breedings_form_types.h"
#include "pedigree_reports/breedings/breedings_report.h"
#include "pedigree_reports/circular/circular_pedigree_box.h"
#include "pedigree_reports/circular/circular_pedigree_form_type.h"
#include "pedigree_reports/details/cage_card_form_type.h"
#include "pedigree_reports/details/cover_sheet_form_type.h"
#include "pedigree_reports/details/details_box.h"
#include "pedigree_reports/details/wizard_element_boxes.h"
#include "pedigree_reports/html_pedigree/html_pedigree_form_type.h"
#include "pedigree_reports/text_pedigree/text_pedigree_form_type.h"
#include "platform/files/profile.h"
#include "platform/testing/testing_dialogs.h"
#include "records/common/record_scope.h"
#include "reports/layouts/report_layout.h"
#include "reports/layouts/report_layout_list.h"
#include "reports/printing/print_report_dlg.h"
#include "reports/reports_install.h"
#include "store/records/record.h"
#include "store/records/record_number_array.h"
#include "store/registers/record_edit_handler.h"
#include "store/registers/record_register.h"
#include "tests/forms/printing/pdf_text.h"
#include "tests/shell/app_fixture.h"
#include "ui/messages/message_functions.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr DWORD N = 0x100000;

// What each name holds after its own word: a text function, a "$" and a markup tag.
const std::string kTail = " [ugold] $5 <b>";

// A polygene, so that the polygenic analysis of a litter has a value to list its animals by.
const char kGenetics[] = "[genes Size]\n"
                         "gene A A,a\n"
                         "polygene Weight places=0 default=15 ranges=0,small,10,medium,20,large,30\n"
                         "[rules Any]\nbaseon Size\nusefor all\n";

void RegisterAnimalKindWithItsForms()
{
    RegisterAnimalKind();
    RegisterAnimalFormTypes(GetAnimalFieldTable());
    RegisterBuiltInFormTemplates(GetAnimalFieldTable());
    RegisterAnimalAncestryReports(GetAnimalFieldTable());
    RegisterAnimalBreedingsForms(GetAnimalFieldTable());
    RegisterAnimalGeneticsForms(GetAnimalFieldTable());
}

// The services the program's start-up installs for printing, once for the process.
void InstallPrintingServicesOnce()
{
    static const bool installed = [] {
        InstallRegisterPartsPersistence();
        InstallPrinterPaperConfigs();
        InstallFormServices();
        RegisterTextBoxKind();
        RegisterMultipartTextBoxKind();
        RegisterLogoBoxKind();
        RegisterPictureBoxKind();
        RegisterAncestorsTableBoxKind();
        RegisterDetailsBoxKind();
        RegisterCircularPedigreeBoxKind();
        InstallWizardElementBoxes();
        InstallAnimalPedigreeFormType();
        InstallAnimalCoverSheetFormType();
        InstallAnimalCageCardFormType();
        InstallAnimalCircularPedigreeFormType();
        InstallAnimalTextPedigreeFormType();
        InstallAnimalHtmlPedigreeFormType();
        InstallAncestryReports();
        InstallBreedingsReport();
        InstallGeneticsReports();
        InstallReports();
        return true;
    }();
    (void)installed;
}

int AnswerYes(const char*, const char*, UINT, UINT, UINT, UINT, const char*)
{
    return IDYES;
}

// The text as one line: pdftotext breaks lines and columns where the page does.
std::string Flattened(const std::string& text)
{
    std::string out;
    for (char c : text) {
        const bool space = c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f';
        if (space) {
            if (!out.empty() && out.back() != ' ')
                out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The words of the names that the text shows otherwise than typed ("Cinder gold $5" for
// "Cinder [ugold] $5 <b>"), each once; and how many names it shows as typed. Letter case
// is the form's (a cage card prints in capitals).
std::vector<std::string> Mangled(const std::string& text, const std::vector<std::string>& names, int& typed,
                                 const std::string& typedTail)
{
    const std::string flat = Lower(text), tail = Lower(typedTail);
    std::vector<std::string> wrong;
    typed = 0;
    for (const std::string& name : names) {
        const std::string word = Lower(name);
        bool bad = false;
        for (std::size_t at = flat.find(word); at != std::string::npos; at = flat.find(word, at + word.size())) {
            if (flat.compare(at + word.size(), tail.size(), tail) == 0)
                ++typed;
            else
                bad = true;
        }
        if (bad)
            wrong.push_back(name);
    }
    return wrong;
}

// The forms and reports of one record type at a time.
class TypedNamesPrint : public apptest::StartedApp, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        StartedApp::SetUp();
        InstallPrintingServicesOnce();
        // A registration a test before this one left in the table would stand in for these
        // (the animals' without their forms, say).
        const char* const left = "a record type is still registered by an earlier test";
        ASSERT_TRUE(SetRecordTypeRegistration(
            kRegContact, {RegisterContactKindWithForms, [] { return &GetContactFieldTable(); }, nullptr}))
            << left;
        ASSERT_TRUE(SetRecordTypeRegistration(
            kRegAnimal, {RegisterAnimalKindWithItsForms, [] { return &GetAnimalFieldTable(); }, nullptr}))
            << left;
        ASSERT_TRUE(SetRecordTypeRegistration(
            kRegAcct, {RegisterAccountingKindWithForms, [] { return &GetAccountingFieldTable(); }, nullptr}))
            << left;
        ASSERT_TRUE(SetRecordTypeRegistration(kRegMating, {RegisterMatingKindWithForms, MatingFieldTable, nullptr}))
            << left;
        m_previousFactory = SetFormListFactory(MakeRegisterFormList);
        ASSERT_TRUE(Start());
        VlPumpPendingMessages();
        WriteProfileString("windows", "device", "PDF,PDF,FILE:");
        PurgePrinterDeviceCache();
        AddStandardPrinterPaperConfigs(Doc().GetPrinterPaperConfigs(), &Doc());

        // Three generations: the sire and the dam of the subject's sire, the subject and his
        // mate, their mating and its pup; the breeder and the buyer of the pup are contacts.
        m_breeder = AddContact("Ashby", "Rowan", true);
        m_buyer = AddContact("Brandt", "Kai", false);
        const DWORD grandsire = AddAnimal("Flint", kSexMale, N, N, 2016);
        const DWORD granddam = AddAnimal("Heather", kSexFemale, N, N, 2016);
        m_subject = AddAnimal("Ember", kSexMale, grandsire, granddam, 2019);
        const DWORD mate = AddAnimal("Willow", kSexFemale, N, N, 2019);
        m_pup = AddAnimal("Cinder", kSexFemale, m_subject, mate, 2023);
        m_mating = Add(Matings(), [&](CRecord& r) {
            r.SetLink(kMatingFieldFather, m_subject);
            r.SetLink(kMatingFieldMother, mate);
            r.SetDate(kMatingFieldStartDate, DateValue(2023, 2, 1));
            r.SetDate(kMatingFieldDateOfBirth, DateValue(2023, 4, 12));
        });
        m_sale = Add(Accounts(), [&](CRecord& r) {
            r.SetDate(kAcctFieldDate, DateValue(2024, 3, 1));
            r.SetLink(kAcctFieldContact, m_buyer);
            r.SetLink(kAcctFieldAnimal, m_pup);
            r.SetTextField(kAcctFieldDescription, ("Sale of Cinder" + kTail).c_str());
            CurrencyValue price;
            EXPECT_TRUE(price.Parse("250.00", "X.Y", "-X.Y"));
            price.given = 1;
            r.SetCurrency(kAcctFieldNetIncome, price);
            r.SetCurrency(kAcctFieldGrossIncome, price);
            r.SetFlagField(kAcctFieldIsExpense, 0);
        });
    }
    void TearDown() override
    {
        DeleteCurrentGeneticsConfiguration();
        PurgePrinterDeviceCache();
        WriteProfileString("windows", "device", nullptr);
        SetFormListFactory(m_previousFactory);
        StartedApp::TearDown();
    }

    // Makes the text the current genetics configuration; its error, "" when it was read.
    static std::string UseConfiguration(const std::string& text)
    {
        auto configuration = std::make_unique<CGeneticsConfiguration>();
        CStringArray lines;
        SplitGeneticsTextLines(text.data(), text.size(), lines);
        std::vector<int> numbers;
        for (int i = 0; i < lines.GetSize(); ++i)
            numbers.push_back(i + 1);
        const CString error = ParseGeneticsConfiguration(*configuration, lines, numbers, FALSE);
        if (error.IsEmpty())
            SetCurrentGeneticsConfiguration(configuration.release());
        return error.GetString();
    }

    CMainDatabaseDoc& Doc() { return *GetMainDatabaseDoc(); }
    CRecordRegister& Animals() { return Doc().GetMainRegister(kRegAnimal); }
    CRecordRegister& Contacts() { return Doc().GetMainRegister(kRegContact); }
    CRecordRegister& Accounts() { return Doc().GetMainRegister(kRegAcct); }
    CRecordRegister& Matings() { return Doc().GetMainRegister(kRegMating); }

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
    DWORD AddAnimal(const char* word, LONG sex, DWORD father, DWORD mother, int year)
    {
        m_words.push_back(word);
        return DWORD(Add(Animals(), [&](CRecord& r) {
            r.SetTextField(kAnimalFieldName, (word + kTail).c_str());
            r.SetFlagField(kAnimalFieldSex, sex);
            if (father != N)
                r.SetLink(kAnimalFieldFather, father);
            if (mother != N)
                r.SetLink(kAnimalFieldMother, mother);
            r.SetDate(kAnimalFieldDateOfBirth, DateValue(year, 4, 12));
            r.SetTextField(kAnimalFieldOtherGenotype, "Weight=12");
            if (m_breeder != N)
                r.SetLink(kAnimalFieldBreeder, m_breeder);
        }));
    }
    DWORD AddContact(const char* surname, const char* forenames, bool own)
    {
        m_words.push_back(surname);
        return DWORD(Add(Contacts(), [&](CRecord& r) {
            r.SetTextField(kContactFieldSurname, (surname + kTail).c_str());
            r.SetTextField(kContactFieldForenames, forenames);
            r.SetTextField(kContactFieldAddress, "1 Mill Lane\r\nOxbridge");
            r.SetFlagField(kContactFieldIsUserContact, own ? 1 : 0);
        }));
    }

    // Form > Print of a document form for the one record, into a PDF file; the file's text.
    std::string PrintDocumentForm(CRecordRegister& reg, const CString& name, LONG record)
    {
        const std::string pdf = Path("form.pdf");
        std::remove(pdf.c_str());
        CPrintFormDlg dlg(IDD_PRINT_NAMED_FORM, &reg, nullptr, name, "", nullptr, record, CRecordScope::kCurrent);
        if (!dlg.CheckPrinter() || !dlg.m_pPrinter) {
            ADD_FAILURE() << "no printer for " << name.GetString();
            return "";
        }
        dlg.m_pPrinter->m_strOutputPath = pdf.c_str();
        EXPECT_TRUE(dlg.PrintForm()) << name.GetString();
        return PdfText(pdf);
    }
    // The Print Form dialog of a text form, printing into a PDF file.
    std::string PrintTextForm(CRecordRegister& reg, const CString& name, LONG record)
    {
        const std::string pdf = Path("text.pdf");
        std::remove(pdf.c_str());
        CPrintTextFormDlg dlg(&reg, nullptr, name, LookUpFormText(&reg, 1, name), nullptr, record,
                              CRecordScope::kCurrent);
        if (!dlg.LoadForm() || !dlg.InitPrinter(FALSE) || !dlg.m_pPrinter) {
            ADD_FAILURE() << "no printer for " << name.GetString();
            return "";
        }
        dlg.m_pPrinter->m_strOutputPath = pdf.c_str();
        EXPECT_TRUE(dlg.RunPrintJob()) << name.GetString();
        return PdfText(pdf);
    }
    // Save Form As of an HTML form: the file's text.
    std::string SaveHtmlForm(CRecordRegister& reg, const CString& name, LONG record)
    {
        const std::string path = Path("form.html");
        std::remove(path.c_str());
        const CString definition = LookUpFormText(&reg, 2, name);
        if (definition.IsEmpty()) {
            ADD_FAILURE() << "no HTML form " << name.GetString();
            return "";
        }
        EXPECT_TRUE(WriteFormFileForRecord(&reg, 2, definition, record, path.c_str(), nullptr)) << name.GetString();
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // Print Report of the register's first report layout over the records, into a PDF file.
    std::string PrintReport(CRecordRegister& reg, const std::vector<DWORD>& records)
    {
        // The register's first report layout.
        CRecordTypeItemList& layouts = CRegisterItemLists::Of(reg).GetList(CRegisterItemLists::ReportLayouts);
        CString layout, text;
        POSITION pos = layouts.m_settings.GetStartPosition();
        if (pos)
            layouts.m_settings.GetNextAssoc(pos, layout, text);
        CRecordNumberArray numbers;
        for (DWORD n : records)
            numbers.Add(n);
        CPrintReportDlg dialog(nullptr, 0, CRecordScope::kDefault);
        dialog.m_pRegister = &reg;
        dialog.m_scope = CRecordScope(&reg, &numbers);
        if (!dialog.LoadLayout(layout)) {
            ADD_FAILURE() << "no layout " << layout.GetString();
            return "";
        }
        CString error;
        CPrinterDevice* device = AcquirePrinterDevice(&Doc(), LookUpPdfConfig(), 0, error);
        if (!device) {
            ADD_FAILURE() << error.GetString();
            return "";
        }
        const std::string pdf = Path("report.pdf");
        std::remove(pdf.c_str());
        device->m_strOutputPath = pdf.c_str();
        // The layout is wider than the page: the user goes on over a second page of columns.
        const PromptMessageBoxProc previous = SetPromptMessageBoxProc(&AnswerYes);
        EXPECT_TRUE(dialog.PrintReport(device)) << layout.GetString() << (boxes.empty() ? "" : boxes.back());
        ReleasePrinterDevice(device);
        SetPromptMessageBoxProc(previous);
        return PdfText(pdf);
    }
    // The database's portrait configuration, which the default printer (the PDF printer) serves.
    CPrinterPaperConfig LookUpPdfConfig()
    {
        CPrinterPaperConfig config;
        CString text;
        EXPECT_TRUE(Doc().GetPrinterPaperConfigs().m_settings.Lookup("Default-Portrait", text));
        config.SetFromSettingsString(text);
        return config;
    }

    FormListFactory m_previousFactory = nullptr;
    std::vector<std::string> m_words;
    DWORD m_breeder = N, m_buyer = N, m_subject = N, m_pup = N;
    LONG m_sale = -1, m_mating = -1;
};

// Each form type and report is printed for a record of the family: the subject (his
// pedigree, his litter with Willow, his descendant Cinder), Cinder (her siblings' polygenic
// analysis), the breeder and the buyer, the sale, the mating of Ember and Willow. Each names at least one of them, and
// every name it shows is whole.
TEST_P(TypedNamesPrint, EveryFormAndReportPrintsNamesAsTyped)
{
    if (VlFindProgram("pdftotext").IsEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    ASSERT_EQ(UseConfiguration(kGenetics), "");
    enum Kind { Document, Text, Html, Report };
    CRecordRegister* const animals = &Animals();
    CRecordRegister* const contacts = &Contacts();
    CRecordRegister* const accounts = &Accounts();
    CRecordRegister* const matings = &Matings();
    const LONG subject = LONG(m_subject), pup = LONG(m_pup), breeder = LONG(m_breeder), buyer = LONG(m_buyer);
    const struct Case {
        CRecordRegister* reg;
        Kind kind;
        CString form;
        LONG record;
    } cases[] = {
        // The pedigree writers: the ancestors table, the circular pedigree, the cover sheet,
        // the cage card and the stud card, the text and the HTML pedigree.
        {animals, Document, "Pedigree - 3 G Grid, Logo, Inbreeding", subject},
        {animals, Document, "Pedigree - Circular Pedigree - 5 G No Header", subject},
        {animals, Document, "Pedigree Cover Sheet - Unfolded, Logo, Picture", subject},
        {animals, Document, "Cage Card - Details", subject},
        {animals, Document, "Stud Card - Front - Left Aligned Black Text - Normal Margins", subject},
        {animals, Text, "Pedigree - Text Pedigree - 10 G Compact, Inbreeding", pup},
        {animals, Html, "Pedigree - HTML Pedigree - 3 G Basic Layout", pup},
        // The agreements, the details and the inbreeding analyses.
        {animals, Document, "Agreements - Sale Agreement, Fancy Style", subject},
        {animals, Document, "Record Details - Admin", subject},
        {animals, Text, "Record Details - Text Forms - Admin", subject},
        {animals, Document, "Inbreeding Analysis - Coefficient To 8 G", pup},
        // The reports inside forms: ancestors, descendants, breedings, genetics.
        {animals, Document, "Ancestors - Document Forms - 4 G Analysis, By Name", pup},
        {animals, Text, "Ancestors - 4 G Linechaser Info", pup},
        {animals, Document, "Descendants - Document Forms - 4 G Analysis, By Name", subject},
        {animals, Document, "Descendants - Document Forms - Reverse Pedigrees - 4 G By Date Of Birth", subject},
        {animals, Text, "Descendants - 4 G Analysis, By Name", subject},
        {animals, Document, "Breedings - Document Forms - By D.o.B", subject},
        {animals, Text, "Breedings - By D.o.B", subject},
        {animals, Document, "Genetics - Document Forms - Gene Probabilities, Polygenes", subject},
        {animals, Document, "Genetics - Document Forms - Polygenic Analysis - All Siblings", pup},
        {animals, Text, "Genetics - Polygenic Analysis - All Siblings", pup},
        // The contacts: labels, envelopes, letters, details and the animals they bred.
        {contacts, Document, "Label - Name & Address", buyer},
        {contacts, Document, "Envelope - Name & Address & Country", buyer},
        {contacts, Document, "Letter - Change of Address", buyer},
        {contacts, Document, "Record Details - Admin", buyer},
        {contacts, Document, "Vivezuds - Document Forms - Vivezuds Bred By", breeder},
        {contacts, Text, "Vivezuds - Vivezuds Bred By", breeder},
        // The accounts: both invoices, the receipt and the details.
        {accounts, Document, "Invoice - " + InvoiceFormSetName(TRUE), m_sale},
        {accounts, Document, "Invoice - " + InvoiceFormSetName(FALSE), m_sale},
        {accounts, Document, "Invoice - Receipt", m_sale},
        {accounts, Document, "Record Details - All Details", m_sale},
        // A mating: its litter's pedigree and certificate, the pair's breedings, descendants
        // and polygenic analysis of the litter, its details.
        {matings, Document, "Pedigree - 4 G Copperplate", m_mating},
        {matings, Document, "Litter Certificate - 3 G Grid, Reg. No.s", m_mating},
        {matings, Document, "Breedings - Document Forms - By Sire, Dam, D.o.B", m_mating},
        {matings, Text, "Breedings - By Sire, Dam, D.o.B", m_mating},
        {matings, Document, "Descendants - Document Forms - 4 G Analysis, By Name", m_mating},
        {matings, Document, "Genetics - Document Forms - Polygenic Analysis - Babies of Sire and Dam", m_mating},
        {matings, Document, "Mating Predictions - Document Forms - Genotypes", m_mating},
        {matings, Document, "Record Details - All Details", m_mating},
        {matings, Text, "Pedigree - Text Pedigree - 3 G Compact", m_mating},
        {matings, Html, "Pedigree - HTML Pedigree - 3 G Basic Layout", m_mating},
        // Print Report of each register's first layout.
        {animals, Report, "", subject},
        {contacts, Report, "", buyer},
        {accounts, Report, "", m_sale},
        {matings, Report, "", m_mating},
    };
    int printedForms = 0;
    for (const Case& c : cases) {
        if (c.reg != &Doc().GetMainRegister(GetParam()))
            continue;
        ++printedForms;
        SCOPED_TRACE(c.form.IsEmpty() ? "report" : c.form.GetString());
        std::string text;
        switch (c.kind) {
        case Document:
            text = PrintDocumentForm(*c.reg, c.form, c.record);
            break;
        case Text:
            text = PrintTextForm(*c.reg, c.form, c.record);
            break;
        case Html:
            text = SaveHtmlForm(*c.reg, c.form, c.record);
            break;
        case Report:
            text = PrintReport(*c.reg, {DWORD(c.record)});
            break;
        }
        int typed = 0;
        const std::vector<std::string> wrong =
            Mangled(Flattened(text), m_words, typed, c.kind == Html ? " [ugold] $5 &lt;b&gt;" : kTail);
        EXPECT_TRUE(wrong.empty()) << wrong.front() << " in\n" << text;
        EXPECT_GT(typed, 0) << text;
    }
    EXPECT_GT(printedForms, 0);
}

INSTANTIATE_TEST_SUITE_P(RecordTypes, TypedNamesPrint,
                         ::testing::Values(int(kRegAnimal), int(kRegContact), int(kRegAcct), int(kRegMating)),
                         [](const ::testing::TestParamInfo<int>& info) {
                             switch (info.param) {
                             case kRegAnimal:
                                 return std::string("Animals");
                             case kRegContact:
                                 return std::string("Contacts");
                             case kRegAcct:
                                 return std::string("Accounts");
                             default:
                                 return std::string("Matings");
                             }
                         });

} // namespace
