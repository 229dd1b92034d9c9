/*
 * Turns the parameter text of a gene statement into a definition, and converts the polygene
 * entries of genotypes from and to text. ParseParameters picks one of two readers, and both finish
 * in DefineSymbols, where the section registers the names and hands back the symbol codes kept in
 * m_alleles. For a polygene, symbol k stands for the interval between bounds k and k + 1, and both
 * the reading and the writing of entries rely on that pairing. Errors travel as texts, an empty
 * one meaning success.
 */
#include "genetics/rules/gene_definition.h"

#include "core/text/string_helpers.h"
#include "core/text/value_text.h"
#include "genetics/rules/allele_pairs.h"
#include "genetics/rules/genetics_tables.h"
#include "genetics/rules/genotype_text.h"
#include "genetics/rules/rules_section.h"

#include <cmath>

namespace {

constexpr int kMaxPlaces = 10;

// The smallest difference between two values at that precision: 2 places give 0.01, and 0 or fewer
// give 1.
double StepOfPlaces(int places)
{
    return places <= 0 ? 1.0 : std::pow(10.0, -places);
}

// The places a polygene entry carries in its flags (never negative, at most 10).
int EntryPlaces(int places)
{
    return places < 0 ? 0 : places > kMaxPlaces ? kMaxPlaces : places;
}

CString FormatPlaces(double value, int places)
{
    return FormatDoubleTrimmed(value, places <= 0 ? 0 : -places);
}

} // namespace

int CGeneDefinition::GetRangeCount() const
{
    // Every range symbol has a lower and an upper bound.
    const int symbols = static_cast<int>(m_alleles.size());
    // The cast precedes the subtraction, so an empty vector gives -1 here and a count of 0 below.
    // Taking the smaller count keeps each k under the result valid in both m_alleles and
    // m_rangeBounds.
    const int bounded = static_cast<int>(m_rangeBounds.size()) - 1;
    return symbols < bounded ? symbols : (bounded > 0 ? bounded : 0);
}

// k must lie from 0 to GetRangeCount() - 1, as it is not checked. Bounds 0, 10, 20 with one
// decimal place give 0 to 9.9 and 10 to 20, so a shared bound belongs to the upper range alone.
void CGeneDefinition::GetRangeInterval(int k, double& low, double& high) const
{
    low = m_rangeBounds[std::size_t(k)];
    high = m_rangeBounds[std::size_t(k) + 1];
    if (k + 1 < GetRangeCount())
        high -= m_dStep;
}

double CGeneDefinition::GetRangeMidpoint(int k) const
{
    // Works on the full bounds, without the step that GetRangeInterval takes off: bounds 0 and 10
    // give 5, not 4.95.
    return (m_rangeBounds[std::size_t(k)] + m_rangeBounds[std::size_t(k) + 1]) / 2;
}

// Expects a definition not parsed before, with m_bPolygene and m_nIndex already set: symbols and
// range bounds are appended to those it holds, and the symbols are registered under m_nIndex.
CString CGeneDefinition::ParseParameters(CGeneRulesSection& section, const char* text)
{
    return m_bPolygene ? ParsePolygeneParameters(section, text) : ParseGeneParameters(section, text);
}

// Each item is an allele name, optionally followed by a colon and a percentage. names,
// distributions and given run in parallel, one element per item.
CString CGeneDefinition::ParseGeneParameters(CGeneRulesSection& section, const char* text)
{
    CStringArray items;
    SplitString(text ? text : "", items, ",", SPLIT_TRIM);
    CStringArray names;
    std::vector<double> distributions;
    std::vector<bool> given;
    double sum = 0;
    int missing = 0;
    for (int i = 0; i < items.GetSize(); ++i) {
        CString name = items[i];
        double fraction = 0;
        bool has = false;
        const int colon = name.Find(':');
        if (colon >= 0) {
            CString distribution = name.Mid(colon + 1);
            distribution.Trim();
            name = name.Left(colon);
            name.Trim();
            // A "-" counts as no distribution given, just like a missing colon, so the allele
            // takes a share of the remainder.
            if (distribution != "-") {
                if (!distribution.IsEmpty() && distribution[distribution.GetLength() - 1] == '%')
                    distribution = distribution.Left(distribution.GetLength() - 1);
                double percentage = 0;
                // The limits apply to the percentage as written; from here on the distribution is
                // a fraction, so 60% is kept as 0.6.
                if (!ReadGeneticsNumber(distribution, &percentage) || AlmostLess(percentage, 0, 5) ||
                    AlmostGreater(percentage, 100, 5))
                    return GeneticsMessage("invalid allele distribution '%s' - valid percentage expected",
                                           distribution.GetString());
                fraction = percentage / 100;
                has = true;
            }
        }
        names.Add(name);
        distributions.push_back(fraction);
        given.push_back(has);
        if (has)
            sum += fraction;
        else
            ++missing;
    }
    if (AlmostGreater(sum, 1, 5))
        return "combined allele distribution exceeds 100";
    if (missing > 0) {
        // Alleles without a distribution share what is left equally: for "A:60,a,b" the sum is 0.6
        // and two are missing, so a and b get (1 - 0.6) / 2 = 0.2 each.
        for (std::size_t i = 0; i < distributions.size(); ++i)
            if (!given[i])
                distributions[i] = (1 - sum) / missing;
    } else if (!AlmostEqual(sum, 1, 5)) {
        return "combined allele distribution should equal 100";
    }
    return DefineSymbols(section, names, distributions);
}

