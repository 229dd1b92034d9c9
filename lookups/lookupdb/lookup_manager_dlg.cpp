#include "lookups/lookupdb/lookup_manager_dlg.h"

#include "records/common/bulk_edit_dialogs.h"

#include "core/desktop/shared_drawing.h"
#include "database/document/database_doc.h"
#include "database/search/find_dlg.h"
#include "database/search/record_search.h"
#include "database/document/register_parts.h"
#include "lookups/lookupdb/lookup_data_doc.h"
#include "lookups/lookupdb/lookup_records.h"
#include "lookups/lookupdb/selector_list.h"
#include "controls/value_list_dlg.h"
#include "platform/base/system.h"
#include "platform/dialogs/ddx.h"
#include "platform/windows/cursor.h"
#include "platform/windows/messages.h"
#include "records/common/bulk_edit_dialogs.h"
#include "store/changes/record_entry_window.h"
#include "store/fields/field_table.h"
#include "store/fields/field_value.h"
#include "store/indexes/index_definition.h"
#include "store/indexes/record_index.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "ui/commands/command_menu_items.h"
#include "ui/commands/command_object.h"
#include "ui/commands/menu_ex.h"
#include "ui/messages/message_functions.h"
#include "ui/messages/progress_wnd.h"
#include "values/terms_service.h"
#include "values/text/text_utilities.h"

#include <memory>

namespace {

constexpr LONG kNone = 0x100000;
constexpr COLORREF kDefaultRecordColour = 0x0000FF;
constexpr COLORREF kUserRecordColour = 0xFF0000;
constexpr UINT kButtonBitmap = 1351;
constexpr int kButtonImage = 1024;

// A command of the dialog: the menus, the buttons and the update pass ask the same test.
class CLookupManagerCommand : public CCommandObject {
public:
    CLookupManagerCommand(CLookupDataManagerDlg* dialog, UINT id) : CCommandObject(dialog, id), m_pDialog(dialog) { }
    BOOL IsEnabled() override { return CCommandObject::IsEnabled() && m_pDialog->IsCommandEnabled(m_nID); }
    void Execute() override { m_pDialog->ExecuteCommand(m_nID); }
    CLookupDataManagerDlg* m_pDialog;
};

constexpr UINT kCommandIds[] = {
    IDC_LOOKUP_ADD_BUTTON,
    IDC_LOOKUP_ADVANCED_BUTTON,
    IDC_LOOKUP_FIELD_LISTS_BUTTON,
    ID_LOOKUP_NEW,
    ID_LOOKUP_DUPLICATE,
    ID_LOOKUP_ADD_STANDARD,
    IDC_LOOKUP_UPDATE,
    IDC_LOOKUP_DELETE,
    ID_LOOKUP_DELETE_ALL,
    IDC_LOOKUP_FIND,
    IDC_LOOKUP_FIND_NEXT,
    ID_LOOKUP_IMPORT_TEXT,
    ID_LOOKUP_IMPORT_LAYOUTS,
    ID_LOOKUP_FIND_REPLACE,
    ID_LOOKUP_CHANGE_CASE,
    ID_LOOKUP_TRANSFER_FIELD,
    ID_LOOKUP_SELECTOR_LIST,
    ID_LOOKUP_SET_DEFAULT,
    ID_LOOKUP_SET_NO_DEFAULT,
};

BOOL IsUserDefined(CRecord* record)
{
    const CFieldValue* flag = record ? record->PeekField(kLookupUserDefinedField) : nullptr;
    return flag && flag->IsSet() && flag->GetValueWord() != 0;
}

} // namespace

// --- The record list.

COLORREF LookupRecordTextColour(CLookupDataDoc& doc, LONG n, COLORREF normal)
{
    if (n < 0 || n >= kNone)
        return normal;
    if (doc.GetDefaultRecord() == DWORD(n))
        return kDefaultRecordColour;
    if (IsUserDefined(doc.m_register.GetRecord(n)))
        return kUserRecordColour;
    return normal;
}

