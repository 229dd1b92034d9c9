#include "exchange/import/layouts/import_layout_list.h"

#include "database/layout_list_factories.h"
#include "database/register_parts.h"
#include "exchange/import/layouts/import_layout.h"
#include "lists/items/list_editor_dlg.h"
#include "lists/items/named_item_kind.h"
#include "values/terms_service.h"

#include <memory>

IMPLEMENT_DYNAMIC(CImportLayoutList, CRecordTypeItemList)

namespace {

constexpr UINT kImportLayoutListEditorTemplate = 427;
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
    auto* dialog =
        new CRecordTypeListEditorDlg(context ? context : m_pOwner, kImportLayoutListEditorTemplate, parent, 0);
    dialog->m_pItemClass = RUNTIME_CLASS(CImportLayout);
    dialog->m_strKindName = m_strKindName;
    dialog->m_strPluralName = m_strPluralName;
    dialog->m_strListDescription = m_strListDescription;
    dialog->m_strButtonNoun = "Layout";
    dialog->m_strCaptionFormat = ExpandedTerms("~Organise~ %s");
    return dialog;
}

void InstallImportLayoutLists()
{
    SetLayoutListFactory(CRegisterItemLists::ImportLayouts, &MakeImportLayoutList);
}
