/*
 * Moves field objects between an available list and one or two chosen lists, and converts the
 * chosen ones from and to settings strings. The chooser owns the objects in m_fields, while the
 * list boxes carry bare pointers to them as item data, so moving an entry moves only the pointer.
 * The dialog sets the register, field class and m_bTwoLists, then calls Attach, runs the first
 * exchange, which binds the controls and loads the lists, and then calls LinkButtons. After that
 * the CLink actions call AddToList, ReturnFromList and EditInList, until a saving exchange writes
 * the settings back.
 */
#include "pedigree_reports/output_fields/output_field_chooser.h"

#include "controls/control_ddx.h"
#include "core/desktop/shared_drawing.h"
#include "platform/dialogs/ddx.h"
#include "store/fields/field_table.h"
#include "store/registers/record_register.h"
#include "ui/messages/message_functions.h"

#include <algorithm>

// Each link keeps a reference to this chooser and the number of its list, 0 or 1; in a copied
// chooser the links would still act on the first one.
COutputFieldChooser::COutputFieldChooser()
    : m_add{CLink(*this, CLink::Add, 0), CLink(*this, CLink::Add, 1)},
      m_return{CLink(*this, CLink::Return, 0), CLink(*this, CLink::Return, 1)},
      m_edit{CLink(*this, CLink::Edit, 0), CLink(*this, CLink::Edit, 1)}
{
}

COutputFieldChooser::~COutputFieldChooser() = default;

// ---- the field objects -----------------------------------------------------------------------

CAdornedOutputField* COutputFieldChooser::NewField()
{
    // The result may be null or of an unrelated class; the cast then gives null and a plain field
    // is made instead, so callers always get an object.
    CObject* made = m_pFieldClass ? m_pFieldClass->CreateObject() : new CAdornedOutputField;
    auto* field = dynamic_cast<CAdornedOutputField*>(made);
    if (!field) {
        delete made;
        field = new CAdornedOutputField;
    }
    return Keep(std::unique_ptr<CAdornedOutputField>(field));
}

CAdornedOutputField* COutputFieldChooser::Keep(std::unique_ptr<CAdornedOutputField> field)
{
    // The vector holds pointers, so a field's address stays the same when the vector grows, and
    // the item data in the list boxes stays valid.
    m_fields.push_back(std::move(field));
    return m_fields.back().get();
}

void COutputFieldChooser::Forget(CAdornedOutputField* field)
{
    // The set must lose the pointer along with the object: a later field created at the same
    // address would otherwise count as not offered.
    m_notOffered.erase(field);
    auto it = std::find_if(m_fields.begin(), m_fields.end(), [&](const auto& p) { return p.get() == field; });
    if (it != m_fields.end())
        m_fields.erase(it);
}

CString COutputFieldChooser::ListText(int list, CAdornedOutputField& field) const
{
    CString text = list == 0 ? field.GetListText(*m_pRegister) : field.GetGroupListText(*m_pRegister);
    // A field "OldName" with option "o1" that the type no longer knows shows as "Custom
    // <OldName,o1>". A custom text has no name to show, so it is left out.
    if (m_notOffered.count(&field) && !field.IsCustomText())
        text += " <" + field.GetFieldReferenceText() + ">";
    return text;
}

CWnd* COutputFieldChooser::EditParent() const
{
    return m_pDialog ? FindTopLevelOwner(m_pDialog) : nullptr;
}

BOOL COutputFieldChooser::HasUpDown(int list) const
{
    // Only the Up button is looked for, and Down is taken to exist with it, so a template needs
    // both or neither.
    return m_pDialog && m_pDialog->GetDlgItem(list == 0 ? IDC_UP : IDC_UP2) != nullptr;
}

// ---- attaching -------------------------------------------------------------------------------

void COutputFieldChooser::Attach(CWnd* dialog)
{
    // HasUpDown and the search for Edit buttons go through this pointer, so it has to be set
    // before the first exchange. m_bTwoLists must be final by now too, or the second list gets no
    // actions.
    m_pDialog = dialog;
    m_chooser.m_pToChosen = &m_add[0];
    m_chooser.m_pBackFromChosen = &m_return[0];
    if (m_bTwoLists) {
        m_chooser.m_pToChosen2 = &m_add[1];
        m_chooser.m_pBackFromChosen2 = &m_return[1];
    }
}

