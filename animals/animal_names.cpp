// Short texts about an animal: its titled names, its breeders and owners, its variety and
// gestation period, and its genotype texts.
#include "animals/animal_record.h"
#include "animals/animal_services.h"
#include "animals/genetics_availability.h"
#include "core/text/string_helpers.h"
#include "core/text/value_text.h"
#include "store/fields/field_value.h"
#include "store/records/field_ref.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "ui/preferences/preferences.h"
#include "values/dates/date_value.h"
#include "values/terms_service.h"

#include <initializer_list>

namespace {

bool IsSet(const CRecord& record, int id)
{
    return !record.IsFieldNotSet(id);
}

// The set, non-empty texts of the fields, in the order given, joined by blanks.
CString JoinSetTexts(const CRecord& record, std::initializer_list<int> ids)
{
    CStringArray parts;
    for (int id : ids) {
        if (!IsSet(record, id))
            continue;
        // Set and non-empty are separate tests: a field can be set to an empty text, and adding
        // that would put a stray blank into the result.
        const CString text = record.GetTextOr(id, "");
        if (!text.IsEmpty())
            parts.Add(text);
    }
    return JoinStrings(parts, " ");
}

} // namespace

// Without a name there is no text at all, even if a title is set. Title "Ch", name "Misty" and no
// suffix give "Ch Misty". Emptying out first keeps a caller from seeing the text of an earlier
// animal.
void GetShortTitledName(CRecord& animal, CString& out)
{
    out.Empty();
    if (!IsSet(animal, kAnimalFieldName))
        return;
    out = JoinSetTexts(animal, {kAnimalFieldShortTitle, kAnimalFieldName, kAnimalFieldNameSuffix});
}

// Gives the same text as the overload for a loaded record, but reads it field by field from the
// register, in the current variant. A null register, a number out of range or an unallocated
// record leaves out empty.
void GetShortTitledName(CRecordRegister* reg, DWORD n, CString& out)
{
    out.Empty();
    // The range is tested while n is still unsigned: 0xFFFFFFFF is too large here, but would turn
    // into -1 once cast to LONG. IsAllocated therefore sees only numbers within the range.
    if (!reg || n > kMaxRecordNumber || !reg->IsAllocated(LONG(n)))
        return;
    CStringArray parts;
    for (int id : {kAnimalFieldShortTitle, kAnimalFieldName, kAnimalFieldNameSuffix}) {
        CFieldRef ref;
        reg->GetRecordField(ref, LONG(n), id, VariantCurrent);
        const bool set = ref.m_pValue && ref.m_pValue->IsSet();
        // The title precedes the name in the loop, so it may already be in parts when the name
        // turns out not to be set. Returning is still right, because out is written only after the
        // loop.
        if (id == kAnimalFieldName && !set)
            return;
        const CString text = set ? ref.GetTextOr("") : CString();
        if (!text.IsEmpty())
            parts.Add(text);
    }
    out = JoinStrings(parts, " ");
}

// The short titled name is put together in three places, the two free functions above and here; a
// change to its fields or their order has to be made in all of them.
CString CAnimalRecord::GetShortTitledName() const
{
    if (!IsSet(*this, kAnimalFieldName))
        return CString();
    return JoinSetTexts(*this, {kAnimalFieldShortTitle, kAnimalFieldName, kAnimalFieldNameSuffix});
}

// Differs from the short form only in taking the full title in place of the short one.
CString CAnimalRecord::GetFullTitledName() const
{
    if (!IsSet(*this, kAnimalFieldName))
        return CString();
    return JoinSetTexts(*this, {kAnimalFieldFullTitle, kAnimalFieldName, kAnimalFieldNameSuffix});
}

namespace {

// The record names of the contacts the set link fields lead to, joined with ", ".
CString LinkedContactNames(CRecord& animal, std::initializer_list<int> ids)
{
    // Stays null for an animal outside a register or document; the loop then skips every link and
    // the result is empty.
    CRecordRegister* contacts = nullptr;
    if (animal.m_pRegister && animal.m_pRegister->m_pDocument)
        contacts = animal.m_pRegister->m_pDocument->GetRegister(kContactRegisterPosition);
    CStringArray names;
    for (int id : ids) {
        if (animal.IsFieldNotSet(id))
            continue;
        // A set link may still lead nowhere, so its number is checked against the range before
        // IsAllocated is asked. Names keep the order of the ids, and a contact linked from two of
        // the fields is listed twice.
        const LONG contact = animal.GetIntOr(id, LONG(CRecord::kNoRecord));
        if (!contacts || contact < 0 || contact > LONG(kMaxRecordNumber) || !contacts->IsAllocated(contact))
            continue;
        CString name;
        contacts->GetRecordName(name, contact);
        names.Add(name);
    }
    return JoinStrings(names, ", ");
}

} // namespace