void CLookupRecordListWnd::DrawCell(CDC* pDC, const CRect& rect, BOOL selected, COLORREF textColour,
                                    COLORREF backColour, int row, int column, int format)
{
    if (m_pDoc && m_pIndex && row >= 0 && row < m_pIndex->GetCount())
        textColour = LookupRecordTextColour(*m_pDoc, LONG(m_pIndex->GetAt(row)), textColour);
    CRecordListWnd::DrawCell(pDC, rect, selected, textColour, backColour, row, column, format);
}

// --- The dialog.

CLookupDataManagerDlg::CLookupDataManagerDlg(CDatabaseDoc* context, UINT templateId, CWnd* parent)
    : CMyDialog(templateId, parent), m_pContext(context)
{
    RegisterListWnd(&m_list, IDC_LOOKUP_LIST);
    for (UINT id : kCommandIds) {
        MapCommand(id, [this, id] {
            CLookupManagerCommand command(this, id);
            RunCommand(command);
        });
        MapUpdateCommandUI(id, [this, id](CCmdUI* ui) {
            CLookupManagerCommand command(this, id);
            UpdateCommandUI(command, ui);
        });
    }
    MapCommandRange(IDC_LOOKUP_VALUE_LIST_FIRST, IDC_LOOKUP_VALUE_LIST_LAST, [this](UINT id) {
        CLookupManagerCommand command(this, id);
        RunCommand(command);
    });
    MapUpdateCommandUIRange(IDC_LOOKUP_VALUE_LIST_FIRST, IDC_LOOKUP_VALUE_LIST_LAST, [this](CCmdUI* ui) {
        CLookupManagerCommand command(this, ui->m_nID);
        UpdateCommandUI(command, ui);
    });
}

CLookupDataManagerDlg::~CLookupDataManagerDlg() = default;

void CLookupDataManagerDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LOOKUP_SORT, m_sortCombo);
    DDX_ControlButton(pDX, IDC_LOOKUP_ADVANCED_BUTTON, m_advancedButton);
    DDX_ControlButton(pDX, IDC_LOOKUP_ADD_BUTTON, m_addButton);
    m_advancedButton.SetImagePlacement(0);
    m_advancedButton.SetBitmap(kButtonBitmap, 0xFF00FF, 16, 15, kButtonImage, kButtonImage);
    m_addButton.SetImagePlacement(0);
    m_addButton.SetBitmap(kButtonBitmap, 0xFF00FF, 16, 15, kButtonImage, kButtonImage);
    if (m_bHasValueLists && GetDlgItem(IDC_LOOKUP_FIELD_LISTS_BUTTON)) {
        DDX_ControlButton(pDX, IDC_LOOKUP_FIELD_LISTS_BUTTON, m_fieldListsButton);
        m_fieldListsButton.SetImagePlacement(0);
        m_fieldListsButton.SetBitmap(kButtonBitmap, 0xFF00FF, 16, 15, kButtonImage, kButtonImage);
    }
}

BOOL CLookupDataManagerDlg::OnInitDialog()
{
    CMyDialog::OnInitDialog();
    // The Edit Field Lists button belongs to the databases that keep value lists.
    if (!m_bHasValueLists)
        if (CWnd* button = GetDlgItem(IDC_LOOKUP_FIELD_LISTS_BUTTON))
            button->ShowWindow(SW_HIDE);
    if (m_pDoc) {
        CWaitCursor wait;
        m_pDoc->CollectUsedValues();
    }
    m_list.m_pDoc = m_pDoc;
    int preferred = -1;
    if (m_pRegister) {
        for (const auto& owned : m_pRegister->m_indexes) {
            CRecordIndex* index = owned.get();
            if (!index->m_bStandard || index->m_strDescription.IsEmpty())
                continue;
            const int at = m_sortCombo.AddItem(index->m_strDescription, -1);
            m_sortCombo.SetItemData(at, reinterpret_cast<DWORD_PTR>(index));
            const CIndexSortOrder& order = index->GetSortOrder();
            if (m_pDoc && order.GetKeyCount() > 0 && order.GetKeyField(0) == m_pDoc->m_nDefaultIndexField)
                preferred = at;
        }
    }
    // The combo sorts its items: find the preferred index again by its data.
    if (preferred >= 0) {
        CRecordIndex* wanted = nullptr;
        for (const auto& owned : m_pRegister->m_indexes) {
            const CIndexSortOrder& order = owned->GetSortOrder();
            if (owned->m_bStandard && !owned->m_strDescription.IsEmpty() && order.GetKeyCount() > 0 &&
                order.GetKeyField(0) == m_pDoc->m_nDefaultIndexField)
                wanted = owned.get();
        }
        preferred = -1;
        for (int i = 0; i < m_sortCombo.GetCount(); ++i)
            if (reinterpret_cast<CRecordIndex*>(m_sortCombo.GetItemData(i)) == wanted)
                preferred = i;
    }
    m_sortCombo.SetCurSel(preferred >= 0 ? preferred : 0);
    m_list.SetIndex(GetActiveIndex(), m_pDoc ? m_pDoc->m_strPlural.GetString() : "");
    m_list.Refresh(FALSE);
    m_bInitialising = FALSE;
    UpdateDetails();
    m_list.SetFocus();
    return FALSE;
}