void COutputFieldChooser::LinkButtons(CWnd* dialog)
{
    const BOOL upDown = HasUpDown(0), upDown2 = m_bTwoLists && HasUpDown(1);
    // An id of 0 stands for a control the dialog does not have. The ids are the same as those
    // given to BindControls in DoDataExchange, and the two calls must stay in step.
    m_chooser.LinkButtons(dialog, IDC_AVAILABLE, IDC_CHOSEN, IDC_ADD, IDC_REMOVE, upDown ? IDC_UP : 0,
                          upDown ? IDC_DOWN : 0, m_bTwoLists ? IDC_CHOSEN2 : 0, m_bTwoLists ? IDC_ADD2 : 0,
                          m_bTwoLists ? IDC_REMOVE2 : 0, upDown2 ? IDC_UP2 : 0, upDown2 ? IDC_DOWN2 : 0);
    for (int list = 0; list < (m_bTwoLists ? 2 : 1); ++list) {
        if (!m_editButtons[list].GetSafeHwnd())
            continue;
        // With an Edit button, a double-click edits the entry rather than taking it back.
        ChosenList(list).m_links.m_pDoubleClickAction = &m_edit[list];
        LinkButtonToList(m_editButtons[list], &ChosenList(list), &m_edit[list], 1, 1);
    }
    for (CItemListBox* box : {&m_chooser.m_lstAvailable, &m_chooser.m_lstChosen, &m_chooser.m_lstChosen2})
        if (box->GetSafeHwnd())
            box->m_links.UpdateLinkedButtons();
}

// ---- the exchange ----------------------------------------------------------------------------

void COutputFieldChooser::DoDataExchange(CDataExchange* pDX, BOOL validate)
{
    const BOOL upDown = HasUpDown(0), upDown2 = m_bTwoLists && HasUpDown(1);
    m_chooser.BindControls(pDX, IDC_AVAILABLE, IDC_CHOSEN, IDC_ADD, IDC_REMOVE, upDown ? IDC_UP : 0,
                           upDown ? IDC_DOWN : 0, m_bTwoLists ? IDC_CHOSEN2 : 0, m_bTwoLists ? IDC_ADD2 : 0,
                           m_bTwoLists ? IDC_REMOVE2 : 0, upDown2 ? IDC_UP2 : 0, upDown2 ? IDC_DOWN2 : 0);
    // Bound ahead of the loading below, because IsCustomisable tests this button's window to
    // decide whether "Custom" is offered.
    if (m_pDialog && m_pDialog->GetDlgItem(IDC_EDIT))
        DDX_ControlButton(pDX, IDC_EDIT, m_editButtons[0]);
    if (m_bTwoLists && m_pDialog && m_pDialog->GetDlgItem(IDC_EDIT2))
        DDX_ControlButton(pDX, IDC_EDIT2, m_editButtons[1]);
    if (!m_pRegister)
        return;

    if (pDX->m_bSaveAndValidate) {
        // Both lists are gathered in locals first, so if the second is refused, neither stored
        // setting has changed.
        CStringArray first, second;
        if (!SaveList(pDX, 0, validate, first))
            return;
        if (m_bTwoLists && !SaveList(pDX, 1, validate, second))
            return;
        m_firstSettings.Copy(first);
        m_secondSettings.Copy(second);
        return;
    }

    // The names the record type offers; each placed in a chosen list is offered no more.
    CMapStringToString offered;
    // The captions are copied because LoadList removes the names it places, and the record type's
    // own map must stay whole.
    if (m_pRegister->m_pFieldTable)
        for (POSITION pos = m_pRegister->m_pFieldTable->m_fieldCaptions.GetStartPosition(); pos;) {
            CString name, caption;
            m_pRegister->m_pFieldTable->m_fieldCaptions.GetNextAssoc(pos, name, caption);
            offered.SetAt(name, caption);
        }
    // The chosen lists come before the available one, which shows what they leave over. The first
    // list also goes before the second, so a field stored in both is matched in the first and
    // marked as not offered in the second.
    LoadList(0, m_firstSettings, offered);
    if (m_bTwoLists)
        LoadList(1, m_secondSettings, offered);

    CItemListBox& available = m_chooser.m_lstAvailable;
    available.ResetContent();
    for (POSITION pos = offered.GetStartPosition(); pos;) {
        CString name, caption;
        offered.GetNextAssoc(pos, name, caption);
        // A field with an empty name would count as a custom text.
        if (name.IsEmpty())
            continue;
        CAdornedOutputField* field = NewField();
        field->m_strFieldName = name;
        AddItemWithData(CListOrCombo(&available, nullptr), field->GetDisplayName(*m_pRegister), -1,
                        DWORD_PTR(field));
    }
    if (IsCustomisable()) {
        // "Custom" stays available: each Add makes another custom text.
        CAdornedOutputField* custom = NewField();
        // Not empty, so the Customise Field dialog accepts it even if the user leaves it
        // unchanged.
        custom->m_strOutputString = kNewCustomText;
        AddItemWithData(CListOrCombo(&available, nullptr), custom->GetDisplayName(*m_pRegister), -1,
                        DWORD_PTR(custom));
    }
    if (available.GetCount() > 0)
        available.SetCurSel(0);
    // Selecting from code sends no selection message, so the buttons have to be refreshed by hand
    // here and wherever else SetCurSel is used.
    available.m_links.UpdateLinkedButtons();
    AutoSizeListTabStops(&available);
}

