// What the record store reads of a record type's field table: the record class, the
// type's key and nouns, its packed-entry constants, its field ids in slot order with the
// kind of each, the per-kind lists of the current entry layout, the tokenised and counted
// fields and the defaults of new records. A record type fills its table once at
// start-up and calls Complete; the table is read-only afterwards.
#pragma once

#include "core/containers/bit_array.h"
#include "platform/base/cstring.h"
#include "platform/base/object.h"
#include "platform/base/types.h"
#include "store/field_id_list.h"
#include "store/field_values.h"

#include <array>
#include <vector>

// The seven groups of a packed entry, in their stored order.
enum EntryGroup {
    GroupFlag,
    GroupText,
    GroupDate,
    GroupTime,
    GroupCurrency,
    GroupLink,
    GroupInt,
    GroupCount
};

// Field flags the store reads.
// Changes of the field are not written to the history field.
constexpr DWORD kFieldFlagNoHistory = 0x1;
constexpr DWORD kFieldFlagRequired = 0x10;
constexpr DWORD kFieldFlagUnique = 0x20;
constexpr DWORD kFieldFlagComputedName = 0x40;
constexpr DWORD kFieldFlagDefaultNo = 0x20000;
constexpr DWORD kFieldFlagDefaultYes = 0x40000;
// A record that holds a cascade link is deleted with the record it points to.
constexpr DWORD kLinkFlagCascade = 0x10;
constexpr int kMaxLinkNumber = 63;

class CFieldTable {
public:
    CFieldTable() = default;
    CFieldTable(const CFieldTable&) = delete;
    CFieldTable& operator=(const CFieldTable&) = delete;

    // Registration, before Complete. A field of a stored kind joins the current layout's
    // list of its group; a counted field has no stored value.
    void AddField(int id, FieldKind kind, DWORD flags = 0, const char* defaultText = nullptr);
    void AddCountedField(int id, DWORD flags = 0);
    void AddTokenisedField(int id) { m_tokenFields.Add(id); }
    // The field's identifier and its five-line label (long, medium and short labels, the
    // internal name and the width, one a line).
    void AddFieldLabel(int id, const char* identifier, const char* label);
    // A link field under its link number (1 to 63, unique across all record types; 0 would
    // let the back-reference of record 0 of the first register read as a free place): the
    // position of the target type's register in the document, the link's flags
    // (kLinkFlagCascade) and its name as a term text. The field must be a link field
    // registered with AddField.
    // The command id is the one the link's popup in a record's "Linked Records" menu carries.
    void AddLinkField(int linkNumber, int fieldId, int targetRegister, DWORD flags = 0, const char* name = nullptr,
                      UINT commandId = 0);
    // Builds the reverse indexes of every list.
    void Complete();

    // --- Links, by link number; the accessors answer 0, -1 or the empty text for a link
    // number the type does not register.
    struct LinkDef {
        int linkNumber = 0;
        int fieldId = 0;
        int targetRegister = -1;
        DWORD flags = 0;
        CString name;
        UINT commandId = 0;
    };
    // The links in registration order.
    const std::vector<LinkDef>& GetLinks() const { return m_links; }
    const LinkDef* FindLink(int linkNumber) const;
    const LinkDef* FindLinkByField(int fieldId) const;
    int GetLinkFieldId(int linkNumber) const;
    int GetLinkTargetRegister(int linkNumber) const;
    BOOL IsCascadeLink(int linkNumber) const;
    CString GetLinkName(int linkNumber) const;

    // A new value object of the field's kind, marked not set; null for an id the type
    // does not have.
    CFieldValue* CreateFieldValue(int id) const;
    FieldKind GetFieldKind(int id) const { return IsValidId(id) ? m_defs[std::size_t(id)].kind : FieldKindNone; }
    DWORD GetFieldFlags(int id) const { return IsValidId(id) ? m_defs[std::size_t(id)].flags : 0; }
    const CString& GetDefaultText(int id) const;
    BOOL HasField(int id) const { return m_fieldIds.IndexOf(id) >= 0; }
    int GetFieldCount() const { return m_fieldIds.GetCount(); }
    // The current layout's list of a group.
    const CFieldIdList& GetGroupFields(int group) const { return m_groups[std::size_t(group)]; }
    static EntryGroup GroupOfKind(FieldKind kind);
    // The id of a field identifier registered with AddFieldLabel, compared without regard
    // to case; 0 when there is none.
    int FindFieldIdByIdentifier(const char* identifier) const;

    // The field identifier registered for id; empty when none.
    const CString& GetIdentifier(int id) const;

    const CRuntimeClass* m_pRecordClass = nullptr;
    // How records of the type are named: the title template and an optional longer one
    // for lists, field references between angle brackets.
    CString m_strTitleTemplate;
    CString m_strLongNameTemplate;
    CString m_strTypeKey;
    CString m_strSingular;
    CString m_strPlural;
    int m_nImageX = -1;
    int m_nImageY = -1;
    BYTE m_byRecordType = 0;
    BYTE m_byCurrentLayout = 0;
    BYTE m_byFlagByteLimit = 0;
    CFieldIdList m_fieldIds;
    CFieldIdList m_tokenFields;
    CFieldIdList m_countedFields;
    // Fields registered with kFieldFlagComputedName.
    CFieldIdList m_computedNameFields;
    // Fields registered with kFieldFlagRequired and kFieldFlagUnique, in registration order.
    CFieldIdList m_requiredFields;
    CFieldIdList m_uniqueFields;
    // Appended to the message of a unique clash (with term placeholders); may be empty.
    CString m_strUniqueAdvice;
    // Field identifier -> five-line label.
    CNamedStringMap m_labels;

private:
    static bool IsValidId(int id) { return id >= 0 && id <= kMaxFieldId; }
    struct FieldDef {
        FieldKind kind = FieldKindNone;
        DWORD flags = 0;
        CString defaultText;
        CString identifier;
    };
    std::array<FieldDef, kMaxFieldId + 1> m_defs{};
    std::array<CFieldIdList, GroupCount> m_groups{};
    std::vector<LinkDef> m_links;
};
