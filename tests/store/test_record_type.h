// A record type of the tests' own: every field kind, a tokenised text field, a counted
// field and one older entry layout. Also a word dictionary and the register parts that
// the document would otherwise supply.
#pragma once

#include "core/storage/archive_checksum.h"
#include "core/storage/database_exception.h"
#include "platform/archive.h"
#include "store/archive_frame.h"
#include "store/field_table.h"
#include "store/record.h"
#include "store/record_register.h"
#include "store/word_store.h"

#include <map>
#include <string>
#include <vector>

namespace testtype {

enum : int {
    kFlagA = 10,
    kFlagB = 11,
    kFlagC = 12, // defaults to yes
    kTextName = 20,
    kTextNotes = 21,
    kTextColour = 22, // tokenised
    kDate = 30,
    kTime = 40,
    kMoney = 50,
    kLinkSire = 60,
    kLinkDam = 61,
    kIntA = 70,
    kIntB = 71,
    kCounted = 80,
};

constexpr BYTE kRecordTypeByte = 0xB0;
constexpr BYTE kCurrentLayout = 2;
constexpr BYTE kFlagByteLimit = 1;
constexpr int kCountedLinkType = 5;

const CFieldTable& Table();

class CTestRecord : public CRecord {
    DECLARE_DYNCREATE(CTestRecord)
public:
    CTestRecord() { m_pFieldTable = &Table(); }

    // Layout 1 held two flags, the name, the date and the sire link, and no integers.
    CFieldIdList GetLayoutFlagFields(BYTE layout) const override
    {
        return layout == 1 ? CFieldIdList{kFlagA, kFlagB} : CFieldIdList{};
    }
    CFieldIdList GetLayoutTextFields(BYTE layout) const override
    {
        return layout == 1 ? CFieldIdList{kTextName} : CFieldIdList{};
    }
    CFieldIdList GetLayoutDateFields(BYTE layout) const override
    {
        return layout == 1 ? CFieldIdList{kDate} : CFieldIdList{};
    }
    CFieldIdList GetLayoutLinkFields(BYTE layout) const override
    {
        return layout == 1 ? CFieldIdList{kLinkSire} : CFieldIdList{};
    }
    void GetBackReferenceLinkTypes(int id, std::vector<int>& types) const override
    {
        types.clear();
        if (id == kCounted)
            types.push_back(kCountedLinkType);
    }
};

// A word dictionary saved as marker 0xFD02, version 1, a checksum block with the count and
// the words (length byte and characters), and the block's sum.
class CTestWordStore : public CRecordWordStore {
public:
    int FindOrAddWord(const char* chars, int length) override
    {
        if (length <= 0 || length >= 256)
            return -1;
        const std::string word(chars, std::size_t(length));
        if (auto it = m_ids.find(word); it != m_ids.end())
            return it->second;
        if (m_words.size() >= 65000)
            return -1;
        m_words.push_back(word);
        return m_ids[word] = int(m_words.size() - 1);
    }
    const char* GetWord(int id, int* length) const override
    {
        if (id < 0 || std::size_t(id) >= m_words.size())
            return nullptr;
        *length = int(m_words[std::size_t(id)].size());
        return m_words[std::size_t(id)].data();
    }
    void Reset() override
    {
        m_words.clear();
        m_ids.clear();
    }
    void Serialize(CArchive& ar, BOOL, DWORD, DWORD) override
    {
        if (ar.IsStoring()) {
            WriteFrameWord(ar, 0xFD02, 1);
            BeginChecksumBlock(ar);
            ar << WORD(m_words.size());
            for (const std::string& w : m_words) {
                ar << BYTE(w.size());
                ar.Write(w.data(), UINT(w.size()));
            }
            EndChecksumBlockAndCheck(ar, 8024, 7);
            return;
        }
        Reset();
        ReadFrameWord(ar, 0xFD02, 1, 8067, 8111);
        BeginChecksumBlock(ar);
        WORD count = 0;
        ar >> count;
        for (WORD i = 0; i < count; ++i) {
            BYTE n = 0;
            ar >> n;
            std::string w(n, '\0');
            if (n && ar.Read(w.data(), n) != n)
                AfxThrowArchiveException(CArchiveException::endOfFile);
            m_words.push_back(w);
            m_ids.emplace(w, int(i));
        }
        EndChecksumBlockAndCheck(ar, 8024, 7);
    }

    std::vector<std::string> m_words;
    std::map<std::string, int> m_ids;
};

inline CRecordWordStore* MakeTestWordStore()
{
    return new CTestWordStore;
}

// The document's parts of a register, empty: no indexes, an empty last search, no saved
// searches and nine empty item lists.
class CTestRegisterParts : public CRegisterPartsPersistence {
public:
    void SerializeIndexes(CArchive& ar, CRecordRegister&) override
    {
        WORD count = 0;
        if (ar.IsStoring())
            ar << count;
        else if (ar >> count, count != 0)
            ThrowDatabaseException(8058, 1);
    }
    void SerializeLastSearch(CArchive& ar, CRecordRegister&) override
    {
        if (ar.IsStoring()) {
            ar << m_lastSearch;
        } else {
            ar >> m_lastSearch;
        }
    }
    void SerializeSavedSearches(CArchive& ar, CRecordRegister&) override
    {
        DWORD a = 0, b = 0;
        if (ar.IsStoring())
            ar << a << b;
        else if (ar >> a >> b, a || b)
            ThrowDatabaseException(8105, 1);
    }
    void SerializeItemLists(CArchive& ar, CRecordRegister&, WORD version) override
    {
        WORD count = 9;
        if (ar.IsStoring()) {
            ar << count;
            for (WORD i = 0; i < count; ++i)
                ar.WriteCount(0);
            return;
        }
        if (version == 0)
            count = 5;
        else
            ar >> count;
        for (WORD i = 0; i < count; ++i)
            if (ar.ReadCount() != 0)
                ThrowDatabaseException(8016, 2);
    }
    void ResetParts(CRecordRegister&) override { m_lastSearch.Empty(); }

    CString m_lastSearch;
};

// Installs the test dictionary and parts for the length of a test.
class ScopedTestServices {
public:
    ScopedTestServices()
        : m_previousFactory(SetRecordWordStoreFactory(&MakeTestWordStore)), m_previousParts(SetRegisterPartsPersistence(&m_parts))
    {
    }
    ~ScopedTestServices()
    {
        SetRecordWordStoreFactory(m_previousFactory);
        SetRegisterPartsPersistence(m_previousParts);
    }
    CTestRegisterParts m_parts;

private:
    RecordWordStoreFactory m_previousFactory;
    CRegisterPartsPersistence* m_previousParts;
};

} // namespace testtype
