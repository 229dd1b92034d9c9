// Matching one import record against the database and writing it: the existing record it
// identifies through the record type's unique fields ("d-uniq"), the clash choice, the
// records its links lead to (found, made, or left until the end of the pass), and the
// writing, validation and counting. Linked records made for an import record are kept
// only when the import record itself is kept: a record refused after them takes them back
// with it, so the counts never name records that are not there.
#include "exchange/import/importing_dlg.h"

#include "database/document/database_doc.h"
#include "exchange/import/fields/import_field.h"
#include "exchange/import/import_clash_dlg.h"
#include "exchange/import/import_dlg.h"
#include "exchange/import/import_options.h"
#include "exchange/import/routines/import_unique_names.h"
#include "platform/windows/cursor.h"
#include "records/common/select_record_dlg.h"
#include "store/changes/equal_values_criteria.h"
#include "store/fields/field_table.h"
#include "store/indexes/record_index.h"
#include "store/kinds/text/text_field_value.h"
#include "store/records/field_ref.h"
#include "store/records/record.h"
#include "store/records/record_number_array.h"
#include "store/registers/record_register.h"
#include "ui/messages/message_box_buttons.h"
#include "ui/messages/message_functions.h"
#include "values/terms_service.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr LONG kNone = 0x100000;

enum LinkStatus { LinkCreate = 0, LinkNoData = 1, LinkExisting = 5 };

using LinkResolution = CImportingDlg::LinkResolution;

BOOL IsUniqueField(const CRecordRegister* reg, int id)
{
    return reg && reg->m_pFieldTable && reg->m_pFieldTable->m_uniqueFields.Contains(id);
}

CString Singular(const CRecordRegister* reg)
{
    return reg && reg->m_pFieldTable ? ExpandedTerms(reg->m_pFieldTable->m_strSingular) : CString("record");
}

LONG LinkTarget(const CRecord* record, int linkField)
{
    const CFieldValue* value = record ? record->PeekField(linkField) : nullptr;
    return value && value->IsSet() && value->GetValueWord() < DWORD(kNone) ? LONG(value->GetValueWord()) : kNone;
}

// Whether any of the fields is set in record n.
BOOL AnySet(CRecordRegister* reg, LONG n, const std::vector<int>& fields)
{
    CRecord* record = reg->GetRecord(n);
    if (!record)
        return FALSE;
    for (int id : fields)
        if (!record->IsFieldNotSet(id))
            return TRUE;
    return FALSE;
}

// The position of the next record at or after start that meets the criteria; -1 when none.
LONG SearchFrom(CRecordIndex* index, const CEqualValuesCriteria& criteria, LONG start)
{
    if (!index || criteria.GetConditionCount() == 0 || start >= index->GetCount())
        return -1;
    const LONG position = index->Search(criteria, start, -1, 0, VariantCurrent);
    return position >= 0 ? position : -1;
}

// The records of an index that meet the criteria, in index order. The index is narrowed by
// its sort order once; each From then walks on through that range as a search from that
// position would, without narrowing the index again for the second and later matches. A
// record in the range is compared by the values of the criteria (values, each also a
// condition of the criteria) read one by one, from its packed entry when it is not
// unpacked: a record that does not match is never unpacked for it.
class CIndexMatches {
public:
    CIndexMatches(CRecordIndex* index, const CEqualValuesCriteria& criteria,
                  const std::vector<const CFieldValue*>& values)
        : m_pIndex(index), m_values(values)
    {
        if (!index || !index->m_pRegister || criteria.GetConditionCount() == 0 || index->GetCount() == 0)
            return;
        m_lo = 0;
        m_hi = index->GetCount() - 1;
        if (!index->NarrowRange(criteria, m_lo, m_hi, VariantCurrent))
            m_hi = -1;
    }
    // The position of the first matching record at or after start; -1 when none.
    LONG From(LONG start) const
    {
        if (m_hi < 0 || start > m_hi)
            return -1;
        CRecordRegister* reg = m_pIndex->m_pRegister;
        LONG misses = 0;
        for (LONG p = std::max(start, m_lo); p <= m_hi; ++p) {
            if (Matches(*reg, LONG(m_pIndex->GetAt(p)))) {
                reg->TrimLoadedRecords(FALSE);
                return p;
            }
            if (++misses % 100 == 0)
                reg->TrimLoadedRecords(FALSE);
        }
        reg->TrimLoadedRecords(FALSE);
        return -1;
    }

private:
    // Whether record n holds every value; criteria without values match nothing.
    bool Matches(CRecordRegister& reg, LONG n) const
    {
        if (m_values.empty() || !reg.IsAllocated(n))
            return false;
        CFieldRef ref;
        for (const CFieldValue* v : m_values)
            if (!CEqualValuesCriteria::ValuesEqual(reg.GetRecordField(ref, n, v->m_nFieldId, VariantCurrent), v))
                return false;
        return true;
    }

    CRecordIndex* m_pIndex;
    const std::vector<const CFieldValue*>& m_values;
    LONG m_lo = 0;
    LONG m_hi = -1;
};

// The texts of the values a link gives, as the report quotes them: in the order of their
// fields (a contact's title, forenames and surname), joined by blanks.
CString GivenText(const std::vector<const CFieldValue*>& values)
{
    std::vector<const CFieldValue*> ordered(values);
    std::sort(ordered.begin(), ordered.end(),
              [](const CFieldValue* a, const CFieldValue* b) { return a->m_nFieldId < b->m_nFieldId; });
    CString text;
    for (const CFieldValue* v : ordered) {
        const CString part =
            v->GetKind() == FieldKindText ? static_cast<const CTextFieldValue*>(v)->m_strText : v->GetKeyText();
        if (part.IsEmpty())
            continue;
        if (!text.IsEmpty())
            text += ' ';
        text += part;
    }
    return text;
}

// Whether the record's value of the field is the given one letter for letter (a text), or
// equal as the search compares it (any other value).
bool HoldsExactly(CRecordRegister& reg, LONG n, const CFieldValue& given)
{
    CFieldRef ref;
    const CFieldValue* held = reg.GetRecordField(ref, n, given.m_nFieldId, VariantCurrent);
    if (!held || !held->IsSet())
        return false;
    if (given.GetKind() == FieldKindText && held->GetKind() == FieldKindText)
        return static_cast<const CTextFieldValue*>(held)->m_strText ==
            static_cast<const CTextFieldValue&>(given).m_strText;
    return CEqualValuesCriteria::ValuesEqual(held, &given);
}

// Asks for one of several matching records in the index; kNone when cancelled.
LONG PickRecord(CWnd* parent, CRecordIndex* index, LONG first, const CString& caption, const CString& prompt,
                LONG excluded)
{
    CRecordPickerDlg picker(kRecordPickerWideTemplate, parent);
    picker.m_pIndex = index;
    picker.m_nSelectedRecord = DWORD(first);
    CRecordNumberArray leftOut;
    if (excluded != kNone) {
        leftOut.Add(DWORD(excluded));
        picker.m_pExcluded = &leftOut;
    }
    picker.SetDialogCaption(caption);
    picker.SetPrompt("%s", prompt.GetString());
    if (picker.DoModal() != IDOK || picker.m_nSelectedRecord >= DWORD(kNone))
        return kNone;
    return LONG(picker.m_nSelectedRecord);
}

} // namespace

int CImportingDlg::GetPendingLinkCount() const
{
    return int(m_pendingRecords.Size() + m_pendingValues.Size());
}

