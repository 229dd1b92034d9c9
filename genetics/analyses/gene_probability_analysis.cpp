/*
 * Works out one gene value for each record of a scope, sorts the records by it and returns a
 * header followed by one line per record. The records may be animals or pairs of parents; either
 * way a subject with mother, father and sex is filled in and handed to ComputeGeneProbability. The
 * value and the record number are kept until the order is known, and only then are names fetched
 * and lines built. One progress window serves all these stages, and a cancel in any of them
 * returns an empty string.
 */
#include "genetics/analyses/gene_probability_analysis.h"

#include "animals/animal_record.h"
#include "core/text/value_text.h"
#include "genetics/rules/animal_genetics_access.h"
#include "genetics/rules/current_genetics.h"
#include "genetics/rules/gene_inheritance.h"
#include "genetics/rules/genetics_tables.h"
#include "records/common/record_scope.h"
#include "shell/record_types.h"
#include "store/fields/field_table.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/registers/register_types.h"
#include "ui/messages/progress_wnd.h"
#include "values/terms_service.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The parents' link fields of the pair record types.
constexpr int kMatingFather = 130;
constexpr int kMatingMother = 131;
// These two are read for any register that is neither the animals' nor the matings'.
constexpr int kTrialMatingFather = 287;
constexpr int kTrialMatingMother = 288;

// Holds the record number and not a pointer, so entries stay valid while loaded records are
// trimmed between turns.
struct Entry {
    double value;
    DWORD record;
};

// Gives kNoAnimal for a field that is not set, a negative number or one above kMaxRecordNumber.
// The negative test must come before the cast, since -1 as a DWORD would be 4294967295.
DWORD LinkedRecord(const CRecord& record, int field)
{
    if (record.IsFieldNotSet(field))
        return kNoAnimal;
    const LONG n = record.GetIntOr(field, LONG(kNoAnimal));
    return n < 0 || n > LONG(kMaxRecordNumber) ? kNoAnimal : DWORD(n);
}

bool IsMatingRegister(const CRecordRegister& reg)
{
    return reg.m_pFieldTable && reg.m_pFieldTable->m_strTypeKey == RecordTypeKey(kRegMating);
}

CString ValueText(double value, bool polygene)
{
    if (!polygene)
        return FormatProbabilityText(value, 2);
    // Polygene values are padded with spaces to 7 characters so that the names after them line up:
    // a text of 2 characters gets 5 spaces. A longer text is not cut.
    CString text = FormatDoubleTrimmed(value, 0);
    while (text.GetLength() < 7)
        text += ' ';
    return text;
}

// Returns a ~term~ marker that the caller has to expand. A mode that is neither homozygous nor
// heterozygous reads as present.
const char* ModeWord(int mode)
{
    switch (mode) {
    case GENE_HOMOZYGOUS:
        return "~homozygous~";
    case GENE_HETEROZYGOUS:
        return "~heterozygous~";
    default:
        return "~present~";
    }
}

// The window the analysis reports through: the caller's, or one of its own for the call.
class Progress {
public:
    explicit Progress(CProgressWnd* given) : m_wnd(given)
    {
        // After the constructor m_wnd points to a window in both cases, so the other members use
        // it without a test.
        if (!m_wnd) {
            m_own = std::make_unique<CProgressWnd>();
            m_own->Begin(nullptr, IDI_PROGRESS, nullptr, "Analysing...",
                         PWO_CANCEL | PWO_BAR | PWO_ICON | PWO_SMOOTH | PWO_SUBTEXT);
            m_wnd = m_own.get();
        }
    }
    ~Progress()
    {
        // Only a window opened here is ended; the caller's stays open. As this is the destructor,
        // it also covers the early returns on cancel.
        if (m_own)
            m_own->End();
    }
    CProgressWnd& operator*() { return *m_wnd; }
    CProgressWnd* operator->() { return m_wnd; }
    // One step further; false once the user cancelled.
    bool Step()
    {
        m_wnd->SetPos(m_wnd->m_nPos + 1);
        // Messages are pumped before the flag is read, so a click on Cancel that is already
        // waiting takes effect in this same step.
        m_wnd->PumpMessages();
        return !m_wnd->m_bCancelled;
    }

private:
    CProgressWnd* m_wnd;
    std::unique_ptr<CProgressWnd> m_own;
};

} // namespace

