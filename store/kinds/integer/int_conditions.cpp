#include "store/kinds/integer/int_conditions.h"

#include "core/text/memory.h"
#include "core/text/value_text.h"

#include <cstdlib>

BOOL IntMeetsCondition(int number, int op, int operand)
{
    return OperatorHolds(op, CompareInts(number, operand));
}

BOOL GetIntConditionRange(int op, int operand, IntRange& range)
{
    range = IntRange();
    if (op == OperatorNotEqual || operand == kNoIntValue)
        return FALSE;
    SetOperatorBounds(op, operand, range);
    return TRUE;
}

BOOL ReadWholeNumber(const char* text, long long* value)
{
    int parsed = 0;
    if (!TextToInt32(text, &parsed))
        return FALSE;
    // The reader above decides what is a number; the digits are read again here because it
    // wraps round past 32 bits, so a long number could come back as a small one.
    const long long limit = 1000000000000000000LL;
    bool negative = false;
    long long magnitude = 0;
    const char* p = text;
    while (*p && (*p < '0' || *p > '9')) {
        negative = negative || *p == '-';
        ++p;
    }
    for (; *p >= '0' && *p <= '9'; ++p)
        magnitude = magnitude >= limit / 10 ? limit : magnitude * 10 + (*p - '0');
    *value = negative ? -magnitude : magnitude;
    return TRUE;
}

BOOL ImportIntText(const char* text, int* number)
{
    long long value = 0;
    if (!ReadWholeNumber(text, &value))
        return FALSE;
    *number = value >= kIntFieldMinimum && value <= kIntFieldMaximum ? int(value) : kNoIntValue;
    return TRUE;
}

BOOL IntApplyReplace(int mode, BOOL clear, int op, int operand, int replacement, BOOL& notSet, int& number)
{
    return ApplyWholeNumberReplace(mode, clear, replacement, IsIntFieldNumber(replacement), notSet, number,
                                   [&] { return IntMeetsCondition(number, op, operand); });
}

CIntKeyStore::CIntKeyStore(int count) : m_nCount(count > 0 ? count : 0)
{
    // One block: the numbers, then one "stored" byte per record.
    if (m_nCount > 0) {
        void* block = AllocZeroedOrThrow(std::size_t(m_nCount) * (sizeof(int) + 1));
        m_pNumbers = static_cast<int*>(block);
        m_pStored = reinterpret_cast<unsigned char*>(m_pNumbers + m_nCount);
    }
}

CIntKeyStore::~CIntKeyStore()
{
    std::free(m_pNumbers);
}

void CIntKeyStore::StoreKey(int n, int number)
{
    if (n < 0 || n >= m_nCount)
        return;
    m_pNumbers[n] = number;
    m_pStored[n] = 1;
}

int CIntKeyStore::CompareKeys(int a, int b, BOOL ascending) const
{
    BOOL hasFirst = a >= 0 && a < m_nCount && m_pStored[a];
    BOOL hasSecond = b >= 0 && b < m_nCount && m_pStored[b];
    if (!hasFirst)
        return hasSecond ? 1 : 0;
    if (!hasSecond)
        return -1;
    int order = CompareInts(m_pNumbers[a], m_pNumbers[b]);
    return ascending ? order : -order;
}
