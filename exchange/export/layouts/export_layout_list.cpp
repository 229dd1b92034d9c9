#include "exchange/export/layouts/export_layout_list.h"

#include "database/document/layout_list_factories.h"
#include "database/document/register_parts.h"
#include "exchange/export/layouts/export_layout.h"
#include "exchange/import/layouts/layout_list_editor.h"
#include "lists/items/named_item_kind.h"
#include "store/fields/field_table.h"
#include "store/registers/record_register.h"

#include <memory>

IMPLEMENT_DYNAMIC(CExportLayoutList, CRecordTypeItemList)

namespace {

constexpr UINT kExportLayoutListHashSize = 103;

using ExportLayoutSteps = NamedItemKindSteps<CExportLayout, &ExportLayoutKindName, &ExportLayoutDescription>;

const CRecordTypeForms::LayoutGroup* StandardLayoutsOf(const CRecordRegister* reg)
{
    return reg && reg->m_pFieldTable ? &reg->m_pFieldTable->GetExportLayouts() : nullptr;
}

void AppendAll(CStringArray& to, const CStringArray& from)
{
    for (int i = 0; i < from.GetSize(); ++i)
        to.Add(from[i]);
}

std::unique_ptr<CRecordTypeItemList> MakeExportLayoutList()
{
    return std::make_unique<CExportLayoutList>();
}

} // namespace

CExportLayoutList::CExportLayoutList() : CRecordTypeItemList(kExportLayoutListHashSize)
{
    m_strKindName = ExportLayoutKindName();
    m_strPluralName = "Export Layouts";
    m_strListDescription = ExportLayoutDescription();
    m_callbacks = ExportLayoutSteps::Table();
}

CExportLayoutList::~CExportLayoutList() = default;

void CExportLayoutList::FillDefaults(CObject* context)
{
    auto* reg = dynamic_cast<CRecordRegister*>(context);
    if (!reg)
        reg = m_pOwner;
    if (reg)
        AddStandardLayouts(*reg);
}

void CExportLayoutList::AddStandardLayouts(CRecordRegister& reg)
{
    const CRecordTypeForms::LayoutGroup* standard = StandardLayoutsOf(&reg);
    if (!standard)
        return;
    const CFieldTable& table = *reg.m_pFieldTable;
    POSITION position = standard->settings.GetStartPosition();
    while (position) {
        CString name, settings;
        standard->settings.GetNextAssoc(position, name, settings);
        CString stored;
        if (Lookup(name, stored))
            continue;
        // The layout under its former name, untouched since the program made it, is
        // renamed; the user's own or changed layout of that name stays as it is.
        CString former;
        if (table.GetExportLayoutFormerName(name, former) && Lookup(former, stored) && stored == settings) {
            const LONG picture = GetPicture(former);
            RemoveItem(former);
            SetAt(name, stored, picture);
            continue;
        }
        // A standard layout that does not read is listed all the same, with the item
        // number of a reset layout; the export says so when it is chosen.
        CExportLayout layout;
        layout.LoadFromString(settings);
        SetAt(name, settings, layout.m_nPicture);
    }
}

CString CExportLayoutList::FindLayoutName(const char* name) const
{
    const CString wanted = name ? name : "";
    CString stored;
    if (wanted.IsEmpty() || Lookup(wanted, stored) || !m_pOwner || !m_pOwner->m_pFieldTable)
        return wanted;
    CString present;
    if (m_pOwner->m_pFieldTable->GetExportLayoutFormerNames().Lookup(wanted, present) && Lookup(present, stored))
        return present;
    return wanted;
}

void CExportLayoutList::GetFixedItemNames(CStringArray& names) const
{
    CRecordTypeItemList::GetFixedItemNames(names);
    if (const CRecordTypeForms::LayoutGroup* standard = StandardLayoutsOf(m_pOwner))
        AppendAll(names, standard->readOnlyNames);
}

void CExportLayoutList::GetReadOnlyItemNames(CStringArray& names) const
{
    // The base would take in every name that may not be edited; only the list's own fixed
    // names and the standard layouts registered as fixed stay out of deleting and renaming.
    CRecordTypeItemList::GetFixedItemNames(names);
    if (const CRecordTypeForms::LayoutGroup* standard = StandardLayoutsOf(m_pOwner))
        AppendAll(names, standard->fixedNames);
}

CListEditorDlg* CExportLayoutList::CreateEditorDialog(CWnd* parent, CObject* context)
{
    return MakeLayoutListEditor(*this, context, parent, RUNTIME_CLASS(CExportLayout));
}

void InstallExportLayoutLists()
{
    SetLayoutListFactory(CRegisterItemLists::ExportLayouts, &MakeExportLayoutList);
}
