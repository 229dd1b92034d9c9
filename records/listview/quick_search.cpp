#include "records/listview/quick_search.h"

#include "core/text/folding.h"
#include "database/sort_order.h"
#include "store/fields/field_value.h"
#include "store/indexes/record_index.h"
#include "store/records/field_ref.h"
#include "store/registers/record_register.h"

namespace {

// What every probe of one search shares: the register, the key field and its sort key.
struct KeyReader {
    explicit KeyReader(CRecordIndex& index) : reg(index.m_pRegister)
    {
        const CIndexSortOrder& order = index.GetSortOrder();
        if (order.GetKeyCount() < 1) {
            reg = nullptr;
            return;
        }
        field = order.GetKeyField(0);
        const auto* sortOrder = dynamic_cast<const CSortOrder*>(&order);
        key = sortOrder ? sortOrder->GetKey(0) : nullptr;
    }
    CString Read(LONG n) const
    {
        if (!reg)
            return CString();
        CFieldRef ref;
        const CFieldValue* value = reg->GetRecordField(ref, n, field, 0);
        if (!value || !value->IsSet())
            return CString();
        return key ? value->GetTextForKey(reg, key) : value->GetText(reg);
    }

    CRecordRegister* reg;
    int field = 0;
    const CFieldSortKey* key = nullptr;
};

} // namespace

CString GetQuickSearchKeyText(CRecordIndex& index, LONG n)
{
    return KeyReader(index).Read(n);
}

LONG QuickSearchPosition(CRecordIndex& index, const char* typed)
{
    if (!typed || !*typed)
        return -1;
    const LONG count = index.GetCount();
    if (count < 2 || index.GetSortOrder().GetKeyCount() < 1)
        return -1;
    const KeyReader reader(index);
    const BOOL ascending = index.GetSortOrder().IsKeyAscending(0);
    LONG lo = 0, hi = count - 1;
    BOOL found = FALSE;
    while (lo <= hi) {
        const LONG mid = lo + (hi - lo) / 2;
        const CString text = reader.Read(LONG(index.GetAt(mid)));
        int c;
        if (text.IsEmpty()) {
            // Empty keys come after every value, whatever the direction.
            c = -1;
        } else {
            c = CompareText(typed, text, COMPARE_NOCASE | COMPARE_FIRST_LENGTH);
            if (c == 0)
                found = TRUE;
            if (!ascending)
                c = -c;
        }
        if (c > 0)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return found && lo < count ? lo : -1;
}
