/*
 * Makes the 24 words of a generation, keeps them as one comma-separated text per generation in
 * g_saGenerationNames, and picks single words from it. GenerationWord asks GetGenerationWords for
 * the split list, which calls BuildGenerationWords for what the cache lacks. The order of the
 * words ties the building loops to the position formula in GenerationWord: change one and the
 * other must follow.
 */
#include "core/text/generation_names.h"

#include "core/process/globals.h"
#include "core/process/services.h"
#include "core/text/string_helpers.h"

namespace {
const char* const kBaseWords[6][2] = {
    {"parent", "parents"}, {"sire", "sires"}, {"dam", "dams"},
    {"child", "children"}, {"son", "sons"},   {"daughter", "daughters"},
};

void SplitWords(const CString& text, CStringArray& words)
{
    SplitStringAtChar(text, words, ',', SPLIT_TRIM, -1, '(', ')');
}
} // namespace

// Generation 0 gets no prefix. For generation 2 and "sire", n is 3: the long form is "Great
// Grandsire", the short one "GG-Sire". The base word is capitalised unless the prefix ends in a
// letter, as "Grand" does.
CString MakeGenerationWord(int generation, const char* baseWord, BOOL longForm)
{
    const int n = generation + 1;
    CString prefix;
    if (longForm) {
        for (int i = 0; i < n - 2; ++i)
            prefix += "Great ";
        if (n > 1)
            prefix += "Grand";
    } else {
        for (int i = 0; i < n - 1; ++i)
            prefix += "G";
        if (n > 1)
            prefix += "-";
    }
    CString base(baseWord ? baseWord : "");
    if (!prefix.IsEmpty()) {
        char last = prefix[prefix.GetLength() - 1];
        if ((last >= 'A' && last <= 'Z') || (last >= 'a' && last <= 'z'))
            return prefix + base;
    }
    if (!base.IsEmpty() && base[0] >= 'a' && base[0] <= 'z')
        base.SetAt(0, static_cast<char>(base[0] - 32));
    return prefix + base;
}

void BuildGenerationWords(int generation)
{
    if (generation < 0)
        return;
    CString name;
    name.Format("~Gen%dNames~", generation);
    CString expanded;
    vl::services::ExpandTerms(name, expanded, nullptr, nullptr, '~', '~');
    CStringArray words;
    SplitWords(expanded, words);
    CString text;
    // A replacement counts only if it splits into exactly 24 words; otherwise the built-in words
    // are used.
    if (words.GetSize() == 24) {
        text = expanded;
    } else {
        CStringArray built;
        for (const auto& kind : kBaseWords) {
            for (const char* base : kind) {
                built.Add(MakeGenerationWord(generation, base, FALSE));
                built.Add(MakeGenerationWord(generation, base, TRUE));
            }
        }
        text = JoinStrings(built, ",");
    }
    while (g_saGenerationNames.GetSize() <= generation)
        g_saGenerationNames.Add(CString());
    g_saGenerationNames[generation] = text;
}

void GetGenerationWords(int generation, CStringArray* words)
{
    if (words)
        words->RemoveAll();
    if (generation < 0)
        return;
    while (g_saGenerationNames.GetSize() < generation + 1)
        BuildGenerationWords(g_saGenerationNames.GetSize());
    CStringArray local;
    CStringArray& out = words ? *words : local;
    SplitWords(g_saGenerationNames[generation], out);
    // An entry can be an empty placeholder that BuildGenerationWords added on the way to a higher
    // generation, so it is built now.
    if (out.GetSize() != 24) {
        BuildGenerationWords(generation);
        out.RemoveAll();
        SplitWords(g_saGenerationNames[generation], out);
    }
}

CString GenerationWord(int generation, int flags)
{
    CStringArray words;
    GetGenerationWords(generation, &words);
    int kind = flags & 0x0F;
    if (kind > 5)
        kind = 5;
    // Each kind has four words: singular short, singular long, plural short, plural long. The long
    // plural of dam (kind 2) is at 4 * 2 + 2 + 1 = 11.
    int position = 4 * kind + ((flags & GENWORD_PLURAL) ? 2 : 0) + ((flags & GENWORD_LONG) ? 1 : 0);
    // This also answers a negative generation, whose list is empty.
    if (position >= words.GetSize())
        return CString();
    CString word = words[position];
    if (flags & GENWORD_UPPER)
        word.MakeUpper();
    if (flags & GENWORD_LOWER)
        word.MakeLower();
    return word;
}

CString GenerationParentWord(int generation, BOOL plural)
{
    return GenerationWord(generation, GENWORD_LONG | (plural ? GENWORD_PLURAL : 0));
}
