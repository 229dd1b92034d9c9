// A standard record set compiled into the program: rows of field texts grouped into
// options (the text of a row's first column), from which the user fills an empty lookup
// database or adds further records later. A row is matched to an existing record on the
// record type's unique fields, so adding an option twice makes no second record.
#pragma once

#include "lookups/lookupdb/lookup_data_doc.h"
#include "lookups/lookupdb/standard_breeds.h"

#include <cstddef>
#include <vector>

// A standard record set held as a table of texts: rows of an option column followed by one
// column per field. What the rows are made of is the derived set's business (RawCell).
class CStandardTableSet : public CStandardRecordSet {
public:
    static constexpr int kSpecialLists = 9;
    // Choosing options whose rows add up to this many asks first.
    static constexpr LONG kLargeChoice = 10000;

    CStandardTableSet(const int* fieldIds, int fieldCount, std::size_t rowCount);

    BOOL ChooseOptions(CLookupDataDoc* doc) override;
    LONG CountRows(CLookupDataDoc* doc) override;
    LONG GetTotalRows() const override { return LONG(m_nRows); }
    // Adds the rows of the chosen options. A row whose record the user has changed (its
    // "User Defined" flag is set) is skipped, so a user's record is never overwritten.
    BOOL AddRecords(CLookupDataDoc* doc) override;
    void FillSpecialValues(CLookupDataDoc& doc, CStringArray& values, int fieldId) override;
    BOOL AddSpecialRecords(CLookupDataDoc& doc, CStringArray& values, int fieldId, CStringArray& messages) override;

    // The text of one cell: column 0 is the option column, 1 to the field count the fields.
    CString GetCellText(std::size_t row, int column) const;
    void BuildOptions();
    const CStringArray& GetOptions() const { return m_options; }
    LONG GetOptionRowCount(int option) const;
    int GetRowOption(std::size_t row) const { return m_rowOptions[row]; }
    void SetChosenOptions(const CStringArray& names) { m_chosen.Copy(names); }
    const CStringArray& GetChosenOptions() const { return m_chosen; }
    // The positions of the chosen names among the options, ascending.
    std::vector<int> GetOptionIndexes() const;
    // The record equal to the row on the record type's unique fields, or kNoRecord.
    DWORD FindRowRecord(std::size_t row, CLookupDataDoc& doc) const;
    // Writes the row into record n, or into a new record when n is kNoRecord (n receives
    // its number); FALSE when the register refused.
    BOOL StoreRow(std::size_t row, CLookupDataDoc& doc, DWORD& n) const;
    // The rows of special list n (1 to 9); empty otherwise.
    std::vector<std::size_t> GetSpecialListRows(int n);
    // The number of rows skipped by the last AddRecords because the user had changed them.
    LONG GetSkippedCount() const { return m_nSkipped; }
    std::size_t GetTotalRowCount() const { return m_nRows; }
    int GetFieldCount() const { return m_nFieldCount; }

    CString m_strInstructions;

protected:
    // The stored text of a cell, null for none.
    virtual const char* RawCell(std::size_t row, int column) const = 0;

private:
    const int* m_pFieldIds;
    int m_nFieldCount;
    std::size_t m_nRows;
    CStringArray m_options;
    std::vector<LONG> m_optionRowCounts;
    std::vector<int> m_rowOptions;
    std::vector<std::size_t> m_specialLists[kSpecialLists];
    CStringArray m_chosen;
    LONG m_nSkipped = 0;
};

// The standard breeds.
class CStandardBreedSet : public CStandardTableSet {
public:
    static constexpr int kFieldCount = 10;

    CStandardBreedSet(const StandardBreedRow* rows, std::size_t count);
    // The program's own breed table.
    CStandardBreedSet();

protected:
    const char* RawCell(std::size_t row, int column) const override;

private:
    const StandardBreedRow* m_pRows;
};

// The standard animal titles: rows of option, full title, short title and highlight style.
struct StandardTitleRow {
    const char* option;
    const char* fullTitle;
    const char* shortTitle;
    const char* style;
};

class CStandardTitleSet : public CStandardTableSet {
public:
    CStandardTitleSet(const StandardTitleRow* rows, std::size_t count);
    // The program's own title table.
    CStandardTitleSet();

protected:
    const char* RawCell(std::size_t row, int column) const override;

private:
    const StandardTitleRow* m_pRows;
};

// The standard titles compiled into the program.
const StandardTitleRow* GetStandardTitleRows();
std::size_t GetStandardTitleRowCount();
