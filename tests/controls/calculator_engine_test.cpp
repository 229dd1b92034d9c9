// The calculator's arithmetic: key sequences and what the display then shows.
#include "controls/calculator_engine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Keys as typed: digits, ".", "+", "-", "*", "/", "%", "=", "C", "E" (CE), "D" (Del).
void Type(CCalculatorEngine& calc, const std::string& keys, std::string* refused = nullptr)
{
    for (char k : keys) {
        int command = 0;
        if (k >= '0' && k <= '9')
            command = CCalculatorEngine::Digit0 + (k - '0');
        else {
            switch (k) {
            case '.': command = CCalculatorEngine::Point; break;
            case '+': command = CCalculatorEngine::Add; break;
            case '-': command = CCalculatorEngine::Subtract; break;
            case '*': command = CCalculatorEngine::Multiply; break;
            case '/': command = CCalculatorEngine::Divide; break;
            case '%': command = CCalculatorEngine::Percent; break;
            case '=': command = CCalculatorEngine::Equals; break;
            case 'C': command = CCalculatorEngine::ClearAll; break;
            case 'E': command = CCalculatorEngine::ClearEntry; break;
            case 'D': command = CCalculatorEngine::Delete; break;
            default: FAIL() << "unknown key " << k;
            }
        }
        if (!calc.Press(command) && refused)
            *refused += k;
    }
}

TEST(CalculatorEngine, KeySequencesAndTheirDisplays)
{
    struct Case {
        double start;
        const char* keys;
        const char* display;
        const char* refused;
    };
    const Case cases[] = {
        {0, "", "0.", ""},
        {10.25, "", "10.25", ""},
        {10.25, "7", "7.", ""},           // the first digit replaces the shown value
        {0, "007", "7.", ""},
        {0, ".", "0.", ""},
        {0, ".5.2", "0.52", ""},          // a second point changes nothing
        {0, "200*10%", "20.", ""},
        {0, "200/10%", "20.", ""},
        {0, "200+10%", "0.", ""},
        {0, "2+3*4=", "20.", ""},
        {0, "5++", "10.", ""},            // the operator applies to the shown value again
        {0, "1-3=", "-2.", ""},
        {0, "1-3=D", "-2.", ""},          // Del after a result does nothing
        {0, "1-3=4", "4.", ""},           // a digit starts a new positive number
        {0, "123D", "12.", ""},
        {0, "1DD", "0.", ""},
        {0, "5/0=", "Error ", ""},
        {0, "5/0=7.D+", "Error ", "7.D+"}, // the error state refuses every entry key
        {0, "5/0=C", "0.", ""},
        {0, "5/0=E3", "3.", ""},
        {0, "12+7E5=", "17.", ""},        // CE drops only the entry
        {0, "10/4=", "2.5", ""},
        {0, "1/3=", "0.333333333333333", ""},
        {0, "2/3=", "0.666666666666667", ""},
        {0, "1234567890123", "1234567890123.", ""},
        {0, "12345678901234", "1234567890123.", "4"}, // a 14th whole digit
    };
    for (const Case& c : cases) {
        CCalculatorEngine calc;
        calc.SetValue(c.start);
        std::string refused;
        Type(calc, c.keys, &refused);
        EXPECT_STREQ(calc.GetDisplayText(), c.display) << c.start << " " << c.keys;
        EXPECT_EQ(refused, c.refused) << c.keys;
    }
}

TEST(CalculatorEngine, TheAccumulatorIsWhatItReturns)
{
    CCalculatorEngine calc;
    calc.SetValue(3);
    Type(calc, "7"); // typed but no "=": the value held is still the old one
    EXPECT_EQ(calc.GetAccumulator(), 3);
    Type(calc, "+2=");
    EXPECT_EQ(calc.GetAccumulator(), 9);
    EXPECT_FALSE(calc.IsError());
}

TEST(CalculatorEngine, DecimalsAreLimitedByTheDisplay)
{
    CCalculatorEngine calc;
    calc.SetCapacity(8);
    EXPECT_EQ(calc.GetMaxDecimals(), 8);
    std::string refused;
    Type(calc, "1.23456789", &refused);
    // Eight digits fit: one whole digit and seven decimals, then the display is full.
    EXPECT_STREQ(calc.GetDisplayText(), "1.2345678");
    EXPECT_EQ(refused, "9");

    calc.SetValue(2.0 / 3.0);
    EXPECT_STREQ(calc.GetDisplayText(), "0.6666667"); // rounded to what fits (8 digits)

    calc.SetValue(123456789); // nine whole digits do not fit in eight
    EXPECT_TRUE(calc.IsError());
    EXPECT_STREQ(calc.GetDisplayText(), "Error ");
}

TEST(CalculatorEngine, ResultsBeyondThirteenWholeDigitsAreErrors)
{
    CCalculatorEngine calc;
    Type(calc, "9999999999999*10=");
    EXPECT_TRUE(calc.IsError());
    CCalculatorEngine fits;
    Type(fits, "999999999999*10=");
    EXPECT_STREQ(fits.GetDisplayText(), "9999999999990.");
}

} // namespace
