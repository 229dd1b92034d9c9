/*
 * Builds the lines of an exchange document and collects the values read back for one record. On
 * the writing side, text first has its markup characters replaced by numeric references and then
 * its bytes moved to the document's character set; finished elements go to the CZedeWriter, whose
 * success or failure is handed back to the caller. On the reading side, a text or date becomes a
 * field value made by the field table of the register that ZedeValueRegister picks, and AddValue
 * stores it. Values and their link field ids lie in two lists matched by position.
 */
#include "store/records/zede_exchange.h"

#include "core/text/value_text.h"
#include "platform/base/codepage.h"
#include "store/fields/field_table.h"
#include "store/kinds/date/date_field_value.h"
#include "store/kinds/date/date_texts.h"
#include "store/kinds/text/text_field_rules.h"
#include "store/kinds/text/text_field_value.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"

#include <cstdio>

namespace {

// The Windows-1252 bytes that ISO-8859-15 holds at another code.
unsigned char IsoCodeOf(unsigned char c)
{
    switch (c) {
    case 0x80:
        return 0xA4; // euro sign
    case 0x8A:
        return 0xA6; // S caron
    case 0x9A:
        return 0xA8; // s caron
    case 0x8E:
        return 0xB4; // Z caron
    case 0x9E:
        return 0xB8; // z caron
    case 0x8C:
        return 0xBC; // OE
    case 0x9C:
        return 0xBD; // oe
    case 0x9F:
        return 0xBE; // Y diaeresis
    default:
        // 0 means the byte does not move; no moved character has code 0, so the caller can test
        // the result directly.
        return 0;
    }
}

// The Latin-1 characters ISO-8859-15 replaced with those eight.
bool IsReplacedByIso15(unsigned char c)
{
    switch (c) {
    case 0xA4:
    case 0xA6:
    case 0xA8:
    case 0xB4:
    case 0xB8:
    case 0xBC:
    case 0xBD:
    case 0xBE:
        return true;
    default:
        return false;
    }
}

void AppendReference(CString& out, char32_t code)
{
    // Two characters, at most ten digits, the semicolon and the end mark make 14 bytes, so any
    // 32-bit code fits.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "&#%u;", static_cast<unsigned>(code));
    out += buffer;
}

} // namespace

