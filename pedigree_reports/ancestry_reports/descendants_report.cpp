/*
 * Writes the descendants of an animal, or of a pair's offspring, as one text: a listing, a table
 * or a tree drawn with characters. ParseFieldSpec turns a field's name and arguments into kind,
 * sort key and generations. A collecting function then fills m_direct and m_all, and
 * FormatDescendantsReport loads, sorts and counts them and calls the writer for the kind. Listing
 * and table go through m_all, while the tree starts from m_direct and collects further children as
 * it descends. BuildDescendantsFormText works the other way and composes a form text holding such
 * a field.
 */
#include "pedigree_reports/ancestry_reports/descendants_report.h"

#include "animals/animal_descendants.h"
#include "animals/animal_services.h"
#include "animals/genetics_availability.h"
#include "core/text/person_names.h"
#include "pedigree/ancestor_listings.h"
#include "pedigree_reports/ancestry_reports/ancestor_report.h"
#include "platform/windows/cursor.h"
#include "store/records/record_number_array.h"
#include "store/registers/record_register.h"
#include "ui/preferences/preferences.h"
#include "values/terms_service.h"
#include "values/text/text_functions.h"

#include <string>
#include <unordered_map>

namespace {

constexpr int kDateOfBirthField = 30;

// name is the word that a field uses for the report, and titleTerm is what the built-in form
// prints in its heading once the terms are expanded.
struct KindInfo {
    const char* name;
    const char* titleTerm;
};
// The index is the Kind value, so the order here and in the enum must stay the same.
const KindInfo kKinds[6] = {
    {"Descendants", "~DescendantsListing~"},
    {"DescendantsAnalysis", "~DescendantsAnalysis~"},
    {"ReversePedigree", "~ReversePedigree~"},
    {"ReversePedigreeCompact", "~ReversePedigree~, ~Compact~"},
    {"ReversePedigreeDeduplicated", "~ReversePedigree~, ~Deduplicated~"},
    {"ReversePedigreeCompactDeduplicated", "~ReversePedigree~, ~Compact~ & ~Deduplicated~"},
};
// Indexed by sort key, in the order of SortKey below and of the column table in WriteAnalysis.
// word goes into the field, label into the form's heading.
const struct {
    const char* word;
    const char* label;
} kSorts[4] = {{"Name", "~Name~"}, {"DateOfBirth", "~DateOfBirth~"}, {"Distance", "~ClosestDescendant~"},
               {"Occurrences", "#~Occurrences~"}};

enum SortKey { ByName = 0, ByDate = 1, ByDistance = 2, ByOccurrences = 3 };

CString Terms(const char* text)
{
    return ExpandedTerms(text);
}

// The ending is put inside the tildes, so it chooses between two terms: 1 gives ~descendant~,
// while 0 and 2 give ~descendants~.
const char* Plural(int64_t n)
{
    return n == 1 ? "" : "s";
}

CString Number(int64_t n)
{
    CString text;
    text.Format("%lld", static_cast<long long>(n));
    return text;
}

CString DateText(const DateValue& date)
{
    return date.IsGiven() ? date.Format(OutputDateFormat) : CString();
}

// Line flags of the reverse pedigree.
enum : unsigned {
    kCompact = 0x1,
    kLastLine = 0x2,
    kUpperSide = 0x4,
    kLowerSide = 0x8,
    kFirstLine = 0x10,
    kDeduplicated = 0x20,
    kOutermostAbove = 0x40,
    kOutermostBelow = 0x80,
    kRoot = 0x100,
};

// Draws the tree from top to bottom in one pass. An entry's children are split in two, the upper
// ones drawn before the entry and the lower ones after it, so a parent stands between its two
// groups. A generation is seven characters wide: counting from 0, the root's mark is in column 1,
// its children's in column 3, their children's in column 10, then 17.
class CReversePedigreeWriter {
public:
    CReversePedigreeWriter(CDescendantsReport& report, CRecordRegister* reg, CAncestorDetails& details,
                           unsigned drawing)
        : m_report(report), m_pRegister(reg), m_details(details), m_nDrawing(drawing)
    {
        // The map points into report.m_all, whose entries must stay in place while the writer is
        // in use. Only the deduplicated drawing looks them up.
        for (auto& entry : report.m_all)
            m_all[entry->m_descendant] = entry.get();
    }

