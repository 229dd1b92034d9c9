// A pass over many records made long before waits on memory for each record object, then
// for the block of its values' places, then for the values: three fetches one after the
// other, record after record. Asking for them in stages some records ahead lets the
// memory fetch several records' parts at once while the pass works on earlier ones.
#pragma once

#include "store/records/record.h"

// Asks for the object of the record a pass reaches third from now, for the places of the
// one it reaches second (its object asked for earlier) and for the values of the next
// (its places at hand). Any may be null: a record not in memory needs no hint.
inline void PrefetchRecordStages(const CRecord* third, const CRecord* second, const CRecord* next)
{
    if (third) {
        __builtin_prefetch(third);
        __builtin_prefetch(&third->m_values);
    }
    if (second)
        second->m_values.PrefetchPlaces();
    if (next)
        next->m_values.PrefetchValues();
}
