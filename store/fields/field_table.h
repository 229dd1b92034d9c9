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
#include "platform/collections/containers.h"
#include "store/fields/field_id_list.h"
#include "store/fields/field_values.h"
#include "store/fields/record_type_forms.h"

#include <array>
#include <vector>

// The seven groups of a packed entry, in their stored order.
enum EntryGroup { GroupFlag, GroupText, GroupDate, GroupTime, GroupCurrency, GroupLink, GroupInt, GroupCount };

// The registration flags of a field.
// Hidden: an internal field never offered to the user; its changes are not written to
// the history field either.
constexpr DWORD kFieldFlagHidden = 0x1;
constexpr DWORD kFieldFlagNoHistory = kFieldFlagHidden;
constexpr DWORD kFieldFlagSortable = 0x2;
constexpr DWORD kFieldFlagSearchable = 0x4;
constexpr DWORD kFieldFlagColumn = 0x8;
constexpr DWORD kFieldFlagRequired = 0x10;
constexpr DWORD kFieldFlagUnique = 0x20;
constexpr DWORD kFieldFlagComputedName = 0x40;
constexpr DWORD kFieldFlagUser = 0x80;
constexpr DWORD kFieldFlagLinkCompare = 0x100;
constexpr DWORD kFieldFlagRecordedOnly = 0x200;
constexpr DWORD kFieldFlagExported = 0x400;
constexpr DWORD kFieldFlagNoMergeText = 0x800;
constexpr DWORD kFieldFlagMultiLine = 0x10000;
constexpr DWORD kFieldFlagDefaultNo = 0x20000;
constexpr DWORD kFieldFlagDefaultYes = 0x40000;
constexpr DWORD kFieldFlagPartialDates = 0x80000;
constexpr DWORD kFieldFlagTriState = 0x100000;
constexpr DWORD kFieldFlagAssociatedCount = 0x200000;
constexpr DWORD kFieldFlagNotReplaceable = 0x400000;
constexpr DWORD kFieldFlagNoCaseChange = 0x800000;
// Link slots: one number per link field of the whole program.
constexpr int kLinkSlotCount = 38;
// A record that holds a cascade link is deleted with the record it points to.
constexpr DWORD kLinkFlagCascade = 0x10;
constexpr int kMaxLinkNumber = 63;

class CRecord;
class CRecordRegister;

// The standard layouts, form types, form sets, form categories and built-in form templates
// a record type offers are registered through the table as well (CRecordTypeForms).
class CFieldTable : public CRecordTypeForms {
public:
    CFieldTable();
    CFieldTable(const CFieldTable&) = delete;
    CFieldTable& operator=(const CFieldTable&) = delete;

    // ---- Registration by the record types, once at start-up; CompleteFieldTable ends it.
    // The common registration: the field joins the lists its flags name, and its
    // five-line definition is kept under its identifier. data and extra belong to the kind
    // (a text's default text, a flag's display and import words, a path's file noun) and
    // are not owned.
    void AddField(int id, DWORD flags, const char* definition, const void* data = nullptr, const void* extra = nullptr);
    void AddTextField(int id, DWORD flags, const char* definition, const char* defaultText = nullptr);
    void AddPathField(int id, DWORD flags, const char* definition, const char* fileNoun);
    void AddFlagField(int id, DWORD flags, const char* definition, const CStringArray* displayWords,
                      const CStringArray* importWords, int noPicture, int yesPicture, int notSetPicture);
    void AddDateField(int id, DWORD flags, const char* definition);
    void AddTimeField(int id, DWORD flags, const char* definition);
    void AddCurrencyField(int id, DWORD flags, const char* definition);
    void AddIntField(int id, DWORD flags, const char* definition);
    // A link field under its program-wide slot (0 to 37): the register its records link
    // to, the noun of the linked record in this role, the key of the index through which
    // imports find an existing linked record (null: "d-uniq"), the value handed to the
    // linked type when an import creates the linked record, and the Go To command.
    void AddLinkField(int id, DWORD flags, const char* definition, int linkedRegister, int slot, const char* noun,
                      const char* lookupIndexKey, int creationValue, UINT goToCommand);
    // The standard fields that several record types share.
    void AddUserTextFields1To3();
    void AddUserTextFields4To5();
    void AddUserDateFields();
    void AddUserFlagFields();
    void AddUserCurrencyFields();
    void AddUserCountFields();
    void AddHistoryFields();
    // A caption for a name that is not a registered field; export: linked types copy it.
    void AddFieldAlias(const char* caption, const char* name, BOOL exported);
    // Captions for every exported field of the linked type under this type's link name.
    void AddLinkedFieldAliases(const CFieldTable& linked, const char* captionPrefix, const char* namePrefix);
    void SetRecordNameTemplate(const char* text);
    void SetRecordDescriptionTemplate(const char* text);
    // The description template, or the name template when there is none.
    const CString& GetRecordDescriptionTemplate() const;
    // Builds every reverse index and the by-name order of the link fields; the table is
    // read-only afterwards.
    void CompleteFieldTable();

