#include "contacts/contact_animals_listing.h"

#include "animals/animal_record.h"
#include "animals/animal_services.h"
#include "core/text/folding.h"
#include "platform/windows/cursor.h"
#include "shell/record_types.h"
#include "store/records/field_ref.h"
#include "store/records/record.h"
#include "store/records/record_number_array.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "store/registers/register_types.h"
#include "ui/preferences/preferences.h"
#include "values/terms_service.h"
#include "values/text/text_functions.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

struct Relation {
    const char* keyWord;
    const char* titleTerm;
    const char* styleCaption;
    int linkType;
};

// By relation code: the animal's Sold To (53), Bought From (51), Owner (24) and Breeder (25)
// links leave back-references of these types in the contact.
const Relation kRelations[kContactAnimalsRelationCount] = {
    {"SoldTo", "~SoldTo~", "Sold To", 7},
    {"BoughtFrom", "~BoughtFrom~", "Bought From", 6},
    {"OwnedBy", "~OwnedBy~", "Owned By", 4},
    {"BredBy", "~BredBy~", "Bred By", 5},
};

struct SortKey {
    const char* keyWord;
    const char* titleCaption;
    const char* styleCaption;
};

const SortKey kSortKeys[kContactAnimalsSortKeyCount] = {
    {"Name", "~Name~", "Name"},
    {"DateOfBirth", "~DateOfBirth~", "~DateOfBirth~"},
    {"Father", "~Father~", "~Father~"},
    {"Mother", "~Mother~", "~Mother~"},
    {"Type", "~FullBreed~", "~FullBreed~"},
};

enum Column { ColName, ColSex, ColDateOfBirth, ColType, ColFather, ColMother };

const char* const kColumnHeaders[] = {"~Name~", "~Sex~", "~DOB~", "~Breed~", "~Father~", "~Mother~"};

bool IsRecordOf(CRecordRegister* reg, DWORD n)
{
    return reg && n <= kMaxRecordNumber && reg->IsAllocated(LONG(n));
}

CString TextField(CRecordRegister* reg, DWORD n, int id)
{
    CFieldRef ref;
    reg->GetRecordField(ref, LONG(n), id, VariantCurrent);
    return ref.m_pValue && ref.m_pValue->IsSet() ? ref.GetTextOr("") : CString();
}

// A parent's Name field and short titled name; both empty when the link is not set.
void ReadParent(CRecordRegister* reg, DWORD n, int linkField, CString& name, CString& titled)
{
    CFieldRef ref;
    reg->GetRecordField(ref, LONG(n), linkField, VariantCurrent);
    if (!ref.m_pValue || !ref.m_pValue->IsSet())
        return;
    const LONG parent = ref.GetIntOr(LONG(CRecord::kNoRecord));
    if (parent < 0 || !IsRecordOf(reg, DWORD(parent)))
        return;
    name = TextField(reg, DWORD(parent), kAnimalFieldName);
    GetShortTitledName(reg, DWORD(parent), titled);
}

// Youngest first, a missing part after the known ones: -1 when a comes first.
int CompareDatePart(int a, int b)
{
    if (a == b)
        return 0;
    if (a == 0)
        return 1;
    if (b == 0)
        return -1;
    return a > b ? -1 : 1;
}

int CompareByDateOfBirth(const ContactAnimalRow& a, const ContactAnimalRow& b)
{
    if (int c = CompareDatePart(a.dateOfBirth.year, b.dateOfBirth.year))
        return c;
    if (int c = CompareDatePart(a.dateOfBirth.month, b.dateOfBirth.month))
        return c;
    if (int c = CompareDatePart(a.dateOfBirth.day, b.dateOfBirth.day))
        return c;
    return CompareText(a.name, b.name, COMPARE_EMPTY_LAST);
}

// The columns of a table ordered by the sort key: the key's own column, the name, then the
// others in their fixed order.
std::vector<Column> ColumnsFor(int sortKey)
{
    static const Column kKeyColumn[kContactAnimalsSortKeyCount] = {ColName, ColDateOfBirth, ColFather, ColMother,
                                                                   ColType};
    const Column first = sortKey >= 0 && sortKey < kContactAnimalsSortKeyCount ? kKeyColumn[sortKey] : ColName;
    std::vector<Column> columns = {first};
    for (Column c : {ColName, ColSex, ColDateOfBirth, ColType, ColFather, ColMother})
        if (c != first)
            columns.push_back(c);
    return columns;
}

