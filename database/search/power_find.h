// Power Find: the user sets up selection criteria in the Power Find dialog, the register
// keeps them, and the active index is searched forward for the first record that meets
// them.
#pragma once

#include "platform/base/types.h"

class CRecordIndex;
class CRecordRegister;
class CWnd;

// What RunPowerFind answers besides a position: the user cancelled the dialog.
constexpr LONG kPowerFindCancelled = -3;

// Opens the Power Find dialog on a copy of the register's kept criteria; after Find the
// register keeps the dialog's criteria (marking the register and its document modified
// when they differ) and the index is searched with them from its first position ("Start
// at top") or from the one after the current record, to the end without wrapping. The
// position found; CRecordIndex::kNotFound after a warning beep; CRecordIndex::
// kSearchRefused when the user declined a long search; kPowerFindCancelled. startAtTop,
// when given, sets the check box as the dialog opens and receives its state after Find.
LONG RunPowerFind(CRecordRegister& reg, CRecordIndex& index, LONG currentRecord, CWnd* parent,
                  BOOL* startAtTop = nullptr);
