/*
 * Runs the genetics and generation-gap checks on one animal, fetched from the register by number.
 * Without a register, or for a record of another class, no check is made. Both genetics checks
 * write to one lines array, and a line starting with E found there stops the genotype comparison.
 */
#include "animals/animal_linkage_table.h"

#include "animals/animal_checks.h"
#include "animals/animal_record.h"
#include "animals/genetics_availability.h"
#include "store/registers/record_register.h"

namespace {

CAnimalRecord* AnimalOf(CRecordRegister* reg, LONG n)
{
    return reg ? dynamic_cast<CAnimalRecord*>(reg->GetRecord(n)) : nullptr;
}

} // namespace

CString CAnimalLinkageTable::GetGeneticsUnavailableText()
{
    // The leading :: reaches the free function; without it the method would call itself without
    // end.
    return ::GetGeneticsUnavailableText();
}

void CAnimalLinkageTable::CheckAnimalGenetics(LONG n, CStringArray& lines)
{
    CAnimalRecord* animal = AnimalOf(m_pRegister, n);
    if (!animal)
        return;
    CheckAnimalGeneRules(*animal, lines, nullptr);
    // The genotype is compared with the parents' only when the phenotype agrees with it.
    for (INT_PTR i = 0; i < lines.GetSize(); ++i)
        if (!lines[i].IsEmpty() && lines[i][0] == 'E')
            return;
    CheckAnimalGenotype(*animal, 0, lines);
}

void CAnimalLinkageTable::CheckAnimalGenerationGap(LONG n, CStringArray& lines)
{
    if (CAnimalRecord* animal = AnimalOf(m_pRegister, n))
        CheckGenerationGap(*animal, lines);
}
