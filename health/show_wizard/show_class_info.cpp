/*
 * Carries show and class details between show records and plain values, and finds the records that
 * belong to them. Loading reads fields through small accessors that turn an unset field into a
 * fixed default, storing writes the values back, and AddFieldValues passes on the given ones for a
 * new record. Searching has two stages: AddSearchCriteria supplies conditions that ignore case,
 * then CShowClassCriteria::Matches compares the exact values. CollectShowRecords and
 * HasShowRecords run that search through the name index when the register has it, and otherwise
 * over the allocated records.
 */
#include "health/show_wizard/show_class_info.h"

#include "core/containers/owning_array.h"
#include "core/process/shared_objects.h"
#include "core/text/folding.h"
#include "store/indexes/record_index.h"
#include "store/kinds/date/date_field_roles.h"
#include "store/kinds/date/date_field_value.h"
#include "store/kinds/date/date_texts.h"
#include "store/kinds/flag/flag_field_roles.h"
#include "store/kinds/flag/flag_field_value.h"
#include "store/kinds/link/link_field_value.h"
#include "store/kinds/text/text_field_roles.h"
#include "store/kinds/text/text_field_value.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"

#include <cstring>

namespace {

CString TextOf(const CRecord& record, int id, int variant = VariantCurrent)
{
    return record.GetTextOr(id, "", variant);
}

// An absent field and an unset one both come back as kNoContact, the value a cleared ShowInfo or
// ClassInfo holds. A missing contact therefore compares equal in IsIdentical and is skipped by the
// range tests in AddFieldValues.
DWORD LinkOf(const CRecord& record, int id, int variant = VariantCurrent)
{
    const CFieldValue* value = record.PeekField(id, variant);
    return value && value->IsSet() ? value->GetValueWord() : kNoContact;
}

DateValue DateOf(const CRecord& record, int id, int variant = VariantCurrent)
{
    return record.GetDateOr(id, DateValue(), variant);
}

// 0 female, 1 male, 2 when the flag is not set (a class open to either sex).
int SexOf(const CRecord& record, int variant = VariantCurrent)
{
    // Unset has to be told apart from 0: an absent or unset flag gives 2, a set flag of 0 gives 0,
    // and a set non-zero word gives 1.
    const CFieldValue* value = record.PeekField(kShowDetailSex, variant);
    if (!value || !value->IsSet())
        return 2;
    return value->GetValueWord() ? 1 : 0;
}

// Reduces the strcmp result to -1, 0 or 1. The list orders use it as their last tie-break, for
// texts that fold alike but are not the same.
int CompareBytes(const CString& a, const CString& b)
{
    const int c = std::strcmp(a, b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// The array owns what is added to it, so the new value is not deleted here. The same holds for the
// three helpers that follow.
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

void AddFlag(COwningPtrArray& values, int id, DWORD flag)
{
    auto* value = new CFlagFieldValue(id);
    value->SetFlag(flag);
    values.Add(value);
}

void AddTextCondition(CSelectionCriteria& criteria, int id, const CString& text)
{
    auto* match = new CTextMatch(id);
    // Empty text asks for a field without a value. A class "Open" with no type thus finds records
    // whose type is not set, and leaves out those of an "Open" class with type "Puppy".
    if (text.IsEmpty()) {
        match->m_nMode = kModeNoValue;
    } else {
        match->m_nMode = kModeSpecific;
        // With case ignored, a search for "Open" also lets "OPEN" through;
        // CShowClassCriteria::Matches turns that record down afterwards.
        match->m_nFlags = TEXT_MATCH_EXACT | TEXT_MATCH_IGNORE_CASE;
        match->m_strPattern = text;
    }
    criteria.AddCondition(match);
}

} // namespace

// --- ShowInfo.

void ShowInfo::Clear()
{
    *this = ShowInfo();
}

// Stricter than IsSameShow: a changed location makes this FALSE although it is still the same
// show.
BOOL ShowInfo::IsIdentical(const ShowInfo& other) const
{
    return name == other.name && status == other.status && kind == other.kind && location == other.location &&
           showDate == other.showDate && closingDate == other.closingDate && showManager == other.showManager &&
           organisingBody == other.organisingBody && bisJudge == other.bisJudge;
}

BOOL ShowInfo::IsSameShow(const ShowInfo& other) const
{
    return name == other.name && showDate == other.showDate;
}

int ShowInfo::CompareForList(const ShowInfo& a, const ShowInfo& b)
{
    // The later show first.
    const int dates = b.showDate.Compare(a.showDate);
    // The comparison was called on b, so a negative result means that b is earlier and a goes
    // first. With a on 5 May and b on 1 May of one year the answer is -1; swapped, it is 1. Names
    // matter only for equal dates.
    if (dates != 0)
        return dates < 0 ? -1 : 1;
    const int folded = FoldedCompare(a.name, b.name);
    if (folded != 0)
        return folded;
    return CompareBytes(a.name, b.name);
}

// The message is emptied first, so it stays empty on success. One reason is given at a time, the
// name before the date, and a year of 0 counts as no date.
BOOL ShowInfo::Validate(CString& message) const
{
    message.Empty();
    if (name.IsEmpty()) {
        message = "Show name must be given.";
        return FALSE;
    }
    if (showDate.year == 0) {
        message = "Show date must be given.";
        return FALSE;
    }
    return TRUE;
}

CString ShowInfo::GetListText() const
{
    return name + "\t" + DateDisplayText(showDate);
}

CString ShowInfo::GetCaption() const
{
    return name + ", " + DateDisplayText(showDate);
}

void ShowInfo::AddFieldValues(COwningPtrArray& values) const
{
    AddText(values, kShowDetailShowName, name);
    AddDate(values, kShowDetailShowDate, showDate);
    if (!status.IsEmpty())
        AddText(values, kShowDetailStatus, status);
    if (!kind.IsEmpty())
        AddText(values, kShowDetailKind, kind);
    if (!location.IsEmpty())
        AddText(values, kShowDetailLocation, location);
    if (closingDate.IsGiven())
        AddDate(values, kShowDetailClosingDate, closingDate);
    // Contact 0 is a usable link and is added; kNoContact itself, 0x100000, fails the test and
    // adds nothing. Testing for non-zero instead would lose contact 0.
    if (showManager < kNoContact)
        AddLink(values, kShowDetailShowManager, showManager);
    if (organisingBody < kNoContact)
        AddLink(values, kShowDetailOrganisingBody, organisingBody);
    if (bisJudge < kNoContact)
        AddLink(values, kShowDetailBisJudge, bisJudge);
}

void ShowInfo::AddSearchCriteria(CSelectionCriteria& criteria) const
{
    AddTextCondition(criteria, kShowDetailShowName, name);
    // The match is set up from a field value and not from a DateValue, hence the temporary.
    CDateFieldValue date(kShowDetailShowDate);
    date.SetDate(showDate);
    auto* match = new CDateMatch(kShowDetailShowDate);
    match->SetFromValue(date);
    criteria.AddCondition(match);
}

// Clearing comes before the checks, so a null register or a negative or unallocated number leaves
// an empty value and not the details of the show loaded before.
BOOL ShowInfo::LoadFromRecord(CRecordRegister* reg, LONG n)
{
    Clear();
    if (!reg || n < 0 || !reg->IsAllocated(n))
        return FALSE;
    const CRecord* record = reg->GetRecord(n);
    return record ? LoadFromRecord(*record) : FALSE;
}

BOOL ShowInfo::LoadFromRecord(const CRecord& record)
{
    Clear();
    name = TextOf(record, kShowDetailShowName);
    showDate = DateOf(record, kShowDetailShowDate);
    // The reason Validate gives is dropped. When it fails, status and the details read after it
    // keep their cleared defaults, so the result must be checked before the value is used as a
    // show.
    CString message;
    if (!Validate(message))
        return FALSE;
    status = TextOf(record, kShowDetailStatus);
    kind = TextOf(record, kShowDetailKind);
    location = TextOf(record, kShowDetailLocation);
    closingDate = DateOf(record, kShowDetailClosingDate);
    showManager = LinkOf(record, kShowDetailShowManager);
    organisingBody = LinkOf(record, kShowDetailOrganisingBody);
    bisJudge = LinkOf(record, kShowDetailBisJudge);
    return TRUE;
}

// Unlike AddFieldValues, this also writes empty details, so one removed from the show disappears
// from the record too. Validate is not called here: name and date are written as they stand.
void ShowInfo::StoreToRecord(CRecord& record) const
{
    record.SetText(kShowDetailShowName, name);
    record.SetDate(kShowDetailShowDate, showDate);
    record.SetText(kShowDetailStatus, status);
    record.SetText(kShowDetailKind, kind);
    record.SetText(kShowDetailLocation, location);
    record.SetDate(kShowDetailClosingDate, closingDate);
    record.SetLink(kShowDetailShowManager, showManager);
    record.SetLink(kShowDetailOrganisingBody, organisingBody);
    record.SetLink(kShowDetailBisJudge, bisJudge);
}

// --- ClassInfo.

void ClassInfo::Clear()
{
    *this = ClassInfo();
}

BOOL ClassInfo::IsIdentical(const ClassInfo& other) const
{
    return name == other.name && number == other.number && numberEntered == other.numberEntered &&
           numberShown == other.numberShown && sponsor == other.sponsor && judge == other.judge &&
           type == other.type && sex == other.sex;
}

// The number, judge, sponsor and entry counts play no part: "Open" numbered 5 and "Open" numbered
// 6 are one class if type and sex agree.
BOOL ClassInfo::IsSameClass(const ClassInfo& other) const
{
    return name == other.name && type == other.type && sex == other.sex;
}

int ClassInfo::CompareForList(const ClassInfo& a, const ClassInfo& b)
{
    int c = FoldedCompare(a.name, b.name);
    if (c != 0)
        return c;
    c = FoldedCompare(a.type, b.type);
    if (c != 0)
        return c;
    // The order of the values is 1, 0, 2, so a plain comparison would not do. Once neither side is
    // male, 0 and 2 are left and the smaller goes first. This step precedes the byte comparison,
    // so names that differ only in accents are ordered by sex first.
    if (a.sex != b.sex) {
        // Male first, then female, then either.
        if (a.sex == 1)
            return -1;
        if (b.sex == 1)
            return 1;
        return a.sex < b.sex ? -1 : 1;
    }
    c = CompareBytes(a.name, b.name);
    return c != 0 ? c : CompareBytes(a.type, b.type);
}

// A name is all a class needs; an empty type and a sex of 2 are valid parts of its identity.
BOOL ClassInfo::Validate(CString& message) const
{
    message.Empty();
    if (name.IsEmpty()) {
        message = "Class name must be given.";
        return FALSE;
    }
    return TRUE;
}

CString ClassInfo::GetDescription() const
{
    CString text = name;
    if (!type.IsEmpty())
        text += ", " + type;
    // A sex outside 0 to 2 is treated as 2, and the word is left out if the list of choices is too
    // short. "Open" with type "Puppy" and sex 1 gives "Open, Puppy, " followed by entry 1 of that
    // list.
    const int word = sex >= 0 && sex <= 2 ? sex : 2;
    if (word < g_saAnimalsSexChoices.GetSize())
        text += ", " + g_saAnimalsSexChoices.GetAt(word);
    return text;
}

void ClassInfo::AddFieldValues(COwningPtrArray& values) const
{
    AddText(values, kShowDetailClassName, name);
    if (!number.IsEmpty())
        AddText(values, kShowDetailClassNumber, number);
    if (!numberEntered.IsEmpty())
        AddText(values, kShowDetailNumberEntered, numberEntered);
    if (!numberShown.IsEmpty())
        AddText(values, kShowDetailNumberShown, numberShown);
    if (!sponsor.IsEmpty())
        AddText(values, kShowDetailSponsor, sponsor);
    if (judge < kNoContact)
        AddLink(values, kShowDetailJudge, judge);
    if (!type.IsEmpty())
        AddText(values, kShowDetailType, type);
    // Sex 2 adds no value at all, as SexOf reads a flag that is not set as 2.
    if (sex == 0 || sex == 1)
        AddFlag(values, kShowDetailSex, DWORD(sex));
}

void ClassInfo::AddSearchCriteria(CSelectionCriteria& criteria) const
{
    AddTextCondition(criteria, kShowDetailClassName, name);
    AddTextCondition(criteria, kShowDetailType, type);
    auto* match = new CFlagMatch(kShowDetailSex);
    // Sex 2 asks for records whose flag is not set, not for records of both sexes. The class open
    // to either sex therefore does not pick up the entries of a male or female class with the same
    // name and type.
    if (sex == 0 || sex == 1) {
        CFlagFieldValue flag(kShowDetailSex);
        flag.SetFlag(DWORD(sex));
        match->SetFromValue(flag);
    } else {
        match->m_nMode = kModeNoValue;
    }
    criteria.AddCondition(match);
}

BOOL ClassInfo::LoadFromRecord(CRecordRegister* reg, LONG n)
{
    Clear();
    if (!reg || n < 0 || !reg->IsAllocated(n))
        return FALSE;
    const CRecord* record = reg->GetRecord(n);
    return record ? LoadFromRecord(*record) : FALSE;
}

BOOL ClassInfo::LoadFromRecord(const CRecord& record)
{
    Clear();
    name = TextOf(record, kShowDetailClassName);
    CString message;
    if (!Validate(message))
        return FALSE;
    number = TextOf(record, kShowDetailClassNumber);
    numberEntered = TextOf(record, kShowDetailNumberEntered);
    numberShown = TextOf(record, kShowDetailNumberShown);
    sponsor = TextOf(record, kShowDetailSponsor);
    judge = LinkOf(record, kShowDetailJudge);
    type = TextOf(record, kShowDetailType);
    sex = SexOf(record);
    return TRUE;
}

void ClassInfo::StoreToRecord(CRecord& record) const
{
    record.SetText(kShowDetailClassName, name);
    record.SetText(kShowDetailClassNumber, number);
    record.SetText(kShowDetailNumberEntered, numberEntered);
    record.SetText(kShowDetailNumberShown, numberShown);
    record.SetText(kShowDetailSponsor, sponsor);
    record.SetLink(kShowDetailJudge, judge);
    record.SetText(kShowDetailType, type);
    // The flag has no setting for either sex, so the field is cleared. A non-zero flag would be
    // read back by SexOf as 1, male.
    if (sex == 0 || sex == 1)
        record.SetFlagField(kShowDetailSex, sex);
    else
        record.ClearField(kShowDetailSex);
}

// --- The records of a show or class.

CShowClassCriteria::CShowClassCriteria(const ShowInfo& show) : m_show(show)
{
    show.AddSearchCriteria(*this);
}

// The conditions go into this object itself, while m_show and m_class keep the exact values for
// Matches. Changing those members later would not change the conditions already added. Without a
// class, m_bWithClass stays FALSE and m_class is not consulted.
CShowClassCriteria::CShowClassCriteria(const ShowInfo& show, const ClassInfo& cls)
    : m_show(show), m_class(cls), m_bWithClass(TRUE)
{
    show.AddSearchCriteria(*this);
    cls.AddSearchCriteria(*this);
}

BOOL CShowClassCriteria::Matches(CRecord& record, int variant) const
{
    // The inherited conditions run first, and a record passing them may still differ in letter
    // case. If "Spring Show" is wanted, "SPRING SHOW" gets past this line and is rejected by the
    // name comparison below.
    if (!CSelectionCriteria::Matches(record, variant))
        return FALSE;
    if (TextOf(record, kShowDetailShowName, variant) != m_show.name ||
        !(DateOf(record, kShowDetailShowDate, variant) == m_show.showDate))
        return FALSE;
    if (!m_bWithClass)
        return TRUE;
    return TextOf(record, kShowDetailClassName, variant) == m_class.name &&
           TextOf(record, kShowDetailType, variant) == m_class.type && SexOf(record, variant) == m_class.sex;
}

void CollectShowRecords(CRecordRegister& reg, const CShowClassCriteria& criteria, std::vector<LONG>& numbers)
{
    numbers.clear();
    if (CRecordIndex* index = reg.FindIndex(kShowsByNameIndex)) {
        // Search gives a position in the index, which GetAt turns into a record number. The next
        // search starts at p + 1 to step past the hit, as starting at p would find it again; a
        // negative position ends the loop.
        for (LONG p = index->Search(criteria, 0, 0x100000, 0, VariantCurrent); p >= 0;
             p = index->Search(criteria, p + 1, 0x100000, 0, VariantCurrent))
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
    // With the index, the first hit settles the answer. Without it the whole list is collected and
    // then tested, so the time taken grows with the register.
    if (CRecordIndex* index = reg.FindIndex(kShowsByNameIndex))
        return index->Search(criteria, 0, 0x100000, 0, VariantCurrent) >= 0;
    std::vector<LONG> numbers;
    CollectShowRecords(reg, criteria, numbers);
    return !numbers.empty();
}
