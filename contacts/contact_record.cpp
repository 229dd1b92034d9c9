/*
 * Describes the contact record to the rest of the program and gives it the behaviour that is
 * special to contacts. RegisterContactKind turns the row tables below into one shared field table,
 * and each CContactRecord points at that table, so the registration has to run before a record's
 * fields can be looked up. The record methods then work by field id: they compose the full name,
 * fill in a new contact, keep two marks in step with the email and website texts, and map count
 * fields to link types. The free functions build sample contacts, name searches and sort keys from
 * the same ids.
 */
#include "contacts/contact_record.h"

#include "contacts/contact_link.h"
#include "contacts/contact_prefixes.h"
#include "core/containers/bit_array.h"
#include "core/text/string_helpers.h"
#include "database/indexes/selection_criteria.h"
#include "shell/main_database_doc.h"
#include "store/changes/records_from_texts.h"
#include "store/fields/export_layout_settings.h"
#include "store/fields/standard_text_layouts.h"
#include "store/kinds/link/link_field_roles.h"
#include "store/kinds/text/text_field_roles.h"
#include "store/registers/record_register.h"
#include "store/roles/field_role_arrays.h"
#include "ui/commands/menu_ex.h"
#include "ui/preferences/preferences.h"
#include "values/terms_service.h"

#include <initializer_list>
#include <iterator>
#include <utility>
#include <vector>

// Creation through the runtime class, which RegisterContactKind stores in m_pRecordClass, needs
// the constructor without arguments to stay available.
IMPLEMENT_DYNCREATE(CContactRecord, CRecord)

