// Which records an operation over a set of records works on: the record selected in the
// list, the tagged or all records listed in the list's index, the tagged or all records of
// the register, or a given set or array of records. The scope offers its choices as the
// entries of a combo box, counts the records of the chosen kind and walks through them.
#pragma once

#include "controls/item_boxes.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/collections/containers.h"
#include "ui/windows/my_dialog.h"

#include <vector>

class CDataExchange;
class CDatabaseDoc;
class CRecordBitset;
class CRecordIndex;
class CRecordNumberArray;
class CRecordRegister;

class CRecordScope {
public:
    enum Kind {
        kDefault = 0,       // becomes kCurrent when the scope is built
        kAutomatic = 1,     // decided when the scope is built
        kCurrent = 2,       // the current record only
        kTaggedInIndex = 3, // the tagged records listed in the index, in index order
        kAllInIndex = 4,    // every record listed in the index, in index order
        kTaggedInRegister = 5,
        kAllInRegister = 6,
        kRecordSet = 7,   // the given set, ascending record numbers
        kRecordArray = 8, // the given array, in its order
    };
    static constexpr LONG kNoRecord = 0x100000;

    CRecordScope() { Reset(); }
    // A scope of the list showing index with record current, of the kind requested.
    CRecordScope(CRecordIndex* index, LONG current, int kind);
    explicit CRecordScope(CRecordBitset* records);
    CRecordScope(CRecordRegister* reg, const CRecordNumberArray* records);
    // The choice and the walk are copied; the offered entries and the combo are not.
    CRecordScope(const CRecordScope& other) { *this = other; }
    CRecordScope& operator=(const CRecordScope& other);

    void Reset();
    // The number of records of the chosen kind (kCurrent: 1, even without a record).
    LONG GetCount();
    // The first record of the scope, kNoRecord when there is none. Backwards walks the
    // index from its end (the kinds of the index only).
    LONG First(BOOL backwards = FALSE);
    LONG Next();

    // The offered entries: the current record, the tagged records listed (when there are
    // some), all listed, the tagged records of the register (when there are some) and all
    // records of the register, with their counts.
    void AddChoices();
    // Binds the combo, fills it once from the offered entries and selects the scope's kind;
    // when saving, the kind of the selected entry becomes the scope's kind.
    void DoDataExchange(CDataExchange* pDX, int comboId);

    // The number of tagged records listed in the index.
    static LONG CountTaggedInIndex(CRecordIndex& index);

    CRecordRegister* m_pRegister;
    CRecordIndex* m_pIndex;
    CRecordBitset* m_pRecordSet;
    const CRecordNumberArray* m_pRecordArray;
    LONG m_nCurrent;
    int m_nKind;
    LONG m_nIndexPosition;
    LONG m_nRecordCursor;
    LONG m_nSetCursor;
    CRecordBitset* m_pWalkedSet;
    BOOL m_bBackwards;
    CStringArray m_labels;
    std::vector<int> m_labelKinds;
    CItemComboBox m_combo;
};

// The base of the dialogs of operations over a set of records: the scope is offered in the
// combo box 40066 ("1. Select records:"). Its caption is a format whose "%s" takes the record
// type's plural name.
class CRecordScopeDlg : public CMyDialog {
public:
    static constexpr int IDC_SCOPE = 40066;
    CRecordScopeDlg(UINT templateId, CWnd* parent, CRecordIndex* index, LONG current, int kind);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CRecordRegister* m_pRegister = nullptr;
    CRecordIndex* m_pIndex = nullptr;
    CRecordScope m_scope;
};

// The "Delete Records" dialog: which records the Delete Records command takes.
constexpr UINT IDD_DELETE_RECORDS = 456;