CString CellText(const ContactAnimalRow& row, Column column)
{
    switch (column) {
    case ColName:
        return row.shortTitledName;
    case ColSex:
        return row.sexLetter;
    case ColDateOfBirth:
        return row.dateOfBirth.IsGiven() ? row.dateOfBirth.Format(OutputDateFormat) : CString();
    case ColType:
        return row.type;
    case ColFather:
        return row.fatherTitledName;
    case ColMother:
        return row.motherTitledName;
    }
    return CString();
}

CString Digits(long long value)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return CString(digits, int(end - digits));
}

} // namespace

BOOL ContactAnimalsListSpec::Parse(const char* name, const CStringArray& options)
{
    const CString key(name ? name : "");
    for (int r = 0; r < kContactAnimalsRelationCount; ++r) {
        if (key.CompareNoCase(kRelations[r].keyWord) != 0)
            continue;
        relation = r;
        linkType = kRelations[r].linkType;
        sortKey = kContactAnimalsByName;
        if (options.GetSize() > 0)
            for (int s = 0; s < kContactAnimalsSortKeyCount; ++s)
                if (options[0].CompareNoCase(kSortKeys[s].keyWord) == 0)
                    sortKey = s;
        return TRUE;
    }
    return FALSE;
}

void ContactAnimalsListSpec::SetStyle(int style)
{
    // A negative index has a negative remainder and falls outside too.
    const int r = style % kContactAnimalsRelationCount;
    const int s = style / kContactAnimalsRelationCount;
    if (style < 0 || r < 0 || s >= kContactAnimalsSortKeyCount) {
        relation = kContactAnimalsBredBy;
        sortKey = kContactAnimalsByName;
    } else {
        relation = r;
        sortKey = s;
    }
    linkType = kRelations[relation].linkType;
}

int ContactAnimalsLinkType(int relation)
{
    return relation >= 0 && relation < kContactAnimalsRelationCount ? kRelations[relation].linkType : 5;
}

CString ContactAnimalsStyleCaption(int style)
{
    ContactAnimalsListSpec spec;
    spec.SetStyle(style);
    return CString(kRelations[spec.relation].styleCaption) + " - By " + kSortKeys[spec.sortKey].styleCaption;
}

std::vector<ContactAnimalRow> ReadContactAnimalRows(CRecordRegister* animals, const std::vector<DWORD>& records)
{
    std::vector<ContactAnimalRow> rows;
    rows.reserve(records.size());
    for (DWORD n : records) {
        if (!IsRecordOf(animals, n))
            continue;
        ContactAnimalRow row;
        row.record = n;
        row.name = TextField(animals, n, kAnimalFieldName);
        {
            CFieldRef born;
            animals->GetRecordField(born, LONG(n), kAnimalFieldDateOfBirth, VariantCurrent);
            if (born.m_pValue && born.m_pValue->IsSet())
                row.dateOfBirth = born.GetDateOr(0, 0, 0);
            if (!row.dateOfBirth.IsGiven())
                row.dateOfBirth.Clear();
        }
        GetSexLetter(animals, n, row.sexLetter);
        GetShortTitledName(animals, n, row.shortTitledName);
        ReadParent(animals, n, kAnimalFieldFather, row.fatherName, row.fatherTitledName);
        ReadParent(animals, n, kAnimalFieldMother, row.motherName, row.motherTitledName);
        row.type = TextField(animals, n, kAnimalFieldType);
        rows.push_back(std::move(row));
        if (rows.size() % 100 == 0)
            animals->TrimLoadedRecords(FALSE);
    }
    return rows;
}

