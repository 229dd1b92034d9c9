// The two value classes that exist only for imports: the value of the "Ignore Field"
// entry of a layout, which reads its text and drops it, and the value of the import-only
// name fields, which split a whole name into the fields that hold its parts (an animal's
// titles and name, a contact's title, forenames and surname).
#pragma once

#include "store/kinds/text/text_field_value.h"

// The target of the "Ignore Field" entry.
constexpr int kIgnoreFieldId = 1;
// The import-only name fields and the fields they fill.
constexpr int kTitledAnimalField = 331;
constexpr int kFullContactNameField = 332;
constexpr int kAnimalFullTitleField = 82;
constexpr int kAnimalShortTitleField = 83;
constexpr int kAnimalNameField = 15;
constexpr int kContactTitleField = 94;
constexpr int kContactForenamesField = 95;
constexpr int kContactSurnameField = 96;

class CIgnoreFieldValue : public CFieldValue {
public:
    CIgnoreFieldValue() : CFieldValue(kIgnoreFieldId) { }
    FieldKind GetKind() const override { return FieldKindNone; }
    CFieldValue* Clone() const override { return new CIgnoreFieldValue; }
    void CopyValue(const CFieldValue&) override { }

protected:
    BOOL IsEqualValue(const CFieldValue&) const override { return TRUE; }
};

class CSplitNameFieldValue : public CTextFieldValue {
public:
    explicit CSplitNameFieldValue(int fieldId) : CTextFieldValue(fieldId) { }
    CFieldValue* Clone() const override { return new CSplitNameFieldValue(*this); }
    // The fields a decode writes, in their order.
    void GetFieldIds(CFieldIdList& ids) const override;
    // The text taken as a plain text first (case, lookup table), then split: leading
    // titles that the animal-title database knows (through the settings' lookup table
    // when one translates them) from the animal's name, or a person's title, forenames
    // and surname. Answers how many values it made.
    int Import(CRecordRegister* reg, const char* text, const char* settings, CFieldObjectArray& values) const override;
};

// The value object that decodes the texts of an import field: the ignore value for target
// 1, the split-name value for an import-only name field, otherwise the field's own kind
// (of the linked record type when a link sub-field is given). Null when the field is not
// one of the register's.
CFieldValue* CreateImportConverter(CRecordRegister* reg, int target, int linkSubField);
