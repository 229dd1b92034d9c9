#include "contacts/contact_prefixes.h"

#include "animals/animal_record.h"
#include "animals/contact_prefix_lookup.h"
#include "contacts/contact_record.h"
#include "database/indexes/selection_criteria.h"
#include "platform/base/exceptions.h"
#include "platform/windows/cursor.h"
#include "shell/record_types.h"
#include "store/indexes/record_index.h"
#include "store/kinds/text/text_field_roles.h"
#include "store/records/field_ref.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "store/registers/register_types.h"
#include "ui/messages/message_box_buttons.h"
#include "ui/messages/message_functions.h"
#include "ui/messages/progress_wnd.h"
#include "values/terms_service.h"

#include <memory>

IMPLEMENT_DYNAMIC(CContactEditHandler, CRecordEditHandler)

namespace {

constexpr DWORD kNone = 0x100000;
// Above this many contacts the index is built under the wait cursor.
constexpr LONG kWaitCursorContacts = 100;
constexpr LONG kTrimEvery = 100;

// The texts' words ("~animals~", "~cattery~") are expanded on their own and passed as
// arguments: neither a term the user chose nor a name of a record is ever a format, and a
// name that holds "~" is shown as it is written.
const char kBreederQuestion[] =
    "Do you want to automatically set the breeder of all %s (%d) that currently have no breeder set up, but "
    "whose name starts with the %s name '%s', to be %s?";
const char kOwnerQuestion[] =
    "Do you want to automatically set the owner of all %s (%d) that currently have no owner set up, but whose "
    "name uses the %s name '%s' as an affix, to be %s?";
const char kDuplicateCheck[] = "Detect duplicate ~cattery~ names in contact records";
const char kDuplicateProblem[] = "E'%s' and '%s' both have the same %s name '%s'";

CContactEditHandler* HandlerOf(CRecordRegister* contacts)
{
    return contacts ? dynamic_cast<CContactEditHandler*>(contacts->m_pEditHandler) : nullptr;
}

DWORD FindThroughHandler(CRecordRegister* contacts, const char* text)
{
    CContactEditHandler* handler = HandlerOf(contacts);
    return handler ? handler->FindContactByPrefix(text) : kNone;
}

int MaxBlanksThroughHandler(CRecordRegister* contacts)
{
    CContactEditHandler* handler = HandlerOf(contacts);
    return handler ? handler->GetMaxPrefixBlanks() : 0;
}

CString PrefixesOf(CRecordRegister& contacts, LONG n, int variant)
{
    CFieldRef ref;
    contacts.GetRecordField(ref, n, kContactFieldPrefixes, variant);
    return ref.GetTextOr("");
}

bool ContainsNoCase(const CStringArray& names, const CString& name)
{
    for (int i = 0; i < names.GetSize(); ++i)
        if (names[i].CompareNoCase(name) == 0)
            return true;
    return false;
}

bool IsLinkSet(CRecordRegister& reg, LONG n, int field)
{
    CFieldRef ref;
    const CFieldValue* value = reg.GetRecordField(ref, n, field, VariantCurrent);
    return value && value->IsSet();
}

// Every animal of the index whose name matches the text (ignoring case) at its start or
// its end, in index order; through the whole register when the index is missing.
void FindNameMatches(CRecordRegister& animals, const char* indexName, const CString& text, DWORD position,
                     std::vector<LONG>& found)
{
    CSelectionCriteria criteria;
    auto* match = new CTextMatch(kAnimalFieldName);
    match->m_nMode = kModeSpecific;
    match->m_strPattern = text;
    match->m_nFlags = position | TEXT_MATCH_IGNORE_CASE;
    criteria.AddCondition(match);
    if (CRecordIndex* index = animals.GetIndex(indexName)) {
        for (LONG from = 0; from < index->GetCount();) {
            const LONG p = index->Search(criteria, from, LONG(kNone), 0, VariantCurrent);
            if (p < 0)
                break;
            found.push_back(LONG(index->GetAt(p)));
            from = p + 1;
        }
        return;
    }
    for (LONG n = animals.m_allocated.FindNext(0); n >= 0 && n < LONG(kNone); n = animals.m_allocated.FindNext(n + 1))
        if (CRecord* record = animals.GetRecord(n); record && criteria.Matches(*record, VariantCurrent))
            found.push_back(n);
}

} // namespace

