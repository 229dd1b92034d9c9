// The chooser of one item of a named-item list in another dialog: a combo box or a list box
// with the items' names, and beside it a small button that opens the properties of the
// chosen item or offers to add a typed name. The dialog binds it in its data exchange
// through the list's AttachChooser, which supplies the kind's texts, callbacks and maps.
#pragma once

#include "controls/browse_button.h"
#include "controls/item_boxes.h"
#include "lists/items/named_item_list.h"
#include "platform/base/cstring.h"
#include "platform/base/object.h"
#include "platform/base/types.h"

#include <memory>

class CDataExchange;
class CItemChooser;
class CNamedItem;
struct CRuntimeClass;

// Posted to the dialog after the button changed or added an item: (button id, 0).
constexpr UINT WM_ITEM_LIST_BUTTON_DONE = WM_USER + 32;

// Attach flags.
enum : DWORD {
    // An empty choice is accepted; a combo opening on a value it lacks selects nothing.
    ITEMCHOOSER_ALLOW_EMPTY = 1,
    // The boxes keep no records: no pictures.
    ITEMCHOOSER_PLAIN = 2,
    // A typed name that the list lacks is accepted without asking.
    ITEMCHOOSER_ACCEPT_UNKNOWN = 4,
};

class CItemListButton : public CBrowseButton {
    DECLARE_DYNAMIC(CItemListButton)
public:
    CItemListButton() = default;

    CItemChooser* m_pChooser = nullptr;

protected:
    // Runs the chooser's action; after one that changed the list the dialog hears
    // WM_ITEM_LIST_BUTTON_DONE. Always handled.
    BOOL OnClicked() override;
};

class CItemChooser : public CObject {
    DECLARE_DYNAMIC(CItemChooser)
public:
    CItemChooser();
    ~CItemChooser() override;
    CItemChooser(const CItemChooser&) = delete;
    CItemChooser& operator=(const CItemChooser&) = delete;

    // The data exchange step. Filling: binds and fills the box (and the button, when
    // buttonId is not 0) at the first call, then shows the value. Reading back: the value
    // is the chosen name, trimmed; an empty one is refused unless allowed, an unknown one
    // offered to the list unless the flags accept it (declining fails the exchange).
    virtual void Attach(const CRuntimeClass* itemClass, const CStringArray& fixedNames, CDataExchange* pDX,
                        int controlId, int buttonId, CString& value, const char* kindName, const char* hint,
                        NamedItemAddNewProc addNew, NamedItemEditProc editItem, CNamedStringMap& settings,
                        CNamedPictureMap& pictures, ListDefaultSettingsProc provider, CObject* context, DWORD_PTR extra,
                        DWORD flags);
    // Runs after the chooser changed the list; the base does nothing.
    virtual void OnListChanged();

    // Refills the box and selects the name, or the name selected before when it is empty.
    void Fill(const char* name);
    // Enables or disables the box and its button.
    void Enable(BOOL enable);
    void SelectName(const char* name);
    // The selected entry's text (a drop-down combo: the text in its edit part when no
    // entry is selected), or empty.
    CString GetSelectedName() const;
    // The button's action: the properties of the selected item, or the offer to add the
    // typed name. TRUE when the list changed.
    BOOL EditOrAddSelected();

    BOOL IsCombo() const { return m_bCombo; }
    CWnd* GetBox();

    CStringArray m_fixedNames;
    CItemComboBox m_combo;
    CItemListBox m_list;
    CItemListButton m_button;
    CNamedStringMap* m_pSettings = nullptr;
    CNamedPictureMap* m_pPictures = nullptr;
    CString m_strKindName;
    int m_nControlId = 0;
    int m_nButtonId = 0;
    CObject* m_pContext = nullptr;
    DWORD_PTR m_dwExtra = 0;
    NamedItemAddNewProc m_pfnAddNew = nullptr;
    NamedItemEditProc m_pfnEditItem = nullptr;
    const CRuntimeClass* m_pItemClass = nullptr;
    std::unique_ptr<CNamedItem> m_pPrototype;
    ListDefaultSettingsProc m_pfnDefaultSettings = nullptr;

private:
    BOOL m_bCombo = FALSE;
    BOOL m_bBoxAttached = FALSE;
    BOOL m_bButtonAttached = FALSE;
};

// A chooser of a document-held list: a change marks the document modified.
class CDocItemChooser : public CItemChooser {
    DECLARE_DYNAMIC(CDocItemChooser)
public:
    void OnListChanged() override;
};

// A chooser of a record type's list: a change marks the register's document modified.
class CRecordTypeItemChooser : public CItemChooser {
    DECLARE_DYNAMIC(CRecordTypeItemChooser)
public:
    void OnListChanged() override;
};
