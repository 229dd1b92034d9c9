/*
 * Builds and describes a flag field's import settings, reads imported text by them, and decides
 * what a Find + Replace rule does to a flag. ParseFlagImportSettings cuts the settings apart for
 * both the description and the import reader. The reader takes its words from a cache that
 * WordsOfSettings keeps per thread and refills when the settings text changes.
 * ApplyFlagReplaceRule shares nothing with the rest and works on its arguments alone.
 */
#include "store/kinds/flag/flag_field_rules.h"

#include "core/text/folding.h"
#include "core/text/string_helpers.h"
#include "platform/collections/containers.h"

#include <cstring>
#include <vector>

CString RemoveAmpersands(const CString& text)
{
    CString out = text;
    // Every '&' goes, doubled ones too: "Q&&A" gives "QA".
    out.Remove('&');
    return out;
}

CString FlagWordAt(const CStringArray* words, int i)
{
    if (!words || i < 0 || i >= words->GetSize())
        return CString();
    return RemoveAmpersands(words->GetAt(i));
}

void ParseFlagImportSettings(const CString& settings, CString parts[3])
{
    // The caller's array may hold older text, and the two early returns below leave the later
    // parts as they are, so all three are emptied first.
    for (int i = 0; i < 3; ++i)
        parts[i].Empty();
    const int first = settings.Find(':');
    if (first < 0)
        return;
    parts[0] = settings.Left(first);
    const int second = settings.Find(':', first + 1);
    if (second < 0) {
        parts[1] = settings.Mid(first + 1);
        return;
    }
    // For "No,N:Yes,Y:?" the colons stand at 4 and 10, so this takes 5 characters from 5, "Yes,Y",
    // and the third part is "?". Any further colon stays in the third part.
    parts[1] = settings.Mid(first + 1, second - first - 1);
    parts[2] = settings.Mid(second + 1);
}

namespace {

// Keeps the '&', unlike FlagWordAt.
CString EntryAt(const CStringArray* words, int i)
{
    return (words && i >= 0 && i < words->GetSize()) ? words->GetAt(i) : CString();
}

} // namespace

CString DefaultFlagImportSettings(const CStringArray* importWords)
{
    // A missing list still gives ":", which parses back into three empty parts.
    CString settings = EntryAt(importWords, 0) + ":" + EntryAt(importWords, 1);
    if (importWords && importWords->GetSize() > 2 && !importWords->GetAt(2).IsEmpty())
        settings += ":" + importWords->GetAt(2);
    return settings;
}

CString DescribeFlagImportSettings(const CString& settings, const CStringArray* displayWords,
                                   const CStringArray* importWords)
{
    CString parts[3];
    ParseFlagImportSettings(settings, parts);
    // The first two parts are replaced as a pair: with "J:" the second is empty, so both come from
    // the import words and "J" is not shown.
    if (parts[0].IsEmpty() || parts[1].IsEmpty()) {
        parts[0] = EntryAt(importWords, 0);
        parts[1] = EntryAt(importWords, 1);
    }
    if (parts[2].IsEmpty() && importWords && importWords->GetSize() > 2)
        parts[2] = importWords->GetAt(2);
    CString text =
        EntryAt(displayWords, 0) + "='" + parts[0] + "', " + EntryAt(displayWords, 1) + "='" + parts[1] + "'";
    // The third part is shown only when the field has a third display word, even if the settings
    // hold patterns for it.
    if (displayWords && displayWords->GetSize() > 2)
        text += ", " + EntryAt(displayWords, 2) + "='" + parts[2] + "'";
    return RemoveAmpersands(text);
}

namespace {

// The words of each part of a flag field's import settings, split and trimmed once for
// the settings they came from: an import reads every line's text through the same
// settings, and splitting them again for every line was most of its time on the field.
struct FlagImportWords {
    CString settings;
    std::vector<CString> words[3];
    // Tells a filled cache from a new one, whose settings text would already equal an empty one.
    bool made = false;
};

// The reference points into the thread's cache: a later call on the same thread with other
// settings overwrites the words behind it.
const FlagImportWords& WordsOfSettings(const char* settings)
{
    thread_local FlagImportWords last;
    if (last.made && std::strcmp(last.settings.GetString(), settings) == 0)
        return last;
    CString parts[3];
    ParseFlagImportSettings(settings, parts);
    for (int part = 0; part < 3; ++part) {
        last.words[part].clear();
        CStringArray words;
        SplitString(parts[part].GetString(), words, ", ", SPLIT_TRIM);
        for (int i = 0; i < words.GetSize(); ++i) {
            CString word = words[i];
            word.Trim();
            // An empty word must not get in: it would equal an empty imported text, which would
            // then read as no or yes instead of no value.
            if (!word.IsEmpty())
                last.words[part].push_back(word);
        }
    }
    last.settings = settings;
    last.made = true;
    return last;
}

BOOL AnyWordIs(const std::vector<CString>& words, const char* text, int length)
{
    for (const CString& word : words)
        if (CompareText(word.GetString(), text, COMPARE_NOCASE, word.GetLength(), length) == 0)
            return TRUE;
    return FALSE;
}

} // namespace

FlagImportResult ReadFlagImportText(const char* text, const char* settings)
{
    // The text and settings are read where they stand: an import reads a flag on every line.
    if (!text)
        text = "";
    const int length = int(std::strlen(text));
    const FlagImportWords& words = WordsOfSettings(settings ? settings : "");
    // The parts are tried in order and the first hit wins: with "N:Y,N" the text "n" reads as no.
    if (AnyWordIs(words.words[0], text, length))
        return FLAG_IMPORT_NO;
    if (AnyWordIs(words.words[1], text, length))
        return FLAG_IMPORT_YES;
    if (AnyWordIs(words.words[2], text, length) || length == 0)
        return FLAG_IMPORT_NO_VALUE;
    return FLAG_IMPORT_UNRECOGNISED;
}

BOOL ApplyFlagReplaceRule(const FlagReplaceRule& rule, BOOL notSet, DWORD& value, int* state)
{
    *state = FLAG_STATE_UNCHANGED;
    BOOL qualifies;
    switch (rule.mode) {
    case 2:
        qualifies = notSet;
        break;
    case 1:
        qualifies = !notSet;
        break;
    default:
        // Any mode other than 1 and 2 lands here. A value not set counts as 0, so it meets
        // condition 0 and not condition 1.
        qualifies = notSet ? rule.condition == 0 : (value != 0) == (rule.condition != 0);
        break;
    }
    if (!qualifies)
        return FALSE;
    // Clearing goes before the replacement and leaves the value word alone, hence FALSE; a caller
    // must look at *state as well as the result.
    if (rule.clear) {
        *state = FLAG_STATE_NOT_SET;
        return FALSE;
    }
    const DWORD replacement = rule.replacement ? 1 : 0;
    // A set 1 with replacement 1 stays as it is. A value not set goes on even if its word already
    // equals the replacement, because becoming set is itself a change.
    if (!notSet && (value ? 1u : 0u) == replacement)
        return FALSE;
    value = replacement;
    *state = FLAG_STATE_SET;
    return TRUE;
}