CString GeneProbabilityAnalysis(CRecordRegister& reg, const CRecordScope& scopeIn, int sex, int mode,
                                const char* polygene, const char* allele, int generations, BOOL ascending,
                                CProgressWnd* progressWnd)
{
    CRecordScope scope(scopeIn);
    const CString unavailable = GetCurrentGeneticsUnavailableText();
    if (!unavailable.IsEmpty())
        return unavailable;
    const CString polygeneName = polygene ? polygene : "";
    const CString alleleName = allele ? allele : "";
    // A polygene name takes precedence: when both names are given, the allele is ignored in the
    // calculation and in the header.
    const bool forPolygene = !polygeneName.IsEmpty();

    // Animals are their own register; a mating's parents are animals of the database.
    const bool animals = reg.m_pFieldTable && reg.m_pFieldTable->m_pRecordClass == RUNTIME_CLASS(CAnimalRecord);
    CRecordRegister* animalRegister = animals ? &reg : GetRegisterOfType(reg.m_pDocument, kAnimalRegisterPosition);
    const bool mating = !animals && IsMatingRegister(reg);

    Progress progress(progressWnd);
    const LONG count = scope.GetCount();
    progress->SetRange(0, int(std::min<LONG>(count, 0x7FFFFFFF)));
    std::vector<Entry> entries;
    entries.reserve(std::size_t(std::max<LONG>(count, 0)));
    for (LONG n = scope.First(); n != CRecordScope::kNoRecord; n = scope.Next()) {
        if (!progress.Step())
            return CString();
        // Numbers without an allocated or readable record are skipped. They do not appear in the
        // header's count either, which is taken from the entries and not from the scope.
        const CRecord* record = n >= 0 && reg.IsAllocated(n) ? reg.GetRecord(n) : nullptr;
        if (!record)
            continue;
        GeneInheritanceSubject subject;
        subject.generations = generations;
        if (animals) {
            const int own = GetGeneticsSexCode(*record);
            // For animals the sex is a filter, and 2 lets all of them through. The subject gets
            // the animal's own sex, not the filter's.
            if (sex != 2 && own != sex)
                continue;
            subject.sex = own;
            subject.animal = DWORD(n);
            subject.mother = LinkedRecord(*record, kAnimalFieldMother);
            subject.father = LinkedRecord(*record, kAnimalFieldFather);
        } else {
            // A pair has no sex to filter by, so the requested sex goes into the calculation
            // instead and no record is left out. The subject's animal number is not set here.
            subject.sex = sex;
            subject.mother = LinkedRecord(*record, mating ? kMatingMother : kTrialMatingMother);
            subject.father = LinkedRecord(*record, mating ? kMatingFather : kTrialMatingFather);
        }
        // Just one of the two names is passed on, the other being empty. Without an animal
        // register the parents cannot be looked up, and the value is 0.
        const double value = animalRegister
            ? ComputeGeneProbability(*animalRegister, subject, forPolygene ? polygeneName.GetString() : "",
                                     forPolygene ? "" : alleleName.GetString(), mode)
            : 0.0;
        entries.push_back(Entry{value, DWORD(n)});
        reg.TrimLoadedRecords(FALSE);
        // The second trim is only for pairs, whose parents are in another register; for animals
        // both names mean the same register, already trimmed.
        if (animalRegister && animalRegister != &reg)
            animalRegister->TrimLoadedRecords(FALSE);
    }
    // Step reads the flag at the start of a turn, so a cancel set during the last record's
    // calculation is first noticed here.
    if (progress->m_bCancelled)
        return CString();

    // Equal values keep the order of the scope.
    std::stable_sort(entries.begin(), entries.end(), [ascending](const Entry& a, const Entry& b) {
        // Both comparisons are strict, as std::stable_sort requires. For records 7, 3 and 9 with
        // 0.25, 0.5 and 0.5, descending order gives 3, 9, 7; reversing an ascending result would
        // give 9, 3, 7.
        return ascending ? a.value < b.value : a.value > b.value;
    });

    // The header's own words are expanded; the names typed or stored go in as they are.
    CString header = ExpandedTerms("~GeneProbabilityAnalysis~\n\n");
    if (forPolygene) {
        header += ExpandedTerms("~Polygene~");
        header += " '" + polygeneName + "'\n";
    } else {
        header += ExpandedTerms("~Allele~");
        header += " '" + alleleName + "' " + ExpandedTerms(ModeWord(mode)) + "\n";
    }
    CString countText;
    countText.Format("%d ", int(entries.size()));
    header += countText;
    // One entry takes the singular name and any other number, 0 included, the plural. With no
    // entries the result is the header alone.
    if (reg.m_pFieldTable)
        header += entries.size() == 1 ? reg.m_pFieldTable->m_strSingular : reg.m_pFieldTable->m_strPlural;
    header += ", " + ExpandedTerms(ascending ? "~ascendingorder~" : "~descendingorder~") + "\n\n";

    // The range is twice the number of entries because two loops follow, one building the lines
    // and one joining them, and each takes one step per entry: 10 entries make 20 steps.
    progress->SetRange(0, int(std::min<std::size_t>(entries.size() * 2, 0x7FFFFFFF)));
    progress->SetSubTextFmt("%s", "Generating Results...");
    std::vector<CString> lines;
    lines.reserve(entries.size());
    std::size_t length = std::size_t(header.GetLength());
    for (const Entry& entry : entries) {
        CString name;
        reg.GetRecordName(name, LONG(entry.record));
        CString line = ValueText(entry.value, forPolygene) + " " + name + "\n";
        length += std::size_t(line.GetLength());
        lines.push_back(line);
        if (!progress.Step())
            return CString();
    }
    // One allocation at the final length, then each line copied into place.
    std::string text;
    text.reserve(length);
    text.append(header.GetString(), std::size_t(header.GetLength()));
    for (const CString& line : lines) {
        text.append(line.GetString(), std::size_t(line.GetLength()));
        if (!progress.Step())
            return CString();
    }
    return CString(text.c_str());
}
