/*
 * Turns show and class details into initial field values, puts shows and classes in list order,
 * and finds the show records that belong to them. The class entries dialog fills the values of its
 * new records through AddShowFieldValues and AddClassFieldValues, and builds its index on a
 * CShowClassCriteria. That class joins the search conditions of ShowInfo and ClassInfo with an
 * identity check in Matches; CollectShowRecords and HasShowRecords apply it to a whole register.
 */
#include "health/show_wizard/show_class_records.h"

#include "core/containers/owning_array.h"
#include "health/shows/show_record.h"
#include "store/indexes/record_index.h"
#include "store/kinds/date/date_field_value.h"
#include "store/kinds/flag/flag_field_value.h"
#include "store/kinds/link/link_field_value.h"
#include "store/kinds/text/text_field_value.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"

#include <cstring>

namespace {

// Used in two ways: a link at or above this number counts as not given, and Search takes the same
// number as its third argument.
constexpr DWORD kNoShowLink = 0x100000;

void AddText(COwningPtrArray& values, int id, const CString& text)
{
    auto* value = new CTextFieldValue(id);
    value->SetTextValue(text);
    values.Add(value);
}

void AddDate(COwningPtrArray& values, int id, const DateValue& date)
{
    auto* value = new CDateFieldValue(id);
    value->SetDate(date);
    values.Add(value);
}

void AddLink(COwningPtrArray& values, int id, DWORD record)
{
    auto* value = new CLinkFieldValue(id);
    value->SetLink(record);
    values.Add(value);
}

int CompareBytes(const CString& a, const CString& b)
{
    const int c = std::strcmp(a, b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// 0 female, 1 male, 2 when the flag is not set (a class open to either sex).
LONG SexOf(const CRecord& record, int variant)
{
    // A missing field and one that is not set both mean kEither; a zero word means kFemale only
    // when the flag is set.
    const CFieldValue* value = record.PeekField(kShowFieldSex, variant);
    if (!value || !value->IsSet())
        return ClassInfo::kEither;
    return value->GetValueWord() ? ClassInfo::kMale : ClassInfo::kFemale;
}

} // namespace

// Name and date go in untested because Matches compares both: a record lacking them would not be
// found as one of the show's. The other details add a value only when given.
void AddShowFieldValues(const ShowInfo& show, COwningPtrArray& values)
{
    AddText(values, kShowFieldShowName, show.name);
    AddDate(values, kShowFieldShowDate, show.showDate);
    if (!show.status.IsEmpty())
        AddText(values, kShowFieldStatus, show.status);
    if (!show.kind.IsEmpty())
        AddText(values, kShowFieldKind, show.kind);
    if (!show.location.IsEmpty())
        AddText(values, kShowFieldLocation, show.location);
    if (show.closingDate.IsGiven())
        AddDate(values, kShowFieldClosingDate, show.closingDate);
    if (show.showManager < kNoShowLink)
        AddLink(values, kShowFieldShowManager, show.showManager);
    if (show.organisingBody < kNoShowLink)
        AddLink(values, kShowFieldOrganisingBody, show.organisingBody);
    if (show.bisJudge < kNoShowLink)
        AddLink(values, kShowFieldBISJudge, show.bisJudge);
}

void AddClassFieldValues(const ClassInfo& cls, COwningPtrArray& values)
{
    AddText(values, kShowFieldClassName, cls.name);
    if (!cls.number.IsEmpty())
        AddText(values, kShowFieldClassNumber, cls.number);
    if (!cls.numberEntered.IsEmpty())
        AddText(values, kShowFieldNumberEntered, cls.numberEntered);
    if (!cls.numberShown.IsEmpty())
        AddText(values, kShowFieldNumberShown, cls.numberShown);
    if (!cls.sponsor.IsEmpty())
        AddText(values, kShowFieldSponsor, cls.sponsor);
    if (cls.judge < kNoShowLink)
        AddLink(values, kShowFieldJudge, cls.judge);
    if (!cls.type.IsEmpty())
        AddText(values, kShowFieldType, cls.type);
    // For kEither no flag is added. SexOf then reads kEither from a record that starts with these
    // values, so the record still matches the class it was made for.
    if (cls.sex == ClassInfo::kFemale || cls.sex == ClassInfo::kMale) {
        auto* value = new CFlagFieldValue(kShowFieldSex);
        value->SetFlag(DWORD(cls.sex));
        values.Add(value);
    }
}

// The result is 0 only if the shows tie in the list order and their names are equal byte for byte,
// so two differently spelled shows keep separate places.
int CompareShowsForList(const ShowInfo& a, const ShowInfo& b)
{
    const int c = a.CompareForList(b);
    return c != 0 ? c : CompareBytes(a.name, b.name);
}

int CompareClassesForList(const ClassInfo& a, const ClassInfo& b)
{
    int c = a.CompareForList(b);
    // Bytes are compared only after a tie, the name before the type, so the main order is not
    // disturbed.
    if (c == 0)
        c = CompareBytes(a.name, b.name);
    return c != 0 ? c : CompareBytes(a.type, b.type);
}

CShowClassCriteria::CShowClassCriteria(const ShowInfo& show) : m_show(show)
{
    show.AddSearchCriteria(*this);
}

CShowClassCriteria::CShowClassCriteria(const ShowInfo& show, const ClassInfo& cls)
    : m_show(show), m_class(cls), m_bWithClass(TRUE)
{
    show.AddSearchCriteria(*this);
    cls.AddSearchCriteria(*this);
}

BOOL CShowClassCriteria::Matches(CRecord& record, int variant) const
{
    if (!CSelectionCriteria::Matches(record, variant))
        return FALSE;
    // Name and date are enough to fill in, since IsSameShow looks at nothing else. In the same way
    // the ClassInfo below gets the name, type and sex that IsSameClass compares. All are read from
    // the variant asked for.
    ShowInfo show;
    show.name = record.GetTextOr(kShowFieldShowName, "", variant);
    show.showDate = record.GetDateOr(kShowFieldShowDate, DateValue(), variant);
    if (!show.IsSameShow(m_show))
        return FALSE;
    if (!m_bWithClass)
        return TRUE;
    ClassInfo cls;
    cls.name = record.GetTextOr(kShowFieldClassName, "", variant);
    cls.type = record.GetTextOr(kShowFieldType, "", variant);
    cls.sex = SexOf(record, variant);
    return cls.IsSameClass(m_class);
}

void CollectShowRecords(CRecordRegister& reg, const CShowClassCriteria& criteria, std::vector<LONG>& numbers)
{
    numbers.clear();
    if (CRecordIndex* index = reg.FindIndex(kShowsByNameIndex)) {
        // The loop walks index positions, not record numbers; GetAt supplies the number. Hits at
        // positions 4 and 7 lead to searches from 0, 5 and 8, the last of which returns a negative
        // position and ends the loop.
        for (LONG p = index->Search(criteria, 0, kNoShowLink, 0, VariantCurrent); p >= 0;
             p = index->Search(criteria, p + 1, kNoShowLink, 0, VariantCurrent))
            numbers.push_back(LONG(index->GetAt(p)));
        return;
    }
    // Without the index every record is looked at.
    for (LONG n = reg.m_allocated.FindNext(0); n < CRecordBitset::kNumberCount; n = reg.m_allocated.FindNext(n + 1)) {
        CRecord* record = reg.GetRecord(n);
        if (record && criteria.Matches(*record, VariantCurrent))
            numbers.push_back(n);
    }
}

BOOL HasShowRecords(CRecordRegister& reg, const CShowClassCriteria& criteria)
{
    // One search is enough here, because a first position of 0 or more already proves that a
    // record exists. The fallback gathers the matching numbers before it can answer.
    if (CRecordIndex* index = reg.FindIndex(kShowsByNameIndex))
        return index->Search(criteria, 0, kNoShowLink, 0, VariantCurrent) >= 0;
    std::vector<LONG> numbers;
    CollectShowRecords(reg, criteria, numbers);
    return !numbers.empty();
}
