// What a field reference of a record type leads to before any record is read: the link
// fields it passes through and the field name left at the end. CFieldTable's
// GetFieldTextByName takes the same steps reading each link as it goes; a record template
// read once (store/records/record_template.h) works the path out once and reads only
// the links for each record.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

#include <vector>

class CFieldTable;
class CRecordRegister;

struct CFieldReferencePath {
    struct Link {
        // Read in the register reached so far...
        int fieldId;
        // ...it leads to a record of this one.
        CRecordRegister* target;
    };
    std::vector<Link> links;
    // The register the rest names a field of, and that rest.
    CRecordRegister* reg = nullptr;
    CString rest;
};

// The index in the table's m_linkFieldNames of the link name the reference starts with
// (the longest, case ignored; the names are kept by length), or -1.
int FindLinkNamePrefix(const CFieldTable& table, const char* reference, int length);
// The path of a reference of reg's records, whose field table is the given one. FALSE when
// the reference is empty, ends at a link name, or a link leads to no register with a field
// table: its text is then always empty.
BOOL ResolveFieldReferencePath(const CFieldTable& table, CRecordRegister* reg, const char* reference,
                               CFieldReferencePath& path);
