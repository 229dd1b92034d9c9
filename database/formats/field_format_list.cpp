/*
 * Supplies the Format lists with their item type, built-in items and organiser. The list hands its
 * callbacks table, built for CFieldFormatItem, to the standard list code, and an item passes
 * loading, saving and comparing on to the CFieldFormat it wraps. Filling the defaults asks for the
 * category's built-in formats, using the installed pedigree writer, and stores those that are
 * absent or unreadable. The writer is shared by all lists, so it must be installed before the text
 * pedigree list is filled.
 */
#include "database/formats/field_format_list.h"

#include "database/formats/field_format_dlgs.h"
#include "lists/items/named_item_kind.h"
#include "values/locale/locale_settings.h"

#include <utility>

IMPLEMENT_DYNCREATE(CFieldFormatItem, CNamedItem)
IMPLEMENT_DYNAMIC(CFieldFormatList, CStandardItemList)

namespace {

const CString& FormatKindName()
{
    static const CString text("Format");
    return text;
}

const CString& FormatDescription()
{
    static const CString text;
    return text;
}

using FieldFormatSteps = NamedItemKindSteps<CFieldFormatItem, &FormatKindName, &FormatDescription>;

} // namespace

// ---- The item ---------------------------------------------------------------------------

CConfigItemBase* CFieldFormatItem::Clone() const
{
    auto* copy = new CFieldFormatItem;
    copy->m_nPicture = m_nPicture;
    copy->m_format = m_format;
    return copy;
}

BOOL CFieldFormatItem::IsEqual(const CConfigItemBase* other) const
{
    // A null pointer or an item of another type compares as unequal. The picture number is copied
    // by Clone but plays no part here.
    const auto* item = dynamic_cast<const CFieldFormatItem*>(other);
    return item && m_format.IsEqual(item->m_format);
}

BOOL CFieldFormatItem::EditProperties(CWnd* parent, const char* caption, BOOL, CObject* context, DWORD_PTR extra)
{
    // The extra value is the dialog size that FieldFormatDialogSize gives for the category.
    CFieldFormatDlg dialog(context, parent, static_cast<int>(extra));
    dialog.m_format = m_format;
    if (caption && *caption)
        dialog.SetDialogCaption(caption);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    m_format = dialog.m_format;
    return TRUE;
}

// ---- The list ---------------------------------------------------------------------------

namespace {
TextPedigreeDefinitionWriter& PedigreeWriter()
{
    // Being a local static, the writer is constructed on first use, so it can be installed from
    // start-up code whatever the order in which global objects are initialised.
    static TextPedigreeDefinitionWriter writer;
    return writer;
}
} // namespace

void SetTextPedigreeDefinitionWriter(TextPedigreeDefinitionWriter writer)
{
    PedigreeWriter() = std::move(writer);
}

CFieldFormatList::CFieldFormatList(int category) : m_nCategory(category)
{
    m_strKindName = FormatKindName();
    m_strPluralName = "Formats";
    m_callbacks = FieldFormatSteps::Table();
}

CFieldFormatList::~CFieldFormatList() = default;

void CFieldFormatList::FillDefaults(CObject* context)
{
    CStandardItemList::FillDefaults(context);
    // The text pedigree decoding formats are made by the writer the import installed.
    for (const CBuiltInFieldFormat& item : MakeBuiltInFieldFormats(m_nCategory, GetLocaleCountryCode(), PedigreeWriter())) {
        CString stored;
        CFieldFormat format;
        // The settings must be found and also load before an item is kept. A kept item also keeps
        // its default flag, so a later change of country does not move the default.
        if (Lookup(item.name, stored) && format.LoadFromString(stored))
            continue;
        SetAt(item.name, item.format.ToString(), FIELD_FORMAT_NUMBER);
    }
}

void CFieldFormatList::GetFixedItemNames(CStringArray& names) const
{
    CStandardItemList::GetFixedItemNames(names);
    GetFixedFieldFormatNames(m_nCategory, names);
}

void CFieldFormatList::GetReadOnlyItemNames(CStringArray& names) const
{
    // Sharing one set of names keeps the two rules together: a name added to the fixed ones
    // becomes read-only as well.
    GetFixedItemNames(names);
}

CListEditorDlg* CFieldFormatList::CreateEditorDialog(CWnd* parent, CObject* context)
{
    // The list keeps no pointer to the new dialog; it goes to the caller.
    auto* dialog = new CFieldFormatListEditorDlg(context, parent, m_nCategory);
    dialog->TakeKind(*this, RUNTIME_CLASS(CFieldFormatItem), "");
    return dialog;
}

CString CFieldFormatList::GetDefaultFormatName() const
{
    return GetDefaultFieldFormatName(m_settings);
}

int FieldFormatDialogSize(int category)
{
    switch (category) {
    case FIELD_FORMAT_PHONE:
        return CFieldFormatDlg::kOneLine;
    case FIELD_FORMAT_TEXT_PEDIGREE:
        return CFieldFormatDlg::kLarge;
    default:
        return CFieldFormatDlg::kMultiLine;
    }
}
