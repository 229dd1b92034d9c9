// A standard record set compiled into the program: rows of field texts grouped into
// options (the text of a row's first column), from which the user fills an empty lookup
// database or adds further records later. A row is matched to an existing record on the
// record type's unique fields, so adding an option twice makes no second record.
#pragma once

#include "lookups/lookupdb/lookup_data_doc.h"
#include "lookups/lookupdb/standard_breeds.h"

#include <cstddef>
#include <vector>

class CStandardBreedSet : public CStandardRecordSet {
public:
    static constexpr int kFieldCount = 10;
    static constexpr int kSpecialLists = 9;
    // Choosing options whose rows add up to this many asks first.
    static constexpr LONG kLargeChoice = 10000;

    CStandardBreedSet(const StandardBreedRow* rows, std::size_t count);
    // The program's own breed table.
    CStandardBreedSet();

    BOOL ChooseOptions(CLookupDataDoc* doc) override;
    LONG CountRows(CLookupDataDoc* doc) override;
    LONG GetTotalRows() const override { return LONG(m_nRows); }
    // Adds the rows of the chosen options. A row whose record the user has changed (its
    // "User Defined" flag is set) is skipped, so a user's record is never overwritten.
    BOOL AddRecords(CLookupDataDoc* doc) override;

    // The text of one cell: column 0 is the option column, 1 to 10 the fields.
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
    std::vector<std::size_t> GetSpecialListRows(int n) const;
    // The number of rows skipped by the last AddRecords because the user had changed them.
    LONG GetSkippedCount() const { return m_nSkipped; }

    CString m_strInstructions;

private:
    const StandardBreedRow* m_pRows;
    std::size_t m_nRows;
    CStringArray m_options;
    std::vector<LONG> m_optionRowCounts;
    std::vector<int> m_rowOptions;
    std::vector<std::size_t> m_specialLists[kSpecialLists];
    CStringArray m_chosen;
    LONG m_nSkipped = 0;
};
