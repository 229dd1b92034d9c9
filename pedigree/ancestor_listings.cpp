// The listings of the common ancestors and of all ancestors, and the ancestors analysis
// with its table, built from a loaded collection.
#include "pedigree/ancestor_listings.h"

#include "core/text/generation_names.h"
#include "pedigree/coefficient_fields.h"
#include "platform/base/cstring.h"
#include "values/terms_service.h"
#include "values/text/text_functions.h"

#include <algorithm>
#include <string>

namespace {

// Has to stay equal to the sex-linked kind in CAncestorEntry::Compare.
constexpr int kSortSexLinked = 5;
constexpr int kFieldDateOfBirth = 30;
constexpr int kFieldDateOfDeath = 31;

// The long singular parent word of a depth: "Parent", "Grandparent", "Great Grandparent".
CString GenerationName(int depth)
{
    return GenerationWord(depth, GENWORD_LONG);
}

CString Terms(const char* text)
{
    return ExpandedTerms(text);
}

// Column codes of the analysis table.
enum Column {
    // The order here does not decide the order on the page; FormatAncestorsAnalysis builds its own
    // list of columns.
    ColName,
    ColCount,
    ColHom,
    ColBlood,
    ColSexLink,
    ColGenotype,
    ColFirst,
    ColWhere,
    ColInbreed,
    ColSex,
    ColBreed,
    ColTemplate,
};

} // namespace

int64_t TheoreticalAncestorPositions(int generations)
{
    if (generations < 1)
        return 0;
    generations = std::min(generations, 62);
    // Sums 2 + 4 + ... over the generations: three generations give 16 - 2 = 14, that is 2 + 4 +
    // 8.
    return (int64_t(1) << (generations + 1)) - 2;
}

// The first pass finds the widest cell of each column and adds two spaces; later passes size the
// buffer and fill it. Rows may differ in length, as a short row simply ends early. For cells of 4
// and 2 characters the column is 6 wide, and the shorter cell gets 4 spaces.
CString FormatTextColumns(const std::vector<std::vector<CString>>& rows)
{
    std::vector<int> widths;
    for (const auto& row : rows) {
        if (widths.size() < row.size())
            widths.resize(row.size(), 0);
        for (size_t c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], row[c].GetLength() + 2);
    }
    // Laid out in one buffer of the final size: a listing has thousands of cells.
    size_t size = 0;
    for (const auto& row : rows) {
        for (size_t c = 0; c < row.size(); ++c)
            size += size_t(widths[c]);
        // One more for the line end.
        ++size;
    }
    std::string out;
    out.reserve(size);
    for (const auto& row : rows) {
        for (size_t c = 0; c < row.size(); ++c) {
            // Protection keeps one character for one, so the widths still hold.
            const CString& cell = row[c];
            if (HasMarkupCharacters(cell.GetString()))
                out += ProtectMarkupText(cell).GetString();
            else
                out.append(cell.GetString(), size_t(cell.GetLength()));
            // The width is at least the cell's length plus 2, so this count cannot turn negative.
            out.append(size_t(widths[c] - cell.GetLength()), ' ');
        }
        out += '\n';
    }
    return CString(out.data(), int(out.size()));
}

void CAncestorCollection::FormatCommonAncestors(CString& out, int generations, int sort, const char* templ,
                                                CAncestorDetails& details)
{
    FormatListing(out, TRUE, generations, sort, templ, details);
}

void CAncestorCollection::FormatAllAncestors(CString& out, int generations, int sort, const char* templ,
                                             CAncestorDetails& details)
{
    FormatListing(out, FALSE, generations, sort, templ, details);
}

void CAncestorCollection::FormatListing(CString& out, BOOL common, int generations, int sort, const char* templ,
                                        CAncestorDetails& details)
{
    if (sort == kSortSexLinked) {
        // Without genetics there is nothing to sort by, so the explanation replaces the whole
        // listing before any walk is made.
        const CString unavailable = details.GeneticsUnavailableText();
        if (!unavailable.IsEmpty()) {
            out = unavailable;
            return;
        }
    }
    CAncestorEntryList list;
    if (common)
        CollectCommonAncestors(m_subject, m_sire, m_dam, generations, list, sort);
    else
        CollectAllAncestors(m_subject, m_sire, m_dam, generations, 2, 2, list, sort);
    FormatAncestorEntries(out, list, templ, details);
}