    std::string Write(const char* title)
    {
        CDescendantEntryList upper, lower;
        SplitDescendantEntries(m_report.m_direct, upper, lower);
        // Bit 0 of side is 1 for the half above the subject and 0 for the half below it.
        DrawHalf(1, 0, 0, upper);
        WriteLine(m_nDrawing | kRoot, " ", "   |", title ? title : "");
        DrawHalf(0, 0, 0, lower);
        return m_out;
    }

private:
    // Shifting a 64-bit value by 64 or more is undefined, hence the test on n.
    static bool Bit(uint64_t bits, int n) { return n < 64 && ((bits >> n) & 1) != 0; }

    // side has a bit per generation, set where the path to these entries went to the upper side.
    // continuation has a bit per generation too, set where the vertical line runs on past the
    // entry on the path. Both are passed by value, so a branch can't disturb its siblings. d is 0
    // for the subject's children, and the recursion stops at m_nGenerations.
    void DrawHalf(uint64_t side, uint64_t continuation, int d, const CDescendantEntryList& entries)
    {
        const int generations = m_report.m_nGenerations;
        if (d >= generations)
            return;
        const int e = d + 1;
        const bool lastGeneration = e == generations;
        const bool upper = Bit(side, d);
        for (size_t g = 0; g < entries.size(); ++g) {
            const CDescendantEntry& entry = *entries[g];
            // Entries are drawn downwards, so the one farthest from the parent is the first of an
            // upper group but the last of a lower group. The group's vertical line ends there, and
            // its bit is cleared for that entry and its branch.
            const bool outermost = upper ? g == 0 : g + 1 == entries.size();
            if (outermost)
                continuation &= ~(uint64_t(1) << d);
            else
                continuation |= uint64_t(1) << d;
            bool duplicate = false;
            // A descendant is expanded once, at the depth given by m_closest, and m_reportValue
            // remembers that it was. Elsewhere it gets a star and no children. With m_closest 1, a
            // descendant met first at depth 2 is starred there, although its full branch comes
            // further down the page.
            if (m_nDrawing & kDeduplicated) {
                auto found = m_all.find(entry.m_descendant);
                if (found != m_all.end() && found->second->m_closest == d && found->second->m_reportValue == 0)
                    found->second->m_reportValue = 1;
                else
                    duplicate = true;
            }
            CDescendantEntryList upperChildren, lowerChildren;
            // A starred entry, or one in the last generation, is not looked up at all. For the
            // others just the next generation is fetched, and the recursion sees to the rest.
            if (!duplicate && !lastGeneration) {
                CDescendantEntryList children;
                CollectDescendants(m_pRegister, entry.m_descendant, 0, 1, children);
                LoadDescendantDetails(children, m_pRegister);
                SortDescendantEntries(children, m_report.m_nSortKey);
                SplitDescendantEntries(children, upperChildren, lowerChildren);
            }
            // Setting bit e marks these children as upper ones. The call for the lower children
            // passes side unchanged, because bit e is still 0 there.
            DrawHalf(side | (uint64_t(1) << e), continuation, e, upperChildren);

            std::string prefix = " ";
            // Where the path changes sides between two generations, the entry lies between an
            // ancestor and that ancestor's parent, so it must cross their line. An upper child's
            // lower child, with bit 0 set and bit 1 clear, gets a bar in the first column whatever
            // continuation says. Where the path keeps to one side, the bar depends on whether the
            // line runs on.
            for (int D = 0; D < d; ++D) {
                if (Bit(side, D) != Bit(side, D + 1))
                    prefix += "  |    ";
                else
                    prefix += Bit(continuation, D) ? "  |    " : "       ";
            }
            // The connector is the row beneath the entry. It has a bar under the entry's own mark,
            // except below the last of a lower group, and a second bar seven columns further on
            // when lower children follow.
            std::string connector = prefix + ((!upper && outermost) ? "       " : "  |    ");
            prefix += "  ";
            connector += "  ";
            if (!lowerChildren.empty() && e < generations)
                connector += "|";

            unsigned flags = m_nDrawing | (upper ? kUpperSide : kLowerSide);
            // The flags for the first and last line are given in the last generation only: to the
            // entry reached by going up at each step, and to the one reached by going down at each
            // step. For e equal to 3, allUpper is 7, so bits 0 to 2 of side must be set.
            if (lastGeneration) {
                const uint64_t allUpper = e >= 64 ? ~uint64_t(0) : (uint64_t(1) << e) - 1;
                if ((side & allUpper) == allUpper && g == 0)
                    flags |= kFirstLine;
                if (side == 0 && g + 1 == entries.size())
                    flags |= kLastLine;
            }
            if (upper && g == 0)
                flags |= kOutermostAbove;
            if (!upper && g + 1 == entries.size())
                flags |= kOutermostBelow;
            WriteNode(flags, prefix, connector, entry, duplicate);

            DrawHalf(side, continuation, e, lowerChildren);
        }
    }

