// The body of every database file: the document-held lists, the registers with all
// records and indexes, the autocompletion terms, the body flags and the named texts.
// Version 6 is written; versions 0 to 6 are read:
//   0  no lists flag, no list count (the document's version-0 list count), nothing after
//      the autocompletion terms;
//   1  the list count is stored;
//   2  as 1, but its indexes are used as stored (0 and 1 have theirs rebuilt);
//   3  adds the body flags; 4 adds the named texts;
//   5  adds two reserved bytes and two reserved data blocks after the lists;
//   6  adds the lists flag.
#include "core/storage/archive_checksum.h"
#include "core/storage/database_exception.h"
#include "database/document/database_doc.h"
#include "platform/files/archive.h"
#include "platform/files/file.h"
#include "store/indexes/record_index.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "ui/messages/message_functions.h"

namespace {

constexpr int kBodyExpected = 8056;
constexpr int kBodyUnsupported = 8099;
constexpr int kBodyInvalid = 8016;

} // namespace

void CDatabaseDoc::SerializeEmptyBlock(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << BYTE(1) << DWORD(0);
        return;
    }
    BYTE format = 0;
    ar >> format;
    if (format != 1)
        AfxThrowArchiveException(CArchiveException::genericException);
    DWORD length = 0;
    ar >> length;
    // The contents are dropped; they are read in pieces so that a damaged length only
    // runs into the end of the file.
    BYTE chunk[4096];
    while (length > 0) {
        const UINT want = length < sizeof(chunk) ? UINT(length) : UINT(sizeof(chunk));
        if (ar.Read(chunk, want) != want)
            AfxThrowArchiveException(CArchiveException::endOfFile);
        length -= want;
    }
}

void CDatabaseDoc::SerializeRegister(CArchive& ar, CRecordRegister& reg)
{
    reg.Serialize(ar);
}

void CDatabaseDoc::Serialize(CArchive& ar)
{
    // The saved forms inside the body fold their bytes into the archive's checksum; an
    // archive made without one gets one for the body.
    if (!ArchiveChecksum::Find(ar)) {
        ArchiveChecksum checksum(ar);
        Serialize(ar);
        return;
    }
    if (ar.IsStoring())
        WriteBody(ar);
    else
        ReadBody(ar);
}

void CDatabaseDoc::WriteBody(CArchive& ar)
{
    ar << kBodyMarker << kBodyVersion;
    const BYTE listsFlag = (m_dwBodyFlags & kBodyFlagNoLists) ? 0 : 1;
    ar << listsFlag;
    if (listsFlag) {
        ar << WORD(m_docItemLists.size());
        for (auto& list : m_docItemLists)
            list->SerializeList(ar, TRUE);
    }
    ar << BYTE(0) << BYTE(0);
    SerializeEmptyBlock(ar);
    SerializeEmptyBlock(ar);
    for (int i = 0; i < GetRegisterCount(); ++i)
        SerializeRegister(ar, *GetRegister(i));
    ar.WriteCount(DWORD_PTR(m_autoCompletionTerms.GetSize()));
    for (int i = 0; i < m_autoCompletionTerms.GetSize(); ++i)
        ar << m_autoCompletionTerms[i];
    ar << m_dwBodyFlags;
    m_namedTexts.Serialize(ar);
    RecordFileSizeAndTotal(ar);
}

void CDatabaseDoc::ReadBody(CArchive& ar)
{
    FreeContents();
    m_nBackgroundCheckCursor = -1;
    WORD version = 0;
    try {
        WORD marker = 0;
        ar >> marker;
        if (marker != kBodyMarker)
            ThrowDatabaseException(kBodyExpected, 1);
        ar >> version;
        if (version > kBodyVersion)
            ThrowDatabaseException(kBodyUnsupported, 2);
        BYTE listsFlag = 1;
        if (version >= 6)
            ar >> listsFlag;
        if (listsFlag) {
            int count = m_nVersion0ListCount;
            if (version >= 1) {
                WORD stored = 0;
                ar >> stored;
                count = stored;
            }
            for (int i = 0; i < count; ++i) {
                if (CDocItemList* list = GetDocItemList(i)) {
                    list->SerializeList(ar, m_bModernListForm);
                } else {
                    // A list this document does not hold is read and dropped.
                    CNamedItemList dropped(103);
                    dropped.SerializeList(ar, m_bModernListForm);
                }
            }
        }
        if (version >= 5) {
            BYTE reserved1 = 0, reserved2 = 0;
            ar >> reserved1 >> reserved2;
            SerializeEmptyBlock(ar);
            if (reserved1 != 0)
                ThrowDatabaseException(kBodyInvalid, 2);
            SerializeEmptyBlock(ar);
        }
        for (int i = 0; i < GetRegisterCount(); ++i)
            SerializeRegister(ar, *GetRegister(i));
        // The count is only a promise: a damaged one runs into the end of the file.
        const DWORD_PTR terms = ar.ReadCount();
        for (DWORD_PTR i = 0; i < terms; ++i) {
            CString term;
            ar >> term;
            m_autoCompletionTerms.Add(term);
        }
        if (version >= 3)
            ar >> m_dwBodyFlags;
        if (version >= 4)
            m_namedTexts.Serialize(ar);
    } catch (...) {
        FreeContents();
        throw;
    }
    RecordFileSizeAndTotal(ar);
    // A database read only to take something from is read as it stands: never converted.
    if (version <= 1 && !m_bImportSource && !ConvertOldBody(ar.GetFile() ? ar.GetFile()->GetFileName().GetString() : "")) {
        FreeContents();
        // The user has been told; the open fails without a further report.
        ThrowDatabaseException(kDatabaseErrorSilent, 0);
    }
}

BOOL CDatabaseDoc::ConvertOldBody(const char* fileName)
{
    if (!AskYesNoDefaultNo(nullptr, 0,
                           "%s was written by an old version of the program, for which indexes will need to be "
                           "rebuilt.\n\nThis may take many minutes.\n\nDo you want to continue?",
                           fileName)) {
        // Declining only leaves this file unopened; the program goes on.
        ErrorBox(nullptr, 0, "%s was not opened.", fileName);
        return FALSE;
    }
    // The stored order of an old body is not trusted: every index is built again from
    // the register's records.
    std::vector<CRecordIndex*> indexes;
    for (int i = 0; i < GetRegisterCount(); ++i) {
        CRecordRegister* reg = GetRegister(i);
        indexes.clear();
        for (const auto& index : reg->m_indexes)
            indexes.push_back(index.get());
        if (!indexes.empty())
            CRecordIndex::RebuildAllThroughFiles(indexes, nullptr, VariantCurrent);
    }
    m_bModifiedAfterOpen = 1;
    return TRUE;
}

void CDatabaseDoc::RecordFileSizeAndTotal(CArchive& ar)
{
    m_nFileSize = 0;
    if (CFile* file = ar.GetFile()) {
        if (ar.IsStoring())
            ar.Flush();
        const ULONGLONG length = file->GetLength();
        m_nFileSize = length > 0xFFFFFFFFull ? 0xFFFFFFFFu : DWORD(length);
    }
    m_nTotalRecords = CountAllRecords();
}
