#include "exchange/import/import_options.h"

#include "core/text/compact_list.h"
#include "core/text/value_text.h"
#include "platform/collections/containers.h"

namespace {

// The number of elements of each version of the base options, "a" first.
constexpr int kElementCounts[] = {2, 3, 9, 10, 11};

int VersionElementCount(const CString& letter)
{
    if (letter.GetLength() != 1 || letter[0] < 'a' || letter[0] > 'e')
        return -1;
    return kElementCounts[letter[0] - 'a'];
}

} // namespace

void CImportOptions::Reset()
{
    m_strFileName.Empty();
    m_bFromClipboard = 0;
    m_bAddNewTitles = 1;
    m_strLookupTableFile.Empty();
    m_strDefaultRegistry.Empty();
    m_bAutoDetectRegistry = 0;
    m_bTagUpdated = 0;
    m_bTagInserted = 0;
    m_bPromptAmbiguities = 0;
    m_bRemoveAccents = 0;
}

void CImportOptions::Copy(const CImportOptions& other)
{
    m_strFileName = other.m_strFileName;
    m_bFromClipboard = other.m_bFromClipboard;
    m_bAddNewTitles = other.m_bAddNewTitles;
    m_strLookupTableFile = other.m_strLookupTableFile;
    m_strDefaultRegistry = other.m_strDefaultRegistry;
    m_bAutoDetectRegistry = other.m_bAutoDetectRegistry;
    m_bTagUpdated = other.m_bTagUpdated;
    m_bTagInserted = other.m_bTagInserted;
    m_bPromptAmbiguities = other.m_bPromptAmbiguities;
    m_bRemoveAccents = other.m_bRemoveAccents;
}

CString CImportOptions::ToString() const
{
    CStringArray list;
    list.Add("e");
    list.Add(m_strFileName);
    list.Add(TriStateLetter(m_bFromClipboard));
    list.Add(TriStateLetter(m_bAddNewTitles));
    list.Add(m_strLookupTableFile);
    list.Add(m_strDefaultRegistry);
    list.Add(TriStateLetter(m_bAutoDetectRegistry));
    list.Add(TriStateLetter(m_bTagUpdated));
    list.Add(TriStateLetter(m_bTagInserted));
    list.Add(TriStateLetter(m_bPromptAmbiguities));
    list.Add(TriStateLetter(m_bRemoveAccents));
    return EncodeStringList(list);
}

BOOL CImportOptions::FromString(const char* text)
{
    CStringArray list;
    // One more than the longest version, so that a longer list shows as such.
    if (!text || !DecodeStringList(text, list, 12) || list.GetSize() == 0) {
        Reset();
        return FALSE;
    }
    const int count = VersionElementCount(list[0]);
    if (count < 0 || list.GetSize() != count) {
        Reset();
        return FALSE;
    }
    // Read into a copy first: a flag that does not read resets the whole record, so
    // nothing is assigned until every element has read.
    CImportOptions read(*this);
    read.m_strFileName = list[1];
    read.m_bFromClipboard = 0;
    int* const flags[] = {&read.m_bFromClipboard,
                          &read.m_bAddNewTitles,
                          nullptr,
                          nullptr,
                          &read.m_bAutoDetectRegistry,
                          &read.m_bTagUpdated,
                          &read.m_bTagInserted,
                          &read.m_bPromptAmbiguities,
                          &read.m_bRemoveAccents};
    for (int i = 2; i < count; ++i) {
        if (i == 4) {
            read.m_strLookupTableFile = list[i];
            continue;
        }
        if (i == 5) {
            read.m_strDefaultRegistry = list[i];
            continue;
        }
        if (!TextToTriState(list[i], flags[i - 2])) {
            Reset();
            return FALSE;
        }
    }
    CImportOptions::Copy(read);
    return TRUE;
}

// ---------------------------------------------------------------- the database import's

void CImportDatabaseOptions::Reset()
{
    CImportOptions::Reset();
    m_nRecordTypes = 2;
    m_bTaggedOnly = 0;
    m_bAutomatic = 0;
}

void CImportDatabaseOptions::Copy(const CImportOptions& other)
{
    CImportOptions::Copy(other);
    if (const auto* own = dynamic_cast<const CImportDatabaseOptions*>(&other)) {
        m_nRecordTypes = own->m_nRecordTypes;
        m_bTaggedOnly = own->m_bTaggedOnly;
        m_bAutomatic = own->m_bAutomatic;
    }
}

CString CImportDatabaseOptions::ToString() const
{
    CStringArray list;
    list.Add("c");
    list.Add(CImportOptions::ToString());
    list.Add(UIntToText(m_nRecordTypes));
    list.Add(TriStateLetter(m_bTaggedOnly));
    list.Add(TriStateLetter(m_bAutomatic));
    return EncodeStringList(list);
}

BOOL CImportDatabaseOptions::FromString(const char* text)
{
    Reset();
    CStringArray list;
    if (!text || !DecodeStringList(text, list, 6) || list.GetSize() == 0)
        return FALSE;
    const bool a = list[0] == "a" && list.GetSize() == 3;
    const bool c = list[0] == "c" && list.GetSize() == 5;
    const bool b = (list[0] == "b" && list.GetSize() == 4) || c;
    if (!a && !b)
        return FALSE;
    // A base string that does not read is a failure of the whole record, not defaults for
    // its first half beside a record-type choice read from the second.
    CImportDatabaseOptions read;
    UINT types = 0;
    if (!read.CImportOptions::FromString(list[1]) || !TextToUInt32Checked(list[2], &types))
        return FALSE;
    read.m_nRecordTypes = types;
    if (b && !TextToTriState(list[3], &read.m_bTaggedOnly))
        return FALSE;
    if (c && !TextToTriState(list[4], &read.m_bAutomatic))
        return FALSE;
    Copy(read);
    return TRUE;
}
