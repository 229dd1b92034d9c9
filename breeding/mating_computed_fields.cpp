// The values a mating computes when a field reference names no stored field: the litter
// counts, the reports about the father and mother and their prospective offspring, the
// coefficients of that offspring, the mating period, the due and ready-by dates, the
// nesting period and the total charge.
#include "breeding/mating_computed_fields.h"

#include "animals/animal_record.h"
#include "animals/animal_report_fields.h"
#include "animals/animal_services.h"
#include "breeding/litter_mates.h"
#include "breeding/mating_record.h"
#include "breeding/mating_related_lists.h"
#include "core/text/lines.h"
#include "core/text/value_text.h"
#include "genetics/rules/prediction_texts.h"
#include "pedigree/coefficient_fields.h"
#include "shell/record_types.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "store/registers/register_types.h"
#include "ui/preferences/preferences.h"

namespace {

// Without a linkage table for the register there is nothing to compute from, and the text is
// empty.
CString BuiltInOffspringCoefficient(CRecordRegister* animals, DWORD mother, DWORD father, const CStringArray& args)
{
    CLinkageTable* table = GetAnimalLinkageTable(animals);
    return table ? ComputeOffspringCoefficientText(*table, mother, father, args) : CString();
}

CString BuiltInRelationship(CRecordRegister* animals, DWORD mother, DWORD father, const CStringArray& args)
{
    CLinkageTable* table = GetAnimalLinkageTable(animals);
    return table ? ComputeRelationshipCoefficientText(*table, mother, father, args) : CString();
}

CString BuiltInExpectedOffspring(CRecordRegister* animals, DWORD mother, DWORD father, int listing, int option)
{
    return ExpectedOffspringText(animals, mother, father, listing, option);
}

// The static lives inside the function, so it is ready at the first call, even one made while
// other statics are being set up. The reference is writable because SetMatingEngines assigns
// through it.
MatingEngines& Engines()
{
    static MatingEngines engines{BuiltInOffspringCoefficient, BuiltInRelationship, BuiltInExpectedOffspring};
    return engines;
}

// A decimal argument kept when it lies in the range, else the default.
int ArgumentIn(const CStringArray& args, int i, int low, int high, int fallback)
{
    int value = 0;
    // The size is checked first, so a missing argument is never indexed.
    if (args.GetSize() > i && TextToInt32(args[i], &value) && value >= low && value <= high)
        return value;
    return fallback;
}

// A number of days as typed: blanks around it, at most one leading minus, digits and
// nothing else ("18 days" is not a number of days). -1 when the text is not one.
int ReadDays(const char* text)
{
    long long value = 0;
    if (!ReadTypedWholeNumber(text, &value))
        return -1;
    // Both limits are applied before the value is narrowed to int: 250000 becomes 100000, and -7
    // becomes -1, the same answer as for unreadable text.
    if (value > 100000)
        return 100000;
    return value < -1 ? -1 : int(value);
}

bool Is(const char* name, const char* candidate)
{
    return CString(name).CompareNoCase(candidate) == 0;
}

// The litter counts, in the order they are asked: list, sex.
struct LitterCount {
    const char* name;
    int list;
    int sex;
};
// Names are compared whole, so no row can hide another although three of them end like the other
// three.
const LitterCount kLitterCounts[] = {
    {"RegLitterMateCount", kMatingListLitterForRegistration, 2},
    {"RegLitterMateMales", kMatingListLitterForRegistration, 1},
    {"RegLitterMateFemales", kMatingListLitterForRegistration, 0},
    {"LitterMateCount", kMatingListLitter, 2},
    {"LitterMateMales", kMatingListLitter, 1},
    {"LitterMateFemales", kMatingListLitter, 0},
};

// The date written in the export or the output date format; a date without a year is
// no date.
CString FormatDate(const DateValue& date, int renderMode)
{
    if (!date.IsGiven())
        return CString();
    // Mode 1 selects the export format; every other mode gets the output format.
    return date.Format(renderMode == 1 ? ExportDateFormat.GetString() : OutputDateFormat.GetString());
}

// A date plus days, or the not-given date when the base has no year: a due date counted
// from nothing would otherwise land in year 1.
DateValue AddDaysTo(const DateValue& base, int days)
{
    if (!base.IsGiven())
        return DateValue();
    // AddDays changes the date in place, so it works on a copy.
    DateValue date = base;
    date.AddDays(days);
    return date;
}

} // namespace

