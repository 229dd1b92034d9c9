/*
 * Answers questions about source kinds and renditions from two constant tables, both indexed by
 * the kind number. The lookups hold no state and check their numbers before indexing, so a number
 * out of range yields a fallback instead of a read past a table. A kind added to one table needs
 * its row at the same position in the other.
 */
#include "merge/merge_vocabulary.h"

namespace {

struct KindEntry {
    const char* name;
    int renditions[2];
    int count;
};

// Where the count is 1, the second slot is filler, and its 0 must not be read as a rendition.
const KindEntry kKinds[kMergeSourceKindCount] = {
    {"Ask-Flag", {kMergeFlagGraphic, 0}, 1},
    {"Ask-Text", {kMergeText, kMergeMultiText}, 2},
    {"Ask-Date", {kMergeText, 0}, 1},
    {"Ask-Currency", {kMergeText, 0}, 1},
    {"Ask-Count", {kMergeText, 0}, 1},
    {"Custom-Text", {kMergeText, kMergeMultiText}, 2},
    {"Field-Flag", {kMergeFlagGraphic, kMergeText}, 2},
    {"Field-Text", {kMergeText, kMergeFlagGraphic}, 2},
    {"Field-Text (Multiline)", {kMergeMultiText, kMergeText}, 2},
    {"Field-Date", {kMergeText, 0}, 1},
    {"Field-Currency", {kMergeText, 0}, 1},
    {"Field-Count", {kMergeText, 0}, 1},
    {"Custom-Flag", {kMergeFlagGraphic, 0}, 1},
};

// The source of each kind in each rendition; -1 where the pair has none.
const int kSourceOf[kMergeSourceKindCount][kMergeRenditionCount] = {
    {kSourceBoolFromAsk, -1, -1},
    {-1, kSourceTextFromAskText, kSourceTextMultiFromAsk},
    {-1, kSourceTextFromAskDate, -1},
    {-1, kSourceTextFromAskCurrency, -1},
    {-1, kSourceTextFromAskInt, -1},
    {-1, kSourceTextFromCustom, kSourceTextMultiFromCustom},
    {kSourceBoolFromBoolField, kSourceTextFromBoolField, -1},
    {kSourceBoolFromTextField, kSourceTextFromTextField, -1},
    {-1, kSourceTextFromTextMultiField, kSourceTextMultiFromTextMultiField},
    {-1, kSourceTextFromDateField, -1},
    {-1, kSourceTextFromCurrencyField, -1},
    {-1, kSourceTextFromIntField, -1},
    {kSourceBoolFromCustom, -1, -1},
};

bool ValidKind(int kind)
{
    return kind >= 0 && kind < kMergeSourceKindCount;
}

} // namespace

const char* SourceKindName(int kind)
{
    return ValidKind(kind) ? kKinds[kind].name : "?";
}

const char* RenditionName(int rendition)
{
    switch (rendition) {
    case kMergeFlagGraphic:
        return "Flag Graphic";
    case kMergeText:
        return "Text";
    case kMergeMultiText:
        return "Text (Multiline)";
    default:
        return "?";
    }
}

int GetDataSourceIndex(int kind, int rendition)
{
    if (!ValidKind(kind) || rendition < 0 || rendition >= kMergeRenditionCount)
        return 0;
    // A -1 from the table becomes 0, which is also a real index, so a result of 0 does not prove
    // that the pair has a source.
    const int index = kSourceOf[kind][rendition];
    return index < 0 ? 0 : index;
}

int GetAllowedRenditions(int kind, int renditions[2])
{
    if (!ValidKind(kind))
        return 0;
    // Slots beyond the count are left untouched: Ask-Date writes one entry and returns 1, Ask-Text
    // writes two and returns 2.
    for (int i = 0; i < kKinds[kind].count; ++i)
        renditions[i] = kKinds[kind].renditions[i];
    return kKinds[kind].count;
}