    void WriteNode(unsigned flags, const std::string& prefix, std::string connector, const CDescendantEntry& entry,
                   bool duplicate)
    {
        const DWORD n = entry.m_descendant;
        std::string text = ProtectMarkupText(entry.m_shortTitledName).GetString();
        text += " ";
        text += m_details.SexLetter(n).GetString();
        if (duplicate)
            text += "*";
        // The parts are gathered first and joined afterwards, so a missing value leaves no stray
        // comma.
        CStringArray parts;
        auto add = [&](const CString& part) {
            if (!part.IsEmpty())
                parts.Add(part);
        };
        add(DateText(entry.m_dateOfBirth));
        const CString inbreeding = m_details.InbreedingText(n);
        if (!inbreeding.IsEmpty())
            parts.Add(inbreeding + " " + Terms("~InbreedPercent~%"));
        if (m_report.m_bShowGenotype)
            add(ProtectMarkupText(m_details.GenotypeText(n)));
        add(ProtectMarkupText(m_details.BreedText(n)));
        // Unlike the name, genotype and breed, the extra text is not passed through
        // ProtectMarkupText, since the details object has expanded it for markup.
        if (!m_report.m_strExtra.IsEmpty())
            add(m_details.ExpandTemplate(n, m_report.m_strExtra));
        std::string detailText;
        for (INT_PTR i = 0; i < parts.GetSize(); ++i) {
            if (i > 0)
                detailText += ", ";
            detailText += parts[i].GetString();
        }
        if (!detailText.empty()) {
            // Compact drawing keeps the details on the name's line. Otherwise they get a line of
            // their own, which repeats the connector so that the vertical lines are not broken.
            if (flags & kCompact) {
                text += ", " + detailText;
            } else {
                std::string below = connector;
                while (below.size() < prefix.size() + 4)
                    below += ' ';
                text += "\n" + below + "    " + detailText;
            }
        }
        WriteLine(flags, prefix, connector, text);
    }

    // The newline goes ahead of a line instead of after it, so the entry with kLastLine ends the
    // text without one. Compact drawing empties the connector, which drops the spacing row between
    // entries.
    void WriteLine(unsigned flags, const std::string& prefix, std::string connector, const std::string& text)
    {
        if (flags & kCompact)
            connector.clear();
        if (!(flags & kFirstLine))
            m_out += "\n";
        m_out += prefix;
        // A plus marks the root and the far end of a group's vertical line; entries in between
        // hang from the line itself.
        m_out += (flags & (kRoot | kOutermostAbove | kOutermostBelow)) ? "+-- " : "|-- ";
        m_out += text;
        if (!(flags & kLastLine) && !connector.empty()) {
            m_out += "\n";
            m_out += connector;
        }
    }

