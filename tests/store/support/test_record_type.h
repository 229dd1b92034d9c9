// A record type of the tests' own: every field kind, a tokenised text field, a counted
// field and one older entry layout. Also the register parts that the document would
// otherwise supply.
#pragma once

#include "core/storage/archive_checksum.h"
#include "core/storage/database_exception.h"
#include "platform/files/archive.h"
#include "store/fields/field_table.h"
#include "store/records/archive_frame.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"

#include <functional>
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

// A currency amount from its two stored words.
inline CurrencyValue Amount(DWORD packed, DWORD given)
{
    CurrencyValue value;
    value.packed = packed;
    value.given = given;
    return value;
}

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
    // The entry window: none unless a test sets what the user does in it.
    CWnd* CreateEntryWindow(BOOL isNew, DWORD options, const char* title, CWnd* parent, int) override;
    BOOL HasEntryWindow() const override;

    // One report command in the Tools menu: "Report On <name>" for a record, "Report On
    // Every Tester" for the type, routed back as Update Record.
    void AppendReportMenuCommands(CMenu& menu, CMenu& advanced, CContextCommandTable* table) override;
    // "Tag <name>" in the Tag menu and a separator and "Also Tag <name>" in its "Advanced"
    // submenu (for the type: "Every Tester"), both routed back as Tag Record.
    void AppendTagMenuCommands(CMenu& menu, CMenu& advanced, CContextCommandTable* table) override;
    // A separator and the quick Add item, as a type with a quick entry window offers it.
    void AppendDataEntryMenuCommands(CMenu& menu) override;

    void GetBackReferenceLinkTypes(int id, std::vector<int>& types) const override
    {
        types.clear();
        if (id == kCounted)
            types.push_back(kCountedLinkType);
    }
};

// What the user does in a test record's entry window: changes the record and answers
// with the result (not 0: OK) and whether anything was changed. The title and the
// arguments the window was made with are kept for the test.
struct EntryScript {
    std::function<int(CRecord& record, BOOL& changed)> user;
    std::vector<std::string> titles;
    std::vector<BOOL> isNew;
};
// Null: records make no entry window.
extern EntryScript* g_pEntryScript;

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

// Installs the test parts for the length of a test.
class ScopedTestServices {
public:
    ScopedTestServices() : m_previousParts(SetRegisterPartsPersistence(&m_parts)) {}
    ~ScopedTestServices() { SetRegisterPartsPersistence(m_previousParts); }
    CTestRegisterParts m_parts;

private:
    CRegisterPartsPersistence* m_previousParts;
};

} // namespace testtype
