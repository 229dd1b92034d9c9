/*
 * Turns a field reference into ancestor report text, and builds the text of the forms that hold
 * such references. ParseFieldSpec fills a CAncestorReport by way of the shared
 * ParseReportReference; a Write function then loads the pedigree into a CAncestorCollection and
 * hands it to FormatAncestorList, which picks the formatter by kind. Three kinds are formatted by
 * the collection, while the linechaser is written here by walking the positions. Kinds and sort
 * keys are indexes into kKinds and kSorts, and a layout code packs both into one int.
 */
#include "pedigree_reports/ancestry_reports/ancestor_report.h"

#include "pedigree/ancestor_collection.h"
#include "pedigree/ancestor_listings.h"
#include "platform/windows/cursor.h"
#include "store/records/record_number_array.h"
#include "store/registers/record_register.h"
#include "values/terms_service.h"

#include <charconv>
#include <cstring>
#include <string>

namespace {

constexpr int kFatherField = 27, kMotherField = 28, kNameField = 15, kLockField = 92;

struct KindInfo {
    const char* name;
    const char* titleTerm;
    const char* beforeReference;
};
// Indexed by CAncestorReport::Kind, so the rows keep the enum's order. ParseFieldSpec matches the
// name that BuildAncestorsFormText writes, so after a renaming, references that hold the old name
// no longer parse.
const KindInfo kKinds[4] = {
    {"AllAncestors", "~AllAncestors~", ""},
    {"CommonAncestors", "~CommonAncestors~", ""},
    {"AncestorAnalysis", "~AncestorsAnalysis~", "{fDocument Table}"},
    {"LinechaserInfo", "~LinechaserInfo~", ""},
};

struct SortInfo {
    const char* word;
    const char* label;
};
// A row's position is its sort key, which goes into the layout codes and to the collection's
// formatters; moving a row changes what existing codes select.
const SortInfo kSorts[6] = {
    {"Name", "~Name~"},           {"Distance", "~ClosestAncestor~"}, {"Hom", "~Homozygosity~"},
    {"Blood", "~BloodPercent~%"}, {"Occurrences", "~Occurrences~"},  {"SexLink", "~SexLink~%"},
};

// Walks positions, not loaded ancestors: each ancestor's text comes from expanding the template on
// a base record with a chain of Father and Mother as prefix. The base is the subject or, for a
// mating, the sire or dam. With none of the three set the result is empty.
CString Linechaser(const CAncestorReport& report, CAncestorCollection& c, CRecordRegister* reg)
{
    if (c.m_subject == kNoRecord && c.m_sire == kNoRecord && c.m_dam == kNoRecord)
        return CString();
    const CString F = ExpandedTerms("~FemaleLetter~");
    const CString M = ExpandedTerms("~MaleLetter~");
    CString suffix = "[e, - ,<RegNo>][e, - ,<DateOfBirth>][e, - ,<Var>]";
    if (!report.m_strExtra.IsEmpty())
        suffix += "[e, - ,[m" + report.m_strExtra + "]]";
    std::string out;
    auto expand = [&](DWORD n, const CString& templ, const char* prefix) {
        CString text;
        if (reg)
            reg->ExpandRecordTemplate(text, LONG(n), templ, prefix, prefix, kExpandForMarkup);
        return text;
    };
    const bool hasSubject = c.m_subject != kNoRecord;
    if (hasSubject) {
        out += expand(c.m_subject, " <Sex," + F + "," + M + ">" + suffix, "").GetString();
        out += "\n";
    }
    const CString lineTemplate = "<ShortTitledName>" + suffix;
    const int generations = std::min(report.m_nGenerations, CAncestorReport::kMaxGenerations);
    int64_t written = 0;
    for (int i = 0; i < generations; ++i) {
        CString header;
        header.Format("--G%d------\n", i + 1);
        out += header.GetString();
        // At 32 generations the last one has 2^32 positions, hence the 64-bit shift and counters.
        const int64_t positions = int64_t(1) << (i + 1);
        for (int64_t j = 0; j < positions; ++j) {
            // The limit of 16382 is 2 + 4 + ... + 8192, thirteen full generations, so the note
            // comes right after the G14 header line.
            if (written == kMaxLinechaserLines) {
                // What is left of this generation and every later one.
                const int64_t left = TheoreticalAncestorPositions(generations) - written;
                CString note;
                note.Format("... %lld more ancestor positions are not listed (at most %lld are).\n",
                            static_cast<long long>(left), static_cast<long long>(kMaxLinechaserLines));
                out += note.GetString();
                return CString(out.c_str());
            }
            DWORD base = c.m_subject;
            std::string prefix;
            // The bits of j, highest first, spell the path from the base: 0 is Father, 1 is
            // Mother. For i = 1 and j = 2 (binary 10) a subject gives the prefix "MotherFather";
            // without a subject the top bit picks m_dam as the base and the prefix is just
            // "Father".
            for (int bit = i; bit >= 0; --bit) {
                const bool one = (j >> bit) & 1;
                if (bit == i && !hasSubject) {
                    base = one ? c.m_dam : c.m_sire;
                    continue;
                }
                prefix += one ? "Mother" : "Father";
            }
            out += " ";
            out += (j % 2 == 0 ? M : F).GetString();
            out += "-";
            // A position without a base record still gets its line, with the sex letter alone, so
            // that the lines keep their places and the count stays right.
            if (base != kNoRecord)
                out += expand(base, lineTemplate, prefix.c_str()).GetString();
            out += "\n";
            ++written;
        }
    }
    return CString(out.c_str());
}

} // namespace

