/*
 * Builds the organiser dialog for a list of layouts and copies the list's own words into it, so
 * that one function serves each layout list.
 */
#include "exchange/import/layouts/layout_list_editor.h"

#include "lists/items/doc_item_list.h"
#include "lists/items/list_editor_dlg.h"
#include "store/registers/record_register.h"
#include "values/terms_service.h"

namespace {

constexpr UINT kLayoutListEditorTemplate = 427;

} // namespace

CListEditorDlg* MakeLayoutListEditor(CRecordTypeItemList& list, CObject* context, CWnd* parent,
                                     const CRuntimeClass* itemClass)
{
    // A null context falls back to the register that owns the list. The dialog is allocated here
    // and returned without being shown.
    auto* dialog =
        new CRecordTypeListEditorDlg(context ? context : static_cast<CObject*>(list.m_pOwner), kLayoutListEditorTemplate, parent, 0);
    dialog->m_pItemClass = itemClass;
    dialog->m_strKindName = list.m_strKindName;
    dialog->m_strPluralName = list.m_strPluralName;
    dialog->m_strListDescription = list.m_strListDescription;
    dialog->m_strButtonNoun = "Layout";
    dialog->m_strCaptionFormat = ExpandedTerms("~Organise~ %s");
    return dialog;
}
