#include "exchange/import/layouts/import_layout_list.h"

#include "database/document/layout_list_factories.h"
#include "database/document/register_parts.h"
#include "exchange/import/layouts/import_layout.h"
#include "exchange/import/layouts/layout_list_editor.h"
#include "lists/items/named_item_kind.h"

#include <memory>

IMPLEMENT_DYNAMIC(CImportLayoutList, CRecordTypeItemList)

namespace {

constexpr UINT kImportLayoutListHashSize = 103;

using ImportLayoutSteps = NamedItemKindSteps<CImportLayout, &ImportLayoutKindName, &ImportLayoutDescription>;

std::unique_ptr<CRecordTypeItemList> MakeImportLayoutList()
{
    return std::make_unique<CImportLayoutList>();
}

} // namespace

CImportLayoutList::CImportLayoutList() : CRecordTypeItemList(kImportLayoutListHashSize)
{
    m_strKindName = ImportLayoutKindName();
    m_strPluralName = "Import Layouts";
    m_strListDescription = ImportLayoutDescription();
    m_callbacks = ImportLayoutSteps::Table();
}

CImportLayoutList::~CImportLayoutList() = default;

CListEditorDlg* CImportLayoutList::CreateEditorDialog(CWnd* parent, CObject* context)
{
    return MakeLayoutListEditor(*this, context, parent, RUNTIME_CLASS(CImportLayout));
}

void InstallImportLayoutLists()
{
    SetLayoutListFactory(CRegisterItemLists::ImportLayouts, &MakeImportLayoutList);
}