// The parameters may come in any order: the step is applied to the ranges only when an interval is
// asked for, and the range symbols are defined after the loop.
CString CGeneDefinition::ParsePolygeneParameters(CGeneRulesSection& section, const char* text)
{
    CStringArray items;
    SplitString(text ? text : "", items, " ;", 0);
    if (items.IsEmpty())
        return "no parameters given";
    m_nPlaces = 0;
    m_dStep = 1.0;
    m_dDefault = 0;
    m_bUserDefaultSet = FALSE;
    m_dUserDefault = 0;
    CStringArray names;
    for (int i = 0; i < items.GetSize(); ++i) {
        const CString& item = items[i];
        const int equals = item.Find('=');
        CString name = equals >= 0 ? item.Left(equals) : CString();
        CString value = equals >= 0 ? item.Mid(equals + 1) : CString();
        name.Trim();
        value.Trim();
        // Every parameter is a name, "=" and a value; a parameter that is not is reported,
        // never dropped with what follows it.
        if (equals < 0 || name.IsEmpty())
            return GeneticsMessage("polygene parameter '%s' should be given as name=value", item.GetString());
        if (value.IsEmpty())
            return GeneticsMessage("missing value for polygene parameter '%s'", name.GetString());
        if (name.CompareNoCase("places") == 0) {
            int places = 0;
            if (!TextToInt32(value, &places))
                return GeneticsMessage("invalid number of decimal places '%s' - whole number expected",
                                       value.GetString());
            // The step must follow the places, since GetRangeInterval subtracts it to close a
            // range below the next bound.
            m_nPlaces = places > kMaxPlaces ? kMaxPlaces : places;
            m_dStep = StepOfPlaces(m_nPlaces);
        } else if (name.CompareNoCase("default") == 0) {
            double number = 0;
            if (!ReadGeneticsNumber(value, &number))
                return GeneticsMessage("invalid default value '%s' - number expected", value.GetString());
            m_dDefault = number;
        } else if (name.CompareNoCase("ranges") == 0) {
            CStringArray parts;
            SplitString(value, parts, ",", SPLIT_TRIM);
            if (parts.IsEmpty())
                return "insufficient data given for the ranges parameter";
            // One starting bound plus a symbol and an upper bound per range always makes an odd
            // count.
            if (parts.GetSize() % 2 == 0)
                return "an odd number of argument for the ranges parameter are expected";
            double bound = 0;
            if (!ReadGeneticsNumber(parts[0], &bound))
                return GeneticsMessage("syntax error in starting value '%s' for ranges parameter",
                                       parts[0].GetString());
            m_rangeBounds.push_back(bound);
            // For "0,Small,10,Large,20" the bounds become 0, 10, 20 and the names Small, Large,
            // each name standing between its own two bounds.
            for (int k = 1; k + 1 < parts.GetSize(); k += 2) {
                names.Add(parts[k]);
                double next = 0;
                if (!ReadGeneticsNumber(parts[k + 1], &next))
                    return GeneticsMessage("syntax error in value '%s' for ranges parameter", parts[k + 1].GetString());
                // Bounds must rise strictly, so an equal one is refused as well; the negated form
                // also refuses a value that does not compare, such as a NaN.
                if (!(next > m_rangeBounds.back()))
                    return "ranges contain overlapping values";
                m_rangeBounds.push_back(next);
            }
        } else {
            return GeneticsMessage("unrecognised parameter '%s'", name.GetString());
        }
    }
    // Range symbols carry no distribution, so each gets 0. A polygene without ranges passes an
    // empty list, which DefineSymbols accepts.
    return DefineSymbols(section, names, std::vector<double>(std::size_t(names.GetSize()), 0.0));
}

