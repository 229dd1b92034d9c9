// How often a database has changed: every committed transaction and every time it is marked
// modified counts one. Windows that draw from the records (the form views) keep the count
// of their last drawing and draw again when it moved on.
#pragma once

#include "platform/base/types.h"

class CRegisterSet;

DWORD RegisterSetChangeCount(const CRegisterSet* set);
void CountRegisterSetChange(const CRegisterSet* set);
// The database goes: its count with it (a later database at the same place starts anew).
void ForgetRegisterSetChanges(const CRegisterSet* set);
