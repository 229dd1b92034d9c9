/*
 * Holds what kinds that pair a father with a mother need in their field tables, and reads a parent
 * back from such a record. The three table functions are called while a kind is being registered;
 * GetPairingParent works later on single records and turns an unusable link into the one value
 * kNoRecord.
 */
#include "breeding/pairings/pairing_fields.h"

#include "animals/animal_record.h"
#include "store/fields/field_table.h"
#include "store/records/record.h"
#include "store/records/record_number_array.h"

namespace {

constexpr UINT kFatherPopupCommand = 35248;
constexpr UINT kMotherPopupCommand = 35247;

struct ComputedAlias {
    const char* caption;
    const char* name;
    BOOL listed;
};

// Registered after the mating's own aliases. Only the relationship coefficient is listed with the
// fields; the others can still be used by name.
const ComputedAlias kAnalysisAliases[] = {
    {"~RelationshipCoefficient~", "RelationshipCoefficient", TRUE},
    {"~CommonAncestors~", "CommonAncestors", FALSE},
    {"~AllAncestors~", "AllAncestors", FALSE},
    {"~AncestorsAnalysis~", "AncestorAnalysis", FALSE},
    {"~LinechaserInfo~", "LinechaserInfo", FALSE},
    {"~DescendantsListing~", "Descendants", FALSE},
    {"~DescendantsAnalysis~", "DescendantsAnalysis", FALSE},
    {"~ReversePedigree~", "ReversePedigree", FALSE},
    {"~ReversePedigree~ ~Compact~", "ReversePedigreeCompact", FALSE},
    {"~ReversePedigree~ ~Deduplicated~", "ReversePedigreeDeduplicated", FALSE},
    {"~ReversePedigree~ ~Compact~ & ~Deduplicated~", "ReversePedigreeCompactDeduplicated", FALSE},
    {"Breedings", "Breedings", FALSE},
    {"~GeneInheritanceProbabilities~", "GeneInheritanceProbabilities", FALSE},
    {"~PolygenicFamilialAnalysis~", "PolygenicFamilialAnalysis", FALSE},
    {"~AllGenotypes~", "AllGenotypes", FALSE},
    {"~Phenotype~", "Phenotype", FALSE},
    {"~Phenotype~ + ~CarriedTraits~", "PhenotypeWithCarriedTraits", FALSE},
    {"~CarriedTraits~", "CarriedTraits", FALSE},
    {"~Assumed~ ~Genotype~", "AssumedGenotype", FALSE},
};

} // namespace

// The link types are passed counted from 1 and handed on counted from 0: the mating's 9 and 10
// become 8 and 9.
void AddParentLinkFields(CFieldTable& table, int fatherField, int fatherLinkType, int motherField, int motherLinkType)
{
    table.AddLinkField(fatherField, 0x1E, "~Father~\n~Father~\n~Father~\nFather\n28", kAnimalRegisterPosition,
                       fatherLinkType - 1, "~father~", nullptr, 1, kFatherPopupCommand);
    table.AddLinkField(motherField, 0x1E, "~Mother~\n~Mother~\n~Mother~\nMother\n28", kAnimalRegisterPosition,
                       motherLinkType - 1, "~mother~", nullptr, 2, kMotherPopupCommand);
}

void AddParentNameAliases(CFieldTable& table, const CFieldTable* animalKind)
{
    // Without the animal kind no parent names are added, so templates using FatherShortTitledName
    // would find no such alias.
    if (!animalKind)
        return;
    table.AddLinkedFieldAliases(*animalKind, "~Father~", "Father");
    table.AddLinkedFieldAliases(*animalKind, "~Mother~", "Mother");
}

void AddPairingAnalysisAliases(CFieldTable& table)
{
    for (const ComputedAlias& alias : kAnalysisAliases)
        table.AddFieldAlias(alias.caption, alias.name, alias.listed);
}

// Callers need to compare with kNoRecord only, since a missing field, an unset link and a number
// out of range all give that value.
DWORD GetPairingParent(const CRecord& record, int linkField)
{
    if (!record.PeekField(linkField) || record.IsFieldNotSet(linkField))
        return CRecord::kNoRecord;
    const LONG n = record.GetIntOr(linkField, LONG(CRecord::kNoRecord));
    // The range is tested while the number is still signed; a stored -1 cast straight to DWORD
    // would become 4294967295 and look like a record number.
    return n < 0 || n > LONG(kMaxRecordNumber) ? CRecord::kNoRecord : DWORD(n);
}
