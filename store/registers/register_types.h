// The register of a record type: links name the record type they point to by its number,
// which is the type's register position in a database that has every type. A database built
// without some types keeps its registers at other positions; the field table of each type
// records the type's number.
#pragma once

class CRecordRegister;
class CRegisterSet;

// The register of the document whose record type has that number, else the register at that
// position (for record types that record no number); null when there is none.
// Every lookup of a register by its record type goes through here, never through the position.
CRecordRegister* GetRegisterOfType(const CRegisterSet* doc, int typeNumber);
// The number of the record type a register holds: the one its field table records, else its
// position; -1 for none.
int GetTypeNumberOfRegister(const CRecordRegister* reg);
