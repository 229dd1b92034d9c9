/*
 * Works out once what the record's links demand of a replacement, then tests candidates against
 * the result. The constructor reads the back references and condenses them into one role per
 * source register and link type, and into the set of records in the same register that link to the
 * record or descend from one that does. Accepts checks a candidate's number first, then the set,
 * then each role that has flags. The object keeps a reference to the register and a snapshot of
 * the links, so the register must outlive it and links made later are not in the set.
 */
#include "store/registers/link_takeover.h"

#include "store/fields/field_table.h"
#include "store/records/record.h"
#include "store/records/record_number_array.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "store/registers/register_types.h"
#include "values/terms_service.h"

#include <algorithm>

namespace {

CString Expanded(const CString& text)
{
    CString out;
    ExpandTerms(text.GetString(), out, nullptr, nullptr, '~', '~', static_cast<const char*>(nullptr));
    return out;
}

CString NameOf(CRecordRegister& reg, LONG n)
{
    CString name;
    reg.GetRecordName(name, n);
    return name;
}

CString LinkName(const CRecordRegister* reg, int linkType)
{
    return reg && reg->m_pFieldTable ? Expanded(reg->m_pFieldTable->GetLinkName(linkType)) : CString("link");
}

} // namespace

CLinkTakeover::CLinkTakeover(CRecordRegister& reg, LONG n) : m_reg(reg), m_nRecord(n)
{
    // A number that is not allocated leaves the roles and the set empty, so Accepts is then left
    // with its first checks alone.
    CRecord* record = reg.IsAllocated(n) ? reg.GetRecord(n) : nullptr;
    if (!record)
        return;
    for (DWORD i = 0; i < record->GetBackRefWordCount(); ++i) {
        // A back reference packs three numbers: the record in bits 0 to 19, the register's
        // position in bits 20 to 23, the link type in bits 24 to 29. So 0x05300012 is record 18 of
        // register 3, linking through type 5. Zero words are skipped.
        const DWORD word = record->GetBackRefWord(i);
        if (!word)
            continue;
        const int position = int((word >> 20) & 15);
        // The record's own register is found without the document, so links within it count even
        // where the register has no document.
        CRecordRegister* from = position == reg.m_nIndex ? &reg : nullptr;
        if (!from && reg.m_pDocument)
            from = reg.m_pDocument->GetRegister(position);
        const LONG referrer = LONG(word & 0xFFFFF);
        const int linkType = int((word >> 24) & 0x3F);
        if (!from || !from->m_pFieldTable || !from->IsAllocated(referrer))
            continue;
        const CFieldTable& table = *from->m_pFieldTable;
        const DWORD flags = table.GetLinkRoles(table.GetLinkFieldId(linkType));
        // The flags depend on the register and link type alone, so one role stands for all links
        // of that kind. Its referrer is the first one met and serves only to name an example in
        // the message.
        const bool known = std::any_of(m_roles.begin(), m_roles.end(),
                                       [&](const Role& role) { return role.reg == from && role.linkType == linkType; });
        if (!known)
            m_roles.push_back({from, linkType, flags, referrer});
        if (from == &reg && referrer != n &&
            std::find(m_ownReferrers.begin(), m_ownReferrers.end(), referrer) == m_ownReferrers.end())
            m_ownReferrers.push_back(referrer);
    }
    if (m_ownReferrers.empty() || !reg.m_pFieldTable)
        return;
    // Down from each record that links here, through every link of the type to its own
    // records; each record is visited once, so a damaged chain that loops still ends.
    std::vector<int> ownTypes;
    for (const CFieldTable::LinkDef& link : reg.m_pFieldTable->GetLinks())
        if (link.targetRegister == GetTypeNumberOfRegister(&reg))
            ownTypes.push_back(link.linkNumber);
    // Say 7 links to 5 and 5 to the deleted 9. The walk starts with 5 and adds 7: with 5 in the
    // place of 9, 5 would link to itself, and with 7 there, 5 and 7 would be each other's
    // ancestor.
    std::vector<LONG> pending = m_ownReferrers;
    for (LONG r : pending)
        m_descendants.Set(r);
    while (!pending.empty()) {
        const LONG at = pending.back();
        pending.pop_back();
        CRecord* linked = reg.GetRecord(at);
        if (!linked)
            continue;
        for (int type : ownTypes) {
            CRecordNumberArray children;
            linked->GetBackReferences(type, children);
            for (DWORD i = 0; i < children.GetCount(); ++i) {
                const LONG child = LONG(children.GetAt(i));
                // The range is tested before the set is asked. Marking a child as it is pushed,
                // not as it is popped, keeps it from being pending twice.
                if (child > LONG(kMaxRecordNumber) || m_descendants.IsSet(child))
                    continue;
                m_descendants.Set(child);
                pending.push_back(child);
            }
        }
    }
}