BOOL CImportingDlg::ImportRecord()
{
    m_bRefusalReported = 0;
    auto refuse = [this]() {
        if (m_pOwner)
            m_pOwner->m_bAutomatic = 0;
        return FALSE;
    };
    if (!m_pRegister || !m_pRegister->m_pFieldTable)
        return refuse();
    const BOOL prompting = m_pOwner && m_pOwner->m_pOptions && m_pOwner->m_pOptions->m_bPromptAmbiguities;
    const BOOL automatic = m_pOwner && m_pOwner->m_bAutomatic;
    const CFieldTable& table = *m_pRegister->m_pFieldTable;
    const CFieldIdList& unique = table.m_uniqueFields;
    const int mainType = m_pRegister->m_nIndex;
    const int valueCount = int(m_values.GetSize());

    // The key of the import record's own unique values, and the links of the import record,
    // each with the key of the values it gives for the linked record: the map is asked to
    // fetch their places now, so that the look-ups below wait for memory once between them
    // rather than once each, the first of them while the others' keys are made.
    LentList<const CFieldValue*> searchedList(m_searchedRoom);
    std::vector<const CFieldValue*>& searched = searchedList.list;
    for (int i = 0; i < valueCount; ++i) {
        const CFieldValue* v = m_values.GetValue(i);
        if (m_linkIds[std::size_t(i)] == 0 && v->IsSet() && unique.Contains(v->m_nFieldId))
            searched.push_back(v);
    }
    m_sharedNameLinks.clear();
    // Where the source spelt the record's name otherwise than the code page writes it, the
    // spelling is kept for the links that name it.
    m_ownSpellingKey.clear();
    if (std::any_of(m_spellings.begin(), m_spellings.end(),
                    [](const SourceSpelling& spelt) { return spelt.link == 0; }))
        m_ownSpellingKey = SpellingKeyOf(0, searched);
    // An index is looked up by its name once for the record: the links of a record mostly
    // lead to the one register and index (a father and a mother), often its own.
    struct NamedIndex {
        const CRecordRegister* reg;
        const char* name;
        CRecordIndex* index;
    };
    NamedIndex named[4];
    std::size_t namedCount = 0;
    auto indexNamed = [&named, &namedCount](CRecordRegister* reg, const char* name) {
        for (std::size_t k = 0; k < namedCount; ++k)
            if (named[k].reg == reg && std::strcmp(named[k].name, name) == 0)
                return named[k].index;
        CRecordIndex* index = reg->GetIndex(name);
        if (namedCount < std::size(named))
            named[namedCount++] = NamedIndex{reg, name, index};
        return index;
    };
    CRecordIndex* uniqueIndex = searched.empty() ? nullptr : indexNamed(m_pRegister, "d-uniq");
    // The record that alone holds the values, as the map knows it or the index's search
    // finds it (r below); several: the search found more than one (first: the position of
    // the first of them, for the walk over the others).
    const CImportLinkMap::Key mainKey =
        uniqueIndex ? CImportLinkMap::KeyOf(*m_pRegister, searched) : CImportLinkMap::Key();
    m_linkMap.Prefetch(*m_pRegister, mainKey);
    // At most one resolution a link value: room for them at once, not grown one by one.
    LentList<LinkResolution> linkList(m_linksRoom);
    std::vector<LinkResolution>& links = linkList.list;
    links.reserve(std::size_t(std::count_if(m_linkIds.begin(), m_linkIds.end(), [](int link) { return link != 0; })));
    // The values given for each link in turn (a father's, then a mother's).
    LentList<const CFieldValue*> givenList(m_givenRoom);
    std::vector<const CFieldValue*>& linkGiven = givenList.list;
    for (int i = 0; i < valueCount; ++i) {
        const int link = m_linkIds[std::size_t(i)];
        if (link == 0 ||
            std::any_of(links.begin(), links.end(), [link](const LinkResolution& l) { return l.link == link; }))
            continue;
        LinkResolution& l = links.emplace_back();
        l.link = link;
        l.reg = GetLinkedRegister(link);
        if (l.reg) {
            const int slot = table.GetLinkSlot(link);
            const char* key = slot >= 0 ? table.GetSlotLookupIndexKey(slot) : nullptr;
            l.index = key && *key ? indexNamed(l.reg, key) : nullptr;
            if (!l.index) {
                l.index = indexNamed(l.reg, "d-uniq");
                l.uniqueIndex = l.index != nullptr;
            }
        }
        if (l.uniqueIndex && l.reg->m_pFieldTable) {
            linkGiven.clear();
            for (int j = i; j < valueCount; ++j) {
                const CFieldValue* v = m_values.GetValue(j);
                if (m_linkIds[std::size_t(j)] == link && v->IsSet() &&
                    l.reg->m_pFieldTable->m_uniqueFields.Contains(v->m_nFieldId))
                    linkGiven.push_back(v);
            }
            l.givenKey = CImportLinkMap::KeyOf(*l.reg, linkGiven);
            m_linkMap.Prefetch(*l.reg, l.givenKey);
        }
    }

    // ---- Step 1: the existing record of the main record type.
    m_nMatched = kNone;
    int choice = ClashNewRecord;
    bool absent = false;
    LONG r = m_linkMap.Find(*m_pRegister, mainKey, &absent);
    LONG first = -1;
    BOOL several = FALSE;
    CEqualValuesCriteria criteria;
    std::optional<CIndexMatches> matches;
    if (uniqueIndex && r == kNone && !absent) {
        for (const CFieldValue* v : searched)
            criteria.AddEqualCondition(*v);
        matches.emplace(uniqueIndex, criteria, searched);
        first = matches->From(0);
        if (first >= 0) {
            r = LONG(uniqueIndex->GetAt(first));
            several = matches->From(first + 1) >= 0;
            if (!several)
                m_linkMap.Remember(*m_pRegister, mainKey, r);
        }
    }
    m_bUniqueValuesUnmatched = uniqueIndex && r == kNone;
    m_unmatchedKey = m_bUniqueValuesUnmatched ? mainKey : CImportLinkMap::Key();
    // A record of the source that matches one an earlier record of this pass became or was
    // merged into (the same name in the file, or one its letters folded to): for a reader
    // whose records are each a record of their own, a second record, never merged into the
    // first. It is given a name of its own, and matched only with a record that has that name
    // already (from an import of the same file before).
    const BOOL keepsApart = m_pOwner && m_pOwner->KeepsSourceRecordsApart();
    auto keepApart = [&](LONG holderRecord) {
        // The names as the source spelt them, before this one's is changed: a link that names
        // this record's spelling exactly is this record's, unless the earlier one has it too.
        const std::string ownKey = SpellingKeyOf(0, searched);
        const std::string holderKey = SpellingKeyOfRecord(*m_pRegister, holderRecord, searched);
        LONG earlier = kNone;
        CString ownName, givenName;
        if (!GiveNameOfItsOwn(uniqueIndex, searched, &earlier, &ownName, &givenName))
            return false;
        // The report quotes the name the record had in the source, not the earlier record's.
        m_strRenamedFrom = ownName;
        m_strRenamedTo = givenName;
        m_renamedKey = ownKey;
        m_holderKey = holderKey;
        m_nRenameHolder = holderRecord;
        m_nMatched = earlier;
        // The new name was looked for only with the other unique values: the writing checks
        // the record's unique fields again.
        m_bUniqueValuesUnmatched = 0;
        m_unmatchedKey = CImportLinkMap::Key();
        return true;
    };
    // The one record that holds the name: no question about updating it is asked.
    if (r != kNone && !several && keepsApart && IsMarked(m_passRecords, mainType, r) && keepApart(r))
        r = kNone;
    if (r != kNone) {
        // The unique fields the import record does not give.
        std::vector<int> remaining;
        for (int k = 0; k < unique.GetCount(); ++k) {
            const CFieldValue* v = FindImportValue(0, unique.GetAt(k));
            if (!v || !v->IsSet())
                remaining.push_back(unique.GetAt(k));
        }
        if (!several) {
            if (!prompting || !AnySet(m_pRegister, r, remaining)) {
                m_nMatched = r;
            } else {
                int answer = m_nSimilarAnswer;
                if (answer == 0) {
                    CString title = m_pRegister->GetRecord(r) ? m_pRegister->GetRecord(r)->GetTitle() : CString();
                    const CString singular = Singular(m_pRegister);
                    ShowBeforeAsking();
                    CString question;
                    question.Format(
                        "There is an existing %s - '%s' - that is similar, but not identical, to the current import "
                        "record. Do you want to:\n\n1. Update the existing %s '%s'. If so click YES.\n2. Insert a "
                        "new %s. If so click NO.\n\n(to do neither of these, click CANCEL and then you can examine "
                        "the import record to decide what to do).",
                        singular.GetString(), title.GetString(), singular.GetString(), title.GetString(),
                        singular.GetString());
                    answer = AskYesToAllCancelCaption(nullptr, "Resolve Ambiguity", "%s",
                                                      AboutCurrentRecord(question).GetString());
                    if (answer == IDYESTOALL || answer == IDNOTOALL)
                        m_nSimilarAnswer = answer;
                }
                if (answer == IDYES || answer == IDYESTOALL)
                    m_nMatched = r;
                else if (answer != IDNO && answer != IDNOTOALL)
                    return refuse();
            }
        } else if (!prompting) {
            m_nMatched = r;
        } else {
            for (LONG p = first; p >= 0 && m_nMatched == kNone; p = matches->From(p + 1))
                if (!AnySet(m_pRegister, LONG(uniqueIndex->GetAt(p)), remaining))
                    m_nMatched = LONG(uniqueIndex->GetAt(p));
            if (m_nMatched == kNone) {
                const CString singular = Singular(m_pRegister);
                CString prompt;
                prompt.Format("There is more than one %s that matches the import record. Please select the %s "
                              "that you wish to update.\n\nNOTE: If, instead, this to be a new %s, click Cancel to "
                              "close this window and then use the Edit Field... button to amend the data so it does "
                              "not match any existing record.",
                              singular.GetString(), singular.GetString(), singular.GetString());
                ShowBeforeAsking();
                m_nMatched = PickRecord(this, uniqueIndex, r, "Resolve Ambiguity", AboutCurrentRecord(prompt), kNone);
                if (m_nMatched == kNone)
                    return refuse();
            }
        }
    }

    // One of several records of the name, chosen above, that this pass made or met.
    if (m_nMatched != kNone && keepsApart && m_strRenamedFrom.IsEmpty() &&
        IsMarked(m_passRecords, mainType, m_nMatched))
        keepApart(m_nMatched);

    // ---- Step 2: the clash choice.
    if (m_nMatched != kNone) {
        const BOOL createdHere = IsMarked(m_createdRecords, mainType, m_nMatched);
        if (createdHere) {
            choice = ClashMergeImportedFirst;
        } else if (automatic) {
            choice = ClashMergeExistingFirst;
        } else {
            choice = m_nClashChoice;
            if (!m_bSameForAll) {
                ShowBeforeAsking();
                CImportClashDlg clash(this);
                clash.m_nChoice = m_nClashChoice;
                clash.m_bSameForAll = m_bSameForAll;
                CString name;
                m_pRegister->GetRecordName(name, m_nMatched);
                clash.m_message = AboutCurrentRecord(FormatClashMessage(name));
                if (clash.DoModal() == IDOK) {
                    m_nClashChoice = clash.m_nChoice;
                    choice = clash.m_nChoice;
                    if (choice != ClashExamine)
                        m_bSameForAll = clash.m_bSameForAll;
                } else {
                    choice = ClashExamine;
                }
            }
        }
        if (choice == ClashIgnore) {
            if (m_pOwner)
                m_pOwner->RecordImported(CImportDlg::RecordIgnored, m_pRegister, m_nMatched);
            return TRUE;
        }
        if (choice == ClashExamine)
            return refuse();
    }

    // ---- Step 3: the links.
    CRecord* matchedRecord = m_nMatched != kNone ? m_pRegister->GetRecord(m_nMatched) : nullptr;
    // The values each link is identified by in turn.
    LentList<const CFieldValue*> comparedList(m_comparedRoom);
    std::vector<const CFieldValue*>& compared = comparedList.list;
    for (LinkResolution& l : links) {
        if (!l.reg || !l.reg->m_pFieldTable) {
            l.status = LinkNoData;
            continue;
        }
        const CFieldIdList& linkedUnique = l.reg->m_pFieldTable->m_uniqueFields;
        compared.clear();
        auto isGiven = [&compared](int id) {
            return std::any_of(compared.begin(), compared.end(),
                               [id](const CFieldValue* v) { return v->m_nFieldId == id; });
        };
        // The remembered answers to ambiguous links go by this text; only a run that asks
        // about ambiguities has any.
        CString key;
        if (prompting)
            key = l.reg->m_strTypeKey;
        for (int i = 0; i < valueCount; ++i) {
            const CFieldValue* v = m_values.GetValue(i);
            if (m_linkIds[std::size_t(i)] != l.link || !v->IsSet() || !linkedUnique.Contains(v->m_nFieldId))
                continue;
            compared.push_back(v);
            if (prompting)
                key += ":" + v->GetKeyText();
        }
        const std::size_t imported = compared.size();
        // The matched record's current link takes part in identifying the linked record.
        const LONG current = LinkTarget(matchedRecord, l.link);
        if (!compared.empty() && current != kNone && l.reg->IsAllocated(current)) {
            if (CRecord* t = l.reg->GetRecord(current)) {
                for (int k = 0; k < linkedUnique.GetCount(); ++k) {
                    const int u = linkedUnique.GetAt(k);
                    if (isGiven(u))
                        continue;
                    const CFieldValue* v = t->PeekField(u);
                    if (v && v->IsSet()) {
                        compared.push_back(v);
                        if (prompting)
                            key += ":" + v->GetKeyText();
                    }
                }
            }
        }
        if (compared.empty()) {
            l.status = LinkNoData;
            continue;
        }
        // The unique fields not given; only a run that asks about ambiguities looks at them.
        std::vector<int> remaining2;
        if (prompting)
            for (int k = 0; k < linkedUnique.GetCount(); ++k)
                if (!isGiven(linkedUnique.GetAt(k)))
                    remaining2.push_back(linkedUnique.GetAt(k));
        const auto remembered = prompting ? m_linkAnswers.find(key) : m_linkAnswers.end();
        // One match. A single similar record is linked to as it is: with only one candidate
        // there is nothing the user could choose that the next time would not choose again.
        auto linkToOnly = [&](LONG r) {
            l.status = LinkExisting;
            l.target = (prompting && AnySet(l.reg, r, remaining2) && remembered != m_linkAnswers.end())
                ? remembered->second
                : r;
        };
        // No record holds the values: a new linked record is made from the import record's
        // values, and when they alone were looked for, the writing need not look again.
        auto create = [&]() {
            if (!CheckRequiredFields(l.link, CFieldIdList()))
                return false;
            l.status = LinkCreate;
            l.noneHeld = compared.size() == imported;
            return true;
        };
        // A name records of the source were given names of their own for: the record whose
        // name the source spelt exactly so (the first of them, when several were).
        if (!Names().spelled.empty() && compared.size() == imported) {
            const auto spelled = Names().spelled.find({l.reg, SpellingKeyOf(l.link, compared)});
            if (spelled != Names().spelled.end() && l.reg->IsAllocated(spelled->second)) {
                linkToOnly(spelled->second);
                continue;
            }
        }
        // A record that the pass has met as the only one with these values is still the only
        // one (see CImportLinkMap): the search would find it alone. A register the map knows
        // whole needs no search for values it does not know.
        const CImportLinkMap::Key mapKey = !l.uniqueIndex ? CImportLinkMap::Key()
            : compared.size() == imported                 ? std::move(l.givenKey)
                                                          : CImportLinkMap::KeyOf(*l.reg, compared);
        bool absent = false;
        const LONG known = m_linkMap.Find(*l.reg, mapKey, &absent);
        if (known != kNone) {
            linkToOnly(known);
            continue;
        }
        if (absent) {
            if (!create())
                return refuse();
            continue;
        }
        CEqualValuesCriteria c2;
        for (const CFieldValue* v : compared)
            c2.AddEqualCondition(*v);
        const CIndexMatches linkMatches(l.index, c2, compared);
        const LONG pos = linkMatches.From(0);
        if (pos < 0) {
            if (!create())
                return refuse();
            continue;
        }
        const LONG r = LONG(l.index->GetAt(pos));
        const LONG next = linkMatches.From(pos + 1);
        l.status = LinkExisting;
        if (next < 0) {
            linkToOnly(r);
            m_linkMap.Remember(*l.reg, mapKey, r);
            continue;
        }
        if (!prompting) {
            // The record whose name is the given one letter for letter; folding is for where
            // none is. Where the choice is not plain, the report says which was taken.
            std::vector<const CFieldValue*> given(compared.begin(), compared.begin() + std::ptrdiff_t(imported));
            SharedNameLink shared{l.link, GivenText(given), kNone, l.reg, CString()};
            int fits = 0;
            l.target = ChooseAmongMatches(
                l.index, pos, given, [&linkMatches](LONG p) { return linkMatches.From(p + 1); }, &shared.others, &fits);
            if (l.target == kNone)
                l.target = r;
            if (fits > 1) {
                shared.target = l.target;
                m_sharedNameLinks.push_back(shared);
            }
            continue;
        }
        l.target = kNone;
        for (LONG p = pos; p >= 0 && l.target == kNone; p = linkMatches.From(p + 1))
            if (!AnySet(l.reg, LONG(l.index->GetAt(p)), remaining2))
                l.target = LONG(l.index->GetAt(p));
        if (l.target != kNone)
            continue;
        if (remembered != m_linkAnswers.end()) {
            l.target = remembered->second;
            continue;
        }
        const CString linkedSingular = Singular(l.reg);
        const CString linkName = m_pRegister->GetFieldName(l.link);
        CString prompt;
        prompt.Format("There is more than one %s that matches the %s data in the import record. Please select the "
                      "%s that you wish to use for this link.\n\nNOTE: If, instead, this a reference to a new "
                      "record, click Cancel to close this window and then use the Edit Field... button to amend the "
                      "%s data so it does not match any known record.",
                      linkedSingular.GetString(), linkName.GetString(), linkedSingular.GetString(),
                      linkedSingular.GetString());
        ShowBeforeAsking();
        l.target = PickRecord(this, l.index, r, "Resolve Ambiguous Link", AboutCurrentRecord(prompt),
                              l.reg == m_pRegister ? m_nMatched : kNone);
        if (l.target == kNone)
            return refuse();
        if (AskYesNo(nullptr, 0, "%s",
                     "If the same ambiguous reference occurs again, do you want to resolve it in the same way (so "
                     "you don't get asked repeatedly)?"))
            m_linkAnswers[key] = l.target;
    }

    // A link to a record whose name a later record of the source had, given by that record's
    // own spelling exactly, can only have meant it: the report leaves it out.
    m_certainLinkFields.clear();
    if (!Names().shared.empty()) {
        for (const LinkResolution& l : links) {
            if (l.status != LinkExisting || !l.reg || !l.reg->m_pFieldTable ||
                Names().shared.find({l.reg, l.target}) == Names().shared.end())
                continue;
            std::vector<const CFieldValue*> given;
            for (int i = 0; i < valueCount; ++i) {
                const CFieldValue* v = m_values.GetValue(i);
                if (m_linkIds[std::size_t(i)] == l.link && v->IsSet() &&
                    l.reg->m_pFieldTable->m_uniqueFields.Contains(v->m_nFieldId))
                    given.push_back(v);
            }
            if (IsCertainLink(*l.reg, l.target, SpellingKeyOf(l.link, given), given))
                m_certainLinkFields.push_back(l.link);
        }
    }

    // ---- Step 4: a new main record must have its required fields.
    if (m_nMatched == kNone) {
        // Only whether a required field is present is asked: the others are not listed.
        const CFieldIdList& required = table.m_requiredFields;
        CFieldIdList present;
        for (const LinkResolution& l : links)
            if ((l.status == LinkCreate || l.status == LinkExisting) && required.Contains(l.link))
                present.Add(l.link);
        if (!CheckRequiredFields(0, present))
            return refuse();
    }

    // ---- Step 5: writing.
    return WriteRecord(choice, links) ? TRUE : refuse();
}

