// What the record store asks of a record type's entry window: the window that
// CRecord::CreateEntryWindow makes also derives from this, so that the store can run it
// and learn whether the user confirmed it and changed anything.
#pragma once

#include "platform/base/types.h"

class CRecordEntryWindow {
public:
    virtual ~CRecordEntryWindow() = default;
    // Runs the window modally; not 0 when the user confirmed the entry.
    virtual int RunEntry() = 0;
    // Whether a page of the window changed a value.
    virtual BOOL IsEntryChanged() const = 0;
};
