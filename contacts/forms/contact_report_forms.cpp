/*
 * Supplies what a contact can print: column layouts, form types with their form sets, and the
 * markup texts those forms show. RegisterContactReportsAndForms fills the field table once; the
 * text for a chosen form set then comes through the two CContactRecord members at the end, which
 * pass it on to GetContactDetailsText and GetContactLetterText. The numbers registered for the
 * Record Details sections and the letters are the ones those functions switch on, so both sides
 * have to change together. Texts are returned with their <fields> and ~terms~ still unexpanded.
 */
#include "contacts/forms/contact_report_forms.h"
#include "forms/types/merge_form_registration.h"

#include "contacts/contact_record.h"
#include "contacts/forms/contact_label_forms.h"
#include "forms/types/custom_form_type.h"
#include "forms/types/letter_form_types.h"
#include "forms/types/record_details_form_types.h"
#include "forms/types/text/text_form.h"
#include "records/common/record_details_builder.h"
#include "store/fields/field_table.h"
#include "store/fields/report_layout_settings.h"

#include <iterator>

namespace {

// The cattery names are the field "Prefixes"; "~Cattery~" is only the word the user sees
// for them, and as a column it would name no field at all.
// Narrowed to fit across Letter landscape with the gaps between the columns.
const StandardReportColumn kMainDetailsColumns[] = {{"FullName", 1.5}, {"Address", 1.9}, {"Phone", 1.0},
                                                    {"Prefixes", 1.5}, {"Email", 1.7},   {"Website", 1.7}};
// The name takes 1.5 and the eight counts 0.75 each, 7.5 in all before gaps, against 9.3 for the
// main details.
const StandardReportColumn kCountsColumns[] = {
    {"FullName", 1.5},           {"OwnedCount", 0.75},         {"BredCount", 0.75},
    {"PurchasedFromCount", 0.75}, {"SoldToCount", 0.75},       {"VetRecordCount", 0.75},
    {"VaccinationRecordCount", 0.75}, {"AccountingRecordCount", 0.75}, {"AppointmentRecordCount", 0.75}};
const StandardReportColumn kNotesColumns[] = {{"FullName", 1.5}, {"Notes", 7.0}};
// Four columns of 1.5 make 6.0, which is why this layout alone uses the portrait printer
// configuration.
const StandardReportColumn kUserFieldsColumns[] = {
    {"FullName", 1.5}, {"User1", 1.5}, {"User2", 1.5}, {"User3", 1.5}};

// The column pointer carries no length, so the count has to travel beside it.
struct ReportLayout {
    const char* name;
    const char* printerConfig;
    const StandardReportColumn* columns;
    int count;
};
const ReportLayout kReportLayouts[] = {
    {"Main Details", "Default-Landscape", kMainDetailsColumns, int(std::size(kMainDetailsColumns))},
    {"Counts", "Default-Landscape", kCountsColumns, int(std::size(kCountsColumns))},
    {"Notes", "Default-Landscape", kNotesColumns, int(std::size(kNotesColumns))},
    {"User Fields", "Default-Portrait", kUserFieldsColumns, int(std::size(kUserFieldsColumns))},
};

struct Grouping {
    const char* label; // null: not grouped
    const char* field;
};
// Two groupings times four layouts give eight registrations; the row of nulls yields the ungrouped
// version of each layout.
const Grouping kGroupings[] = {{"Country", "Country"}, {nullptr, nullptr}};

// In each [e...] piece the first argument is what stands in for an empty value. It is blank here,
// so a missing phone, fax, email or web address takes its line break and label away with it.
const char kLetterhead[] =
    "[\r\nj<$LicencedUserFullName>\r\n<$LicencedUserAddress>[e,\r\n[m~Phone~]: ,[m<$LicencedUserPhone>]][e,\r\n"
    "[m~Fax~]: ,[m<$LicencedUserFax>]][e,\r\n[m~Email~]: ,[m[u<$LicencedUserEmail>]]][e,\r\n[m~Web~]: "
    ",[m[u<$LicencedUserWebsite>]]]]";

const char kTextFormTitle[] = "<FullName>";

// Used for both the document and the text forms, so the two kinds offer the same sections. The
// numbers return as the variant of GetContactDetailsText.
const RecordDetailsFormSet kDetailsSets[] = {
    {kContactDetailsAdmin, "Admin"},
    {kContactDetailsAll, "All Details"},
    {kContactDetailsNotes, "Notes"},
    {kContactDetailsUserFields, "User Defined Fields"},
};

// The optional contact lines carry their line break at the end of the label part, after the %,
// where kLetterhead has it in front of the label. An absent fax number therefore leaves no empty
// line between its neighbours.
const char kChangeOfAddressLetter[] =
    "\r\n<FullName>\r\n[e*** Address Not Given ***,,[m<$LicencedUserAddress>]]\r\n\r\n\r\n\r\n<$Date>\r\n\r\n\r\n"
    "We have moved! Please note our new address and contact details, which are:\r\n"
    "[e*** Address Not Given ***,,[m<$LicencedUserAddress>]]\r\n"
    "[e,[m~Phone~]: %\r\n,[m<$LicencedUserPhone>]][e,[m~Fax~]: %\r\n,[m<$LicencedUserFax>]][e,[m~Email~]: %\r\n"
    ",[m[u<$LicencedUserEmail>]]][e,[m~Web~]: %\r\n,[m[u<$LicencedUserWebsite>]]]\r\n\r\n\r\n\r\n\r\n"
    "Yours sincerely,\r\n\r\n\r\n\r\n\r\n<$LicencedUserFullName>\r\n\r\n";

// The backslash before <FullName> and <Address> keeps them as literal text, so the letter shows
// the codes themselves and not the contact's data. The words between tildes are terms, which lets
// their spelling follow the locale.
const char kSampleLetter[] =
    "\r\n<$Date>\r\n\r\nThis is an example of the type of form you might use for a letter or other document that is "
    "sent to a contact. You can create any number of such forms, and change the text of this one. Normally the "
    "text would include special items called 'Field Codes', which are replaced with data drawn from the selected "
    "contact record. A field code is a special word enclosed in angle brackets, e.g.:\r\n\r\n"
    "  {b+}\\<FullName>{b-} is the full name of the contact.\r\nor\r\n"
    "  {b+}\\<Address>{b-} is the postal address of the contact.\r\n\r\n"
    "Full details of the available fields are given in the Reference Manual.\r\n\r\n"
    "To create a new form, select {b+}New Form{b-} from the {b+}Form{b-} menu.\r\n"
    "OR to ~customise~ this form, select {b+}Design Mode{b-} from the {b+}Form{b-} menu and then double-click "
    "this text.\r\n"
    "OR create a copy of this form and change the copy: select {b+}~Organise~ Forms...{b-} from the "
    "{b+}Form{b-} menu, click on the name of this form, then click the {b+}Duplicate Form...{b-} button, and "
    "edit the copy in Design Mode as above.\r\n\r\n"
    "TIP: Have a look at the supplied change of address letter, which shows how the letter heading, the "
    "contact's name and address and your own details are put together: display it ({b+}Letter{b-}, then "
    "{b+}Change of Address{b-}), right-click over its text, select {b+}Design Mode{b-} and double-click the "
    "text; the {b+}Text Box Details{b-} window shows how it is made.";

// Shared by the Admin and All Details sections, and lists the same eight fields in the same order
// as kCountsColumns. It opens no section of its own, so the caller calls StartSection first.
void AddCounts(CRecordDetailsBuilder& builder)
{
    builder.AddFields({{"#~Owned~", "OwnedCount"},
                       {"#~Bred~", "BredCount"},
                       {"#~BoughtFrom~", "PurchasedFromCount"},
                       {"#~SoldTo~", "SoldToCount"},
                       {"#~VetRecords~", "VetRecordCount"},
                       {"#~VaccinationRecords~", "VaccinationRecordCount"},
                       {"#~AccountingRecords~", "AccountingRecordCount"},
                       {"#~Appointments~/~Tasks~", "AppointmentRecordCount"}});
}

// All three label styles share one built-in form. The style number given to AddFormSet is what
// CLabelFormType::AfterLoadForm uses to choose the address markup, so the layout stays the same
// and only the text differs.
void RegisterLabels(CFieldTable& table)
{
    // A label type already in the table is left as it is, so its form sets are not added a second
    // time.
    if (table.FindFormType(0, "Label"))
        return;
    auto* labels = new CLabelFormType;
    table.AddFormSetToCategory(labels);
    // "Fixed" has to match the name of the built-in form that the CLabelFormType constructor adds.
    const CString entry = CFieldTable::JoinFieldSpec("Fixed", "", nullptr, 0, nullptr, nullptr);
    table.AddFormSet(labels, kLabelNameAddress, "Name & Address", entry);
    table.AddFormSet(labels, kLabelNameAddressPhone, "Name & Address & Phone", entry);
    table.AddFormSet(labels, kLabelNameAddressCountry, "Name & Address & Country", entry);
}

void RegisterEnvelopes(CFieldTable& table)
{
    if (table.FindFormType(0, "Envelope"))
        return;
    auto* envelopes = new CEnvelopeFormType;
    table.AddFormSetToCategory(envelopes);
    // Each style offers the plain layout and, with " & Logo" in its caption, the logo one.
    CStringArray entries;
    entries.Add(CFieldTable::JoinFieldSpec("Name & Address", "", nullptr, 0, nullptr, nullptr));
    entries.Add(CFieldTable::JoinFieldSpec("Name & Address & Logo", " & Logo", nullptr, 0, nullptr, nullptr));
    // Two styles with two layouts each give four choices: the country style with the second entry,
    // for example, reads "Name & Address & Country & Logo".
    const CString both = CFieldTable::JoinWithSemicolons(entries);
    table.AddFormSet(envelopes, kEnvelopeNameAddress, "Name & Address", both);
    table.AddFormSet(envelopes, kEnvelopeNameAddressCountry, "Name & Address & Country", both);
}

// Returns null when a letter type was already present, which tells the caller to leave that type's
// captions alone.
CLetterFormType* RegisterLetter(CFieldTable& table)
{
    if (table.FindFormType(0, "Letter"))
        return nullptr;
    auto* letter = new CLetterFormType("Letter", kLetterhead, LetterNoPictures);
    letter->m_strMenuCaption = "Letter";
    letter->m_strSingular = "Letter";
    letter->m_strPlural = "Letters";
    table.AddFormSetToCategory(letter);
    // The entries are empty; the words of each set come from GetContactLetterText under the same
    // number, where Blank falls to the default and gives an empty string.
    table.AddFormSet(letter, kContactLetterChangeOfAddress, "Change of Address", "");
    table.AddFormSet(letter, kContactLetterSample, "Sample", "");
    table.AddFormSet(letter, kContactLetterBlank, "Blank", "");
    return letter;
}

} // namespace