// ---------------------------------------------------------------- links by name

namespace {

// The values in the order of their fields: a key made of them is the same whatever order the
// reader gave them in.
std::vector<const CFieldValue*> ByField(const std::vector<const CFieldValue*>& values)
{
    std::vector<const CFieldValue*> ordered(values);
    std::sort(ordered.begin(), ordered.end(),
              [](const CFieldValue* a, const CFieldValue* b) { return a->m_nFieldId < b->m_nFieldId; });
    return ordered;
}

void AppendKeyPart(std::string& key, int field, bool spelt, const char* text, std::size_t length)
{
    key += std::to_string(field);
    // A spelling of the source and a text as it stands never make the same key.
    key += spelt ? '\x01' : '\x02';
    key.append(text, length);
    key += '\x1F';
}

} // namespace

std::string CImportingDlg::SpellingKeyOf(int link, const std::vector<const CFieldValue*>& values) const
{
    std::string key;
    for (const CFieldValue* v : ByField(values)) {
        if (!v || v->GetKind() != FieldKindText)
            return {};
        const SourceSpelling* spelt = nullptr;
        for (const SourceSpelling& known : m_spellings)
            if (known.link == link && known.field == v->m_nFieldId)
                spelt = &known;
        if (spelt) {
            AppendKeyPart(key, v->m_nFieldId, true, spelt->text.data(), spelt->text.size());
        } else {
            const CString& text = static_cast<const CTextFieldValue*>(v)->m_strText;
            AppendKeyPart(key, v->m_nFieldId, false, text.GetString(), std::size_t(text.GetLength()));
        }
    }
    return key;
}

