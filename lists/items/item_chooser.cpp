/*
 * Binds a combo or list box and its side button to a named-item list held in two maps, settings
 * and pictures, that belong to the caller. Attach runs at every data exchange: it stores the
 * callbacks and map pointers, subclasses the controls once, then moves the value in or out. The
 * button later works from what Attach stored, so the maps and the context must outlive the
 * chooser's use. Every path that changes the list ends in OnListChanged, which the derived
 * choosers turn into a modified mark.
 */
#include "lists/items/item_chooser.h"

#include "controls/control_ddx.h"
#include "core/desktop/shared_drawing.h"
#include "lists/items/doc_item_list.h"
#include "lists/items/item_fill.h"
#include "lists/items/named_item.h"
#include "lists/items/named_item_steps.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/ddx.h"
#include "platform/windows/wnd_extras.h"
#include "ui/messages/message_functions.h"
#include "ui/windows/hint_manager.h"
#include "ui/windows/my_dialog.h"

IMPLEMENT_DYNAMIC(CItemListButton, CBrowseButton)
IMPLEMENT_DYNAMIC(CItemChooser, CObject)
IMPLEMENT_DYNAMIC(CDocItemChooser, CItemChooser)
IMPLEMENT_DYNAMIC(CRecordTypeItemChooser, CItemChooser)

BOOL CItemListButton::OnClicked()
{
    // The message is posted, not sent, so the dialog handles it after this click has finished. A
    // refused or cancelled action posts nothing.
    if (m_pChooser && m_pChooser->EditOrAddSelected())
        if (CWnd* dialog = GetParent())
            dialog->PostMessage(WM_ITEM_LIST_BUTTON_DONE, WPARAM(GetDlgCtrlID()), 0);
    return TRUE;
}

CItemChooser::CItemChooser()
{
    // The button reaches its chooser through this plain pointer, which is one reason the chooser
    // cannot be copied.
    m_button.m_pChooser = this;
}

CItemChooser::~CItemChooser() = default;

void CItemChooser::OnListChanged()
{
}

CWnd* CItemChooser::GetBox()
{
    return m_bCombo ? static_cast<CWnd*>(&m_combo) : static_cast<CWnd*>(&m_list);
}