namespace {

// The two lists run in parallel by flag value: position 0 is no and position 1 is yes, the same 0
// and 1 that KeepDerivedFlags writes. A third word is for display alone.
struct FlagWords {
    CStringArray display;
    CStringArray input;
};

// The input entries are built from the display words, so those must be added first. Each is a
// comma-separated list of accepted spellings: if the term for yes expands to "Yes", display[1] is
// "Yes" and input[1] is "Yes,Y".
FlagWords MakeYesNoWords()
{
    FlagWords words;
    words.display.Add(ExpandedTerms("~No~"));
    words.display.Add(ExpandedTerms("~Yes~"));
    words.display.Add(ExpandedTerms("~DontKnow~"));
    words.input.Add(words.display[0] + ",N");
    words.input.Add(words.display[1] + ",Y");
    return words;
}

// One row of the contact's fields, in the order of registration: that order fixes the
// field lists of entries of the current layout. The shared user and history fields come
// in blocks.
enum class Row { Text, Flag, Date, Computed, UserTexts1To3, UserFieldsRest, History };

// For the block kinds (UserTexts1To3, UserFieldsRest, History) only the row's position counts: id
// and flags are 0 and definition is null, and the registration loop never reads them.
struct FieldRow {
    Row kind;
    int id;
    DWORD flags;
    // Five parts separated by line breaks. In the Prefixes row the first three are the term
    // ~Cattery~, the fourth is the name Prefixes and the last is the width 15. Templates such as
    // "<Prefixes>" refer to the fourth part, so renaming it means changing them as well.
    const char* definition; // long, medium and short label, internal name, width
};

// Moving a row, or putting a new one in the middle, shifts the position of everything registered
// after it, including the fields that the block rows add.
const FieldRow kFieldRows[] = {
    {Row::Text, kContactFieldSurname, 0x53E,
     "~Surname~/~Organisation~\n~Surname~/~Organisation~\n~Surname~\nSurname\n0"},
    {Row::Text, kContactFieldForenames, 0x52E,
     "~Forenames~/~Initials~\n~Forenames~/~Initials~\n~Forenames~\nForenames\n0"},
    {Row::Text, kContactFieldTitle, 0x52E, "~ContactTitle~\n~ContactTitle~\n~ContactTitle~\nTitle\n0"},
    {Row::Text, kContactFieldPrefixes, 0x50E, "~Cattery~\n~Cattery~\n~Cattery~\nPrefixes\n15"},
    {Row::Text, kContactFieldPhone, 0x50E, "~Phone~\n~Phone~\n~Phone~\nPhone\n15"},
    {Row::UserTexts1To3, 0, 0, nullptr},
    {Row::Text, kContactFieldEmail, 0x50E, "~Email~\n~Email~\n~Email~\nEmail\n25"},
    {Row::Text, kContactFieldAddress, 0x1040C, "~Address~\n~Address~\n~Address~\nAddress\n0"},
    {Row::Text, kContactFieldWebsite, 0x70E, "~WebSite~\n~WebSite~\n~WebSite~\nWebsite\n25"},
    {Row::Text, 5, 0x1040C, "~Notes~\n~Notes~\n~Notes~\nNotes\n0"},
    {Row::Text, kContactFieldFax, 0x50E, "~Fax~\n~Fax~\n~Fax~\nFax\n15"},
    {Row::Text, kContactFieldMobile, 0x50E, "~Mobile~\n~Mobile~\n~Mobile~\nMobile\n15"},
    {Row::Text, kContactFieldCountry, 0x70E, "~Country~\n~Country~\n~Country~\nCountry\n0"},
    {Row::Text, kContactFieldShowSecretaryOf, 0x1060C,
     "~ShowManager~ ~For~\n~ShowManager~ ~For~\n~ShowManager~ ~For~\nShowSecretaryOf\n0"},
    {Row::Text, kContactFieldBreederOf, 0x1060C, "~Breeder~ ~Of~\n~Breeder~ ~Of~\n~Breeder~ ~Of~\nBreederOf\n20"},
    {Row::Text, kContactFieldClubSecretaryOf, 0x1060C,
     "~ClubSecretary~ ~Of~\n~ClubSecretary~ ~Of~\n~ClubSecretary~ ~Of~\nClubSecretaryOf\n0"},
    {Row::Text, kContactFieldJudgeOf, 0x1060C, "~Judge~ ~Of~\n~Judge~ ~Of~\n~Judge~ ~Of~\nJudgeOf\n20"},
    {Row::Text, kContactFieldMemberOf, 0x1060C, "~Member~ ~Of~\n~Member~ ~Of~\n~Member~ ~Of~\nMemberOf\n20"},
    {Row::Computed, kContactFieldFullName, 0x40, "~FullName~\n~FullName~\n~FullName~\nFullName\n0"},
    {Row::Flag, kContactFieldIsBreeder, 0x2050E, "~Breeder~?\n~Breeder~?\n~Breeder~?\nIsBreeder\n4"},
    {Row::Flag, kContactFieldIsJudge, 0x2050E, "~Judge~?\n~Judge~?\n~Judge~?\nIsJudge\n4"},
    {Row::Flag, kContactFieldIsShowSecretary, 0x2050E,
     "~ShowManager~?\n~ShowManager~?\n~ShowManager~?\nIsShowSecretary\n4"},
    {Row::Flag, kContactFieldIsStudOwner, 0x2050E, "~StudOwner~?\n~StudOwner~?\n~StudOwner~?\nIsStudOwner\n4"},
    {Row::Flag, kContactFieldIsVet, 0x2050E, "~Vet~?\n~Vet~?\n~Vet~?\nIsVet\n4"},
    {Row::Flag, kContactFieldIsClubSecretary, 0x2050E,
     "~ClubSecretary~?\n~ClubSecretary~?\n~ClubSecretary~?\nIsClubSecretary\n4"},
    {Row::Flag, kContactFieldIsSupplier, 0x2050E, "~Supplier~?\n~Supplier~?\n~Supplier~?\nIsSupplier\n4"},
    {Row::Flag, kContactFieldIsMedia, 0x2050E, "~Media~?\n~Media~?\n~Media~?\nIsMedia\n4"},
    {Row::Flag, kContactFieldIsPetShop, 0x2050E, "~PetShop~?\n~PetShop~?\n~PetShop~?\nIsPetShop\n4"},
    {Row::Flag, kContactFieldIsEmployee, 0x2050E, "~Employee~?\n~Employee~?\n~Employee~?\nIsEmployee\n4"},
    {Row::Flag, kContactFieldIsOther, 0x2050E, "~Other~?\n~Other~?\n~Other~?\nIsOther\n4"},
    {Row::Flag, kContactFieldIsShowOrganisingBody, 0x2050E,
     "~ShowOrganisingBody~?\n~ShowOrganisingBody~?\n~ShowOrganisingBody~?\nIsShowOrganisingBody\n4"},
    // Internal: never offered to the user. The user's own contact is marked like the two
    // marks that follow, and entries of layout 3 and later hold all three.
    {Row::Flag, kContactFieldIsUserContact, 0x20007,
     "Is User Contact\nIs User Contact\nIs User Contact\nIsUserContact\n4"},
    {Row::Flag, kContactFieldHasEmail, 0x20007,
     "Gosh You Are Nosy\nGosh You Are Nosy\nGosh You Are Nosy\nGoshYouAreNosy\n4"},
    {Row::Flag, kContactFieldHasWebsite, 0x20007,
     "Mind Your Own Business\nMind Your Own Business\nMind Your Own Business\nMindYourOwnBusiness\n4"},
    {Row::Flag, kContactFieldStudEnquiry, 0x2050E, "~StudEnquiry~?\n~StudEnquiry~?\n~StudEnquiry~?\nStudEnquiry\n4"},
    {Row::Flag, kContactFieldUsedYourStuds, 0x2050E,
     "~UsedYourStuds~?\n~UsedYourStuds~?\n~UsedYourStuds~?\nUsedYourStuds\n4"},
    {Row::Flag, kContactFieldUsedTheirStuds, 0x2050E,
     "~UsedTheirStuds~?\n~UsedTheirStuds~?\n~UsedTheirStuds~?\nUsedTheirStuds\n4"},
    {Row::Flag, kContactFieldSaleEnquiry, 0x2050E,
     "~Child~/~Animal~ ~SaleEnquiry~?\n~Child~/~Animal~ ~SaleEnquiry~?\n~Child~/~Animal~ "
     "~SaleEnquiry~?\nSaleEnquiry\n4"},
    {Row::Flag, kContactFieldBoughtFromYou, 0x2050E,
     "~BoughtAnimalsFromYou~?\n~BoughtAnimalsFromYou~?\n~BoughtAnimalsFromYou~?\nBoughtFromYou\n4"},
    {Row::Flag, kContactFieldBoughtFromThem, 0x2050E,
     "~BoughtAnimalsFromThem~?\n~BoughtAnimalsFromThem~?\n~BoughtAnimalsFromThem~?\nBoughtFromThem\n4"},
    {Row::Date, kContactFieldStudEnquiryDate, 0x8010E,
     "~StudEnquiry~ ~Date~\n~StudEnquiry~ ~Date~\n~StudEnquiry~ ~Date~\nStudEnqDate\n10"},
    {Row::Date, kContactFieldSaleEnquiryDate, 0x8010E,
     "~Child~/~Animal~ ~SaleEnquiry~ ~Date~\n~Child~/~Animal~ ~SaleEnquiry~ ~Date~\n~SaleEnquiry~ "
     "~Date~\nSaleEnqDate\n10"},
    {Row::Text, kContactFieldAddressFormat, 0x90E,
     "~Address~ ~Format~\n~Address~ ~Format~\n~Address~ ~Format~\nAddressFormat\n0"},
    {Row::Text, kContactFieldPhoneFormat, 0x90E,
     "~Phone~ ~Format~\n~Phone~ ~Format~\n~Phone~ ~Format~\nPhoneFormat\n0"},
    {Row::Text, kContactFieldFaxFormat, 0x90E, "~Fax~ ~Format~\n~Fax~ ~Format~\n~Fax~ ~Format~\nFaxFormat\n0"},
    {Row::Text, kContactFieldMobileFormat, 0x90E,
     "~Mobile~ ~Format~\n~Mobile~ ~Format~\n~Mobile~ ~Format~\nMobileFormat\n0"},
    {Row::UserFieldsRest, 0, 0, nullptr},
    {Row::Computed, kContactFieldOwnedCount, 0x200001, "#~Owned~\n#~Owned~\n#~Owned~\nOwnedCount\n4"},
    {Row::Computed, kContactFieldBredCount, 0x200001, "#~Bred~\n#~Bred~\n#~Bred~\nBredCount\n4"},
    {Row::Computed, kContactFieldPurchasedFromCount, 0x200001,
     "#~BoughtFrom~\n#~BoughtFrom~\n#~BoughtFrom~\nPurchasedFromCount\n4"},
    {Row::Computed, kContactFieldSoldToCount, 0x200001, "#~SoldTo~\n#~SoldTo~\n#~SoldTo~\nSoldToCount\n4"},
    {Row::Computed, kContactFieldVetRecordCount, 0x200001,
     "#~VetRecords~\n#~VetRecords~\n#~VetRecords~\nVetRecordCount\n4"},
    {Row::Computed, kContactFieldVaccinationRecordCount, 0x200001,
     "#~VaccinationRecords~\n#~VaccinationRecords~\n#~VaccinationRecords~\nVaccinationRecordCount\n4"},
    {Row::Computed, kContactFieldAccountingRecordCount, 0x200001,
     "#~AccountingRecords~\n#~AccountingRecords~\n#~AccountingRecords~\nAccountingRecordCount\n4"},
    {Row::Computed, kContactFieldAppointmentRecordCount, 0x200001,
     "#~Appointments~/~Tasks~\n#~Appointments~/~Tasks~\n#~Appointments~/~Tasks~\nAppointmentRecordCount\n4"},
    {Row::Text, kContactFieldPhoneAlt, 0x50E,
     "~Phone~ (~Alternate~)\n~Phone~ (~ShortAlternate~)\n~Phone~ (~ShortAlternate~)\nPhoneAlt\n15"},
    {Row::Text, kContactFieldEmailAlt, 0x50E,
     "~Email~ (~Alternate~)\n~Email~ (~ShortAlternate~)\n~Email~ (~ShortAlternate~)\nEmailAlt\n25"},
    {Row::Text, kContactFieldPrefixNumber, 0x50E,
     "~Cattery~ ~ShortNumber~\n~Cattery~ ~ShortNumber~\n~Cattery~ ~ShortNumber~\nPrefixNo\n0"},
    {Row::History, 0, 0, nullptr},
};

// The free-text fields whose earlier values are offered while typing: the register keeps
// each through a word store of its own.
constexpr int kContactWordListFields[] = {103, 117, 118, 119, 120, 370, 2, 3, 4, 376, 377, 371, 372, 373, 374};

// The names the record answers through its computed fields, each listed with the fields.
struct ComputedAlias {
    const char* caption;
    const char* name;
};

// These names repeat the internal names of the computed rows above and have to be changed together
// with them. Attributes is the exception: it has no row of its own in kFieldRows.
const ComputedAlias kComputedAliases[] = {
    {"~FullName~", "FullName"},
    {"~Attributes~", "Attributes"},
    {"#~Owned~", "OwnedCount"},
    {"#~Bred~", "BredCount"},
    {"#~BoughtFrom~", "PurchasedFromCount"},
    {"#~SoldTo~", "SoldToCount"},
    {"#~VetRecords~", "VetRecordCount"},
    {"#~VaccinationRecords~", "VaccinationRecordCount"},
    {"#~AccountingRecords~", "AccountingRecordCount"},
    {"#~Appointments~/~Tasks~", "AppointmentRecordCount"},
};

// The columns of the standard export layout "Main details", each a field's name: the column of
// cattery names is the field Prefixes (its caption is the vocabulary's word, but a column
// named by a word would find no field).
const char* const kSampleExportFields[] = {"FullName", "Phone", "Prefixes", "Email", "Website"};

} // namespace

