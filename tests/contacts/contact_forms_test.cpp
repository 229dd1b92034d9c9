// The contact's printouts: the address markup of each label and envelope style byte for
// byte, what loading a built-in label or envelope puts into its "Name & Address" box, the
// envelope's logo layout, the address as a contact without one prints, and the contact's
// report, export and form registrations as data.
#include "contacts/forms/contact_label_forms.h"
#include "contacts/forms/contact_report_forms.h"
#include "controls/item_select_dlg.h"
#include "forms/boxes/multipart_text_box.h"
#include "forms/boxes/picture_box.h"
#include "forms/printing/print_form_dlg.h"
#include "forms/printing/printer_device.h"
#include "forms/printing/printer_paper_config.h"
#include "forms/printing/record_form_printing.h"
#include "database/document/register_parts.h"
#include "forms/types/form_lists.h"
#include "platform/files/profile.h"
#include "platform/testing/testing_dialogs.h"
#include "store/indexes/record_index.h"
#include "ui/messages/message_box_dlg.h"
#include "forms/boxes/logo_box.h"
#include "forms/boxes/text_box.h"
#include "forms/model/box_rules.h"
#include "forms/model/document_form.h"
#include "store/fields/field_table.h"
#include "tests/contacts/contact_fixture.h"
#include "values/markup/markup.h"
#include "values/text/text_functions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using contacts::ContactTest;

TEST(ContactLabelMarkup, EachStyleByteForByte)
{
    EXPECT_EQ(LabelAddressMarkup(0), "[\r\nj<FullName>\r\n[e*** Address ***\r\n*** Not Given ***,,[m<Address>]]]");
    EXPECT_EQ(LabelAddressMarkup(1), "[\r\nj<FullName>\r\n[e*** Address ***\r\n*** Not Given ***,,[m<Address>]][e,\r\n"
                                     "[m~Phone~]: ,[m<Phone>]]]");
    EXPECT_EQ(LabelAddressMarkup(2),
              "[\r\nj<FullName>\r\n[e*** Address ***\r\n*** Not Given ***,,[m<Address>]]\r\n<Country>]");
    EXPECT_EQ(EnvelopeAddressMarkup(0), "[\r\nj<FullName>\r\n[e*** Address ***\r\n*** Not Given ***,,[m<Address>]]]");
    EXPECT_EQ(EnvelopeAddressMarkup(1),
              "[\r\nj<FullName>\r\n[e*** Address ***\r\n*** Not Given ***,,[m<Address>]]\r\n<Country>]");
    for (int style : {-1, 3, 100})
        EXPECT_TRUE(LabelAddressMarkup(style).IsEmpty()) << style;
    for (int style : {-1, 2})
        EXPECT_TRUE(EnvelopeAddressMarkup(style).IsEmpty()) << style;
}

// A built-in form of the type loaded in a style: the text of its "Name & Address" box.
struct LoadedBox {
    CString text;
    CString style;
    int position = -1;
};

LoadedBox Load(CDocumentFormType& type, const char* formName, int style, CDocumentForm* keep = nullptr)
{
    RegisterTextBoxKind();
    RegisterLogoBoxKind();
    CString definition;
    EXPECT_TRUE(type.GetBuiltInText(formName, definition)) << formName;
    CDocumentForm local;
    CDocumentForm& form = keep ? *keep : local;
    EXPECT_TRUE(form.SetFromSettingsString(definition));
    type.AfterLoadForm(nullptr, &form, style, nullptr);
    LoadedBox loaded;
    auto* box = dynamic_cast<CTextBox*>(form.FindBoxByName(kNameAndAddressBox));
    EXPECT_NE(box, nullptr);
    if (box) {
        loaded.text = box->m_text.m_strText;
        loaded.style = box->m_text.m_strStyleName;
        loaded.position = box->m_text.m_nPosition;
    }
    return loaded;
}

