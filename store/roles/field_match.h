// The match condition on one field: one test that selection criteria, Find and Power Find
// are built from. The mode says whether the kind's own test decides (specific condition),
// or any value or no value qualifies. Each field kind derives its own condition and its
// editor.
#pragma once

#include "core/containers/owning_array.h"
#include "store/fields/field_modes.h"

class CArchive;
class CFieldMatchEditor;
class CFieldSortKey;
class CFieldValue;
class CRecordRegister;
class CWnd;

class CFieldMatch : public CConfigItemBase {
    DECLARE_DYNAMIC(CFieldMatch)
public:
    explicit CFieldMatch(int fieldId = 0) : m_nFieldId(fieldId) { }
    ~CFieldMatch() override = default;

    // 1, 2 (the configurable item's own): the base makes no copy and equals nothing.
    CFieldMatch* Clone() const override { return nullptr; }
    BOOL IsEqual(const CConfigItemBase* other) const override;
    // 3. A condition the value meets exactly: "No Value" for a value that is not set, else
    // the kind's "equal to" test on the value.
    virtual void SetFromValue(const CFieldValue& value) = 0;
    // 4. TRUE when the condition is on the key's field and its mode is specific.
    virtual BOOL IsSpecificOn(const CFieldSortKey& key) const;
    // 5. A condition that can express its test as a range of values answers TRUE with a new
    // ascending key of its kind and the lowest and highest values (either may be null,
    // meaning open); the caller deletes them. The base, and modes 1 and 2, answer FALSE.
    virtual BOOL GetRange(CFieldSortKey** key, CFieldValue** lowest, CFieldValue** highest) const;
    // 6. The description in lists of conditions: "Any Value", "No Value", or for the
    // specific mode the kind's description (the base's is empty).
    virtual CString GetText(CRecordRegister* reg) const;
    // 7. The kind's editor.
    virtual CFieldMatchEditor* CreateEditor(CRecordRegister* reg) = 0;

    // Runs the kind's Field Match dialog around a working copy of this condition; on OK
    // stores the working copy back and answers TRUE. The condition is unchanged otherwise.
    BOOL Edit(CRecordRegister* reg, CWnd* parent);

    // The base record: marker 0x88, version 1 written (0 and 1 read), the field id (16
    // bits), the mode byte (version 0 held a no-value flag). On damage the condition is
    // reset to field id 0, mode "No Value", and the database exception travels on.
    void Serialize(CArchive& ar) override;

    int m_nFieldId;
    int m_nMode = kModeNoValue;

protected:
    CFieldMatch(const CFieldMatch&) = default;
    CFieldMatch& operator=(const CFieldMatch&) = default;
    // Same class, field id and mode: the common part of the kinds' IsEqual.
    BOOL IsEqualBase(const CFieldMatch& other) const;
};
