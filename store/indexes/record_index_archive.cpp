// An index's saved form inside its register's record in the database file.
#include "core/containers/paged_array.h"
#include "core/storage/archive_checksum.h"
#include "core/storage/database_exception.h"
#include "platform/files/archive.h"
#include "store/fields/field_id_list.h"
#include "store/indexes/record_index.h"
#include "store/records/archive_frame.h"

#include <bit>

namespace {

constexpr int kIndexExpected = 8058;
constexpr int kIndexUnsupported = 8101;
// The sum word of the index's block.
constexpr int kIndexChecksumCode = 8058;
constexpr int kIndexChecksumSubcode = 3;

} // namespace

void CRecordIndex::ResetColumns()
{
    Clear();
    m_columns = m_defaultColumns;
    m_nUserValue1 = m_nUserValue2 = -1;
}

void CRecordIndex::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        TakeInNotedRecords();
        WriteFrameByte(ar, kMarker, kVersion);
        m_numbers.SerializeChecked(ar);
        BeginChecksumBlock(ar);
        ar << WORD(m_bSelector ? 1 : 0);
        m_pSortOrder->SerializeOrder(ar);
        m_pCriteria->SerializeCriteria(ar);
        ar << m_strName << m_strDescription << m_strSearchTitle;
        m_columns.Serialize(ar);
        ar << DWORD(m_nUserValue1) << DWORD(m_nUserValue2);
        ar << WORD(m_bTrackTags ? 1 : 0);
        if (m_bTrackTags) {
            ar << DWORD(m_nTagged);
            CBitVector bits;
            bits.Create(DWORD(m_tagBits.size()), TRUE);
            for (DWORD i = 0; i < bits.m_nSize; ++i)
                if (m_tagBits[i])
                    bits.SetBit(i, TRUE);
            bits.Serialize(ar);
        }
        ar << WORD(m_nRowDataKey) << WORD(0);
        ar << DWORD(m_nFirstStaleRow) << WORD(m_bDeletable ? 1 : 0) << DWORD(m_nImageIndex);
        EndChecksumBlockAndCheck(ar, kIndexChecksumCode, kIndexChecksumSubcode);
        return;
    }

    ResetColumns();
    try {
        const BYTE version = ReadFrameByte(ar, kMarker, kVersion, kIndexExpected, kIndexUnsupported);
        m_numbers.SerializeChecked(ar);
        BeginChecksumBlock(ar);
        WORD selector = 0;
        ar >> selector;
        m_bSelector = selector != 0;
        m_pSortOrder->SerializeOrder(ar);
        m_pCriteria->SerializeCriteria(ar);
        ar >> m_strName >> m_strDescription;
        if (version >= 1)
            ar >> m_strSearchTitle;
        if (version >= 3) {
            m_columns.Serialize(ar);
        } else {
            // Older files list the columns' fields only.
            CFieldIdList ids;
            ids.Serialize(ar, kIndexExpected);
            m_columns.RemoveAll();
            for (int i = 0; i < ids.GetCount(); ++i)
                m_columns.Add(CColumnDef(ids.GetAt(i)));
        }
        DWORD user1 = 0, user2 = 0;
        ar >> user1 >> user2;
        m_nUserValue1 = LONG(user1);
        m_nUserValue2 = LONG(user2);
        WORD track = 0;
        ar >> track;
        m_bTrackTags = track != 0;
        if (m_bTrackTags) {
            DWORD tagged = 0;
            ar >> tagged;
            CBitVector bits;
            bits.Serialize(ar);
            // One bit per entry; anything else is damage.
            if (bits.m_nSize != DWORD(GetCount()))
                ThrowDatabaseException(kIndexExpected, 4);
            m_tagBits.assign(bits.m_nSize, false);
            // Word by word, visiting the set bits only: most lists have few tagged entries
            // or none. Bits a damaged last word holds beyond the size are passed over.
            LONG set = 0;
            for (DWORD w = 0; w < bits.m_nWordCount; ++w)
                for (DWORD word = bits.m_pWords[w]; word; word &= word - 1) {
                    const DWORD i = w * 32 + DWORD(std::countr_zero(word));
                    if (i < bits.m_nSize) {
                        m_tagBits[i] = true;
                        ++set;
                    }
                }
            m_nTagged = set;
        }
        WORD rowKey = 0, rowSize = 0;
        ar >> rowKey >> rowSize;
        // Which of its type's running balances the list shows; 0xFFFF (written for -1) none.
        m_nRowDataKey = rowKey == 0xFFFF ? -1 : int(rowKey);
        DWORD stale = 0;
        if (rowSize != 0) {
            // Row data this program's record types no longer keep: read past it and start
            // the rows afresh.
            CPagedArray rows;
            rows.Serialize(ar);
            ar >> stale;
            stale = 0;
        } else {
            ar >> stale;
        }
        m_nFirstStaleRow = LONG(stale);
        WORD deletable = 0;
        ar >> deletable;
        m_bDeletable = deletable != 0;
        m_nImageIndex = -1;
        if (version >= 2) {
            DWORD image = 0;
            ar >> image;
            m_nImageIndex = LONG(image);
        }
        EndChecksumBlockAndCheck(ar, kIndexChecksumCode, kIndexChecksumSubcode);
        m_bFirstTaggedKnown = m_bLastTaggedKnown = 0;
    } catch (...) {
        ResetColumns();
        throw;
    }
}
