#include "exchange/import/layouts/import_layout_list.h"

#include "database/document/layout_list_factories.h"
#include "database/document/register_parts.h"
#include "exchange/import/fields/import_field.h"
#include "exchange/import/fields/import_values.h"
#include "exchange/import/layouts/import_layout.h"
#include "exchange/import/layouts/layout_list_editor.h"
#include "exchange/import/routines/import_routines.h"
#include "lists/items/named_item_kind.h"
#include "store/fields/field_table.h"
#include "store/fields/field_value.h"
#include "store/registers/record_register.h"

#include <memory>

IMPLEMENT_DYNAMIC(CImportLayoutList, CRecordTypeItemList)

namespace {

constexpr UINT kImportLayoutListHashSize = 103;

using ImportLayoutSteps = NamedItemKindSteps<CImportLayout, &ImportLayoutKindName, &ImportLayoutDescription>;

std::unique_ptr<CRecordTypeItemList> MakeImportLayoutList()
{
    return std::make_unique<CImportLayoutList>();
}

const CRecordTypeForms::ImportLayoutGroup* StandardLayoutsOf(const CRecordRegister* reg)
{
    return reg && reg->m_pFieldTable ? &reg->m_pFieldTable->GetImportLayouts() : nullptr;
}

void AppendAll(CStringArray& to, const CStringArray& from)
{
    for (int i = 0; i < from.GetSize(); ++i)
        to.Add(from[i]);
}

// The settings string of one column, its text decoded as a layout the user made with the
// same field would decode it. Dates are the exception: they keep no format of their own and
// so are read in the import date format of the preferences when the file is imported, which
// is by default the format the export writes them in. A column the record type no longer
// imports is read and dropped, so that the columns after it stay in place.
CString StandardColumnSettings(const CRecordTypeForms::ImportColumn& column, CRecordRegister& reg,
                               const CFieldIdList& importable)
{
    CImportField field;
    field.m_nTarget = column.target;
    field.m_nLinkField = column.target == kIgnoreFieldId ? 0 : column.linkedField;
    std::unique_ptr<CImportField> working(CreateImportField(field.ToString(), &reg, importable));
    if (!working) {
        field.m_nTarget = kIgnoreFieldId;
        field.m_nLinkField = 0;
        return field.ToString();
    }
    if (column.settings) {
        field.m_strSettings = column.settings;
    } else if (working->m_nTarget != kIgnoreFieldId && working->m_pConverter) {
        CRecordRegister* decoding = working->m_nLinkField ? GetImportLinkedRegister(&reg, working->m_nTarget) : &reg;
        if (working->m_pConverter->GetKind() != FieldKindDate)
            field.m_strSettings = working->m_pConverter->GetDefaultImportSettings(decoding);
    }
    return field.ToString();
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

void CImportLayoutList::FillDefaults(CObject* context)
{
    auto* reg = dynamic_cast<CRecordRegister*>(context);
    if (!reg)
        reg = m_pOwner;
    if (reg)
        AddStandardLayouts(*reg);
}

void CImportLayoutList::AddStandardLayouts(CRecordRegister& reg)
{
    const CRecordTypeForms::ImportLayoutGroup* standard = StandardLayoutsOf(&reg);
    if (!standard || standard->layouts.empty() || !reg.m_pFieldTable)
        return;
    CFieldIdList importable;
    GetImportableFieldIds(importable, *reg.m_pFieldTable);
    for (const CRecordTypeForms::StandardImportLayout& recipe : standard->layouts) {
        CImportLayout layout;
        layout.m_nDelimited = 1;
        layout.m_nDelimiterKind = CImportLayout::kDelimiterComma;
        layout.m_nQuoteKind = recipe.quoted ? CImportLayout::kQuoteDouble : CImportLayout::kQuoteNone;
        layout.m_nIgnoreHeader = recipe.headerLine ? 1 : 0;
        for (const CRecordTypeForms::ImportColumn& column : recipe.columns)
            layout.m_importFields.Add(StandardColumnSettings(column, reg, importable));
        CString stored;
        if (Lookup(recipe.name, stored)) {
            // Earlier versions read an export string's values without quotation, as those
            // exports wrote them: such a layout, left as the program made it, reads them as
            // the exports now write them. One the user changed is the user's.
            CImportLayout unquoted;
            unquoted.CopyFrom(layout);
            unquoted.m_nQuoteKind = CImportLayout::kQuoteNone;
            if (!recipe.quoted || stored != unquoted.GetSettingsString())
                continue;
        }
        SetAt(recipe.name, layout.GetSettingsString(), layout.m_nPicture);
    }
}

void CImportLayoutList::GetFixedItemNames(CStringArray& names) const
{
    CRecordTypeItemList::GetFixedItemNames(names);
    if (const CRecordTypeForms::ImportLayoutGroup* standard = StandardLayoutsOf(m_pOwner))
        AppendAll(names, standard->readOnlyNames);
}

void CImportLayoutList::GetReadOnlyItemNames(CStringArray& names) const
{
    CRecordTypeItemList::GetFixedItemNames(names);
    if (const CRecordTypeForms::ImportLayoutGroup* standard = StandardLayoutsOf(m_pOwner))
        AppendAll(names, standard->fixedNames);
}

CListEditorDlg* CImportLayoutList::CreateEditorDialog(CWnd* parent, CObject* context)
{
    return MakeLayoutListEditor(*this, context, parent, RUNTIME_CLASS(CImportLayout));
}

void InstallImportLayoutLists()
{
    SetLayoutListFactory(CRegisterItemLists::ImportLayouts, &MakeImportLayoutList);
}