void COutputFieldChooser::LoadList(int list, const CStringArray& settings, CMapStringToString& offered)
{
    CItemListBox& box = ChosenList(list);
    box.ResetContent();
    // Filled again from the settings below; without this, loading again after a save would hold
    // the same strings twice.
    m_unreadable[list].RemoveAll();
    for (int i = 0; i < settings.GetSize(); ++i) {
        CAdornedOutputField* field = NewField();
        if (!field->SetFromSettingsString(settings[i])) {
            // Nothing to show, but nothing the user did not remove is lost either.
            m_unreadable[list].Add(settings[i]);
            Forget(field);
            continue;
        }
        CString caption;
        if (field->IsCustomText()) {
            if (!IsCustomisable())
                m_notOffered.insert(field);
        } else if (offered.Lookup(field->GetFieldReferenceText(), caption)) {
            // If "Sire" is stored twice, the first entry takes the name out of the map and the
            // second no longer finds it. A field with an option looks up "Sire,o1", which does not
            // match the plain name.
            offered.RemoveKey(field->GetFieldReferenceText());
        } else {
            // A name the record type no longer has, a field with options, or one placed
            // already: kept, but never offered again.
            m_notOffered.insert(field);
        }
        AddItemWithData(CListOrCombo(&box, nullptr), ListText(list, *field), -1, DWORD_PTR(field));
    }
    if (box.GetCount() > 0)
        box.SetCurSel(0);
    box.m_links.UpdateLinkedButtons();
    AutoSizeListTabStops(&box);
}

BOOL COutputFieldChooser::SaveList(CDataExchange* pDX, int list, BOOL validate, CStringArray& settings)
{
    CItemListBox& box = ChosenList(list);
    for (int i = 0; i < box.GetCount(); ++i)
        if (const auto* field = reinterpret_cast<const CAdornedOutputField*>(box.GetItemData(i)))
            settings.Add(field->GetSettingsString());
    const BOOL mayBeEmpty = list == 0 ? m_bFirstMayBeEmpty : m_bSecondMayBeEmpty;
    // Tested before the unreadable strings are appended, so a list that holds nothing else still
    // counts as empty.
    if (settings.GetSize() == 0 && !mayBeEmpty && validate) {
        const CString& name = list == 0 ? m_strFirstListName : m_strSecondListName;
        ErrorBox(nullptr, 0, "You must set up at least one field in the %s list", name.GetString());
        // Names the control that gets the focus when the exchange fails, so it has to come before
        // Fail.
        pDX->PrepareCtrl(list == 0 ? IDC_CHOSEN : IDC_CHOSEN2);
        pDX->Fail();
        return FALSE;
    }
    // These go to the end whatever their place was: an unreadable first string of three is written
    // back as the third.
    settings.Append(m_unreadable[list]);
    return TRUE;
}