std::string CImportingDlg::SpellingKeyOfRecord(CRecordRegister& reg, LONG n,
                                               const std::vector<const CFieldValue*>& like) const
{
    if (const auto spelt = Names().recordSpellings.find({reg.m_nIndex, n}); spelt != Names().recordSpellings.end())
        return spelt->second;
    if (!reg.IsAllocated(n))
        return {};
    std::string key;
    CFieldRef ref;
    for (const CFieldValue* v : ByField(like)) {
        const CFieldValue* held = reg.GetRecordField(ref, n, v->m_nFieldId, VariantCurrent);
        if (!held || held->GetKind() != FieldKindText)
            return {};
        const CString& text = static_cast<const CTextFieldValue*>(held)->m_strText;
        AppendKeyPart(key, v->m_nFieldId, false, text.GetString(), std::size_t(text.GetLength()));
    }
    return key;
}

LONG CImportingDlg::ChooseAmongMatches(CRecordIndex* index, LONG pos, const std::vector<const CFieldValue*>& given,
                                       const std::function<LONG(LONG)>& next, CString* others, int* fits) const
{
    // Enough of the records that fit are looked at to choose among them and name a few; a
    // name held by thousands of records is not read thousands of times for each link.
    constexpr int kMostLookedAt = 64;
    constexpr int kMostNamed = 3;
    *fits = 0;
    if (!index || !index->m_pRegister)
        return kNone;
    CRecordRegister& reg = *index->m_pRegister;
    // The records that fit, and of them those that hold the values letter for letter: the
    // choice is among those when there are any.
    std::vector<LONG> seen, exact;
    for (LONG p = pos; p >= 0 && int(seen.size()) < kMostLookedAt; p = next(p)) {
        const LONG n = LONG(index->GetAt(p));
        seen.push_back(n);
        if (std::all_of(given.begin(), given.end(), [&](const CFieldValue* v) { return HoldsExactly(reg, n, *v); }))
            exact.push_back(n);
    }
    const bool exactly = !exact.empty();
    if (exactly)
        seen.swap(exact);
    *fits = int(seen.size());
    const LONG chosen = seen.empty() ? kNone : seen.front();
    // The others that fit, by name.
    if (*fits > 1) {
        CString singular = reg.m_pFieldTable ? ExpandedTerms(reg.m_pFieldTable->m_strPlural) : CString("records");
        CString names;
        int named = 0;
        for (const LONG n : seen) {
            if (n == chosen || named >= kMostNamed)
                continue;
            CString name;
            reg.GetRecordName(name, n);
            if (!names.IsEmpty())
                names += ", ";
            names += "'" + ShortenedForReport(name) + "'";
            ++named;
        }
        if (exactly)
            others->Format("%s%d %s have exactly (the others: %s%s)", *fits >= kMostLookedAt ? "at least " : "", *fits,
                           singular.GetString(), names.GetString(), *fits - 1 > named ? ", ..." : "");
        else
            others->Format("%s%d %s fit once their letters are compared without accents or case (the others: %s%s)",
                           *fits >= kMostLookedAt ? "at least " : "", *fits, singular.GetString(), names.GetString(),
                           *fits - 1 > named ? ", ..." : "");
    }
    return chosen;
}

void CImportingDlg::TellSharedNameLink(CRecordRegister& reg, LONG n, const SharedNameLink& shared)
{
    if (!m_pOwner || !shared.reg || shared.others.IsEmpty())
        return;
    CImportReportLines& lines = m_pOwner->m_sharedNameLinks;
    if (lines.count >= CImportReportLines::kListed) {
        ++lines.count;
        return;
    }
    CString name, target;
    reg.GetRecordName(name, n);
    if (shared.reg->IsAllocated(shared.target))
        shared.reg->GetRecordName(target, shared.target);
    CString line;
    line.Format("The %s of '%s' names '%s', which %s: it was linked to '%s'", reg.GetFieldName(shared.link).GetString(),
                ShortenedForReport(name).GetString(), ShortenedForReport(shared.given).GetString(),
                shared.others.GetString(), ShortenedForReport(target).GetString());
    lines.Add(BoundReportLine(line).View());
}

bool CImportingDlg::IsCertainLink(CRecordRegister& targetReg, LONG target, const std::string& key,
                                  const std::vector<const CFieldValue*>& given) const
{
    const auto shared = Names().shared.find({&targetReg, target});
    if (shared == Names().shared.end())
        return true;
    return !shared->second.spelledAlike && !key.empty() && key == SpellingKeyOfRecord(targetReg, target, given);
}

void CImportDlg::ReportLinksToSharedNames()
{
    if (m_sharedNames.shared.empty() || !m_pDoc)
        return;
    CImportReportLines& lines = m_sharedNameLinks;
    // The records the run wrote, of every register with a link to a register whose names were
    // shared; each link to such a record is told unless it was certain.
    for (int r = 0; r < m_pDoc->GetRegisterCount(); ++r) {
        CRecordRegister* reg = m_pDoc->GetRegister(r);
        if (!reg || !reg->m_pFieldTable)
            continue;
        const CFieldTable& table = *reg->m_pFieldTable;
        std::vector<std::pair<int, CRecordRegister*>> links;
        for (int k = 0; k < table.m_linkFields.GetCount(); ++k) {
            const int link = table.m_linkFields.GetAt(k);
            CRecordRegister* linked = GetImportLinkedRegister(reg, link);
            for (const auto& [holder, shared] : m_sharedNames.shared)
                if (holder.first == linked) {
                    links.emplace_back(link, linked);
                    break;
                }
        }
        if (links.empty())
            continue;
        auto tell = [&](LONG n) {
            if (!reg->IsAllocated(n))
                return;
            for (const auto& [link, linked] : links) {
                CFieldRef ref;
                const CFieldValue* value = reg->GetRecordField(ref, n, link, VariantCurrent);
                if (!value || !value->IsSet() || value->GetValueWord() >= DWORD(kNone))
                    continue;
                const LONG target = LONG(value->GetValueWord());
                const auto shared = m_sharedNames.shared.find({linked, target});
                if (shared == m_sharedNames.shared.end() || m_sharedNames.certain.count({reg, n, link}) > 0)
                    continue;
                if (lines.count >= CImportReportLines::kListed) {
                    ++lines.count;
                    continue;
                }
                CString name, targetName, line;
                reg->GetRecordName(name, n);
                linked->GetRecordName(targetName, target);
                const CImportSharedNames::Shared& s = shared->second;
                if (s.others == 1)
                    line.Format("The %s of '%s' was linked to '%s' by a name that %s of the source has too (or has "
                                "once letters are compared without accents or case: its name was '%s', and it was "
                                "given the name '%s')",
                                reg->GetFieldName(link).GetString(), ShortenedForReport(name).GetString(),
                                ShortenedForReport(targetName).GetString(), s.otherId.GetString(),
                                ShortenedForReport(s.otherOwn).GetString(),
                                ShortenedForReport(s.otherGiven).GetString());
                else
                    line.Format("The %s of '%s' was linked to '%s' by a name that %d more records of the source have "
                                "too (or have once letters are compared without accents or case: %s among them, "
                                "whose name was '%s', given the name '%s')",
                                reg->GetFieldName(link).GetString(), ShortenedForReport(name).GetString(),
                                ShortenedForReport(targetName).GetString(), s.others, s.otherId.GetString(),
                                ShortenedForReport(s.otherOwn).GetString(),
                                ShortenedForReport(s.otherGiven).GetString());
                lines.Add(BoundReportLine(line).View());
            }
        };
        for (LONG p = 0; p < reg->m_addedRecords.GetCount(); ++p)
            tell(LONG(reg->m_addedRecords.GetAt(p)));
        for (LONG p = 0; p < reg->m_changedRecords.GetCount(); ++p)
            tell(LONG(reg->m_changedRecords.GetAt(p)));
        reg->TrimLoadedRecords(FALSE);
    }
}