    CDescendantsReport& m_report;
    CRecordRegister* m_pRegister;
    CAncestorDetails& m_details;
    unsigned m_nDrawing;
    std::unordered_map<DWORD, CDescendantEntry*> m_all;
    std::string m_out;
};

// Whether two entries fall under different date headers.
bool DateHeaderDiffers(const CDescendantEntry* a, const CDescendantEntry* b)
{
    // Year, month and day are compared one by one, so a date that lacks its day gets a header
    // apart from the full dates of the same month.
    const DateValue& x = a->m_dateOfBirth;
    const DateValue& y = b->m_dateOfBirth;
    return x.year != y.year || x.month != y.month || x.day != y.day;
}

// A header is written when the sorted value differs from the previous entry's. That gives one
// header per value only because m_all was sorted by the same key beforehand. The value shown in
// the header is left out of the lines under it, and sorting by name has no headers.
CString WriteListing(CDescendantsReport& report, CAncestorDetails& details)
{
    const int sort = report.m_nSortKey;
    std::string out;
    const CDescendantEntry* previous = nullptr;
    for (const auto& ptr : report.m_all) {
        const CDescendantEntry& entry = *ptr;
        switch (sort) {
        case ByDate:
            if (!previous || DateHeaderDiffers(previous, &entry)) {
                out += "\n";
                if (entry.m_dateOfBirth.IsGiven())
                    out += DateText(entry.m_dateOfBirth).GetString();
                else
                    out += (TitleCaseText(Terms("~DateOfBirth~")) + " " + Terms("~unknown~")).GetString();
                out += ":\n";
            }
            break;
        case ByDistance:
            // m_closest counts from 0, so children come under 1 generation and grandchildren under
            // 2.
            if (!previous || previous->m_closest != entry.m_closest) {
                CString header;
                header.Format("\n%d ~ShortGeneration%s~ ~Away~:\n", entry.m_closest + 1, Plural(entry.m_closest + 1));
                out += Terms(header).GetString();
            }
            break;
        case ByOccurrences:
            if (!previous || previous->m_occurrences != entry.m_occurrences) {
                CString header;
                header.Format("\n%lld ~Occurrence%s~:\n", static_cast<long long>(entry.m_occurrences),
                              Plural(entry.m_occurrences));
                out += Terms(header).GetString();
            }
            break;
        default:
            break;
        }
        previous = &entry;
        out += ProtectMarkupText(entry.m_shortTitledName).GetString();
        if (sort != ByDate && entry.m_dateOfBirth.IsGiven())
            out += (Terms(", ~DOB~ ") + DateText(entry.m_dateOfBirth)).GetString();
        if (sort != ByOccurrences) {
            CString part;
            part.Format(", %lld ~occurrence%s~", static_cast<long long>(entry.m_occurrences),
                        Plural(entry.m_occurrences));
            out += Terms(part).GetString();
        }
        if (sort != ByDistance) {
            const int away = entry.m_closest + 1;
            out += (", " + Number(away) + " " + Terms(away == 1 ? "~shortgeneration~" : "~shortgenerations~") + " " +
                    Terms("~away~"))
                       .GetString();
        }
        if (!report.m_strExtra.IsEmpty()) {
            const CString extra = details.ExpandTemplate(entry.m_descendant, report.m_strExtra);
            if (!extra.IsEmpty())
                out += (", " + extra).GetString();
        }
        out += "\n";
    }
    // Trimming takes away the newline that precedes the first header as well as the one after the
    // last entry.
    CString text(out.c_str());
    text.Trim();
    return text;
}

CString WriteAnalysis(CDescendantsReport& report, CAncestorDetails& details)
{
    enum Column { Name, Sex, Dob, Closest, Count, Inbreed, Genotype, FullBreed, Extra };
    // In the order of the sort keys; a key out of range falls back to Name. The sort column leads
    // and is not repeated: key 2 gives Closest, Name, Sex, Dob, Count and Inbreed, then Genotype
    // if shown, FullBreed, and Extra if there is a template.
    const Column first[4] = {Name, Dob, Closest, Count};
    const Column sortColumn = first[report.m_nSortKey >= 0 && report.m_nSortKey < 4 ? report.m_nSortKey : 0];
    std::vector<Column> columns{sortColumn};
    if (sortColumn != Name)
        columns.push_back(Name);
    columns.push_back(Sex);
    for (Column c : {Dob, Closest, Count})
        if (c != sortColumn)
            columns.push_back(c);
    columns.push_back(Inbreed);
    if (report.m_bShowGenotype)
        columns.push_back(Genotype);
    columns.push_back(FullBreed);
    if (!report.m_strExtra.IsEmpty())
        columns.push_back(Extra);

    auto header = [](Column c) -> CString {
        switch (c) {
        case Name: return Terms("~Name~");
        case Sex: return Terms("~Sex~");
        case Dob: return Terms("~DOB~");
        case Closest: return Terms("~ClosestGeneration~");
        case Count: return Terms("~Count~");
        case Inbreed: return Terms("~InbreedPercent~%");
        case Genotype: return Terms("~Genotype~");
        case FullBreed: return Terms("~FullBreed~");
        case Extra: return CString();
        }
        return CString();
    };
    auto cell = [&](Column c, const CDescendantEntry& e) -> CString {
        switch (c) {
        case Name: return e.m_shortTitledName;
        case Sex: return details.SexLetter(e.m_descendant);
        case Dob: return DateText(e.m_dateOfBirth);
        case Closest: return Number(e.m_closest + 1);
        case Count: return Number(e.m_occurrences);
        case Inbreed: return details.InbreedingText(e.m_descendant);
        case Genotype: return details.GenotypeText(e.m_descendant);
        case FullBreed: return details.BreedText(e.m_descendant);
        case Extra: return details.ExpandTemplate(e.m_descendant, report.m_strExtra);
        }
        return CString();
    };
    std::vector<std::vector<CString>> rows;
    // The heading row is built from the same column list as the data rows, so a column added to
    // the list needs a case in both lambdas.
    rows.emplace_back();
    for (Column c : columns)
        rows.back().push_back(header(c));
    for (const auto& entry : report.m_all) {
        rows.emplace_back();
        for (Column c : columns)
            rows.back().push_back(cell(c, *entry));
    }
    return FormatTextColumns(rows);
}

} // namespace

