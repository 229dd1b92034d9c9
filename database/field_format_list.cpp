#include "database/field_format_list.h"

#include "values/formats/field_formats.h"
#include "values/locale/locale_settings.h"

IMPLEMENT_DYNAMIC(CFieldFormatList, CStandardItemList)

CFieldFormatList::CFieldFormatList(int category) : m_nCategory(category)
{
    m_strKindName = "Format";
    m_strPluralName = "Formats";
}

CFieldFormatList::~CFieldFormatList() = default;

void CFieldFormatList::FillDefaults(CObject* context)
{
    CStandardItemList::FillDefaults(context);
    // The text pedigree decoding formats are written by the pedigree reports' text
    // pedigree writer; until the program has one, that list gets no built-in items.
    const TextPedigreeDefinitionWriter noWriter;
    for (const CBuiltInFieldFormat& item : MakeBuiltInFieldFormats(m_nCategory, GetLocaleCountryCode(), noWriter)) {
        CString stored;
        CFieldFormat format;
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