CRecordIndex* CLookupDataManagerDlg::GetActiveIndex() const
{
    const int selected = m_sortCombo.GetSafeHwnd() ? m_sortCombo.GetCurSel() : -1;
    if (selected < 0)
        return nullptr;
    return reinterpret_cast<CRecordIndex*>(m_sortCombo.GetItemData(selected));
}

LONG CLookupDataManagerDlg::GetCurrentRecord() const
{
    return m_list.m_nSelectedRecord;
}

BOOL CLookupDataManagerDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_LOOKUP_SORT && HIWORD(wParam) == CBN_SELCHANGE) {
        OnSortChanged();
        return TRUE;
    }
    return CMyDialog::OnCommand(wParam, lParam);
}

BOOL CLookupDataManagerDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->idFrom == IDC_LOOKUP_LIST) {
        if (header->code == 1) {
            PostMessage(WM_COMMAND, IDC_LOOKUP_UPDATE, 0);
            return TRUE;
        }
        if (header->code == 2) {
            UpdateDetails();
            return TRUE;
        }
    }
    return CMyDialog::OnNotify(wParam, lParam, pResult);
}

void CLookupDataManagerDlg::OnSortChanged()
{
    if (m_bInitialising)
        return;
    const LONG current = GetCurrentRecord();
    m_list.SetIndex(GetActiveIndex(), m_pDoc ? m_pDoc->m_strPlural.GetString() : "");
    m_list.SelectRecord(current);
    m_list.Refresh(FALSE);
    m_bFindActive = FALSE;
    UpdateDetails();
}

void CLookupDataManagerDlg::UpdateDetails()
{
    CWnd* edit = GetDlgItem(IDC_LOOKUP_DETAILS);
    if (!edit || !m_pRegister || !m_pRegister->m_pFieldTable)
        return;
    CString text;
    const LONG n = GetCurrentRecord();
    CRecord* record = n >= 0 && n < kNone ? m_pRegister->GetRecord(n) : nullptr;
    if (record) {
        const CFieldIdList& fields = m_pRegister->m_pFieldTable->m_sortFields;
        for (int i = 0; i < fields.GetCount(); ++i) {
            const int id = fields.GetAt(i);
            const CString value = record->GetTextOr(id, "");
            if (value.IsEmpty())
                continue;
            if (!text.IsEmpty())
                text += "\r\n";
            text += m_pRegister->GetFieldName(id) + ": " + value;
        }
    }
    edit->SetWindowText(text);
}

void CLookupDataManagerDlg::Reshow()
{
    const LONG current = GetCurrentRecord();
    m_list.SetIndex(GetActiveIndex(), m_pDoc ? m_pDoc->m_strPlural.GetString() : "");
    m_list.SelectRecord(current);
    m_list.Refresh(FALSE);
    UpdateDetails();
}

// --- The menus.