BOOL ParseGenerationCount(const char* text, int minimum, int maximum, int& value)
{
    if (!text || !*text)
        return FALSE;
    const char* end = text + std::strlen(text);
    int parsed = 0;
    // from_chars skips no blanks, takes no plus sign and reports overflow, and the end check
    // refuses "8 G". value is written only on success, so a caller's preset survives a refusal.
    const auto result = std::from_chars(text, end, parsed);
    if (result.ec != std::errc() || result.ptr != end || parsed < minimum || parsed > maximum)
        return FALSE;
    value = parsed;
    return TRUE;
}

void CAncestorReport::Reset()
{
    m_nKind = AllAncestors;
    m_nGenerations = kMinGenerations;
    m_nSortKey = 0;
    m_strExtra.Empty();
}

BOOL ParseReportReference(const char* name, const CStringArray& args, const char* const* names, int nameCount,
                          const char* const* sortWords, int sortCount, int minGenerations, int maxGenerations,
                          ReportReference& out)
{
    // Reset before the name is looked up, so on FALSE it holds kind 0, sort key 0 and the minimum
    // generations.
    out = ReportReference();
    out.generations = minGenerations;
    const CString key(name ? name : "");
    int kind = -1;
    for (int k = 0; k < nameCount; ++k)
        if (key.CompareNoCase(names[k]) == 0)
            kind = k;
    if (kind < 0)
        return FALSE;
    out.kind = kind;
    if (args.GetSize() >= 1)
        for (int s = 0; s < sortCount; ++s)
            if (args[0].CompareNoCase(sortWords[s]) == 0)
                out.sortKey = s;
    if (args.GetSize() >= 2) {
        int generations = minGenerations;
        if (ParseGenerationCount(args[1], minGenerations, maxGenerations, generations))
            out.generations = generations;
    }
    if (args.GetSize() >= 3)
        out.extra = args[2];
    return TRUE;
}

BOOL SplitReportLayoutCode(int code, int kinds, int sorts, int& kind, int& sortKey)
{
    // With 4 kinds and 6 sorts, 14 gives kind 2 and sort key 3, while 24 gives sort key 6 and is
    // refused. Both results are tested for a negative code, since -4 gives kind 0 but sort key -1.
    kind = code % kinds;
    sortKey = code / kinds;
    if (kind < 0 || sortKey < 0 || sortKey >= sorts) {
        kind = 0;
        sortKey = 0;
        return FALSE;
    }
    return TRUE;
}

BOOL CAncestorReport::ParseFieldSpec(const char* name, const CStringArray& args)
{
    Reset();
    const char* names[4], *words[6];
    for (int k = 0; k < 4; ++k)
        names[k] = kKinds[k].name;
    for (int s = 0; s < 6; ++s)
        words[s] = kSorts[s].word;
    ReportReference reference;
    if (!ParseReportReference(name, args, names, 4, words, 6, kMinGenerations, kMaxGenerations, reference))
        return FALSE;
    m_nKind = reference.kind;
    m_nSortKey = reference.sortKey;
    m_nGenerations = reference.generations;
    m_strExtra = reference.extra;
    return TRUE;
}

const char* GetAncestorReportName(int kind)
{
    return kind >= 0 && kind < 4 ? kKinds[kind].name : "";
}

