// Genotype texts: how a genotype is typed and shown. Items are separated by blanks or ";";
// an item is an allele pair ("Aa", "A,a", or one allele of a sex-linked gene in the sex
// that has one copy) or a polygene value ("Weight=12.5", "Weight=10-20", a range symbol).
// Every text is read against one section, which knows the genes, their symbols, their sex
// linkage and the sex system.
#pragma once

#include "genetics/rules/allele_pairs.h"
#include "platform/base/cstring.h"
#include "platform/collections/containers.h"

class CGeneRulesSection;

// Options of ParseAllelePairList.
enum {
    PAIRLIST_ANY_ALLELE = 1, // "-" is the any-allele code of patterns (otherwise the unknown allele)
    PAIRLIST_RANGES = 2,     // polygene ranges are permitted
    PAIRLIST_LENIENT = 4,    // repair what can be repaired and report it in the message list
};
// Options of ParseAllelePair.
enum {
    PAIR_OPTION_ANY_ALLELE = 1,
    PAIR_OPTION_LENIENT = 2,
};
// Format bits of FormatGenotype and FormatAllelePair.
enum {
    FORMAT_MIDPOINT = 1,        // a polygene range as its midpoint value
    FORMAT_NO_NAME = 2,         // no polygene name and "="
    FORMAT_NO_RANGE_SYMBOL = 4, // never a range symbol for a polygene value or range
    FORMAT_NOT_CARRIED = 8,     // a copy not carried as "!" (otherwise left out)
    FORMAT_UNKNOWN_QUERY = 16,  // an unknown allele as "?" (otherwise "-")
};

// Reads a genotype text for an individual of the sex into the list (sorted by gene); an
// error text, empty on success. impliedSex receives the sex the text shows (the caller's
// sex when it shows none); with PAIRLIST_LENIENT each repair adds a line to messages.
CString ParseAllelePairList(CAllelePairList& list, const CGeneRulesSection& section, const char* text, int sex,
                            int options, int* impliedSex = nullptr, CStringArray* messages = nullptr);
// Reads one allele pair (not a polygene value); impliedSex (2 for none) is written only on
// success.
CString ParseAllelePair(CAllelePair& pair, const CGeneRulesSection& section, const char* text, int sex, int options,
                        int* impliedSex = nullptr, CStringArray* messages = nullptr);

// The genotype text of the list, in gene order (the list is sorted first).
CString FormatGenotype(CAllelePairList& list, const CGeneRulesSection& section, int formatBits);
CString FormatAllelePair(const CAllelePair& pair, const CGeneRulesSection& section, int formatBits);
