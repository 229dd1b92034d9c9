/*
 * Carries the show-level and class-level fields between show records and plain values, and
 * compares, orders, checks and describes those values. Reading takes a register and a record
 * number and turns an unset field into empty text, an ungiven date, kNone or kEither; writing goes
 * to a CRecord and clears the field for those same values, so a load after a store gives back what
 * was stored. LoadFromRecord first empties the value and stops when Validate refuses it, so
 * callers must check the result before they use the members.
 */
#include "health/shows/show_info.h"

#include "core/text/folding.h"
#include "database/indexes/selection_criteria.h"
#include "health/shows/show_record.h"
#include "store/kinds/date/date_field_roles.h"
#include "store/kinds/flag/flag_field_roles.h"
#include "store/kinds/text/text_field_roles.h"
#include "store/kinds/text/text_field_rules.h"
#include "store/records/field_ref.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/roles/compare_operators.h"
#include "values/locale/locale_settings.h"

#include <cstring>

namespace {

// An unset field and an empty text both come back as "", so nothing above this function can tell
// them apart.
CString TextOf(CRecordRegister& reg, LONG n, int field)
{
    CFieldRef ref;
    reg.GetRecordField(ref, n, field, VariantCurrent);
    return ref.GetTextOr("");
}

DateValue DateOf(CRecordRegister& reg, LONG n, int field)
{
    CFieldRef ref;
    reg.GetRecordField(ref, n, field, VariantCurrent);
    return ref.GetDateOr(0, 0, 0);
}

DWORD LinkOf(CRecordRegister& reg, LONG n, int field)
{
    CFieldRef ref;
    reg.GetRecordField(ref, n, field, VariantCurrent);
    const LONG link = ref.GetIntOr(LONG(ShowInfo::kNone));
    // Negative numbers and numbers from 0x100000 up all become kNone, which leaves one value for
    // "no link" and lets the comparisons use plain ==. For example 0 stays 0, a valid link, while
    // -1 gives kNone.
    return link >= 0 && DWORD(link) < ShowInfo::kNone ? DWORD(link) : ShowInfo::kNone;
}

bool SameBytes(const CString& a, const CString& b)
{
    // The lengths are compared first, so memcmp reads no further than the end of either text.
    return a.GetLength() == b.GetLength() && std::memcmp(a.GetString(), b.GetString(), std::size_t(a.GetLength())) == 0;
}

void StoreText(CRecord& record, int field, const CString& text)
{
    // An empty text is stored as "not set", and a field that is unset already is left untouched.
    // ClassInfo::AddSearchCriteria depends on this when it looks for an empty type with
    // kModeNoValue.
    if (text.IsEmpty()) {
        if (!record.IsFieldNotSet(field))
            record.ClearField(field);
    } else {
        record.SetText(field, text);
    }
}

void StoreDate(CRecord& record, int field, const DateValue& date)
{
    if (!date.IsGiven()) {
        if (!record.IsFieldNotSet(field))
            record.ClearField(field);
    } else {
        record.SetDate(field, date);
    }
}

void StoreLink(CRecord& record, int field, DWORD link)
{
    // Tests against the limit and not against zero, because link 0 is a real record number.
    if (link >= ShowInfo::kNone) {
        if (!record.IsFieldNotSet(field))
            record.ClearField(field);
    } else {
        record.SetLink(field, link);
    }
}

// Returns a new object that the callers here pass straight to AddCondition. Case is ignored, so a
// search for "Summer Show" also finds "summer show", which IsSameShow then tells apart.
CTextMatch* ExactText(int field, const CString& text)
{
    auto* match = new CTextMatch(field);
    match->m_nMode = kModeSpecific;
    match->m_nFlags = TEXT_MATCH_EXACT | TEXT_MATCH_IGNORE_CASE;
    match->m_strPattern = text;
    return match;
}

CString FormatDate(const DateValue& date)
{
    // An ungiven date gives an empty string, so GetListText then ends with its tab.
    return date.IsGiven() ? date.Format(GetDefaultDateFormat(TRUE)) : CString();
}

} // namespace

// ---- ShowInfo -------------------------------------------------------------------------------

void ShowInfo::Clear()
{
    *this = ShowInfo();
}

