// The dialogs of the three bulk edits of a record list (Find + Replace, Change Case and
// Transfer Field) and the commands that run them: each dialog offers the records to change
// (the scope, starting on the list's current record) and what to do with one field; on OK
// the register's bulk edit changes the chosen records in one transaction.
#pragma once

#include "controls/item_boxes.h"
#include "database/search/field_search_dialogs.h"
#include "platform/controls/controls.h"
#include "records/common/record_scope.h"
#include "store/fields/field_id_list.h"
#include "ui/windows/my_dialog.h"

class CRecordIndex;
class CRecordRegister;

constexpr UINT IDD_CHANGE_CASE = 423;
constexpr UINT IDD_TRANSFER_FIELD = 650;
constexpr int IDC_CHANGE_CASE_FIELD = 39108;
constexpr int IDC_CHANGE_CASE_MODE = 39109;
constexpr int IDC_TRANSFER_DESTINATION = 40225;
constexpr int IDC_TRANSFER_MODE = 40226;
constexpr int IDC_TRANSFER_CONDITION = 40227;
constexpr int IDC_TRANSFER_SOURCE = 40228;

// Find + Replace: the field and its replacement come from the field replace dialog, the
// records from the scope combo.
class CFindReplaceDlg : public CFieldReplaceDlg {
public:
    CFindReplaceDlg(CWnd* parent, CRecordIndex* index, LONG current, int kind);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CRecordIndex* m_pIndex = nullptr;
    CRecordScope m_scope;
};

class CChangeCaseDlg : public CMyDialog {
public:
    // The case conversions, as the radio buttons offer them.
    enum Case { kUpper = 1, kLower = 2, kSentence = 3, kTitle = 4, kToggle = 5 };

    CChangeCaseDlg(CWnd* parent, CRecordIndex* index, LONG current, int kind);

    // Ends at once with Cancel when the record type has no text field whose case may be
    // changed.
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    int m_nFieldId = 0;
    int m_nCase = kUpper;
    CRecordRegister* m_pRegister = nullptr;
    CItemComboBox m_fieldCombo;
    int m_nInitialising = 1;
    CRecordIndex* m_pIndex = nullptr;
    CRecordScope m_scope;

private:
    const CFieldIdList& CaseFields() const;
};

class CTransferFieldDlg : public CMyDialog {
public:
    CTransferFieldDlg(CWnd* parent, CRecordIndex* index, LONG current, int kind);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The fields offered as sources: the kinds with more than one field (flag, currency,
    // date, integer, time of day, text), without the derived fields and the History field.
    static CFieldIdList SourceCandidates(const CRecordRegister& reg);
    // The other fields of the source's kind.
    static CFieldIdList DestinationCandidates(const CRecordRegister& reg, int source);

    int m_nSource = 0;
    int m_nDestination = 0;
    // 0 transfer (the source is cleared), 1 copy.
    int m_nMode = 0;
    // 0 only into an empty destination, 1 no matter what.
    int m_nCondition = 0;
    CRecordRegister* m_pRegister = nullptr;
    CItemComboBox m_sourceCombo;
    CItemComboBox m_destinationCombo;
    CButton m_transferButton;
    int m_nInitialising = 1;
    CFieldIdList m_sources;
    CFieldIdList m_destinations;
    CRecordIndex* m_pIndex = nullptr;
    CRecordScope m_scope;

private:
    void OnSourceChanged();
    BOOL IsNonNull(int fieldId) const;
};

// The three commands: the dialog over the index with the record current, then the bulk
// edit over the chosen records. The number of records changed; -1 when the run was
// cancelled, -2 when the dialog was (nothing changed).
int FindReplaceInList(CWnd* parent, CRecordIndex* index, LONG current);
int ChangeCaseInList(CWnd* parent, CRecordIndex* index, LONG current);
int TransferFieldInList(CWnd* parent, CRecordIndex* index, LONG current);
