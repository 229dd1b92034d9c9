/*
 * Keeps one record type's report layouts as names with settings strings and supplies what the
 * general list editor needs to organise them. The standard layouts come from the field table of
 * the owning register: FillDefaults finds the register and AddBuiltInItems copies in those whose
 * names are not taken yet. LoadNamedItem goes the other way and turns a stored string into an
 * item, as the print dialog does with the layout chosen.
 */
#include "reports/layouts/report_layout_list.h"

#include "lists/items/list_editor_dlg.h"
#include "lists/items/named_item_kind.h"
#include "reports/layouts/report_layout.h"
#include "store/fields/field_table.h"
#include "store/registers/record_register.h"
#include "values/terms_service.h"

IMPLEMENT_DYNAMIC(CReportLayoutList, CRecordTypeItemList)

namespace {

constexpr UINT kReportLayoutListEditorTemplate = 439;
constexpr UINT kReportLayoutListHashSize = 103;

// Given by address as a template argument to NamedItemKindSteps, so it must stay a function; the
// static keeps the returned reference valid between calls.
const CString& KindName()
{
    static const CString name = "Report Layout";
    return name;
}

// The organiser of the layouts is Configure > Report Layouts...: the text sends the user
// there.
const CString& Description()
{
    static const CString text =
        "A 'report layout' describes the columns of a printed report. You can control the width of each column, "
        "the column headings, and of course say what data is included.\r\n\r\nEach record type can have many report "
        "layouts associated with it.\r\n\r\nThe list of standard report layouts may be ~customised~ by selecting "
        "Report Layouts... from the Configure menu.";
    return text;
}

using ReportLayoutSteps = NamedItemKindSteps<CReportLayout, &KindName, &Description>;

// Points into the register's field table, which keeps ownership; null when there is no register or
// the register has no table.
const CRecordTypeForms::LayoutGroup* StandardLayoutsOf(const CRecordRegister* reg)
{
    return reg && reg->m_pFieldTable ? &reg->m_pFieldTable->GetReportLayouts() : nullptr;
}

// Adds behind the names already there, since the base class has put its own into the array first.
void AppendAll(CStringArray& to, const CStringArray& from)
{
    for (int i = 0; i < from.GetSize(); ++i)
        to.Add(from[i]);
}

} // namespace

CReportLayoutList::CReportLayoutList() : CRecordTypeItemList(kReportLayoutListHashSize)
{
    m_strKindName = KindName();
    m_strPluralName = "Report Layouts";
    m_strListDescription = Description();
    m_callbacks = ReportLayoutSteps::Table();
}

CReportLayoutList::~CReportLayoutList() = default;

// A context that is null or not a register falls back on the owner; with neither, the list stays
// as it is.
void CReportLayoutList::FillDefaults(CObject* context)
{
    auto* reg = dynamic_cast<CRecordRegister*>(context);
    if (!reg)
        reg = m_pOwner;
    if (reg)
        AddBuiltInItems(*reg);
}

void CReportLayoutList::AddBuiltInItems(CRecordRegister& reg)
{
    const CRecordTypeForms::LayoutGroup* standard = StandardLayoutsOf(&reg);
    if (!standard)
        return;
    POSITION position = standard->settings.GetStartPosition();
    while (position) {
        CString name, settings;
        standard->settings.GetNextAssoc(position, name, settings);
        CString stored;
        // A name already in the list is passed over, so a layout the user has changed survives and
        // a second call adds nothing.
        if (Lookup(name, stored))
            continue;
        // A standard layout that does not read is still listed under its name; the print
        // run says so when it is chosen.
        CReportLayout layout;
        // Parsed just for the item index, which Reset sets to 50 before reading starts, so SetAt
        // gets the right index even for a text that fails. The text is stored as supplied, not
        // written anew.
        layout.SetFromSettingsString(settings);
        SetAt(name, settings, layout.m_nPicture);
    }
}

void CReportLayoutList::GetFixedItemNames(CStringArray& names) const
{
    CRecordTypeItemList::GetFixedItemNames(names);
    if (const CRecordTypeForms::LayoutGroup* standard = StandardLayoutsOf(m_pOwner))
        AppendAll(names, standard->readOnlyNames);
}

void CReportLayoutList::GetReadOnlyItemNames(CStringArray& names) const
{
    CRecordTypeItemList::GetReadOnlyItemNames(names);
    if (const CRecordTypeForms::LayoutGroup* standard = StandardLayoutsOf(m_pOwner))
        AppendAll(names, standard->fixedNames);
}

CListEditorDlg* CReportLayoutList::CreateEditorDialog(CWnd* parent, CObject* context)
{
    auto* dialog =
        new CRecordTypeListEditorDlg(context ? context : m_pOwner, kReportLayoutListEditorTemplate, parent, 0);
    // The editor gets the class as a runtime class, which can create layouts because CReportLayout
    // is declared for dynamic creation.
    dialog->m_pItemClass = RUNTIME_CLASS(CReportLayout);
    dialog->m_strKindName = m_strKindName;
    dialog->m_strPluralName = m_strPluralName;
    dialog->m_strListDescription = m_strListDescription;
    dialog->m_strButtonNoun = "Layout";
    dialog->m_strCaptionFormat = ExpandedTerms("~Organise~ %s");
    return dialog;
}

BOOL LoadNamedItem(CNamedItem& item, const CMapStringToString& settings, const char* name)
{
    CString text;
    // A null or unknown name returns before the item is touched. With a text that does not read, a
    // layout is left partly filled, so the item is usable only after TRUE.
    if (!name || !settings.Lookup(name, text))
        return FALSE;
    return item.LoadFromString(text);
}