    // ---- Queries after completion.
    // Gives the record's missing or not-set values their defaults (default texts, flags
    // registered as starting no or yes); TRUE when any value was given.
    BOOL ApplyDefaultValues(CRecord& record) const;
    void GetFieldsWithDefaults(CFieldIdList& ids) const;
    const CStringArray* GetFlagWords(int id) const;
    const CStringArray* GetImportWords(int id) const;
    void GetFlagImages(int id, int* noPicture, int* yesPicture, int* notSetPicture) const;
    const char* GetFileNoun(int id) const;
    int GetLinkSlot(int id) const;
    int GetSlotFieldId(int slot) const;
    int GetSlotLinkedRegister(int slot) const;
    const char* GetSlotLookupIndexKey(int slot) const;
    int GetSlotCreationValue(int slot) const;
    // The role a record named by link field id takes (its slot's creation value: a sire's
    // place wants a male); 0 for a field that is no link or asks no role.
    DWORD GetLinkRoles(int id) const { return DWORD(GetSlotCreationValue(GetLinkSlot(id))); }
    UINT GetLinkGoToCommand(int id) const;
    // The slot's noun, terms expanded.
    CString GetLinkSlotNoun(int slot) const;
    CString GetLinkFieldNoun(int id) const;
    // A record number as text, and back: a strict decimal from 0 to 0x100000 (the last
    // meaning no record).
    static CString RecordNumberToText(int number);
    static BOOL TextToRecordNumber(const char* text, int* number);
    // A field reference that starts with one of the type's link names (the longest wins,
    // case ignored) leads to the linked record, or with ".." after the name to the record
    // itself: TRUE with the register and record to resolve the rest on, and the reference
    // moved past the consumed part. FALSE, nothing changed, when no link name applies or
    // the link is not set.
    BOOL ResolveLinkPrefix(CRecordRegister* reg, LONG record, CString& reference, CRecordRegister** linkedReg,
                           LONG* linkedRecord) const;
    // The text of a field reference for a record, following link prefixes to linked
    // records (an empty text when a link on the way is not set).
    // A reference that names no link goes to the prototype record's redirection, then to
    // the register's own expansion with the flag.
    CString GetFieldTextByName(CRecordRegister* reg, LONG record, const char* reference, const CStringArray& options,
                               int flag = 0) const;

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