BOOL ShowInfo::IsIdentical(const ShowInfo& o) const
{
    // A member added to ShowInfo has to be added here, in LoadFromRecord and in StoreToRecord, or
    // a change to it goes unnoticed or is lost.
    return SameBytes(name, o.name) && SameBytes(status, o.status) && SameBytes(kind, o.kind) &&
        SameBytes(location, o.location) && showDate == o.showDate && closingDate == o.closingDate &&
        showManager == o.showManager && organisingBody == o.organisingBody && bisJudge == o.bisJudge;
}

BOOL ShowInfo::IsSameShow(const ShowInfo& o) const
{
    return SameBytes(name, o.name) && showDate == o.showDate;
}

int ShowInfo::CompareForList(const ShowInfo& o) const
{
    const int dates = showDate.Compare(o.showDate);
    // The sign is turned round to put the later date first. A result of 0 does not mean the same
    // show: "Cafe Show" and "Café Show" on one date compare as 0 here, yet IsSameShow keeps them
    // apart.
    if (dates != 0)
        return -dates;
    return FoldedCompare(name, o.name);
}

BOOL ShowInfo::Validate(CString& message) const
{
    message.Empty();
    if (name.IsEmpty()) {
        message = "Show name must be given.";
        return FALSE;
    }
    // Only the year is tested; an unset date arrives from DateOf with year 0.
    if (showDate.year == 0) {
        message = "Show date must be given.";
        return FALSE;
    }
    return TRUE;
}

CString ShowInfo::GetListText() const
{
    return name + "\t" + FormatDate(showDate);
}

CString ShowInfo::GetCaption() const
{
    // The name is a value, never a format.
    return name + ", " + FormatDate(showDate);
}

void ShowInfo::AddSearchCriteria(CSelectionCriteria& criteria) const
{
    // Expects a name that has passed Validate: there is no branch for an empty one, unlike the
    // type of a class.
    criteria.AddCondition(ExactText(kShowFieldShowName, name));
    auto* date = new CDateMatch(kShowFieldShowDate);
    date->m_nMode = kModeSpecific;
    date->m_nOperator = OperatorEqual;
    date->m_date = showDate;
    criteria.AddCondition(date);
}

BOOL ShowInfo::LoadFromRecord(CRecordRegister& reg, LONG n)
{
    Clear();
    if (n < 0 || !reg.IsAllocated(n))
        return FALSE;
    name = TextOf(reg, n, kShowFieldShowName);
    showDate = DateOf(reg, n, kShowFieldShowDate);
    CString message;
    // The message is dropped, as only the verdict counts here. After a refusal the name or the
    // date may already be filled in, for instance the name of a record without a show date.
    if (!Validate(message))
        return FALSE;
    status = TextOf(reg, n, kShowFieldStatus);
    kind = TextOf(reg, n, kShowFieldKind);
    location = TextOf(reg, n, kShowFieldLocation);
    closingDate = DateOf(reg, n, kShowFieldClosingDate);
    showManager = LinkOf(reg, n, kShowFieldShowManager);
    organisingBody = LinkOf(reg, n, kShowFieldOrganisingBody);
    bisJudge = LinkOf(reg, n, kShowFieldBISJudge);
    return TRUE;
}

void ShowInfo::StoreToRecord(CRecord& record) const
{
    // Written without the test for empty text, since a valid show has a name.
    record.SetText(kShowFieldShowName, name);
    StoreDate(record, kShowFieldShowDate, showDate);
    StoreText(record, kShowFieldStatus, status);
    StoreText(record, kShowFieldKind, kind);
    StoreText(record, kShowFieldLocation, location);
    StoreDate(record, kShowFieldClosingDate, closingDate);
    StoreLink(record, kShowFieldShowManager, showManager);
    StoreLink(record, kShowFieldOrganisingBody, organisingBody);
    StoreLink(record, kShowFieldBISJudge, bisJudge);
}

// ---- ClassInfo ------------------------------------------------------------------------------

void ClassInfo::Clear()
{
    *this = ClassInfo();
}

BOOL ClassInfo::IsIdentical(const ClassInfo& o) const
{
    return SameBytes(name, o.name) && SameBytes(number, o.number) && SameBytes(numberEntered, o.numberEntered) &&
        SameBytes(numberShown, o.numberShown) && SameBytes(sponsor, o.sponsor) && judge == o.judge &&
        SameBytes(type, o.type) && sex == o.sex;
}