bool CImportingDlg::IsMarked(const RecordsByType& records, int type, LONG n)
{
    return type >= 0 && std::size_t(type) < records.size() && records[std::size_t(type)] &&
        records[std::size_t(type)]->IsSet(n);
}

void CImportingDlg::Mark(RecordsByType& records, int type, LONG n)
{
    if (type < 0)
        return;
    if (records.size() <= std::size_t(type))
        records.resize(std::size_t(type) + 1);
    if (!records[std::size_t(type)])
        records[std::size_t(type)] = std::make_unique<CRecordBitset>();
    records[std::size_t(type)]->Set(n);
}

BOOL CImportingDlg::GiveNameOfItsOwn(CRecordIndex* uniqueIndex, const std::vector<const CFieldValue*>& searched,
                                     LONG* earlier, CString* ownName, CString* givenName)
{
    *earlier = kNone;
    if (!uniqueIndex || !m_pRegister || !m_pRegister->m_pFieldTable)
        return FALSE;
    // The first unique field, in the type's order, that the record gives a text for: an
    // animal's name, a contact's surname.
    const CFieldIdList& unique = m_pRegister->m_pFieldTable->m_uniqueFields;
    CTextFieldValue* named = nullptr;
    for (int k = 0; k < unique.GetCount() && !named; ++k) {
        for (int i = 0; i < int(m_values.GetSize()); ++i) {
            CFieldValue* v = m_values.GetValue(i);
            if (m_linkIds[std::size_t(i)] != 0 || !v || v->m_nFieldId != unique.GetAt(k) || !v->IsSet())
                continue;
            named = dynamic_cast<CTextFieldValue*>(v);
            break;
        }
    }
    if (!named)
        return FALSE;
    *ownName = named->m_strText;
    // A name is taken when a record holds it with the record's other unique values.
    std::unique_ptr<CFieldValue> trial(named->Clone());
    auto* trialText = static_cast<CTextFieldValue*>(trial.get());
    std::vector<const CFieldValue*> values;
    for (const CFieldValue* v : searched)
        values.push_back(v == named ? trial.get() : v);
    // The record holding a name, none when no record does.
    auto holder = [&](const CString& candidate) {
        trialText->m_strText = candidate;
        CEqualValuesCriteria criteria;
        for (const CFieldValue* v : values)
            criteria.AddEqualCondition(*v);
        const LONG p = CIndexMatches(uniqueIndex, criteria, values).From(0);
        return p >= 0 ? LONG(uniqueIndex->GetAt(p)) : kNone;
    };
    const CString id = m_pOwner ? m_pOwner->IdentifyCurrentRecord(m_pRegister, m_nRecordNumber) : CString("record");
    const int type = m_pRegister->m_nIndex;
    // The first name this record would be given: held by a record the pass has not met, it is
    // this record's from an import of the same file before.
    const CString first = MakeNameOfItsOwn(named->m_strText, 0, id, [](const CString&) { return false; });
    if (const LONG held = holder(first); held != kNone && !IsMarked(m_passRecords, type, held)) {
        named->m_strText = first;
        *earlier = held;
        *givenName = first;
        return TRUE;
    }
    named->m_strText =
        MakeNameOfItsOwn(named->m_strText, 0, id, [&](const CString& candidate) { return holder(candidate) != kNone; });
    *givenName = named->m_strText;
    return TRUE;
}

const CFieldValue* CImportingDlg::FindImportValue(int linkFieldId, int fieldId) const
{
    for (int i = 0; i < m_values.GetSize(); ++i) {
        const CFieldValue* v = m_values.GetValue(i);
        if (v && v->m_nFieldId == fieldId && m_linkIds[std::size_t(i)] == linkFieldId)
            return v;
    }
    return nullptr;
}

namespace {

// Puts a copy of the value into the record's field when they differ; TRUE when it did.
BOOL AssignValue(CRecord& record, const CFieldValue& value)
{
    const CFieldValue* current = record.PeekField(value.m_nFieldId);
    if (current && current->GetKind() == value.GetKind() && current->IsEqual(value))
        return FALSE;
    CFieldValue* field = record.GetFieldForChange(value.m_nFieldId);
    if (!field || field->GetKind() != value.GetKind())
        return FALSE;
    field->CopyValue(value);
    return TRUE;
}

// A value into a new record that is not open for editing: copied without comparing first,
// since copying an equal value changes nothing either.
void CopyIntoNewRecord(CRecord& record, const CFieldValue& value)
{
    CFieldValue* field = record.GetFieldForChange(value.m_nFieldId);
    if (field && field->GetKind() == value.GetKind())
        field->CopyValue(value);
}

// Clears the field when it holds a value; TRUE when it did.
BOOL ClearValue(CRecord& record, int fieldId)
{
    if (record.IsFieldNotSet(fieldId))
        return FALSE;
    record.ClearField(fieldId);
    return TRUE;
}

BOOL SetLinkValue(CRecord& record, int linkField, LONG target, const CFieldTable::FieldDecodeStep* slotSteps = nullptr)
{
    if (LinkTarget(&record, linkField) == target)
        return FALSE;
    record.SetLink(linkField, DWORD(target), slotSteps);
    return TRUE;
}

// A record that names itself through one of its own links (an animal given as its own
// father): the link is left empty, and `told` says so in the words the record store gives
// any link that would make a record its own ancestor, as a longer circle is told. TRUE when
// the link held something before.
BOOL LeaveOwnLinkEmpty(CRecordRegister& reg, CRecord& record, int linkField, CString& told)
{
    const BOOL held = !record.IsFieldNotSet(linkField);
    record.SetLink(linkField, DWORD(record.m_nRecordNumber));
    CString reason = reg.FindOwnLinkCycle(record, nullptr, TRUE);
    record.ClearField(linkField);
    CString name;
    reg.GetRecordName(name, record.m_nRecordNumber);
    // The reason names the record too: as shortly as the message does.
    if (name.GetLength() > ShortenedForReport(name).GetLength())
        reason.Replace(name, ShortenedForReport(name));
    told.Format("The %s of '%s' was left empty: %s", reg.GetFieldName(linkField).GetString(),
                ShortenedForReport(name).GetString(), reason.GetString());
    return held;
}

struct NewLinkedRecord {
    CRecordRegister* reg;
    CRecord* record;
    // The values it was made from, which a search of the unique-fields index found in no
    // record (none when not searched for there).
    CImportLinkMap::Key madeFrom;
};

CString ExceptionText(CException& e)
{
    char text[1024] = {};
    e.GetErrorMessage(text, sizeof(text));
    return text;
}

} // namespace

BOOL CImportingDlg::KeepsUnmatchedUniqueValues(int choice, CRecord& record) const
{
    // No record held has all the unique values the import record gave (the search of the
    // first step). A new record that keeps each of them can clash with no record either:
    // the uniqueness check asks for those values and more, among the same records (nothing
    // joins the main type's index between that search and this check).
    if (choice != ClashNewRecord || !m_bUniqueValuesUnmatched || !m_pRegister || !m_pRegister->m_pFieldTable)
        return FALSE;
    const CFieldIdList& unique = m_pRegister->m_pFieldTable->m_uniqueFields;
    for (int i = 0; i < int(m_values.GetSize()); ++i) {
        const CFieldValue* v = m_values.GetValue(i);
        // A value the record took over whole (null here) is the record's own: kept.
        if (!v)
            continue;
        if (m_linkIds[std::size_t(i)] == 0 && v->IsSet() && unique.Contains(v->m_nFieldId) &&
            !CEqualValuesCriteria::ValuesEqual(record.PeekField(v->m_nFieldId), v))
            return FALSE;
    }
    return TRUE;
}