    // A new value object of the field's kind, marked not set: the composite text value for
    // a computed name field; null for an associated count (the register counts its links
    // when it is read) and for an id the type does not have.
    CFieldValue* CreateFieldValue(int id) const;
    // What unpacking a record of the current layout does with each field of a group's list:
    // the record's slot of the field (-1 when the type keeps no slot for it) and the value
    // object CreateFieldValue makes for it, so that a record's fields are not looked up one
    // by one. Worked out on first use and again after any registration that changes the
    // lists; read on the user-interface thread only, as the value objects are made.
    struct FieldDecodeStep {
        int slot = -1;
        FieldKind kind = FieldKindNone; // FieldKindNone: no value object
        bool composite = false;         // the composite text value of a computed name field
    };
    // GroupCount lists, each as long as the group's list of the current layout.
    const std::vector<FieldDecodeStep>* GetDecodeSteps() const;
    // The same steps by slot: one per field of m_fieldIds, in its order.
    const FieldDecodeStep* GetSlotSteps() const;
    // The fields that a new record starts with a value in, in slot order: the text fields
    // with a default text and the flag fields registered as starting no or yes. Worked out
    // on first use and again after any registration.
    struct DefaultStep {
        int id = 0;
        bool text = false; // the default text; else the flag
        bool yes = false;  // the flag's starting value
    };
    const std::vector<DefaultStep>& GetDefaultSteps() const;
    // The value object CreateFieldValue(id) makes, from the field's step.
    static CFieldValue* CreateFieldValue(const FieldDecodeStep& step, int id);
    // The register's records may be cached up to this number; trimming goes down to half.
    LONG m_nRecordCacheLimit = 0;
    LONG m_nRecordTrimLevel = 0;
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
    // Field identifier -> five-line label (the field definitions).
    CNamedStringMap m_labels;
    CNamedStringMap& FieldDefinitions() { return m_labels; }
    // Internal name or alias -> caption, terms expanded.
    CNamedStringMap m_fieldCaptions;
    CStringArray m_exportedFieldNames;
    // The link fields' internal names: registration order until completion, then by length.
    CStringArray m_linkFieldNames;

    // The lists the registration flags build, each in registration order.
    CFieldIdList m_mainFields;
    CFieldIdList m_userFields;
    CFieldIdList m_sortFields;
    CFieldIdList m_findFields;
    CFieldIdList m_replaceFields;
    CFieldIdList m_columnFields;
    CFieldIdList m_hiddenFields;
    CFieldIdList m_linkCompareFields;
    CFieldIdList m_linkFields;
    CFieldIdList m_triStateFlagFields;
    CFieldIdList m_caseChangeFields;
    CFieldIdList m_pathFields;
    CFieldIdList m_linkFieldsByName;
    // The kind lists are the groups of the packed entry (GetGroupFields); the counted
    // fields are m_countedFields and the word-coded fields m_tokenFields.

    // Record-type properties.
    const CRuntimeClass* m_pRecordSelectorClass = nullptr;
    int m_nReferenceField = 0;
    UINT m_nIconId = 0;
    UINT m_nGoToCommand = 0;
    int m_nRegisterIndex = -1;
    int m_nRegisterSizes[2] = {-1, -1};
    CString m_strRecordNameCaption;
    double m_dDropDownWidth = 0.4;
    // A number each record type sets at registration and nothing reads.
    int m_nTypeSetting = 50;

private:
    static bool IsValidId(int id) { return id >= 0 && id <= kMaxFieldId; }
    struct FieldDef {
        FieldKind kind = FieldKindNone;
        DWORD flags = 0;
        CString defaultText;
        CString identifier;
        const void* data = nullptr;
        const void* extra = nullptr;
        int pictures[3] = {-1, -1, -1};
        int slot = -1;
        UINT goToCommand = 0;
    };
    struct SlotDef {
        int fieldId = 0;
        int linkedRegister = -1;
        const char* noun = nullptr;
        const char* lookupIndexKey = nullptr;
        int creationValue = 0;
    };
    // The kind's list and the field's entry, before the common registration.
    void AddKindField(int id, FieldKind kind);
    void AddStandardFields(int firstId, int count, FieldKind kind, DWORD flags, const char* firstDefinition,
                           char digit);
    std::array<SlotDef, kLinkSlotCount> m_slots{};
    std::vector<int> m_slotOrder;
    std::array<FieldDef, kMaxFieldId + 1> m_defs{};
    std::array<CFieldIdList, GroupCount> m_groups{};
    std::vector<LinkDef> m_links;
    // The decode steps and the list sizes they were worked out from.
    mutable std::array<std::vector<FieldDecodeStep>, GroupCount> m_decodeSteps{};
    mutable std::vector<FieldDecodeStep> m_slotSteps;
    mutable std::array<int, 3> m_decodeStepSizes{};
    mutable bool m_bDecodeSteps = false;
    mutable std::vector<DefaultStep> m_defaultSteps;
    mutable bool m_bDefaultSteps = false;
};
