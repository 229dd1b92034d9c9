// Tags and the trimming of unpacked records.
#include "core/containers/token_store.h"
#include "store/fields/field_table.h"
#include "store/indexes/record_index.h"
#include "store/records/record.h"
#include "store/records/record_cluster.h"
#include "store/registers/record_register.h"
#include "ui/messages/message_functions.h"

#include <algorithm>
#include <cstdint>
#include <vector>

void CRecordRegister::SetTagged(LONG n, BOOL tagged)
{
    if (n < 0 || n > LONG(kMaxRecordNumber) || (m_tagged.IsSet(n) != 0) == (tagged != 0))
        return;
    if (tagged)
        m_tagged.Set(n);
    else
        m_tagged.Reset(n);
    for (const auto& index : m_indexes) {
        if (!index->m_bTrackTags)
            continue;
        const LONG p = index->FindRecordPosition(n, VariantCurrent);
        if (p >= 0)
            index->SetTagAt(p, tagged);
    }
}

void CRecordRegister::TagAll(BOOL tagged)
{
    if (tagged) {
        m_tagged = m_allocated;
    } else {
        m_tagged.Clear(TRUE);
        const LONG h = m_allocated.m_nHighestNumber;
        if (h >= 0) {
            m_tagged.Set(h);
            m_tagged.Reset(h);
        }
    }
    for (const auto& index : m_indexes)
        if (index->m_bTrackTags)
            index->SetAllTagBits(tagged);
}

void CRecordRegister::InvertTags()
{
    std::vector<LONG> every;
    every.reserve(std::size_t(std::max<LONG>(m_allocated.GetCount(), 0)));
    for (LONG n = m_allocated.FindNext(0); n < CRecordBitset::kNumberCount; n = m_allocated.FindNext(n + 1))
        every.push_back(n);
    ReverseTags(every);
}

LONG CRecordRegister::ReverseTags(const std::vector<LONG>& numbers)
{
    // The register's set first, with the numbers reversed kept as bits over the numbers.
    std::vector<uint64_t> reversed;
    std::vector<LONG> listed;
    listed.reserve(numbers.size());
    for (const LONG n : numbers) {
        if (n < 0 || n > LONG(kMaxRecordNumber))
            continue;
        const std::size_t word = std::size_t(n) >> 6;
        const uint64_t bit = uint64_t(1) << (n & 63);
        if (word >= reversed.size())
            reversed.resize(std::max(word + 1, 2 * reversed.size()), 0);
        if (reversed[word] & bit)
            continue;
        reversed[word] |= bit;
        listed.push_back(n);
        if (m_tagged.IsSet(n))
            m_tagged.Reset(n);
        else
            m_tagged.Set(n);
    }
    if (listed.empty())
        return 0;
    auto isReversed = [&reversed](DWORD n) {
        const std::size_t word = std::size_t(n) >> 6;
        return word < reversed.size() && (reversed[word] >> (n & 63)) & 1;
    };
    for (const auto& index : m_indexes) {
        if (!index->m_bTrackTags)
            continue;
        const LONG count = index->GetCount();
        if (count == 0)
            continue;
        // Finding a record by its keys costs one record fetch and key comparison for each
        // step of a binary search, some twenty-odd times a bit test of a pass over the
        // positions: the pass is taken when it costs less.
        int steps = 1;
        while ((LONG(1) << steps) < count && steps < 31)
            ++steps;
        if (double(count) <= double(listed.size()) * steps * 24) {
            for (LONG p = 0; p < count; ++p) {
                const DWORD n = index->GetAt(p);
                if (isReversed(n))
                    index->SetTagAt(p, m_tagged.IsSet(LONG(n)));
            }
        } else {
            for (const LONG n : listed) {
                const LONG p = index->FindRecordPosition(n, VariantCurrent);
                if (p >= 0)
                    index->SetTagAt(p, m_tagged.IsSet(n));
            }
        }
    }
    return LONG(listed.size());
}

CString CRecordRegister::FormatTaggedCount()
{
    const LONG count = m_tagged.GetCount();
    CString inner;
    if (count == 1)
        inner.Format("is already 1 tagged %s", m_pFieldTable ? m_pFieldTable->m_strSingular.GetString() : "");
    else
        inner.Format("are already %d tagged %s", int(count),
                     m_pFieldTable ? m_pFieldTable->m_strPlural.GetString() : "");
    CString text;
    text.Format("There %s", inner.GetString());
    return text;
}

BOOL CRecordRegister::OfferUntagAll()
{
    const LONG count = m_tagged.GetCount();
    if (count == 0)
        return 1;
    const CString told = FormatTaggedCount();
    const char* noun =
        m_pFieldTable ? (count == 1 ? m_pFieldTable->m_strSingular : m_pFieldTable->m_strPlural).GetString() : "";
    switch (AskYesNoCancel(nullptr, 0, "%s.\n\nDo you want to untag the previously tagged %s first?", told.GetString(),
                           noun)) {
    case IDYES:
        TagAll(FALSE);
        return 1;
    case IDNO:
        return 1;
    default:
        return 0;
    }
}

void CRecordRegister::TrimLoadedRecords(BOOL force)
{
    // Buffers read back from their paged copies are the same bytes as the copies: they go
    // inside a transaction too (a pass over a million added records reads them all).
    LetGoOfPagedBuffers(kPagedBuffersKept);
    if (m_bInChanges && !force)
        return;
    // The records first, so that their clusters may go with the others.
    TrimUnpackedRecords();
    LetGoOfClustersMadeBefore(m_nClustersKeptFromFile);
}

void CRecordRegister::TrimUnpackedRecords()
{
    if (m_nUnpacked <= m_nHighWater)
        return;
    // Clean record objects go first, least recently used cluster first; changed ones only
    // when that was not enough, by packing their clusters.
    for (CRecordCluster* c = m_pLruCluster; c && m_nUnpacked > m_nLowWater;) {
        CRecordCluster* next = c->m_pPrev;
        c->Unload();
        c = next;
    }
    if (m_nUnpacked == 0)
        return;
    for (CRecordCluster* c = m_pLruCluster; c && m_nUnpacked > m_nLowWater;) {
        CRecordCluster* next = c->m_pPrev;
        try {
            c->Pack(m_allocated.GetWord(LONG(c->m_nFirstRecord >> 5)));
        } catch (CTextTooLongException&) {
            // A text that the packed form cannot keep stays in its unpacked record;
            // the save that meets it says so.
        }
        c = next;
    }
}

BOOL CRecordRegister::IdleStep(int argument)
{
    const BOOL worked = m_pPrototype ? m_pPrototype->RunBackgroundCheck(this, argument) : FALSE;
    TrimLoadedRecords(FALSE);
    return worked;
}