CString CLookupDataManagerDlg::MenuText(UINT id)
{
    const CString singular = m_pDoc ? TitleCaseText(m_pDoc->m_strSingular) : CString();
    const CString plural = m_pDoc ? TitleCaseText(m_pDoc->m_strPlural) : CString();
    CString text;
    switch (id) {
    case ID_LOOKUP_NEW:
        text.Format("New %s...", singular.GetString());
        break;
    case ID_LOOKUP_DUPLICATE:
        text.Format("Duplicate Selected %s...", singular.GetString());
        break;
    case ID_LOOKUP_ADD_STANDARD:
        text.Format("Additional Standard %s...", plural.GetString());
        break;
    case ID_LOOKUP_IMPORT_TEXT:
        text = "Import Text File...";
        break;
    case ID_LOOKUP_IMPORT_LAYOUTS:
        text = "Text File Import Layouts...";
        break;
    case ID_LOOKUP_FIND_REPLACE:
        text = "Find+Replace...";
        break;
    case ID_LOOKUP_CHANGE_CASE:
        text = "Change Case...";
        break;
    case ID_LOOKUP_TRANSFER_FIELD:
        text = "Transfer Field...";
        break;
    case ID_LOOKUP_DELETE_ALL:
        text = "Delete All";
        break;
    case ID_LOOKUP_SELECTOR_LIST:
        text = "Configure Selector List...";
        break;
    case ID_LOOKUP_SET_DEFAULT: {
        CString name = "none";
        const DWORD n = m_pDoc ? m_pDoc->GetDefaultRecord() : DWORD(kNone);
        if (n != DWORD(kNone) && m_pRegister)
            m_pRegister->GetRecordName(name, LONG(n));
        text.Format("Set Displayed Record As Default (Currently: %s)", name.GetString());
        break;
    }
    case ID_LOOKUP_SET_NO_DEFAULT:
        text = "Set No Default";
        break;
    default:
        if (id >= IDC_LOOKUP_VALUE_LIST_FIRST && id <= IDC_LOOKUP_VALUE_LIST_LAST && m_pDoc && m_pRegister) {
            const int position = int(id - IDC_LOOKUP_VALUE_LIST_FIRST);
            if (position < m_pDoc->m_valueListFields.GetCount())
                text = m_pRegister->GetFieldName(m_pDoc->m_valueListFields.GetAt(position));
        }
        break;
    }
    return text;
}

void CLookupDataManagerDlg::BuildMenu(UINT buttonId, CPopupMenuEx& menu)
{
    auto add = [&](UINT id) { AppendCommandMenuItem(&menu, id, -1, -1, this, MenuText(id)); };
    switch (buttonId) {
    case IDC_LOOKUP_ADD_BUTTON:
        for (UINT id : {ID_LOOKUP_NEW, ID_LOOKUP_DUPLICATE, ID_LOOKUP_ADD_STANDARD})
            add(id);
        break;
    case IDC_LOOKUP_ADVANCED_BUTTON:
        for (UINT id : {ID_LOOKUP_IMPORT_TEXT, ID_LOOKUP_IMPORT_LAYOUTS, ID_LOOKUP_FIND_REPLACE, ID_LOOKUP_CHANGE_CASE,
                        ID_LOOKUP_TRANSFER_FIELD, ID_LOOKUP_DELETE_ALL, ID_LOOKUP_SELECTOR_LIST})
            add(id);
        if (m_bHasDefaultRecord) {
            menu.AppendSeparator();
            add(ID_LOOKUP_SET_DEFAULT);
            add(ID_LOOKUP_SET_NO_DEFAULT);
        }
        break;
    case IDC_LOOKUP_FIELD_LISTS_BUTTON:
        if (m_pDoc)
            for (int i = 0; i < m_pDoc->m_valueListFields.GetCount() &&
                 IDC_LOOKUP_VALUE_LIST_FIRST + UINT(i) <= IDC_LOOKUP_VALUE_LIST_LAST;
                 ++i)
                add(IDC_LOOKUP_VALUE_LIST_FIRST + UINT(i));
        break;
    default:
        break;
    }
}