void SortContactAnimalRows(std::vector<ContactAnimalRow>& rows, int sortKey)
{
    const auto by = [&rows](auto compare) {
        std::stable_sort(rows.begin(), rows.end(),
                         [&](const ContactAnimalRow& a, const ContactAnimalRow& b) { return compare(a, b) < 0; });
    };
    switch (sortKey) {
    case kContactAnimalsByDateOfBirth:
        by(CompareByDateOfBirth);
        break;
    case kContactAnimalsByFather:
        by([](const ContactAnimalRow& a, const ContactAnimalRow& b) {
            return CompareText(a.fatherName, b.fatherName, COMPARE_EMPTY_LAST);
        });
        break;
    case kContactAnimalsByMother:
        by([](const ContactAnimalRow& a, const ContactAnimalRow& b) {
            return CompareText(a.motherName, b.motherName, COMPARE_EMPTY_LAST);
        });
        break;
    case kContactAnimalsByType:
        by([](const ContactAnimalRow& a, const ContactAnimalRow& b) {
            return CompareText(a.type, b.type, COMPARE_EMPTY_LAST);
        });
        break;
    default:
        // Byte by byte.
        by([](const ContactAnimalRow& a, const ContactAnimalRow& b) {
            return std::strcmp(a.name.GetString(), b.name.GetString());
        });
        break;
    }
}

CString FormatContactAnimalsTable(const std::vector<ContactAnimalRow>& rows, int sortKey)
{
    CString text = Digits(static_cast<long long>(rows.size())) + " " +
                   ExpandedTerms(rows.size() == 1 ? "~animal~" : "~animals~") + " " + ExpandedTerms("~found~") +
                   "\n\n";

    const std::vector<Column> columns = ColumnsFor(sortKey);
    // Every cell once, escaped: the header row first.
    std::vector<std::vector<CString>> cells;
    cells.reserve(rows.size() + 1);
    std::vector<CString> header;
    for (Column c : columns)
        header.push_back(ProtectMarkupText(ExpandedTerms(kColumnHeaders[c])));
    cells.push_back(std::move(header));
    for (const ContactAnimalRow& row : rows) {
        std::vector<CString> line;
        for (Column c : columns)
            line.push_back(ProtectMarkupText(CellText(row, c)));
        cells.push_back(std::move(line));
    }

    std::vector<int> widths(columns.size(), 0);
    for (const auto& line : cells)
        for (std::size_t c = 0; c < line.size(); ++c)
            widths[c] = std::max(widths[c], line[c].GetLength() + 2);

    for (const auto& line : cells) {
        for (std::size_t c = 0; c < line.size(); ++c) {
            text += line[c];
            for (int pad = line[c].GetLength(); pad < widths[c]; ++pad)
                text += ' ';
        }
        text += '\n';
    }
    return text;
}

CString BuildContactAnimalsListing(const ContactAnimalsListSpec& spec, CRecordRegister* contacts, DWORD contact)
{
    CWaitCursor wait;
    if (contact >= CRecord::kNoRecord || !IsRecordOf(contacts, contact))
        return CString();
    CRecordNumberArray references;
    if (CRecord* record = contacts->GetRecord(LONG(contact)))
        record->GetBackReferences(spec.linkType, references);
    std::vector<DWORD> numbers;
    numbers.reserve(references.GetCount());
    for (DWORD i = 0; i < references.GetCount(); ++i)
        numbers.push_back(references.GetAt(i));
    CRegisterSet* document = contacts->m_pDocument;
    CRecordRegister* animals = GetRegisterOfType(document, kRegAnimal);
    std::vector<ContactAnimalRow> rows = ReadContactAnimalRows(animals, numbers);
    SortContactAnimalRows(rows, spec.sortKey);
    return FormatContactAnimalsTable(rows, spec.sortKey);
}

CString BuildContactAnimalsFormText(int style, const char* nameReference)
{
    ContactAnimalsListSpec spec;
    spec.SetStyle(style);
    CString order = ExpandedTerms(kSortKeys[spec.sortKey].titleCaption);
    order.MakeLower();
    const CString text = CString("~Animals~ ") + kRelations[spec.relation].titleTerm + " " +
                         (nameReference ? nameReference : "") + ", ~sortedby~ " + order + "\r\n\r\n" +
                         "{fDocument Table}<" + kRelations[spec.relation].keyWord + "," +
                         kSortKeys[spec.sortKey].keyWord + ">";
    return ExpandedTerms(text);
}
