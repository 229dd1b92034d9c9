/*
 * Words a record count in the record type's own terms and builds from it the message that closes
 * an export.
 */
#include "exchange/export/export_summary.h"

#include "store/fields/field_table.h"
#include "store/registers/record_register.h"
#include "ui/messages/message_functions.h"
#include "values/terms_service.h"

#include <cctype>

CString RecordCountText(const CRecordRegister& reg, LONG count)
{
    const CFieldTable* table = reg.m_pFieldTable;
    const CString singular = ExpandedTerms(table ? table->m_strSingular.GetString() : "record");
    const CString plural = ExpandedTerms(table ? table->m_strPlural.GetString() : "records");
    // A negative count reads like 0, as "no" with the plural; the singular is kept for exactly 1.
    if (count <= 0)
        return "no " + plural;
    if (count == 1)
        return "1 " + singular;
    CString text;
    text.Format("%ld %s", long(count), plural.GetString());
    return text;
}

CString SentenceStart(const CString& text)
{
    CString start = text;
    // The cast keeps a letter above 127 from reaching toupper as a negative number. "no records"
    // becomes "No records", while "12 records" starts with a digit and stays unchanged.
    if (!start.IsEmpty())
        start.SetAt(0, char(std::toupper(static_cast<unsigned char>(start[0]))));
    return start;
}

void TellTextExported(const CRecordRegister& reg, LONG count, const char* fileName)
{
    const CString what = SentenceStart(RecordCountText(reg, count)) + (count == 1 ? " was" : " were");
    if (fileName)
        InfoBox(nullptr, 0, "%s exported to the file '%s'.", what.GetString(), fileName);
    else
        InfoBox(nullptr, 0, "%s copied to the clipboard.", what.GetString());
}