// The table is created on the first call and lives until the program ends, so the pointers that
// records keep to it stay valid. It comes into being empty; RegisterContactKind fills it.
CFieldTable& GetContactFieldTable()
{
    static CFieldTable table;
    return table;
}

// Fills the shared table in a fixed sequence: general settings, fields in row order, the naming of
// records, aliases and text layouts, then CompleteFieldTable, and last the menu pictures and
// texts. Calling it again does nothing.
void RegisterContactKind()
{
    static bool registered = false;
    if (registered)
        return;
    // Set before the work starts, so any later call returns at once. Without the guard a second
    // run would append every field to the same table again.
    registered = true;
    // Static because the addresses of its lists are handed to AddFlagField below: they stay valid
    // after this function returns. The terms are expanded at this point, on the first run, and not
    // again.
    static const FlagWords yesNo = MakeYesNoWords();

    CFieldTable& t = GetContactFieldTable();
    // AddSampleContacts fetches the contact register with the same number 0, so the two have to
    // agree.
    t.m_nRegisterIndex = 0;
    // Image 17 of the browse buttons' strip, the same for both states.
    t.m_nImageX = 17 * 16;
    t.m_nImageY = 17 * 16;
    t.m_strTypeKey = "Contact";
    t.m_pRecordClass = RUNTIME_CLASS(CContactRecord);
    // Links to contacts are chosen through the contact link selector.
    t.m_pRecordSelectorClass = RUNTIME_CLASS(CContactLink);
    for (int id : kContactWordListFields)
        t.m_tokenFields.Add(id);
    t.m_byCurrentLayout = kContactCurrentLayout;
    t.m_byFlagByteLimit = kContactFlagByteLimit;
    t.m_nTypeSetting = 60;

    // The fields go into the table strictly in row order. The switch has no default, so a new Row
    // kind needs a case here, or its rows would be passed over without any message.
    for (const FieldRow& row : kFieldRows) {
        switch (row.kind) {
        case Row::Text:
            t.AddTextField(row.id, row.flags, row.definition);
            break;
        // Every flag field shares the one pair of word lists, so a change to MakeYesNoWords shows
        // in all of the flag rows.
        case Row::Flag:
            t.AddFlagField(row.id, row.flags, row.definition, &yesNo.display, &yesNo.input, -1, -1, -1);
            break;
        case Row::Date:
            t.AddDateField(row.id, row.flags, row.definition);
            break;
        case Row::Computed:
            t.AddField(row.id, row.flags, row.definition);
            break;
        // The user fields are registered in two portions because their places in the order differ:
        // texts 1 to 3 come between Phone and Email, the rest between the mobile format and the
        // owned count.
        case Row::UserTexts1To3:
            t.AddUserTextFields1To3();
            break;
        case Row::UserFieldsRest:
            t.AddUserTextFields4To5();
            t.AddUserDateFields();
            t.AddUserFlagFields();
            t.AddUserCurrencyFields();
            t.AddUserCountFields();
            break;
        case Row::History:
            t.AddHistoryFields();
            break;
        }
    }

    t.m_nReferenceField = kContactFieldSurname;
    t.m_nIconId = 1503;
    t.m_nGoToCommand = 33182;
    t.m_strSingular = "contact";
    t.m_strPlural = "contacts";
    t.m_byRecordType = kContactRecordTypeByte;
    // The name in angle brackets is the internal name of the FullName row, not its caption.
    t.SetRecordNameTemplate("<FullName>");
    t.m_strRecordNameCaption = ExpandedTerms("~FullName~");
    for (const ComputedAlias& alias : kComputedAliases)
        t.AddFieldAlias(alias.caption, alias.name, TRUE);
    // The id lists pair by position with the names before them. In the first,
    // kImportFullContactName stands where kSampleExportFields has FullName, followed by phone,
    // prefixes, email and website. In the second, the seven ids follow the seven names of the
    // template, from Title to Website. A column moved on one side has to move on the other too.
    AddStandardTextLayouts(t, kSampleExportFields, int(std::size(kSampleExportFields)),
                           {{kImportFullContactName},
                            {kContactFieldPhone},
                            {kContactFieldPrefixes},
                            {kContactFieldEmail},
                            {kContactFieldWebsite}},
                           "<Title>,<Forenames>,<Surname>,<Prefixes>,<Phone>,<Email>,<Website>",
                           {{kContactFieldTitle},
                            {kContactFieldForenames},
                            {kContactFieldSurname},
                            {kContactFieldPrefixes},
                            {kContactFieldPhone},
                            {kContactFieldEmail},
                            {kContactFieldWebsite}});
    t.CompleteFieldTable();
    // The pictures and item texts of the contact's commands, for the owner-drawn menus.
    RegisterMenuIconBitmap(kContactMenuBitmap);
    RegisterMenuItemTexts(kContactMenuBitmap);
}

