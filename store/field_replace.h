// The replace rule of one field for Find + Replace: which field, which values it
// applies to and what it makes of them. Each field kind derives its own rule; the record
// store applies a rule without knowing the kind.
#pragma once

#include "platform/base/types.h"

class CFieldValue;

class CFieldReplace {
public:
    enum Mode {
        MatchingValues = 0, // values that match the kind's pattern
        AnyValue = 1,
        NoValue = 2, // fields without a value
    };
    CFieldReplace(int fieldId, int mode, BOOL clear) : m_nFieldId(fieldId), m_nMode(mode), m_bClear(clear) {}
    virtual ~CFieldReplace() = default;
    virtual CFieldReplace* Clone() const = 0;
    // Applies the rule to a value of the field (created, not set, when the record had
    // none); true when the value changed. A clearing rule leaves it not set.
    virtual BOOL ApplyReplace(CFieldValue& value) const = 0;

    int m_nFieldId;
    int m_nMode;
    BOOL m_bClear;

protected:
    CFieldReplace(const CFieldReplace&) = default;
    CFieldReplace& operator=(const CFieldReplace&) = default;
};
