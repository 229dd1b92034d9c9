// The document of a lookup database (the breeds, the animal titles): a record database of
// its own with one register of a lookup record type, kept in a ".dat" file. Besides the
// records it holds the values the user keeps for the value-list fields, the values the
// records use in them, a default record and the name of the standard record set the file
// was filled from.
//
// Where the file lives: the program's folder holds the copy that comes with the program;
// each user works on a copy of their own in the user's data folder, made from the
// program's copy the first time it is needed. The program's folder is never written.
#pragma once

#include "database/document/database_doc.h"
#include "platform/collections/containers.h"
#include "records/entry/lookup_value_source.h"
#include "store/fields/field_id_list.h"
#include "store/registers/record_register.h"

#include <set>
#include <string>
#include <vector>

class CFieldTable;
class CLookupDataDoc;
class CProgressWnd;
class CSelectorListSheet;
class CWnd;

// One row of a lookup database's table of lookup-linked fields; the table ends with a
// row whose field id is 0.
struct LookupFieldEntry {
    DWORD fieldId;
    DWORD flags;
    DWORD controlId;
};
// Flags of a row.
constexpr DWORD kLookupValueList = 0x1; // the field keeps a value list
constexpr DWORD kLookupNameField = 0x2; // records are looked up by this field
constexpr DWORD kLookupWordList = 0x4;  // exchanged through a word-list edit when the page has them
constexpr DWORD kLookupOwnWindow = 0x8; // handled by the lookup record's own entry window
constexpr DWORD kLookupGenotype = 0x10; // a genotype field

// A set of standard records from which an empty lookup database is filled.
class CStandardRecordSet {
public:
    virtual ~CStandardRecordSet() = default;
    // Lets the user choose the parts of the set to add; FALSE when nothing was chosen.
    virtual BOOL ChooseOptions(CLookupDataDoc* doc) = 0;
    // The number of records the chosen parts add, and the number of rows the whole set holds.
    virtual LONG CountRows(CLookupDataDoc* doc) = 0;
    virtual LONG GetTotalRows() const = 0;
    // Adds the chosen records, stepping the document's progress after each; FALSE on failure.
    virtual BOOL AddRecords(CLookupDataDoc* doc) = 0;
    // Sample values from the special lists: each still empty value i takes the field's text
    // of the first row of list i + 1 whose record the database holds. A set without special
    // lists fills nothing.
    virtual void FillSpecialValues(CLookupDataDoc& /*doc*/, CStringArray& /*values*/, int /*fieldId*/) { }
    // Adds the first row of each list whose value is still empty as a new record, noting
    // each in messages; TRUE when anything was added.
    virtual BOOL AddSpecialRecords(CLookupDataDoc& /*doc*/, CStringArray& /*values*/, int /*fieldId*/,
                                   CStringArray& /*messages*/)
    {
        return FALSE;
    }

    CString m_strName;
};

class CLookupDataDoc : public CDatabaseDoc, public CLookupValueSource {
    DECLARE_DYNAMIC(CLookupDataDoc)
public:
    static constexpr WORD kMarker = 0xFD14;
    static constexpr WORD kVersion = 5;
    static constexpr DWORD kNoRecord = 0x100000;

    // The file is fileName in the user's data folder, seeded from the program folder.
    CLookupDataDoc(const CFieldTable& table, const char* fileName, const LookupFieldEntry* lookupTable,
                   int defaultIndexField);
    // The same with the two folders named (an empty user folder: the program folder is
    // the only copy and is read, never written).
    CLookupDataDoc(const CFieldTable& table, const char* fileName, const LookupFieldEntry* lookupTable,
                   int defaultIndexField, const char* programFolder, const char* userFolder);
    ~CLookupDataDoc() override;

