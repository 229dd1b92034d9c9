#include "animals/animal_record.h"

#include "pedigree/linkage_table.h"
#include "values/terms_service.h"

IMPLEMENT_DYNCREATE(CAnimalRecord, CRecord)

namespace {

// The parent links of an animal as the linkage table reads them.
const CFieldParentLinks& AnimalParentLinks()
{
    static const CFieldParentLinks links(kAnimalFieldFather, kAnimalFieldMother, kAnimalFieldInbreedingLock);
    return links;
}

// The display words of a flag by value (0, 1, not set) and its input words with
// their letters.
struct FlagWords {
    CStringArray display;
    CStringArray input;
};

FlagWords MakeFlagWords(const char* noTerm, const char* yesTerm, const char* notSetTerm, const char* noLetter,
                        const char* yesLetter)
{
    FlagWords words;
    words.display.Add(ExpandedTerms(noTerm));
    words.display.Add(ExpandedTerms(yesTerm));
    words.display.Add(ExpandedTerms(notSetTerm));
    words.input.Add(words.display[0] + "," + noLetter);
    words.input.Add(words.display[1] + "," + yesLetter);
    return words;
}

// Link targets, nouns and creation codes of the parent links: a record made for
// a father link starts male (1), for a mother link female (2).
constexpr int kFatherCreationCode = 1;
constexpr int kMotherCreationCode = 2;
constexpr UINT kFatherGoToCommand = 35248;
constexpr UINT kMotherGoToCommand = 35247;

} // namespace

CFieldTable& GetAnimalFieldTable()
{
    static CFieldTable table;
    return table;
}

void RegisterAnimalKind()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;

    // The word lists live as long as the kind.
    static const FlagWords sexWords = MakeFlagWords("~Female~", "~Male~", "~Unknown~", "F", "M");
    static const FlagWords yesNoWords = MakeFlagWords("~No~", "~Yes~", "~DontKnow~", "N", "Y");

    CFieldTable& t = GetAnimalFieldTable();
    t.m_strTypeKey = "Animal";
    t.m_pRecordClass = RUNTIME_CLASS(CAnimalRecord);
    t.m_byRecordType = kAnimalRecordTypeByte;
    t.m_byCurrentLayout = kAnimalCurrentLayout;
    t.m_byFlagByteLimit = kAnimalFlagByteLimit;
    t.m_nReferenceField = kAnimalFieldName;
    t.m_strSingular = ExpandedTerms("~animal~");
    t.m_strPlural = ExpandedTerms("~animals~");
    // An animal is named by its short title, name and suffix.
    t.m_strTitleTemplate = "<ShortTitledName>";
    // Links to animals name this number: a database built without some record types keeps
    // the animal register at another position.
    t.m_nRegisterIndex = kAnimalRegisterPosition;

    // In registration order, which fixes the order within each group of the
    // packed entry.
    t.AddTextField(kAnimalFieldName, 0x53E, "Name\nName\nName\nName\n28");
    t.AddTextField(kAnimalFieldShortTitle, 0x50E, "~AnimalTitle~\n~AnimalTitle~\n~AnimalTitleCompact~\nShortTitle\n8");
    t.AddTextField(kAnimalFieldNameSuffix, 0x70E, "~Suffix~\n~Suffix~\n~Suffix~\nSuffix\n0");
    t.AddFlagField(kAnimalFieldSex, 0x50E, "~Sex~\n~Sex~\n~Sex~\nSex\n4", &sexWords.display, &sexWords.input, 0xE00,
                   0xF00, 0x1000);
    t.AddFlagField(kAnimalFieldInbreedingLock, 0x50E,
                   "~InbreedingLock~\n~InbreedingLock~\n~InbreedingLock~\nInbreedingLock\n4", &yesNoWords.display,
                   &yesNoWords.input, -1, -1, -1);
    t.AddDateField(kAnimalFieldDateOfBirth, 0x8050E, "~DateOfBirth~\n~DateOfBirth~\n~DOB~\nDateOfBirth\n10");
    // Slot s carries the link type s + 1.
    t.AddLinkField(kAnimalFieldFather, 0xE, "~Father~\n~Father~\n~Father~\nFather\n28", kAnimalRegisterPosition,
                   kAnimalLinkFather - 1, "~father~", nullptr, kFatherCreationCode, kFatherGoToCommand);
    t.AddLinkField(kAnimalFieldMother, 0xE, "~Mother~\n~Mother~\n~Mother~\nMother\n28", kAnimalRegisterPosition,
                   kAnimalLinkMother - 1, "~mother~", nullptr, kMotherCreationCode, kMotherGoToCommand);

    t.SetRecordNameTemplate("<ShortTitledName>");
    t.CompleteFieldTable();
}

CAnimalRecord::CAnimalRecord()
{
    m_pFieldTable = &GetAnimalFieldTable();
}

CRecordEditHandler* CAnimalRecord::CreateEditHandler(CRecordRegister* reg) const
{
    return new CLinkageTable(reg, &AnimalParentLinks());
}

BOOL CAnimalRecord::GetComputedField(const char* name, const CStringArray& /*options*/, int /*flag*/, CString& out)
{
    if (name && CString(name).CompareNoCase("ShortTitledName") == 0) {
        GetShortTitledName(*this, out);
        return TRUE;
    }
    return FALSE;
}

void GetShortTitledName(CRecord& animal, CString& out)
{
    out.Empty();
    for (int id : {kAnimalFieldShortTitle, kAnimalFieldName, kAnimalFieldNameSuffix}) {
        const CString part = animal.GetTextOr(id, "");
        if (part.IsEmpty())
            continue;
        if (!out.IsEmpty())
            out += " ";
        out += part;
    }
}
