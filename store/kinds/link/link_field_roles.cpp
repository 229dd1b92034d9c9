/*
 * Sorts, matches and replaces links, either through a field of the linked record or by the
 * record's number. CLinkSortKey and CLinkMatch each own an inner key or condition and apply it to
 * the value fetched from the linked register. The dynamic pair and CLinkReplace work on record
 * numbers alone. An inner part may itself belong to a link, so copying, comparing and loading all
 * go down the chain, and loading is limited by CLinkNestingGuard.
 */
#include "store/kinds/link/link_field_roles.h"

#include "platform/files/archive.h"
#include "store/fields/field_table.h"
#include "store/kinds/link/link_archive.h"
#include "store/kinds/link/link_field_rules.h"
#include "store/kinds/link/link_field_value.h"
#include "store/kinds/link/link_match_editor.h"
#include "store/kinds/text/text_field_roles.h"
#include "store/records/field_ref.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/roles/field_role_arrays.h"

#include <memory>

IMPLEMENT_DYNCREATE(CLinkSortKey, CFieldSortKey)
IMPLEMENT_DYNCREATE(CLinkMatch, CFieldMatch)
IMPLEMENT_DYNCREATE(CDynamicLinkSortKey, CFieldSortKey)
IMPLEMENT_DYNCREATE(CDynamicLinkMatch, CFieldMatch)
IMPLEMENT_DYNAMIC(CLinkReplace, CFieldReplace)

namespace {
// Marks a missing link. GetRange accepts only record numbers below it, 0 to 0xFFFFF.
constexpr DWORD kNoLink = 0x100000;
constexpr int kAnimalNameField = 15;

} // namespace

// The secondary key is cloned because each link key deletes its own; a shared one would be deleted
// twice.
CLinkSortKey::CLinkSortKey(const CLinkSortKey& other)
    : CFieldSortKey(other), m_pSecondary(other.m_pSecondary ? other.m_pSecondary->Clone() : nullptr)
{
}

CLinkSortKey::~CLinkSortKey()
{
    delete m_pSecondary;
}

// Takes ownership of the key passed in and gives it this key's direction.
void CLinkSortKey::SetSecondary(CFieldSortKey* secondary)
{
    // Without this test, passing the present secondary again would delete it and then keep the
    // dead pointer.
    if (secondary == m_pSecondary)
        return;
    delete m_pSecondary;
    m_pSecondary = secondary;
    if (m_pSecondary)
        m_pSecondary->SetAscending(IsAscending());
}

BOOL CLinkSortKey::IsEqual(const CConfigItemBase* other) const
{
    const auto* key = dynamic_cast<const CLinkSortKey*>(other);
    if (!key || !IsEqualBase(*key))
        return FALSE;
    // Two keys without a secondary are equal here; one with and one without are not.
    if (!m_pSecondary || !key->m_pSecondary)
        return !m_pSecondary && !key->m_pSecondary;
    return m_pSecondary->IsEqual(key->m_pSecondary);
}

// This key's own field id is left out, but the secondary's counts, because it decides which field
// of the linked record is compared.
BOOL CLinkSortKey::HasSameOptions(const CFieldSortKey& other) const
{
    const auto* key = dynamic_cast<const CLinkSortKey*>(&other);
    if (!key || IsAscending() != key->IsAscending())
        return FALSE;
    if (!m_pSecondary || !key->m_pSecondary)
        return !m_pSecondary && !key->m_pSecondary;
    return m_pSecondary->m_nFieldId == key->m_pSecondary->m_nFieldId &&
        m_pSecondary->HasSameOptions(*key->m_pSecondary);
}

void CLinkSortKey::SetAscending(BOOL ascending)
{
    CFieldSortKey::SetAscending(ascending);
    // CompareLinkedRecords passes only the secondary to Compare, so a direction kept just in this
    // key would not reach the result.
    if (m_pSecondary)
        m_pSecondary->SetAscending(ascending);
}

void CLinkSortKey::Serialize(CArchive& ar)
{
    CFieldSortKey::Serialize(ar);
    SerializeLinkSortKeyFrame(ar);
    if (ar.IsStoring()) {
        SerializeSortKeyElement(ar, m_pSecondary, FALSE);
        return;
    }
    delete m_pSecondary;
    // Cleared before anything below can throw: the destructor would otherwise delete the old
    // secondary a second time.
    m_pSecondary = nullptr;
    // Lives to the end of the method, so it still counts while the secondary, possibly another
    // link key, is being read.
    const CLinkNestingGuard nesting(8096);
    CFieldSortKey* loaded = nullptr;
    SerializeSortKeyElement(ar, loaded, FALSE);
    m_pSecondary = loaded;
}