// Only the address of the table is taken, so each contact shares one table and sees whatever is
// registered in it; no field description is copied into the record.
CContactRecord::CContactRecord()
{
    m_pFieldTable = &GetContactFieldTable();
}

// Joins title, forenames and surname with single blanks. Title "Mrs", no forenames and surname
// "Lee" give "Mrs Lee". A contact whose surname is not set gives the term for unknown, even when
// it has a title or forenames.
CString CContactRecord::GetContactFullName() const
{
    if (IsFieldNotSet(kContactFieldSurname))
        return ExpandedTerms("~Unknown~");
    CStringArray parts;
    for (int id : {kContactFieldTitle, kContactFieldForenames, kContactFieldSurname}) {
        // A field can be unset, or set to an empty text; both are left out, so the joined name
        // gets no doubled or leading blank from them. An empty surname gets past the first test of
        // this method and is dropped here.
        if (IsFieldNotSet(id))
            continue;
        const CString text = GetTextOr(id, "");
        if (!text.IsEmpty())
            parts.Add(text);
    }
    return JoinStrings(parts, " ");
}

namespace {

// One sample contact: the key its seven terms are named after, its cattery, country, the
// roles set to yes and what it manages.
struct SampleContact {
    // Joined with an ending from kSampleTermEndings to form a term: "DomesticBreeder1" and "Name"
    // make "~DomesticBreeder1Name~". A new key therefore needs seven terms.
    const char* key;
    const char* prefix;
    const char* country;
    // An initializer_list only refers to its elements. Those of kSampleContacts last as long as
    // the table itself, but a list assigned to this member later, inside a function, could outlive
    // its elements.
    std::initializer_list<int> roles;
    const char* showSecretaryOf;
};

// The fields of the sample rows, in column order; the flags are set "t" or "f".
constexpr DWORD kSampleFields[] = {
    kContactFieldFullName,        kContactFieldPrefixes,      kContactFieldAddress,
    kContactFieldAddressFormat,   kContactFieldCountry,       kContactFieldPhone,
    kContactFieldPhoneFormat,     kContactFieldEmail,         kContactFieldWebsite,
    kContactFieldIsSupplier,      kContactFieldIsBreeder,     kContactFieldIsVet,
    kContactFieldIsStudOwner,     kContactFieldIsJudge,       kContactFieldIsShowOrganisingBody,
    kContactFieldIsShowSecretary, kContactFieldIsUserContact, kContactFieldShowSecretaryOf};
constexpr int kSampleTermColumns = 7;
// AddSampleContacts addresses these endings by number, 0 for Name up to 6 for WebSite, so their
// order is part of that function's code.
const char* const kSampleTermEndings[kSampleTermColumns] = {"Name",      "Address", "AddrMask", "Phone",
                                                            "PhoneMask", "Email",   "WebSite"};

// The role numbers are field ids and take effect only if the same id is among the flag columns of
// kSampleFields; another id would be ignored silently. An empty role list gives a contact with
// every flag column "f".
const SampleContact kSampleContacts[] = {
    // The breeder with the user's own prefix is the user: the owner's details in letterheads
    // and invoices, and the side of the stud-fee, purchase and sale offers, come from it.
    {"DomesticBreeder1", "~myprefix~", "~DomesticCountry~", {105, 109, kContactFieldIsUserContact}, ""},
    {"DomesticBreeder2", "~blankprefix~", "~DomesticCountry~", {}, ""},
    {"DomesticBreeder3", "~DomesticBreeder3Prefix~", "~DomesticCountry~", {105, 106}, ""},
    {"DomesticBreeder4", "~blankprefix~", "~DomesticCountry~", {105, 109, 106}, ""},
    {"DomesticBreeder5", "~blankprefix~", "~DomesticCountry~", {105}, ""},
    {"ForeignBreeder1", "~blankprefix~", "~ForeignBreeder1Country~", {105}, ""},
    {"ForeignBreeder2", "~blankprefix~", "~ForeignBreeder2Country~", {105}, ""},
    {"Vet1", "~blankprefix~", "~DomesticCountry~", {110}, ""},
    {"Vet2", "~blankprefix~", "~DomesticCountry~", {110}, ""},
    {"StudOwner1", "~blankprefix~", "~DomesticCountry~", {105, 109}, ""},
    {"Judge1", "~blankprefix~", "~DomesticCountry~", {105, 106}, ""},
    {"Club1", "~blankprefix~", "~DomesticCountry~", {121}, ""},
    {"Club2", "~blankprefix~", "~DomesticCountry~", {121}, ""},
    {"Club3", "~blankprefix~", "~DomesticCountry~", {121}, ""},
    {"ShowManager1", "~blankprefix~", "~DomesticCountry~", {109, 108}, "~Child~town ~Animal~ Show"},
    {"ShowManager2", "~blankprefix~", "~DomesticCountry~", {109, 108}, "~Animal~shire ~Animal~ and ~Child~ Show"},
    {"Supplier1", "~blankprefix~", "~DomesticCountry~", {112, 121}, ""},
};

} // namespace

