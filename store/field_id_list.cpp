/*
 * Keeps ids in order and can add a table from id to position, which turns the linear search into
 * one lookup. An empty table means it is not built; once built, Add keeps it current until
 * RemoveAll drops it.
 */
#include "store/field_id_list.h"

#include "core/storage/archive_checksum.h"
#include "core/storage/database_exception.h"
#include "platform/files/archive.h"

CFieldIdList::CFieldIdList(std::initializer_list<int> ids)
{
    for (int id : ids)
        Add(id);
}

void CFieldIdList::Add(int id)
{
    m_ids.push_back(id);
    // Only a free entry is filled, so a repeated id keeps its first position, as in the linear
    // search.
    if (!m_reverse.empty() && id >= 0 && id <= kMaxFieldId && m_reverse[std::size_t(id)] < 0)
        m_reverse[std::size_t(id)] = short(m_ids.size() - 1);
}

void CFieldIdList::RemoveAll()
{
    m_ids.clear();
    m_reverse.clear();
}

int CFieldIdList::IndexOf(int id) const
{
    if (!m_reverse.empty())
        return (id >= 0 && id <= kMaxFieldId) ? m_reverse[std::size_t(id)] : -1;
    for (std::size_t i = 0; i < m_ids.size(); ++i)
        if (m_ids[i] == id)
            return int(i);
    return -1;
}

void CFieldIdList::BuildIndex()
{
    m_reverse.assign(kMaxFieldId + 1, short(-1));
    // Runs backwards so that the earliest position is written last and wins: for ids 7, 9, 7 the
    // entry of 7 is first 2, then 0.
    for (std::size_t i = m_ids.size(); i-- > 0;)
        if (m_ids[i] >= 0 && m_ids[i] <= kMaxFieldId)
            m_reverse[std::size_t(m_ids[i])] = short(i);
}

void CFieldIdList::Serialize(CArchive& ar, int damageCode)
{
    if (ar.IsStoring()) {
        ar << BYTE(1) << WORD(m_ids.size());
        for (int id : m_ids)
            ar << WORD(id);
        ar << WORD(m_reverse.empty() ? 0 : 1);
        return;
    }
    RemoveAll();
    BYTE version = 0;
    WORD count = 0, flag = 0;
    ar >> version;
    if (version != 1)
        ThrowDatabaseException(damageCode, 11);
    ar >> count;
    // Each id takes two bytes, so 300 ids need 600; a damaged count is refused before any id is
    // read.
    if (ULONGLONG(count) * 2 > GetArchiveLoadLimit(ar))
        ThrowDatabaseException(damageCode, 12);
    for (WORD i = 0; i < count; ++i) {
        WORD id = 0;
        ar >> id;
        if (id > kMaxFieldId)
            ThrowDatabaseException(damageCode, 13);
        m_ids.push_back(id);
    }
    ar >> flag;
    if (flag)
        BuildIndex();
}