void CLookupDataManagerDlg::ShowMenu(UINT buttonId)
{
    CPopupMenuEx menu;
    BuildMenu(buttonId, menu);
    CWnd* button = GetDlgItem(int(buttonId));
    if (!button || menu.m_items.empty())
        return;
    CRect rect;
    button->GetWindowRect(&rect);
    menu.m_bRelative = FALSE;
    menu.SetPosition(this, rect.right, rect.top, UINT(GetMouseKeyFlags()));
    const UINT chosen = menu.Track(TPM_RETURNCMD);
    if (chosen != 0)
        SendMessage(WM_COMMAND, chosen, 0);
}

// --- The commands.

BOOL CLookupDataManagerDlg::IsCommandEnabled(UINT id)
{
    const BOOL selected = GetCurrentRecord() != kNone && GetCurrentRecord() >= 0;
    switch (id) {
    case IDC_LOOKUP_ADD_BUTTON:
    case IDC_LOOKUP_ADVANCED_BUTTON:
    case ID_LOOKUP_NEW:
    case ID_LOOKUP_ADD_STANDARD:
    case ID_LOOKUP_IMPORT_TEXT:
        return TRUE;
    case IDC_LOOKUP_FIELD_LISTS_BUTTON:
        return m_bHasValueLists;
    case ID_LOOKUP_DUPLICATE:
    case IDC_LOOKUP_UPDATE:
    case IDC_LOOKUP_DELETE:
    case ID_LOOKUP_DELETE_ALL:
    case IDC_LOOKUP_FIND:
    case ID_LOOKUP_IMPORT_LAYOUTS:
    case ID_LOOKUP_FIND_REPLACE:
    case ID_LOOKUP_CHANGE_CASE:
    case ID_LOOKUP_TRANSFER_FIELD:
    case ID_LOOKUP_SELECTOR_LIST:
    case ID_LOOKUP_SET_DEFAULT:
        return selected;
    case IDC_LOOKUP_FIND_NEXT:
        return selected && m_bFindActive;
    case ID_LOOKUP_SET_NO_DEFAULT:
        return m_pDoc && m_pDoc->GetDefaultRecord() != DWORD(kNone);
    default:
        if (id >= IDC_LOOKUP_VALUE_LIST_FIRST && id <= IDC_LOOKUP_VALUE_LIST_LAST)
            return m_bHasValueLists && m_pDoc &&
                int(id - IDC_LOOKUP_VALUE_LIST_FIRST) < m_pDoc->m_valueListFields.GetCount();
        return FALSE;
    }
}

void CLookupDataManagerDlg::ExecuteCommand(UINT id)
{
    if (!m_pDoc || !m_pRegister)
        return;
    switch (id) {
    case IDC_LOOKUP_ADD_BUTTON:
    case IDC_LOOKUP_ADVANCED_BUTTON:
    case IDC_LOOKUP_FIELD_LISTS_BUTTON:
        ShowMenu(id);
        break;
    case ID_LOOKUP_NEW:
        NewRecord(FALSE);
        break;
    case ID_LOOKUP_DUPLICATE:
        NewRecord(TRUE);
        break;
    case IDC_LOOKUP_UPDATE:
        UpdateRecord();
        break;
    case IDC_LOOKUP_DELETE:
        DeleteRecord();
        break;
    case ID_LOOKUP_DELETE_ALL:
        DeleteAllRecords();
        break;
    case IDC_LOOKUP_FIND:
        Find(FALSE);
        break;
    case IDC_LOOKUP_FIND_NEXT:
        Find(TRUE);
        break;
    case ID_LOOKUP_ADD_STANDARD:
        AddStandardRecords();
        break;
    case ID_LOOKUP_SELECTOR_LIST:
        ConfigureSelectorList();
        break;
    case ID_LOOKUP_SET_DEFAULT:
        m_pDoc->SetDefaultRecord(DWORD(GetCurrentRecord()));
        m_pDoc->SetModifiedFlag(TRUE);
        m_list.Redraw(FALSE);
        UpdateDetails();
        break;
    case ID_LOOKUP_SET_NO_DEFAULT:
        m_pDoc->SetDefaultRecord(DWORD(kNone));
        m_pDoc->SetModifiedFlag(TRUE);
        m_list.Redraw(FALSE);
        UpdateDetails();
        break;
    case ID_LOOKUP_FIND_REPLACE:
    case ID_LOOKUP_CHANGE_CASE:
    case ID_LOOKUP_TRANSFER_FIELD:
        RunBulkEdit(id);
        break;
    case ID_LOOKUP_IMPORT_TEXT:
        ImportTextFile();
        break;
    case ID_LOOKUP_IMPORT_LAYOUTS:
        EditImportLayouts();
        break;
    default:
        if (id >= IDC_LOOKUP_VALUE_LIST_FIRST && id <= IDC_LOOKUP_VALUE_LIST_LAST)
            EditValueList(int(id - IDC_LOOKUP_VALUE_LIST_FIRST));
        break;
    }
}