void CDescendantsReport::Reset()
{
    m_nKind = Listing;
    m_nGenerations = kMinGenerations;
    m_nSortKey = 0;
    m_strExtra.Empty();
    m_bShowGenotype = FALSE;
    m_direct.clear();
    m_all.clear();
}

BOOL CDescendantsReport::ParseFieldSpec(const char* name, const CStringArray& args)
{
    // Cleared before parsing, so a report object used a second time carries over neither settings
    // nor collected descendants.
    Reset();
    const char* names[6], *words[4];
    for (int k = 0; k < 6; ++k)
        names[k] = kKinds[k].name;
    for (int s = 0; s < 4; ++s)
        words[s] = kSorts[s].word;
    ReportReference reference;
    if (!ParseReportReference(name, args, names, 6, words, 4, kMinGenerations, kMaxGenerations, reference))
        return FALSE;
    m_nKind = reference.kind;
    m_nSortKey = reference.sortKey;
    m_nGenerations = reference.generations;
    m_strExtra = reference.extra;
    return TRUE;
}

const char* GetDescendantsReportName(int kind)
{
    return kind >= 0 && kind < 6 ? kKinds[kind].name : "";
}

const char* GetDescendantsSortWord(int sortKey)
{
    return sortKey >= 0 && sortKey < 4 ? kSorts[sortKey].word : "";
}

int MakeDescendantsLayoutCode(int kind, int sortKey)
{
    // Kind 3 with sort key 2 gives 15, which splits again into remainder 3 and quotient 2. The 6
    // is the number of kinds, so adding a kind changes the meaning of codes already stored.
    return kind + 6 * sortKey;
}

BOOL SplitDescendantsLayoutCode(int code, int& kind, int& sortKey)
{
    return SplitReportLayoutCode(code, 6, 4, kind, sortKey);
}

CString FormatDescendantsReport(CDescendantsReport& report, CRecordRegister* reg, const char* title,
                                CAncestorDetails& details)
{
    CWaitCursor wait;
    // Without children there can be no later descendants either, so m_all is not consulted.
    if (report.m_direct.empty())
        return Terms("~None~");
    // Details are loaded before each sort, because the sort key may ask for the name or the date
    // of birth.
    LoadDescendantDetails(report.m_direct, reg);
    SortDescendantEntries(report.m_direct, report.m_nSortKey);
    LoadDescendantDetails(report.m_all, reg);
    SortDescendantEntries(report.m_all, report.m_nSortKey);
    // Five descendants of whom one occurs twice make found 5 and occurrences 6, and the second
    // number is added in brackets. When nobody occurs twice the numbers agree and the brackets are
    // left out.
    const int64_t found = int64_t(report.m_all.size());
    int64_t occurrences = 0;
    for (const auto& entry : report.m_all)
        occurrences += entry->m_occurrences;
    CString header;
    header.Format("%lld ~descendant%s~ found", static_cast<long long>(found), Plural(found));
    if (occurrences != found)
        header.AppendFormat(" (%lld ~occurrence%s~)", static_cast<long long>(occurrences), Plural(occurrences));
    header += "\n\n";
    CString text = Terms(header);
    // Set before the writers run, as both the tree and the table read it. An empty text here means
    // that genotypes can be shown.
    report.m_bShowGenotype = GetGeneticsUnavailableText().IsEmpty();
    switch (report.m_nKind) {
    case CDescendantsReport::Listing:
        text += WriteListing(report, details);
        break;
    case CDescendantsReport::Analysis:
        text += WriteAnalysis(report, details);
        break;
    default: {
        const int kind = report.m_nKind;
        // Kind 2 sets neither bit, 3 and 4 set one each, and 5 sets both.
        const unsigned drawing = ((kind == 3 || kind == 5) ? kCompact : 0u) | ((kind == 4 || kind == 5) ? kDeduplicated : 0u);
        CReversePedigreeWriter writer(report, reg, details, drawing);
        text += writer.Write(ProtectMarkupText(title ? title : "")).c_str();
        break;
    }
    }
    return text;
}