BOOL CImportingDlg::WriteRecord(int choice, const std::vector<LinkResolution>& links)
{
    const CFieldTable& table = *m_pRegister->m_pFieldTable;
    CString error;
    CRecord* rec = nullptr;
    try {
        if (choice == ClashNewRecord) {
            // The type's defaults go only to the fields the import record leaves empty
            // (below): most of them it gives values of.
            rec = m_pRegister->AddRecord(nullptr, nullptr, 0, &error, FALSE);
            if (rec)
                rec->StampEntered();
        } else {
            rec = m_pRegister->BeginRecordChange(m_nMatched);
            if (rec)
                rec->StampLastUpdated();
        }
    } catch (CException& e) {
        error = ExceptionText(e);
        rec = nullptr;
    }
    if (!rec) {
        TellRefusal("Unable to import record: " + error);
        return FALSE;
    }
    const LONG number = rec->m_nRecordNumber;
    std::vector<NewLinkedRecord> made;
    const CPendingLinkLog::Mark pendingMark = m_pendingRecords.GetMark();
    // The import record's values a new record took over whole (AdoptFieldValue), by their
    // places in m_values, which hold null meanwhile: a record refused gives them back, so
    // that the import record is shown and can be added again as it was.
    LentList<std::pair<int, int>> adoptedList(m_adoptedRoom);
    std::vector<std::pair<int, int>>& adopted = adoptedList.list;
    auto giveBack = [&]() {
        for (const auto& [i, id] : adopted)
            m_values.SetAt(i, rec->ReleaseFieldValue(id));
        adopted.clear();
    };
    struct GiveBackOnThrow {
        decltype(giveBack)& run;
        bool kept = false;
        ~GiveBackOnThrow()
        {
            if (!kept)
                run();
        }
    } giveBackOnThrow{giveBack};
    // Takes back everything this import record made: the main record's change, its new
    // linked records and its pending links.
    auto drop = [&]() {
        giveBack();
        m_pendingRecords.Rewind(pendingMark);
        m_pendingSpellings.erase(m_pendingSpellings.lower_bound(pendingMark.entries), m_pendingSpellings.end());
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            it->reg->CancelNewRecord(it->record);
        made.clear();
        if (choice == ClashNewRecord)
            m_pRegister->CancelNewRecord(rec);
        else
            m_pRegister->DiscardRecordChange(rec);
        return FALSE;
    };

    BOOL changed = FALSE;
    const int valueCount = int(m_values.GetSize());
    // A new record is added whether or not a value changed it.
    const bool fresh = choice == ClashNewRecord && !rec->m_bEditing;
    // The fields of a new record that the import record gives as empty: cleared once the
    // defaults are in, as though the defaults had come first. A value given after an empty
    // one of the same field takes its place.
    std::vector<int> givenEmpty;
    // The type's steps by slot, looked up once for the values a new record is given.
    const CFieldTable::FieldDecodeStep* slotSteps =
        fresh && rec->m_pFieldTable == &table ? table.GetSlotSteps() : nullptr;
    if (choice == ClashNewRecord && !fresh)
        rec->ApplyFieldDefaults();
    for (int i = 0; i < valueCount; ++i) {
        if (m_linkIds[std::size_t(i)] != 0)
            continue;
        CFieldValue& v = *m_values.GetValue(i);
        if (!table.HasField(v.m_nFieldId))
            continue;
        if (v.IsSet()) {
            if (choice == ClashMergeExistingFirst && !rec->IsFieldNotSet(v.m_nFieldId))
                continue;
            if (fresh && !givenEmpty.empty())
                givenEmpty.erase(std::remove(givenEmpty.begin(), givenEmpty.end(), v.m_nFieldId), givenEmpty.end());
            // A new record takes the value itself rather than a copy. Not a link: the
            // links below may change a link field again.
            if (fresh && v.GetKind() != FieldKindLink) {
                adopted.reserve(std::size_t(valueCount));
                const int id = v.m_nFieldId;
                if (rec->AdoptFieldValue(&v, slotSteps)) {
                    m_values.SetAt(i, nullptr);
                    adopted.emplace_back(i, id);
                    continue;
                }
            }
            if (fresh)
                CopyIntoNewRecord(*rec, v);
            else
                changed |= AssignValue(*rec, v);
        } else if (fresh) {
            givenEmpty.push_back(v.m_nFieldId);
        } else if (choice == ClashNewRecord || choice == ClashOverwrite) {
            changed |= ClearValue(*rec, v.m_nFieldId);
        }
    }
    if (fresh) {
        rec->ApplyFieldDefaults();
        for (const int id : givenEmpty)
            ClearValue(*rec, id);
    }

    // The links to itself it was given, left empty: told once the record is kept.
    std::vector<CString> ownLinks;
    for (const LinkResolution& l : links) {
        // A link id that is no link field of the type names nothing to link: it never
        // touches the field of that id.
        if (!l.reg)
            continue;
        const LONG current = LinkTarget(rec, l.link);
        if (choice == ClashMergeExistingFirst && current != kNone)
            continue;
        if (l.status == LinkNoData) {
            if (choice == ClashNewRecord || choice == ClashOverwrite)
                changed |= ClearValue(*rec, l.link);
            continue;
        }
        if (l.status == LinkExisting) {
            if (l.reg == m_pRegister && l.target == number)
                changed |= LeaveOwnLinkEmpty(*m_pRegister, *rec, l.link, ownLinks.emplace_back());
            else
                changed |= SetLinkValue(*rec, l.link, l.target, slotSteps);
            continue;
        }
        // A new linked record, unless one has come to exist since the links were resolved
        // (an earlier link of this import record made it).
        std::vector<const CFieldValue*> c3Values;
        for (int i = 0; i < valueCount; ++i) {
            const CFieldValue* v = m_values.GetValue(i);
            if (m_linkIds[std::size_t(i)] == l.link && v->IsSet() && IsUniqueField(l.reg, v->m_nFieldId))
                c3Values.push_back(v);
        }
        // Nothing has joined the index since the links were resolved: when these values were
        // looked for then and no record held them, no record holds them now.
        LONG found = kNone;
        if (!c3Values.empty() && (!made.empty() || !l.noneHeld)) {
            CEqualValuesCriteria c3;
            for (const CFieldValue* v : c3Values)
                c3.AddEqualCondition(*v);
            for (const NewLinkedRecord& m : made)
                if (m.reg == l.reg && c3.Matches(*m.record, VariantCurrent))
                    found = m.record->m_nRecordNumber;
            if (found == kNone && !l.noneHeld) {
                const LONG pos = SearchFrom(l.index, c3, 0);
                if (pos >= 0)
                    found = LONG(l.index->GetAt(pos));
            }
        }
        if (found != kNone) {
            if (l.reg == m_pRegister && found == number)
                changed |= LeaveOwnLinkEmpty(*m_pRegister, *rec, l.link, ownLinks.emplace_back());
            else
                changed |= SetLinkValue(*rec, l.link, found, slotSteps);
            continue;
        }
        if (l.reg == m_pRegister) {
            // Made after the pass, when every record of the pass exists, from the values
            // that identify it (c3Values holds just them); a spelling of them the source gave
            // waits beside it.
            if (std::any_of(m_spellings.begin(), m_spellings.end(),
                            [&l](const SourceSpelling& spelt) { return spelt.link == l.link; }))
                m_pendingSpellings[m_pendingRecords.Size()] = SpellingKeyOf(l.link, c3Values);
            m_pendingRecords.Add(m_pRegister->m_nIndex, number, l.link, std::vector<int>(c3Values.size(), l.link),
                                 c3Values);
            continue;
        }
        const DWORD roles = table.GetLinkRoles(l.link);
        CRecord* made1 = nullptr;
        try {
            made1 = l.reg->AddRecord(nullptr, nullptr, roles, &error);
        } catch (CException& e) {
            error = ExceptionText(e);
            made1 = nullptr;
        }
        if (!made1) {
            giveBack();
            TellRefusal("Unable to import record: " + error);
            return drop();
        }
        made1->StampEntered();
        for (int i = 0; i < valueCount; ++i) {
            const CFieldValue* v = m_values.GetValue(i);
            if (m_linkIds[std::size_t(i)] == l.link && v->IsSet() && l.reg->m_pFieldTable->HasField(v->m_nFieldId))
                AssignValue(*made1, *v);
        }
        made.push_back({l.reg, made1, l.uniqueIndex ? CImportLinkMap::KeyOf(*l.reg, c3Values) : CImportLinkMap::Key()});
        changed = TRUE;
        rec->SetLink(l.link, DWORD(made1->m_nRecordNumber), slotSteps);
    }

    CString message;
    rec->CheckRequiredFields(message, nullptr);
    // The new record holds the unique values that no record held: the map need not read them.
    const bool keptUnmatched = message.IsEmpty() && KeepsUnmatchedUniqueValues(choice, *rec);
    if (message.IsEmpty() && !keptUnmatched) {
        LONG clash = kNone;
        rec->CheckUniqueFields(message, &clash);
    }
    if (!message.IsEmpty()) {
        giveBack();
        TellRefusal(message);
        return drop();
    }

    // Values of linked records that do not identify them wait for the end of the pass. (The
    // pending linked record takes only the identifying values: the others reach it here,
    // after it was made, as they reach a linked record that existed already.)
    std::vector<int> waiting;
    for (int i = 0; i < valueCount; ++i) {
        const int link = m_linkIds[std::size_t(i)];
        const CFieldValue* v = m_values.GetValue(i);
        if (link == 0 || !v->IsSet())
            continue;
        CRecordRegister* linked = GetLinkedRegister(link);
        if (linked && !IsUniqueField(linked, v->m_nFieldId))
            waiting.push_back(i);
    }
    std::vector<int> waitingLinks;
    std::vector<const CFieldValue*> waitingValues;
    for (const int i : waiting) {
        waitingLinks.push_back(m_linkIds[std::size_t(i)]);
        waitingValues.push_back(m_values.GetValue(i));
    }

    // Kept whole or not at all: the records are checked before anything is kept.
    try {
        for (const NewLinkedRecord& m : made)
            m.reg->CheckStorableTexts(*m.record);
        if (choice == ClashNewRecord)
            m_pRegister->ApplyRecordChange(rec);
        else if (changed)
            m_pRegister->StoreRecord(rec);
    } catch (CException& e) {
        giveBack();
        TellRefusal("Unable to import record: " + ExceptionText(e));
        return drop();
    }
    // Kept: the values taken over are the record's own now.
    giveBackOnThrow.kept = true;
    adopted.clear();
    // The window is not brought up to date first: the record's values are in the record
    // just written.
    for (const CString& told : ownLinks)
        TellProblem(told, FALSE);
    for (const NewLinkedRecord& m : made) {
        m.reg->ApplyRecordChange(m.record);
        m_linkMap.NoteAdded(*m.reg, *m.record, m.madeFrom);
        const int type = m.reg->m_nIndex;
        Mark(m_createdRecords, type, m.record->m_nRecordNumber);
        CountAdded(type);
    }
    if (!waiting.empty())
        m_pendingValues.Add(m_pRegister->m_nIndex, number, 0, waitingLinks, waitingValues);
    if (choice == ClashNewRecord) {
        m_linkMap.NoteAdded(*m_pRegister, *rec, m_unmatchedKey, keptUnmatched);
        CountAdded(m_pRegister->m_nIndex);
    } else if (changed) {
        m_linkMap.NoteStored(*m_pRegister, *rec);
        CountUpdated(m_pRegister->m_nIndex);
    } else {
        m_pRegister->DiscardRecordChange(rec);
    }
    // The report names the records kept apart under a name of their own, and the records
    // merged into one the database held before this pass (not one the pass made).
    const int mainType = m_pRegister->m_nIndex;
    if (!m_ownSpellingKey.empty())
        Names().recordSpellings[{mainType, number}] = m_ownSpellingKey;
    for (const int link : m_certainLinkFields)
        Names().certain.emplace(m_pRegister, number, link);
    m_certainLinkFields.clear();
    if (!m_strRenamedFrom.IsEmpty() && m_nRenameHolder != kNone) {
        // The earlier record's name is shared: links made to it by name may have meant this
        // one. A link that gives this record's name as the source spelt it is this record's;
        // where the earlier record's spelling is the same, the earlier one's.
        const bool alike = m_renamedKey == m_holderKey;
        CImportSharedNames::Shared& shared = Names().shared[{m_pRegister, m_nRenameHolder}];
        shared.spelledAlike = shared.spelledAlike || alike;
        if (shared.others++ == 0) {
            shared.otherId = m_pOwner ? m_pOwner->IdentifyCurrentRecord(m_pRegister, m_nRecordNumber) : CString();
            m_pRegister->GetRecordName(shared.otherGiven, number);
            shared.otherOwn = shared.otherGiven;
            if (m_strRenamedTo.IsEmpty() || shared.otherOwn.Replace(m_strRenamedTo, m_strRenamedFrom) == 0)
                shared.otherOwn = m_strRenamedFrom;
        }
        if (!m_renamedKey.empty())
            Names().spelled.try_emplace({m_pRegister, m_renamedKey}, alike ? m_nRenameHolder : number);
        m_renamedKey.clear();
    }
    for (const SharedNameLink& shared : m_sharedNameLinks)
        TellSharedNameLink(*m_pRegister, number, shared);
    m_sharedNameLinks.clear();
    // Past the lines the report lists, a record is only counted: a million merged are not
    // each named.
    if (m_pOwner && !m_strRenamedFrom.IsEmpty()) {
        if (m_pOwner->m_renamedRecords.count >= CImportReportLines::kListed) {
            ++m_pOwner->m_renamedRecords.count;
        } else {
            CString given;
            m_pRegister->GetRecordName(given, number);
            // The record's name as the source had it: its own text where the new one stands
            // in its name (a contact's surname in its full name).
            CString own = given;
            if (m_strRenamedTo.IsEmpty() || own.Replace(m_strRenamedTo, m_strRenamedFrom) == 0)
                own = m_strRenamedFrom;
            m_pOwner->NoteRenamedRecord(m_pOwner->IdentifyCurrentRecord(m_pRegister, m_nRecordNumber), own, given);
        }
    }
    if (m_pOwner && choice != ClashNewRecord && !IsMarked(m_passRecords, mainType, number) &&
        !IsMarked(m_createdRecords, mainType, number)) {
        if (m_pOwner->m_matchedRecords.count >= CImportReportLines::kListed) {
            ++m_pOwner->m_matchedRecords.count;
        } else {
            CString existing;
            m_pRegister->GetRecordName(existing, number);
            m_pOwner->NoteMatchedRecord(m_pOwner->IdentifyCurrentRecord(m_pRegister, m_nRecordNumber), existing);
        }
    }
    Mark(m_passRecords, mainType, number);
    if (m_pOwner)
        m_pOwner->RecordImported(choice == ClashNewRecord ? CImportDlg::RecordAdded : CImportDlg::RecordMerged,
                                 m_pRegister, number);
    return TRUE;
}

