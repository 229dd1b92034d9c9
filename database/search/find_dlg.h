// Find: the next record of the active index whose value of one field meets one condition.
// The register keeps the last condition the user confirmed, so that the next Find starts
// from it.
#pragma once

#include "database/search/field_search_dialogs.h"
#include "platform/base/types.h"

class CRecordIndex;
class CRecordRegister;

class CFindDlg : public CFieldSearchDlg {
public:
    explicit CFindDlg(CWnd* parent);

    // The base's exchange, then "Start at top".
    void DoDataExchange(CDataExchange* pDX) override;

    int m_bStartAtTop = TRUE;
};

// How a Find ended.
struct FindResult {
    enum Outcome {
        Cancelled, // the dialog was cancelled: nothing changed
        Found,     // position and record name the first record found
        NotFound,  // nothing after the starting point meets the condition (a beep)
        Declined,  // the user declined a long search
    };
    Outcome outcome = Cancelled;
    LONG position = -1;
    LONG record = -1;
};

// The record list's Find command: runs the Find dialog over the register, starting from
// its last Find condition; after OK the condition becomes the register's last one (the
// document marked modified when it changed) and the index is searched from the top or
// from the record after the current one. The caller moves its list to the record found.
// Without askBeforeLongSearch a long search runs unasked.
FindResult RunFindCommand(CRecordRegister& reg, CRecordIndex& index, LONG currentRecord, CWnd* parent,
                          BOOL askBeforeLongSearch = TRUE);