const MatingEngines& GetMatingEngines()
{
    return Engines();
}

// The new set starts from the built-in engines, not from those in use, so a null member also
// undoes an earlier replacement. Passing the returned set back in restores the previous state.
MatingEngines SetMatingEngines(const MatingEngines& engines)
{
    const MatingEngines before = Engines();
    MatingEngines next{BuiltInOffspringCoefficient, BuiltInRelationship, BuiltInExpectedOffspring};
    if (engines.offspringCoefficient)
        next.offspringCoefficient = engines.offspringCoefficient;
    if (engines.relationshipCoefficient)
        next.relationshipCoefficient = engines.relationshipCoefficient;
    if (engines.expectedOffspring)
        next.expectedOffspring = engines.expectedOffspring;
    Engines() = next;
    return before;
}

// The options are reset before the name is looked at, so they hold the defaults even after FALSE.
// Each argument is judged by itself: "7" and "3" give listing 2, since 7 is out of range, and
// option 3.
BOOL ParseExpectedOffspring(const char* name, const CStringArray& args, ExpectedOffspringOptions& options)
{
    options = ExpectedOffspringOptions();
    if (!name || !Is(name, "ExpectedOffspring"))
        return FALSE;
    options.listing = ArgumentIn(args, 0, 1, 5, 2);
    options.option = ArgumentIn(args, 1, 1, 3, 2);
    return TRUE;
}

CRecordRegister* CMatingRecord::GetAnimalRegister() const
{
    CRegisterSet* doc = m_pRegister ? m_pRegister->m_pDocument : nullptr;
    return GetRegisterOfType(doc, kRegAnimal);
}

// A field that is not set comes back as the not-given date, which AddDaysTo and FormatDate pass
// through as empty text. Callers can therefore chain them without testing each step.
DateValue CMatingRecord::GetDateIfSet(int field) const
{
    return IsFieldNotSet(field) ? DateValue() : GetDateOr(field, DateValue());
}

// The mother's own period comes first and the preference is the fallback, used when there is no
// mother on record or her text is not a number. "63" gives 63, while "63 days" gives the default.
// A typed 0 is kept and returned as 0, which the date texts treat as no due date.
int CMatingRecord::GetGestationDays() const
{
    int days = -1;
    const DWORD mother = GetParent(kMatingFieldMother);
    CRecordRegister* animals = GetAnimalRegister();
    if (mother != kNoRecord && animals && animals->IsAllocated(LONG(mother)))
        if (const CRecord* dam = animals->GetRecord(LONG(mother))) {
            days = ReadDays(dam->GetTextOr(kAnimalFieldGestationPeriod, ""));
        }
    return days < 0 ? DefaultDaysGestation : days;
}

// Returns -1 for unreadable text and leaves the default to the caller: the ready-by date falls
// back on the preference, while ReadyWhenPeriod stays empty.
int CMatingRecord::GetReadyWhenDays() const
{
    return ReadDays(GetTextOr(kMatingFieldReadyIn, ""));
}

CString CMatingRecord::GetExpectedDateOfBirthText(int renderMode) const
{
    const int gestation = GetGestationDays();
    if (gestation <= 0)
        return CString();
    return FormatDate(AddDaysTo(GetDateIfSet(kMatingFieldStartDate), gestation), renderMode);
}

// Counts from the real date of birth when there is one, else from the expected one. A start on 1
// March with 63 days of gestation and 56 days until ready gives 3 May, then 28 June.
CString CMatingRecord::GetReadyWhenDateText(int renderMode) const
{
    DateValue date = GetDateIfSet(kMatingFieldDateOfBirth);
    if (!date.IsGiven()) {
        const int gestation = GetGestationDays();
        if (gestation < 1)
            return CString();
        date = AddDaysTo(GetDateIfSet(kMatingFieldStartDate), gestation);
    }
    int ready = GetReadyWhenDays();
    // Unlike the gestation period, a typed 0 here also falls back on the preference. The second
    // test is for the preference itself, which may be 0 or less and then yields no text.
    if (ready < 1)
        ready = DefaultDaysReadyWhen;
    if (ready <= 0)
        return CString();
    return FormatDate(AddDaysTo(date, ready), renderMode);
}

