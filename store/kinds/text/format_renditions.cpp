#include "store/kinds/text/format_renditions.h"

#include "platform/collections/containers.h"
#include "values/formats/field_formats.h"

BOOL CFormatTextRenditionServices::ExtractFormatElement(CRecordRegister& reg, int maskFieldId,
                                                        const CString& formatName, const CString& text,
                                                        const CString& reference, const CString& separator,
                                                        CString& result)
{
    const CMapStringToString* settings = GetFormatSettingsForField(reg, maskFieldId);
    if (!settings)
        return FALSE;
    CString stored;
    if (!settings->Lookup(formatName, stored))
        return FALSE;
    CFieldFormat format;
    if (!format.LoadFromString(stored))
        return FALSE;
    CString plain = text;
    plain.Replace('_', ' ');
    result = format.ExtractElement(plain, reference, separator);
    return TRUE;
}
