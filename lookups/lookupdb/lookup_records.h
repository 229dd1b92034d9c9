// The lookup record types (breeds, animal titles) and what the program does with their
// records by field id: find a record by name, copy its fields into requests, write
// requests back, and define the indexes every lookup register keeps.
#pragma once

#include "lookups/lookupdb/lookup_data_doc.h"
#include "store/indexes/column_def.h"
#include "store/records/record.h"

class CDatabaseDoc;
class CDataExchange;
class CFieldIdList;
class CItemComboBox;
class CRecordFieldExchange;
class CRecordRegister;
class CWnd;
class CWordListEdit;

constexpr int kLookupUserDefinedField = 258;

// The base of the lookup record types: a record the user adds or changes is marked
// "User Defined", unless its document is adding standard records.
class CLookupRecord : public CRecord {
    DECLARE_DYNAMIC(CLookupRecord)
public:
    void OnAdded(DWORD stamp) override;
    void OnStored(DWORD stamp) override;
    // Each lookup type makes its standard indexes through UpdateLookupIndexes.
    void CreateStandardIndexes(CRecordRegister* reg) override = 0;
    // Completes the columns of an index the type defines; nothing here.
    virtual void AddDefaultColumns(CRecordRegister* /*reg*/, CColumnDefList& /*columns*/) const { }

    // The record's entry window; context is the database on whose behalf it runs (the
    // main database for the manager dialog), null when none is known.
    virtual CWnd* CreateLookupEntryWindow(BOOL /*isNew*/, DWORD /*entryFlags*/, const char* /*caption*/,
                                          CWnd* /*parent*/, CDatabaseDoc* /*context*/)
    {
        return nullptr;
    }
    CWnd* CreateEntryWindow(BOOL isNew, DWORD entryFlags, const char* caption, CWnd* parent, int) override
    {
        return CreateLookupEntryWindow(isNew, entryFlags, caption, parent, nullptr);
    }

    // The lookup document that holds the record, or null.
    CLookupDataDoc* GetLookupDocument() const;
    void MarkUserDefined();
};

// A request for one lookup-linked field.
struct LookupFieldRequest {
    int fieldId = 0;
    CString* text = nullptr;
    CString ownText;
    CString secondText;
    LONG* number = nullptr;
    LONG ownNumber = 0;
    const LookupFieldEntry* entry = nullptr;
};
void InitLookupFieldRequest(LookupFieldRequest& request, int fieldId, const LookupFieldEntry* entry);

// The operations over a lookup document's table of lookup-linked fields.
// The requests made for every table row whose field is not in handled; returns their count.
int CollectMissingLookupFields(const CLookupDataDoc& doc, std::vector<LookupFieldRequest>& out,
                               const CFieldIdList& handled);
// The first record (in the field's "d-" index) whose field equals text ignoring case.
DWORD FindLookupRecord(CLookupDataDoc& doc, int fieldId, const char* text);
// Fills the requests from the record named name (which takes the stored letter case);
// FALSE when the name is empty or no record has it.
BOOL LookupRecordFields(CLookupDataDoc& doc, int nameFieldId, CString& name, int count, LookupFieldRequest* requests);
BOOL LookupRecordFieldsByName(CLookupDataDoc& doc, int nameFieldId, const char* name, int count,
                              LookupFieldRequest* requests);
// Writes the requests into the record named name; FALSE when there is none.
BOOL UpdateLookupRecord(CLookupDataDoc& doc, int nameFieldId, const char* name, int count,
                        const LookupFieldRequest* requests);
// Adds a record with the requests' texts; FALSE when the register refused it.
BOOL AddLookupRecord(CLookupDataDoc& doc, int count, const LookupFieldRequest* requests);
BOOL IsLookupNameField(const CLookupDataDoc& doc, int fieldId);
void ReadLookupFieldRequests(int count, LookupFieldRequest* requests, const CRecord& record);

// Sets each request's field of the record (when given) to its text, and shows the text in
// the dialog's control of its table row (when a dialog is given and the request has a row).
void ApplyLookupFieldRequests(int count, const LookupFieldRequest* requests, CRecord* record, CWnd* dialog);

// What entry pages and dialogs do with the lookup-linked fields: each operation takes the
// table rows whose flags meet mask, in table order. Row i of the table uses combos[i] and
// edits[i]; a row at or past count has neither. A value-list row is a combo box filled with
// the database's merged values; any other row a text, through edits[i] when the row asks
// for a word-list edit and edits are given.
struct LookupPageControls {
    CItemComboBox* combos = nullptr;
    CWordListEdit* edits = nullptr;
    int count = 0;
};
// The fields the page shows itself, so that its generic field handling leaves them alone.
void MarkLookupPageFields(const CLookupDataDoc& doc, DWORD mask, CRecordFieldExchange& exchange);
// Before the page's own initialisation, after it, and in its data exchange.
void PrepareLookupControls(const CLookupDataDoc& doc, DWORD mask, CRecordFieldExchange& exchange, CWnd* page,
                           const LookupPageControls& controls);
void InitLookupControls(const CLookupDataDoc& doc, DWORD mask, CRecordFieldExchange& exchange, CWnd* page,
                        const LookupPageControls& controls);
void ExchangeLookupControls(CLookupDataDoc& doc, DWORD mask, CRecordFieldExchange& exchange, CDataExchange* pDX,
                            const LookupPageControls& controls);
// Each row's control, when the dialog has it, shows the record's text / is written to it.
void ShowLookupFields(const CLookupDataDoc& doc, DWORD mask, CWnd* dialog, const CRecord& record);
void StoreLookupFields(const CLookupDataDoc& doc, DWORD mask, CWnd* dialog, CRecord& record);
// Empties / refills with the merged values the combo box of each value-list row.
void ResetLookupCombos(const CLookupDataDoc& doc, DWORD mask, const LookupPageControls& controls);
void FillLookupCombos(CLookupDataDoc& doc, DWORD mask, CRecordFieldExchange& exchange,
                      const LookupPageControls& controls);

// The key of a lookup field's own index: "d-" and the field's identifier.
CString LookupIndexKey(int fieldId);
constexpr const char* kUniqueFieldsIndex = "d-uniq";

// Defines the indexes of a lookup register: the selector list (the index with the empty
// key), "d-uniq", and one "d-" index per field that has its own index. Existing ones only
// take the columns. TRUE when it created at least one per-field index.
BOOL UpdateLookupIndexes(const CLookupRecord& type, CRecordRegister& reg, int sort1, int sort2, int sort3,
                         const CColumnDefList& columns);
