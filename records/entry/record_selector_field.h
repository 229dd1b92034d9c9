// The record selector: the group of controls through which a dialog shows the record a
// link points to and lets the user clear it, open its details or add a new record. Four
// neighbouring controls of the template, in this order of the window list: the display
// with the record's name, an "X" button, a details button with the record type's picture
// and a "*" button (the last two may be left out). Around them the selector draws a sunken
// frame, and it can draw connector curves to other selectors (a pedigree of ancestors).
#pragma once

#include "controls/browse_button.h"
#include "controls/text_colour_button.h"
#include "platform/base/geometry.h"
#include "platform/base/object.h"
#include "store/records/record_number_array.h"

#include <vector>

class CDC;
class CDataExchange;
class CRecordIndex;
class CRecordRegister;
class CRecordSelectorField;

// Posted to the display's parent when the chosen record changes (not while exchanging):
// wParam the display's control id, lParam the new record number.
constexpr UINT WM_RECORD_SELECTOR_CHANGED = 0x410;

// Selector flags.
constexpr DWORD kSelectorDetails = 0x1; // the details command is offered
constexpr DWORD kSelectorCanAdd = 0x2;  // new records may be added from here
constexpr DWORD kSelectorNoDetailsButton = 0x10;
constexpr DWORD kSelectorNoNewButton = 0x20;
constexpr DWORD kSelectorFirstColumnOnly = 0x40;

// The default text of a display with no record chosen.
extern const char* const kSelectorNoneText;

// The small buttons: typed letters open the list from the display, space clicks.
class CRecordSelectorEdit : public CBrowseButton {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    CRecordSelectorField* m_pOwner = nullptr;
};

class CRecordClearButton : public CRecordSelectorEdit {
protected:
    BOOL OnClicked() override;
};

class CRecordImageButton : public CRecordSelectorEdit {
public:
    BOOL m_bOffered = TRUE;
};

class CRecordDetailsButton : public CRecordImageButton {
public:
    // Gives the button the record type's picture from the indexes' image positions.
    void ChooseImage(CRecordIndex* fullIndex, CRecordIndex* secondIndex);

protected:
    BOOL OnClicked() override;
};

class CRecordNewButton : public CRecordImageButton {
protected:
    BOOL OnClicked() override;
};

class CRecordSelectorDisplay : public CTextColourButton {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Drops the list of records to choose from (the full index while Shift is held), with
    // the typed letter as the start of a search; placement as in RecordDropListRequest.
    // With nothing to choose the user is told why. TRUE when the list opened.
    BOOL ShowDropList(char firstChar, int placement);
    // The list's result: a chosen record becomes the selector's choice (a change the
    // dialog hears of); either way the list is no longer open.
    void PopupAccepted(WPARAM wParam, LPARAM lParam) override;
    void PopupCancelled(WPARAM wParam, LPARAM lParam) override;

    CRecordIndex* m_pFullIndex = nullptr;
    CRecordIndex* m_pSecondIndex = nullptr;
    CRecordSelectorField* m_pOwner = nullptr;
    BOOL m_bListOpen = FALSE;

protected:
    // A click drops the list at the pointer or below the display.
    BOOL OnClicked() override;
};

// What the drop-down record list of a selector is opened with.
struct RecordDropListRequest {
    CRecordIndex* index = nullptr;
    CPoint position;   // screen point of the list's top left corner (or its centre)
    CPoint flipAnchor; // where the list's bottom goes when it has to open upwards
    int placement = 0; // 0 below the display, 1 at the pointer, 2 centred on the display
    int width = 0;
    int maxHeight = 0;
    DWORD startRecord = 0x100000;
    const CRecordNumberArray* excluded = nullptr;
    char firstChar = 0;
    BOOL firstColumnOnly = FALSE;
};

class CRecordSelectorField : public CObject {
    DECLARE_DYNCREATE(CRecordSelectorField)
public:
    CRecordSelectorField();
    ~CRecordSelectorField() override;
    CRecordSelectorField(const CRecordSelectorField&) = delete;
    CRecordSelectorField& operator=(const CRecordSelectorField&) = delete;

    virtual void SetRecord(DWORD record);
    // Before the dialog's base initialisation.
    virtual void Init(CWnd* dialog, int controlId, CRecordRegister* reg, DWORD selectorFlags, DWORD newRecordValue,
                      DWORD entryFlags, const char* noneText, const char* indexKey, const char* secondIndexKey);
    // After it: the frame around the controls.
    virtual void AfterInit(CWnd* dialog, int controlId);
    virtual void Exchange(CDataExchange* pDX, int controlId, DWORD& record, const char* name);
    virtual void UpdateControls();
    virtual CString GetDetailsCaptionSuffix() { return CString(); }
    virtual CString GetNewCaptionSuffix() { return CString(); }

    void Paint(CDC* dc);
    void ShowDetails();
    void AddNew();
    // The "X" button: no record, the change noted, the focus back on the display.
    void ClearChoice();
    void DestroyWindows();
    // Whether the index holds a record that is not excluded.
    BOOL AnySelectableRecord(CRecordIndex* index) const;
    // Where and how the list opens from the display; with nothing to choose the user is
    // told why and the result is FALSE. shiftHeld chooses the full index.
    BOOL PrepareDropList(char firstChar, int placement, BOOL shiftHeld, RecordDropListRequest& request);
    // Excludes the record and every record that links to it, at any depth, through any of
    // the link fields (a parent and its descendants, for a father or mother selector), so
    // that no circular chain of links can be chosen.
    void ExcludeRecordAndDescendants(DWORD record, const std::vector<int>& linkFieldIds);
    // The message shown when the list has nothing to offer (empty when it has).
    CString GetNothingToChooseMessage(CRecordIndex* tried) const;

    CString m_strNoneText;
    CRecordSelectorDisplay m_display;
    CRecordClearButton m_clearButton;
    CRecordDetailsButton m_detailsButton;
    CRecordNewButton m_newButton;
    CRecordRegister* m_pRegister = nullptr;
    DWORD m_nRecord = 0x100000;
    DWORD m_nEntryFlags = 0;
    DWORD m_nNewRecordValue = 0;
    DWORD m_nSelectorFlags = 0;
    CRect m_rectFrame;
    std::vector<int> m_connectionKinds;
    std::vector<CRecordSelectorField*> m_linkedSelectors;
    CRecordNumberArray m_excludedRecords;
    BOOL m_bExchanging = FALSE;
    BOOL m_bEnabled = TRUE;
    BOOL m_bChanged = FALSE;
    DWORD m_nDefaultRecord = 0x100000;
    CString m_strHintText;
    CString m_strExtraHintText;
    BOOL m_bPopupAtPointer = FALSE;
};

// Every live selector that shows that record of that register takes its name again.
void NotifyRecordChanged(CRecordRegister* reg, DWORD record);
