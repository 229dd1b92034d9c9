// The lists' "d-uniq" index as the tests build it: every record, ordered by one text field
// without regard to case or accents, as the text kind compares.
#pragma once

#include "store/fields/field_values.h"
#include "store/indexes/index_definition.h"
#include "store/indexes/record_index.h"
#include "store/kinds/text/text_field_rules.h"
#include "store/registers/record_register.h"

#include <memory>

namespace testindex {

class CTextOrder : public CIndexSortOrder {
public:
    explicit CTextOrder(int fieldId) : m_nFieldId(fieldId) {}
    std::unique_ptr<CIndexSortOrder> CloneOrder() const override { return std::make_unique<CTextOrder>(m_nFieldId); }
    int GetKeyCount() const override { return 1; }
    int GetKeyField(int) const override { return m_nFieldId; }
    BOOL IsKeyAscending(int) const override { return TRUE; }
    int CompareKeyValues(int, const CFieldValue* a, const CFieldValue* b, CRecordRegister*, int) const override
    {
        const bool setA = a && a->IsSet(), setB = b && b->IsSet();
        if (!setA || !setB)
            return setA == setB ? 0 : (setA ? -1 : 1);
        const CString& textA = static_cast<const CTextFieldValue*>(a)->m_strText;
        const CString& textB = static_cast<const CTextFieldValue*>(b)->m_strText;
        return CompareKeyTexts(textA, textA.GetLength(), textB, textB.GetLength(), 0);
    }

private:
    int m_nFieldId;
};

class CEveryRecord : public CIndexCriteria {
public:
    std::unique_ptr<CIndexCriteria> CloneCriteria() const override { return std::make_unique<CEveryRecord>(); }
    int GetConditionCount() const override { return 0; }
    BOOL IsInclusive() const override { return TRUE; }
    BOOL Matches(CRecord&, int) const override { return TRUE; }
    BOOL GetFieldRange(const CIndexSortOrder&, int, std::unique_ptr<CFieldSortKey>&, std::unique_ptr<CFieldValue>&,
                       std::unique_ptr<CFieldValue>&) const override
    {
        return FALSE;
    }
};

// Adds the selector index "d-uniq" ordered by the field and builds it.
inline void AddUniqueIndex(CRecordRegister& reg, int fieldId)
{
    reg.AddIndex(
        std::make_unique<CRecordIndex>("d-uniq", "Unique", &reg, CTextOrder(fieldId), CEveryRecord(), TRUE, TRUE, 0),
        0);
}

} // namespace testindex
