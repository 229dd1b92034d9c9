/*
 * Answers questions about a mating's litter from a throw-away index over the animal register.
 * Counting and field redirection both go through BuildLitterMateIndex, so they see the same
 * animals in the same name order, and both come up empty while the document has a change open. The
 * command takes another path: it first settles the date of birth inside a change of its own,
 * closes that change, then reads the stored mating again and hands its parents and date to the
 * dialog. No index is kept between calls.
 */
#include "breeding/litter_mates.h"

#include "animals/animal_record.h"
#include "animals/litter/litter_mates_dlg.h"
#include "breeding/mating_record.h"
#include "breeding/mating_related_lists.h"
#include "controls/date_button.h"
#include "database/indexes/selection_criteria.h"
#include "database/indexes/sort_order.h"
#include "shell/record_types.h"
#include "store/indexes/column_def.h"
#include "store/indexes/record_index.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "store/registers/register_types.h"
#include "values/terms_service.h"

#include <cctype>
#include <cstring>

namespace {

constexpr DWORD kNone = CRecord::kNoRecord;

// The way leads through the owning document, since matings and animals sit in separate registers
// of the same document.
CRecordRegister* AnimalRegisterOf(CRecordRegister* reg)
{
    CRegisterSet* doc = reg ? reg->m_pDocument : nullptr;
    return GetRegisterOfType(doc, kRegAnimal);
}

// A text that ends before the prefix does gives false at its terminator, so nothing beyond it is
// read. The casts keep tolower defined for characters above 127.
bool StartsWithNoCase(const char* text, const char* prefix)
{
    for (; *prefix; ++text, ++prefix)
        if (!*text || std::tolower((unsigned char)*text) != std::tolower((unsigned char)*prefix))
            return false;
    return true;
}

// The date dialog with the command's own caption.
class CLitterDateDlg : public CDateDlg {
public:
    explicit CLitterDateDlg(CWnd* parent) : CDateDlg(parent, TRUE) { m_nLoadFlags = 1; }

protected:
    // The base class runs first, so the caption set here is the one that stays. Its result is
    // passed on unchanged, as it tells the framework who sets the focus.
    BOOL OnInitDialog() override
    {
        const BOOL result = CDateDlg::OnInitDialog();
        SetWindowText(ExpandedTerms("~DateOfBirth~"));
        return result;
    }
};

} // namespace

std::unique_ptr<CRecordIndex> BuildLitterMateIndex(CRecordRegister* matings, int list, LONG mating)
{
    // The range is tested before IsAllocated, so neither a negative number nor the no-record
    // marker reaches the register.
    if (!matings || mating < 0 || DWORD(mating) >= kNone || !matings->IsAllocated(mating))
        return nullptr;
    // Records of an open change are not settled yet: no litter is listed from them.
    CRegisterSet* doc = matings->m_pDocument;
    if (!doc || doc->GetChangeDepth() > 0)
        return nullptr;
    auto* record = dynamic_cast<CMatingRecord*>(matings->GetRecord(mating));
    if (!record)
        return nullptr;
    CSelectionCriteria criteria;
    CRecordIndex* base = nullptr;
    // One call fills in both halves of the litter's definition: the criteria and the base list
    // they are applied to. The build needs both, so a missing base ends it just as a refused list
    // does.
    if (!GetMatingRelatedLists(*record, list, criteria, base, nullptr) || !base)
        return nullptr;
    CRecordRegister* animals = AnimalRegisterOf(matings);
    if (!animals)
        return nullptr;
    CSortOrder order;
    order.AddFieldKey(*animals, kAnimalFieldName, TRUE);
    CColumnDefList columns;
    columns.Add(CColumnDef(kAnimalFieldName));
    auto index = std::make_unique<CRecordIndex>("s-a-littermates2", "", animals, order, criteria, FALSE, FALSE, -1,
                                                &columns);
    index->Rebuild(base, nullptr);
    return index;
}

// Sex 2 is answered from the size of the index, the other codes by looking at each animal. Animals
// with no sex set are therefore in the total but in neither part: 3 males, 2 females and 1 not set
// give 6, 3 and 2.
int CountLitterMates(CRecordRegister* matings, int list, LONG mating, int sex)
{
    std::unique_ptr<CRecordIndex> index = BuildLitterMateIndex(matings, list, mating);
    if (!index)
        return 0;
    if (sex == 2)
        return int(index->GetCount());
    CRecordRegister* animals = index->m_pRegister;
    int count = 0;
    for (LONG p = 0; p < index->GetCount(); ++p) {
        const LONG n = LONG(index->GetAt(p));
        // An entry whose record is not allocated or is not an animal is passed over, and so counts
        // for neither sex.
        auto* animal = animals && animals->IsAllocated(n) ? dynamic_cast<CAnimalRecord*>(animals->GetRecord(n))
                                                          : nullptr;
        if (animal && animal->GetSexCode() == sex)
            ++count;
    }
    return count;
}

