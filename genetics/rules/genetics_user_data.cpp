/*
 * Keeps the breeder's values in memory as two pairs of parallel vectors, one pair for alleles and
 * one for polygenes, and carries them between text lines and the configuration. Loading resolves
 * the names in the lines to symbol and gene numbers through the configuration's sections, and
 * saving turns the numbers back into names, so both need the configuration the numbers belong to.
 * Loading fills only this record; the sections change when Apply is called. Edits made through the
 * setters and removers likewise reach the sections only with the next Apply, and the file only
 * with the next Save.
 */
#include "genetics/rules/genetics_user_data.h"

#include "core/files/paths.h"
#include "core/files/text_files.h"
#include "core/text/string_helpers.h"
#include "core/text/value_text.h"
#include "genetics/rules/genetics_configuration.h"
#include "genetics/rules/genetics_files.h"
#include "genetics/rules/genetics_tables.h"
#include "genetics/rules/rules_section.h"
#include "platform/collections/containers.h"

#include <cstdio>

namespace {

const char kDataFileName[] = "Genetics.Dat";

template <typename T> int IndexOf(const std::vector<T>& values, T value)
{
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i] == value)
            return int(i);
    return -1;
}

// Both vectors must stay the same length, with a number and its value at the same index.
// Overwriting a known number keeps it unique, so when a file names an allele twice the later line
// wins.
void SetValue(std::vector<UINT>& numbers, std::vector<double>& values, UINT number, double value)
{
    const int at = IndexOf(numbers, number);
    if (at >= 0) {
        values[std::size_t(at)] = value;
        return;
    }
    numbers.push_back(number);
    values.push_back(value);
}

// Erasing the same index from both vectors keeps the remaining pairs together. A number that is
// not there is ignored.
void RemoveValue(std::vector<UINT>& numbers, std::vector<double>& values, UINT number)
{
    const int at = IndexOf(numbers, number);
    if (at < 0)
        return;
    numbers.erase(numbers.begin() + at);
    values.erase(values.begin() + at);
}

} // namespace

bool IsAcceptedPercentage(double percent)
{
    // The margin lets a rounded value such as 100.000004 through, while 100.00001 is refused.
    // Not-a-number fails both comparisons and is refused too.
    return percent > -0.000005 && percent < 100.000005;
}

void CGeneticsUserData::Reset()
{
    m_alleles.clear();
    m_distributions.clear();
    m_polygenes.clear();
    m_defaults.clear();
}

void CGeneticsUserData::Load(const CGeneticsConfiguration& configuration)
{
    // Clearing first means that a file that cannot be read leaves an empty record, not the values
    // of an earlier load.
    Reset();
    CStringArray lines;
    CString error;
    if (!ReadTextFileLines(lines, GetGeneticsReadPath(kDataFileName), 0, 2048, TRUE, &error))
        return;
    LoadLines(configuration, lines);
}

void CGeneticsUserData::LoadLines(const CGeneticsConfiguration& configuration, const CStringArray& lines)
{
    Reset();
    for (int i = 0; i < lines.GetSize(); ++i) {
        CString line = lines[i];
        line.Trim();
        if (line.IsEmpty() || line[0] == '#')
            continue;
        CStringArray words;
        SplitString(line, words, " \t", 0);
        // A name or number containing a blank would give more than three words, and such a line is
        // dropped whole.
        if (words.GetSize() != 3)
            continue;
        double number = 0;
        if (words[0].CompareNoCase("alleledistribution") == 0) {
            for (int s = 0; s < configuration.GetSectionCount(); ++s) {
                const CGeneRulesSection& section = *configuration.GetSection(s);
                UINT symbol = 0;
                // An empty text from LookupSymbol means success. The options are 0, so none of the
                // special symbols is asked for as an allele here.
                if (!section.LookupSymbol(words[1], 0, &symbol).IsEmpty())
                    continue;
                const CGeneDefinition* gene = section.GetGene(section.GetSymbolGene(symbol));
                if (!gene || gene->m_bPolygene)
                    continue;
                // The file holds percentages and the record fractions: "25" is stored as 0.25, and
                // MakeLines multiplies by 100 again.
                if (TextToDouble(words[2], &number) && IsAcceptedPercentage(number))
                    SetAlleleDistribution(symbol, number / 100);
                // The first section that knows the word as an allele of an ordinary gene settles
                // the line. The search ends there even when the number was refused, so no later
                // section is tried.
                break;
            }
        } else if (words[0].CompareNoCase("polygenedefault") == 0) {
            for (int s = 0; s < configuration.GetSectionCount(); ++s) {
                const CGeneRulesSection& section = *configuration.GetSection(s);
                // Gene numbers start at 1, so an index of 0 or below counts as not found and the
                // next section is tried.
                const int index = section.FindGene(words[1]);
                const CGeneDefinition* gene = index > 0 ? section.GetGene(index) : nullptr;
                if (!gene || !gene->m_bPolygene)
                    continue;
                if (TextToDouble(words[2], &number))
                    SetPolygeneDefault(UINT(index), number);
                break;
            }
        }
    }
}