int CLinkSortKey::CompareLinkedRecords(DWORD a, DWORD b, CRecordRegister* linked, int variant) const
{
    if (!linked || !m_pSecondary)
        return 0;
    CFieldRef refA, refB;
    const CFieldValue* valueA = linked->GetRecordField(refA, LONG(a), m_pSecondary->m_nFieldId, variant);
    // The first value is cloned before the second is fetched, so the comparison does not rely on
    // the first pointer outlasting another GetRecordField call.
    std::unique_ptr<CFieldValue> copyA(valueA ? valueA->Clone() : nullptr);
    const CFieldValue* valueB = linked->GetRecordField(refB, LONG(b), m_pSecondary->m_nFieldId, variant);
    const BOOL hasA = copyA && copyA->IsSet(), hasB = valueB && valueB->IsSet();
    // A field that is absent and one that is not set are treated alike. CompareLinkKeyEntries
    // orders them, since there are no two values to compare.
    if (!hasA || !hasB)
        return CompareLinkKeyEntries(!hasA, !hasB, 0);
    return copyA->Compare(*valueB, linked, *m_pSecondary, variant);
}

CLinkMatch::CLinkMatch(const CLinkMatch& other)
    : CFieldMatch(other), m_pCondition(other.m_pCondition ? other.m_pCondition->Clone() : nullptr)
{
}

CLinkMatch::~CLinkMatch()
{
    delete m_pCondition;
}

BOOL CLinkMatch::IsEqual(const CConfigItemBase* other) const
{
    const auto* match = dynamic_cast<const CLinkMatch*>(other);
    if (!match || !IsEqualBase(*match))
        return FALSE;
    if (!m_pCondition || !match->m_pCondition)
        return !m_pCondition && !match->m_pCondition;
    // The inner field ids are compared explicitly, as the same test on another field of the linked
    // record is another condition.
    return m_pCondition->m_nFieldId == match->m_pCondition->m_nFieldId && m_pCondition->IsEqual(match->m_pCondition);
}

// A link's value is a record number, which says nothing about the inner condition's field, so mode
// and condition stay unchanged.
void CLinkMatch::SetFromValue(const CFieldValue&)
{
}

// A key suits this condition only if it is a link key whose secondary sorts by the very field that
// the condition tests.
BOOL CLinkMatch::IsSpecificOn(const CFieldSortKey& key) const
{
    if (!CFieldMatch::IsSpecificOn(key) || !m_pCondition)
        return FALSE;
    const auto* link = dynamic_cast<const CLinkSortKey*>(&key);
    return link && link->m_pSecondary && link->m_pSecondary->m_nFieldId == m_pCondition->m_nFieldId;
}

// The bounds are values of the linked record's field, not links. For link field 7 with an integer
// condition on field 9, the key is a link key on 7 with a secondary on 9, and the bounds are
// integer values of field 9.
BOOL CLinkMatch::GetRange(CFieldSortKey** key, CFieldValue** lowest, CFieldValue** highest) const
{
    if (m_nMode != kModeSpecific || !m_pCondition)
        return FALSE;
    CFieldSortKey* conditionKey = nullptr;
    if (!m_pCondition->GetRange(&conditionKey, lowest, highest))
        return FALSE;
    auto* link = new CLinkSortKey(m_nFieldId);
    // The link key owns the inner key from here on, so the caller has just the outer key and the
    // bounds to delete.
    link->SetSecondary(conditionKey);
    *key = link;
    return TRUE;
}

CString CLinkMatch::GetText(CRecordRegister* reg) const
{
    CString text = CFieldMatch::GetText(reg);
    if (!text.IsEmpty() || !m_pCondition)
        return text;
    // The condition's field belongs to the linked record, while reg is the register of the record
    // holding the link, so reg is not passed on.
    return m_pCondition->GetText(nullptr);
}

CFieldMatchEditor* CLinkMatch::CreateEditor(CRecordRegister* reg)
{
    return new CLinkMatchEditor(reg);
}

void CLinkMatch::Serialize(CArchive& ar)
{
    CFieldMatch::Serialize(ar);
    SerializeLinkMatchFrame(ar);
    if (ar.IsStoring()) {
        SerializeMatchElement(ar, m_pCondition, FALSE);
        return;
    }
    delete m_pCondition;
    // As with the sort key, a failed load leaves no condition instead of a deleted one.
    m_pCondition = nullptr;
    const CLinkNestingGuard nesting(8097);
    CFieldMatch* loaded = nullptr;
    SerializeMatchElement(ar, loaded, FALSE);
    m_pCondition = loaded;
}

void CLinkMatch::SetCondition(const CFieldMatch& condition)
{
    // Cloned before the old condition is deleted, so the present condition itself may be passed
    // in.
    CFieldMatch* copy = condition.Clone();
    delete m_pCondition;
    m_pCondition = copy;
    if (m_pCondition)
        m_pCondition->m_nMode = kModeSpecific;
}

