// The values an animal computes when a field reference names no stored field: the
// reports about it (through the report writers), titled names, variety, gestation,
// genotype texts, breeders and owners, counts, the gender as an ancestor and the
// inbreeding coefficient through the register's linkage table.
#include "animals/animal_record.h"
#include "animals/animal_report_fields.h"
#include "animals/animal_services.h"
#include "pedigree/coefficient_fields.h"
#include "pedigree/linkage_table.h"
#include "store/records/record_number_array.h"
#include "values/terms_service.h"

#include <cstring>

namespace {

enum class Computed {
    Variety,
    Gestation,
    FullTitledName,
    ShortTitledName,
    AllGenotypes,
    AssumedGenotype,
    Phenotype,
    PhenotypeWithCarriedTraits,
    CarriedTraits,
    Count,
    AdditionalBreeders,
    AllBreeders,
    AdditionalOwners,
    AllOwners,
    Inbreeding,
    GenderAsAncestor,
};

struct ComputedName {
    const char* name;
    Computed what;
    int countField;
};

// Compared without regard to case, in this order.
const ComputedName kNames[] = {
    {"Variety", Computed::Variety, 0},
    {"GestationPeriodDescription", Computed::Gestation, 0},
    {"FullTitledName", Computed::FullTitledName, 0},
    {"ShortTitledName", Computed::ShortTitledName, 0},
    {"AllGenotypes", Computed::AllGenotypes, 0},
    {"AssumedGenotype", Computed::AssumedGenotype, 0},
    {"Phenotype", Computed::Phenotype, 0},
    {"PhenotypeWithCarriedTraits", Computed::PhenotypeWithCarriedTraits, 0},
    {"CarriedTraits", Computed::CarriedTraits, 0},
    {"MatingCount", Computed::Count, kAnimalFieldMatingCount},
    {"TrialMatingCount", Computed::Count, kAnimalFieldTrialMatingCount},
    {"ShowRecordCount", Computed::Count, kAnimalFieldShowRecordCount},
    {"VetRecordCount", Computed::Count, kAnimalFieldVetRecordCount},
    {"VaccinationRecordCount", Computed::Count, kAnimalFieldVaccinationRecordCount},
    {"AccountingRecordCount", Computed::Count, kAnimalFieldAccountingRecordCount},
    {"AdditionalBreeders", Computed::AdditionalBreeders, 0},
    {"AllBreeders", Computed::AllBreeders, 0},
    {"AdditionalOwners", Computed::AdditionalOwners, 0},
    {"AllOwners", Computed::AllOwners, 0},
    {"InbreedingCoefficient", Computed::Inbreeding, 0},
    {"GenderAsAncestor", Computed::GenderAsAncestor, 0},
    {"OffspringCount", Computed::Count, kAnimalFieldOffspringCount},
    {"AppointmentRecordCount", Computed::Count, kAnimalFieldAppointmentRecordCount},
};

// The record number a parent link holds; 0x100000 when it is not set.
DWORD ParentRecord(const CRecord& animal, int field)
{
    if (animal.IsFieldNotSet(field))
        return CRecord::kNoRecord;
    const LONG n = animal.GetIntOr(field, LONG(CRecord::kNoRecord));
    return n < 0 || n > LONG(kMaxRecordNumber) ? CRecord::kNoRecord : DWORD(n);
}

} // namespace

BOOL CAnimalRecord::IsComputedFieldMarkup(const char* name) const
{
    return IsAnimalReportFieldName(name);
}

BOOL CAnimalRecord::GetComputedField(const char* name, const CStringArray& options, int flag, CString& out)
{
    out.Empty();
    const char* key = name ? name : "";
    // Switches of the ancestor listings' markup, which an animal answers with nothing.
    if (std::strcmp(key, "AncestorBkHTMLOn") == 0 || std::strcmp(key, "AncestorBkHTMLOff") == 0 ||
        std::strcmp(key, "AncestorBkEscape") == 0)
        return TRUE;

    // The reports come before the names below: each report reads the name and the
    // arguments its own way.
    AnimalReportSubject subject;
    subject.reg = m_pRegister;
    if (m_nRecordNumber >= 0 && DWORD(m_nRecordNumber) <= kMaxRecordNumber)
        subject.record = DWORD(m_nRecordNumber);
    subject.sexCode = GetSexCode();
    subject.sexSystem = GetAnimalSexSystem();
    subject.father = ParentRecord(*this, kAnimalFieldFather);
    subject.mother = ParentRecord(*this, kAnimalFieldMother);
    if (WriteAnimalReportField(key, options, flag, subject, out))
        return TRUE;

    const ComputedName* found = nullptr;
    const CString wanted(key);
    for (const ComputedName& entry : kNames)
        if (wanted.CompareNoCase(entry.name) == 0) {
            found = &entry;
            break;
        }
    if (!found) {
        out = CRecord::GetComputedFieldText(key, 0, flag);
        return TRUE;
    }
    switch (found->what) {
    case Computed::Variety:
        out = GetVarietyText();
        break;
    case Computed::Gestation:
        out = GetGestationPeriodDescription();
        break;
    case Computed::FullTitledName:
        out = GetFullTitledName();
        break;
    case Computed::ShortTitledName:
        out = GetShortTitledName();
        break;
    case Computed::AllGenotypes:
        out = GetNameText();
        break;
    case Computed::AssumedGenotype:
        out = GetAssumedGenotypeText();
        break;
    case Computed::Phenotype:
        out = GetPhenotype(FALSE);
        break;
    case Computed::PhenotypeWithCarriedTraits:
        out = GetPhenotypeWithCarriedTraits(FALSE);
        break;
    case Computed::CarriedTraits:
        out = GetCarriedTraits(FALSE);
        break;
    case Computed::Count:
        out = FormatAssociatedCount(found->countField);
        break;
    case Computed::AdditionalBreeders:
        out = GetAdditionalBreeders();
        break;
    case Computed::AllBreeders:
        out = GetAllBreeders();
        break;
    case Computed::AdditionalOwners:
        out = GetAdditionalOwners();
        break;
    case Computed::AllOwners:
        out = GetAllOwners();
        break;
    case Computed::Inbreeding:
        GetComputedFieldOfNumber(m_pRegister, m_nRecordNumber, key, options, flag, out);
        break;
    case Computed::GenderAsAncestor:
        if (!IsFieldNotSet(kAnimalFieldSex))
            out = ExpandedTerms(GetIntOr(kAnimalFieldSex, kSexFemale) == kSexMale ? "~Father~" : "~Mother~");
        break;
    }
    return TRUE;
}

BOOL CAnimalRecord::GetComputedFieldOfNumber(CRecordRegister* reg, LONG n, const char* name,
                                             const CStringArray& options, int /*flag*/, CString& out)
{
    if (!name || CString(name).CompareNoCase("InbreedingCoefficient") != 0)
        return FALSE;
    // Never stored: the linkage table works it out (and keeps a memo of it, or the
    // whole table).
    out.Empty();
    if (CLinkageTable* table = GetAnimalLinkageTable(reg))
        if (n >= 0)
            out = ComputeAnimalCoefficientText(*table, DWORD(n), options);
    return TRUE;
}
