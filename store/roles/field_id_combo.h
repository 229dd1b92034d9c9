// A combo box that offers a list of field ids in a dialog: each item is a field's medium
// name with the field id as its item data.
#pragma once

#include "platform/base/types.h"

class CDataExchange;
class CFieldIdList;
class CRecordRegister;
class CWnd;

// Empty list: saving sets the id to 0 and the control is never touched. Loading fills an
// empty box (FillFieldIdCombo) and selects the first item carrying the id, else item 0;
// saving takes the selected item's id, leaving the id unchanged when none is selected.
void DDX_FieldIdCombo(CDataExchange* pDX, int nIDC, int& fieldId, const CFieldIdList& ids, CRecordRegister* reg,
                      const char* textForId1);
// Empties the combo box and adds each id of the list in order under the register's medium
// name of the field; a given non-empty textForId1 names id 1 (the ignored import column).
void FillFieldIdCombo(CWnd* dialog, int nIDC, const CFieldIdList& ids, CRecordRegister* reg, const char* textForId1);
// The index of the item whose data equals data, searched from the item after start to the
// end and then from the first item up to start; -1 when none.
int FindComboItemByData(CWnd* combo, int start, DWORD_PTR data);
