// The saved arrays of sort keys and match conditions, and the fixed table of kinds through
// which each saved element records its class. A sort order holds a CSortKeyArray and
// selection criteria a CMatchArray; both are saved wherever those are (the database file,
// saved searches).
#pragma once

#include "core/containers/owning_array.h"
#include "store/roles/field_match.h"
#include "store/roles/field_sort_key.h"

class CArchive;

// The class names of a kind number's sort key and match condition (1 to 8), null for any
// other number. The classes create themselves by name.
const char* GetSortKeyClassName(int kindNumber);
const char* GetMatchClassName(int kindNumber);
// The kind number of an element's class, 0 when the class is not in the table.
int GetSortKeyKindNumber(const CFieldSortKey& key);
int GetMatchKindNumber(const CFieldMatch& match);

// One element as an object reference: marker, version, kind number (0 = no object), then
// the element's own record. emptyAllowed says whether kind number 0 is accepted on loading
// (never inside the arrays). Loading gives the new element, owned by the caller.
void SerializeSortKeyElement(CArchive& ar, CFieldSortKey*& key, BOOL emptyAllowed);
void SerializeMatchElement(CArchive& ar, CFieldMatch*& match, BOOL emptyAllowed);

class CSortKeyArray : public COwningPtrArray {
public:
    CFieldSortKey* GetKey(int i) const { return static_cast<CFieldSortKey*>(GetAt(i)); }
    // Marker 0x87, version 0, the count (16 bits), the elements. Loading appends; on
    // damage the array is emptied and the database exception travels on.
    void Serialize(CArchive& ar) override;
};

class CMatchArray : public COwningPtrArray {
public:
    CFieldMatch* GetMatch(int i) const { return static_cast<CFieldMatch*>(GetAt(i)); }
    // The position of the first condition on the field, -1 when there is none.
    int FindField(int fieldId) const;
    // Marker 0x8C, version 0, the count (16 bits), the elements; as CSortKeyArray.
    void Serialize(CArchive& ar) override;
};
