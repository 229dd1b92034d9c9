// The exchange of one record's field values with the controls of an entry page or dialog.
// For every field kind there are three steps: the mark step (before the window's base
// initialisation: the field is noted as shown), the label step (after it: the label in
// front of the control takes the field's name) and the exchange step (in every data
// exchange: the value into the control on load, validated and written back on save).
//
// The exchange object also keeps the bookkeeping of one entry: a copy of the record taken
// when the entry begins, whether anything changed, the restore on cancel and the creation
// and update stamps. It is the second base of the entry pages, sheets and dialogs.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/collections/containers.h"
#include "store/fields/field_id_list.h"
#include "values/dates/date_value.h"

#include <vector>

class CBrowseButton;
class CCalculatorButton;
class CDataExchange;
class CDateBrowseButton;
class CDC;
class CFileBrowseButton;
class CHintManager;
class CItemComboBox;
class CLookupValueSource;
class CMapStringToPtr;
class CRecord;
class CRecordRegister;
class CRecordSelectorField;
class CWnd;
class CWordListEdit;

// Where SetFieldLabel finds the label: the window before the control, the window after it,
// or (any other value) the control itself.
constexpr int kLabelBefore = 1;
constexpr int kLabelItself = 2;
constexpr int kLabelAfter = 4;

// The five texts of a radio group that shows two flag fields together (no/no, no/yes,
// yes/no, yes/yes, not set). A record type whose pages show such a pair implements this on
// its record class; the exchange asks the register's prototype record.
class CFlagPairTexts {
public:
    virtual ~CFlagPairTexts() = default;
    virtual BOOL GetFlagPairTexts(int firstFieldId, int secondFieldId, CString texts[5]) const = 0;
};

// Collapses every run of the space character into one space (tabs and other blanks stay).
void CoalesceSpaces(CString& text);

class CRecordFieldExchange {
public:
    explicit CRecordFieldExchange(CRecord* record);
    virtual ~CRecordFieldExchange();
    CRecordFieldExchange(const CRecordFieldExchange&) = delete;
    CRecordFieldExchange& operator=(const CRecordFieldExchange&) = delete;

    // --- Shared steps.
    void MarkFieldOnPage(int fieldId);
    void SetFieldLabel(CWnd* dialog, int controlId, int fieldId, int where);
    void AddFieldHint(CDataExchange* pDX, int controlId, int fieldId, const char* extra);
    // The entry's bookkeeping: BeginEdit before the window runs, EndEdit with its result.
    void BeginEdit();
    void EndEdit(int result);
    // Asks before changes are thrown away, and only when there are any: records stored
    // during the entry, or something the user did in the window (entry: the exchange
    // object of the whole window, when not this one). Nothing is written, checked or
    // compared. FALSE when the user chose to stay in the window.
    BOOL ConfirmCancel(const CRecordFieldExchange* entry = nullptr);
    // Whether a field of the record differs from the copy taken by BeginEdit.
    BOOL DiffersFromSavedCopy() const;
    // Whether the user changed something in the window: typed, ticked, chose from a list,
    // pressed one of its buttons, or chose a record in a selector. What the program puts
    // into the controls does not count.
    virtual BOOL HasUserChanges() const;
    // Notes a control's notification to the window (WM_COMMAND) when it is the user's
    // doing; TRUE when it was.
    BOOL NoteUserAction(WPARAM wParam, LPARAM lParam);
    void UpdateSelectors();
    void PaintSelectors(CDC* dc);

