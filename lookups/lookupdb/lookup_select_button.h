// The small button beside the lookup-linked fields of an entry page ("Choose From Standard
// Breeds"): a click drops down the lookup database's selector list under it; choosing a
// record copies that record's field texts into the linked controls of the page and into the
// record being edited, and remembers the chosen record in the caller's variable.
#pragma once

#include "controls/browse_button.h"
#include "platform/collections/containers.h"

#include <vector>

class CDataExchange;
class CLookupDataDoc;
class CRecord;

class CLookupSelectButton : public CBrowseButton {
public:
    CLookupSelectButton();

    void SetDocument(CLookupDataDoc* doc);
    CLookupDataDoc* GetDocument() const { return m_pDoc; }
    // Links a field to a control of the parent; a link of the same control is replaced
    // (the new one goes to the end).
    void AddLinkedField(int fieldId, CRecord* target, int controlId, BOOL copyEmpty, BOOL overwrite);
    int GetLinkCount() const { return int(m_links.size()); }
    int GetLinkedField(int i) const { return m_links[std::size_t(i)].fieldId; }
    int GetLinkedControl(int i) const { return m_links[std::size_t(i)].controlId; }

    // A record of the selector list was chosen: the linked fields are filled from it.
    virtual void OnRecordChosen(LONG n);
    virtual void OnDropListClosed();
    void PopupAccepted(WPARAM wParam, LPARAM lParam) override;
    void PopupCancelled(WPARAM wParam, LPARAM lParam) override;

    // The width of the selector list for a button (or width window) this wide.
    static int DropWidth(int width, int listFontPtSize);

    CString m_strEmptyListMessage;
    LONG* m_pSelectedRecord = nullptr;
    CWnd* m_pWidthWindow = nullptr;
    BOOL m_bDropDownOpen = FALSE;

protected:
    BOOL OnClicked() override;

private:
    struct Link {
        int fieldId;
        int controlId;
        BOOL copyEmpty;
        BOOL overwrite;
        CRecord* target;
    };
    CLookupDataDoc* m_pDoc = nullptr;
    std::vector<Link> m_links;
};

// Attaches the button to its control the first time, with the document and the variable
// that remembers the chosen record.
void DDX_LookupSelectButton(CDataExchange* pDX, int controlId, CLookupSelectButton& button, CLookupDataDoc* doc,
                            LONG* selectedRecord);
// Links the rows of the document's lookup table that share a bit with mask to the button.
void AttachLookupSelectors(CLookupDataDoc& doc, DWORD mask, CLookupSelectButton& button, CRecord* target,
                           BOOL copyEmpty, BOOL overwrite);
// Shows text in a control as the select button does: a combo selects the item (a drop-down
// takes it as typed text when it has no such item), a list box selects it, a multi-line edit
// gains it as a further line, any other window takes it as its text.
void ShowLookupText(CWnd* control, const CString& text);
