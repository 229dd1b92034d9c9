// The register of a record type: links name the record type they point to by its number,
// which is the type's register position in a database that has every type. A database built
// without some types keeps its registers at other positions; the field table of each type
// records the type's number.
#pragma once

class CRecordRegister;
class CRegisterSet;

// The register of the document whose record type has that number, else the register at that
// position (for record types that record no number); null when there is none.
CRecordRegister* GetRegisterOfType(const CRegisterSet* doc, int typeNumber);