CString CGeneDefinition::DefineSymbols(CGeneRulesSection& section, CStringArray& names,
                                       const std::vector<double>& distributions)
{
    if (!m_bPolygene && names.GetSize() < 2)
        return "insufficient alleles given";
    const int count = names.GetSize();
    // The clean-up serves as a test: if it shortens the list, a name was empty or repeated and the
    // gene is refused. Going on with a shorter list would also pair names with the wrong
    // distributions.
    RemoveEmptyStrings(&names);
    RemoveDuplicateStrings(&names, TRUE);
    if (names.GetSize() != count)
        return m_bPolygene ? "duplicate range symbols seen" : "duplicate alleles seen";
    for (int i = 0; i < names.GetSize(); ++i)
        if (!IsValidGeneticsName(names[i]))
            return m_bPolygene ? "invalid range symbols(s)" : "invalid allele name(s)";
    for (int i = 0; i < names.GetSize(); ++i) {
        UINT symbol = 0;
        // A failure here leaves the symbols defined so far in the section and in m_alleles, so the
        // definition is then incomplete.
        const CString error = section.DefineSymbol(names[i], m_nIndex, distributions[std::size_t(i)], &symbol);
        if (!error.IsEmpty())
            return error;
        // The order of the names is kept, which for a polygene ties symbol k to range k.
        m_alleles.push_back(symbol);
    }
    return CString();
}

CString CGeneDefinition::GetDefaultsText(const CGeneRulesSection& section) const
{
    // The breeder's own default takes precedence over the one from the gene statement.
    if (m_bPolygene)
        return FormatDoubleTrimmed(m_bUserDefaultSet ? m_dUserDefault : m_dDefault, 0);
    CString text;
    for (std::size_t i = 0; i < m_alleles.size(); ++i) {
        if (i > 0)
            text += ' ';
        text += section.GetSymbolName(m_alleles[i]);
        text += '=';
        text += FormatProbabilityText(section.GetSymbolDistribution(m_alleles[i]), 2);
    }
    return text;
}

void InitPolygeneEntry(CAllelePair& entry, UINT gene, int places)
{
    entry = CAllelePair();
    entry.gene = gene;
    // The places sit above the four low bits: 2 places give 2 * 16 + 3 = 35, and PairPlaces gets
    // them back by shifting right by 4. A negative number must not get here, as it would wrap into
    // a huge unsigned value.
    entry.flags = UINT(EntryPlaces(places)) * 16 + (PAIR_SET | PAIR_VALUE);
}

void SetPolygeneValue(CAllelePair& entry, double value)
{
    // Clearing both bits first keeps an entry either a value or a range, while PAIR_SET and the
    // places stay as they were.
    entry.flags = (entry.flags & ~UINT(PAIR_VALUE | PAIR_RANGE)) | PAIR_VALUE;
    entry.low = value;
}

void SetPolygeneRange(CAllelePair& entry, double low, double high)
{
    entry.flags = (entry.flags & ~UINT(PAIR_VALUE | PAIR_RANGE)) | PAIR_RANGE;
    entry.low = low;
    entry.high = high;
}