BOOL ClassInfo::IsSameClass(const ClassInfo& o) const
{
    return SameBytes(name, o.name) && SameBytes(type, o.type) && sex == o.sex;
}

int ClassInfo::CompareForList(const ClassInfo& o) const
{
    if (const int names = FoldedCompare(name, o.name))
        return names;
    if (const int types = FoldedCompare(type, o.type))
        return types;
    if (sex == o.sex)
        return 0;
    // Male is taken out first because its number, 1, lies between female, 0, and either, 2. Female
    // against male gives 1, male against either gives -1, and female against either falls through
    // to the plain comparison and gives -1.
    if (sex == kMale)
        return -1;
    if (o.sex == kMale)
        return 1;
    return sex < o.sex ? -1 : 1;
}

BOOL ClassInfo::Validate(CString& message) const
{
    message.Empty();
    if (name.IsEmpty()) {
        message = "Class name must be given.";
        return FALSE;
    }
    return TRUE;
}

CString ClassInfo::GetDescription(CRecordRegister* reg) const
{
    CString text = name;
    if (!type.IsEmpty())
        text += ", " + type;
    // The Sex field's own word for the value: female, male or both.
    CString word;
    if (reg && reg->m_pFieldTable) {
        // The word list is indexed by the value of sex, so its order must be that of the Sex enum.
        // Without a register, a field table or a word at that index the description simply ends
        // after the type.
        const CStringArray* words = reg->m_pFieldTable->GetFlagWords(kShowFieldSex);
        if (words && sex >= 0 && sex < words->GetSize())
            word = words->GetAt(sex);
    }
    if (!word.IsEmpty())
        text += ", " + word;
    return text;
}

void ClassInfo::AddSearchCriteria(CSelectionCriteria& criteria) const
{
    criteria.AddCondition(ExactText(kShowFieldClassName, name));
    if (type.IsEmpty()) {
        auto* none = new CTextMatch(kShowFieldType);
        none->m_nMode = kModeNoValue;
        criteria.AddCondition(none);
    } else {
        criteria.AddCondition(ExactText(kShowFieldType, type));
    }
    auto* flag = new CFlagMatch(kShowFieldSex);
    // Either is held as an unset field, so it must be searched for as "no value" and not as the
    // number 2.
    if (sex == kEither) {
        flag->m_nMode = kModeNoValue;
    } else {
        flag->m_nMode = kModeSpecific;
        flag->m_nValue = sex;
    }
    criteria.AddCondition(flag);
}

BOOL ClassInfo::LoadFromRecord(CRecordRegister& reg, LONG n)
{
    Clear();
    if (n < 0 || !reg.IsAllocated(n))
        return FALSE;
    name = TextOf(reg, n, kShowFieldClassName);
    CString message;
    if (!Validate(message))
        return FALSE;
    number = TextOf(reg, n, kShowFieldClassNumber);
    numberEntered = TextOf(reg, n, kShowFieldNumberEntered);
    numberShown = TextOf(reg, n, kShowFieldNumberShown);
    sponsor = TextOf(reg, n, kShowFieldSponsor);
    judge = LinkOf(reg, n, kShowFieldJudge);
    type = TextOf(reg, n, kShowFieldType);
    CFieldRef ref;
    reg.GetRecordField(ref, n, kShowFieldSex, VariantCurrent);
    const LONG flag = ref.GetIntOr(kEither);
    // A stored number other than 0 or 1 is read as kEither, so sex holds one of the three enum
    // values after a load.
    sex = flag == kFemale || flag == kMale ? flag : kEither;
    return TRUE;
}

void ClassInfo::StoreToRecord(CRecord& record) const
{
    record.SetText(kShowFieldClassName, name);
    StoreText(record, kShowFieldClassNumber, number);
    StoreText(record, kShowFieldNumberEntered, numberEntered);
    StoreText(record, kShowFieldNumberShown, numberShown);
    StoreText(record, kShowFieldSponsor, sponsor);
    StoreLink(record, kShowFieldJudge, judge);
    StoreText(record, kShowFieldType, type);
    // kEither is not written as a number: the field is cleared, which LoadFromRecord reads back as
    // kEither.
    if (sex == kFemale || sex == kMale)
        record.SetFlagField(kShowFieldSex, sex);
    else if (!record.IsFieldNotSet(kShowFieldSex))
        record.ClearField(kShowFieldSex);
}
