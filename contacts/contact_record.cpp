#include "contacts/contact_record.h"

#include "contacts/contact_prefixes.h"
#include "core/containers/bit_array.h"
#include "core/text/string_helpers.h"
#include "shell/main_database_doc.h"
#include "store/changes/records_from_texts.h"
#include "store/fields/export_layout_settings.h"
#include "store/registers/record_register.h"
#include "values/terms_service.h"

#include <iterator>

IMPLEMENT_DYNCREATE(CContactRecord, CRecord)

namespace {

struct FlagWords {
    CStringArray display;
    CStringArray input;
};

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

struct FieldRow {
    Row kind;
    int id;
    DWORD flags;
    const char* definition; // long, medium and short label, internal name, width
};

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
    {Row::Flag, kContactFieldIsUserContact, 0x20007, "Is User Contact\nIs User Contact\nIs User Contact\nIsUserContact\n4"},
    {Row::Flag, kContactFieldHasEmail, 0x20007,
     "Gosh You Are Nosy\nGosh You Are Nosy\nGosh You Are Nosy\nGoshYouAreNosy\n4"},
    {Row::Flag, kContactFieldHasWebsite, 0x20007,
     "Mind Your Own Business\nMind Your Own Business\nMind Your Own Business\nMindYourOwnBusiness\n4"},
    {Row::Flag, kContactFieldStudEnquiry, 0x2050E,
     "~StudEnquiry~?\n~StudEnquiry~?\n~StudEnquiry~?\nStudEnquiry\n4"},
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

// The columns of the standard export layout "Sample"; the column of cattery names goes by
// its term.
const char* const kSampleExportFields[] = {"FullName", "Phone", "~Cattery~", "Email", "Website"};

} // namespace

CFieldTable& GetContactFieldTable()
{
    static CFieldTable table;
    return table;
}

void RegisterContactKind()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    static const FlagWords yesNo = MakeYesNoWords();

    CFieldTable& t = GetContactFieldTable();
    t.m_nRegisterIndex = 0;
    // Image 17 of the browse buttons' strip, the same for both states.
    t.m_nImageX = 17 * 16;
    t.m_nImageY = 17 * 16;
    t.m_strTypeKey = "Contact";
    t.m_pRecordClass = RUNTIME_CLASS(CContactRecord);
    for (int id : kContactWordListFields)
        t.m_tokenFields.Add(id);
    t.m_byCurrentLayout = kContactCurrentLayout;
    t.m_byFlagByteLimit = kContactFlagByteLimit;
    t.m_nTypeSetting = 60;

    for (const FieldRow& row : kFieldRows) {
        switch (row.kind) {
        case Row::Text:
            t.AddTextField(row.id, row.flags, row.definition);
            break;
        case Row::Flag:
            t.AddFlagField(row.id, row.flags, row.definition, &yesNo.display, &yesNo.input, -1, -1, -1);
            break;
        case Row::Date:
            t.AddDateField(row.id, row.flags, row.definition);
            break;
        case Row::Computed:
            t.AddField(row.id, row.flags, row.definition);
            break;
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
    t.SetRecordNameTemplate("<FullName>");
    t.m_strRecordNameCaption = ExpandedTerms("~FullName~");
    for (const ComputedAlias& alias : kComputedAliases)
        t.AddFieldAlias(alias.caption, alias.name, TRUE);
    // "Sample" may be deleted or renamed but not edited; "CustomSample" may be edited too.
    t.AddStandardExportLayout(
        "Sample", MakeStandardExportLayout(kSampleExportFields, int(std::size(kSampleExportFields))), TRUE, FALSE);
    t.AddStandardExportLayout(
        "CustomSample",
        MakeExportLayoutFromString("<Title>,<Forenames>,<Surname>,<Prefixes>,<Phone>,<Email>,<Website>"), TRUE, TRUE);
    t.CompleteFieldTable();
}

CContactRecord::CContactRecord()
{
    m_pFieldTable = &GetContactFieldTable();
}

CString CContactRecord::GetContactFullName() const
{
    if (IsFieldNotSet(kContactFieldSurname))
        return ExpandedTerms("~Unknown~");
    CStringArray parts;
    for (int id : {kContactFieldTitle, kContactFieldForenames, kContactFieldSurname}) {
        if (IsFieldNotSet(id))
            continue;
        const CString text = GetTextOr(id, "");
        if (!text.IsEmpty())
            parts.Add(text);
    }
    return JoinStrings(parts, " ");
}

BOOL CContactRecord::GetComputedField(const char* name, const CStringArray& /*options*/, int flag, CString& out)
{
    if (name && CString(name).CompareNoCase("FullName") == 0)
        out = GetContactFullName();
    else
        out = CRecord::GetComputedFieldText(name, 0, flag);
    return TRUE;
}

void AddSampleContacts(CMainDatabaseDoc& doc, CNamedStringMap& terms)
{
    CRecordRegister* reg = doc.GetRegister(0);
    if (!reg)
        return;
    static const DWORD fields[] = {kContactFieldFullName, kContactFieldPrefixes, kContactFieldCountry,
                                   kContactFieldIsBreeder, kContactFieldIsVet};
    // The breeders, owners, vets, seller and buyers the sample animals name.
    static const char* const rows[] = {
        "~DomesticBreeder1Name~",
        "~myprefix~",
        "~DomesticCountry~",
        "t",
        "f",
        "~DomesticBreeder2Name~",
        "~blankprefix~",
        "~DomesticCountry~",
        "f",
        "f",
        "~DomesticBreeder3Name~",
        "~DomesticBreeder3Prefix~",
        "~DomesticCountry~",
        "t",
        "f",
        "~ForeignBreeder1Name~",
        "~blankprefix~",
        "~ForeignBreeder1Country~",
        "t",
        "f",
        "~ForeignBreeder2Name~",
        "~blankprefix~",
        "~ForeignBreeder2Country~",
        "t",
        "f",
        "~Vet1Name~",
        "~blankprefix~",
        "~DomesticCountry~",
        "f",
        "t",
        "~Vet2Name~",
        "~blankprefix~",
        "~DomesticCountry~",
        "f",
        "t",
    };
    constexpr int columns = int(std::size(fields));
    AddRecordFromFieldTexts(*reg, &terms, fields, columns, rows, int(std::size(rows)) / columns);
}

CRecordEditHandler* CContactRecord::CreateEditHandler(CRecordRegister* reg) const
{
    return new CContactEditHandler(reg);
}
