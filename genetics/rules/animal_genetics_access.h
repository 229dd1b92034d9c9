// How the genetics code reads animals: a record of the register by number (none for a
// number that holds no animal), the animal's genotype text and its sex code.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

class CRecord;
class CRecordRegister;

constexpr DWORD kNoAnimal = 0x100000;

// The animal, or null for kNoAnimal, a number out of range or a free slot.
CRecord* LoadGeneticsAnimal(CRecordRegister* animals, DWORD record);
// The animal's genotype fields' texts, in the breed database's order, joined by blanks.
CString GetGenotypeFieldsText(const CRecord& animal);
// 0 female, 1 male, 2 not set.
int GetGeneticsSexCode(const CRecord& animal);
