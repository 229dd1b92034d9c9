// The words that name generations of ancestors and descendants ('Parents', 'G-Sire',
// 'Great Granddams'): 24 per generation, six kinds of relative in singular and plural and
// in a short and a long form. The term "~Gen<g>Names~" may replace a generation's words.
#pragma once

#include "platform/collections/containers.h"
#include "platform/base/cstring.h"

// Flags of GenerationWord: kind in the low four bits (0 parent, 1 sire, 2 dam, 3 child,
// 4 son, 5 and above daughter), then these.
enum {
    GENWORD_PLURAL = 0x10,
    GENWORD_LONG = 0x20,
    GENWORD_UPPER = 0x40,
    GENWORD_LOWER = 0x80,
};

CString GenerationWord(int generation, int flags);
CString GenerationParentWord(int generation, BOOL plural);
// Fills the array (emptied first) with the generation's 24 words; a null array only makes
// sure the generation is built.
void GetGenerationWords(int generation, CStringArray* words);
void BuildGenerationWords(int generation);
CString MakeGenerationWord(int generation, const char* baseWord, BOOL longForm);