void CItemChooser::Attach(const CRuntimeClass* itemClass, const CStringArray& fixedNames, CDataExchange* pDX,
                          int controlId, int buttonId, CString& value, const char* kindName, const char* hint,
                          NamedItemAddNewProc addNew, NamedItemEditProc editItem, CNamedStringMap& settings,
                          CNamedPictureMap& pictures, ListDefaultSettingsProc provider, CObject* context,
                          DWORD_PTR extra, DWORD flags)
{
    // These are stored afresh at every exchange, in both directions, because Fill and
    // EditOrAddSelected use them between exchanges.
    m_fixedNames.Copy(fixedNames);
    m_nControlId = controlId;
    m_nButtonId = buttonId;
    m_strKindName = kindName ? kindName : "";
    m_pfnAddNew = addNew;
    m_pfnEditItem = editItem;
    m_pSettings = &settings;
    m_pPictures = &pictures;
    m_pfnDefaultSettings = provider;
    m_pContext = context;
    m_dwExtra = extra;
    m_pItemClass = itemClass;
    // One prototype serves all edits, so it is made only when there is none yet. An object of
    // another class than CNamedItem is deleted at once and the prototype stays null, which turns
    // editing off in EditOrAddSelected.
    if (!m_pPrototype && itemClass) {
        CObject* made = itemClass->CreateObject();
        if (auto* item = dynamic_cast<CNamedItem*>(made))
            m_pPrototype.reset(item);
        else
            delete made;
    }

    CWnd* dialog = pDX->m_pDlgWnd;
    CHintManager* hints = GetWindowHintSource(dialog);
    const CString hintText = hint ? hint : "";
    CString lowerKind = m_strKindName;
    lowerKind.MakeLower();

    // Binding waits for the first filling pass. The flag keeps later passes from filling the box
    // and appending the hints again.
    if (!pDX->m_bSaveAndValidate && !m_bBoxAttached) {
        CWnd* control = dialog ? dialog->GetDlgItem(controlId) : nullptr;
        char className[64] = {};
        if (control)
            GetClassName(control->GetSafeHwnd(), className, int(sizeof(className)));
        // The kind of box is read from the control's window class, so the dialog template decides
        // it: "ComboBox" becomes "COMBOBOX" and matches, "ListBox" does not. A missing control
        // leaves the name empty and counts as a list box.
        CString upper = className;
        upper.MakeUpper();
        m_bCombo = upper.Find("COMBO") >= 0;
        if (m_bCombo) {
            m_combo.m_bKeepRecords = (flags & ITEMCHOOSER_PLAIN) ? 0 : 1;
            DDX_ControlDlgFont(pDX, controlId, m_combo);
            FillItemControl(CListOrCombo(nullptr, &m_combo), settings, pictures, nullptr);
            if (hints && !hintText.IsEmpty()) {
                CString text = hintText;
                text += "\r\n\r\nTo select a different ";
                text += lowerKind;
                text += ", click the arrow at the right hand side.";
                hints->AppendHint(&m_combo, text);
            }
        } else {
            m_list.m_bKeepRecords = (flags & ITEMCHOOSER_PLAIN) ? 0 : 1;
            DDX_ControlFont(pDX, controlId, m_list);
            FillItemControl(CListOrCombo(&m_list, nullptr), settings, pictures, nullptr);
            if (hints && !hintText.IsEmpty())
                hints->AppendHint(&m_list, hintText);
        }
        m_bBoxAttached = TRUE;
    }

    if (buttonId) {
        DDX_ControlButton(pDX, buttonId, m_button);
        if (!m_bButtonAttached && m_button.GetSafeHwnd()) {
            m_bButtonAttached = TRUE;
            if (m_bCombo && m_combo.GetSafeHwnd()) {
                // The button is lined up with the combo's top edge and given its height, while its
                // own left edge and width stay as the template has them.
                CRect comboRect, buttonRect;
                m_combo.GetWindowRect(&comboRect);
                m_button.GetWindowRect(&buttonRect);
                if (CWnd* parent = m_button.GetParent()) {
                    parent->ScreenToClient(&comboRect);
                    parent->ScreenToClient(&buttonRect);
                }
                // A drop-down combo's window is as tall as its list; its face is the height
                // of one row of the closed box.
                int height = comboRect.Height();
                // With -1 the message gives the height of the closed box's own field. A field of
                // 16 makes the button 22 high; an error result is negative and leaves the window's
                // full height in use.
                const int faceHeight = int(m_combo.SendMessage(CB_GETITEMHEIGHT, WPARAM(-1), 0));
                if (faceHeight > 0)
                    height = faceHeight + 6;
                m_button.MoveWindow(buttonRect.left, comboRect.top, buttonRect.Width(), height);
            }
            if (hints && m_pPrototype) {
                CString tip;
                m_pPrototype->GetPropertiesToolTip(tip, m_strKindName, extra);
                hints->AppendHint(&m_button, tip);
            }
        }
    }

    if (m_bCombo) {
        DDX_ComboText(pDX, controlId, value, (flags & ITEMCHOOSER_ALLOW_EMPTY) ? -1 : 0);
        // A name typed into a drop-down's edit part is the choice too.
        if (pDX->m_bSaveAndValidate && value.IsEmpty())
            value = GetSelectedName();
    } else {
        DDX_ListText(pDX, controlId, value, 0);
    }

    if (!pDX->m_bSaveAndValidate)
        return;
    // Trimming comes before the test, so a name of blanks alone counts as empty.
    value.Trim();
    if (value.IsEmpty()) {
        if (flags & ITEMCHOOSER_ALLOW_EMPTY)
            return;
        ErrorBox(nullptr, 0, "You need to enter or select a %s here", lowerKind.GetString());
        // The control is named before Fail, so that the failed exchange can return the user to it.
        pDX->PrepareCtrl(controlId);
        pDX->Fail();
    }
    if (flags & ITEMCHOOSER_ACCEPT_UNKNOWN)
        return;
    // A name added here is in the list at once: the owner hears of it like any other
    // change, so the document is not left unmarked.
    if (ValidateItemNameDDX(value, pDX, controlId, m_strKindName, addNew, settings, pictures, provider, context, extra))
        OnListChanged();
}

