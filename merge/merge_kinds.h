// The vocabulary every merge field shares: the kinds of source a field may take its value
// from, the three renditions that draw it and the eighteen data sources that serve the
// pairs of the two. Numbers come from stored settings strings and are checked against
// these bounds before anything is indexed by them.
#pragma once

// Source kinds, as stored in a merge field's settings.
enum MergeSourceKind {
    kMergeAskFlag = 0,
    kMergeAskText = 1,
    kMergeAskDate = 2,
    kMergeAskCurrency = 3,
    kMergeAskCount = 4,
    kMergeCustomText = 5,
    kMergeFieldFlag = 6,
    kMergeFieldText = 7,
    kMergeFieldMultiText = 8,
    kMergeFieldDate = 9,
    kMergeFieldCurrency = 10,
    kMergeFieldCount = 11,
    kMergeCustomFlag = 12,
};
constexpr int kMergeSourceKindCount = 13;

// Renditions.
enum MergeRenditionNumber {
    kMergeFlagGraphic = 0,
    kMergeText = 1,
    kMergeMultiText = 2,
};
constexpr int kMergeRenditionCount = 3;

// The data sources by index: the order in which a field holds them and writes their
// settings.
enum MergeSourceIndex {
    kSourceBoolFromAsk = 0,
    kSourceBoolFromBoolField = 1,
    kSourceBoolFromTextField = 2,
    kSourceTextFromAskText = 3,
    kSourceTextFromTextField = 4,
    kSourceTextFromBoolField = 5,
    kSourceTextFromCustom = 6,
    kSourceTextMultiFromAsk = 7,
    kSourceTextMultiFromTextMultiField = 8,
    kSourceTextFromTextMultiField = 9,
    kSourceTextMultiFromCustom = 10,
    kSourceTextFromAskDate = 11,
    kSourceTextFromDateField = 12,
    kSourceTextFromAskCurrency = 13,
    kSourceTextFromCurrencyField = 14,
    kSourceTextFromIntField = 15,
    kSourceTextFromAskInt = 16,
    kSourceBoolFromCustom = 17,
};
constexpr int kMergeSourceCount = 18;

// Alternate record codes: twenty per record type, nine record types.
constexpr int kMergeRecordCodeCount = 180;
