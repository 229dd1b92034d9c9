// A record kind of the main database described as data: what every kind sets on its field
// table in the same way (its key, record class and register, the picture of its lists, the
// entry layout's constants, the free texts whose earlier values are offered again, its
// nouns, icon, Go To command and record name, the names it takes over from the kinds it
// links to, its menus), with the kind's own steps (its fields, what follows completion,
// its forms) as functions of its own. CRecordKind owns the kind's field table and fills it
// from the description once, at start-up.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/object.h"
#include "platform/base/types.h"
#include "platform/collections/containers.h"
#include "store/fields/field_table.h"

#include <span>

// The words of a yes/no flag field: the three texts shown (no, yes, not set) and the two
// lists of texts a value may be typed or imported as (each the shown text, then letters).
struct FlagFieldWords {
    CStringArray display;
    CStringArray input;
};
// The texts are term texts, expanded now; the letters follow the shown text after a comma
// ("N", or "I,N" for two).
FlagFieldWords MakeFlagFieldWords(const char* noTerm, const char* yesTerm, const char* notSetTerm,
                                  const char* noLetters, const char* yesLetters);
// "No", "Yes" and "Don't know", typed as N and Y.
FlagFieldWords MakeYesNoFlagWords();

// The user texts 4 and 5 and the user dates, flags, amounts and counts, which a kind
// registers together once its own fields are in.
void AddLaterUserFields(CFieldTable& table);

// The fields of a linked kind offered under this kind's link: "<captionPrefix>, <caption>"
// named "<namePrefix><name>" (CFieldTable::AddLinkedFieldAliases).
struct LinkedFieldNames {
    int linkedRegister = -1;
    const char* captionPrefix = nullptr;
    const char* namePrefix = nullptr;
};

// A name the kind answers that is not one of its fields (a computed value), with its caption.
struct KindFieldAlias {
    const char* caption = nullptr;
    const char* name = nullptr;
    BOOL exported = FALSE;
};

struct RecordKindDesc {
    // ---- Required: a description without one of these is refused.
    // The key of the register's record type (RecordTypeKey of registerIndex).
    const char* typeKey = nullptr;
    const CRuntimeClass* recordClass = nullptr;
    // The register number, 0 to 8 (shell/record_types.h).
    int registerIndex = -1;
    // Registers the kind's fields; their order fixes the current layout's field lists.
    void (*addFields)(CFieldTable& table) = nullptr;
    const char* singular = nullptr;
    const char* plural = nullptr;

    // ---- Optional.
    // The picture of the index chooser's browse button for this kind's lists, in either
    // state (16 pixels a picture); -1 keeps the table's own.
    int listImage = -1;
    // The free texts whose earlier values are offered again while typing, in the order
    // their word stores are saved.
    std::span<const int> wordListFields{};
    BYTE currentLayout = 0;
    // Entries of layouts up to this one carry no flag byte.
    BYTE flagByteLimit = 0;
    // A number the kind keeps in its table; -1 keeps the table's own.
    int typeSetting = -1;
    // The field links to a record of this kind sort by.
    int referenceField = 0;
    UINT iconId = 0;
    UINT goToCommand = 0;
    BYTE recordTypeByte = 0;
    // The record's name (field placeholders, terms) and the caption of its parts (terms).
    const char* nameTemplate = nullptr;
    const char* nameCaption = nullptr;
    // The linked kinds' names, then the kind's own aliases, in this order.
    std::span<const LinkedFieldNames> linkedNames{};
    std::span<const KindFieldAlias> aliases{};
    // Runs once the table is completed and read-only (for example the kind's balances).
    void (*afterComplete)(const CFieldTable& table) = nullptr;
    // The menu whose item texts and icons the kind's menus take; 0 none.
    UINT menuId = 0;
    // The kind's report and export layouts and forms (RegisterWithForms).
    void (*registerForms)(CFieldTable& table) = nullptr;
};

class CRecordKind {
public:
    explicit CRecordKind(const RecordKindDesc& desc) : m_desc(desc) { }
    CRecordKind(const CRecordKind&) = delete;
    CRecordKind& operator=(const CRecordKind&) = delete;

    // The kind's field table; empty until Register has filled it.
    CFieldTable& Table() { return m_table; }
    const RecordKindDesc& Description() const { return m_desc; }

    // Fills the table from the description, once: the linked kinds' names are taken from
    // the tables given (null: the program's table of record types, where a kind not yet in
    // it gives no names). A description that lacks a required part is refused with a
    // message naming the kind and the part, and the table stays empty. Later calls change
    // nothing. TRUE when the table is filled.
    BOOL Register(const CFieldTable* animalKind = nullptr, const CFieldTable* contactKind = nullptr);
    // The kind (as Register with the program's linked kinds), then its forms, each once.
    BOOL RegisterWithForms();

    // What is missing or wrong in a description, as the refusal names it; empty when it is
    // complete.
    static CString CheckDescription(const RecordKindDesc& desc);

private:
    const RecordKindDesc m_desc;
    CFieldTable m_table;
    bool m_registered = false;
    bool m_formsRegistered = false;
};