void FillContactWizardElements(CCustomDocumentFormType& type)
{
    // The order of these entries fixes the mask bits below: logo 1, text 2, multipart text 4.
    // Inserting an element ahead of another would shift the meaning of the masks.
    CStringArray defs;
    defs.Add(BuildLogoElementDef("Logo", "Logo", TRUE, 1, 1));
    defs.Add(BuildTextElementDef("Text", "Text", TRUE, 1, 1, "Normal", 6, nullptr));
    defs.Add(BuildMultipartTextElementDef("Multipart Text", "Multipart Text", TRUE, 1, 1, "Normal"));
    type.SetElements(defs);
    // A mask of 1 concerns the logo alone; the one in m_noBodyMask is what keeps it out of a body.
    type.m_headerOnceMask = 1;
    type.m_bodyOnceMask = 1;
    type.m_exclusiveMask = 1;
    type.m_noBodyMask = 1;
    type.m_noHeaderMask = 0;
    // 7 is 1 + 2 + 4, so the first header slot takes any of the three elements; 6 is 2 + 4, so the
    // other slots take text or multipart text but no logo.
    const DWORD slots[4] = {7, 6, 6, 6};
    for (int i = 0; i < 4; ++i)
        type.m_headerSlotMasks[i] = slots[i];
    type.m_pfnRejectCombination = nullptr;
}

