// A field value read for a moment by record number and field id. A record that is not
// unpacked is not unpacked for the read: the value is decoded from its packed entry and
// the reference deletes it afterwards.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "values/dates/date_value.h"
#include "values/numbers/currency_value.h"

class CFieldValue;
class CRecordRegister;

class CFieldRef {
public:
    CFieldRef() = default;
    CFieldRef(CRecordRegister* reg, LONG recordNumber, int fieldId, int variant = 0);
    ~CFieldRef();
    CFieldRef(const CFieldRef&) = delete;
    CFieldRef& operator=(const CFieldRef&) = delete;

    // Deletes an owned value; the pointer becomes null.
    void Release();
    // Takes a value; owned values are deleted with the reference.
    void Set(CFieldValue* value, BOOL owned);

    CString GetTextOr(const char* defaultText) const;
    LONG GetIntOr(LONG defaultValue) const;
    DateValue GetDateOr(int year, int month, int day) const;
    LONG GetTimeOr(LONG defaultMinutes) const;
    // The packed amount and the given word.
    CurrencyValue GetPairOr(DWORD amount, DWORD second) const;

    CFieldValue* m_pValue = nullptr;
    BOOL m_bOwned = 0;

private:
    bool IsUnset() const;
};
