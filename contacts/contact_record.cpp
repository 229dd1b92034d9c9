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
    t.m_strTypeKey = "Contact";
    t.m_pRecordClass = RUNTIME_CLASS(CContactRecord);
    t.m_byCurrentLayout = kContactCurrentLayout;
    t.m_byFlagByteLimit = 5;
    t.m_nTypeSetting = 60;
    t.m_nRegisterIndex = 0;

    t.AddTextField(kContactFieldSurname, 0x53E,
                   "~Surname~/~Organisation~\n~Surname~/~Organisation~\n~Surname~\nSurname\n0");
    t.AddTextField(kContactFieldForenames, 0x52E,
                   "~Forenames~/~Initials~\n~Forenames~/~Initials~\n~Forenames~\nForenames\n0");
    t.AddTextField(kContactFieldTitle, 0x52E, "~ContactTitle~\n~ContactTitle~\n~ContactTitle~\nTitle\n0");
    t.AddTextField(kContactFieldPrefixes, 0x50E, "~Cattery~\n~Cattery~\n~Cattery~\nPrefixes\n15");
    t.AddTextField(kContactFieldCountry, 0x70E, "~Country~\n~Country~\n~Country~\nCountry\n0");
    t.AddField(kContactFieldFullName, 0x40, "~FullName~\n~FullName~\n~FullName~\nFullName\n0");
    t.AddFlagField(kContactFieldIsBreeder, 0x2050E, "~Breeder~?\n~Breeder~?\n~Breeder~?\nIsBreeder\n4", &yesNo.display,
                   &yesNo.input, -1, -1, -1);
    t.AddFlagField(kContactFieldIsVet, 0x2050E, "~Vet~?\n~Vet~?\n~Vet~?\nIsVet\n4", &yesNo.display, &yesNo.input, -1,
                   -1, -1);
    // Marked by the animals' purchase and sale.
    t.AddFlagField(kContactFieldBoughtFromYou, 0x2050E,
                   "~BoughtAnimalsFromYou~?\n~BoughtAnimalsFromYou~?\n~BoughtAnimalsFromYou~?\nBoughtFromYou\n4",
                   &yesNo.display, &yesNo.input, -1, -1, -1);
    t.AddFlagField(kContactFieldBoughtFromThem, 0x2050E,
                   "~BoughtAnimalsFromThem~?\n~BoughtAnimalsFromThem~?\n~BoughtAnimalsFromThem~?\nBoughtFromThem\n4",
                   &yesNo.display, &yesNo.input, -1, -1, -1);

    t.m_nReferenceField = kContactFieldSurname;
    t.m_nIconId = 1503;
    t.m_nGoToCommand = 33182;
    t.m_strSingular = "contact";
    t.m_strPlural = "contacts";
    t.m_byRecordType = kContactRecordTypeByte;
    t.SetRecordNameTemplate("<FullName>");
    t.m_strRecordNameCaption = ExpandedTerms("~FullName~");
    // The full name is what the linking types print for a breeder or an owner.
    t.AddFieldAlias("~FullName~", "FullName", TRUE);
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
