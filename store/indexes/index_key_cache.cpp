#include "store/indexes/index_key_cache.h"

#include "store/fields/field_value.h"
#include "store/indexes/index_definition.h"
#include "store/records/record_number_array.h"

#include <algorithm>

ULONGLONG CIndexKeyCache::LeadOf(std::string_view bytes)
{
    ULONGLONG lead = 0;
    for (std::size_t i = 0; i < 8; ++i)
        lead = (lead << 8) | (i < bytes.size() ? BYTE(bytes[i]) : 0);
    return lead;
}

BOOL CIndexKeyCache::MakeImage(const CIndexSortOrder& order, const CFieldValue* value, CRecordRegister* reg,
                               int variant, Image& image)
{
    image.bytes.clear();
    image.number = 0;
    image.lead = 0;
    if (!value || !value->IsSet()) {
        image.rank = kNoValue;
        return TRUE;
    }
    if (value->GetKind() == FieldKindLink)
        return FALSE;
    CIndexKeyImage made;
    made.bytes.swap(image.bytes);
    if (!order.MakeKeyImage(0, *value, reg, variant, made)) {
        made.bytes.swap(image.bytes);
        return FALSE;
    }
    image.rank = BYTE(std::min<BYTE>(made.last, 2));
    image.bytes.swap(made.bytes);
    image.number = made.number;
    if (image.rank) {
        image.bytes.clear();
        image.number = 0;
    }
    image.lead = LeadOf(image.bytes);
    return TRUE;
}

int CIndexKeyCache::Compare(BYTE rankA, std::string_view bytesA, LONGLONG numberA, const Image& b, BOOL ascending)
{
    if (rankA || b.rank)
        return rankA == b.rank ? 0 : (rankA < b.rank ? -1 : 1);
    int c = bytesA.compare(b.bytes);
    if (c == 0)
        c = numberA < b.number ? -1 : (b.number < numberA ? 1 : 0);
    else
        c = c < 0 ? -1 : 1;
    return ascending ? c : -c;
}

void CIndexKeyCache::Invalidate()
{
    m_bValid = FALSE;
    m_nStamp = 0;
    m_nUncachedReads = 0;
    m_ranks.clear();
    m_ranks.shrink_to_fit();
    m_bytes.clear();
    m_bytes.shrink_to_fit();
    m_numbers.clear();
    m_numbers.shrink_to_fit();
    m_leads.clear();
    m_leads.shrink_to_fit();
}

void CIndexKeyCache::Start(LONG highest)
{
    Invalidate();
    const std::size_t size = highest >= 0 ? std::size_t(highest) + 1 : 0;
    m_ranks.assign(size, kUnknown);
    m_bytes.resize(size);
    m_numbers.assign(size, 0);
    m_leads.assign(size, 0);
}

void CIndexKeyCache::Keep(LONG n, const Image& image)
{
    // No record has a number beyond the last: such an entry is compared by its values.
    if (n < 0 || DWORD(n) > kMaxRecordNumber)
        return;
    const std::size_t i = std::size_t(n);
    if (i >= m_ranks.size()) {
        // Room for the numbers after this one too, so that records added one after
        // another do not grow the arrays each time.
        const std::size_t size =
            std::max(i + 1, std::min<std::size_t>(kMaxRecordNumber + 1, m_ranks.size() + m_ranks.size() / 2 + 16));
        m_ranks.resize(size, kUnknown);
        m_bytes.resize(size);
        m_numbers.resize(size, 0);
        m_leads.resize(size, 0);
    }
    m_ranks[i] = image.rank;
    m_bytes[i] = image.bytes;
    m_numbers[i] = image.number;
    m_leads[i] = image.lead;
}