// The mode is settled first, so kModeNoValue and kModeAnyValue answer without reading the linked
// record. In specific mode a missing condition, register or field value means no match.
BOOL CLinkMatch::MatchesLinkedRecord(DWORD record, CRecordRegister* linked, int variant) const
{
    if (m_nMode == kModeNoValue)
        return FALSE;
    if (m_nMode == kModeAnyValue)
        return TRUE;
    if (!m_pCondition || !linked)
        return FALSE;
    CFieldRef ref;
    const CFieldValue* value = linked->GetRecordField(ref, LONG(record), m_pCondition->m_nFieldId, variant);
    return value && value->Matches(linked, *m_pCondition, variant);
}

BOOL CDynamicLinkSortKey::IsEqual(const CConfigItemBase* other) const
{
    const auto* key = dynamic_cast<const CFieldSortKey*>(other);
    return key && IsEqualBase(*key);
}

void CDynamicLinkSortKey::Serialize(CArchive& ar)
{
    CFieldSortKey::Serialize(ar);
    SerializeDynamicLinkSortKeyPart(ar);
}

BOOL CDynamicLinkMatch::IsEqual(const CConfigItemBase* other) const
{
    const auto* match = dynamic_cast<const CDynamicLinkMatch*>(other);
    return match && IsEqualBase(*match) && m_nRecord == match->m_nRecord;
}

void CDynamicLinkMatch::SetFromValue(const CFieldValue& value)
{
    if (!value.IsSet() || value.GetKind() != FieldKindLink) {
        m_nMode = kModeNoValue;
        return;
    }
    m_nMode = kModeSpecific;
    m_nRecord = value.GetValueWord();
}

// An exact match has two equal bounds: record 42 gives 42 as lowest and as highest. The second is
// a clone because the caller owns both and deletes them separately.
BOOL CDynamicLinkMatch::GetRange(CFieldSortKey** key, CFieldValue** lowest, CFieldValue** highest) const
{
    if (m_nMode != kModeSpecific || m_nRecord >= kNoLink)
        return FALSE;
    auto* low = new CLinkFieldValue(m_nFieldId);
    low->SetLink(m_nRecord);
    *key = new CDynamicLinkSortKey(m_nFieldId);
    *lowest = low;
    *highest = low->Clone();
    return TRUE;
}

CFieldMatchEditor* CDynamicLinkMatch::CreateEditor(CRecordRegister*)
{
    // This condition has no editor, so callers must be ready for null.
    return nullptr;
}

void CDynamicLinkMatch::Serialize(CArchive& ar)
{
    CFieldMatch::Serialize(ar);
    SerializeDynamicLinkMatchPart(ar, m_nRecord);
}

BOOL CLinkReplace::IsEqual(const CConfigItemBase* other) const
{
    const auto* replace = dynamic_cast<const CLinkReplace*>(other);
    return replace && IsEqualBase(*replace) && m_nCondition == replace->m_nCondition &&
        m_nReplacement == replace->m_nReplacement;
}

void CLinkReplace::SetFromValue(const CFieldValue& value)
{
    if (!value.IsSet() || value.GetKind() != FieldKindLink) {
        m_nMode = kModeNoValue;
        return;
    }
    m_nMode = kModeSpecific;
    m_nCondition = value.GetValueWord();
}

namespace {

LinkReplaceEditorMaker& ReplaceEditorMaker()
{
    // One pointer for the whole program, null until SetLinkReplaceEditorMaker is called; until
    // then CreateEditor answers null.
    static LinkReplaceEditorMaker maker = nullptr;
    return maker;
}

} // namespace

void SetLinkReplaceEditorMaker(LinkReplaceEditorMaker maker)
{
    ReplaceEditorMaker() = maker;
}

CFieldReplaceEditor* CLinkReplace::CreateEditor(CRecordRegister* reg, int fieldId)
{
    LinkReplaceEditorMaker maker = ReplaceEditorMaker();
    return maker ? maker(reg, fieldId, !IsRequiredFieldOf(reg, fieldId)) : nullptr;
}

// The rule changes only local copies, and the link is written once, after the rule has answered
// TRUE. A value of another kind is refused before the cast.
BOOL CLinkReplace::ApplyToValue(CFieldValue& value, StateChange& state) const
{
    state = KeepState;
    if (value.GetKind() != FieldKindLink)
        return FALSE;
    auto& link = static_cast<CLinkFieldValue&>(value);
    LinkReplaceRule rule;
    rule.mode = m_nMode;
    rule.clear = m_bClear;
    rule.condition = m_nCondition;
    rule.replacement = m_nReplacement;
    int notSet = link.IsSet() ? 0 : 1;
    // A link that is not set enters the rule as kNoLink, so that no stale record number can meet
    // the condition.
    DWORD record = link.IsSet() ? link.m_nRecord : kNoLink;
    if (!ApplyLinkReplaceRule(rule, notSet, record))
        return FALSE;
    link.SetLink(notSet ? kNoLink : record);
    return TRUE;
}

void AddLinkSortKey(CSortKeyArray& keys, int linkFieldId)
{
    // Links are sorted by the text in field 15 of the linked record, not by record number. The new
    // link key owns the text key.
    keys.Add(new CLinkSortKey(linkFieldId, new CTextSortKey(kAnimalNameField)));
}
