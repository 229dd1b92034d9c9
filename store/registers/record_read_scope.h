// Reading several fields of one record in one walk of its packed entry. While a scope for
// record n of a register lives, the reads of n's fields that decode from its packed entry
// (the record not being unpacked) share what the first of them learnt of where the entry's
// groups begin. Nothing may change the register's records while a scope lives: a scope is
// for the reads of a moment, such as filling one template or one report line.
#pragma once

#include "platform/base/types.h"
#include "store/records/packed_entry.h"

class CRecordRegister;

class CRecordReadScope {
public:
    CRecordReadScope(const CRecordRegister* reg, LONG n);
    ~CRecordReadScope();
    CRecordReadScope(const CRecordReadScope&) = delete;
    CRecordReadScope& operator=(const CRecordReadScope&) = delete;

    // The cursor of the live scope of record n of reg; null when there is none.
    static CPackedEntryCursor* CursorFor(const CRecordRegister* reg, LONG n);

private:
    const CRecordRegister* m_pRegister;
    LONG m_nRecord;
    CPackedEntryCursor m_cursor;
    // The scope this one is inside (scopes of other records may nest: a linked record's
    // fields read while a template of this one is filled); false when a scope of the same
    // record was already live, which then goes on serving.
    CRecordReadScope* m_pOuter = nullptr;
    bool m_bActive = false;
};