CString CMatingRecord::FormatMatingDates(int renderMode) const
{
    const DateValue start = GetDateIfSet(kMatingFieldStartDate);
    CString text = FormatDate(start, renderMode);
    const DateValue end = GetDateIfSet(kMatingFieldEndDate);
    // A mating that ends on the day it started is written as a single date.
    if (end.IsGiven() && end.Compare(start) != 0)
        text += " to " + FormatDate(end, renderMode);
    return text;
}

// An empty text means that neither amount was entered. A fee entered as zero still counts as set
// and is written as a formatted amount.
CString CMatingRecord::GetTotalChargeText() const
{
    const bool hasFee = !IsFieldNotSet(kMatingFieldFee);
    const bool hasCosts = !IsFieldNotSet(kMatingFieldCosts);
    if (!hasFee && !hasCosts)
        return CString();
    CurrencyValue total;
    if (hasFee && hasCosts)
        total = AddCurrencyAmounts(GetCurrencyOr(kMatingFieldFee, CurrencyValue()),
                                   GetCurrencyOr(kMatingFieldCosts, CurrencyValue()));
    else
        total = GetCurrencyOr(hasFee ? kMatingFieldFee : kMatingFieldCosts, CurrencyValue());
    return total.Format(PositiveOutputCurrencyFormat, NegativeOutputCurrencyFormat);
}

// The answer depends on the name alone, not on what this mating holds.
BOOL CMatingRecord::IsComputedFieldMarkup(const char* name) const
{
    return IsAnimalReportFieldName(name);
}

// Tries the sources in a fixed order: litter counts, reports on the pair, expected offspring, the
// mating's own names and last the base class. The first that knows the name settles it, so a name
// added further down has no effect if an earlier source already claims it. Names are compared
// without regard to case.
BOOL CMatingRecord::GetComputedField(const char* name, const CStringArray& options, int flag, CString& out)
{
    // Cleared first, since some branches, such as ReadyWhenPeriod without a usable number, write
    // nothing.
    out.Empty();
    const char* key = name ? name : "";
    for (const LitterCount& count : kLitterCounts)
        if (Is(key, count.name)) {
            out = IntToTextPadded(CountLitterMates(m_pRegister, count.list, m_nRecordNumber, count.sex), -1);
            return TRUE;
        }

    CRecordRegister* animals = GetAnimalRegister();
    const DWORD father = GetParent(kMatingFieldFather);
    const DWORD mother = GetParent(kMatingFieldMother);
    // The reports about the pair: a prospective offspring, which has no record of its own.
    AnimalReportSubject subject;
    subject.reg = animals;
    subject.father = father;
    subject.mother = mother;
    subject.born = GetDateIfSet(kMatingFieldDateOfBirth);
    // The subject carries the parents and birth date only, so these reports work without any
    // offspring being stored.
    if (WriteAnimalReportField(key, options, flag, subject, out))
        return TRUE;
    ExpectedOffspringOptions expected;
    if (ParseExpectedOffspring(key, options, expected)) {
        CString text = Engines().expectedOffspring(animals, mother, father, expected.listing, expected.option);
        // The line ends are converted here rather than in the engine, so the text of a replaced
        // engine is treated alike.
        LfToCrLf(out, text);
        return TRUE;
    }

    // The offspring coefficient is asked for even when a parent is missing, and the engine is then
    // given kNoRecord. The relationship needs two animals, so it is left empty unless both are
    // known.
    if (Is(key, "InbreedingCoefficient"))
        out = Engines().offspringCoefficient(animals, mother, father, options);
    else if (Is(key, "RelationshipCoefficient"))
        out = father == kNoRecord || mother == kNoRecord
                  ? CString()
                  : Engines().relationshipCoefficient(animals, mother, father, options);
    else if (Is(key, "MatingDates"))
        out = FormatMatingDates(flag);
    else if (Is(key, "ExpectedDateOfBirth"))
        out = GetExpectedDateOfBirthText(flag);
    else if (Is(key, "ReadyWhenDate"))
        out = GetReadyWhenDateText(flag);
    else if (Is(key, "ReadyWhenPeriod")) {
        const int days = GetReadyWhenDays();
        if (days > 0)
            out = FormatDuration(days);
    } else if (Is(key, "TotalCharge"))
        out = GetTotalChargeText();
    else
        out = CRecord::GetComputedFieldText(key, 0, flag);
    // TRUE is returned for unknown names too; what the base class supplied then stands as the
    // value.
    return TRUE;
}