// The three outputs are written together at the end, after the last test that can fail. For
// example, "LitterMate3Name" gives kMatingListLitter, position 2 and length 11, which leaves
// "Name" as the rest of the reference.
BOOL ParseLitterMatePrefix(const char* reference, int* list, int* position, int* length)
{
    if (!reference)
        return FALSE;
    int which = 0;
    int at = 0;
    // The offsets 13 and 10 are the lengths of the two prefixes and must change with them.
    if (StartsWithNoCase(reference, "RegLitterMate")) {
        which = kMatingListLitterForRegistration;
        at = 13;
    } else if (StartsWithNoCase(reference, "LitterMate")) {
        which = kMatingListLitter;
        at = 10;
    } else {
        return FALSE;
    }
    // The digit is what tells a litter mate from a count: "LitterMateCount" is refused here and
    // stays free for the computed fields.
    if (!std::isdigit((unsigned char)reference[at]))
        return FALSE;
    // A number too long for any litter counts as beyond its end.
    long long n = 0;
    while (std::isdigit((unsigned char)reference[at])) {
        if (n < 1000000000)
            n = n * 10 + (reference[at] - '0');
        ++at;
    }
    *list = which;
    *position = n <= 1 ? 0 : int(n - 1);
    *length = at;
    return TRUE;
}

// TRUE means that the reference was understood, not that an animal was found. Past the last mate
// the record stays kNoRecord, the register null and the reference whole. When the mate exists,
// "LitterMate2Name" becomes "Name", to be read from the second animal. The index is gone on
// return; only the number and the register pointer leave.
BOOL CMatingRecord::RedirectFieldReference(LONG n, CString& reference, LONG* record, CRecordRegister** reg) const
{
    int list = 0, position = 0, length = 0;
    if (!ParseLitterMatePrefix(reference, &list, &position, &length))
        return FALSE;
    *record = LONG(kNone);
    *reg = nullptr;
    std::unique_ptr<CRecordIndex> index = BuildLitterMateIndex(m_pRegister, list, n);
    if (index && position < index->GetCount()) {
        *record = LONG(index->GetAt(position));
        *reg = index->m_pRegister;
        reference = reference.Mid(length);
    }
    return TRUE;
}

// TRUE says that the litter mates dialog was opened, however the user closed it.
BOOL RunLitterMatesCommand(CMatingRecord& mating, CWnd* parent)
{
    CRecordRegister* matings = mating.m_pRegister;
    CRegisterSet* doc = matings ? matings->m_pDocument : nullptr;
    const LONG number = mating.m_nRecordNumber;
    if (!doc || number < 0 || DWORD(number) >= kNone || !matings->IsAllocated(number))
        return FALSE;
    // Each way out from here on has to close this change. A change left open would make
    // BuildLitterMateIndex return null for the whole document.
    doc->BeginChanges(0);
    CRecord* clone = matings->BeginRecordChange(number);
    if (!clone) {
        doc->CommitChanges(FALSE, nullptr);
        return FALSE;
    }
    const DateValue born = clone->IsFieldNotSet(kMatingFieldDateOfBirth)
                               ? DateValue()
                               : clone->GetDateOr(kMatingFieldDateOfBirth, DateValue());
    // A date with a year and month but day 0 is still partial, so the user is asked to complete
    // it.
    const bool whole = born.year != 0 && born.month != 0 && born.day != 0;
    if (whole) {
        matings->DiscardRecordChange(clone);
    } else {
        CLitterDateDlg dialog(parent);
        dialog.m_prompt = ExpandedTerms(born.IsGiven() ? "Please enter the complete ~dateofbirth~ for the ~litter~:"
                                                       : "Please enter the ~dateofbirth~ for the ~litter~:");
        dialog.m_date = born;
        // Cancelling gives the clone back before the change is closed, so the stored mating keeps
        // the date it had.
        if (dialog.DoModal() != IDOK) {
            matings->DiscardRecordChange(clone);
            doc->CommitChanges(FALSE, nullptr);
            return FALSE;
        }
        // Stored as entered, whole or not; a date without a year is no date.
        if (dialog.m_date.IsGiven())
            clone->SetDate(kMatingFieldDateOfBirth, dialog.m_date);
        else
            clone->ClearField(kMatingFieldDateOfBirth);
        clone->StampLastUpdated();
        matings->StoreRecord(clone);
    }
    doc->CommitChanges(TRUE, nullptr);

    // The clone has been handed back or stored by now, so the values for the dialog are read from
    // the register's own record, including a date just entered.
    auto* stored = dynamic_cast<CMatingRecord*>(matings->GetRecord(number));
    if (!stored)
        return FALSE;
    const DWORD father = stored->GetParent(kMatingFieldFather);
    const DWORD mother = stored->GetParent(kMatingFieldMother);
    const DateValue date = stored->IsFieldNotSet(kMatingFieldDateOfBirth)
                               ? DateValue()
                               : stored->GetDateOr(kMatingFieldDateOfBirth, DateValue());
    // The litter's registration number goes to each animal entered for it.
    const CString litterRegNo = stored->GetTextOr(kMatingFieldLitterRegNo, "");
    CLitterMatesDlg dialog(nullptr, AnimalRegisterOf(matings), father, mother, date, litterRegNo);
    CString title = stored->GetTitle();
    dialog.m_strCaptionName = title;
    dialog.DoModal();
    doc->UpdateViewsQuietly();
    return TRUE;
}
