// Dialogs that ask the user for one record: the record selection dialog, which offers the
// records of a type through a record selector (a father, a mother, a breeder, an owner, an
// organising body), and the record picker, which lists the records of an index in a
// drop-down record list under a prompt.
#pragma once

#include "platform/base/cstring.h"
#include "records/entry/record_selector_dlg.h"
#include "records/listview/record_drop_list.h"
#include "store/registers/record_register.h"
#include "ui/windows/my_dialog.h"

#include <memory>

class CRecordIndex;
class CRecordNumberArray;
class CRecordSelectorField;

// The control ids of the two templates.
enum : int {
    IDC_SELECT_RECORD_SELECTOR = 40064,
    IDC_PICK_RECORD_LIST = 40065,
    IDC_PICK_RECORD_PROMPT = 40035,
};

constexpr UINT kSelectRecordTemplate = 605;
constexpr UINT kRecordPickerTemplate = 606;
constexpr UINT kRecordPickerWideTemplate = 607;

class CSelectRecordDlg : public CRecordSelectorDlg {
    DECLARE_DYNAMIC(CSelectRecordDlg)
public:
    static constexpr DWORD kNoRecord = 0x100000;

    // what: the thing chosen, terms already expanded ("father"); the three parameters go
    // to the selector unchanged (its flags, its new-record value and its entry flags); the
    // hint is what the selector shows while nothing is chosen. The selector is the record
    // type's own kind of selector when its field table names one.
    CSelectRecordDlg(UINT templateId, CWnd* parent, CRecordRegister* reg, const char* what, DWORD param1, DWORD param2,
                     DWORD param3, const char* hint, const char* indexKey, const char* secondIndexKey);
    ~CSelectRecordDlg() override;

    BOOL OnInitDialog() override;
    // OK without a record is refused: "You must specify the %s.".
    void DoDataExchange(CDataExchange* pDX) override;

    // Preset before DoModal (0x100000 for none); the choice after IDOK.
    DWORD m_nSelectedRecord = kNoRecord;
    std::unique_ptr<CRecordSelectorField> m_pSelector;
    CRecordRegister* m_pRegister;
    CString m_strWhat;
    DWORD m_nParam1;
    DWORD m_nParam2;
    DWORD m_nParam3;
    CString m_strHint;
    CString m_strIndexKey;
    CString m_strSecondIndexKey;
};

class CRecordPickerDlg : public CMyDialog {
    DECLARE_DYNAMIC(CRecordPickerDlg)
public:
    static constexpr DWORD kNoRecord = 0x100000;

    CRecordPickerDlg(UINT templateId, CWnd* parent);

    // The text above the list; the template's "Please select from the list below." stays
    // while it is empty. The arguments are never formats themselves.
    void SetPrompt(const char* format, ...) VL_PRINTF_FORMAT(2, 3);

    // With nothing to offer the dialog ends at once as if cancelled.
    BOOL OnInitDialog() override;
    // Saving takes the list's current record.
    void DoDataExchange(CDataExchange* pDX) override;
    // A row activated in the list (double click, Enter) chooses it, as OK does.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    // Set by the creator before DoModal: the record to preselect (0x100000 for none); after
    // IDOK the record chosen.
    DWORD m_nSelectedRecord = kNoRecord;
    CRecordDropList m_list;
    CRecordIndex* m_pIndex = nullptr;
    const CRecordNumberArray* m_pExcluded = nullptr;
    CString m_strPrompt;
};

// Asks which record is to take over the links of a record about to be deleted (duplicates
// are merged by deleting one of them): the record picker over every record of the type in
// the order of its unique fields, the record being deleted left out.
class CReplacementRecordChooser : public CRecordChooser {
public:
    BOOL ChooseReplacement(CWnd* parent, CRecordRegister& reg, LONG excluded, const char* caption, const char* prompt,
                           LONG* chosen) override;
};
