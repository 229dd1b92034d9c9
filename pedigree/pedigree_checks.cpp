// The animal register's consistency checks, run by the database's "Detect Database
// Inconsistencies" command: animals named as father or mother against their sex, the
// genetics and generation-gap checks the animal record type supplies, and circular
// ancestry through the table's own walk.
#include "pedigree/linkage_table.h"

#include "platform/base/cstring.h"
#include "store/fields/field_table.h"
#include "store/records/record.h"
#include "store/records/record_number_array.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "ui/messages/progress_wnd.h"
#include "ui/preferences/preferences.h"
#include "values/terms_service.h"

namespace {

constexpr int kSexField = 17;
// The father and mother link types of the three record types that name animals as
// parents.
constexpr int kAnimalFatherLink = 1, kAnimalMotherLink = 2;
constexpr int kMatingFatherLink = 9, kMatingMotherLink = 10;
constexpr int kTrialMatingFatherLink = 18, kTrialMatingMotherLink = 19;

// Returns the first register in near's document whose type key matches, ignoring case. The result
// is null when near is null, has no document, or nothing matches, so callers must allow for that.
CRecordRegister* FindRegister(CRecordRegister* near, const char* key)
{
    CRegisterSet* doc = near ? near->m_pDocument : nullptr;
    if (!doc)
        return nullptr;
    for (int i = 0; i < doc->GetRegisterCount(); ++i) {
        CRecordRegister* reg = doc->GetRegister(i);
        if (reg && reg->m_pFieldTable && reg->m_pFieldTable->m_strTypeKey.CompareNoCase(key) == 0)
            return reg;
    }
    return nullptr;
}

// The Sex field's value text: "&" removed, lower case.
CString SexWord(const CFieldTable* table, int item, const char* fallback)
{
    const CStringArray* words = table ? table->GetFlagWords(kSexField) : nullptr;
    // The fallback stands in when there is no table, no word list, or a list too short for item.
    // RunCheck takes item 0 as female and item 1 as male.
    CString word = words && item < words->GetSize() ? (*words)[item] : CString(fallback);
    word.Remove('&');
    word.MakeLower();
    return word;
}

} // namespace

CString CLinkageTable::GetGeneticsUnavailableText()
{
    // The text also works as a switch: while it is not empty, ListChecks marks the genetics check
    // unavailable and RunCheck skips it even when selected.
    return "Genetics results are not available.";
}

void CLinkageTable::ListChecks(RecordCheckList& checks)
{
    const struct {
        DWORD flag;
        const char* label;
    } kChecks[] = {
        {kCheckSexInAnimals, "~Father~/~mother~ links with inconsistent sex in ~animal~ records"},
        {kCheckSexInMatings, "~Father~/~mother~ links with inconsistent sex in mating records"},
        {kCheckSexInTrialMatings, "~Father~/~mother~ links with inconsistent sex in trial mating records"},
        {kCheckGenetics, "Genetic inconsistencies in ~animal~ records"},
        {kCheckGenerationGaps, "Invalid generation gaps in ~animal~ records"},
        {kCheckCircularity8, "Ancestor circularity detection, 8 generations"},
        {kCheckCircularity16, "Ancestor circularity detection, 16 generations"},
        {kCheckCircularity32, "Ancestor circularity detection, 32 generations"},
    };
    for (const auto& check : kChecks)
        checks.Add(check.flag, ExpandedTerms(check.label));
    if (!GetGeneticsUnavailableText().IsEmpty())
        checks.unavailable |= kCheckGenetics;
    else
        checks.unavailable &= ~kCheckGenetics;
    // One limit above 0 is enough to offer the check: a MinGenGap of 0 with a MaxGenGap of 5
    // leaves it available.
    if (MinGenGap <= 0 && MaxGenGap <= 0)
        checks.unavailable |= kCheckGenerationGaps;
    else
        checks.unavailable &= ~kCheckGenerationGaps;
}

// Adds one line for each record of reg that names the animal through linkType, and none when no
// record does. The sex is not tested here: RunCheck calls this only for a link type that conflicts
// with it.
void CLinkageTable::DescribeLinkConflict(DWORD animal, CRecordRegister* reg, int linkType, const CString& title,
                                         const CString& sexText, CStringArray& lines)
{
    if (!reg || !reg->m_pFieldTable || !m_pRegister)
        return;
    CRecord* record = m_pRegister->GetRecord(LONG(animal));
    if (!record)
        return;
    const CString linkName = ExpandedTerms(reg->m_pFieldTable->GetLinkName(linkType));
    CRecordNumberArray referring;
    // The references come from the animal's own record, so reg is not searched. Their numbers are
    // then looked up in reg, which is why reg and linkType must belong together.
    record->GetBackReferences(linkType, referring);
    CString typeName = reg->m_pFieldTable->m_strSingular;
    typeName.MakeLower();
    for (DWORD i = 0; i < referring.GetCount(); ++i) {
        CString name;
        reg->GetRecordName(name, LONG(referring.GetAt(i)));
        CString line;
        // A male named Rex could give: E'Rex' is male, but mating 'M1' refers to it as mother.
        line.Format("E'%s' %s, but %s '%s' refers to it as %s", title.GetString(), sexText.GetString(),
                    typeName.GetString(), name.GetString(), linkName.GetString());
        lines.Add(line);
    }
}