CString CAnimalRecord::GetAdditionalBreeders()
{
    return LinkedContactNames(*this, {kAnimalFieldAdditionalBreeder2, kAnimalFieldAdditionalBreeder3});
}

CString CAnimalRecord::GetAllBreeders()
{
    return LinkedContactNames(*this,
                              {kAnimalFieldBreeder, kAnimalFieldAdditionalBreeder2, kAnimalFieldAdditionalBreeder3});
}

CString CAnimalRecord::GetAdditionalOwners()
{
    return LinkedContactNames(*this, {kAnimalFieldAdditionalOwner2, kAnimalFieldAdditionalOwner3});
}

CString CAnimalRecord::GetAllOwners()
{
    return LinkedContactNames(*this, {kAnimalFieldOwner, kAnimalFieldAdditionalOwner2, kAnimalFieldAdditionalOwner3});
}

// The text comes from the field table, not from this animal's values; without a table it is empty.
CString CAnimalRecord::GetFieldRegisteredText(int id) const
{
    return m_pFieldTable ? m_pFieldTable->GetDefaultText(id) : CString();
}

// The names in angle brackets have to match those registered in animal_record.cpp: <Var> is the
// name in the label of field 93, and <FatherRegNo> joins the prefix Father with RegNo. Every line
// is indented and ends with a line break, the last one too.
CString CAnimalRecord::GetAnimalFormExampleText()
{
    static const char* const lines[] = {
        "~Name~: <Name>",
        "~FullAnimalTitle~: <FullTitle>",
        "~Sex~: <Sex>",
        "~DateOfBirth~: <DateOfBirth>",
        "~InbreedingCoefficient~: <InbreedingCoefficient>",
        "~ShortRegistrationNo~: <RegNo>",
        "~Variety~: <Var>",
        "~Father~: <FatherFullTitledName>",
        "~Mother~: <MotherFullTitledName>",
        "~OfTheFather~ ~ShortRegistrationNo~: <FatherRegNo>",
        "~Breeder~: <BreederFullName>",
        "~Owner~: <OwnerFullName>",
        "#~Offspring~: <OffspringCount>",
    };
    CString text;
    for (const char* line : lines) {
        text += "    ";
        text += line;
        text += "\n";
    }
    return text;
}

// Takes the breed group off the end of the full breed. "Blue Burmese" (12 characters) with the
// group "Burmese" (7) leaves the first 5, which trim to "Blue". If the group is not set, does not
// match or would leave only blanks, the full breed comes back unchanged.
CString CAnimalRecord::GetVarietyText() const
{
    if (!IsSet(*this, kAnimalFieldType))
        return CString();
    const CString type = GetTextOr(kAnimalFieldType, "");
    if (IsSet(*this, kAnimalFieldBreed)) {
        const CString group = GetTextOr(kAnimalFieldBreed, "");
        // The breed group comes off the end only when it is really an ending: same case,
        // shorter than the full breed.
        if (!group.IsEmpty() && group.GetLength() < type.GetLength() && type.Right(group.GetLength()) == group) {
            CString variety = type.Left(type.GetLength() - group.GetLength());
            variety.Trim();
            if (!variety.IsEmpty())
                return variety;
        }
    }
    return type;
}

// Empty for a male. An animal whose sex is not set still gets a period, since only a set male
// value returns early.
CString CAnimalRecord::GetGestationPeriodDescription() const
{
    if (IsSet(*this, kAnimalFieldSex) && GetIntOr(kAnimalFieldSex, kSexFemale) == kSexMale)
        return CString();
    int days = 0;
    const CString text = GetTextOr(kAnimalFieldGestationPeriod, "");
    // A text that is empty, cannot be read as a number or is below 1, such as "0", gives way to
    // DefaultDaysGestation. That preference may itself be zero or less, and then no text results.
    if (text.IsEmpty() || !TextToInt32(text, &days) || days < 1)
        days = DefaultDaysGestation;
    return days > 0 ? FormatDuration(days) : CString();
}

// Gives 1 for male, 0 for female and 2 when the sex is not set. GetAnimalGeneRules without a hook
// turns the 2 away.
int CAnimalRecord::GetSexCode() const
{
    if (!IsSet(*this, kAnimalFieldSex))
        return 2;
    return GetIntOr(kAnimalFieldSex, 2) == kSexMale ? 1 : 0;
}