// Prints a heading line per ancestor and below it a line per occurrence. The closest depth comes
// from ComputeTotals, so the entries must have been totalled, as those from MoveEntries are. An
// empty list gives the translated word for none instead of an empty text.
void CAncestorCollection::FormatAncestorEntries(CString& out, const CAncestorEntryList& list, const char* templ,
                                                CAncestorDetails& details)
{
    out.Empty();
    if (list.empty()) {
        out = Terms("~None~");
        return;
    }
    // Expanded once before the loop, since these words recur on the lines of every entry.
    const CString father = Terms("~Father~");
    const CString mother = Terms("~Mother~");
    const CString side = Terms("~Side~");
    const CString closestAs = Terms("~closestas~");
    const bool hasTemplate = templ && *templ;
    for (size_t i = 0; i < list.size(); ++i) {
        const CAncestorEntry& entry = *list[i];
        const DWORD n = entry.m_ancestor;
        // The title highlight style is markup by design; the name is the record's text.
        const CString name = "{k+}" + details.TitleHighlightMarkup(n) +
                             ProtectMarkupText(details.ShortTitledName(n)) + "{k-}";
        // The blank line goes before each entry but the first, so the text does not end with one.
        if (i > 0)
            out += "\n\n";
        const int occurrences = entry.GetOccurrences();
        // The temporaries behind the GetString calls live until the end of this statement, so
        // their pointers hold during the formatting.
        out.AppendFormat("%s, %d %s, %s %s", name.GetString(), occurrences,
                         Terms(occurrences < 2 ? "~occurrence~" : "~occurrences~").GetString(),
                         closestAs.GetString(), GenerationName(entry.m_nClosestDepth).GetString());
        if (hasTemplate) {
            const CString extra = details.ExpandTemplate(n, templ);
            if (!extra.IsEmpty())
                out += ", " + extra;
        }
        // The sire's half first, then the dam's, each in walk order.
        for (int h = 1; h >= 0; --h)
            for (int depth : entry.m_depths[h])
                out += "\n  " + (h ? father : mother) + " " + side + " " + GenerationName(depth);
    }
}

