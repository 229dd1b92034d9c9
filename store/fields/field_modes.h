// What match conditions and Find + Replace rules share: the three condition
// modes, and the kind numbers written into saved arrays of sort keys and match conditions.
#pragma once

// Condition modes.
constexpr int kModeSpecific = 0; // the kind's own test, on set values only
constexpr int kModeAnyValue = 1; // every set value
constexpr int kModeNoValue = 2;  // only values that are not set

// Kind numbers of the saved element records.
constexpr int kKindNumberText = 1;
constexpr int kKindNumberFlag = 2;
constexpr int kKindNumberLink = 3;
constexpr int kKindNumberCurrency = 4;
constexpr int kKindNumberDate = 5;
constexpr int kKindNumberTime = 6;
constexpr int kKindNumberDynamicLink = 7;
constexpr int kKindNumberInt = 8;
constexpr int kHighestKindNumber = 8;