// Lays the sample contacts out as one flat run of texts, row after row, and passes it on with the
// terms. Each contact must yield exactly as many texts as kSampleFields has columns, 18 at
// present: nine texts, eight flags and the show text. One text too many or too few would shift
// every later row.
void AddSampleContacts(CMainDatabaseDoc& doc, CNamedStringMap& terms)
{
    // Without a contact register nothing is added and the caller is not told.
    CRecordRegister* reg = doc.GetRegister(0);
    if (!reg)
        return;
    constexpr int columns = int(std::size(kSampleFields));
    // The texts live in strings of their own; the rows point at them.
    std::vector<CString> texts;
    // Room for 17 contacts of 18 texts, 306 in all, so the vector does not have to grow while it
    // is filled.
    texts.reserve(std::size(kSampleContacts) * columns);
    for (const SampleContact& c : kSampleContacts) {
        const auto term = [&](int ending) { return "~" + CString(c.key) + kSampleTermEndings[ending] + "~"; };
        // The pushes follow the columns of kSampleFields, not the order of the endings: the prefix
        // comes between name and address, and the country between address format and phone.
        texts.push_back(term(0));
        texts.push_back(c.prefix);
        texts.push_back(term(1));
        texts.push_back(term(2));
        texts.push_back(c.country);
        texts.push_back(term(3));
        texts.push_back(term(4));
        texts.push_back(term(5));
        texts.push_back(term(6));
        // Columns 9 to 16 are the flags, from IsSupplier to IsUserContact; the last column, 17, is
        // the show text pushed after the loop. A text column added ahead of the flags moves the
        // start value 9 as well.
        for (int k = 9; k < columns - 1; ++k) {
            bool set = false;
            for (int role : c.roles)
                set = set || DWORD(role) == kSampleFields[k];
            texts.push_back(set ? "t" : "f");
        }
        texts.push_back(c.showSecretaryOf);
    }
    // The pointers lead into the strings of texts, so they are gathered only once that vector is
    // complete, and it must stay unchanged until the call below has returned.
    std::vector<const char*> rows;
    rows.reserve(texts.size());
    for (const CString& text : texts)
        rows.push_back(text.GetString());
    AddRecordFromFieldTexts(*reg, &terms, kSampleFields, columns, rows.data(), int(std::size(kSampleContacts)));
}