// ---- The register's notifications ---------------------------------------------------------

void CContactEditHandler::Serialize(CArchive& ar)
{
    CRecordEditHandler::Serialize(ar);
    Invalidate();
}

void CContactEditHandler::OnRollbackChanges(const CIdList& added, const CIdList& changed)
{
    CRecordEditHandler::OnRollbackChanges(added, changed);
    Invalidate();
}

void CContactEditHandler::OnCommitChanges(DWORD kind, const CIdList& added, const CIdList& changed)
{
    CRecordEditHandler::OnCommitChanges(kind, added, changed);
    Invalidate();
    if (kind != kChangeInteractive)
        return;
    ClearPending();
    CollectNewCatteryNames(added, changed);
}

void CContactEditHandler::OnPropagateChanges(DWORD kind, const CIdList& added, const CIdList& changed)
{
    CRecordEditHandler::OnPropagateChanges(kind, added, changed);
    SetBreedersAndOwnersByName(kind, added, changed);
}

void CContactEditHandler::OnRecordAdded(LONG)
{
    Invalidate();
}

void CContactEditHandler::OnRecordStored(LONG)
{
    Invalidate();
}

void CContactEditHandler::OnRecordRemoved(LONG)
{
    Invalidate();
}

void CContactEditHandler::OnAllRecordsRemoved()
{
    Invalidate();
}

void CContactEditHandler::Rebuild()
{
    Invalidate();
}

// ---- The index of cattery names -----------------------------------------------------------

std::string CContactEditHandler::Key(const char* text)
{
    CString key(text ? text : "");
    key.MakeUpper();
    return std::string(key.GetString());
}

void CContactEditHandler::EnsureBuilt()
{
    if (!m_pRegister) {
        m_contacts.clear();
        m_nMaxBlanks = 0;
        return;
    }
    const LONG count = m_pRegister->m_allocated.GetCount();
    if (m_bBuilt && count == m_nBuiltCount)
        return;
    m_bBuilt = FALSE;
    m_contacts.clear();
    m_nMaxBlanks = 0;
    std::unique_ptr<CWaitCursor> wait;
    if (count > kWaitCursorContacts)
        wait = std::make_unique<CWaitCursor>();
    for (LONG n = m_pRegister->m_allocated.FindNext(0); n >= 0 && n < LONG(kNone);
         n = m_pRegister->m_allocated.FindNext(n + 1)) {
        CStringArray names;
        SplitCatteryNames(PrefixesOf(*m_pRegister, n, VariantCurrent), names);
        for (int i = 0; i < names.GetSize(); ++i) {
            // Of two contacts with one name, the later one (by record number) is found.
            m_contacts[Key(names[i])] = DWORD(n);
            int blanks = 0;
            for (int c = 0; c < names[i].GetLength(); ++c)
                if (names[i][c] == ' ')
                    ++blanks;
            if (blanks > m_nMaxBlanks)
                m_nMaxBlanks = blanks;
        }
    }
    m_bBuilt = TRUE;
    m_nBuiltCount = count;
}

DWORD CContactEditHandler::FindContactByPrefix(const char* text)
{
    if (!text || !*text)
        return kNone;
    EnsureBuilt();
    const auto found = m_contacts.find(Key(text));
    return found == m_contacts.end() ? kNone : found->second;
}

int CContactEditHandler::GetMaxPrefixBlanks()
{
    EnsureBuilt();
    return m_nMaxBlanks;
}

