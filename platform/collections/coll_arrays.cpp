#include "platform/collections/coll_arrays.h"

#include "platform/files/archive.h"
#include "platform/files/file.h"

#include <cstring>
#include <utility>

IMPLEMENT_SERIAL(CStringArray, CObject, 0)
IMPLEMENT_DYNAMIC(CPtrArray, CObject)
IMPLEMENT_DYNAMIC(CObArray, CObject)
IMPLEMENT_SERIAL(CDWordArray, CObject, 0)
IMPLEMENT_SERIAL(CUIntArray, CObject, 0)
IMPLEMENT_SERIAL(CByteArray, CObject, 0)
IMPLEMENT_SERIAL(CWordArray, CObject, 0)

namespace {

// Elements one at a time through the archive's own operators, so texts get the string
// form and integers their width, and the checksum sees every byte in the archive's order.
// Loading fills a separate array that grows as elements arrive and replaces the target
// only when all of them were read.
template <typename ARRAY, typename ELEMENT> void SerializeElements(ARRAY& array, CArchive& ar, int growBy)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(array.GetSize()));
        const ARRAY& source = array;
        for (int i = 0; i < source.GetSize(); ++i)
            ar << source[i];
        return;
    }
    const DWORD_PTR count = ar.ReadCount();
    ARRAY loaded;
    loaded.SetSize(0, growBy);
    for (DWORD_PTR i = 0; i < count; ++i) {
        ELEMENT element{};
        ar >> element;
        loaded.Add(element);
    }
    array = std::move(loaded);
}

} // namespace

void CStringArray::Serialize(CArchive& ar) { SerializeElements<CStringArray, CString>(*this, ar, m_nGrowBy); }

void CDWordArray::Serialize(CArchive& ar) { SerializeElements<CDWordArray, DWORD>(*this, ar, m_nGrowBy); }

void CUIntArray::Serialize(CArchive& ar) { SerializeElements<CUIntArray, UINT>(*this, ar, m_nGrowBy); }

void CWordArray::Serialize(CArchive& ar) { SerializeElements<CWordArray, WORD>(*this, ar, m_nGrowBy); }

// Bytes go as blocks; a block shorter than asked means the archive ended early.
void CByteArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(m_nSize));
        if (m_nSize > 0)
            ar.Write(m_pData, static_cast<UINT>(m_nSize));
        return;
    }
    const DWORD_PTR count = ar.ReadCount();
    CByteArray loaded;
    loaded.SetSize(0, m_nGrowBy);
    BYTE chunk[4096];
    for (DWORD_PTR done = 0; done < count;) {
        const UINT want = static_cast<UINT>(vl_min<DWORD_PTR>(sizeof chunk, count - done));
        const UINT got = ar.Read(chunk, want);
        if (got < want) {
            CFile* file = ar.GetFile();
            const CString name = file ? file->GetFilePath() : CString();
            AfxThrowArchiveException(CArchiveException::endOfFile, name.IsEmpty() ? nullptr : name.GetString());
        }
        const int at = loaded.GetSize();
        loaded.SetSize(at + static_cast<int>(got));
        std::memcpy(loaded.GetData() + at, chunk, got);
        done += got;
    }
    *this = std::move(loaded);
}