CString ParsePolygeneValue(CAllelePair& entry, const CGeneRulesSection& section, const char* item, BOOL rangesPermitted)
{
    const CString text(item ? item : "");
    UINT symbol = 0;
    // The whole item is tried as a symbol first, and a failed lookup is no error: the item is then
    // read as name=value below.
    if (section.LookupSymbol(text, 0, &symbol).IsEmpty()) {
        int gene = 0;
        const CString check = section.ValidateRangeSymbol(symbol, &gene);
        if (!check.IsEmpty())
            return GeneticsMessage("%s - %s", text.GetString(), check.GetString());
        const CGeneDefinition* definition = section.GetGene(gene);
        int k = 0;
        // Finds the position of the symbol among the alleles, which is also the index of its
        // range. The search stops at GetRangeCount(), so a symbol without both bounds is refused.
        while (k < definition->GetRangeCount() && definition->m_alleles[std::size_t(k)] != symbol)
            ++k;
        if (k >= definition->GetRangeCount())
            return GeneticsMessage("%s - %s", text.GetString(), "invalid range symbol");
        InitPolygeneEntry(entry, UINT(gene), definition->m_nPlaces);
        // Where only a single value will do, the range symbol stands for its midpoint: with bounds
        // 0 and 10 it is read as 5.
        if (rangesPermitted) {
            double low = 0, high = 0;
            definition->GetRangeInterval(k, low, high);
            SetPolygeneRange(entry, low, high);
        } else {
            SetPolygeneValue(entry, definition->GetRangeMidpoint(k));
        }
        return CString();
    }
    const int equals = text.Find('=');
    if (equals < 0)
        return "cannot determine polygene value";
    CString name = text.Left(equals);
    CString value = text.Mid(equals + 1);
    name.Trim();
    value.Trim();
    if (name.IsEmpty())
        return "missing polygene name";
    if (value.IsEmpty())
        return "missing polygene value/range";
    const int gene = section.FindGene(name);
    if (gene == 0)
        return GeneticsMessage("unknown polygene '%s'", name.GetString());
    const CGeneDefinition* definition = section.GetGene(gene);
    if (!definition->m_bPolygene)
        return GeneticsMessage("gene '%s' is not a polygene", name.GetString());
    // From here on a failed return leaves entry naming the polygene with the value 0, so callers
    // must go by the error text.
    InitPolygeneEntry(entry, UINT(gene), definition->m_nPlaces);
    // A "-" after the first character separates the bounds of a range; a leading one is a
    // minus sign.
    const int dash = value.Find('-', 1);
    // For "-5-10" the dash found is the second one, giving -5 and 10; "-5" has none after its
    // first character and is read as a plain value.
    if (dash < 0) {
        double number = 0;
        if (!ReadGeneticsNumber(value, &number))
            return GeneticsMessage("invalid value '%s' for polygene '%s'", value.GetString(), name.GetString());
        SetPolygeneValue(entry, number);
        return CString();
    }
    if (!rangesPermitted)
        return GeneticsMessage("value '%s' for polygene '%s' is a range but has been used where a range is not "
                               "permitted",
                               value.GetString(), name.GetString());
    CString lowText = value.Left(dash);
    CString highText = value.Mid(dash + 1);
    lowText.Trim();
    highText.Trim();
    double low = 0, high = 0;
    if (!ReadGeneticsNumber(lowText, &low))
        return GeneticsMessage("invalid lower bound '%s' in range for polygene '%s'", lowText.GetString(),
                               name.GetString());
    if (!ReadGeneticsNumber(highText, &high))
        return GeneticsMessage("invalid upper bound '%s' in range for polygene '%s'", highText.GetString(),
                               name.GetString());
    // The bounds are compared at the polygene's own decimal places, not as exact doubles.
    if (AlmostGreater(low, high, definition->m_nPlaces))
        return GeneticsMessage("lower bound '%s' is not less than upper bound '%s' for polygene '%s' (to %d decimal "
                               "place(s))",
                               lowText.GetString(), highText.GetString(), name.GetString(), definition->m_nPlaces);
    SetPolygeneRange(entry, low, high);
    return CString();
}

// Writes a range symbol where one fits the entry and the bits allow it, otherwise the number or
// the two bounds. A symbol goes out without the polygene's name, since ParsePolygeneValue finds
// the polygene from the symbol alone.
CString FormatPolygeneEntry(const CAllelePair& entry, const CGeneRulesSection& section, int formatBits)
{
    const CGeneDefinition* definition = section.GetGene(int(entry.gene));
    if (!definition)
        return CString();
    // The places come from the definition, not from the entry's flags, which hold a limited copy.
    const int places = definition->m_nPlaces;
    const CString prefix = (formatBits & FORMAT_NO_NAME) ? CString() : section.GetGeneName(int(entry.gene)) + "=";
    const bool range = (entry.flags & PAIR_RANGE) != 0;
    if (!range || (formatBits & FORMAT_MIDPOINT)) {
        const double value = PairMidValue(entry);
        // A value equal to a range's midpoint is written as that range's symbol: with bounds 0 and
        // 10, a value of 5 appears as the symbol, the reverse of reading it where ranges are not
        // permitted.
        if (!(formatBits & FORMAT_NO_RANGE_SYMBOL))
            for (int k = 0; k < definition->GetRangeCount(); ++k)
                if (AlmostEqual(definition->GetRangeMidpoint(k), value, places))
                    return section.GetSymbolName(definition->m_alleles[std::size_t(k)]);
        return prefix + FormatPlaces(value, places);
    }
    if (!(formatBits & FORMAT_NO_RANGE_SYMBOL)) {
        // The entry is compared with the interval as GetRangeInterval gives it, one step short of
        // the next bound. With bounds 0, 10, 20 and one place, 0 to 9.9 becomes the first symbol,
        // whether it was typed as a symbol or as numbers.
        for (int k = 0; k < definition->GetRangeCount(); ++k) {
            double low = 0, high = 0;
            definition->GetRangeInterval(k, low, high);
            if (AlmostEqual(low, entry.low, places) && AlmostEqual(high, entry.high, places))
                return section.GetSymbolName(definition->m_alleles[std::size_t(k)]);
        }
    }
    return prefix + FormatPlaces(entry.low, places) + "-" + FormatPlaces(entry.high, places);
}