// The order here is the order in which GetNameText strings the genotype texts together.
const std::vector<int>& GetGenotypeFieldIds()
{
    static const std::vector<int> ids = {kAnimalFieldBreedGenotype,      kAnimalFieldOtherGenotype,
                                         kAnimalFieldDiseaseGenotype,    kAnimalFieldCoatPatternGenotype,
                                         kAnimalFieldCoatColourGenotype, kAnimalFieldEyeColourGenotype};
    return ids;
}

// Joins the genotype fields, not the animal's name; GetAnimalGeneRules takes an empty result to
// mean that no genotype is known.
CString CAnimalRecord::GetNameText() const
{
    CStringArray parts;
    for (int id : GetGenotypeFieldIds())
        if (IsSet(*this, id))
            parts.Add(GetTextOr(id, ""));
    return JoinStrings(parts, " ");
}

// Leaves the work to the geneRules hook when one is installed. Otherwise every path returns FALSE,
// and the explanation in error is the result that GetAssumedGenotypeText and
// GetAnimalPhenotypeText pass on. An unknown sex leaves genotype as the caller gave it; the other
// paths empty it.
BOOL CAnimalRecord::GetAnimalGeneRules(int sex, CString& genotype, CString& error, int flags) const
{
    if (GetAnimalGeneticsHooks().geneRules)
        return GetAnimalGeneticsHooks().geneRules(*this, sex, genotype, nullptr, nullptr, error, flags);
    if (sex != 0 && sex != 1) {
        error = ExpandedTerms("cannot determine ~genotype~ when the sex is not known");
        return FALSE;
    }
    genotype.Empty();
    error.Empty();
    const CString parent = ExpandedTerms(sex == 1 ? "~father~" : "~mother~");
    const CString text = GetNameText();
    // kGeneRulesAllowEmpty lets an animal without genotype texts go on to the message about gene
    // rules below, instead of ending with the one about the genotype.
    if (text.IsEmpty() && !(flags & kGeneRulesAllowEmpty)) {
        error = ExpandedTerms("cannot determine ~genotype~");
        if (flags & kGeneRulesNameParent)
            error += " of " + parent;
        return FALSE;
    }
    // The rules section comes from the genetics configuration; with none loaded no section
    // applies to any animal.
    error = "unable to determine gene rules";
    if (flags & kGeneRulesNameParent)
        error += " for " + parent;
    error += ExpandedTerms(". You may need to set up other fields e.g. ~Breed~ fields in order for the correct "
                           "genetic rules to be located.");
    return FALSE;
}

// An installed hook overrides all the tests below it. Without one, the text is empty if genetics
// are unavailable or the preference is off, and otherwise a reason: the missing sex or the error
// from GetAnimalGeneRules, whose return value is not needed.
CString CAnimalRecord::GetAssumedGenotypeText() const
{
    if (GetAnimalGeneticsHooks().assumedGenotypeText)
        return GetAnimalGeneticsHooks().assumedGenotypeText(*this);
    if (!GetGeneticsUnavailableText().IsEmpty())
        return CString();
    if (!DisplayAssumedGenotypes)
        return CString();
    if (!IsSet(*this, kAnimalFieldSex))
        return "unavailable - sex not specified";
    CString genotype, error;
    GetAnimalGeneRules(GetSexCode(), genotype, error, kGeneRulesAssume | kGeneRulesAllowEmpty);
    return error;
}

// Without a hook the result can only be a reason why there is no phenotype, and quiet replaces
// each such reason with an empty string. The mode matters to the hook alone.
CString CAnimalRecord::GetAnimalPhenotypeText(int mode, BOOL quiet) const
{
    if (GetAnimalGeneticsHooks().phenotypeText)
        return GetAnimalGeneticsHooks().phenotypeText(*this, mode, quiet);
    const CString unavailable = GetGeneticsUnavailableText();
    if (!unavailable.IsEmpty())
        return quiet ? CString() : unavailable;
    if (!IsSet(*this, kAnimalFieldSex))
        return quiet ? CString() : CString("unavailable - sex not specified");
    CString genotype, error;
    GetAnimalGeneRules(GetSexCode(), genotype, error, kGeneRulesAssume | kGeneRulesAllowEmpty);
    return quiet ? CString() : error;
}

int CAnimalRecord::GetAnimalSexSystem() const
{
    if (GetAnimalGeneticsHooks().sexSystem)
        return GetAnimalGeneticsHooks().sexSystem(*this);
    // No rules section applies while no genetics configuration is loaded.
    return 2;
}