namespace {
LookupTextImportRunner g_textImportRunner = nullptr;
} // namespace

void SetLookupTextImportRunner(LookupTextImportRunner runner) { g_textImportRunner = runner; }

void CLookupDataManagerDlg::ImportTextFile()
{
    if (!g_textImportRunner) {
        NotYetAvailable(ID_LOOKUP_IMPORT_TEXT);
        return;
    }
    g_textImportRunner(*m_pDoc, this);
    Reshow();
}

void CLookupDataManagerDlg::EditImportLayouts()
{
    CRecordTypeItemList& layouts = CRegisterItemLists::Of(*m_pRegister).GetList(CRegisterItemLists::ImportLayouts);
    CString selected;
    if (layouts.RunEditor(m_pRegister, &selected, nullptr))
        m_pDoc->SetModifiedFlag(TRUE);
}

void CLookupDataManagerDlg::NotYetAvailable(UINT id)
{
    CString name = MenuText(id);
    if (name.Right(3) == "...")
        name = name.Left(name.GetLength() - 3);
    InfoBox(nullptr, 0, "%s is not available yet in this version of the program.", name.GetString());
}

void CLookupDataManagerDlg::RunBulkEdit(UINT id)
{
    // Over the register's first index, from the current record, as the record lists do.
    CRecordIndex* index = m_pRegister->m_indexes.empty() ? nullptr : m_pRegister->m_indexes.front().get();
    if (!index)
        return;
    const LONG current = GetCurrentRecord();
    int changed = -2;
    if (id == ID_LOOKUP_FIND_REPLACE)
        changed = FindReplaceInList(this, index, current);
    else if (id == ID_LOOKUP_CHANGE_CASE)
        changed = ChangeCaseInList(this, index, current);
    else
        changed = TransferFieldInList(this, index, current);
    if (changed > 0)
        m_pDoc->SetModifiedFlag(TRUE);
    Reshow();
}

void CLookupDataManagerDlg::MoveTo(LONG position, LONG record)
{
    m_list.SelectRecord(record);
    m_list.SetCurrent(int(position));
    m_list.EnsureCurrentVisible(FALSE);
    m_list.Refresh(FALSE);
    UpdateDetails();
}

