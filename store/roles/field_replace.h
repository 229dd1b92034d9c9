// The Find + Replace rule of one field: which records to change by their
// current value, and whether the field is cleared or given the kind's replacement value.
// Each field kind derives its own rule; the record store's Find + Replace applies
// one through the value's ApplyReplace without knowing the kind. Rules are never
// saved.
#pragma once

#include "core/containers/owning_array.h"
#include "store/fields/field_modes.h"

class CFieldValue;
class CFieldReplaceEditor;
class CRecordRegister;

// Whether the field is one the record type requires, so that a Find + Replace rule may not
// leave it empty (its editor then offers no "No Value" replacement).
BOOL IsRequiredFieldOf(CRecordRegister* reg, int fieldId);

class CFieldReplace : public CConfigItemBase {
    DECLARE_DYNAMIC(CFieldReplace)
public:
    // The not-set state a rule asks for when it applies itself to a value.
    enum StateChange { KeepState = 0, MakeNotSet = 1, MakeSet = 2 };
    // The modes under their older names, which the store's Find + Replace still uses.
    enum Mode { MatchingValues = kModeSpecific, AnyValue = kModeAnyValue, NoValue = kModeNoValue };

    explicit CFieldReplace(int fieldId = 0, int mode = kModeNoValue, BOOL clear = 0)
        : m_nFieldId(fieldId), m_nMode(mode), m_bClear(clear)
    {
    }
    ~CFieldReplace() override = default;

    // 1, 2 (in this order, the configurable item's own).
    CFieldReplace* Clone() const override = 0;
    BOOL IsEqual(const CConfigItemBase* other) const override;
    // 3. Mode "No Value" for a value that is not set, else the specific condition equal to
    // the value.
    virtual void SetFromValue(const CFieldValue& value) = 0;
    // 4. The kind's replace editor for the field, deciding whether the field may be left
    // without a value.
    virtual CFieldReplaceEditor* CreateEditor(CRecordRegister* reg, int fieldId) = 0;

    // The kind's half of ApplyReplace: decides from the value's not-set state and value
    // whether it qualifies under the mode, writes the new value word(s) when it does,
    // answers whether the value word(s) changed and reports the not-set state wanted.
    virtual BOOL ApplyToValue(CFieldValue& value, StateChange& state) const = 0;

    int m_nFieldId;
    int m_nMode;
    BOOL m_bClear;

protected:
    CFieldReplace(const CFieldReplace&) = default;
    CFieldReplace& operator=(const CFieldReplace&) = default;
    // Field id, mode and clear flag equal, and the same class: the common part of IsEqual.
    BOOL IsEqualBase(const CFieldReplace& other) const;
};
