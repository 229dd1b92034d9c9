/*
 * Builds a flat list of field pairs by running one of two fixed tables over the father's link
 * field and then the mother's, where a second value of 0 stands for the parent itself.
 */
#include "breeding/commands/parent_linked_records.h"

#include "animals/animal_record.h"

std::vector<LinkedRecordsEntry> ParentLinkedRecords(int fatherField, int motherField, BOOL simplified)
{
    static const int kSimplified[] = {0, kAnimalFieldBreeder, kAnimalFieldOwner};
    static const int kFull[] = {0,
                                kAnimalFieldBreeder,
                                kAnimalFieldAdditionalBreeder2,
                                kAnimalFieldAdditionalBreeder3,
                                kAnimalFieldOwner,
                                kAnimalFieldAdditionalOwner2,
                                kAnimalFieldAdditionalOwner3};
    std::vector<LinkedRecordsEntry> entries;
    for (int parent : {fatherField, motherField}) {
        // Only the mother's pass finds entries already there, so a single {0, 0} divider is added:
        // 7 entries simplified, 15 full.
        if (!entries.empty())
            entries.push_back({0, 0});
        if (simplified)
            for (int further : kSimplified)
                entries.push_back({parent, further});
        else
            for (int further : kFull)
                entries.push_back({parent, further});
    }
    return entries;
}
