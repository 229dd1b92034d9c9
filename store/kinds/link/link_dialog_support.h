// What the link kind's dialogs share: a register's prototype value of a field, and the fields
// a linked record type offers for link comparisons.
#pragma once

class CFieldIdList;
class CFieldValue;
class CRecordRegister;

// Null without a register, a prototype or a positive field id.
CFieldValue* LinkDialogPrototypeOf(CRecordRegister* reg, int fieldId);
// Empty without a linked register or field table.
const CFieldIdList& LinkCompareFieldsOf(CRecordRegister* linked);