    // --- The document's life.
    void Serialize(CArchive& ar) override;
    void DeleteContents() override;
    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(LPCSTR lpszPathName) override;
    BOOL OnSaveDocument(LPCSTR lpszPathName) override;
    CString GetFileTypeName() const override;
    virtual void PrepareNewRecord(CRecord* /*record*/) { }
    // The database's selector list sheet for the parent, owned by the caller; null for a
    // database that has none.
    virtual CSelectorListSheet* CreateSelectorListSheet(CWnd* /*parent*/) { return nullptr; }
    virtual void OnStandardSetupDone() { }

    // Opens the file, or on first use seeds it from the program's copy or sets it up
    // from a standard record set.
    void InitialiseLookupDataFile();

    // --- Standard record sets (not owned).
    void AddStandardRecordSet(const char* name, CStandardRecordSet* set);
    CStandardRecordSet* ChooseStandardRecordSet();
    CStandardRecordSet* FindStandardRecordSet(const char* name) const;
    // n sample values of the field from the special lists 1 to n of the standard sets,
    // adding the records that are missing (then the file is saved); each added record is
    // named in messages.
    void GetSpecialValues(CStringArray& values, int n, int fieldId, CStringArray& messages);
    void StepProgress();

    // --- The default record.
    DWORD GetDefaultRecord() const;
    void SetDefaultRecord(DWORD record) { m_nDefaultRecord = record; }

    // --- Value lists and used values.
    CStringArray GetValueList(int fieldId) const;
    void SetValueList(int fieldId, const CStringArray& list);
    void AddToValueList(int fieldId, const CStringArray& texts);
    // Appends each non-empty text to its field's kept list (unsorted); FALSE at the first
    // text whose field keeps no list (the texts before it stay).
    BOOL AddToValueLists(int count, const struct LookupFieldRequest* requests);
    void GetUsedValues(int fieldId, CStringArray& out, BOOL merge) override;
    void AddUsedValue(int fieldId, const char* text);
    void CollectUsedValues();
    // Marks a record the user added or changed and notes its values.
    void NoteUserRecord(CRecord* record);
    void ResetLookupData();
    // The ids of the table's name fields, in table order.
    const CFieldIdList& GetNameFieldIds();

    // Whether the last open of the file failed: the document then holds nothing of the
    // file and refuses to be saved over it.
    BOOL IsLoadFailed() const { return m_bLoadFailed; }
    const CString& GetFilePath() const { return m_strFilePath; }
    const CString& GetProgramFilePath() const { return m_strProgramFilePath; }

    const LookupFieldEntry* m_pLookupTable;
    CRecordRegister m_register;
    CString m_strSingular;
    CString m_strPlural;
    CString m_strTitleSingular;
    CString m_strTitlePlural;
    BOOL m_bSaveAfterOpen = FALSE;
    int m_nDefaultIndexField;
    CFieldIdList m_valueListFields;
    BOOL m_bAddingStandardRecords = FALSE;
    CProgressWnd* m_pProgress = nullptr;
    LONG m_nDone = 0;
    LONG m_nTotal = 0;
    UINT m_nSetChoiceTemplate = 0;
    CString m_strSetName;

protected:
    // The position of a value-list field, -1 for another field.
    int FindValueListPosition(int fieldId) const;
    // Copies the program's file into the user's place when the user has none yet; FALSE
    // when there is nothing to copy or the copy failed.
    BOOL SeedUserCopy();
    // The question when the user chose no standard records: TRUE to go on without.
    BOOL AskCancelSetup();

private:
    void Construct(const CFieldTable& table, const char* fileName, const char* programFolder, const char* userFolder);
    void SerializeHeader(CArchive& ar);

    CString m_strFilePath;
    CString m_strProgramFilePath;
    DWORD m_nDefaultRecord = kNoRecord;
    std::vector<std::set<std::string>> m_usedValues;
    std::vector<CStringArray> m_keptLists;
    std::vector<CStandardRecordSet*> m_standardSets;
    CFieldIdList m_nameFields;
    BOOL m_bNameFieldsBuilt = FALSE;
    BOOL m_bLoadFailed = FALSE;
};
