// What a box being designed may ask of the view that designs its form (the document form
// view): every design action saves an undo point, changes the design copy of the form and
// commits the change, which lays the form out again, checks the layout and lets the user
// take the change back.
#pragma once

#include "platform/base/cstring.h"

class CDocumentForm;
class CRecordRegister;

class CFormDesignHost {
public:
    virtual ~CFormDesignHost() = default;
    // The design copy's definition text, kept for taking the coming change back.
    virtual CString SaveUndoPoint() = 0;
    // After a design action: 0 when nothing changed or the user took the change back,
    // else 1.
    virtual int CommitDesignChange(int changed) = 0;
    // The form being designed, and the record it is shown for.
    virtual CDocumentForm* GetDesignForm() = 0;
    virtual CRecordRegister* GetDesignRegister() const = 0;
    virtual DWORD GetDesignRecord() const = 0;
};