TEST_F(ContactTest, LoadingALabelOrEnvelopeFillsTheAddressBox)
{
    CLabelFormType label;
    EXPECT_EQ(label.m_nCategory, 45);
    EXPECT_EQ(label.m_nConfigureDialogId, 464u);
    EXPECT_EQ(label.m_nFormOption, 1);
    // The label expands its terms: the phone style says "Phone".
    LoadedBox phone = Load(label, "Fixed", 1);
    EXPECT_EQ(phone.style, "Label");
    EXPECT_EQ(phone.position, 0);
    EXPECT_NE(std::string(phone.text.GetString()).find("[m" + std::string(ExpandedTerms("~Phone~").GetString()) +
                                                          "]: ,[m<Phone>]"),
              std::string::npos);
    EXPECT_EQ(std::string(phone.text.GetString()).find('~'), std::string::npos);
    EXPECT_TRUE(Load(label, "Fixed", 7).text.IsEmpty()) << "a style the type lacks leaves the box empty";

    CEnvelopeFormType envelope;
    EXPECT_EQ(envelope.m_nCategory, 44);
    EXPECT_EQ(envelope.m_nConfigureDialogId, 465u);
    EXPECT_EQ(envelope.GetDefaultFormName(), "Name & Address");
    LoadedBox country = Load(envelope, "Name & Address", 1);
    EXPECT_EQ(country.style, "Envelope");
    EXPECT_EQ(country.text, EnvelopeAddressMarkup(1));

    // The logo layout: the logo box first, the address box placed after it.
    CDocumentForm form;
    Load(envelope, "Name & Address & Logo", 0, &form);
    EXPECT_EQ(form.m_pageSettings.m_strPrinterConfig, "Default-Envelope");
    CFormBox* logo = form.FindBoxByName("Logo");
    auto* address = form.FindBoxByName(kNameAndAddressBox);
    ASSERT_NE(logo, nullptr);
    ASSERT_NE(address, nullptr);
    EXPECT_NE(dynamic_cast<CLogoBox*>(logo), nullptr);
    EXPECT_EQ(address->m_props.m_vertical.m_nCode, AfterBox);
    EXPECT_EQ(address->m_props.m_vertical.m_nReferenceBox, logo->m_props.m_nId);
}

// A contact without an address prints the two placeholder lines under its name and, in the
// country style, its country last.
TEST_F(ContactTest, AContactWithoutAnAddressPrintsThePlaceholderLines)
{
    const DWORD noAddress = AddContact("Lomax", "Peter", "Mr", [](CRecord& r) {
        r.SetTextField(kContactFieldCountry, "Ruritania");
    });
    const DWORD withAddress = AddContact("Brookside", nullptr, nullptr, [](CRecord& r) {
        r.SetTextField(kContactFieldAddress, "1 Mill Lane, Oxbridge");
        r.SetTextField(kContactFieldPhone, "01234 567");
    });
    const auto printed = [&](DWORD n, const CString& markup) {
        CString expanded;
        Contacts().ExpandRecordTemplate(expanded, LONG(n), markup, nullptr, nullptr, kExpandForMarkup);
        return std::string(MarkupToPlainText(EvaluateTextFunctions(expanded)).GetString());
    };
    EXPECT_EQ(printed(noAddress, LabelAddressMarkup(2)), "Mr Peter Lomax\r\n*** Address ***\r\n*** Not Given ***\r\nRuritania");
    EXPECT_EQ(printed(noAddress, LabelAddressMarkup(1)), "Mr Peter Lomax\r\n*** Address ***\r\n*** Not Given ***");
    EXPECT_EQ(printed(withAddress, ExpandedTerms(LabelAddressMarkup(1))),
              "Brookside\r\n1 Mill Lane, Oxbridge\r\n" + std::string(ExpandedTerms("~Phone~").GetString()) +
                  ": 01234 567");
}

