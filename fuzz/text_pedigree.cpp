// The text pedigree decoder: a pasted text (and, for a specific format, the format's
// definition) from any bytes. The first byte chooses automatic decoding (bit 0) and the
// generations (1 to 5 from bits 1-3); with a specific format the definition runs up to the
// first zero byte and the text follows it. A decoding that succeeds gives only values of
// animals (names whose letters before "_" are "S" and "D"), sorted paths without repeats,
// each with a name, and a depth no deeper than its longest path. The text is read as a file
// is: its character set told from its bytes and each line marked when a letter of it was
// folded. Also the options' settings string, which read must write back the same. Seeded with the automatic
// formats' definitions and the pedigrees the program writes from decoded values.
#include "fuzz/fuzz_support.h"

#include "core/text/lines.h"
#include "exchange/import/pedigree_text/text_pedigree_decoder.h"
#include "exchange/import/pedigree_text/text_pedigree_import_dlg.h"
#include "exchange/import/routines/import_text_encoding.h"
#include "pedigree_reports/text_pedigree/text_pedigree_style.h"
#include "pedigree_reports/text_pedigree/text_pedigree_tree.h"

#include <string>
#include <vector>

namespace {

constexpr BYTE kOptionsMarker = 0xFF;

bool IsPath(const std::string& path)
{
    return path.find_first_not_of("SD") == std::string::npos;
}

// The pedigree the program writes for the values of a decoding, as a user would paste it.
CString WrittenPedigree(int generations, const char* prefix)
{
    CTextPedigreeStyle style;
    style.m_bImportable = style.m_bCompact = 1;
    style.m_nGenerationCount = generations;
    CMapStringToString values;
    values.SetAt("_TitledName", "Ch. Gale");
    values.SetAt("_Sex", "M");
    const char* names[] = {"Ember", "Fenna", "Arrow", "Bramble", "Corin", "Dalia"};
    int next = 0;
    for (const char* path : {"S", "D", "SS", "SD", "DS", "DD"})
        if (int(std::char_traits<char>::length(path)) <= generations)
            values.SetAt(CString(path) + "_TitledName", names[next++]);
    values.SetAt("S_DateOfBirth", "01/02/2020");
    CString text = BuildDecodedPedigreeText(style, values);
    if (*prefix) {
        CStringArray lines;
        ReadTextLines(lines, text);
        text.Empty();
        for (int i = 0; i < lines.GetSize(); ++i)
            text += CString(prefix) + lines[i] + "\r\n";
    }
    return text;
}

} // namespace

void VlFuzzSeeds(std::vector<FuzzSeed>& seeds)
{
    FuzzStartProgram();
    for (int generations = 1; generations <= 3; ++generations) {
        const BYTE automatic = BYTE(1 | ((generations - 1) << 1));
        FuzzAddTextSeed(seeds, ("written-" + std::to_string(generations)).c_str(), automatic,
                        WrittenPedigree(generations, ""));
        FuzzAddTextSeed(seeds, ("quoted-" + std::to_string(generations)).c_str(), automatic,
                        WrittenPedigree(generations, "> "));
        // The importable layout as a specific format, with the text it decodes.
        const CString specific = BuildImportablePedigreeFormat(generations);
        FuzzBytes bytes{BYTE((generations - 1) << 1)};
        bytes.insert(bytes.end(), specific.GetString(), specific.GetString() + specific.GetLength());
        bytes.push_back(0);
        const CString text = WrittenPedigree(generations, ">> ");
        bytes.insert(bytes.end(), text.GetString(), text.GetString() + text.GetLength());
        seeds.push_back({"specific-" + std::to_string(generations), bytes});
    }
    FuzzAddTextSeed(seeds, "listing", 1,
                    "Gale - a vivezud\nBorn in spring\n\nM - male\n--Generation 1\n"
                    "M-Ember -sire\nF-unknown -dam\n");
    CTextPedigreeImportOptions options;
    options.m_nGenerations = 6;
    options.m_ignoreWords.Add("n/a");
    FuzzAddTextSeed(seeds, "options", kOptionsMarker, options.ToString());
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FuzzStartProgram();
    if (size < 1)
        return 0;
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] == kOptionsMarker) {
        CTextPedigreeImportOptions options;
        if (options.FromString(rest.c_str())) {
            const CString written = options.ToString();
            CTextPedigreeImportOptions again;
            if (!again.FromString(written) || again.ToString() != written)
                FuzzFault("text pedigree import options read back differently");
        }
        return 0;
    }
    TextPedigreeDecodeRules rules;
    rules.automatic = (data[0] & 1) != 0;
    rules.generations = 1 + ((data[0] >> 1) & 7) % 5;
    GetDefaultIgnoreWords(rules.ignoreWords);
    std::string text = rest;
    if (!rules.automatic) {
        const std::size_t zero = rest.find('\0');
        if (zero == std::string::npos)
            return 0;
        rules.definition = CString(rest.substr(0, zero).c_str());
        text = rest.substr(zero + 1);
    }
    // As the import reads a file: the character set told from the text, the lines with
    // letters the code page lacks noted.
    std::vector<std::size_t> changedAt;
    const std::string decoded = DecodeImportText(text, ImportTextAutomatic, nullptr, nullptr, &changedAt);
    for (std::size_t i = 1; i < changedAt.size(); ++i)
        if (changedAt[i] <= changedAt[i - 1] || changedAt[i] >= decoded.size())
            FuzzFault("the places of folded letters are not in order within the text");
    CStringArray lines;
    std::vector<bool> changed;
    SplitChangedLines(decoded, changedAt, lines, changed);
    if (changed.size() != std::size_t(lines.GetSize()))
        FuzzFault("a line of a text pedigree has no mark of its folded letters");
    TextPedigreeDecoding decoding;
    if (!DecodeTextPedigree(lines, rules, decoding).IsEmpty())
        return 0;
    std::size_t longest = 0;
    for (int i = 0; i < decoding.paths.GetSize(); ++i) {
        const std::string path = decoding.paths[i].GetString();
        if (!IsPath(path))
            FuzzFault("a decoded animal's path holds other letters than S and D");
        if (i > 0 && !(std::string(decoding.paths[i - 1].GetString()) < path))
            FuzzFault("the decoded paths are not sorted without repeats");
        const auto name = decoding.values.find(path + "_Name");
        const auto titled = decoding.values.find(path + "_TitledName");
        if ((name == decoding.values.end() || name->second.empty()) &&
            (titled == decoding.values.end() || titled->second.empty()))
            FuzzFault("a decoded animal has no name");
        longest = std::max(longest, path.size());
    }
    for (const auto& [name, value] : decoding.values)
        if (name.find('_') == std::string::npos || !IsPath(name.substr(0, name.find('_'))))
            FuzzFault("a decoded value is not a value of an animal");
    if (std::size_t(decoding.depth) > longest)
        FuzzFault("the depth goes past the deepest animal");
    return 0;
}