void CLookupDataManagerDlg::NewRecord(BOOL duplicate)
{
    CString caption;
    caption.Format("New %s", TitleCaseText(m_pDoc->m_strSingular).GetString());
    CRecord* source = nullptr;
    if (duplicate) {
        const LONG n = GetCurrentRecord();
        source = m_pRegister->GetRecord(n);
        if (!source)
            return;
        // The whole caption is title-cased again, the copied record's title with it: "New
        // Breed (based On Satin Marl)" ("(" does not start a word).
        caption = TitleCaseText(caption + " (based on " + source->GetTitle() + ")");
    }
    m_pDoc->BeginChanges(0);
    CString reason;
    CRecord* record = m_pRegister->AddRecord(source, nullptr, 0, &reason);
    if (!record) {
        if (duplicate)
            ErrorBoxCaption(nullptr, nullptr, "Unable to duplicate the %s: %s", m_pDoc->m_strSingular.GetString(),
                            reason.GetString());
        else
            ErrorBoxCaption(nullptr, nullptr, "Unable to add new %s: %s", m_pDoc->m_strSingular.GetString(),
                            reason.GetString());
        m_pDoc->CommitChanges(FALSE, nullptr);
        return;
    }
    m_pDoc->PrepareNewRecord(record);
    const LONG number = record->m_nRecordNumber;
    BOOL accepted = FALSE;
    auto* type = dynamic_cast<CLookupRecord*>(record);
    std::unique_ptr<CWnd> window(type ? type->CreateLookupEntryWindow(TRUE, 0, caption, this, m_pContext)
                                      : record->CreateEntryWindow(TRUE, 0, caption, this, 0));
    if (auto* entry = dynamic_cast<CRecordEntryWindow*>(window.get()))
        accepted = entry->RunEntry() != 0;
    window.reset();
    if (accepted)
        m_pDoc->NoteUserRecord(record);
    m_pRegister->FinishNewRecord(record, accepted);
    m_pDoc->CommitChanges(accepted, nullptr);
    if (accepted) {
        m_pDoc->SetModifiedFlag(TRUE);
        m_list.SelectRecord(number);
        m_list.Refresh(FALSE);
        UpdateDetails();
    }
}

void CLookupDataManagerDlg::UpdateRecord()
{
    const LONG n = GetCurrentRecord();
    if (n < 0 || n >= kNone)
        return;
    CString caption;
    caption.Format("%s Details", m_pDoc->m_strSingular.GetString());
    caption = TitleCaseText(caption);
    m_pDoc->BeginChanges(0);
    CRecord* record = m_pRegister->BeginRecordChange(n);
    if (!record) {
        m_pDoc->CommitChanges(FALSE, nullptr);
        return;
    }
    BOOL changed = FALSE;
    auto* type = dynamic_cast<CLookupRecord*>(record);
    std::unique_ptr<CWnd> window(type ? type->CreateLookupEntryWindow(FALSE, 0, caption, this, m_pContext)
                                      : record->CreateEntryWindow(FALSE, 0, caption, this, 0));
    if (auto* entry = dynamic_cast<CRecordEntryWindow*>(window.get()))
        changed = entry->RunEntry() != 0 && entry->IsEntryChanged();
    window.reset();
    if (changed)
        m_pDoc->NoteUserRecord(record);
    m_pRegister->EndRecordChange(record, changed);
    m_pDoc->CommitChanges(changed, nullptr);
    if (changed) {
        m_pDoc->SetModifiedFlag(TRUE);
        m_list.SelectRecord(n);
        m_list.Refresh(FALSE);
        UpdateDetails();
    }
}

void CLookupDataManagerDlg::DeleteRecord()
{
    const LONG n = GetCurrentRecord();
    CRecord* record = n >= 0 && n < kNone ? m_pRegister->GetRecord(n) : nullptr;
    if (!record)
        return;
    const CString title = record->GetTitle();
    const CString key =
        m_strDeletePromptKey.IsEmpty() ? CString("PromptConfirmDelete-") + m_pDoc->m_strSingular : m_strDeletePromptKey;
    if (!WarnYesNoCaption(key, nullptr, "Are you sure you want to remove the %s '%s' permanently?",
                          m_pDoc->m_strSingular.GetString(), title.GetString()))
        return;
    if (!m_pRegister->DeleteRecordByNumber(n, DWORD(kNone)))
        return;
    m_pDoc->SetModifiedFlag(TRUE);
    m_list.SelectRecord(kNone);
    m_list.Refresh(FALSE);
    UpdateDetails();
}

void CLookupDataManagerDlg::DeleteAllRecords()
{
    if (!WarnYesNoDefaultNoCaption(nullptr, nullptr, "Are you sure you want to delete all %s?",
                                   m_pDoc->m_strPlural.GetString()))
        return;
    m_pRegister->DeleteAllRecords();
    // Emptying the database is a change like any other: OK must save it.
    m_pDoc->SetModifiedFlag(TRUE);
    m_list.SelectRecord(kNone);
    m_list.Refresh(FALSE);
    UpdateDetails();
}

