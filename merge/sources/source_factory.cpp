/*
 * Turns a source index into a new data source object of the matching class and hands over its
 * ownership.
 */
#include "merge/sources/source_factory.h"

// Each call builds a separate object that the caller owns through a base class pointer, so
// CMergeDataSourceBase needs a virtual destructor for the derived part to be destroyed.
std::unique_ptr<CMergeDataSourceBase> CreateMergeDataSource(int index)
{
    // The kSource constants decide the match, not the order of the cases. A new source needs its
    // own case here, or its index ends in the default branch.
    switch (index) {
    case kSourceBoolFromAsk:
        return std::make_unique<CBoolFromAskSource>();
    case kSourceBoolFromBoolField:
        return std::make_unique<CBoolFromBoolFieldSource>();
    case kSourceBoolFromTextField:
        return std::make_unique<CBoolFromTextFieldSource>();
    case kSourceTextFromAskText:
        return std::make_unique<CTextFromAskTextSource>();
    case kSourceTextFromTextField:
        return std::make_unique<CTextFromTextFieldSource>();
    case kSourceTextFromBoolField:
        return std::make_unique<CTextFromBoolFieldSource>();
    case kSourceTextFromCustom:
        return std::make_unique<CTextFromCustomSource>();
    case kSourceTextMultiFromAsk:
        return std::make_unique<CTextMultiFromAskSource>();
    case kSourceTextMultiFromTextMultiField:
        return std::make_unique<CTextMultiFromTextMultiFieldSource>();
    case kSourceTextFromTextMultiField:
        return std::make_unique<CTextFromTextMultiFieldSource>();
    case kSourceTextMultiFromCustom:
        return std::make_unique<CTextMultiFromCustomSource>();
    case kSourceTextFromAskDate:
        return std::make_unique<CTextFromAskDateSource>();
    case kSourceTextFromDateField:
        return std::make_unique<CTextFromDateFieldSource>();
    case kSourceTextFromAskCurrency:
        return std::make_unique<CTextFromAskCurrencySource>();
    case kSourceTextFromCurrencyField:
        return std::make_unique<CTextFromCurrencyFieldSource>();
    case kSourceTextFromIntField:
        return std::make_unique<CTextFromIntFieldSource>();
    case kSourceTextFromAskInt:
        return std::make_unique<CTextFromAskIntSource>();
    case kSourceBoolFromCustom:
        return std::make_unique<CBoolFromCustomSource>();
    // No exception is thrown for an index without a case, so a caller has to test the pointer
    // before using it.
    default:
        return nullptr;
    }
}