BOOL CLinkTakeover::Accepts(LONG candidate, CString* why) const
{
    // These refusals leave why untouched, so a caller that shows the text must be ready for it to
    // stay as it was.
    if (candidate < 0 || candidate > LONG(kMaxRecordNumber) || candidate == m_nRecord || !m_reg.IsAllocated(candidate))
        return FALSE;
    const CString singular = m_reg.m_pFieldTable ? Expanded(m_reg.m_pFieldTable->m_strSingular) : CString("record");
    auto tell = [&](const CString& text) {
        if (why)
            *why = text;
        return FALSE;
    };
    if (m_descendants.IsSet(candidate)) {
        // The set has already decided; everything below only finds the words, so a caller without
        // why skips it.
        if (!why)
            return FALSE;
        for (const Role& role : m_roles) {
            if (role.reg != &m_reg)
                continue;
            // Whichever of the records linking here the candidate is, or descends from.
            CRecord* deleted = m_reg.GetRecord(m_nRecord);
            CRecordNumberArray referrers;
            if (deleted)
                deleted->GetBackReferences(role.linkType, referrers);
            for (DWORD i = 0; i < referrers.GetCount(); ++i) {
                const LONG r = LONG(referrers.GetAt(i));
                if (r == m_nRecord || !m_reg.LeadsThroughOwnLinks(DWORD(candidate), DWORD(r)))
                    continue;
                CString text;
                if (r == candidate)
                    text.Format("The %s '%s' cannot take the place of '%s': it cannot be its own %s.",
                                singular.GetString(), NameOf(m_reg, candidate).GetString(),
                                NameOf(m_reg, m_nRecord).GetString(), LinkName(&m_reg, role.linkType).GetString());
                else
                    text.Format("The %s '%s' cannot take the place of '%s' as the %s of '%s': it descends from '%s', "
                                "and no %s can be its own ancestor.",
                                singular.GetString(), NameOf(m_reg, candidate).GetString(),
                                NameOf(m_reg, m_nRecord).GetString(), LinkName(&m_reg, role.linkType).GetString(),
                                NameOf(m_reg, r).GetString(), NameOf(m_reg, r).GetString(), singular.GetString());
                return tell(text);
            }
        }
        // The refusal stands even when no referrer matches any more, for instance because links
        // changed after the constructor ran.
        return tell("The " + singular + " '" + NameOf(m_reg, candidate) + "' cannot take the place of '" +
                    NameOf(m_reg, m_nRecord) + "': it descends from a " + singular + " that links to it.");
    }
    bool read = false;
    const CRecord* record = nullptr;
    for (const Role& role : m_roles) {
        // A role without flags asks nothing of the candidate, so the record is read only when a
        // role with flags turns up, and then once for all of them.
        if (!role.flags)
            continue;
        if (!read) {
            record = m_reg.GetRecord(candidate);
            read = true;
        }
        if (!record)
            return FALSE;
        CString reason;
        if (record->CanTakeLinkRole(role.flags, &reason))
            continue;
        if (!why)
            return FALSE;
        CString text;
        text.Format("The %s '%s' cannot take the place of '%s' as the %s of '%s': %s.", singular.GetString(),
                    NameOf(m_reg, candidate).GetString(), NameOf(m_reg, m_nRecord).GetString(),
                    LinkName(role.reg, role.linkType).GetString(), NameOf(*role.reg, role.referrer).GetString(),
                    reason.GetString());
        return tell(text);
    }
    return TRUE;
}
