/*
 * Holds a running total and the number being typed, and works out what the calculator shows.
 * Digits, the point and Delete edit m_strEntry as text; an operator parses that text, combines it
 * with m_accumulator by the pending operator and writes the result back through ShowAccumulator.
 * While m_bNewEntry is set, the next digit or point starts a fresh number instead of extending the
 * shown one. SetCapacity belongs before SetValue, because the shown text is rounded to the
 * capacity.
 */
#include "controls/calculator_engine.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <charconv>
#include <system_error>

namespace {

constexpr int kMostDecimals = 15;
constexpr int kMostWholeDigits = 13;

// Fixed notation with the given decimals, trailing zeros of the fraction cut off (a whole
// number keeps its point: "20.").
CString FixedTrimmed(double value, int decimals)
{
    // Room for the longest case: a sign, 309 whole digits, the point and 15 decimals.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text(buffer, result.ec == std::errc() ? result.ptr : buffer);
    // With 0 decimals there is no point in the text, and without this test "20" would be cut to
    // "2".
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0')
            text.pop_back();
    }
    return CString(text.c_str());
}

// Digits before and after the point, a leading "-" not counted.
void CountDigits(const CString& text, int& whole, int& decimals, bool& hasPoint)
{
    const char* s = text.GetString();
    if (*s == '-')
        ++s;
    const char* point = std::strchr(s, '.');
    hasPoint = point != nullptr;
    whole = hasPoint ? static_cast<int>(point - s) : static_cast<int>(std::strlen(s));
    decimals = hasPoint ? static_cast<int>(std::strlen(point + 1)) : 0;
}

const char* Unsigned(const CString& text)
{
    const char* s = text.GetString();
    return *s == '-' ? s + 1 : s;
}

} // namespace

CCalculatorEngine::CCalculatorEngine()
    : m_accumulator(0), m_nPending(0), m_bNewEntry(TRUE), m_bError(FALSE), m_nCapacity(99),
      m_nMaxDecimals(kMostDecimals)
{
}

// At least one digit, so a display measured as too narrow still leaves a usable limit.
void CCalculatorEngine::SetCapacity(int digits)
{
    m_nCapacity = std::max(digits, 1);
    m_nMaxDecimals = std::min(kMostDecimals, m_nCapacity);
}

void CCalculatorEngine::Clear()
{
    m_accumulator = 0;
    m_strEntry.Empty();
    m_bError = FALSE;
    m_bNewEntry = TRUE;
    m_nPending = 0;
}

void CCalculatorEngine::SetValue(double value)
{
    Clear();
    m_accumulator = value;
    ShowAccumulator();
}

// Finds the most decimals that fit. With capacity 10, one third is first written with 10 decimals,
// 11 digits in all; the second round uses 10 - 1 = 9 and fits. Decimals can be dropped but whole
// digits cannot, so too many of those set the error state.
void CCalculatorEngine::ShowAccumulator()
{
    int decimals = m_nMaxDecimals;
    for (;;) {
        const CString text = FixedTrimmed(m_accumulator, decimals);
        // Between -1 and 1 the leading zero is not counted as a significant digit, hence one more
        // place.
        const int limit =
            std::min(m_nCapacity, (m_accumulator > -1 && m_accumulator < 1) ? kMostDecimals + 1 : kMostDecimals);
        int whole = 0, fraction = 0;
        bool hasPoint = false;
        CountDigits(text, whole, fraction, hasPoint);
        if (whole > limit || whole > kMostWholeDigits) {
            m_bError = TRUE;
            return;
        }
        if (whole + fraction <= limit || decimals <= 0) {
            m_strEntry = text;
            return;
        }
        decimals = limit - whole;
    }
}