void CGeneticsUserData::MakeLines(const CGeneticsConfiguration& configuration, CStringArray& lines) const
{
    lines.RemoveAll();
    // The first section whose symbol table reaches the number supplies the name, and the break
    // after it gives at most one line per value. A value whose name is empty there is left out of
    // the lines.
    for (std::size_t i = 0; i < m_alleles.size(); ++i)
        for (int s = 0; s < configuration.GetSectionCount(); ++s) {
            const CGeneRulesSection& section = *configuration.GetSection(s);
            if (m_alleles[i] >= UINT(section.m_symbolNames.GetSize()))
                continue;
            const CString name = section.GetSymbolName(m_alleles[i]);
            if (!name.IsEmpty())
                lines.Add(GeneticsMessage("alleledistribution %s %s", name.GetString(),
                                          FormatDoubleTrimmed(m_distributions[i] * 100, 0).GetString()));
            break;
        }
    for (std::size_t i = 0; i < m_polygenes.size(); ++i)
        for (int s = 0; s < configuration.GetSectionCount(); ++s) {
            const CGeneRulesSection& section = *configuration.GetSection(s);
            if (m_polygenes[i] >= UINT(section.m_geneNames.GetSize()))
                continue;
            const CString name = section.GetGeneName(int(m_polygenes[i]));
            if (!name.IsEmpty())
                lines.Add(GeneticsMessage("polygenedefault %s %s", name.GetString(),
                                          FormatDoubleTrimmed(m_defaults[i], 0).GetString()));
            break;
        }
}

bool CGeneticsUserData::Save(const CGeneticsConfiguration& configuration) const
{
    CStringArray lines;
    MakeLines(configuration, lines);
    const CString path = GetGeneticsWritePath(kDataFileName);
    // An empty record leaves no file behind instead of writing an empty one.
    if (lines.GetSize() == 0) {
        std::remove(path.GetString());
        return true;
    }
    return WriteTextFileLines(lines, path, 0, nullptr);
}

// Works in two passes for each section: first it withdraws the user marks, then it sets those of
// this record. Without the first pass, a value removed from the record would stay in force in the
// configuration.
void CGeneticsUserData::Apply(CGeneticsConfiguration& configuration) const
{
    for (int s = 0; s < configuration.GetSectionCount(); ++s) {
        CGeneRulesSection& section = *configuration.GetSection(s);
        for (int g = 1; g <= section.GetGeneCount(); ++g) {
            CGeneDefinition* gene = section.GetGene(g);
            if (!gene)
                continue;
            if (gene->m_bPolygene) {
                gene->m_bUserDefaultSet = FALSE;
                continue;
            }
            // Only the mark is cleared; the old number stays in m_symbolUserDistributions, so the
            // mark has to be tested before that number is used.
            for (UINT symbol : gene->m_alleles)
                if (symbol < section.m_symbolUserDistributionSet.size())
                    section.m_symbolUserDistributionSet[symbol] = 0;
        }
        for (std::size_t i = 0; i < m_alleles.size(); ++i) {
            const UINT symbol = m_alleles[i];
            // The same symbol numbers are offered to every section, and tables may differ in
            // length. Both vectors are checked because both are written.
            if (symbol < section.m_symbolUserDistributionSet.size() && symbol < section.m_symbolUserDistributions.size()) {
                section.m_symbolUserDistributionSet[symbol] = 1;
                section.m_symbolUserDistributions[symbol] = m_distributions[i];
            }
        }
        for (std::size_t i = 0; i < m_polygenes.size(); ++i) {
            const int index = int(m_polygenes[i]);
            if (index < 1 || index > section.GetGeneCount())
                continue;
            CGeneDefinition* gene = section.GetGene(index);
            // The number may belong to an ordinary gene in this section, which must not receive a
            // polygene default.
            if (gene && gene->m_bPolygene) {
                gene->m_bUserDefaultSet = TRUE;
                gene->m_dUserDefault = m_defaults[i];
            }
        }
    }
}

// Returns FALSE and leaves fraction unchanged when the breeder has set nothing for the symbol, so
// a caller can preload its own default.
BOOL CGeneticsUserData::GetAlleleDistribution(UINT symbol, double& fraction) const
{
    const int at = IndexOf(m_alleles, symbol);
    if (at < 0)
        return FALSE;
    fraction = m_distributions[std::size_t(at)];
    return TRUE;
}

BOOL CGeneticsUserData::GetPolygeneDefault(UINT gene, double& value) const
{
    const int at = IndexOf(m_polygenes, gene);
    if (at < 0)
        return FALSE;
    value = m_defaults[std::size_t(at)];
    return TRUE;
}

// Takes a fraction, not a percentage, and checks no range; LoadLines tests the percentage before
// it calls this.
void CGeneticsUserData::SetAlleleDistribution(UINT symbol, double fraction)
{
    SetValue(m_alleles, m_distributions, symbol, fraction);
}

void CGeneticsUserData::SetPolygeneDefault(UINT gene, double value)
{
    SetValue(m_polygenes, m_defaults, gene, value);
}

void CGeneticsUserData::RemoveAlleleDistribution(UINT symbol)
{
    RemoveValue(m_alleles, m_distributions, symbol);
}

void CGeneticsUserData::RemovePolygeneDefault(UINT gene)
{
    RemoveValue(m_polygenes, m_defaults, gene);
}
