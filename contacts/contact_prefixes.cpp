#include "contacts/contact_prefixes.h"

#include "animals/contact_prefix_lookup.h"
#include "contacts/contact_record.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"

IMPLEMENT_DYNAMIC(CContactEditHandler, CRecordEditHandler)

namespace {

constexpr DWORD kNone = 0x100000;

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

} // namespace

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

void CContactEditHandler::OnCommitChanges(DWORD stamp, const CIdList& added, const CIdList& changed)
{
    CRecordEditHandler::OnCommitChanges(stamp, added, changed);
    Invalidate();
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
    m_contacts.clear();
    m_nMaxBlanks = 0;
    for (LONG n = m_pRegister->m_allocated.FindNext(0); n < LONG(kNone); n = m_pRegister->m_allocated.FindNext(n + 1)) {
        CRecord* contact = m_pRegister->GetRecord(n);
        if (!contact)
            continue;
        CStringArray names;
        SplitCatteryNames(contact->GetTextOr(kContactFieldPrefixes, ""), names);
        for (int i = 0; i < names.GetSize(); ++i) {
            // The first contact to claim a name keeps it.
            m_contacts.emplace(Key(names[i]), DWORD(n));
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

void InstallContactPrefixHooks()
{
    ContactPrefixHooks hooks{};
    hooks.findContactByPrefix = FindThroughHandler;
    hooks.getMaxPrefixBlanks = MaxBlanksThroughHandler;
    SetContactPrefixHooks(hooks);
}