void RegisterContactReportsAndForms(CFieldTable& table)
{
    // One flag serves the whole process, not each table: a later call with a different table adds
    // nothing to it.
    static bool registered = false;
    if (registered)
        return;
    // Set before the work begins, so a call made from within the registration returns at once.
    registered = true;
    for (const Grouping& grouping : kGroupings)
        for (const ReportLayout& layout : kReportLayouts)
            table.AddStandardReportLayout(
                layout.name, grouping.label,
                MakeStandardReportLayout(layout.columns, layout.count, grouping.field, layout.printerConfig), TRUE,
                FALSE);
    // The export layouts are the contact kind's own (contact_record.cpp).

    RegisterRecordDetailsDocumentForms(table, kDetailsSets, int(std::size(kDetailsSets)));
    RegisterLabels(table);
    RegisterEnvelopes(table);
    CLetterFormType* letter = RegisterLetter(table);
    // The custom document forms: a logo, a text and a multipart text.
    RegisterCustomDocumentFormType(table, FillContactWizardElements);
    // The merge forms, their pages trimmed by the page count chosen.
    RegisterMergeFormTypeFor(table, 0);
    RegisterRecordDetailsTextForms(table, kTextFormTitle, kDetailsSets, int(std::size(kDetailsSets)));
    if (!table.FindFormType(1, "Custom Form"))
        table.AddFormSetToCategory(new CCustomTextFormType(kTextFormTitle));

    // Captions come last because the lookups need the types to be in the table. The key is the
    // type name, " - ", then the form set's caption with the layout's suffix: "Envelope - " +
    // "Name & Address" + " & Logo".
    if (CRecordFormType* envelope = table.FindFormType(0, "Envelope"))
        table.SetFormSetCaption(envelope, "Envelope - Name & Address & Logo", "Sample Envelope", FALSE);
    if (CRecordFormType* label = table.FindFormType(0, "Label"))
        table.SetFormSetCaption(label, "Label - Name & Address", "Sample Label", FALSE);
    if (letter) {
        table.SetFormSetCaption(letter, "Letter - Change of Address", "Change of Address", FALSE);
        table.SetFormSetCaption(letter, "Letter - Sample", "Sample Letter", FALSE);
    }
    // Record Details is looked up both as a document form (0) and as a text form (1), and each one
    // found gets the caption.
    for (int kind : {0, 1})
        if (CRecordFormType* details = table.FindFormType(kind, "Record Details"))
            table.SetFormSetCaption(details, "Record Details - All Details", "All Details", TRUE);
}