// Makes one pass over the animals and runs the selected checks on each, so problems are grouped by
// animal. FALSE means cancelled, with the problems found so far left in the list; with no register
// it returns TRUE at once.
BOOL CLinkageTable::RunCheck(CProgressWnd* progress, DWORD selected, CStringArray& problems)
{
    CRecordRegister* animals = m_pRegister;
    if (!animals)
        return TRUE;
    CRecordRegister* matings = FindRegister(animals, "Mating");
    CRecordRegister* trialMatings = FindRegister(animals, "TrialMating");
    const CString femaleWord = SexWord(animals->m_pFieldTable, 0, "female");
    const CString maleWord = SexWord(animals->m_pFieldTable, 1, "male");
    const BOOL geneticsAvailable = GetGeneticsUnavailableText().IsEmpty();
    // Only the deepest selected depth counts: with 8 and 32 both chosen, each animal is checked
    // for circles once, to 32 generations.
    const int circularityGenerations = (selected & kCheckCircularity32)   ? 32
                                       : (selected & kCheckCircularity16) ? 16
                                       : (selected & kCheckCircularity8)  ? 8
                                                                          : 0;
    // Pairs each register with its own link types. A register that was not found stays null here
    // and its check is passed over in the loop.
    const struct {
        DWORD flag;
        CRecordRegister* reg;
        int fatherLink, motherLink;
    } sexChecks[] = {
        {kCheckSexInAnimals, animals, kAnimalFatherLink, kAnimalMotherLink},
        {kCheckSexInMatings, matings, kMatingFatherLink, kMatingMotherLink},
        {kCheckSexInTrialMatings, trialMatings, kTrialMatingFatherLink, kTrialMatingMotherLink},
    };

    int done = 0;
    for (LONG n = animals->m_allocated.FindNext(0); n >= 0 && n < CRecordBitset::kNumberCount;
         n = animals->m_allocated.FindNext(n + 1)) {
        if (progress) {
            progress->SetPos(progress->m_nPos + 1);
            progress->PumpMessages();
            if (progress->m_bCancelled)
                return FALSE;
        }
        CRecord* record = animals->GetRecord(n);
        if (!record)
            continue;
        const CString title = record->GetTitle();
        // An unset sex has to be told apart first, since the default of 0 on the next line would
        // read as female.
        const bool known = !record->IsFieldNotSet(kSexField);
        const bool male = known && record->GetIntOr(kSexField, 0) != 0;
        const CString sexText = known ? "is " + (male ? maleWord : femaleWord) : CString("is of unknown sex");

        for (const auto& check : sexChecks) {
            if (!(selected & check.flag) || !check.reg)
                continue;
            // A male (or an animal of unknown sex) must not be a mother, a female not a
            // father.
            if (!known || male)
                DescribeLinkConflict(DWORD(n), check.reg, check.motherLink, title, sexText, problems);
            // Unknown sex passes both tests, so such an animal is reported for mother and father
            // links alike; a known sex passes just one.
            if (!known || !male)
                DescribeLinkConflict(DWORD(n), check.reg, check.fatherLink, title, sexText, problems);
        }
        if ((selected & kCheckGenetics) && geneticsAvailable) {
            CStringArray lines;
            CheckAnimalGenetics(n, lines);
            for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
                const CString& line = lines[i];
                // The first character is the line's mark and is moved ahead of the title, so an
                // empty line has nothing to take it from. For Rex, Xabc becomes X'Rex' abc.
                if (line.IsEmpty())
                    continue;
                CString out;
                out.Format("%c'%s' %s", line[0], title.GetString(), line.Mid(1).GetString());
                problems.Add(out);
            }
        }
        if (selected & kCheckGenerationGaps) {
            CStringArray lines;
            CheckAnimalGenerationGap(n, lines);
            for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
                CString out;
                out.Format("E'%s' %s", title.GetString(), lines[i].GetString());
                problems.Add(out);
            }
        }
        if (circularityGenerations) {
            // The text is empty when no circle was met. It is also filled when the walk ran out of
            // room for ancestors, so a line here need not mean a circle.
            const CString text = CheckCircularity(DWORD(n), circularityGenerations);
            if (!text.IsEmpty()) {
                CString out;
                out.Format("E'%s' %s", title.GetString(), text.GetString());
                problems.Add(out);
            }
        }
        // Unpacked records are let go as the check moves on, so that a large database
        // does not end up wholly in memory.
        if (++done % 100 == 0)
            animals->TrimLoadedRecords(FALSE);
    }
    return TRUE;
}
