#include "app/record_type_table.h"

#include "shell/record_types.h"

// Each record type adds one line here, with its register number, the function that
// describes its fields and its field table. The types are added as their folders are written.
void FillRecordTypeTable()
{
}
