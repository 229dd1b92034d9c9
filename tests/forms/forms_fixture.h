// Fixed preferences for the forms tests (inches unless a test chooses another unit) and
// the tests' own box kinds.
#pragma once

#include "tests/forms/test_box_kinds.h"
#include "tests/values/value_fixture.h"

#include <gtest/gtest.h>

class FormsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestPreferences::Install();
        RegisterTestBoxKinds();
    }
    void TearDown() override { TestPreferences::Remove(); }
    static void UseUnits(int units) { TestPreferences::ints["MeasurementUnits"] = units; }
};

// The inch value of a decimal, for comparisons with hand-worked figures.
inline double InchesOf(const DecimalValue& value)
{
    return value.ToDouble();
}