// Does nothing before the first Attach, as the maps are not known until then.
void CItemChooser::Fill(const char* name)
{
    if (!m_pSettings || !m_pPictures)
        return;
    // The selection is read before the refill, which empties the box. A null or empty name falls
    // back on it, so a plain refresh keeps the user's choice.
    const CString remembered = GetSelectedName();
    const CString wanted = name && *name ? CString(name) : remembered;
    if (m_bCombo)
        FillItemControl(CListOrCombo(nullptr, &m_combo), *m_pSettings, *m_pPictures, wanted);
    else
        FillItemControl(CListOrCombo(&m_list, nullptr), *m_pSettings, *m_pPictures, wanted);
}

void CItemChooser::Enable(BOOL enable)
{
    if (CWnd* box = GetBox(); box->GetSafeHwnd())
        box->EnableWindow(enable);
    if (m_button.GetSafeHwnd())
        m_button.EnableWindow(enable);
}

void CItemChooser::SelectName(const char* name)
{
    if (m_bCombo)
        m_combo.SelectString(-1, name);
    else
        m_list.SelectString(-1, name);
}

CString CItemChooser::GetSelectedName() const
{
    CString text;
    if (m_bCombo) {
        if (!m_combo.GetSafeHwnd())
            return text;
        const int at = m_combo.GetCurSel();
        // The low two bits of a combo's style hold its type. Only the drop-down with an edit part
        // (2) is asked for typed text; a drop-down list (3) with nothing selected gives an empty
        // name.
        if (at >= 0)
            text = m_combo.GetLBText(at);
        else if ((m_combo.GetStyle() & 0x3) == CBS_DROPDOWN)
            m_combo.GetWindowText(text);
    } else if (m_list.GetSafeHwnd()) {
        const int at = m_list.GetCurSel();
        if (at >= 0)
            text = m_list.GetText(at);
    }
    text.Trim();
    return text;
}

BOOL CItemChooser::EditOrAddSelected()
{
    const CString name = GetSelectedName();
    if (name.IsEmpty()) {
        RefusalBeep();
        return FALSE;
    }
    if (!m_pSettings || !m_pPictures)
        return FALSE;
    CWnd* parent = FindTopLevelOwner(GetBox());
    CString known;
    // A name found in the settings map is edited, any other is offered as a new one. Each way
    // needs its own callback, and beeps when the kind did not supply it.
    if (m_pSettings->Lookup(name, known)) {
        if (!m_pfnEditItem || !m_pPrototype) {
            RefusalBeep();
            return FALSE;
        }
        if (!EditItemProperties(m_fixedNames, name, parent, m_strKindName, *m_pPrototype, *m_pSettings, *m_pPictures,
                                m_pfnDefaultSettings, m_pContext, m_dwExtra))
            return FALSE;
        // The refill shows a changed picture and selects the item again; only then is the change
        // reported.
        Fill(name);
        OnListChanged();
        return TRUE;
    }
    if (!m_pfnAddNew) {
        RefusalBeep();
        return FALSE;
    }
    if (!ConfirmKnownItemName(name, parent, m_strKindName, m_pfnAddNew, *m_pSettings, *m_pPictures,
                              m_pfnDefaultSettings, m_pContext, m_dwExtra))
        return FALSE;
    // A confirmed new name reaches the box only through this refill, which also selects it.
    Fill(name);
    OnListChanged();
    return TRUE;
}

// The context may be a document or a register: MarkListOwnerModified tells them apart, so both
// derived choosers can share it.
void CDocItemChooser::OnListChanged()
{
    MarkListOwnerModified(m_pContext);
}

void CRecordTypeItemChooser::OnListChanged()
{
    MarkListOwnerModified(m_pContext);
}