BOOL CCalculatorEngine::Press(int command)
{
    if (command >= Digit0 && command <= Digit9)
        return PressDigit(command - Digit0);
    switch (command) {
    case Point:
        return PressPoint();
    case Delete:
        return PressDelete();
    case ClearAll:
        Clear();
        return TRUE;
    case ClearEntry:
        // In the error state there is no entry worth keeping apart from the rest, so the total and
        // the pending operator go too.
        if (m_bError) {
            Clear();
        } else {
            m_strEntry.Empty();
            m_bNewEntry = TRUE;
        }
        return TRUE;
    case Multiply:
    case Add:
    case Subtract:
    case Divide:
    case Percent:
    case Equals:
        return PressOperator(command);
    default:
        return TRUE;
    }
}

BOOL CCalculatorEngine::PressDigit(int digit)
{
    if (m_bError)
        return FALSE;
    if (m_bNewEntry) {
        m_strEntry.Empty();
        m_bNewEntry = FALSE;
    }
    // Leading zeros are accepted but not stored; the empty entry is already shown as "0.".
    if (digit == 0 && m_strEntry.IsEmpty())
        return TRUE;
    const char* s = Unsigned(m_strEntry);
    const int limit = std::min(m_nCapacity, *s == '0' ? kMostDecimals + 1 : kMostDecimals);
    int whole = 0, fraction = 0;
    bool hasPoint = false;
    CountDigits(m_strEntry, whole, fraction, hasPoint);
    if (fraction >= m_nMaxDecimals && hasPoint)
        return FALSE;
    if (!hasPoint && whole >= kMostWholeDigits)
        return FALSE;
    if (whole + fraction >= limit)
        return FALSE;
    m_strEntry += static_cast<char>('0' + digit);
    return TRUE;
}

BOOL CCalculatorEngine::PressPoint()
{
    if (m_bError)
        return FALSE;
    if (m_bNewEntry) {
        m_strEntry.Empty();
        m_bNewEntry = FALSE;
    }
    if (m_strEntry.Find('.') >= 0)
        return TRUE;
    m_strEntry += m_strEntry.IsEmpty() ? "0." : ".";
    return TRUE;
}

BOOL CCalculatorEngine::PressDelete()
{
    if (m_bError)
        return FALSE;
    if (m_bNewEntry || m_strEntry.IsEmpty())
        return TRUE;
    m_strEntry = m_strEntry.Left(m_strEntry.GetLength() - 1);
    return TRUE;
}

// Applies the operator that was waiting and stores the new one. For 2 + 3 * 4 =, the "*" makes the
// total 5 and the "=" makes it 20.
BOOL CCalculatorEngine::PressOperator(int command)
{
    if (m_bError)
        return FALSE;
    double x = 0;
    // An empty entry, as after ClearEntry, counts as 0.
    if (!m_strEntry.IsEmpty()) {
        const char* first = m_strEntry.GetString();
        const char* last = first + m_strEntry.GetLength();
        const auto result = std::from_chars(first, last, x);
        if (result.ec != std::errc() || result.ptr != last)
            return TRUE;
    }
    int next = command;
    if (command == Percent) {
        // Percent finishes a pending multiplication: 200 * 10 % gives 10 * 200 / 100 = 20. With
        // Add, Subtract or nothing pending the result is 0.
        x = (m_nPending == Multiply || m_nPending == Divide) ? x * m_accumulator / 100 : 0;
        next = 0;
    } else {
        switch (m_nPending) {
        case Multiply:
            x = m_accumulator * x;
            break;
        case Add:
            x = m_accumulator + x;
            break;
        case Subtract:
            x = m_accumulator - x;
            break;
        case Divide:
            if (x == 0)
                m_bError = TRUE;
            else
                x = m_accumulator / x;
            break;
        default:
            break;
        }
        if (command == Equals)
            next = 0;
    }
    // After a division by zero the total and the pending operator stay as they were until Clear.
    if (!m_bError) {
        m_accumulator = x;
        m_bNewEntry = TRUE;
        m_nPending = next;
        ShowAccumulator();
    }
    return TRUE;
}

CString CCalculatorEngine::GetDisplayText() const
{
    if (m_bError)
        return "Error ";
    if (m_strEntry.IsEmpty())
        return "0.";
    if (m_strEntry.Find('.') < 0)
        return m_strEntry + ".";
    return m_strEntry;
}