// ---- The breeder and owner offers ---------------------------------------------------------

void CContactEditHandler::ClearPending()
{
    m_pendingNames.RemoveAll();
    m_pendingContacts.clear();
}

void CContactEditHandler::CollectNewCatteryNames(const CIdList& added, const CIdList& changed)
{
    if (!m_pRegister)
        return;
    for (LONG i = 0; i < changed.GetCount(); ++i) {
        const LONG n = LONG(changed.GetAt(i));
        if (!m_pRegister->m_allocated.IsSet(n))
            continue;
        const CString before = PrefixesOf(*m_pRegister, n, VariantSecond);
        const CString now = PrefixesOf(*m_pRegister, n, VariantCurrent);
        if (before == now || now.IsEmpty())
            continue;
        CStringArray oldNames, newNames;
        SplitCatteryNames(before, oldNames);
        SplitCatteryNames(now, newNames);
        for (int k = 0; k < newNames.GetSize(); ++k) {
            if (ContainsNoCase(oldNames, newNames[k]))
                continue;
            m_pendingNames.Add(newNames[k]);
            m_pendingContacts.push_back(DWORD(n));
        }
    }
    for (LONG i = 0; i < added.GetCount(); ++i) {
        const LONG n = LONG(added.GetAt(i));
        if (!m_pRegister->m_allocated.IsSet(n))
            continue;
        CStringArray names;
        SplitCatteryNames(PrefixesOf(*m_pRegister, n, VariantCurrent), names);
        for (int k = 0; k < names.GetSize(); ++k) {
            m_pendingNames.Add(names[k]);
            m_pendingContacts.push_back(DWORD(n));
        }
    }
}

std::vector<LONG> CContactEditHandler::FindAnimalsWithoutContact(CRecordRegister& animals, const CString& name,
                                                                 bool breeder)
{
    std::vector<LONG> matches;
    if (breeder) {
        FindNameMatches(animals, "s-a-all-byname", name + " ", TEXT_MATCH_LEFT, matches);
        FindNameMatches(animals, "s-a-all-byname", name + "'s ", TEXT_MATCH_LEFT, matches);
    } else {
        FindNameMatches(animals, "s-a-all-byrighttoleftname", " of " + name, TEXT_MATCH_RIGHT, matches);
        FindNameMatches(animals, "s-a-all-byrighttoleftname", " von " + name, TEXT_MATCH_RIGHT, matches);
    }
    const int field = breeder ? kAnimalFieldBreeder : kAnimalFieldOwner;
    std::vector<LONG> found;
    for (LONG n : matches)
        if (!IsLinkSet(animals, n, field))
            found.push_back(n);
    animals.TrimLoadedRecords(FALSE);
    return found;
}