void CLookupDataManagerDlg::Find(BOOL next)
{
    CRecordIndex* index = GetActiveIndex();
    if (!index)
        return;
    LONG position = -1;
    if (next) {
        CRegisterSearches& searches = CRegisterSearches::Of(*m_pRegister);
        if (!searches.m_pLastSearchMatch) {
            m_bFindActive = FALSE;
            return;
        }
        position = FindNextInIndex(*index, searches.MakeFindCriteria(), GetCurrentRecord(), FALSE, FALSE);
        if (position < 0) {
            if (position != CRecordIndex::kSearchRefused)
                RefusalBeep();
            m_bFindActive = FALSE;
            return;
        }
    } else {
        // A lookup database is small: its search never asks whether to go on with a long one.
        const FindResult result = RunFindCommand(*m_pRegister, *index, GetCurrentRecord(), this, FALSE);
        if (result.outcome != FindResult::Found) {
            if (result.outcome != FindResult::Cancelled)
                m_bFindActive = FALSE;
            return;
        }
        position = result.position;
    }
    m_bFindActive = TRUE;
    MoveTo(position, LONG(index->GetAt(position)));
}

void CLookupDataManagerDlg::AddStandardRecords()
{
    CStandardRecordSet* set = m_pDoc->ChooseStandardRecordSet();
    if (!set || !set->ChooseOptions(m_pDoc))
        return;
    const LONG count = set->CountRows(m_pDoc);
    CProgressWnd progress;
    if (count > 500 || set->GetTotalRows() > 2000) {
        progress.Begin(this, 103, nullptr, "Adding records - please wait", count <= 1000 ? 8 : 92);
        m_pDoc->m_pProgress = &progress;
        m_pDoc->m_nDone = 0;
        m_pDoc->m_nTotal = count;
    }
    m_pDoc->m_bAddingStandardRecords = TRUE;
    m_pDoc->BeginChanges(0);
    BOOL added = FALSE;
    try {
        added = set->AddRecords(m_pDoc);
    } catch (...) {
        m_pDoc->CommitChanges(FALSE, nullptr);
        m_pDoc->m_bAddingStandardRecords = FALSE;
        m_pDoc->m_pProgress = nullptr;
        progress.End();
        throw;
    }
    m_pDoc->CommitChanges(added, nullptr);
    m_pDoc->m_bAddingStandardRecords = FALSE;
    m_pDoc->m_pProgress = nullptr;
    progress.End();
    if (added)
        m_pDoc->SetModifiedFlag(TRUE);
    m_list.EnsureCurrentVisible(FALSE);
    Reshow();
}

void CLookupDataManagerDlg::ConfigureSelectorList()
{
    std::unique_ptr<CSelectorListSheet> sheet(m_pDoc->CreateSelectorListSheet(this));
    if (!sheet)
        return;
    sheet->m_pDoc = m_pDoc;
    sheet->DoModal();
}

void CLookupDataManagerDlg::EditValueList(int position)
{
    if (position < 0 || position >= m_pDoc->m_valueListFields.GetCount())
        return;
    const int fieldId = m_pDoc->m_valueListFields.GetAt(position);
    CFieldListValuesDlg dlg(this);
    CString caption;
    caption.Format("Field List Values - %s", m_pRegister->GetFieldName(fieldId).GetString());
    dlg.m_strCaption = caption;
    dlg.m_strDatabaseWord = m_pDoc->m_strTitleSingular;
    const CStringArray kept = m_pDoc->GetValueList(fieldId);
    dlg.m_values.Copy(kept);
    m_pDoc->GetUsedValues(fieldId, dlg.m_existingValues, FALSE);
    if (dlg.DoModal() != IDOK)
        return;
    BOOL same = dlg.m_values.GetSize() == kept.GetSize();
    for (int i = 0; same && i < kept.GetSize(); ++i)
        same = dlg.m_values[i] == kept[i];
    if (same)
        return;
    m_pDoc->SetValueList(fieldId, dlg.m_values);
    m_pDoc->SetModifiedFlag(TRUE);
}