CString ZedeCharacterSetText(const CString& text)
{
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and be
        // dropped below as control characters.
        const auto c = static_cast<unsigned char>(text[i]);
        // CR and LF go too, so callers replace line breaks before they come here.
        if (c < 0x20 && c != '\t')
            continue;
        // This test comes first because the moved bytes lie within 0x80-0x9F themselves. Byte 0x80
        // becomes 0xA4, while an incoming 0xA4 becomes "&#164;".
        if (const unsigned char iso = IsoCodeOf(c)) {
            out += static_cast<char>(iso);
        } else if ((c >= 0x80 && c <= 0x9F) || IsReplacedByIso15(c)) {
            // Not in ISO-8859-15 (or held there by another character): by its code point.
            AppendReference(out, vl::Cp1252ToUnicode(c));
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

CString ZedeElementText(const CString& text)
{
    // Escaping comes first: in the other order the "&" of a reference such as "&#164;" would
    // itself be escaped.
    return ZedeCharacterSetText(TextForXml(text));
}

CString ZedeAttributeText(const CString& text)
{
    CString escaped;
    for (int i = 0; i < text.GetLength(); ++i) {
        switch (text[i]) {
        case '\'':
            escaped += "&#039;";
            break;
        case '"':
            escaped += "&#034;";
            break;
        case '<':
            escaped += "&#060;";
            break;
        case '>':
            escaped += "&#062;";
            break;
        case '&':
            escaped += "&#038;";
            break;
        // CR LF gives two blanks. Left in, both would be dropped by the last step and the words
        // around them joined.
        case '\r':
        case '\n':
            escaped += ' ';
            break;
        default:
            escaped += text[i];
            break;
        }
    }
    return ZedeCharacterSetText(escaped);
}

bool WriteZedeText(CZedeWriter& writer, int fid, const CString& text, bool shortForm)
{
    if (text.IsEmpty())
        return true;
    CString line;
    line.Format(shortForm ? "<f fid='%d' short='1'>" : "<f fid='%d'>", fid);
    line += ZedeElementText(text);
    line += "</f>";
    return writer.WriteLine(line);
}

bool WriteZedeGroupStart(CZedeWriter& writer)
{
    if (!writer.WriteLine("<g>"))
        return false;
    // The indentation grows only once the start is written, so a group end belongs only after a
    // start that returned true.
    writer.Indent(2);
    return true;
}

bool WriteZedeGroupEnd(CZedeWriter& writer)
{
    // Taken back before writing, so that the closing line stands level with its opening one.
    writer.Indent(-2);
    return writer.WriteLine("</g>");
}

bool WriteZedeDefinition(CZedeWriter& writer, const char* name, int fid, const char* type)
{
    CString line;
    // Only the name is escaped; type goes in as given and must already suit a quoted attribute.
    line.Format("<field name='%s' fid='%d' type='%s'/>", ZedeAttributeText(name).GetString(), fid, type);
    return writer.WriteLine(line);
}

CString ZedeDateText(const DateValue& date)
{
    return DateXmlText(date);
}

bool ParseZedeDate(const char* text, DateValue& date)
{
    if (!text)
        return false;
    int digits[8];
    for (int i = 0; i < 8; ++i) {
        // A short text stops here at its end mark, so nothing past it is read.
        if (text[i] < '0' || text[i] > '9')
            return false;
        digits[i] = text[i] - '0';
    }
    if (text[8] != '\0')
        return false;
    // "20240229" gives 2024, 2 and 29. The caller's date changes only when all checks pass.
    const int year = digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3];
    const int month = digits[4] * 10 + digits[5];
    const int day = digits[6] * 10 + digits[7];
    if (year == 0 || !DateValue::Validate(year, month, day, TRUE))
        return false;
    date = DateValue(year, month, day);
    return true;
}

// ---------------------------------------------------------------- record values

void CZedeRecordValues::AddValue(CRecordRegister* reg, CFieldValue* value, int linkFieldId)
{
    if (!value)
        return;
    m_pRegister = reg;
    for (int i = 0; i < m_values.GetSize(); ++i) {
        CFieldValue* held = m_values.GetValue(i);
        // Both ids must match: field 5 of the record itself (link 0) and field 5 reached through
        // link field 12 are held side by side.
        if (held && held->m_nFieldId == value->m_nFieldId && m_linkFieldIds[std::size_t(i)] == linkFieldId) {
            delete held;
            m_values.SetAt(i, value);
            return;
        }
    }
    m_values.Add(value);
    m_linkFieldIds.push_back(linkFieldId);
}

CFieldValue* CZedeRecordValues::FindValue(int fieldId, int linkFieldId) const
{
    for (int i = 0; i < m_values.GetSize(); ++i) {
        CFieldValue* held = m_values.GetValue(i);
        // The list keeps ownership; a later AddValue for the same pair deletes this object.
        if (held && held->m_nFieldId == fieldId && m_linkFieldIds[std::size_t(i)] == linkFieldId)
            return held;
    }
    return nullptr;
}

CRecordRegister* ZedeValueRegister(CRecordRegister* reg, int linkFieldId)
{
    if (!reg || linkFieldId == 0)
        return reg;
    // Null results when the field is no link of this table or the register has no document; the
    // setters then add nothing.
    const CFieldTable::LinkDef* link = reg->m_pFieldTable ? reg->m_pFieldTable->FindLinkByField(linkFieldId) : nullptr;
    if (!link || !reg->m_pDocument)
        return nullptr;
    return reg->m_pDocument->GetRegister(link->targetRegister);
}

void CZedeRecordValues::SetText(CRecordRegister* reg, int fieldId, const CString& text, int linkFieldId)
{
    if (text.IsEmpty())
        return;
    CRecordRegister* target = ZedeValueRegister(reg, linkFieldId);
    if (!target || !target->m_pFieldTable)
        return;
    CFieldValue* value = target->m_pFieldTable->CreateFieldValue(fieldId);
    auto* textValue = dynamic_cast<CTextFieldValue*>(value);
    // Also reached when no value was created, where deleting null does nothing. A value of another
    // kind has no owner yet and must be freed here.
    if (!textValue) {
        delete value;
        return;
    }
    textValue->SetTextValue(text);
    textValue->m_bNotSet = 0;
    // The importing record's register is passed, not the linked one; linkFieldId alone tells that
    // the value belongs to a linked record.
    AddValue(reg, textValue, linkFieldId);
}

void CZedeRecordValues::SetDate(CRecordRegister* reg, int fieldId, const DateValue& date, int linkFieldId)
{
    // A date not given leaves any value held earlier for the field in place.
    if (!date.IsGiven())
        return;
    CRecordRegister* target = ZedeValueRegister(reg, linkFieldId);
    if (!target || !target->m_pFieldTable)
        return;
    CFieldValue* value = target->m_pFieldTable->CreateFieldValue(fieldId);
    auto* dateValue = dynamic_cast<CDateFieldValue*>(value);
    if (!dateValue) {
        delete value;
        return;
    }
    dateValue->SetDate(date);
    AddValue(reg, dateValue, linkFieldId);
}