// Collects all ancestors in one walk, adds homozygosity to those on both sides, then prints the
// subject's data, two summary lines and the table. The same entry objects serve the common list
// and the table, so what AddHomozygosity writes appears in the rows without copying.
void CAncestorCollection::FormatAncestorsAnalysis(CString& out, int generations, int sex, int mode, int sort,
                                                  const char* templ, CAncestorDetails& details)
{
    out.Empty();
    const CString unavailable = details.GeneticsUnavailableText();
    const bool genetics = unavailable.IsEmpty();
    if (sort == kSortSexLinked && !genetics) {
        out = unavailable;
        return;
    }
    // Keeps N usable as an array size and shift count; with 0 the walk visits nobody and the table
    // consists of its header alone.
    const int N = std::clamp(generations, 0, kMaxGenerations);
    CAncestorEntryList all;
    CollectAllAncestors(m_subject, m_sire, m_dam, N, sex, mode, all, sort);
    // The common ancestors are those met on both sides, with the occurrences the walk
    // just recorded: no second and third walk of the pedigree to find them again.
    std::vector<CAncestorEntry*> common;
    // The same lower limit as in ComputeHomozygosity; for a single generation the common count is
    // printed as 0.
    if (N >= 2) {
        for (const auto& a : all)
            if (!a->m_depths[0].empty() && !a->m_depths[1].empty())
                common.push_back(a.get());
        // AddHomozygosity depends on closest-first order, whatever order was asked for the table.
        // Sorting the separate pointer list leaves the table's own order alone.
        std::sort(common.begin(), common.end(), [](const CAncestorEntry* x, const CAncestorEntry* y) {
            return CAncestorEntry::Compare(*x, *y, 1) < 0;
        });
        AddHomozygosity(common, N);
    }
    // The first sort by homozygosity ran while the values were still 0. The pointers in common
    // survive this one, because only the owning pointers change places.
    if (sort == 2)
        SortAncestorEntries(all, 2);

    // Occurrences per generation over both halves.
    std::vector<int64_t> counts(size_t(std::max(N, 0)), 0);
    int64_t found = 0;
    for (const auto& a : all)
        for (int h = 0; h < 2; ++h)
            for (int depth : a->m_depths[h])
                if (depth >= 0 && depth < N) {
                    ++counts[size_t(depth)];
                    ++found;
                }
    // Both start at N and take the index of the first generation that fails their test. With N = 4
    // and counts 2, 4, 5, 0, full becomes 2, because 5 is not 8, and reached becomes 3. If no
    // generation fails, N stands.
    int reached = N, full = N;
    for (int g = 0; g < N; ++g) {
        if (counts[size_t(g)] == 0 && reached == N)
            reached = g;
        if (counts[size_t(g)] != (int64_t(1) << (g + 1)) && full == N)
            full = g;
    }

    // A prospective mating has no subject record, so this block is left out for it; empty values
    // leave out their line as well.
    if (m_subject != kNoRecord) {
        const CString born = details.DateText(m_subject, kFieldDateOfBirth);
        if (!born.IsEmpty())
            out += Terms("~DateOfBirth~") + ": " + born + "\n";
        const CString died = details.DateText(m_subject, kFieldDateOfDeath);
        if (!died.IsEmpty())
            out += Terms("~DateOfDeath~") + ": " + died + "\n";
        if (genetics) {
            const CString genotype = details.GenotypeText(m_subject);
            if (!genotype.IsEmpty())
                out += Terms("~Genotype~") + ": " + ProtectMarkupText(genotype) + "\n";
        }
        out += "\n";
    }
    // The casts match the 64-bit values to %lld, whatever type int64_t is on the platform.
    out.AppendFormat("%lld %s, %d %s, %d %s, %s %lld\n", static_cast<long long>(found),
                     Terms("~ancestorsfound~").GetString(), int(all.size()), Terms("~unique~").GetString(),
                     int(common.size()), Terms("~common~").GetString(), Terms("~theoreticalmaximum~").GetString(),
                     static_cast<long long>(TheoreticalAncestorPositions(N)));
    out.AppendFormat("%d %s, %s %d %s\n", full, Terms("~generationswerefull~").GetString(),
                     Terms("~mostdistantancestorfoundat~").GetString(), reached,
                     Terms("~generations~").GetString());
    out += "\n";

    // The columns: the sort's first, then the rest in their fixed order.
    const bool sexLinked = genetics && sex != 2 && mode != 2;
    // Indexed by sort kind, so its order has to follow the kinds in CAncestorEntry::Compare. A
    // kind outside 0 to 5 puts the name first.
    const Column byKind[] = {ColName, ColFirst, ColHom, ColBlood, ColCount, sexLinked ? ColSexLink : ColName};
    const Column first = (sort >= 0 && sort <= 5) ? byKind[sort] : ColName;
    std::vector<Column> columns{first};
    if (first != ColName)
        columns.push_back(ColName);
    columns.push_back(ColSex);
    // The sort's column already stands at the front and is skipped here, so it does not appear
    // twice.
    for (Column c : {ColCount, ColHom, ColBlood, ColInbreed, ColFirst, ColWhere})
        if (c != first)
            columns.push_back(c);
    if (sexLinked && first != ColSexLink)
        columns.push_back(ColSexLink);
    if (genetics)
        columns.push_back(ColGenotype);
    columns.push_back(ColBreed);
    const bool hasTemplate = templ && *templ;
    if (hasTemplate)
        columns.push_back(ColTemplate);

    // The letters come from the expanded terms, so they follow the wording in use.
    const CString motherLetter = Terms("~Mother~").Left(1);
    const CString fatherLetter = Terms("~Father~").Left(1);
    auto header = [&](Column c) -> CString {
        switch (c) {
        case ColName: return Terms("~Name~");
        case ColCount: return Terms("~Count~");
        case ColHom: return Terms("~HomPercent~%");
        case ColBlood: return Terms("~Blood~%");
        case ColSexLink: return Terms("~SexLinkPercent~%");
        case ColGenotype: return Terms("~Genotype~");
        case ColFirst: return Terms("~First~");
        case ColWhere: return Terms("~Where~");
        case ColInbreed: return Terms("~InbreedPercent~%");
        case ColSex: return Terms("~Sex~");
        case ColBreed: return Terms("~Breed~");
        // The template column has no title but still needs a header cell, which keeps the header
        // row as long as the others.
        case ColTemplate: return CString();
        }
        return CString();
    };
    auto cell = [&](Column c, const CAncestorEntry& e) -> CString {
        CString text;
        switch (c) {
        case ColName: return details.ShortTitledName(e.m_ancestor);
        case ColCount: text.Format("%d", e.GetOccurrences()); return text;
        case ColHom: return FormatPercent(e.m_homozygosity);
        case ColBlood: return FormatPercent(e.m_blood);
        case ColSexLink: return FormatPercent(e.m_sexLinkedBlood);
        case ColGenotype: return details.GenotypeText(e.m_ancestor);
        // Depths count from 0 and the table from 1, so a parent shows 1.
        case ColFirst: text.Format("%d", e.m_nClosestDepth + 1); return text;
        case ColWhere:
            // Lists the generations upwards, the mother's half before the father's, and adds a
            // number when there is more than one occurrence. With letters M and F, one occurrence
            // at depth 1 on the dam's side and two at depth 2 on the sire's give "M2, F3:2".
            for (int g = 0; g <= e.m_nFarthestDepth; ++g) {
                for (int h = 0; h < 2; ++h) {
                    const int n = g < int(e.m_counts[h].size()) ? e.m_counts[h][size_t(g)] : 0;
                    if (n <= 0)
                        continue;
                    if (!text.IsEmpty())
                        text += ", ";
                    text += h ? fatherLetter : motherLetter;
                    text.AppendFormat("%d", g + 1);
                    if (n > 1)
                        text.AppendFormat(":%d", n);
                }
            }
            return text;
        case ColInbreed: return details.InbreedingText(e.m_ancestor);
        case ColSex: return details.SexLetter(e.m_ancestor);
        case ColBreed: return details.BreedText(e.m_ancestor);
        // Reached only when the template column was added, so templ is neither null nor empty
        // here.
        case ColTemplate: return details.ExpandTemplate(e.m_ancestor, templ);
        }
        return text;
    };

    std::vector<std::vector<CString>> rows;
    rows.reserve(all.size() + 1);
    rows.emplace_back();
    // Header and data rows run through the same column list, which is what keeps the cells under
    // their titles.
    for (Column c : columns)
        rows.back().push_back(header(c));
    for (const auto& a : all) {
        rows.emplace_back();
        for (Column c : columns)
            rows.back().push_back(cell(c, *a));
    }
    out += FormatTextColumns(rows);
}