// Builds a search for one exact name, without regard to case. A null or empty part is not skipped:
// it becomes a condition that the field has no value. With an empty title, "Ann" and "Lee", the
// search asks for an Ann Lee without a title, not for one with any title.
void MakeContactNameCriteria(CSelectionCriteria& criteria, const char* title, const char* forenames,
                             const char* surname)
{
    // The caller's object may hold conditions from earlier use; they are cleared so that only the
    // three name conditions remain.
    criteria.RemoveAll();
    criteria.m_nMode = CSelectionCriteria::kRestrictive;
    const std::pair<int, const char*> parts[] = {
        {kContactFieldTitle, title}, {kContactFieldForenames, forenames}, {kContactFieldSurname, surname}};
    for (const auto& [field, text] : parts) {
        auto* match = new CTextMatch(field);
        if (text && *text) {
            match->m_nMode = kModeSpecific;
            match->m_strPattern = text;
            match->m_nFlags = TEXT_MATCH_EXACT | TEXT_MATCH_IGNORE_CASE;
        } else {
            match->m_nMode = kModeNoValue;
        }
        criteria.AddCondition(match);
    }
}

// Sorts records by the contact they link to: each key reaches through linkFieldId and compares one
// text of that contact. The keys are appended after any already in the array, which therefore take
// precedence.
void AddContactLinkSortKeys(CSortKeyArray& keys, int linkFieldId)
{
    for (int field : {kContactFieldSurname, kContactFieldForenames, kContactFieldTitle})
        keys.Add(new CLinkSortKey(linkFieldId, new CTextSortKey(field)));
}