// ---------------------------------------------------------------- after the pass

BOOL CImportingDlg::ResolvePendingLinks()
{
    CWaitCursor wait;
    // The counts line shows the records made here once they are all made.
    m_bDeferDisplay = 1;
    BOOL ok = TRUE;
    std::size_t handled = 0;
    // The links of one record are written one after the other (a child's father, then its
    // mother): read together, they are set in one change of the record. The entries are
    // read into places of their own, handed on by pointer (an entry's values are not copied).
    CPendingLinkLog::Entry places[kMostLinksInOneChange + 1];
    const CPendingLinkLog::Entry* group[kMostLinksInOneChange];
    CPendingLinkLog::Entry* first = &places[0];
    bool more = m_pendingRecords.ReadNext(*first);
    for (std::size_t place = 0; more;) {
        group[0] = first;
        std::size_t count = 1;
        // The places not in the group: the next entry is read into one of them.
        CPendingLinkLog::Entry* next = nullptr;
        for (;;) {
            for (CPendingLinkLog::Entry& candidate : places)
                if (std::find(group, group + count, &candidate) == group + count) {
                    next = &candidate;
                    break;
                }
            more = m_pendingRecords.ReadNext(*next);
            if (!more || next->type != first->type || next->record != first->record || count == kMostLinksInOneChange ||
                std::any_of(group, group + count,
                            [next](const CPendingLinkLog::Entry* e) { return e->link == next->link; }))
                break;
            group[count++] = next;
        }
        if (!CreatePendingLinkedRecords(group, count, place)) {
            ok = FALSE;
            break;
        }
        place += count;
        const std::size_t before = handled;
        handled += count;
        if (handled / 101 != before / 101 && m_pDoc) {
            m_pDoc->TrimAllRegisters(FALSE);
            m_pDoc->PackAddedRecords();
        }
        first = next;
    }
    // Links that wait in a temporary file and could not be read back stop the run.
    bool unreadable = m_pendingRecords.ReadFailed();
    m_pendingRecords.Clear();
    m_pendingSpellings.clear();
    CPendingLinkLog::Entry entry;
    if (ok && !unreadable)
        while (m_pendingValues.ReadNext(entry))
            ApplyPendingLinkValues(entry);
    unreadable = unreadable || m_pendingValues.ReadFailed();
    if (ok && unreadable) {
        ShowBeforeAsking();
        ErrorBox(nullptr, 0, "%s",
                 "The links the import left until the end of its pass could not be read back from their temporary "
                 "file.");
        ok = FALSE;
    }
    m_pendingValues.Clear();
    m_bDeferDisplay = 0;
    UpdateCountsText();
    return ok;
}

