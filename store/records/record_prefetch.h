// A pass over many records made long before waits on memory for each record object, then
// for the block of its values' places, then for the values: three fetches one after the
// other, record after record. Asking for them in stages some records ahead lets the
// memory fetch several records' parts at once while the pass works on earlier ones.
#pragma once

#include "store/records/record.h"

// Asks for the object of the record furthest ahead of the pass, for the places of a
// nearer one (its object asked for on an earlier step) and for the values of the nearest
// (its places asked for on an earlier step). Any may be null: a record not in memory
// needs no hint. The records given must be live objects: the nearer ones are read.
inline void PrefetchRecordStages(const CRecord* furthest, const CRecord* nearer, const CRecord* nearest)
{
    if (furthest) {
        __builtin_prefetch(furthest);
        __builtin_prefetch(&furthest->m_values);
    }
    if (nearer)
        nearer->m_values.PrefetchPlaces();
    if (nearest)
        nearest->m_values.PrefetchValues();
}