// Surname comes first and title last, the reverse of the order in which GetContactFullName writes
// them: "Mr Bob Adams" sorts before "Mr Al Baker". The order matches that of
// AddContactLinkSortKeys, so that direct and linked contacts sort alike.
void AddContactSortKeys(CSortKeyArray& keys)
{
    for (int field : {kContactFieldSurname, kContactFieldForenames, kContactFieldTitle})
        keys.Add(new CTextSortKey(field));
}

// The base class goes first, then the roles asked for in flags are set to yes, so a contact
// created for a certain role carries it from the start. Roles not asked for are left as the base
// class leaves them. Any field set here must also be reported by GetInitialisedFieldIds.
void CContactRecord::InitNewRecord(const COwningPtrArray& values, DWORD flags)
{
    CRecord::InitNewRecord(values, flags);
    for (const ContactRoleBit& role : kContactRoleBits)
        if (flags & role.bit)
            SetFlagField(role.field, 1);
    // Written last, so a non-empty DefaultCountry replaces whatever country the record has by
    // then.
    if (!DefaultCountry.IsEmpty())
        SetTextFieldString(kContactFieldCountry, DefaultCountry);
}

// Tells which fields InitNewRecord would fill for the same flags, by running through the same role
// bits and the same country test. The ids are added to those of the base class, and Contains keeps
// an id from being listed twice.
void CContactRecord::GetInitialisedFieldIds(DWORD flags, CFieldIdList& ids) const
{
    CRecord::GetInitialisedFieldIds(flags, ids);
    for (const ContactRoleBit& role : kContactRoleBits)
        if ((flags & role.bit) && !ids.Contains(role.field))
            ids.Add(role.field);
    if (!DefaultCountry.IsEmpty() && !ids.Contains(kContactFieldCountry))
        ids.Add(kContactFieldCountry);
}

