// The form views' common base. The form a view shows is the record type's current form of
// the view's kind as the per-database settings remember it; a name that has gone from the
// list (renamed or deleted elsewhere) falls back to the record type's default form of the
// kind, then to any form of the list, and the fallback is remembered in its place.
#include "designer/views/form_view_base.h"

#include "database/document/database_doc.h"
#include "database/document/doc_settings.h"
#include "designer/views/form_export.h"
#include "forms/printing/form_output_dlg.h"
#include "forms/types/form_base.h"
#include "forms/types/form_lists.h"
#include "platform/menus/menu.h"
#include "platform/windows/msgloop.h"
#include "store/fields/field_table.h"
#include "store/registers/record_register.h"
#include "ui/commands/menu_ex.h"
#include "values/drawing/menu_picture_codes.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CFormViewBase, CStatusBarFormView)

namespace {

// Null when there is no register or its document is not a CDatabaseDoc. A result that is not null
// therefore also proves that reg is not null, which the callers rely on when they read
// reg->m_nIndex.
CDocSettings* SettingsOf(CRecordRegister* reg)
{
    auto* doc = reg ? dynamic_cast<CDatabaseDoc*>(reg->m_pDocument) : nullptr;
    return doc ? doc->GetSettings() : nullptr;
}

// The names of a form list, sorted as the Form menu shows them.
std::vector<CString> SortedFormNames(CFormList* list)
{
    std::vector<CString> names;
    if (!list)
        return names;
    POSITION pos = list->m_settings.GetStartPosition();
    while (pos) {
        CString name, text;
        list->m_settings.GetNextAssoc(pos, name, text);
        names.push_back(name);
    }
    // Names that differ only in case are ordered by a second, exact comparison. The order must
    // come out the same on every call, because a menu id is a position in this list and the list
    // is sorted anew for building the menu and for reading a choice.
    std::sort(names.begin(), names.end(),
              [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0 || (a.CompareNoCase(b) == 0 && a < b); });
    // Names past the end of the id range have no id to stand for them, so they are cut off after
    // sorting.
    if (names.size() > std::size_t(ID_FORM_MENU_LAST - ID_FORM_MENU_FIRST + 1))
        names.resize(std::size_t(ID_FORM_MENU_LAST - ID_FORM_MENU_FIRST + 1));
    return names;
}

// Gives the position of the first item with the id, or -1. It looks at this menu alone and does
// not go into submenus.
int FindMenuItem(CMenu* menu, UINT id)
{
    for (int i = 0; i < menu->GetMenuItemCount(); ++i)
        if (menu->GetMenuItemID(i) == id)
            return i;
    return -1;
}

} // namespace

// ---- The record context ----------------------------------------------------------------

void CFormViewRecordContext::OnRegisterSet()
{
    // A new register means another list of forms, so the view picks its form again through
    // OnUpdate.
    if (m_pView)
        m_pView->OnUpdate(nullptr, 0, nullptr);
}

void CFormViewRecordContext::OnRecordChanged()
{
    if (!m_pView)
        return;
    // The view takes in the record first, and the parent's caption is refreshed after it.
    m_pView->OnRecordChanged();
    m_pView->RefreshParentCaption();
}

void CFormViewRecordContext::AddContextMenuItems(CMenu* menu, CRecordCommandMap* table)
{
    if (m_pView)
        m_pView->AddContextMenuItems(menu, table);
}

void CFormViewRecordContext::SetRecord(CRecordRegister* reg, CRecordIndex* index, LONG record)
{
    // A register is taken only while none is set. The view then chooses its form before the index
    // and record are stored, and OnRecordChanged follows on every call, even for the same record.
    if (reg && !m_pRegister) {
        m_pRegister = reg;
        OnRegisterSet();
    }
    m_pIndex = index;
    m_nRecord = record;
    OnRecordChanged();
}

BOOL CFormViewRecordContext::IsRecordValid() const
{
    // The range is checked before IsAllocated is asked, so no negative number or one above 0xFFFFF
    // reaches the register.
    return m_pRegister && m_pIndex && m_nRecord != kFormViewNoRecord && m_nRecord >= 0 && m_nRecord <= 0xFFFFF &&
           m_pRegister->IsAllocated(m_nRecord);
}

CString CFormViewRecordContext::GetRecordName() const
{
    // Stays empty without a valid record, which also clears the message text the view makes from
    // it.
    CString name;
    if (IsRecordValid())
        m_pRegister->GetRecordName(name, m_nRecord);
    return name;
}