// ---- the links -------------------------------------------------------------------------------

int COutputFieldChooser::CLink::Run(int index, const char*, int, DWORD_PTR data)
{
    auto* field = reinterpret_cast<CAdornedOutputField*>(data);
    if (!field || !m_owner.m_pRegister)
        return 0;
    // The result says what becomes of the entry that was acted on: 0 leaves it in its list,
    // LIA_DELETE_SELECT_NEXT takes it out and selects the next.
    switch (m_kind) {
    case Add:
        return m_owner.AddToList(m_nList, field);
    case Return:
        return m_owner.ReturnFromList(field);
    case Edit:
        return m_owner.EditInList(m_nList, index, field);
    }
    return 0;
}

int COutputFieldChooser::AddToList(int list, CAdornedOutputField* field)
{
    CRecordRegister& reg = *m_pRegister;
    CItemListBox& box = ChosenList(list);
    if (m_editButtons[list].GetSafeHwnd()) {
        // The dialog works on a clone, so Cancel leaves the available entry as it was and the
        // unused clone is freed on return. Clone keeps the derived class only if that class
        // overrides it.
        std::unique_ptr<CAdornedOutputField> copy(static_cast<CAdornedOutputField*>(field->Clone()));
        if (!copy || !copy->EditProperties(reg, EditParent(), list))
            return 0;
        if (copy->IsCustomText()) {
            // Another custom text: the "Custom" entry stays where it is.
            CAdornedOutputField* made = Keep(std::move(copy));
            const int at = AddItemWithData(CListOrCombo(&box, nullptr), ListText(list, *made), -1, DWORD_PTR(made));
            if (at >= 0)
                box.SetCurSel(at);
            AutoSizeListTabStops(&box);
            box.m_links.UpdateLinkedButtons();
            return 0;
        }
        // The available entry's own object is what moves to the chosen list, so it takes over the
        // edited values and the clone is dropped.
        field->CopyFrom(*copy);
    }
    // Added to the new list before it leaves the old one: if this fails, the 0 returned below
    // keeps the field available.
    const int at = AddItemWithData(CListOrCombo(&box, nullptr), ListText(list, *field), -1, DWORD_PTR(field));
    if (at < 0)
        return 0;
    box.SetCurSel(at);
    AutoSizeListTabStops(&box);
    box.m_links.UpdateLinkedButtons();
    return LIA_DELETE_SELECT_NEXT;
}

int COutputFieldChooser::ReturnFromList(CAdornedOutputField* field)
{
    if (field->IsCustomText() || m_notOffered.count(field)) {
        // Nothing the record type offers: the entry is simply gone.
        Forget(field);
        return LIA_DELETE_SELECT_NEXT;
    }
    // The available list shows the display name alone, so a label kept here would come back unseen
    // at the next Add. Nothing else is cleared, so values a derived kind adds stay as edited.
    field->m_strLabel.Empty();
    CItemListBox& available = m_chooser.m_lstAvailable;
    const int at =
        AddItemWithData(CListOrCombo(&available, nullptr), field->GetDisplayName(*m_pRegister), -1, DWORD_PTR(field));
    if (at < 0)
        return 0;
    available.SetCurSel(at);
    AutoSizeListTabStops(&available);
    available.m_links.UpdateLinkedButtons();
    return LIA_DELETE_SELECT_NEXT;
}

int COutputFieldChooser::EditInList(int list, int index, CAdornedOutputField* field)
{
    if (!field->EditProperties(*m_pRegister, EditParent(), list))
        return 0;
    CItemListBox& box = ChosenList(list);
    // A list box cannot change an entry's text in place, so the entry is deleted and inserted
    // again at the same index, which keeps the order that SaveList writes. The field itself
    // survives, as m_fields owns it.
    box.DeleteString(index);
    InsertItemWithData(CListOrCombo(&box, nullptr), index, ListText(list, *field), -1, DWORD_PTR(field));
    AutoSizeListTabStops(&box);
    // Deleting the entry lost the selection.
    box.SetCurSel(index);
    box.m_links.UpdateLinkedButtons();
    // The entry has already been replaced here; asking for a deletion would remove the new one.
    return 0;
}
