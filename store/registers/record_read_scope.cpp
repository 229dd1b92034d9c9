/*
 * Keeps a per-thread chain of live scopes, linked through the scope objects themselves and
 * searched from the innermost outwards. A scope whose register is null or whose record is already
 * covered stays out of the chain, so its destructor changes nothing.
 */
#include "store/registers/record_read_scope.h"

namespace {

thread_local CRecordReadScope* t_pInnermost = nullptr;

} // namespace

CRecordReadScope::CRecordReadScope(const CRecordRegister* reg, LONG n) : m_pRegister(reg), m_nRecord(n)
{
    if (!reg || CursorFor(reg, n))
        return;
    m_pOuter = t_pInnermost;
    t_pInnermost = this;
    m_bActive = true;
}

CRecordReadScope::~CRecordReadScope()
{
    if (!m_bActive)
        return;
    // Scopes live on the stack, so the innermost one ends first.
    t_pInnermost = m_pOuter;
}

CPackedEntryCursor* CRecordReadScope::CursorFor(const CRecordRegister* reg, LONG n)
{
    for (CRecordReadScope* scope = t_pInnermost; scope; scope = scope->m_pOuter)
        if (scope->m_pRegister == reg && scope->m_nRecord == n)
            return &scope->m_cursor;
    return nullptr;
}
