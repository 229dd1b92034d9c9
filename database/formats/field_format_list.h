// The database's lists of Format items, one per category (address, phone, text pedigree
// decoding): standard lists of the main database whose built-in items are made again when
// missing or unreadable, and whose address and phone lists each mark one item as their
// default. A Format item is edited in its definition dialog; the organiser of the address
// and phone lists also chooses the default.
#pragma once

#include "lists/items/doc_item_list.h"
#include "lists/items/named_item.h"
#include "values/formats/field_formats.h"

// A Format item as the named-item lists handle it: the format with its settings string,
// its description and its definition dialog.
class CFieldFormatItem : public CNamedItem {
    DECLARE_DYNCREATE(CFieldFormatItem)
public:
    CConfigItemBase* Clone() const override;
    BOOL IsEqual(const CConfigItemBase* other) const override;
    void Reset() override { m_format.Reset(); }
    void SaveToString(CString& text) override { text = m_format.ToString(); }
    BOOL LoadFromString(const char* text) override { return m_format.LoadFromString(text); }
    void GetDescription(CString& text) override { text = m_format.GetDescription(); }
    // The definition dialog on a copy of the format; extra chooses its size (see
    // CFieldFormatDlg). OK copies the edited format back.
    BOOL EditProperties(CWnd* parent, const char* caption, BOOL isNew, CObject* context, DWORD_PTR extra) override;

    CFieldFormat m_format;
};

// The writer of the importable text pedigree's definition, from which the text pedigree
// decoding list makes its built-in items; the text pedigree import installs it at
// start-up. Without one that list has no built-in items.
void SetTextPedigreeDefinitionWriter(TextPedigreeDefinitionWriter writer);

class CFieldFormatList : public CStandardItemList {
    DECLARE_DYNAMIC(CFieldFormatList)
public:
    // FIELD_FORMAT_ADDRESS, FIELD_FORMAT_PHONE or FIELD_FORMAT_TEXT_PEDIGREE.
    explicit CFieldFormatList(int category);
    ~CFieldFormatList() override;

    // Each built-in item of the category that the list lacks, or holds in a form that does
    // not load, is stored with its built-in settings (its default flag by the country of
    // the locale) and the Format number; the user's own edits of a built-in item stay.
    void FillDefaults(CObject* context) override;
    // "Not Used" and the category's built-in names: they may be neither deleted nor
    // renamed, nor edited.
    void GetFixedItemNames(CStringArray& names) const override;
    void GetReadOnlyItemNames(CStringArray& names) const override;
    // The organiser "Configure <Formats>" with its choice of the default.
    CListEditorDlg* CreateEditorDialog(CWnd* parent, CObject* context) override;
    // The name of the item that carries the default flag; "Not Used" when none does.
    CString GetDefaultFormatName() const;

    const int m_nCategory;
};

// The size of definition dialog that suits a category: several lines for addresses and
// text pedigrees (larger for these), one line for phone numbers.
int FieldFormatDialogSize(int category);