void CContactEditHandler::SetBreedersAndOwnersByName(DWORD kind, const CIdList& added, const CIdList& changed)
{
    if (kind != kChangeInteractive) {
        ClearPending();
        return;
    }
    CollectNewCatteryNames(added, changed);
    CRegisterSet* doc = m_pRegister ? m_pRegister->m_pDocument : nullptr;
    CRecordRegister* animals = doc ? GetRegisterOfType(doc, kRegAnimal) : nullptr;
    if (!animals || m_pendingNames.GetSize() == 0) {
        ClearPending();
        return;
    }
    // Taken out first: the animals' changes start another round of the commit.
    CStringArray names;
    names.Copy(m_pendingNames);
    const std::vector<DWORD> contacts = m_pendingContacts;
    ClearPending();
    const int count = int(names.GetSize());

    for (const bool breeder : {true, false}) {
        bool yesToAll = false;
        for (int i = 0; i < count; ++i) {
            const DWORD contact = contacts[std::size_t(i)];
            if (!m_pRegister->m_allocated.IsSet(LONG(contact)))
                continue;
            CString contactName;
            m_pRegister->GetRecordName(contactName, LONG(contact));
            const std::vector<LONG> found = FindAnimalsWithoutContact(*animals, names[i], breeder);
            if (found.empty())
                continue;
            if (!yesToAll) {
                CString text;
                text.Format(breeder ? kBreederQuestion : kOwnerQuestion, ExpandedTerms("~animals~").GetString(),
                            int(found.size()), ExpandedTerms("~cattery~").GetString(), names[i].GetString(),
                            contactName.GetString());
                // Names may hold "%": the question is the argument, never the format.
                int answer;
                if (count > 1 && i < count - 1)
                    answer = AskYesToAll(nullptr, 0, "%s", text.GetString());
                else
                    answer = AskYesNo(nullptr, 0, "%s", text.GetString()) ? IDYES : IDNO;
                if (answer == IDNOTOALL)
                    break;
                if (answer == IDNO)
                    continue;
                if (answer == IDYESTOALL)
                    yesToAll = true;
            }
            CWaitCursor wait;
            const int field = breeder ? kAnimalFieldBreeder : kAnimalFieldOwner;
            for (LONG n : found) {
                // An animal open elsewhere is left as it is.
                if (!animals->m_allocated.IsSet(n) || animals->m_editedRecords.Find(DWORD(n)) >= 0)
                    continue;
                CRecord* clone = animals->BeginRecordChange(n);
                if (!clone)
                    continue;
                clone->SetLink(field, contact);
                clone->StampLastUpdated();
                try {
                    animals->StoreRecord(clone);
                } catch (const CException&) {
                    animals->DiscardRecordChange(clone);
                }
            }
        }
    }
}

// ---- The duplicate cattery name check -----------------------------------------------------

void CContactEditHandler::ListChecks(RecordCheckList& checks)
{
    checks.Add(kCheckDuplicateCatteryNames, ExpandedTerms(kDuplicateCheck));
}

BOOL CContactEditHandler::RunCheck(CProgressWnd* progress, DWORD selected, CStringArray& problems)
{
    if (!m_pRegister)
        return TRUE;
    if (!(selected & kCheckDuplicateCatteryNames))
        return CRecordEditHandler::RunCheck(progress, selected, problems);
    const CString catteryWord = ExpandedTerms("~cattery~");
    std::map<std::string, DWORD> firstOwners;
    LONG done = 0;
    for (LONG n = m_pRegister->m_allocated.FindNext(0); n >= 0 && n < LONG(kNone);
         n = m_pRegister->m_allocated.FindNext(n + 1)) {
        if (progress) {
            progress->SetPos(progress->m_nPos + 1);
            progress->PumpMessages();
            if (progress->m_bCancelled)
                return FALSE;
        }
        CStringArray names;
        SplitCatteryNames(PrefixesOf(*m_pRegister, n, VariantCurrent), names);
        if (names.GetSize() > 0) {
            CRecord* record = m_pRegister->GetRecord(n);
            const CString title = record ? record->GetTitle() : CString();
            for (int i = 0; i < names.GetSize(); ++i) {
                const auto [at, added] = firstOwners.emplace(Key(names[i]), DWORD(n));
                if (added)
                    continue;
                CString firstName;
                m_pRegister->GetRecordName(firstName, LONG(at->second));
                CString line;
                line.Format(kDuplicateProblem, title.GetString(), firstName.GetString(), catteryWord.GetString(),
                            names[i].GetString());
                problems.Add(line);
            }
        }
        if (++done % kTrimEvery == 0)
            m_pRegister->TrimLoadedRecords(FALSE);
    }
    return TRUE;
}

void InstallContactPrefixHooks()
{
    ContactPrefixHooks hooks{};
    hooks.findContactByPrefix = FindThroughHandler;
    hooks.getMaxPrefixBlanks = MaxBlanksThroughHandler;
    SetContactPrefixHooks(hooks);
}
