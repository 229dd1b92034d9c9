/*
 * Reads from animal records what the genetics rules need, answering null or sex code 2 where there
 * is no usable animal or sex.
 */
#include "genetics/rules/animal_genetics_access.h"

#include "animals/animal_record.h"
#include "core/text/string_helpers.h"
#include "store/records/record_number_array.h"
#include "store/registers/record_register.h"

CRecord* LoadGeneticsAnimal(CRecordRegister* animals, DWORD record)
{
    // The range is checked on the unsigned number, before the cast to LONG could turn a large one
    // negative.
    if (!animals || record > kMaxRecordNumber || !animals->IsAllocated(LONG(record)))
        return nullptr;
    return animals->GetRecord(LONG(record));
}

CString GetGenotypeFieldsText(const CRecord& animal)
{
    CStringArray parts;
    for (int id : GetGenotypeFieldIds())
        if (!animal.IsFieldNotSet(id)) {
            // A field can be set and still hold no text; skipping it avoids a stray blank in the
            // joined result.
            const CString text = animal.GetTextOr(id, "");
            if (!text.IsEmpty())
                parts.Add(text);
        }
    return JoinStrings(parts, " ");
}

int GetGeneticsSexCode(const CRecord& animal)
{
    if (animal.IsFieldNotSet(kAnimalFieldSex))
        return 2;
    const LONG sex = animal.GetIntOr(kAnimalFieldSex, 2);
    return (sex == 0 || sex == 1) ? int(sex) : 2;
}
