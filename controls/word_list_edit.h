// The program's edit control. Beside a plain edit it proposes the rest of a word while the
// user types (from a sorted list of known words), learns new words into such a list, lets
// the user drag its text away (Shift + drag) and drop text onto it, can show itself in
// colours of its own, opens the large-text editor on a double-click when it is given that
// dialog's template, and can report every text the program sets to its parent as if the
// user had typed it.
//
// Word lists are plain sorted string arrays owned by whoever made them; the edit only
// keeps pointers, so the owner keeps them alive as long as the edit.
#pragma once

#include "platform/collections/containers.h"
#include "platform/controls/controls.h"
#include "platform/base/cstring.h"
#include "platform/drawing/gdi.h"
#include "ui/commands/drag_drop_support.h"

class CMenu;
class CWordListEdit;

// Letters, digits, "-" and "_"; every other code from 1 to 126 separates words, codes
// from 127 up do neither.
BOOL IsWordChar(unsigned char ch);
// The characters of a word, as a list the input dialogs take as their allowed characters.
const char* WordCharacters();
BOOL IsWordSeparator(unsigned char ch);

// Inserts the word at its sorted place (case significant, accents ignored); 0 for a word
// shorter than 5 characters or one the list already has under that order.
int AddWordToList(CStringArray& list, const char* word);
// Offers every word of the text; 1 when at least one was added.
int AddWordsToList(CStringArray& list, const char* text);
// The first listed word that begins with the typed word (at least 4 characters) and is
// longer than it, in the list's own spelling; 0 when there is none.
int FindWordCompletion(const CStringArray& list, const char* typed, CString& found);

// The edit's drag-and-drop and clipboard side.
class CWordListEditDragDrop : public CDragDropSupport {
public:
    explicit CWordListEditDragDrop(CWordListEdit* pEdit) : m_pEdit(pEdit) {}
    BOOL OnRegister(CWnd* pWnd) override;
    BOOL HasData() override;
    BOOL FillDataSource(COleDataSource* pSource) override;
    BOOL CanAcceptData(COleDataObject* pDataObject) override;
    // Null data removes the dragged text (the selection, or everything without one).
    BOOL InsertData(COleDataObject* pDataObject) override;
    DROPEFFECT GetSourceEffects() override;

private:
    CWordListEdit* m_pEdit;
};

class CWordListEdit : public CEdit {
    DECLARE_DYNAMIC(CWordListEdit)
public:
    CWordListEdit();
    ~CWordListEdit() override;

    // Clears the secondary list.
    void SetWordList(CStringArray* list, BOOL learnOnLeave);
    COLORREF SetBackgroundColour(COLORREF colour);
    COLORREF SetTextColour(COLORREF colour);
    // Each out-argument may be null. FALSE without a window or a sensible selection;
    // otherwise TRUE when something is selected.
    BOOL GetSelection(CString* selected, int* start, int* end, CString* before, CString* after);
    BOOL GetText(CString* text);
    void SetHeightForLines(int lines);
    // Whether the edit takes dropped text now (enabled and not read-only).
    void UpdateDropAcceptance();

    // Runs before dropped text replaces the selection.
    virtual void OnBeforeDrop(BOOL hadSelection);
    // The menu of a right click (none here) and the window whose handlers update it and get
    // its commands (the parent here).
    virtual CMenu* GetContextMenu();
    virtual CWnd* GetCommandTarget();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void PostNcDestroy() override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;

    CWordListEditDragDrop m_dragDrop;
    int m_bNotifyOnSetText = 0;
    int m_bCustomColours = 0;
    int m_bOwnsBrush = 0;
    CBrush m_brush;
    COLORREF m_crBackground;
    COLORREF m_crText;
    int m_bDeselectOnFocus = 0;
    int m_bCompletionBusy = 0;
    int m_bKeyHandled = 0;
    // The key whose key-down was consumed: only its own character and key-up are swallowed.
    UINT m_nHandledKey = 0;
    int m_bSuppressCompletion = 0;
    int m_bProposalShowing = 0;
    CStringArray* m_pSecondaryList = nullptr;
    CStringArray* m_pWordList = nullptr;
    int m_bLearnOnLeave = 0;
    int m_nLargeTextTemplate = 0;
    int m_bDeleteOnDestroy = 0;

protected:
    // Binding to a template's control registers the edit as a drop target.
    void AttachedToWindow();
    // TRUE when the reflected change was taken over by a proposal.
    BOOL OnTextChanged();
    // TRUE when the key is consumed.
    BOOL HandleKeyDown(UINT key);
    void OpenLargeTextEditor();
    void ShowContextMenu(CPoint point);

    int m_bDropRegistrationTried = 0;
};
