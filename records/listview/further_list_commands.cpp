#include "records/listview/further_list_commands.h"

#include "core/text/compact_list.h"
#include "core/text/value_text.h"
#include "database/document/database_doc.h"
#include "database/document/doc_settings.h"
#include "database/document/field_names_dlg.h"
#include "database/document/register_parts.h"
#include "platform/menus/menu.h"
#include "records/common/record_forms_organiser.h"
#include "records/common/record_output.h"
#include "records/common/record_scope.h"
#include "records/listview/record_list_commands.h"
#include "records/listview/record_list_view.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "ui/commands/menu_ex.h"

namespace {

// The settings list's elements when it decodes to exactly count elements beginning with
// the version letter.
BOOL DecodeSettings(const char* settings, const char* version, int count, CStringArray& elements)
{
    if (!settings || !*settings || !DecodeStringList(settings, elements, count + 1))
        return FALSE;
    return elements.GetSize() == count && elements[0] == version;
}

CDocSettings* SettingsOf(const CRecordListView* view)
{
    auto* doc = view->m_pRegister ? dynamic_cast<CDatabaseDoc*>(view->m_pRegister->m_pDocument) : nullptr;
    return doc ? doc->GetSettings() : nullptr;
}

CRecordTypeItemList* ListOf(const CRecordListView* view, int list)
{
    return view->m_pRegister ? &CRegisterItemLists::Of(*view->m_pRegister).GetList(list) : nullptr;
}

// The organiser of one of the record type's item lists, with the layout the remembered
// settings name selected. Greyed while the list's kind has no organiser.
class COrganiseListCommand : public CListViewCommand {
public:
    enum Remembered { kNone, kReport, kExport, kImport };
    COrganiseListCommand(CRecordListView* view, UINT id, int list, Remembered remembered, BOOL needsRow,
                         BOOL needsItems)
        : CListViewCommand(view, id), m_nList(list), m_remembered(remembered), m_bNeedsRow(needsRow),
          m_bNeedsItems(needsItems)
    {
    }
    BOOL IsEnabled() override
    {
        if (!CListViewCommand::IsEnabled() || (m_bNeedsRow && m_pView->GetCurrentRow() < 0))
            return FALSE;
        CRecordTypeItemList* list = ListOf(m_pView, m_nList);
        return list && (!m_bNeedsItems || list->GetCount() > 0) && list->HasEditor(m_pView->m_pRegister);
    }
    void Execute() override
    {
        CRecordTypeItemList* list = ListOf(m_pView, m_nList);
        if (!list)
            return;
        CString initial;
        const int position = int(m_pView->m_pRegister->m_nIndex);
        if (CDocSettings* settings = SettingsOf(m_pView)) {
            if (m_remembered == kReport)
                initial = GetReportLayoutSetting(settings->GetReportData(position));
            else if (m_remembered == kExport)
                initial = GetExportLayoutSetting(settings->GetExportData(position));
            else if (m_remembered == kImport)
                initial = GetImportLayoutSetting(settings->GetImportTextData(position));
        }
        list->RunEditor(m_pView->m_pRegister, nullptr, initial.IsEmpty() ? nullptr : initial.GetString());
    }

    int m_nList;
    Remembered m_remembered;
    BOOL m_bNeedsRow;
    BOOL m_bNeedsItems;
};

// The text export and the report printing over the list with the automatic scope.
class COutputCommand : public CListRowCommand {
public:
    COutputCommand(CRecordListView* view, UINT id) : CListRowCommand(view, id) { }
    void Execute() override
    {
        CRecordIndex* index = m_pView->GetActiveIndex();
        const LONG current = m_pView->GetSelectedRecord();
        if (m_nID == ID_TOOLS_PRINT_REPORT)
            PrintRecordReport(m_pView, index, current, CRecordScope::kAutomatic);
        else if (m_nID == ID_FORM_PRINT)
            PrintRecordForm(m_pView, index, current);
        else if (m_nID == ID_FORM_SAVE_AS)
            SaveRecordForm(m_pView, index, current);
        else
            ExportRecordsToText(m_pView, index, current, CRecordScope::kAutomatic);
    }
};

// New Form and Organise Forms: the organiser of the record type's forms that start-up
// installed; greyed without one.
class COrganiseFormsCommand : public CListViewCommand {
public:
    COrganiseFormsCommand(CRecordListView* view, UINT id) : CListViewCommand(view, id) { }
    BOOL IsEnabled() override
    {
        return CListViewCommand::IsEnabled() && m_pView->m_pRegister && HasRecordFormOrganiser();
    }
    void Execute() override { OrganiseRecordForms(m_pView, m_pView->m_pRegister, m_nID == ID_FORM_NEW); }
};

// The database's own names for the user fields of the list's record type.
class CFieldNamesCommand : public CListViewCommand {
public:
    CFieldNamesCommand(CRecordListView* view, UINT id) : CListViewCommand(view, id) { }
    BOOL IsEnabled() override { return HasRenamableFields(m_pView->m_pRegister); }
    void Execute() override { EditRegisterFieldNames(m_pView->m_pRegister, m_pView); }
};

} // namespace

CString GetReportLayoutSetting(const char* settings)
{
    // "a", the layout, the title, the page numbers and the date and time flags.
    CStringArray elements;
    return DecodeSettings(settings, "a", 5, elements) ? elements[1] : CString();
}

CString GetExportLayoutSetting(const char* settings)
{
    // "a", the layout, the file name and the clipboard flag.
    CStringArray elements;
    int flag = 0;
    return DecodeSettings(settings, "a", 4, elements) && TextToTriState(elements[3], &flag) ? elements[1] : CString();
}