BOOL CImportingDlg::CreatePendingLinkedRecords(const CPendingLinkLog::Entry* const* group, std::size_t count,
                                               std::size_t place)
{
    CRecordRegister* reg = GetRegisterAt(group[0]->type);
    if (!reg || !reg->m_pFieldTable || !reg->IsAllocated(group[0]->record))
        return TRUE;
    const LONG number = group[0]->record;
    CRecord* rec = reg->BeginRecordChange(number);
    if (!rec)
        return TRUE;
    // The record each link names, found or made in the order of the links.
    PendingLinkTarget targets[kMostLinksInOneChange];
    bool quiet = true;
    for (std::size_t i = 0; i < count; ++i) {
        CString error;
        if (!FindPendingLinkTarget(*reg, *group[i], place + i, targets[i], error)) {
            // The links before it are set as they would have been had it not failed.
            reg->DiscardRecordChange(rec);
            for (std::size_t k = 0; k < i; ++k)
                StorePendingLink(*reg, *group[k], targets[k], nullptr);
            ShowBeforeAsking();
            ErrorBox(nullptr, 0, "Unable to create record: %s", error.GetString());
            return FALSE;
        }
        // A link of the record to itself is told in the words its store would give, which
        // depend on the record's other links: it is set by itself.
        quiet = quiet && !(targets[i].linked == reg && targets[i].target == number);
    }
    if (count > 1 && quiet) {
        BOOL changed = FALSE;
        for (std::size_t i = 0; i < count; ++i)
            if (targets[i].linked)
                changed |= SetLinkValue(*rec, group[i]->link, targets[i].target);
        bool stored = !changed;
        if (changed) {
            try {
                reg->StoreRecord(rec);
                m_linkMap.NoteStored(*reg, *rec);
                stored = true;
            } catch (CException&) {
                // One of the links is refused: each is set by itself below, so that the one
                // refused is told and the others are kept.
                reg->DiscardRecordChange(rec);
            }
        } else {
            reg->DiscardRecordChange(rec);
        }
        if (stored) {
            for (std::size_t i = 0; i < count; ++i)
                if (targets[i].linked)
                    TellPendingLink(*reg, *group[i], targets[i], nullptr);
            return TRUE;
        }
        rec = nullptr;
    }
    for (std::size_t i = 0; i < count; ++i) {
        StorePendingLink(*reg, *group[i], targets[i], rec);
        rec = nullptr;
    }
    return TRUE;
}

BOOL CImportingDlg::FindPendingLinkTarget(CRecordRegister& reg, const CPendingLinkLog::Entry& entry, std::size_t place,
                                          PendingLinkTarget& found, CString& error)
{
    found = PendingLinkTarget();
    CRecordRegister* saved = m_pRegister;
    m_pRegister = &reg;
    CRecordRegister* linked = GetLinkedRegister(entry.link);
    const CFieldTable& table = *reg.m_pFieldTable;
    const int slot = table.GetLinkSlot(entry.link);
    m_pRegister = saved;
    if (!linked)
        return TRUE;
    const char* key = slot >= 0 ? table.GetSlotLookupIndexKey(slot) : nullptr;
    CRecordIndex* index = key && *key ? linked->GetIndex(key) : nullptr;
    bool uniqueIndex = false;
    if (!index) {
        index = linked->GetIndex("d-uniq");
        uniqueIndex = index != nullptr;
    }

    std::vector<const CFieldValue*> compared;
    for (int i = 0; i < entry.values.GetSize(); ++i) {
        const CFieldValue* v = entry.values.GetValue(i);
        if (v->IsSet() && IsUniqueField(linked, v->m_nFieldId))
            compared.push_back(v);
    }
    // Two records of the pass that name the same new father make him once: the second finds
    // the record the first made.
    const CImportLinkMap::Key mapKey = uniqueIndex ? CImportLinkMap::KeyOf(*linked, compared) : CImportLinkMap::Key();
    bool absent = false;
    LONG target = kNone;
    // A name records of the source were given names of their own for, as the source spelt it.
    // (Nothing of it is made while the run has met no such name: a pass of a million links
    // left until its end makes no key for them.)
    SharedNameLink shared{entry.link, CString(), kNone, linked, CString()};
    std::string spelling;
    if (!Names().spelled.empty() || !Names().shared.empty()) {
        const auto spelt = m_pendingSpellings.find(place);
        spelling = spelt != m_pendingSpellings.end() ? spelt->second : SpellingKeyOf(-1, compared);
    }
    if (!Names().spelled.empty()) {
        const auto spelled = Names().spelled.find({linked, spelling});
        if (spelled != Names().spelled.end() && linked->IsAllocated(spelled->second))
            target = spelled->second;
    }
    if (target == kNone)
        target = m_linkMap.Find(*linked, mapKey, &absent);
    LONG pos = -1;
    std::optional<CIndexMatches> matches;
    if (target == kNone && !absent) {
        // The criteria of the search, made only for a search: most links of a pass are
        // known from earlier in it.
        CEqualValuesCriteria criteria;
        for (const CFieldValue* v : compared)
            criteria.AddEqualCondition(*v);
        matches.emplace(index, criteria, compared);
        pos = matches->From(0);
    }
    if (target != kNone) {
        // Known from earlier in the pass.
    } else if (pos >= 0) {
        // The record whose name is the given one letter for letter, where several fit.
        int fits = 0;
        target = ChooseAmongMatches(
            index, pos, compared, [&matches](LONG p) { return matches->From(p + 1); }, &shared.others, &fits);
        if (target == kNone)
            target = LONG(index->GetAt(pos));
        if (fits <= 1)
            shared.others.Empty();
    } else {
        const DWORD roles = table.GetLinkRoles(entry.link);
        CRecord* made = nullptr;
        try {
            made = linked->AddRecord(nullptr, nullptr, roles, &error);
        } catch (CException& e) {
            error = ExceptionText(e);
        }
        if (!made)
            return FALSE;
        made->StampEntered();
        for (int i = 0; i < entry.values.GetSize(); ++i)
            if (entry.values.GetValue(i)->IsSet())
                AssignValue(*made, *entry.values.GetValue(i));
        target = made->m_nRecordNumber;
        try {
            linked->ApplyRecordChange(made);
        } catch (CException& e) {
            linked->CancelNewRecord(made);
            error = ExceptionText(e);
            return FALSE;
        }
        m_linkMap.NoteAdded(*linked, *made, mapKey);
        CountAdded(linked->m_nIndex);
    }
    found.linked = linked;
    found.target = target;
    if (linked == &reg && target == entry.record)
        return TRUE;
    if (!shared.others.IsEmpty()) {
        shared.target = target;
        shared.given = GivenText(compared);
        found.shared = std::move(shared);
    }
    found.certain = Names().shared.find({linked, target}) != Names().shared.end() &&
        IsCertainLink(*linked, target, spelling, compared);
    return TRUE;
}

void CImportingDlg::TellPendingLink(CRecordRegister& reg, const CPendingLinkLog::Entry& entry,
                                    const PendingLinkTarget& target, const CString* ownLink)
{
    if (ownLink && !ownLink->IsEmpty()) {
        TellProblem(*ownLink, FALSE);
        return;
    }
    if (!target.shared.others.IsEmpty())
        TellSharedNameLink(reg, entry.record, target.shared);
    if (target.certain)
        Names().certain.emplace(&reg, entry.record, entry.link);
}

void CImportingDlg::StorePendingLink(CRecordRegister& reg, const CPendingLinkLog::Entry& entry,
                                     const PendingLinkTarget& target, CRecord* rec)
{
    if (!target.linked) {
        if (rec)
            reg.DiscardRecordChange(rec);
        return;
    }
    if (!rec)
        rec = reg.BeginRecordChange(entry.record);
    if (!rec)
        return;
    BOOL changed = FALSE;
    CString ownLink;
    if (target.linked == &reg && target.target == entry.record)
        changed = LeaveOwnLinkEmpty(reg, *rec, entry.link, ownLink);
    else
        changed = SetLinkValue(*rec, entry.link, target.target);
    TellPendingLink(reg, entry, target, &ownLink);
    try {
        if (changed) {
            reg.StoreRecord(rec);
            m_linkMap.NoteStored(reg, *rec);
        } else {
            reg.DiscardRecordChange(rec);
        }
    } catch (CException& e) {
        // The record refuses the link (a father who would be his own ancestor): the link
        // stays empty and the user is told which; the rest of the import stands.
        reg.DiscardRecordChange(rec);
        CString name;
        reg.GetRecordName(name, entry.record);
        CString text;
        text.Format("The %s of '%s' was left empty: %s", reg.GetFieldName(entry.link).GetString(),
                    ShortenedForReport(name).GetString(), ExceptionText(e).GetString());
        TellProblem(text);
    }
}

void CImportingDlg::ApplyPendingLinkValues(const CPendingLinkLog::Entry& entry)
{
    CRecordRegister* reg = GetRegisterAt(entry.type);
    if (!reg || !reg->IsAllocated(entry.record))
        return;
    CRecordRegister* saved = m_pRegister;
    m_pRegister = reg;
    for (int i = 0; i < entry.values.GetSize(); ++i) {
        const int link = entry.links[std::size_t(i)];
        const CFieldValue* value = entry.values.GetValue(i);
        CRecordRegister* linked = GetLinkedRegister(link);
        const LONG target = LinkTarget(reg->GetRecord(entry.record), link);
        if (!linked || target == kNone || !linked->IsAllocated(target) ||
            !linked->m_pFieldTable->HasField(value->m_nFieldId))
            continue;
        CRecord* record = linked->BeginRecordChange(target);
        if (!record)
            continue;
        try {
            if (AssignValue(*record, *value)) {
                linked->StoreRecord(record);
                m_linkMap.NoteStored(*linked, *record);
            } else {
                linked->DiscardRecordChange(record);
            }
        } catch (CException&) {
            // A value the linked record cannot keep is left out; the link itself stands.
            linked->DiscardRecordChange(record);
        }
    }
    m_pRegister = saved;
}
