// The arithmetic behind the calculator popup, apart from its window: a four-function
// calculator without precedence (each operator applies the pending one at once, left to
// right), a display line of limited width, and an error state that only the clear keys
// leave. Numbers are read and written without the C library's locale.
#pragma once

#include "platform/base/cstring.h"

class CCalculatorEngine {
public:
    // The key commands; the digits 0 to 9 are 9 to 18.
    enum Command {
        Multiply = 1,
        Add = 2,
        Subtract = 3,
        Divide = 4,
        Percent = 5,
        Equals = 6,
        ClearAll = 7,
        ClearEntry = 8,
        Digit0 = 9,
        Digit9 = 18,
        Point = 19,
        Delete = 20,
    };

    CCalculatorEngine();

    // Digits that fit in the display; the decimals follow it (at most 15).
    void SetCapacity(int digits);
    int GetCapacity() const { return m_nCapacity; }
    int GetMaxDecimals() const { return m_nMaxDecimals; }

    // Clears, then holds and shows the value.
    void SetValue(double value);
    void Clear();
    // FALSE when the key is refused (the window beeps); unknown commands do nothing.
    BOOL Press(int command);

    double GetAccumulator() const { return m_accumulator; }
    BOOL IsError() const { return m_bError; }
    // The number as typed or shown: digits, perhaps a leading "-" and a "."; may be empty.
    const CString& GetEntry() const { return m_strEntry; }
    // What the display line shows.
    CString GetDisplayText() const;

private:
    void ShowAccumulator();
    BOOL PressDigit(int digit);
    BOOL PressPoint();
    BOOL PressDelete();
    BOOL PressOperator(int command);

    double m_accumulator;
    int m_nPending; // 0 none, else Multiply, Add, Subtract or Divide
    BOOL m_bNewEntry;
    BOOL m_bError;
    int m_nCapacity;
    int m_nMaxDecimals;
    CString m_strEntry;
};