CString GetImportLayoutSetting(const char* settings)
{
    // "b", the settings shared by every import, the layout.
    CStringArray elements;
    return DecodeSettings(settings, "b", 3, elements) ? elements[2] : CString();
}

std::unique_ptr<CCommandObject> MakeFurtherListCommand(CRecordListView* view, UINT id)
{
    using L = CRegisterItemLists;
    using C = COrganiseListCommand;
    switch (id) {
    // The form templates are the second set of form lists (the first set holds the forms).
    case ID_FORM_DOCUMENT_TEMPLATES:
        return std::make_unique<C>(view, id, L::SecondDocuments, C::kNone, FALSE, TRUE);
    case ID_FORM_TEXT_TEMPLATES:
        return std::make_unique<C>(view, id, L::SecondTexts, C::kNone, FALSE, TRUE);
    case ID_FORM_HTML_TEMPLATES:
        return std::make_unique<C>(view, id, L::SecondHtml, C::kNone, FALSE, TRUE);
    case ID_CONFIGURE_REPORT_LAYOUTS:
        return std::make_unique<C>(view, id, L::ReportLayouts, C::kReport, TRUE, FALSE);
    case ID_CONFIGURE_EXPORT_LAYOUTS:
        return std::make_unique<C>(view, id, L::ExportLayouts, C::kExport, FALSE, FALSE);
    case ID_CONFIGURE_IMPORT_LAYOUTS:
        return std::make_unique<C>(view, id, L::ImportLayouts, C::kImport, FALSE, FALSE);
    case ID_EXPORT_TEXT_FILE:
    case ID_TOOLS_PRINT_REPORT:
    case ID_FORM_PRINT:
    case ID_FORM_SAVE_AS:
        return std::make_unique<COutputCommand>(view, id);
    case ID_CONFIGURE_FIELD_NAMES:
        return std::make_unique<CFieldNamesCommand>(view, id);
    case ID_FORM_NEW:
    case ID_FORM_ORGANISE:
        return std::make_unique<COrganiseFormsCommand>(view, id);
    default:
        return nullptr;
    }
}

BOOL IsFurtherListCommand(UINT id)
{
    switch (id) {
    case ID_FORM_DOCUMENT_TEMPLATES:
    case ID_FORM_TEXT_TEMPLATES:
    case ID_FORM_HTML_TEMPLATES:
    case ID_CONFIGURE_REPORT_LAYOUTS:
    case ID_CONFIGURE_EXPORT_LAYOUTS:
    case ID_CONFIGURE_IMPORT_LAYOUTS:
    case ID_EXPORT_TEXT_FILE:
    case ID_TOOLS_PRINT_REPORT:
    case ID_FORM_PRINT:
    case ID_FORM_SAVE_AS:
    case ID_CONFIGURE_FIELD_NAMES:
    case ID_FORM_NEW:
    case ID_FORM_ORGANISE:
        return TRUE;
    default:
        return FALSE;
    }
}

void RebuildToolsMenu(CRecordListView* view, CMenu* menu)
{
    if (!view || !menu)
        return;
    int cut = -1;
    for (int i = 0; i < menu->GetMenuItemCount() && cut < 0; ++i)
        if (menu->GetMenuItemID(i) == 0)
            cut = i + 1;
    if (cut < 0)
        return;
    // The last item, a popup, stays last (its object and handle stay together, so the
    // program's owner-drawn menus keep drawing it); in it everything from its first
    // separator on goes. The record's reports go in between.
    const int last = menu->GetMenuItemCount() - 1;
    const int advancedAt = last >= cut && menu->GetMenuItemID(last) == UINT(-1) ? last : menu->GetMenuItemCount();
    CMenu* advanced = advancedAt <= last ? menu->GetSubMenu(advancedAt) : nullptr;
    if (advanced)
        for (int i = 0; i < advanced->GetMenuItemCount(); ++i)
            if (advanced->GetMenuItemID(i) == 0) {
                while (advanced->GetMenuItemCount() > i)
                    DeleteMenuItemAt(*advanced, i);
                break;
            }
    for (int end = advancedAt; end > cut; --end)
        DeleteMenuItemAt(*menu, cut);
    CRecordRegister* reg = view->m_pRegister;
    view->m_commandMap.Reset(reg ? reg->m_pDocument : nullptr);
    CMenu entries, advancedEntries;
    entries.CreatePopupMenu();
    advancedEntries.CreatePopupMenu();
    if (reg) {
        const LONG n = view->GetSelectedRecord();
        CRecord* record =
            n >= 0 && DWORD(n) < DWORD(CRecordListView::kNoRecord) && reg->IsAllocated(n) ? reg->GetRecord(n) : nullptr;
        CRecord* source = record ? record : reg->m_pPrototype;
        if (source)
            source->AppendReportMenuCommands(entries, advancedEntries, &view->m_commandMap);
    }
    int at = cut + InsertMenuItemsFrom(*menu, cut, entries);
    if (!advanced)
        return;
    InsertMenuItemsFrom(*advanced, advanced->GetMenuItemCount(), advancedEntries);
    if (at > 0 && menu->GetMenuItemID(at - 1) != 0)
        InsertMenuItemAt(*menu, at++, MF_SEPARATOR, 0, nullptr);
    menu->EnableMenuItem(UINT(at), MF_BYPOSITION | (advanced->GetMenuItemCount() == 0 ? MF_GRAYED : MF_ENABLED));
    // "Advanced" shows the picture of the record type's further reports.
    if (IsMenuEx(menu)) {
        auto* ex = static_cast<CMenuEx*>(menu);
        const int own = ex->IndexOfShownPosition(at);
        if (own >= 0)
            ex->SetItemIconCommand(UINT(own), MF_BYPOSITION, int(ID_TOOLS_ADVANCED_IMAGE));
    }
}
