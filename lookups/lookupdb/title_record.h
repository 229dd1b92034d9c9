// The animal-title record type: one title an animal can carry (a show championship, a
// working title), with its full wording, its short form and the highlight style in which a
// titled animal's name prints.
#pragma once

#include "lookups/lookupdb/lookup_records.h"

class CFieldTable;

enum TitleField : int {
    kTitleFull = 82,
    kTitleShort = 83,
    kTitleHighlightStyle = 84,
};

class CTitleRecord : public CLookupRecord {
    DECLARE_DYNCREATE(CTitleRecord)
public:
    CTitleRecord();
    CRecord* Clone() const override;
    void CreateStandardIndexes(CRecordRegister* reg) override;
    CWnd* CreateLookupEntryWindow(BOOL isNew, DWORD entryFlags, const char* caption, CWnd* parent,
                                  CDatabaseDoc* context) override;
};

CFieldTable& GetTitleFieldTable();
// Fills the title field table; once, at start-up, right after the breed type.
void RegisterTitleRecordType();

// The title database's table of lookup-linked fields, ended by a row with field id 0.
extern const LookupFieldEntry kTitleLookupTable[];

// The word for "none" that a title without a highlight style holds.
CString TitleNoneWord();