CString GetContactDetailsText(int kind, int variant)
{
    // Relies on the section numbers running from 0 to 3 without a gap: -1 and 4 both give an empty
    // string. A section added after the user fields needs this upper bound moved as well.
    if (variant < kContactDetailsAdmin || variant > kContactDetailsUserFields)
        return CString();
    CRecordDetailsBuilder builder;
    // The name lines come before the switch, so each valid section starts with them.
    builder.AddFields({{"~ContactTitle~", "Title"},
                       {"~Forenames~/~Initials~", "Forenames"},
                       {"~Surname~/~Organisation~", "Surname"}});
    switch (variant) {
    case kContactDetailsAll:
        builder.StartSection();
        builder.AddFields({{"~Cattery~", "Prefixes"},
                           {"~Cattery~ ~ShortNumber~", "PrefixNo"},
                           {"~Attributes~", "Attributes"},
                           {"~SaleEnquiry~ ~Date~", "SaleEnqDate"},
                           {"~StudEnquiry~ ~Date~", "StudEnqDate"}});
        builder.StartSection();
        builder.AddFields({{"~Phone~", "Phone"},
                           {"~Phone~ (~ShortAlternate~)", "PhoneAlt"},
                           {"~Fax~", "Fax"},
                           {"~Mobile~", "Mobile"}});
        // These lines go through AddLine because they supply two forms of the value, the bare
        // field and the same field inside [u...].
        builder.AddLine("~Email~", "<Email>", "[u<Email>]");
        builder.AddLine("~Email~ (~ShortAlternate~)", "<EmailAlt>", "[u<EmailAlt>]");
        builder.AddLine("~WebSite~", "<Website>", "[u<Website>]");
        builder.AddJoinedField("~Breeder~ ~Of~", "BreederOf");
        builder.AddJoinedField("~ClubSecretary~ ~Of~", "ClubSecretaryOf");
        builder.AddJoinedField("~ShowManager~ ~For~", "ShowSecretaryOf");
        builder.AddJoinedField("~Judge~ ~Of~", "JudgeOf");
        builder.AddJoinedField("~Member~ ~Of~", "MemberOf");
        builder.AddJoinedField("~Address~", "Address");
        builder.AddField("~Country~", "Country");
        builder.AddUserFields();
        builder.AddNotes();
        builder.StartSection();
        builder.AddAdminFields();
        builder.StartSection();
        AddCounts(builder);
        break;
    case kContactDetailsNotes:
        builder.AddNotes();
        break;
    case kContactDetailsUserFields:
        builder.AddUserFields();
        break;
    // Only the Admin section gets here, since the range check has turned away other numbers. Its
    // content is the same as the last four steps of All Details.
    default:
        builder.StartSection();
        builder.AddAdminFields();
        builder.StartSection();
        AddCounts(builder);
        break;
    }
    // The kind matters only at this point; the choice of fields above is the same for document and
    // text forms.
    return builder.GetText(kind);
}

// An unknown form set gives the same empty string as Blank, so a wrong number shows up as an empty
// letter and not as an error.
CString GetContactLetterText(int formSet)
{
    switch (formSet) {
    case kContactLetterSample: return kSampleLetter;
    case kContactLetterChangeOfAddress: return kChangeOfAddressLetter;
    default: return CString();
    }
}

CString CContactRecord::GetDetailsFormText(int kind, int formSet, int) const
{
    return GetContactDetailsText(kind, formSet);
}

// Only the form set chooses the text. It is the same for every contact, whose own data enters
// through the fields in the markup.
CString CContactRecord::GetDocumentSample(int, int formSet, const char*) const
{
    return GetContactLetterText(formSet);
}
