#include "records/listview/quick_search.h"

#include "core/storage/database_exception.h"
#include "core/text/folding.h"
#include "database/indexes/sort_order.h"
#include "store/fields/field_value.h"
#include "store/indexes/record_index.h"
#include "store/records/field_ref.h"
#include "store/registers/record_register.h"

#include <cstring>
#include <memory>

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

// ---- The folded keys ---------------------------------------------------------------------

BOOL CQuickSearchKeys::Holds(const CRecordIndex& index) const
{
    const CIndexSortOrder& order = index.GetSortOrder();
    return m_pIndex == &index && m_pOrder == &order && m_nStamp == index.m_numbers.GetChangeStamp() &&
           order.GetKeyCount() >= 1 && m_nField == order.GetKeyField(0) && m_bAscending == order.IsKeyAscending(0) &&
           LONG(m_slots.size()) == index.GetCount();
}

void CQuickSearchKeys::Forget()
{
    m_pIndex = nullptr;
    m_pOrder = nullptr;
    m_nStamp = 0;
    m_nRead = 0;
    m_damage = QuickSearchDamage();
    m_slots.clear();
    m_text.clear();
}

void CQuickSearchKeys::TakeOn(CRecordIndex& index)
{
    Forget();
    const CIndexSortOrder& order = index.GetSortOrder();
    m_slots.assign(std::size_t(index.GetCount()), Slot());
    m_pIndex = &index;
    m_pOrder = &order;
    m_nStamp = index.m_numbers.GetChangeStamp();
    m_nField = order.GetKeyField(0);
    m_bAscending = order.IsKeyAscending(0);
}

LONG CQuickSearchKeys::Find(CRecordIndex& index, const char* typed, QuickSearchDamage* damage)
{
    if (!typed || !*typed)
        return -1;
    const LONG count = index.GetCount();
    if (count < 2 || index.GetSortOrder().GetKeyCount() < 1)
        return -1;
    if (!Holds(index))
        TakeOn(index);
    const BYTE* fold = GetNoCaseFoldingTable();
    const std::size_t typedLength = std::strlen(typed);
    const auto folded = [&](std::size_t i) { return fold[BYTE(typed[i])]; };
    const BYTE end = fold[0];
    std::unique_ptr<KeyReader> reader;
    // Reads and folds the key at a position the first time; false for a damaged record.
    const auto readable = [&](LONG position) {
        Slot& slot = m_slots[std::size_t(position)];
        if (slot.start == kUnread) {
            if (!reader)
                reader = std::make_unique<KeyReader>(index);
            ++m_nRead;
            try {
                const CString text = reader->Read(LONG(index.GetAt(position)));
                // Compared as the plain comparison reads it: up to the first zero byte.
                const char* chars = text.GetString();
                const std::size_t length = std::strlen(chars);
                slot.start = DWORD(m_text.size());
                slot.length = DWORD(length);
                for (std::size_t i = 0; i < length; ++i)
                    m_text.push_back(fold[BYTE(chars[i])]);
            } catch (CDatabaseException& e) {
                slot.start = kDamaged;
                if (!m_damage.met)
                    m_damage = QuickSearchDamage{TRUE, e.m_nCode, e.m_nSubCode};
            }
        }
        if (slot.start != kDamaged)
            return true;
        if (damage && !damage->met)
            *damage = m_damage;
        return false;
    };
    LONG lo = 0, hi = count - 1;
    BOOL found = FALSE;
    while (lo <= hi) {
        const LONG mid = lo + (hi - lo) / 2;
        // A damaged key in the middle: the nearest readable one between lo and hi stands in
        // for it (any position between them bisects soundly).
        LONG probe = -1;
        for (LONG step = 0; probe < 0 && (mid - step >= lo || mid + step <= hi); ++step) {
            if (mid - step >= lo && readable(mid - step))
                probe = mid - step;
            else if (step > 0 && mid + step <= hi && readable(mid + step))
                probe = mid + step;
        }
        if (probe < 0) {
            // Only damaged records left between lo and hi: none of them matches, so the
            // first match, if any, is the one after them.
            lo = hi + 1;
            break;
        }
        const Slot& slot = m_slots[std::size_t(probe)];
        int c;
        if (slot.length == 0) {
            // Empty keys come after every value, whatever the direction.
            c = -1;
        } else {
            // The typed text against as many characters of the key, the key's end
            // comparing as the folded zero byte.
            const BYTE* key = m_text.data() + slot.start;
            const std::size_t keyLength = slot.length;
            std::size_t i = 0;
            while (i + 1 < typedLength && i < keyLength && folded(i) == key[i])
                ++i;
            const BYTE k = i < keyLength ? key[i] : end;
            c = int(folded(i)) - int(k);
            if (c == 0)
                found = TRUE;
            if (!m_bAscending)
                c = -c;
        }
        if (c > 0)
            lo = probe + 1;
        else
            hi = probe - 1;
    }
    return found && lo < count ? lo : -1;
}