    // --- The kinds. Mark and label steps take the dialog, exchange steps the data exchange.
    virtual void MarkTextField(CWnd* dlg, int controlId, int fieldId, CWordListEdit* edit, const char* defaultText);
    virtual void LabelTextField(CWnd* dlg, int controlId, int fieldId, CWordListEdit* edit, const char* defaultText);
    virtual void ExchangeTextField(CDataExchange* pDX, int controlId, int fieldId, CWordListEdit* edit,
                                   const char* defaultText);
    virtual void MarkSelTextField(CWnd* dlg, int controlId, int fieldId, CWordListEdit* edit, const char* defaultText);
    virtual void LabelSelTextField(CWnd* dlg, int controlId, int fieldId, CWordListEdit* edit, const char* defaultText);
    virtual void ExchangeSelTextField(CDataExchange* pDX, int controlId, int fieldId, CWordListEdit* edit,
                                      const char* defaultText);
    virtual void MarkPathField(CWnd* dlg, int controlId, int fieldId, CFileBrowseButton* button, const char* fileNoun,
                               const char* initialFolder, int pathType);
    virtual void LabelPathField(CWnd* dlg, int controlId, int fieldId, CFileBrowseButton* button, const char* fileNoun,
                                const char* initialFolder, int pathType);
    virtual void ExchangePathField(CDataExchange* pDX, int controlId, int fieldId, CFileBrowseButton* button,
                                   const char* fileNoun, const char* initialFolder, int pathType, DWORD checks);
    virtual void MarkPictureField(CWnd* dlg, int controlId, int fieldId, CFileBrowseButton* button,
                                  const char* fileNoun);
    virtual void LabelPictureField(CWnd* dlg, int controlId, int fieldId, CFileBrowseButton* button,
                                   const char* fileNoun);
    virtual void ExchangePictureField(CDataExchange* pDX, int controlId, int fieldId, CFileBrowseButton* button,
                                      const char* fileNoun, DWORD checks);
    virtual void MarkComboField(CWnd* dlg, int controlId, int fieldId);
    virtual void LabelComboField(CWnd* dlg, int controlId, int fieldId);
    // From two maps: the texts are the first map's keys, each item's picture from the second.
    virtual void ExchangeComboField(CDataExchange* pDX, int controlId, int fieldId, CItemComboBox& combo,
                                    const CMapStringToPtr& texts, const CMapStringToPtr* pictures,
                                    const char* defaultText);
    // From a string array, with optional item data.
    virtual void ExchangeComboField(CDataExchange* pDX, int controlId, int fieldId, CItemComboBox& combo,
                                    const CStringArray& texts, const CArray<int, int>* data, const char* defaultText);
    // From the values a lookup database holds for the field, merged with its kept list.
    virtual void ExchangeComboField(CDataExchange* pDX, int controlId, int fieldId, CItemComboBox& combo,
                                    CLookupValueSource* lookup, const char* defaultText);
    virtual void RefillComboField(CItemComboBox& combo, const CMapStringToPtr& texts, const CMapStringToPtr* pictures);
    virtual void RefillComboField(CItemComboBox& combo, const CStringArray& texts, const CArray<int, int>* data);
    virtual void RefillComboField(int fieldId, CItemComboBox& combo, CLookupValueSource* lookup);
    virtual void MarkIntField(CWnd* dlg, int controlId, int fieldId, LONG minimum, LONG maximum);
    virtual void LabelIntField(CWnd* dlg, int controlId, int fieldId, LONG minimum, LONG maximum);
    virtual void ExchangeIntField(CDataExchange* pDX, int controlId, int fieldId, LONG minimum, LONG maximum);
    virtual void MarkCheckField(CWnd* dlg, int controlId, int fieldId);
    virtual void LabelCheckField(CWnd* dlg, int controlId, int fieldId);
    virtual void ExchangeCheckField(CDataExchange* pDX, int controlId, int fieldId);
    virtual void MarkRadioField(CWnd* dlg, int controlId, int fieldId);
    virtual void LabelRadioField(CWnd* dlg, int controlId, int fieldId);
    virtual void ExchangeRadioField(CDataExchange* pDX, int controlId, int fieldId);
    virtual void MarkFlagPairField(CWnd* dlg, int controlId, int fieldId, int secondFieldId);
    virtual void LabelFlagPairField(CWnd* dlg, int controlId, int fieldId, int secondFieldId);
    virtual void ExchangeFlagPairField(CDataExchange* pDX, int controlId, int fieldId, int secondFieldId);
    virtual void MarkDateField(CWnd* dlg, int controlId, int fieldId, CDateBrowseButton* button);
    virtual void LabelDateField(CWnd* dlg, int controlId, int fieldId, CDateBrowseButton* button);
    virtual void ExchangeDateField(CDataExchange* pDX, int controlId, int fieldId, CDateBrowseButton* button);
    virtual void MarkTimeField(CWnd* dlg, int controlId, int fieldId);
    virtual void LabelTimeField(CWnd* dlg, int controlId, int fieldId);
    virtual void ExchangeTimeField(CDataExchange* pDX, int controlId, int fieldId);
    virtual void MarkCurrencyField(CWnd* dlg, int controlId, int fieldId, CCalculatorButton* button);
    virtual void LabelCurrencyField(CWnd* dlg, int controlId, int fieldId, CCalculatorButton* button);
    virtual void ExchangeCurrencyField(CDataExchange* pDX, int controlId, int fieldId, CCalculatorButton* button);
    // The mark step of a link also sets the selector up and registers it.
    virtual void MarkLinkField(CWnd* dlg, int controlId, int fieldId, CRecordSelectorField* selector,
                               DWORD selectorFlags, DWORD newRecordValue, DWORD entryFlags, const char* noneText,
                               const char* indexKey, const char* secondIndexKey);
    virtual void LabelLinkField(CWnd* dlg, int controlId, int fieldId, CRecordSelectorField* selector);
    virtual void ExchangeLinkField(CDataExchange* pDX, int controlId, int fieldId, CRecordSelectorField* selector);

    // The record's register (null for a record not in one).
    CRecordRegister* GetRegister() const;

    CFieldIdSet m_fieldsShown;
    CFieldIdSet m_fieldsOwned;
    BOOL m_bNewRecord = FALSE;
    CRecord* m_pRecord;
    CRecord* m_pSavedCopy = nullptr;
    std::vector<CRecordSelectorField*> m_selectors;
    UINT m_nIconId = 0;
    CFieldIdList m_hintedFields;
    BOOL m_bChanged = FALSE;
    // Set by NoteUserAction (for a sheet, by its pages as well).
    BOOL m_bUserChanges = FALSE;
    // The records pending in the document's open transaction when the entry began: those
    // stored since belong to this entry (a parent added through a selector).
    LONG m_nPendingAtEntry = 0;
    BOOL m_bStampCreated = TRUE;
    BOOL m_bStampUpdated = TRUE;
    DateValue m_dateCreatedAtEntry;
    LONG m_nTimeCreatedAtEntry = -1;
    DateValue m_dateUpdatedAtEntry;
    LONG m_nTimeUpdatedAtEntry = -1;

protected:
    // The hint manager of the exchange's dialog, null when it has none.
    static CHintManager* GetHints(CDataExchange* pDX);
    BOOL IsFieldSet(int fieldId) const;
    void MarkNotSetIfSet(int fieldId);
    // The shared text exchange of the text and combo kinds, on save.
    void SaveText(int fieldId, CString text, const CString& defaultText);
};
