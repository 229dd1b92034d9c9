/*
 * Collects a record type's fields and links at start-up and answers lookups on them afterwards.
 * Definitions sit in an array indexed by field id, while the id lists keep registration order and
 * get their reverse indexes from Complete. Fields come before the links that use them, because a
 * link is accepted only for an id already known as a link field.
 */
#include "store/field_table.h"

#include "platform/base/exceptions.h"

void CFieldTable::AddField(int id, FieldKind kind, DWORD flags, const char* defaultText)
{
    // Counted fields are turned away because they have no stored value and must come through
    // AddCountedField; a refused call leaves the table unchanged.
    if (!IsValidId(id) || kind == FieldKindNone || kind == FieldKindCount)
        return;
    FieldDef& def = m_defs[std::size_t(id)];
    def.kind = kind;
    def.flags = flags;
    def.defaultText = defaultText ? defaultText : "";
    m_fieldIds.Add(id);
    m_groups[std::size_t(GroupOfKind(kind))].Add(id);
    if (flags & kFieldFlagComputedName)
        m_computedNameFields.Add(id);
    if (flags & kFieldFlagRequired)
        m_requiredFields.Add(id);
    if (flags & kFieldFlagUnique)
        m_uniqueFields.Add(id);
}

void CFieldTable::AddFieldLabel(int id, const char* identifier, const char* label)
{
    if (!IsValidId(id) || !identifier || !*identifier)
        return;
    m_defs[std::size_t(id)].identifier = identifier;
    // Labels are keyed by identifier, not by id, so a second field with the same identifier
    // replaces the label.
    m_labels.SetAt(identifier, label ? label : "");
}

const CString& CFieldTable::GetIdentifier(int id) const
{
    // A static empty text lets the function return a reference that stays valid for an unknown id.
    static const CString none;
    return IsValidId(id) ? m_defs[std::size_t(id)].identifier : none;
}

int CFieldTable::FindFieldIdByIdentifier(const char* identifier) const
{
    if (!identifier || !*identifier)
        return 0;
    // Starts at 1 because 0 is the answer for "not found"; if two fields share an identifier, the
    // lower id wins.
    for (int id = 1; id <= kMaxFieldId; ++id) {
        const CString& own = m_defs[std::size_t(id)].identifier;
        if (!own.IsEmpty() && own.CompareNoCase(identifier) == 0)
            return id;
    }
    return 0;
}

// The id joins the general list, so HasField and CreateFieldValue accept it, but no group list,
// since groups hold the stored fields.
void CFieldTable::AddCountedField(int id, DWORD flags)
{
    if (!IsValidId(id))
        return;
    m_defs[std::size_t(id)].kind = FieldKindCount;
    m_defs[std::size_t(id)].flags = flags;
    m_fieldIds.Add(id);
    m_countedFields.Add(id);
}

void CFieldTable::AddLinkField(int linkNumber, int fieldId, int targetRegister, DWORD flags, const char* name,
                               UINT commandId)
{
    // Unlike the silent refusals of the field calls, a bad link throws: a number outside 1 to 63,
    // a field not yet registered as a link, or a number already taken.
    if (linkNumber < 1 || linkNumber > kMaxLinkNumber || GetFieldKind(fieldId) != FieldKindLink || FindLink(linkNumber))
        AfxThrowInvalidArgException();
    LinkDef link;
    link.linkNumber = linkNumber;
    link.fieldId = fieldId;
    link.targetRegister = targetRegister;
    link.flags = flags;
    link.name = name ? name : "";
    link.commandId = commandId;
    m_links.push_back(link);
}

const CFieldTable::LinkDef* CFieldTable::FindLink(int linkNumber) const
{
    // The answer points into the vector, so it must not be kept across a later AddLinkField, which
    // may move the elements.
    for (const LinkDef& link : m_links)
        if (link.linkNumber == linkNumber)
            return &link;
    return nullptr;
}

// When several links share a field, the one registered first is answered.
const CFieldTable::LinkDef* CFieldTable::FindLinkByField(int fieldId) const
{
    for (const LinkDef& link : m_links)
        if (link.fieldId == fieldId)
            return &link;
    return nullptr;
}

int CFieldTable::GetLinkFieldId(int linkNumber) const
{
    const LinkDef* link = FindLink(linkNumber);
    return link ? link->fieldId : 0;
}

int CFieldTable::GetLinkTargetRegister(int linkNumber) const
{
    const LinkDef* link = FindLink(linkNumber);
    return link ? link->targetRegister : -1;
}

// An unregistered link number counts as not cascading.
BOOL CFieldTable::IsCascadeLink(int linkNumber) const
{
    const LinkDef* link = FindLink(linkNumber);
    return link && (link->flags & kLinkFlagCascade) != 0;
}

CString CFieldTable::GetLinkName(int linkNumber) const
{
    const LinkDef* link = FindLink(linkNumber);
    return link ? link->name : CString();
}

void CFieldTable::Complete()
{
    m_fieldIds.BuildIndex();
    m_tokenFields.BuildIndex();
    m_countedFields.BuildIndex();
    m_computedNameFields.BuildIndex();
    m_requiredFields.BuildIndex();
    m_uniqueFields.BuildIndex();
    for (CFieldIdList& list : m_groups)
        list.BuildIndex();
}

CFieldValue* CFieldTable::CreateFieldValue(int id) const
{
    // The id must have been registered, not merely lie in range. The caller owns the new value.
    if (!HasField(id))
        return nullptr;
    return CreateFieldValueOfKind(GetFieldKind(id), id);
}

const CString& CFieldTable::GetDefaultText(int id) const
{
    static const CString empty;
    return IsValidId(id) ? m_defs[std::size_t(id)].defaultText : empty;
}

EntryGroup CFieldTable::GroupOfKind(FieldKind kind)
{
    switch (kind) {
    case FieldKindFlag:
        return GroupFlag;
    case FieldKindText:
        return GroupText;
    case FieldKindDate:
        return GroupDate;
    case FieldKindTime:
        return GroupTime;
    case FieldKindCurrency:
        return GroupCurrency;
    case FieldKindLink:
        return GroupLink;
    // Kinds without a group of their own are stored with the integers; AddField has already
    // refused FieldKindNone and FieldKindCount, so they do not reach a list this way.
    default:
        return GroupInt;
    }
}