CString WriteAnimalDescendantsReport(CDescendantsReport& report, CRecordRegister* reg, DWORD animal,
                                     const char* title, CAncestorDetails& details)
{
    // The lists belong to the report and may still hold another subject's descendants. The same
    // collecting call fills both, first one generation deep and then to the full depth.
    report.m_direct.clear();
    CollectDescendants(reg, animal, 0, 1, report.m_direct);
    report.m_all.clear();
    CollectDescendants(reg, animal, 0, report.m_nGenerations, report.m_all);
    return FormatDescendantsReport(report, reg, title, details);
}

CString WriteDescendantsReport(CDescendantsReport& report, CRecordRegister* reg, DWORD father, DWORD mother,
                               const DateValue& born, CAncestorDetails& details)
{
    // A pair with an unknown parent gives an empty text, unlike a known pair without offspring,
    // which gives ~None~.
    if (father == kNoRecord || mother == kNoRecord || !reg)
        return CString();
    const CString fatherName = details.ShortTitledName(father);
    const CString motherName = details.ShortTitledName(mother);
    // Only a complete date picks one litter.
    const bool complete = born.year != 0 && born.month != 0 && born.day != 0;
    CRecordNumberArray offspring;
    CollectSiblings(offspring, reg, father, mother, complete ? born : DateValue(), SiblingsFull);
    std::vector<DWORD> children;
    for (DWORD i = 0; i < offspring.GetCount(); ++i)
        children.push_back(offspring.GetAt(i));
    report.m_direct.clear();
    CollectDescendantsOfList(reg, children, 0, 1, report.m_direct);
    report.m_all.clear();
    CollectDescendantsOfList(reg, children, 0, report.m_nGenerations, report.m_all);
    const CString title = fatherName + " x " + motherName;
    return FormatDescendantsReport(report, reg, title, details);
}

CString BuildDescendantsFormText(const char* subjectReference, int /*formKind*/, int layoutCode, int generations,
                                 const char* generationText)
{
    int kind = 0, sortKey = 0;
    // The result can be ignored because a refused code leaves kind and sort key at 0, a listing by
    // name, and both index the tables below.
    SplitDescendantsLayoutCode(layoutCode, kind, sortKey);
    int fromText = 0;
    // A count that can be read from generationText takes precedence; otherwise the generations
    // argument is used as passed.
    if (ParseGenerationCount(generationText, CDescendantsReport::kMinGenerations, CDescendantsReport::kMaxGenerations,
                             fromText))
        generations = fromText;
    CString label = kSorts[sortKey].label;
    // Lower-cased before the expansion, so that the name of the term changes and not the finished
    // word: ~DateOfBirth~ is looked up as ~dateofbirth~.
    label.MakeLower();
    const CString sortedBy = Terms(label);
    CString generationWords;
    generationWords.Format("~to~ %d ~generations~", generations);
    CString text;
    // Kind 2, sort key 1 and 4 generations end the text with {fDocument
    // Table}<ReversePedigree,DateOfBirth,4>, which holds the name and arguments that
    // ParseFieldSpec takes. Only the listing goes without the mark in braces.
    text.Format("%s - %s, %s, ~sortedby~ %s\r\n~ShortInbreedingCoefficient~: <InbreedingCoefficient>\r\n\r\n%s<%s,%s,%d>",
                subjectReference ? subjectReference : "", kKinds[kind].titleTerm, generationWords.GetString(),
                sortedBy.GetString(), kind == 0 ? "" : "{fDocument Table}", kKinds[kind].name, kSorts[sortKey].word,
                generations);
    return Terms(text);
}