BOOL CFormViewRecordContext::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Commands go to the context menu's own table first, then to the record, and last to the
    // record type. The first to handle one ends the search.
    if (m_commandTable.Dispatch(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // While the register is in the middle of changes, neither the record nor the type is offered
    // the command.
    if (!m_pRegister || m_pRegister->m_bInChanges)
        return FALSE;
    if (IsRecordValid() && m_pRegister->RouteRecordCommand(m_nRecord, nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pRegister->RouteTypeCommand(nID, nCode, pExtra, pHandlerInfo);
}

// Must run before ShowContextMenu, which uses the flags and the point kept here. The table is
// reset so that it starts afresh for the new menu.
void CFormViewRecordContext::PrepareContextMenu(CMenu*, UINT flags, CPoint screen)
{
    m_nMenuFlags = flags;
    m_menuPoint = screen;
    m_commandTable.Reset(m_pRegister ? m_pRegister->m_pDocument : nullptr);
}

UINT CFormViewRecordContext::ShowContextMenu(CMenu* popup, UINT trackFlags)
{
    if (!popup)
        return 0;
    AddContextMenuItems(popup, &m_commandTable);
    CWnd* owner = AfxGetMainWnd();
    UINT chosen = 0;
    // TPM_RETURNCMD makes TrackPopupMenu return the chosen id instead of sending the command
    // itself; 0 means that nothing was chosen.
    if (popup->GetMenuItemCount() > 0)
        chosen = UINT(popup->TrackPopupMenu(trackFlags | m_nMenuFlags | TPM_RETURNCMD, m_menuPoint.x, m_menuPoint.y,
                                            owner ? owner : m_pView));
    // SendMessage waits until the command is handled. The reset must stay below it, because
    // OnCmdMsg looks for the handler in the table that this menu filled.
    if (chosen && owner && owner->GetSafeHwnd())
        owner->SendMessage(WM_COMMAND, WPARAM(chosen), 0);
    m_commandTable.Reset(m_pRegister ? m_pRegister->m_pDocument : nullptr);
    return chosen;
}

// ---- The view ----------------------------------------------------------------------------

CFormViewBase::CFormViewBase(UINT nIDTemplate) : CStatusBarFormView(nIDTemplate), m_recordContext(this)
{
    m_bWantStatusBar = 1;
    m_nPaneIds[0] = IDS_FORM_KIND_PANE;
    m_nPanes = 1;
}

// Takes the hook off before the members are destroyed.
CFormViewBase::~CFormViewBase() { m_windowHook.HookWindow(nullptr); }

void CFormViewBase::ShowRecordOf(CRecordRegister* reg, CRecordIndex* index, DWORD record)
{
    // The test is made on the unsigned value, before the cast: 0xFFFFF passes as it is, while
    // 0x100000 and 0xFFFFFFFF both become kFormViewNoRecord.
    m_recordContext.SetRecord(reg, index, record > 0xFFFFF ? kFormViewNoRecord : LONG(record));
}

// Null until a register is set; callers have to test for it.
CFormList* CFormViewBase::GetFormList() const
{
    CRecordRegister* reg = m_recordContext.m_pRegister;
    return reg ? GetRegisterFormList(*reg, GetFormKind(), TRUE) : nullptr;
}

// Ids follow the position in names, so the third name gets firstId + 2. Whoever handles the
// command must look it up in the same array.
void CFormViewBase::FillRecentFormsMenuFrom(CMenuEx& menu, const CStringArray& names, UINT firstId)
{
    CFormList* forms = GetFormList();
    for (int i = 0; i < names.GetSize(); ++i) {
        // A "&" in a name is a character of the name.
        CString text = names[i];
        text.Replace("&", "&&");
        // The form's icon number picks the picture of the command it stands for.
        LONG icon = -1;
        if (forms)
            forms->m_pictures.Lookup(names[i], icon);
        // A missing, zero or negative icon number gives command 0, and the item is then added with
        // -1 for its picture.
        const UINT command = icon > 0 ? CommandIdForCode(UINT(icon)) : 0;
        menu.AppendCommand(MF_STRING, firstId + UINT(i), 0, text, -1, command ? int(command) : -1);
    }
}

int CFormViewBase::GetFormCount() const
{
    CFormList* list = GetFormList();
    return list ? list->GetCount() : 0;
}

// The name as the settings remember it. It may no longer be in the list; OnUpdate is what checks
// it and replaces it.
CString CFormViewBase::GetCurrentFormName() const
{
    CRecordRegister* reg = m_recordContext.m_pRegister;
    CDocSettings* settings = SettingsOf(reg);
    return settings ? settings->GetFormName(int(reg->m_nIndex), GetFormKind()) : CString();
}

void CFormViewBase::SetCurrentFormName(const char* name)
{
    CRecordRegister* reg = m_recordContext.m_pRegister;
    // Without settings the name is not remembered. A null name is stored as an empty one.
    if (CDocSettings* settings = SettingsOf(reg))
        settings->SetFormName(int(reg->m_nIndex), GetFormKind(), name ? name : "");
}

void CFormViewBase::RefreshParentCaption()
{
    if (auto* parent = dynamic_cast<CFormViewParent*>(GetParent()))
        parent->RefreshCaption();
}

void CFormViewBase::ActivateInFrame()
{
    if (!GetSafeHwnd())
        return;
    // Does nothing when the view is already the active one.
    if (CFrameWnd* frame = GetParentFrame(); frame && frame->GetActiveView() != this)
        frame->SetActiveView(this);
}

// Called from both OnInitialUpdate and OnUpdate, because a register set early can bring OnUpdate
// first. The work is done once.
void CFormViewBase::EnsureInitialised()
{
    if (!m_bFirstUpdate)
        return;
    // Cleared before UpdateData, so an OnUpdate reached from there does not start this again.
    m_bFirstUpdate = FALSE;
    if (!m_windowHook.IsHooked() && GetSafeHwnd())
        m_windowHook.HookWindow(this);
    if (GetSafeHwnd())
        UpdateData(FALSE);
}

void CFormViewBase::OnInitialUpdate()
{
    EnsureInitialised();
    OnUpdate(nullptr, 0, nullptr);
}

void CFormViewBase::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    EnsureInitialised();
    // The Form menu's forms are listed afresh each time the menu opens, so there is no
    // cached menu to discard whatever the hint.
    if (CRecordRegister* reg = m_recordContext.m_pRegister) {
        const int kind = GetFormKind();
        CFormList* list = GetFormList();
        // The record type's forms as the list knows them (its field table unless told otherwise).
        const CRecordTypeForms* forms =
            list && list->m_pRecordForms ? list->m_pRecordForms : static_cast<const CRecordTypeForms*>(reg->m_pFieldTable);
        const CString defaultName = forms ? forms->GetDefaultFormLabel(kind) : CString();
        // An empty list is refreshed and the default form remembered. The count is asked again
        // below, since the refresh may have filled the list.
        if (list && list->GetCount() == 0) {
            list->Refresh();
            SetCurrentFormName(defaultName);
        }
        CString name;
        if (list && list->GetCount() > 0) {
            CString text;
            name = GetCurrentFormName();
            bool replaced = false;
            // For example, when neither the remembered "Letter" nor the default "Standard" is in
            // the list, the first entry the map gives is taken. That is map order, not the sorted
            // order of the menu.
            if (!list->Lookup(name, text)) {
                replaced = true;
                name = defaultName;
                if (!list->Lookup(name, text)) {
                    POSITION pos = list->m_settings.GetStartPosition();
                    // Emptied first, so that a name already found missing is not kept if the map
                    // gives no entry.
                    name.Empty();
                    if (pos)
                        list->m_settings.GetNextAssoc(pos, name, text);
                }
            }
            // Written back only when the name was replaced; a remembered name that is still in the
            // list is left alone.
            if (replaced)
                SetCurrentFormName(name);
        }
        if (!name.IsEmpty()) {
            m_strFormName = name;
            ShowForm(GetCurrentFormName());
        } else {
            // An empty name tells the view that there is no form to show.
            ShowForm("");
        }
        RefreshParentCaption();
    }
    CStatusBarFormView::OnUpdate(pSender, lHint, pHint);
}

BOOL CFormViewBase::PreCreateWindow(CREATESTRUCT& cs)
{
    // Takes away both the plain border and the sunken edge.
    cs.style &= ~WS_BORDER;
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    return TRUE;
}

void CFormViewBase::DoDataExchange(CDataExchange* pDX)
{
    CStatusBarFormView::DoDataExchange(pDX);
    // The data exchange may run before the status bar has a window; the pane is then left alone.
    if (m_wndStatusBar.GetSafeHwnd())
        m_wndStatusBar.SetText("", 0, SBT_NOBORDERS);
}

// The message text is the record's name, or empty when no valid record is shown.
void CFormViewBase::OnRecordChanged() { SetMessageText(m_recordContext.GetRecordName()); }

void CFormViewBase::AddContextMenuItems(CMenu*, CRecordCommandMap*) { }

BOOL CFormViewBase::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The record context comes first, so a command handled by the menu table, the record or the
    // type does not reach the view's own commands below.
    if (m_recordContext.OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (nID == ID_FORM_PROPERTIES) {
        // The command object lives just for this call. The same route serves updating the menu
        // item and carrying the command out, with nCode telling them apart.
        CFormPropertiesCommand command(this, nID);
        return DispatchCommandObject(this, &command, nCode, pExtra, pHandlerInfo);
    }
    if (nID == ID_FORM_EXPORT_DISPLAYED) {
        CExportFormCommand command(this, nID);
        return DispatchCommandObject(this, &command, nCode, pExtra, pHandlerInfo);
    }
    // The forms the Form menu lists: choosing one shows it.
    if (nID >= ID_FORM_MENU_FIRST && nID <= ID_FORM_MENU_LAST && !IsFormDesignMode()) {
        const CString name = FormNameForMenuId(GetFormList(), nID);
        // An id past the last form gives an empty name and goes on to the base class.
        if (!name.IsEmpty()) {
            if (nCode == CN_UPDATE_COMMAND_UI && pExtra) {
                static_cast<CCmdUI*>(pExtra)->Enable(TRUE);
                return TRUE;
            }
            if (nCode == CN_COMMAND && !pHandlerInfo) {
                // The name must be stored before OnUpdate, which reads it back to decide what to
                // show.
                SetCurrentFormName(name);
                OnUpdate(nullptr, 1, nullptr);
                return TRUE;
            }
            // With pHandlerInfo set, the caller only asks whether there is a handler: the answer
            // is yes and nothing is carried out.
            return pHandlerInfo != nullptr;
        }
    }
    return CStatusBarFormView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---- Commands ----------------------------------------------------------------------------

CFormViewCommand::CFormViewCommand(CFormViewBase* view, UINT nID) : CCommandObject(view, nID), m_pView(view) { }

// Needs a valid record and at least one form, besides what the base class asks.
BOOL CFormViewCommand::IsEnabled()
{
    return CCommandObject::IsEnabled() && m_pView && m_pView->m_recordContext.IsRecordValid() &&
           m_pView->GetFormCount() > 0;
}

void CFormViewCommand::UpdateCommandUI(CCmdUI* pCmdUI)
{
    CCommandObject::UpdateCommandUI(pCmdUI);
    // The update of this one item serves as the sign that the Form menu is opening, and the listed
    // forms are rebuilt then. Items that open a submenu are passed over.
    if (m_nID == ID_FORM_SAVE_AS && pCmdUI && pCmdUI->m_pMenu && !pCmdUI->m_pSubMenu && m_pView)
        RebuildFormMenu(pCmdUI->m_pMenu, m_pView->GetFormList(), m_pView->GetCurrentFormName());
}

CFormPropertiesCommand::CFormPropertiesCommand(CFormViewBase* view, UINT nID, DWORD flags)
    : CFormViewCommand(view, nID), m_nFlags(flags)
{
}

BOOL CFormPropertiesCommand::IsEnabled()
{
    // Kind 2, the number CHtmlFormWnd also passes, has no properties command. The base test comes
    // first and covers a null m_pView.
    return CFormViewCommand::IsEnabled() && m_pView->GetFormKind() != 2;
}

void CFormPropertiesCommand::Execute()
{
    CFormList* list = m_pView->GetFormList();
    if (!list)
        return;
    // A confirmed change marks the document modified through the list's own step.
    list->EditItem(m_pView->m_strFormName, nullptr, m_pView->m_recordContext.m_pRegister, m_nFlags);
    m_pView->OnUpdate(nullptr, 0, nullptr);
}

CExportFormCommand::CExportFormCommand(CFormViewBase* view, UINT nID) : CCommandObject(view, nID), m_pView(view) { }

// Unlike the commands derived from CFormViewCommand, this one needs neither a valid record nor a
// form in the list; Execute checks for the register itself.
BOOL CExportFormCommand::IsEnabled() { return CCommandObject::IsEnabled() && !IsFormDesignMode(); }

void CExportFormCommand::Execute()
{
    if (!m_pView || !m_pView->m_recordContext.m_pRegister)
        return;
    ExportDisplayedForm(*m_pView->m_recordContext.m_pRegister, m_pView->GetFormKind(), m_pView->GetCurrentFormName());
}

// ---- The Form menu -----------------------------------------------------------------------

int InsertFormMenuItems(CMenu* menu, UINT beforeId, CFormList* list, const char* current)
{
    if (!menu)
        return 0;
    // Sorted the same way as in FormNameForMenuId, so that index i here and the id chosen later
    // mean the same form.
    const std::vector<CString> names = SortedFormNames(list);
    const CString checked(current ? current : "");
    // A "&" in a form's name is a character of the name, not a mnemonic.
    auto menuText = [](const CString& text) {
        CString shown = text;
        shown.Replace("&", "&&");
        return shown;
    };
    // The group of a name "group - name"; empty for a name without one.
    auto groupOf = [](const CString& name) {
        // For "Letters - Thanks" the dash is found at 7: the group is "Letters", and the submenu
        // shows the text from 7 + 3 = 10, "Thanks". A name that begins with " - " has no group.
        const int dash = name.Find(" - ");
        return dash > 0 ? name.Left(dash) : CString();
    };
    int inserted = 0;
    for (std::size_t i = 0; i < names.size();) {
        const CString group = groupOf(names[i]);
        // Names sharing a group sort next to each other: a record type may have a hundred
        // forms and more, which as one list would not fit on the screen.
        std::size_t end = i + 1;
        while (!group.IsEmpty() && end < names.size() && groupOf(names[end]) == group)
            ++end;
        // A group with a single form gets no submenu; the form is listed under its full name.
        if (end - i < 2) {
            // Ids count through the whole list, submenus included. With "Cards - A", "Cards - B"
            // and "List", the submenu holds the first id and the next, "List" gets the first id +
            // 2, and 3 is returned.
            const UINT id = ID_FORM_MENU_FIRST + UINT(i);
            menu->InsertMenu(beforeId, MF_BYCOMMAND | MF_STRING | (names[i] == checked ? MF_CHECKED : 0), id,
                             menuText(names[i]));
            ++inserted;
            ++i;
            continue;
        }
        CMenu sub;
        sub.CreatePopupMenu();
        for (std::size_t k = i; k < end; ++k)
            sub.AppendMenu(MF_STRING | (names[k] == checked ? MF_CHECKED : 0), ID_FORM_MENU_FIRST + UINT(k),
                           menuText(names[k].Mid(group.GetLength() + 3)));
        // Detach hands the submenu over to the menu, which destroys it with itself. Without it,
        // the destructor of sub would destroy the submenu at the end of this pass.
        menu->InsertMenu(beforeId, MF_BYCOMMAND | MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(sub.Detach()),
                         menuText(group));
        inserted += int(end - i);
        i = end;
    }
    // Sets the forms apart from the item at beforeId; with no forms there is no second separator.
    if (inserted > 0)
        menu->InsertMenu(beforeId, MF_BYCOMMAND | MF_SEPARATOR, 0, nullptr);
    return inserted;
}

void RebuildFormMenu(CMenu* menu, CFormList* list, const char* current)
{
    // The Organise item is what marks the menu as the Form menu; other menus are left untouched.
    if (!menu || FindMenuItem(menu, ID_FORM_ORGANISE) < 0)
        return;
    int separator = -1;
    // A separator has the id 0 and a submenu -1, so the first 0 found is the separator above the
    // forms.
    for (int i = 0; i < menu->GetMenuItemCount() && separator < 0; ++i)
        if (menu->GetMenuItemID(i) == 0)
            separator = i;
    if (separator < 0)
        return;
    // What stands between the separator and the New item comes from the last rebuild. The position
    // stays the same because the items below move up after each deletion, and DeleteMenu also
    // destroys the submenu of a group.
    while (separator + 1 < menu->GetMenuItemCount() && menu->GetMenuItemID(separator + 1) != ID_FORM_NEW)
        menu->DeleteMenu(UINT(separator + 1), MF_BYPOSITION);
    if (FindMenuItem(menu, ID_FORM_NEW) >= 0)
        InsertFormMenuItems(menu, ID_FORM_NEW, list, current);
}

CString FormNameForMenuId(CFormList* list, UINT id)
{
    // Checked before the subtraction, which is unsigned and would wrap round for an id below the
    // first.
    if (id < ID_FORM_MENU_FIRST || id > ID_FORM_MENU_LAST)
        return CString();
    const std::vector<CString> names = SortedFormNames(list);
    const std::size_t at = id - ID_FORM_MENU_FIRST;
    // The id is a position in the list as it is now, so the choice must be read before forms are
    // added, renamed or removed.
    return at < names.size() ? names[at] : CString();
}