const char* GetAncestorSortWord(int sortKey)
{
    return sortKey >= 0 && sortKey < 6 ? kSorts[sortKey].word : "";
}

int MakeAncestorLayoutCode(int kind, int sortKey)
{
    return kind + 4 * sortKey;
}

BOOL SplitAncestorLayoutCode(int code, int& kind, int& sortKey)
{
    return SplitReportLayoutCode(code, 4, 6, kind, sortKey);
}

CString FormatAncestorList(const CAncestorReport& report, CAncestorCollection& collection, CRecordRegister* reg,
                           int sexCode, int geneticSex, CAncestorDetails& details)
{
    CWaitCursor wait;
    const char* extra = report.m_strExtra;
    CString out;
    switch (report.m_nKind) {
    case CAncestorReport::AllAncestors:
        collection.FormatAllAncestors(out, report.m_nGenerations, report.m_nSortKey, extra, details);
        break;
    case CAncestorReport::CommonAncestors:
        collection.FormatCommonAncestors(out, report.m_nGenerations, report.m_nSortKey, extra, details);
        break;
    case CAncestorReport::AncestorsAnalysis:
        collection.FormatAncestorsAnalysis(out, report.m_nGenerations, sexCode, geneticSex, report.m_nSortKey, extra,
                                           details);
        break;
    case CAncestorReport::Linechaser:
        out = Linechaser(report, collection, reg);
        break;
    default:
        break;
    }
    return out;
}

CString WriteAnimalAncestorReport(const CAncestorReport& report, CRecordRegister* reg, DWORD animal, int sexCode,
                                  int geneticSex, CAncestorDetails& details)
{
    // The collection is given a pointer to source, so source is declared first and thus destroyed
    // last.
    CRegisterAncestorSource source(reg, kFatherField, kMotherField, kNameField, kLockField);
    CAncestorCollection collection(&source);
    collection.Clear();
    collection.m_subject = animal;
    collection.LoadGenerations(animal, report.m_nGenerations);
    return FormatAncestorList(report, collection, reg, sexCode, geneticSex, details);
}

CString WriteAncestorReport(const CAncestorReport& report, CRecordRegister* reg, DWORD father, DWORD mother,
                            CAncestorDetails& details)
{
    CRegisterAncestorSource source(reg, kFatherField, kMotherField, kNameField, kLockField);
    CAncestorCollection collection(&source);
    collection.Clear();
    collection.m_sire = father;
    collection.m_dam = mother;
    // The parents are themselves generation 1, so each is loaded with one generation fewer than
    // the report covers.
    if (father != kNoRecord)
        collection.LoadGenerations(father, report.m_nGenerations - 1);
    if (mother != kNoRecord)
        collection.LoadGenerations(mother, report.m_nGenerations - 1);
    return FormatAncestorList(report, collection, reg, 2, 2, details);
}

CString BuildAncestorsFormText(const char* subjectReference, int /*formKind*/, int layoutCode, int generations,
                               const char* generationText)
{
    int kind = 0, sortKey = 0;
    // The result is not checked: a code out of range leaves 0 and 0, which gives All Ancestors by
    // Name.
    SplitAncestorLayoutCode(layoutCode, kind, sortKey);
    int fromText = 0;
    if (ParseGenerationCount(generationText, CAncestorReport::kMinGenerations, CAncestorReport::kMaxGenerations,
                             fromText))
        generations = fromText;
    CString sortedBy;
    if (kind != CAncestorReport::Linechaser) {
        sortedBy = CString(", ~sortedby~ ") + kSorts[sortKey].label;
        // This lowers the term marker, ~Name~ to ~name~, because terms are expanded only on
        // return.
        sortedBy.MakeLower();
    }
    CString generationWords;
    generationWords.Format("%d ~generations~", generations);
    // For layout code 14 and 8 generations the text ends in {fDocument
    // Table}<AncestorAnalysis,Blood,8>, whose name and arguments ParseFieldSpec reads back. The
    // linechaser's title omits the sort, but its reference keeps the sort word so that the
    // generations stay the second argument.
    CString text;
    text.Format("%s - %s, %s%s\r\n~Inbreeding~: <InbreedingCoefficient>\r\n\r\n%s<%s,%s,%d>",
                subjectReference ? subjectReference : "", kKinds[kind].titleTerm, generationWords.GetString(),
                sortedBy.GetString(), kKinds[kind].beforeReference, kKinds[kind].name, kSorts[sortKey].word,
                generations);
    return ExpandedTerms(text);
}
