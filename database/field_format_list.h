// The database's lists of Format items, one per category (address, phone, text pedigree
// decoding): standard lists of the main database whose built-in items are made again when
// missing or unreadable, and whose address and phone lists each mark one item as their
// default.
#pragma once

#include "lists/items/doc_item_list.h"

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

    const int m_nCategory;
};
