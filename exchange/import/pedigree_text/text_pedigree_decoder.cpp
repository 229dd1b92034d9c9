#include "exchange/import/pedigree_text/text_pedigree_decoder.h"

#include "core/text/string_helpers.h"
#include "pedigree_reports/options/ancestor_markup.h"
#include "pedigree_reports/options/subject_codes.h"
#include "pedigree_reports/text_pedigree/text_pedigree_style.h"
#include "pedigree_reports/text_pedigree/text_pedigree_tree.h"
#include "platform/base/codepage.h"
#include "values/formats/element_definitions.h"
#include "values/terms_service.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <memory>
#include <vector>

namespace {

// The automatic formats, built for one generation count at a time.
struct AutomaticFormats {
    int generations = -1;
    std::vector<CString> definitions;
};

AutomaticFormats& Automatic()
{
    static AutomaticFormats formats;
    return formats;
}

int ClampGenerations(int generations)
{
    return std::clamp(generations, CTextPedigreeStyle::kMinGenerations, CTextPedigreeStyle::kMaxGenerations);
}

bool IsLetterOrDigit(char ch)
{
    const auto c = static_cast<unsigned char>(ch);
    if (c >= '0' && c <= '9')
        return true;
    return vl::Cp1252ToLower(c) != vl::Cp1252ToUpper(c);
}

bool StartsWithNoCase(const CString& text, const CString& prefix)
{
    if (text.GetLength() < prefix.GetLength())
        return false;
    for (int i = 0; i < prefix.GetLength(); ++i)
        if (vl::Cp1252ToLower(static_cast<unsigned char>(text[i])) !=
            vl::Cp1252ToLower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

// The ancestor path of an element name, when the name carries a value of an animal: the
// letters before its first "_", each "S" or "D".
bool AncestorPathOf(const std::string& name, std::string& path)
{
    const std::size_t bar = name.find('_');
    if (bar == std::string::npos)
        return false;
    for (std::size_t i = 0; i < bar; ++i)
        if (name[i] != 'S' && name[i] != 'D')
            return false;
    path = name.substr(0, bar);
    return true;
}

// Whether an element name carries a value of the animal at the path: the path, "_" and a
// field part, an empty one included ("S_" belongs to the sire as much as "S_Name" does).
bool BelongsTo(const std::string& name, const std::string& path)
{
    return name.size() > path.size() && name.compare(0, path.size(), path) == 0 && name[path.size()] == '_';
}

int CountFilledElements(const CElementDefinition& definition)
{
    int count = 0;
    for (int i = 0; i < definition.GetCount(); ++i)
        if (definition.GetItem(i).IsElement() && !definition.GetValue(i).IsEmpty())
            ++count;
    return count;
}

} // namespace

CString BuildImportablePedigreeFormat(int generations)
{
    CTextPedigreeStyle style;
    style.m_bImportable = 1;
    style.m_bCompact = 1;
    style.m_nGenerationCount = ClampGenerations(generations);
    style.ApplyDefaultDetails(DETAIL_IMPORTABLE, FORM_SUBJECT_ANIMAL_PEDIGREE);
    return BuildDecodingFormat(style);
}

CString BuildListingPedigreeFormat(int generations)
{
    generations = ClampGenerations(generations);
    const CString female = ExpandedTerms("~FemaleLetter~");
    const CString male = ExpandedTerms("~MaleLetter~");
    CString text =
        "_TitledName-*-1-0 - Ignore-*-0-0\nIgnore-*-0-0\n\n_Sex-*-1-0-#" + female + ":" + male + "# - Ignore-*-0-0\n";
    for (int g = 1; g <= generations; ++g) {
        text += "--\\GIgnore-*-0-0\n";
        const long long count = 1LL << g;
        for (long long k = 0; k < count; ++k) {
            CString path;
            for (int bit = g - 1; bit >= 0; --bit)
                path += ((k >> bit) & 1) ? 'D' : 'S';
            text += " \\";
            text += (k & 1) ? female : male;
            text += "-" + path + "_TitledName-*-0-0 -Ignore-*-0-0\n";
        }
    }
    return text;
}

int GetAutomaticPedigreeFormats(int generations)
{
    AutomaticFormats& formats = Automatic();
    if (formats.generations == generations)
        return int(formats.definitions.size());
    formats.definitions.clear();
    formats.generations = generations;
    formats.definitions.push_back(BuildImportablePedigreeFormat(generations));
    formats.definitions.push_back(BuildListingPedigreeFormat(generations));
    return int(formats.definitions.size());
}

CString GetAutomaticPedigreeFormat(int index)
{
    const AutomaticFormats& formats = Automatic();
    if (index < 0 || std::size_t(index) >= formats.definitions.size())
        return CString();
    return formats.definitions[std::size_t(index)];
}

void GetDefaultIgnoreWords(CStringArray& words)
{
    words.RemoveAll();
    for (const char* word : {"deadend", "ignore", "missing", "unknown", "not known", "no info on"})
        words.Add(word);
}

BOOL IsIgnoredName(const char* value, const CStringArray& words)
{
    CString text = value ? value : "";
    text.Trim();
    if (text.IsEmpty())
        return FALSE;
    for (int i = 0; i < words.GetSize(); ++i) {
        CString word = words[i];
        word.Trim();
        if (word.IsEmpty() || !StartsWithNoCase(text, word))
            continue;
        // A whole word: the name ends there, or what follows is no part of a word.
        if (text.GetLength() == word.GetLength() || !IsLetterOrDigit(text[word.GetLength()]))
            return TRUE;
    }
    return FALSE;
}

BOOL LookupImportableOutputField(const char* fieldPart, int& fieldId, int& linkFieldId)
{
    fieldId = linkFieldId = 0;
    const CString part = fieldPart ? fieldPart : "";
    if (part == "Name") {
        fieldId = 15;
        return TRUE;
    }
    if (part == "TitledName") {
        fieldId = 331;
        return TRUE;
    }
    DWORD id = 0;
    DWORD link = 0;
    if (!FindImportableField(part, id, link))
        return FALSE;
    // Field numbers are ints everywhere in the import: a number no field can have is no
    // field.
    if (id > DWORD(INT_MAX) || link > DWORD(INT_MAX))
        return FALSE;
    fieldId = int(id);
    linkFieldId = int(link);
    return TRUE;
}

CString DecodeTextPedigree(const CStringArray& source, const TextPedigreeDecodeRules& rules,
                           TextPedigreeDecoding& decoding)
{
    decoding = TextPedigreeDecoding();
    CStringArray lines;
    lines.Copy(source);
    TrimStringArray(&lines);
    while (lines.GetSize() > 0 && lines[0].IsEmpty())
        lines.RemoveAt(0);
    if (lines.GetSize() == 0)
        return "The imported text appears to be empty";
    CString joined;
    for (int i = 0; i < lines.GetSize(); ++i)
        joined += lines[i] + "\n";

    std::unique_ptr<CElementDefinition> chosen;
    if (rules.automatic) {
        const int count = GetAutomaticPedigreeFormats(rules.generations);
        int best = -1;
        for (int i = 0; i < count; ++i) {
            auto definition = std::make_unique<CElementDefinition>();
            if (!definition->Parse(GetAutomaticPedigreeFormat(i)).IsEmpty())
                continue;
            if (!definition->Match(joined, TRUE).IsEmpty())
                continue;
            const int score = CountFilledElements(*definition);
            if (!chosen || score > best) {
                chosen = std::move(definition);
                best = score;
                decoding.chosenFormat = i;
            }
        }
        if (!chosen)
            return "Unable to decode pedigree";
    } else {
        chosen = std::make_unique<CElementDefinition>();
        const CString error = chosen->Parse(rules.definition);
        if (!error.IsEmpty())
            return error;
        // A text that stops fitting part way still gives what it matched before.
        chosen->Match(joined, TRUE);
    }

    for (int i = 0; i < chosen->GetCount(); ++i) {
        const CElementItem& item = chosen->GetItem(i);
        if (!item.IsElement())
            continue;
        const std::string name = item.m_strName.GetString();
        if (!item.m_strParameter.IsEmpty())
            decoding.parameters[name] = item.m_strParameter.GetString();
        std::string path;
        const CString value = chosen->GetValue(i);
        if (!value.IsEmpty() && AncestorPathOf(name, path))
            decoding.values[name] = value.GetString();
    }

    std::vector<std::string> paths;
    for (const auto& [name, value] : decoding.values) {
        std::string path;
        if (!value.empty() && AncestorPathOf(name, path))
            paths.push_back(path);
    }
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());

    for (std::size_t p = 0; p < paths.size();) {
        const std::string& path = paths[p];
        bool named = false;
        for (const char* part : {"_Name", "_TitledName"}) {
            const auto entry = decoding.values.find(path + part);
            if (entry == decoding.values.end())
                continue;
            if (IsIgnoredName(entry->second.c_str(), rules.ignoreWords))
                entry->second.clear();
            if (!entry->second.empty())
                named = true;
        }
        if (named) {
            ++p;
            continue;
        }
        // An animal without a name is no animal: it goes with its own values; its ancestors
        // stay, unlinked to it.
        for (auto entry = decoding.values.begin(); entry != decoding.values.end();)
            entry = BelongsTo(entry->first, path) ? decoding.values.erase(entry) : std::next(entry);
        paths.erase(paths.begin() + std::ptrdiff_t(p));
    }

    for (const std::string& path : paths) {
        for (const auto& [name, value] : decoding.values) {
            if (!BelongsTo(name, path))
                continue;
            int fieldId = 0;
            int linkFieldId = 0;
            if (!LookupImportableOutputField(name.substr(path.size() + 1).c_str(), fieldId, linkFieldId)) {
                CString message;
                message.Format("'%s' was seen in the import format, but is not a valid import field", name.c_str());
                return message;
            }
        }
        decoding.paths.Add(path.c_str());
    }

    // The depth is that of the deepest animal decoded, not of any value left over.
    for (int i = 0; i < decoding.paths.GetSize(); ++i)
        decoding.depth = std::max(decoding.depth, decoding.paths[i].GetLength());
    return CString();
}