// The alternate phone number shares the format of the main one, so changing that format affects
// both. Fields without a format of their own here are left to the base class.
int CContactRecord::GetMaskFieldId(int id) const
{
    switch (id) {
    case kContactFieldPhone:
    case kContactFieldPhoneAlt:
        return kContactFieldPhoneFormat;
    case kContactFieldFax:
        return kContactFieldFaxFormat;
    case kContactFieldMobile:
        return kContactFieldMobileFormat;
    case kContactFieldAddress:
        return kContactFieldAddressFormat;
    default:
        return CRecord::GetMaskFieldId(id);
    }
}

// Two notations are mixed: words between tildes are terms, expanded here, while the names in angle
// brackets are internal field names from kFieldRows.
CString CContactRecord::GetSummaryTemplate() const
{
    return ExpandedTerms("    ~ContactTitle~: <Title>\n    ~Forenames~/~Initials~: <Forenames>\n"
                         "    ~Surname~/~Organisation~: <Surname>\n    ~Cattery~: <Prefixes>\n    ~Phone~: <Phone>\n");
}

// Sets each mark to 1 when its text has content and to 0 otherwise. When an email text is entered,
// the mark goes to 1; when it is cleared, the next call takes it back to 0. A repeated call finds
// the marks right and writes nothing.
void CContactRecord::KeepDerivedFlags()
{
    // A text that is set but empty counts as no address.
    const auto hasText = [this](int id) { return !IsFieldNotSet(id) && !GetTextOr(id, "").IsEmpty(); };
    const std::pair<int, bool> marks[] = {{kContactFieldHasEmail, hasText(kContactFieldEmail)},
                                          {kContactFieldHasWebsite, hasText(kContactFieldWebsite)}};
    for (const auto& [field, yes] : marks) {
        const LONG value = yes ? 1 : 0;
        // An unset mark is tested separately so that it becomes an explicit 0 and does not stay
        // unset. The fallback -1 can never equal 0 or 1.
        if (IsFieldNotSet(field) || GetIntOr(field, -1) != value)
            SetFlagField(field, value);
    }
}

// Adding, storing and recomputing all lead to KeepDerivedFlags, so the marks are brought up to
// date on each of these paths; the flags argument makes no difference.
void CContactRecord::OnAdded(DWORD)
{
    KeepDerivedFlags();
}

void CContactRecord::OnStored(DWORD)
{
    KeepDerivedFlags();
}

void CContactRecord::RecomputeDerivedFields()
{
    KeepDerivedFlags();
}

// Gives the link type whose references a count field counts: the bred count gives a list holding
// just 5. The list is emptied first, so for any other field, the full name included, the caller
// gets an empty one. A new count row in kFieldRows needs its pair here.
void CContactRecord::GetBackReferenceLinkTypes(int id, std::vector<int>& linkTypes) const
{
    linkTypes.clear();
    static const std::pair<int, int> counted[] = {
        {kContactFieldOwnedCount, 4},
        {kContactFieldBredCount, 5},
        {kContactFieldPurchasedFromCount, 6},
        {kContactFieldSoldToCount, 7},
        {kContactFieldVetRecordCount, 14},
        {kContactFieldVaccinationRecordCount, 16},
        {kContactFieldAccountingRecordCount, 23},
        {kContactFieldAppointmentRecordCount, 21},
    };
    for (const auto& [field, linkType] : counted)
        if (field == id)
            linkTypes.push_back(linkType);
}

// Each call makes a separate handler with its own cattery-name index and its own list of pending
// names. Nothing here keeps the pointer, so its lifetime is up to the caller.
CRecordEditHandler* CContactRecord::CreateEditHandler(CRecordRegister* reg) const
{
    return new CContactEditHandler(reg);
}