// An address prints whole: a label or envelope of a contact abroad carries its country after
// the address even in the styles without a country line, while a contact in the home
// country (the preferences' default country) is addressed as at home. The country style
// prints the country always.
TEST_F(ContactTest, ALabelForAContactAbroadCarriesItsCountry)
{
    const CString savedHome = DefaultCountry;
    DefaultCountry = "United Kingdom";
    const DWORD abroad = AddContact("Lomax", "Peter", "Mr", [](CRecord& r) {
        r.SetTextField(kContactFieldAddress, "12 Rue des Lilas\r\n75011 Paris");
        r.SetTextField(kContactFieldCountry, "France");
        r.SetTextField(kContactFieldPhone, "01 23 45");
    });
    const DWORD home = AddContact("Brookside", nullptr, nullptr, [](CRecord& r) {
        r.SetTextField(kContactFieldAddress, "1 Mill Lane, Oxbridge");
        r.SetTextField(kContactFieldCountry, "United Kingdom");
    });
    const DWORD none =
        AddContact("Ashdown", nullptr, nullptr, [](CRecord& r) { r.SetTextField(kContactFieldAddress, "The Lodge"); });
    const auto printed = [&](DWORD n, const CString& markup) {
        CString expanded;
        Contacts().ExpandRecordTemplate(expanded, LONG(n), markup, nullptr, nullptr, kExpandForMarkup);
        return std::string(MarkupToPlainText(EvaluateTextFunctions(expanded)).GetString());
    };
    const std::string phone = ExpandedTerms("~Phone~").GetString();
    struct Case {
        const char* what;
        CString markup;
        DWORD contact;
        std::string lines;
    } const cases[] = {
        {"label, abroad", PrintedLabelAddressMarkup(kLabelNameAddress), abroad,
         "Mr Peter Lomax\r\n12 Rue des Lilas\r\n75011 Paris\r\nFrance"},
        {"label with phone, abroad", PrintedLabelAddressMarkup(kLabelNameAddressPhone), abroad,
         "Mr Peter Lomax\r\n12 Rue des Lilas\r\n75011 Paris\r\nFrance\r\n" + phone + ": 01 23 45"},
        {"envelope, abroad", PrintedEnvelopeAddressMarkup(kEnvelopeNameAddress), abroad,
         "Mr Peter Lomax\r\n12 Rue des Lilas\r\n75011 Paris\r\nFrance"},
        {"label, at home", PrintedLabelAddressMarkup(kLabelNameAddress), home, "Brookside\r\n1 Mill Lane, Oxbridge"},
        {"label, no country", PrintedLabelAddressMarkup(kLabelNameAddress), none, "Ashdown\r\nThe Lodge"},
        {"country style, at home", PrintedLabelAddressMarkup(kLabelNameAddressCountry), home,
         "Brookside\r\n1 Mill Lane, Oxbridge\r\nUnited Kingdom"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(printed(c.contact, c.markup), c.lines) << c.what;
    // What a label form loaded for printing holds is that markup.
    CLabelFormType label;
    EXPECT_EQ(Load(label, "Fixed", kLabelNameAddress).text, PrintedLabelAddressMarkup(kLabelNameAddress));
    DefaultCountry = savedHome;
}

TEST_F(ContactTest, ReportExportAndFormRegistrations)
{
    CFieldTable& t = GetContactFieldTable();
    const auto& reports = t.GetReportLayouts();
    std::vector<std::string> names;
    for (int i = 0; i < reports.readOnlyNames.GetSize(); ++i)
        names.push_back(reports.readOnlyNames[i].GetString());
    EXPECT_EQ(names, (std::vector<std::string>{"Main Details, grouped by country", "Counts, grouped by country",
                                               "Notes, grouped by country", "User Fields, grouped by country",
                                               "Main Details", "Counts", "Notes", "User Fields"}));
    CString main;
    ASSERT_TRUE(reports.settings.Lookup("Main Details", main));
    EXPECT_NE(std::string(main.GetString()).find("Prefixes"), std::string::npos);
    EXPECT_EQ(std::string(main.GetString()).find("Cattery"), std::string::npos);
    EXPECT_NE(std::string(main.GetString()).find("Default-Landscape"), std::string::npos);
    CString sample;
    ASSERT_TRUE(t.GetExportLayouts().settings.Lookup("Main details", sample));
    EXPECT_NE(std::string(sample.GetString()).find("Prefixes"), std::string::npos);

    // The document form types in their order, then the text form types.
    std::vector<std::string> documents, texts;
    for (int i = 0; i < t.GetFormTypeCount(0); ++i)
        documents.push_back(t.GetFormType(0, i)->GetFormTypeName().GetString());
    for (int i = 0; i < t.GetFormTypeCount(1); ++i)
        texts.push_back(t.GetFormType(1, i)->GetFormTypeName().GetString());
    ASSERT_GE(documents.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(documents.begin(), documents.begin() + 5),
              (std::vector<std::string>{"Record Details", "Label", "Envelope", "Letter", "Custom Form"}));
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 2),
              (std::vector<std::string>{"Record Details", "Custom Form"}));

    // The envelope's four entries and the label's three, with their captions.
    std::vector<std::string> captions;
    for (int i = 0; i < t.GetStandardFormCount(0); ++i) {
        CString caption;
        t.GetStandardForm(0, i, &caption, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        captions.push_back(caption.GetString());
    }
    for (const char* expected : {"Label - Name & Address", "Label - Name & Address & Phone",
                                 "Label - Name & Address & Country", "Envelope - Name & Address",
                                 "Envelope - Name & Address & Logo", "Envelope - Name & Address & Country",
                                 "Envelope - Name & Address & Country & Logo", "Letter - Change of Address",
                                 "Letter - Sample", "Letter - Blank", "Record Details - All Details"})
        EXPECT_NE(std::find(captions.begin(), captions.end(), expected), captions.end()) << expected;
}

// The short captions the Form menus and the print chooser show: the type's menu caption,
// " - " and the form's own words, so that the Record Details of the document and the text
// forms, and every type's entries, are told apart.
TEST_F(ContactTest, FormCaptionsNameTheirType)
{
    CFieldTable& t = GetContactFieldTable();
    const struct {
        int kind;
        const char* entry;
        const char* caption;
    } cases[] = {
        {0, "Label - Name & Address", "Label - Sample Label"},
        {0, "Envelope - Name & Address & Logo", "Envelope - Sample Envelope"},
        {0, "Letter - Change of Address", "Letter - Change of Address"},
        {0, "Letter - Sample", "Letter - Sample Letter"},
        {0, "Record Details - All Details", "Record Details - All Details"},
        {1, "Record Details - All Details", "Record Details - Text Forms - All Details"},
    };
    for (const auto& c : cases) {
        CString label;
        ASSERT_TRUE(t.FindStandardForm(c.kind, c.entry, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &label))
            << c.entry;
        EXPECT_STREQ(label.GetString(), c.caption) << c.kind << " " << c.entry;
    }
    EXPECT_STREQ(t.GetDefaultFormLabel(0).GetString(), "Record Details - All Details");
    EXPECT_STREQ(t.GetDefaultFormLabel(1).GetString(), "Record Details - Text Forms - All Details");
}

TEST(ContactFormTexts, DetailsAndLetters)
{
    EXPECT_TRUE(GetContactDetailsText(0, 4).IsEmpty());
    EXPECT_TRUE(GetContactLetterText(kContactLetterBlank).IsEmpty());
    EXPECT_TRUE(GetContactLetterText(3).IsEmpty());
    const CString change = GetContactLetterText(kContactLetterChangeOfAddress);
    EXPECT_EQ(change.GetLength(), 460);
    EXPECT_EQ(std::string(change.GetString()).rfind("\r\n<FullName>\r\n[e*** Address Not Given ***", 0), 0u);
    EXPECT_EQ(std::string(GetContactLetterText(kContactLetterSample).GetString()).rfind("\r\n<$Date>\r\n\r\n", 0),
              0u);
    // "All Details" ends with the admin fields and the eight counts, as "Admin" does.
    const std::string all = GetContactDetailsText(1, kContactDetailsAll).GetString();
    const std::string admin = GetContactDetailsText(1, kContactDetailsAdmin).GetString();
    EXPECT_NE(all.find("Prefixes"), std::string::npos);
    const std::string counts = "AppointmentRecordCount";
    EXPECT_NE(all.find(counts), std::string::npos);
    EXPECT_NE(admin.find(counts), std::string::npos);
    EXPECT_EQ(GetContactDetailsText(1, kContactDetailsNotes).GetString() == std::string(), false);
    EXPECT_EQ(std::string(GetContactDetailsText(1, kContactDetailsNotes).GetString()).find(counts),
              std::string::npos);
}

// Form > Print of the contact list offers every form of the contacts that has a definition:
// the labels, envelopes, letters and Record Details among the document forms, then the text
// forms; the document form chosen is the one the Print Form dialog starts on.
TEST_F(ContactTest, FormPrintOffersEveryDocumentFormAndStartsOnTheOneChosen)
{
    const FormListFactory previous = SetFormListFactory(MakeRegisterFormList);
    RegisterTextBoxKind();
    RegisterLogoBoxKind();
    RegisterMultipartTextBoxKind();
    RegisterPictureBoxKind();
    WriteProfileString("windows", "device", "PDF,PDF,FILE:");
    PurgePrinterDeviceCache();
    // The forms lists are made with the registers: a database made after the factory.
    m_doc = std::make_unique<contacts::CContactTestDoc>();
    AddStandardPrinterPaperConfigs(m_doc->GetPrinterPaperConfigs(), m_doc.get());
    const DWORD hartley = AddContact("Hartley", "Ann", "Mrs");
    ASSERT_FALSE(Contacts().m_indexes.empty());
    CRecordIndex* index = Contacts().m_indexes[0].get();

    std::vector<std::string> offered;
    CString started;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        auto* select = dynamic_cast<CSingleItemSelectDlg*>(d);
        if (!select) {
            ADD_FAILURE() << "not the chooser";
            d->EndDialog(IDCANCEL);
            return;
        }
        for (int i = 0; i < select->m_saItems.GetSize(); ++i)
            offered.emplace_back(select->m_saItems[i].GetString());
        // The letter prints on plain paper; the labels would want the label sheets.
        const int at = select->m_list.FindStringExact(-1, "Letter - Change of Address");
        EXPECT_GE(at, 0);
        select->m_list.SetCurSel(at);
        vl::testing::Click(d, IDOK);
    });
    script.OnDialog([&](CDialog* d) {
        if (auto* print = dynamic_cast<CPrintFormDlg*>(d))
            started = print->m_strFormName;
        else if (auto* box = dynamic_cast<CMyMessageBoxDlg*>(d))
            started = "box: " + box->m_strText;
        d->EndDialog(IDCANCEL);
    });
    PrintFormFromList(nullptr, index, LONG(hartley));
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
    for (const char* form : {"Label - Sample Label", "Envelope - Sample Envelope", "Letter - Change of Address",
                             "Letter - Sample Letter", "Record Details - All Details",
                             "Record Details - Text Forms - All Details (text form)"})
        EXPECT_NE(std::find(offered.begin(), offered.end(), form), offered.end()) << form;
    // Each form once.
    std::vector<std::string> sorted = offered;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    EXPECT_STREQ(started.GetString(), "Letter - Change of Address");

    m_doc.reset();
    PurgePrinterDeviceCache();
    WriteProfileString("windows", "device", nullptr);
    SetFormListFactory(previous);
}

} // namespace
