/*
 * Reads an XML exchange document through expat and hands it out as import records, one at each
 * call of Next. Next feeds the parser pieces of up to 64 KiB while no finished record waits. Expat
 * calls back into the reader, which tracks nesting on a fixed stack, collects the "f" elements of
 * an open record and, when the record ends, converts them to field values and queues the result.
 * The callbacks share the current register, the record and field depths and the open groups. The
 * first error ends the reading. The import options and the text conversions stand here too.
 */
#include "exchange/import/xml/zede_reader.h"

#include "core/files/file_types.h"
#include "core/files/text_files.h"
#include "core/text/compact_list.h"
#include "core/text/value_text.h"
#include "database/document/database_doc.h"
#include "exchange/import/routines/import_routines.h"
#include "platform/base/codepage.h"
#include "platform/base/letter_folding.h"
#include "shell/record_types.h"
#include "store/fields/field_table.h"
#include "store/kinds/currency/currency_field_value.h"
#include "store/kinds/currency/currency_texts.h"
#include "store/kinds/date/date_field_value.h"
#include "store/kinds/flag/flag_field_value.h"
#include "store/kinds/integer/int_field_value.h"
#include "store/kinds/text/text_field_value.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "ui/preferences/preferences.h"
#include "values/locale/locale_settings.h"
#include "values/terms_service.h"

#include <expat.h>

#include <algorithm>
#include <cstring>

// ---------------------------------------------------------------- options

void CZedeImportOptions::Reset()
{
    CImportOptions::Reset();
    m_bImportContacts = 1;
    m_bCountryInAddress = 0;
    m_strDefaultCountry = GetCountryTermFromLocale();
}

void CZedeImportOptions::Copy(const CImportOptions& other)
{
    CImportOptions::Copy(other);
    // Options of another class supply just the common part, and the three fields below then keep
    // what they held.
    if (const auto* own = dynamic_cast<const CZedeImportOptions*>(&other)) {
        m_bImportContacts = own->m_bImportContacts;
        m_bCountryInAddress = own->m_bCountryInAddress;
        m_strDefaultCountry = own->m_strDefaultCountry;
    }
}

CString CZedeImportOptions::ToString() const
{
    CStringArray list;
    list.Add("a");
    list.Add(CImportOptions::ToString());
    list.Add(TriStateLetter(m_bImportContacts));
    list.Add(TriStateLetter(m_bCountryInAddress));
    list.Add(m_strDefaultCountry);
    return EncodeStringList(list);
}

BOOL CZedeImportOptions::FromString(const char* text)
{
    CStringArray list;
    int contacts = 0;
    int country = 0;
    // The flags are decoded into locals, but the base class may already have taken over its part
    // when a later item fails. That is why a failure resets the whole object instead of leaving it
    // half read.
    if (!text || !DecodeStringList(text, list, 6) || list.GetSize() != 5 || list[0] != "a" ||
        !CImportOptions::FromString(list[1]) || !TextToTriState(list[2], &contacts) ||
        !TextToTriState(list[3], &country)) {
        Reset();
        return FALSE;
    }
    m_bImportContacts = contacts;
    m_bCountryInAddress = country;
    m_strDefaultCountry = list[4];
    return TRUE;
}

// ---------------------------------------------------------------- types and values

const char* ZedeDefaultType(int fid)
{
    switch (fid) {
    case 102:
    case 104:
    case 219:
    case 509:
    case 532:
    case 560:
    case 573:
    case 601:
    case 604:
    case 610:
    case 616:
    case -202:
    case -201:
    case -115:
    case -113:
        return "date";
    case 502:
    case 503:
    case 505:
    case 728:
    case -114:
    case -112:
        return "bool";
    case 611:
    case 617:
        return "currency";
    default:
        break;
    }
    // The exact numbers above are tried first, then these ranges, and whatever is left is a
    // string. So 15 gives "date", 25 "bool", 35 "currency" and 45 "int", while 20 and 30 lie
    // between the ranges and give "string". The words must be ones that ConvertZedeValue compares,
    // since BeginField puts them in place of a missing type.
    if (fid >= 11 && fid <= 19)
        return "date";
    if ((fid >= 21 && fid <= 29) || (fid >= -229 && fid <= -222) || (fid >= -220 && fid <= -209) ||
        (fid >= -109 && fid <= -106))
        return "bool";
    if (fid >= 31 && fid <= 39)
        return "currency";
    if (fid >= 41 && fid <= 49)
        return "int";
    return "string";
}

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// An amount read by a pattern of "S" (a currency symbol: any characters that are neither
// digits, signs nor points), "X" (whole units), "Y" (one or two digits of hundredths) and
// characters that must stand as they are.
bool ParseAmount(const CString& text, const CString& pattern, bool negative, CurrencyValue& amount)
{
    // Text and pattern are walked side by side, and the text must be used up when the pattern
    // ends. With "$X.Y" the text "$12.5" gives 12 units and 50 hundredths, and "$12.5x" fails on
    // the letter left over. The amount is written after the last check, so a failed attempt leaves
    // it as it was.
    const char* t = text.GetString();
    unsigned long long units = 0;
    unsigned hundredths = 0;
    bool unitsRead = false;
    for (const char* p = pattern.GetString(); *p; ++p) {
        switch (*p) {
        case 'S':
            while (*t && !IsDigit(*t) && *t != '-' && *t != '.')
                ++t;
            break;
        case 'X':
            while (IsDigit(*t)) {
                units = units * 10 + unsigned(*t - '0');
                // Checked after every digit, so a long run of digits is refused as soon as it
                // passes the limit and the sum cannot wrap round.
                if (units > CurrencyValue::kMaxUnits)
                    return false;
                unitsRead = true;
                ++t;
            }
            break;
        case 'Y': {
            int count = 0;
            unsigned digits = 0;
            while (IsDigit(*t)) {
                if (++count > 2)
                    return false;
                digits = digits * 10 + unsigned(*t - '0');
                ++t;
            }
            if (count == 0)
                return false;
            // A single digit stands for tenths: "5" is 50 hundredths, while "05" is 5.
            hundredths = count == 1 ? digits * 10 : digits;
            break;
        }
        default:
            if (*t != *p)
                return false;
            ++t;
            break;
        }
    }
    if (*t || !unitsRead)
        return false;
    // The units take the low bits, the hundredths start at bit 24 and bit 31 is the sign. Minus
    // 12.50 becomes 12 | 50 << 24 | 0x80000000, which is 0xB200000C. A zero amount never gets the
    // sign bit, so "-0.00" and "0.00" pack alike.
    amount.packed = DWORD(units) | (DWORD(hundredths) << 24) | (negative && (units || hundredths) ? 0x80000000u : 0u);
    amount.given = 1;
    return true;
}

} // namespace

// The kind stays None when the type is not one of the five words or the text does not fit its
// type, and callers test the kind before they use a member. A string is taken with its blanks,
// while the other types are trimmed first.
ZedeConvertedValue ConvertZedeValue(const CString& value, const CString& type, const CString& format)
{
    ZedeConvertedValue result;
    if (type.CompareNoCase("string") == 0) {
        result.kind = ZedeConvertedValue::Text;
        result.text = value;
    } else if (type.CompareNoCase("date") == 0) {
        CString digits = value;
        digits.Trim();
        if (ParseZedeDate(digits, result.date))
            result.kind = ZedeConvertedValue::Date;
    } else if (type.CompareNoCase("currency") == 0) {
        // "%a" the units, "%b" the hundredths, the first letter the symbol; further letters
        // (the rest of a code such as "GBP") add nothing.
        const CString shape = format.IsEmpty() ? CString("$%a.%b") : format;
        // Two patterns are built from one format, differing in the minus sign before the units.
        // "$%a.%b" gives "$X.Y" and "$-X.Y", and "GBP%a.%b" gives "SX.Y" and "S-X.Y". Letters of
        // the format are never copied as they are, so an S, X or Y in a pattern is a code for
        // ParseAmount and not a character to match.
        CString positive, negative;
        bool letterSeen = false;
        for (int i = 0; i < shape.GetLength(); ++i) {
            const char c = shape[i];
            if (c == '%' && i + 1 < shape.GetLength() && (shape[i + 1] == 'a' || shape[i + 1] == 'b')) {
                const bool units = shape[i + 1] == 'a';
                positive += units ? "X" : "Y";
                negative += units ? "-X" : "Y";
                ++i;
            } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
                if (!letterSeen) {
                    positive += 'S';
                    negative += 'S';
                }
                letterSeen = true;
            } else {
                positive += c;
                negative += c;
            }
        }
        CString text = value;
        text.Trim();
        // The positive pattern goes first. For "$-3.20" its X finds no digit and the point then
        // meets the minus sign, so it fails and the second pattern reads the amount as negative.
        if (ParseAmount(text, positive, false, result.amount) || ParseAmount(text, negative, true, result.amount))
            result.kind = ZedeConvertedValue::Currency;
    } else if (type.CompareNoCase("int") == 0) {
        CString text = value;
        text.Trim();
        int number = 0;
        if (TextToInt32(text, &number) && number >= -kIntMax && number <= kIntMax) {
            result.kind = ZedeConvertedValue::Int;
            result.number = number;
        }
    } else if (type.CompareNoCase("bool") == 0) {
        CString text = value;
        text.Trim();
        int flag = 0;
        // A tri-state text can also hold a third state, which an element of type "bool" may not
        // have. Such a value stays unconverted.
        if (TextToTriState(text, &flag) && (flag == 0 || flag == 1)) {
            result.kind = ZedeConvertedValue::Flag;
            result.number = flag;
        }
    }
    return result;
}

// ---------------------------------------------------------------- the parser's callbacks

namespace {

constexpr std::size_t kReadChunk = 1u << 16;

// The pointer is the one CreateParser registers with XML_SetUserData. The static functions below
// do no more than pass expat's calls on to that reader.
CZedeReader* ReaderOf(void* data)
{
    return static_cast<CZedeReader*>(data);
}

void XMLCALL StartElement(void* data, const XML_Char* name, const XML_Char** attributes)
{
    ReaderOf(data)->OnStartElement(name, attributes);
}

void XMLCALL EndElement(void* data, const XML_Char*)
{
    ReaderOf(data)->OnEndElement();
}

void XMLCALL Characters(void* data, const XML_Char* text, int length)
{
    ReaderOf(data)->OnCharacters(text, length);
}

void XMLCALL DocumentType(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int)
{
    ReaderOf(data)->OnDocumentType();
}

void XMLCALL EntityDeclaration(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*, const XML_Char*,
                               const XML_Char*, const XML_Char*)
{
    ReaderOf(data)->OnDocumentType();
}

// The one encoding beyond expat's own: ISO-8859-15, named exactly so. The bytes 0x80 to
// 0x9F, C1 controls there, are read as Windows-1252, in which older files wrote their
// typographic quotes and dashes.
int XMLCALL UnknownEncoding(void*, const XML_Char* name, XML_Encoding* info)
{
    if (!name || std::strcmp(name, "ISO-8859-15") != 0)
        return XML_STATUS_ERROR;
    // Expat wants a Unicode value for each of the 256 bytes. ISO-8859-15 differs from ISO-8859-1
    // in the eight bytes listed, for example 0xA4, which is the euro sign, and other bytes from
    // 0xA0 up stand for their own number.
    for (int byte = 0; byte < 256; ++byte) {
        int code = byte;
        switch (byte) {
        case 0xA4:
            code = 0x20AC;
            break;
        case 0xA6:
            code = 0x0160;
            break;
        case 0xA8:
            code = 0x0161;
            break;
        case 0xB4:
            code = 0x017D;
            break;
        case 0xB8:
            code = 0x017E;
            break;
        case 0xBC:
            code = 0x0152;
            break;
        case 0xBD:
            code = 0x0153;
            break;
        case 0xBE:
            code = 0x0178;
            break;
        default:
            if (byte >= 0x80 && byte <= 0x9F)
                code = int(vl::Cp1252ToUnicode(static_cast<unsigned char>(byte)));
            break;
        }
        info->map[byte] = code;
    }
    info->data = nullptr;
    // No converter is needed, because each byte is a whole character and the map alone decodes it.
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

// Expat's UTF-8 (always well formed) as Windows-1252, each character once; a character the
// code page lacks becomes "?", a zero is left out. For element and attribute names and
// attribute values.
void AppendWindows1252(std::string& out, const char* text, int length)
{
    const std::string_view utf8(text, std::size_t(length));
    for (const char c : vl::Utf8ToCp1252Folded(utf8))
        if (c != 0)
            out += c;
}

// Expat's UTF-8 as it is, without zeros: a field's text is folded into the code page as a
// whole when it ends.
void AppendUtf8(std::string& out, const char* text, int length)
{
    for (int i = 0; i < length; ++i)
        if (text[i] != 0)
            out += text[i];
}

// Folds A to Z only. Element and attribute names go through it before they are stored, so "Record"
// and "record" are the same element and the names compared elsewhere must be written in lower
// case.
std::string LowerCase(const std::string& text)
{
    std::string lower = text;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

bool ReadIntAttribute(const std::string* text, int& value)
{
    // Set first, so that a missing attribute reads as 0. Callers that ignore the result count on
    // it: no "version" is refused as below 2, and no "tid" selects no register.
    value = 0;
    if (!text)
        return false;
    CString trimmed(text->c_str());
    trimmed.Trim();
    return TextToInt32(trimmed, &value) != FALSE;
}

} // namespace

// ---------------------------------------------------------------- the reader

const std::string* CZedeReader::Element::Attribute(const char* key) const
{
    // Names were stored in lower case, so the key must be in lower case too. The pointer leads
    // into the stack entry and holds until another element opens at the same depth.
    for (std::size_t i = 0; i < attributeNames.size(); ++i)
        if (attributeNames[i] == key)
            return &attributeValues[i];
    return nullptr;
}

// The register set is kept as a pointer and the options as a reference, neither copied, so both
// must outlive the reader.
CZedeReader::CZedeReader(CRegisterSet* doc, const CZedeImportOptions& options) : m_pDoc(doc), m_options(options)
{
}

CZedeReader::~CZedeReader()
{
    Close();
}

// May be called repeatedly, as both open methods and the destructor do, because each handle is
// cleared once it is released. A text in memory belongs to the caller and is merely forgotten.
// Queued records and the error text remain, and without a parser ParseMore reads nothing further.
void CZedeReader::Close()
{
    if (m_pParser) {
        XML_ParserFree(static_cast<XML_Parser>(m_pParser));
        m_pParser = nullptr;
    }
    if (m_pFile) {
        ClosePathFile(m_pFile);
        m_pFile = nullptr;
    }
    m_pText = nullptr;
    m_nTextSize = m_nTextRead = 0;
}

// Readies the state for a new document and runs before CreateParser in both open methods. The
// depths start at -1, meaning nothing is open, so the root element gets depth 0. The field maps in
// m_maps are kept, since they depend on the registers and not on the document.
void CZedeReader::Reset()
{
    m_queue.clear();
    m_strError.Empty();
    m_strFormatError.Empty();
    m_nVersion = 0;
    m_strSource.Empty();
    m_bOwnSource = false;
    m_nDepth = -1;
    m_pTable = nullptr;
    m_nRecordDepth = -1;
    m_nFieldDepth = -1;
    m_bInField = false;
    m_fieldText.clear();
    m_groups.clear();
    m_elements.clear();
    m_elementChanged.clear();
    m_nRecordsRead[0] = m_nRecordsRead[1] = 0;
    m_changedValues.clear();
    m_bEnded = false;
}

bool CZedeReader::CreateParser()
{
    XML_Parser parser = XML_ParserCreate(nullptr);
    if (!parser)
        return false;
    m_pParser = parser;
    // The handlers are plain functions, and this pointer is how they find their reader.
    XML_SetUserData(parser, this);
    XML_SetUnknownEncodingHandler(parser, &UnknownEncoding, nullptr);
    XML_SetElementHandler(parser, &StartElement, &EndElement);
    XML_SetCharacterDataHandler(parser, &Characters);
    // The format has no document type: one is refused before any entity is declared, so no
    // entity, internal, external or parameter, is ever expanded or fetched.
    XML_SetStartDoctypeDeclHandler(parser, &DocumentType);
    XML_SetEntityDeclHandler(parser, &EntityDeclaration);
    XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
    return true;
}

CString CZedeReader::OpenFile(const char* path)
{
    Close();
    Reset();
    if (!CreateParser())
        return "Unable to allocate XML parser";
    // Only a regular file opens for reading: a pipe or a device would never end.
    m_pFile = path && *path ? OpenPathFile(path, "rb") : nullptr;
    if (!m_pFile) {
        Close();
        return FileReadErrorText(path ? path : "", 0);
    }
    // Must be done before the first ParseMore: with an empty buffer fread would return 0, which
    // counts there as the end of the file.
    m_buffer.resize(kReadChunk);
    return CString();
}

CString CZedeReader::OpenText(const char* data, std::size_t size)
{
    Close();
    Reset();
    if (!CreateParser())
        return "Unable to allocate XML parser";
    // A null text becomes an empty one rather than a null pointer, so ParseMore takes its text
    // branch and expat reports a document without a root element.
    m_pText = data ? data : "";
    m_nTextSize = data ? size : 0;
    m_nTextRead = 0;
    return CString();
}

// Keeps the first message, since later ones would only follow from it. Expat can still deliver
// some callbacks after a stop, such as the end of an empty element, so the element and character
// callbacks look at m_strFormatError before they touch any state.
void CZedeReader::SetFormatError(const char* text)
{
    if (!m_strFormatError.IsEmpty())
        return;
    m_strFormatError = text;
    if (m_pParser)
        XML_StopParser(static_cast<XML_Parser>(m_pParser), XML_FALSE);
}

// Feeds one piece to the parser. It returns false once the document has ended or failed, and true
// otherwise, even if the piece completed no record, so Next calls it in a loop. One piece may also
// complete many records, which is what the queue is for.
bool CZedeReader::ParseMore()
{
    if (m_bEnded || !m_pParser)
        return false;
    auto parser = static_cast<XML_Parser>(m_pParser);
    const char* data = nullptr;
    std::size_t size = 0;
    bool final = false;
    if (m_pFile) {
        size = std::fread(m_buffer.data(), 1, m_buffer.size(), m_pFile);
        if (std::ferror(m_pFile)) {
            m_strError = "Error reading file";
            m_bEnded = true;
            return false;
        }
        data = m_buffer.data();
        // The end shows as a read of no bytes, so the final call to expat carries an empty piece
        // and a short read in between does no harm.
        final = size == 0;
    } else if (m_pText) {
        size = std::min(kReadChunk, m_nTextSize - m_nTextRead);
        data = m_pText + m_nTextRead;
        m_nTextRead += size;
        final = size == 0;
    } else {
        final = true;
    }
    // The last call says the document ends here: a file cut short is then a parse error.
    const XML_Status status = XML_Parse(parser, data ? data : "", int(size), final ? XML_TRUE : XML_FALSE);
    // Must come before the status test. A stopped parser also returns an error status, and its
    // text would merely say that parsing was aborted, hiding the real reason.
    if (!m_strFormatError.IsEmpty()) {
        m_strError = "ZEDE format error: " + m_strFormatError;
        m_bEnded = true;
        return false;
    }
    if (status != XML_STATUS_OK) {
        m_strError.Format("XML parse error near line %lu: %s",
                          static_cast<unsigned long>(XML_GetCurrentLineNumber(parser)),
                          XML_ErrorString(XML_GetErrorCode(parser)));
        m_bEnded = true;
        return false;
    }
    if (final)
        m_bEnded = true;
    return true;
}

// An error is looked at before the queue. Records completed in the same piece ahead of the failure
// are therefore not handed out, and every later call returns -1 as well until a document is opened
// again.
int CZedeReader::Next(std::unique_ptr<CZedeRecordValues>& out)
{
    out.reset();
    while (m_queue.empty() && m_strError.IsEmpty() && ParseMore()) { }
    if (!m_strError.IsEmpty())
        return -1;
    if (m_queue.empty())
        return 0;
    out = std::move(m_queue.front());
    m_queue.pop_front();
    return 1;
}

void CZedeReader::OnDocumentType()
{
    SetFormatError("document type declarations and entities are not accepted");
}

void CZedeReader::OnStartElement(const char* name, const char** attributes)
{
    if (!m_strFormatError.IsEmpty())
        return;
    // Depths run from 0 to 24, so the 26th nested element is the first one refused. The depth is
    // then put back to 24 to remain a valid index into m_stack.
    if (++m_nDepth >= kZedeMaxDepth) {
        m_nDepth = kZedeMaxDepth - 1;
        SetFormatError("stack overflow");
        return;
    }
    Element& element = m_stack[m_nDepth];
    element.name.clear();
    AppendWindows1252(element.name, name, int(std::strlen(name)));
    element.name = LowerCase(element.name);
    element.attributeNames.clear();
    element.attributeValues.clear();
    for (const char** a = attributes; a && a[0] && a[1]; a += 2) {
        std::string key, value;
        AppendWindows1252(key, a[0], int(std::strlen(a[0])));
        AppendWindows1252(value, a[1], int(std::strlen(a[1])));
        element.attributeNames.push_back(LowerCase(key));
        element.attributeValues.push_back(std::move(value));
    }

    // Until a root "opsg" of version 2 or higher has been accepted, elements are put on the stack
    // and otherwise ignored. Under a root of another name the version stays 0, so no record is
    // ever begun.
    if (m_nVersion == 0) {
        if (m_nDepth != 0 || element.name != "opsg")
            return;
        int version = 0;
        ReadIntAttribute(element.Attribute("version"), version);
        if (version < 2) {
            SetFormatError("invalid/unsupported ZEDE version seen");
            return;
        }
        m_nVersion = version;
        const std::string* source = element.Attribute("source");
        m_strSource = source ? source->c_str() : "";
        m_strSource.Trim();
        m_bOwnSource = m_strSource.CompareNoCase("vellory") == 0;
        return;
    }

    // A record: the first "record" above the first "t" above the first "data" above the
    // first "opsg".
    int found = -1;
    // The four names must occur in this order from the root down, but other elements may lie
    // between them: opsg/data/t/record matches at depth 3 and opsg/x/data/t/record at depth 4. The
    // search stops at the first "record", so one nested inside it does not begin a new record.
    int step = 0;
    static const char* const path[] = {"opsg", "data", "t", "record"};
    for (int d = 0; d <= m_nDepth && step < 4; ++d) {
        if (m_stack[d].name == path[step]) {
            if (step == 3)
                found = d;
            ++step;
        }
    }
    if (found == m_nDepth) {
        BeginRecord(m_nDepth);
        return;
    }
    // Outside a record, or in one whose table is not imported, fields and groups are skipped.
    if (!m_pTable || m_nRecordDepth < 0 || m_nDepth <= m_nRecordDepth)
        return;
    // The outermost "f" below the record is the field. An "f" or another element inside it opens
    // nothing new, and its text is added to that of the outer field.
    int firstField = -1;
    for (int d = m_nRecordDepth + 1; d <= m_nDepth; ++d)
        if (m_stack[d].name == "f") {
            firstField = d;
            break;
        }
    if (firstField == m_nDepth) {
        BeginField(element, m_nDepth);
    } else if (element.name == "g") {
        // Groups are numbered from 1 in the order they open within a record, and a number is not
        // used again. Two neighbouring "g" elements get 1 and 2. With a "g" nested in the first,
        // that one gets 2, and fields after its end belong to 1 again.
        m_groups.push_back(m_nNextGroup++);
    }
}

// Sets up the state for one record. The nearest "t" above decides the register: 1 is the animal
// table and 2 the contact table if the options ask for it. Any other number leaves m_pTable null,
// and the callbacks then pass over the whole content. Records are counted here, so the numbers in
// the reports include records that later yield no values.
void CZedeReader::BeginRecord(int depth)
{
    // Find the "t" below the record for its table number.
    int tid = 0;
    for (int d = depth - 1; d >= 0; --d)
        if (m_stack[d].name == "t") {
            ReadIntAttribute(m_stack[d].Attribute("tid"), tid);
            break;
        }
    m_pTable = nullptr;
    if (m_pDoc) {
        if (tid == 1)
            m_pTable = m_pDoc->GetRegister(kRegAnimal);
        else if (tid == 2 && m_options.m_bImportContacts)
            m_pTable = m_pDoc->GetRegister(kRegContact);
    }
    m_elements.clear();
    m_elementChanged.clear();
    if (m_pTable)
        ++m_nRecordsRead[m_pDoc && m_pTable == m_pDoc->GetRegister(kRegAnimal) ? 0 : 1];
    m_groups.clear();
    m_nNextGroup = 1;
    m_bInField = false;
    m_nRecordDepth = depth;
    m_nFieldDepth = -1;
}

// Adds the element with its attributes but without a value, which EndField fills in once the text
// is complete. m_elements and m_elementChanged must grow and shrink together, since EndRecord
// reads both by the same index.
void CZedeReader::BeginField(const Element& element, int depth)
{
    if (int(m_elements.size()) >= kZedeMaxRecordElements) {
        SetFormatError("a record holds too many fields");
        return;
    }
    auto text = [&](const char* key) {
        const std::string* value = element.Attribute(key);
        CString result = value ? CString(value->c_str()) : CString();
        result.Trim();
        return result;
    };
    ZedeReadElement entry;
    ReadIntAttribute(element.Attribute("fid"), entry.fid);
    // The innermost open group, or 0 for a field directly in the record.
    entry.group = m_groups.empty() ? 0 : m_groups.back();
    entry.type = text("type");
    if (entry.type.IsEmpty())
        entry.type = ZedeDefaultType(entry.fid);
    entry.format = text("format");
    entry.shortText = text("short");
    m_elements.push_back(std::move(entry));
    m_elementChanged.push_back(false);
    m_bInField = true;
    m_fieldText.clear();
    m_nFieldDepth = depth;
}

void CZedeReader::OnCharacters(const char* text, int length)
{
    // Expat may deliver one text in several calls, so it is gathered here and judged in EndField.
    // It passes a line break as a call of its own, and the byte count tells what stood in the
    // file: a plain LF takes 1 byte and CR LF 2, while the reference "&#10;" takes 5 and is kept
    // as a line break.
    if (!m_strFormatError.IsEmpty() || !m_pTable || !m_bInField || length <= 0)
        return;
    // A line break written as it is reads as a blank (it is the layout of the file); one
    // written as a reference is a line break of the value.
    if (length == 1 && text[0] == '\n' && XML_GetCurrentByteCount(static_cast<XML_Parser>(m_pParser)) <= 2)
        m_fieldText += ' ';
    else
        AppendUtf8(m_fieldText, text, length);
    // Up to four bytes a character until the text is folded at the field's end.
    if (m_fieldText.size() > 4 * std::size_t(kZedeMaxFieldText))
        SetFormatError("a field's text is longer than 1,048,576 characters");
}

void CZedeReader::OnEndElement()
{
    if (!m_strFormatError.IsEmpty())
        return;
    if (m_pTable && m_nRecordDepth >= 0) {
        // The field is closed by its depth and not by its name, so the end of an "f" nested inside
        // it does not end it.
        if (m_bInField && m_nDepth == m_nFieldDepth) {
            EndField();
        } else if (m_nDepth >= 0 && m_stack[m_nDepth].name == "g") {
            if (m_groups.empty())
                SetFormatError("invalid group end tag");
            else
                m_groups.pop_back();
        } else if (m_nDepth == m_nRecordDepth) {
            EndRecord();
        }
    }
    // The depth drops last, because the tests above and the name on the stack refer to the element
    // that is just ending.
    if (m_nDepth >= 0)
        --m_nDepth;
}

// Completes the element that BeginField added last. The text is folded into the code page as a
// whole, and only then can its length be measured in characters, so the exact limit is tested
// here, after the rough one on bytes in OnCharacters.
void CZedeReader::EndField()
{
    m_bInField = false;
    m_nFieldDepth = -1;
    vl::LetterFolding folding;
    std::string text = vl::Utf8ToCp1252Folded(m_fieldText, &folding);
    if (!m_elementChanged.empty())
        m_elementChanged.back() = folding.Changed();
    if (text.size() > std::size_t(kZedeMaxFieldText)) {
        SetFormatError("a field's text is longer than 1,048,576 characters");
        return;
    }
    // Every line break as CR LF, as the program keeps them.
    CString value;
    if (text.find_first_of("\r\n") == std::string::npos) {
        value = CString(text.data(), int(text.size()));
    } else {
        std::string lines;
        lines.reserve(text.size() + text.size() / 8);
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '\r' || c == '\n') {
                // A CR before an LF is dropped and the LF writes the pair, so "a", CR, LF, "b"
                // keeps one break and does not get two. A CR or LF standing alone also becomes CR
                // LF.
                if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                    continue; // the LF after it makes the break
                lines += "\r\n";
            } else {
                lines += c;
            }
        }
        value = CString(lines.data(), int(lines.size()));
    }
    m_fieldText.clear();
    ZedeReadElement& entry = m_elements.back();
    // Fields with negative numbers are this program's own: from another source they go.
    if (entry.fid < 0 && !m_bOwnSource) {
        m_elements.pop_back();
        m_elementChanged.pop_back();
        return;
    }
    entry.value = value;
}

CZedeReader::TableMap& CZedeReader::MapOf(CRecordRegister* reg)
{
    // Entry 0 is for the animal register and entry 1 for the other one, the same split as in
    // m_nRecordsRead. The map is asked for once per register and then serves all further records.
    TableMap& table = m_maps[m_pDoc && reg == m_pDoc->GetRegister(kRegAnimal) ? 0 : 1];
    if (!table.made) {
        if (reg->m_pPrototype)
            reg->m_pPrototype->GetZedeFieldMap(table.map, TRUE);
        // The index holds positions in the map, so the map must not change afterwards. If a number
        // occurs twice, emplace keeps the first entry.
        for (std::size_t i = 0; i < table.map.size(); ++i)
            table.byFid.emplace(table.map[i].fid, i);
        table.made = true;
    }
    return table;
}

CFieldValue* CZedeReader::BuildValue(CRecordRegister* target, int fieldId, const ZedeReadElement& element,
                                     bool* unread) const
{
    *unread = false;
    if (!target || !target->m_pFieldTable)
        return nullptr;
    // The empty value is made by the target's field table, and its kind decides below what is
    // accepted. Early returns free it through the unique_ptr.
    std::unique_ptr<CFieldValue> value(target->m_pFieldTable->CreateFieldValue(fieldId));
    if (!value)
        return nullptr;
    const ZedeConvertedValue converted = ConvertZedeValue(element.value, element.type, element.format);
    switch (value->GetKind()) {
    // A text field takes any converted kind and stores it written out, so a date becomes text in
    // the data entry format. The other kinds accept their own conversion only.
    case FieldKindText: {
        CString text;
        switch (converted.kind) {
        case ZedeConvertedValue::Text:
            text = converted.text;
            break;
        case ZedeConvertedValue::Date:
            text = converted.date.Format(DataEntryDateFormat);
            break;
        case ZedeConvertedValue::Currency:
            text = CurrencyOutputText(converted.amount);
            break;
        case ZedeConvertedValue::Int:
            text = IntToText(int(converted.number));
            break;
        case ZedeConvertedValue::Flag:
            text = TriStateLetter(int(converted.number));
            break;
        default:
            break;
        }
        if (text.IsEmpty())
            return nullptr;
        auto* textValue = dynamic_cast<CTextFieldValue*>(value.get());
        if (!textValue)
            return nullptr;
        textValue->SetTextValue(text);
        break;
    }
    case FieldKindFlag: {
        auto* flag = dynamic_cast<CFlagFieldValue*>(value.get());
        // The mark is set only if the element holds more than blanks. An empty element is simply
        // no value and is not reported.
        if (converted.kind != ZedeConvertedValue::Flag || !flag) {
            *unread = flag && !CString(element.value).Trim().IsEmpty();
            return nullptr;
        }
        flag->SetFlag(DWORD(converted.number));
        break;
    }
    case FieldKindDate: {
        auto* date = dynamic_cast<CDateFieldValue*>(value.get());
        if (converted.kind != ZedeConvertedValue::Date || !date) {
            *unread = date && !CString(element.value).Trim().IsEmpty();
            return nullptr;
        }
        date->SetDate(converted.date);
        break;
    }
    case FieldKindCurrency: {
        auto* amount = dynamic_cast<CCurrencyFieldValue*>(value.get());
        if (converted.kind != ZedeConvertedValue::Currency || !amount) {
            *unread = amount && !CString(element.value).Trim().IsEmpty();
            return nullptr;
        }
        amount->SetAmount(converted.amount);
        break;
    }
    case FieldKindInt: {
        auto* number = dynamic_cast<CIntFieldValue*>(value.get());
        if (converted.kind != ZedeConvertedValue::Int || !number) {
            *unread = number && !CString(element.value).Trim().IsEmpty();
            return nullptr;
        }
        number->SetValue(converted.number);
        break;
    }
    default:
        return nullptr;
    }
    // Ownership passes to the caller here.
    return value.release();
}

void CZedeReader::EndRecord()
{
    if (m_bInField) {
        SetFormatError("record terminated within field");
        return;
    }
    if (!m_groups.empty()) {
        SetFormatError("record terminated within group");
        return;
    }
    CRecordRegister* table = m_pTable;
    // The record is closed before its values are built, and the local pointer is used from here
    // on. Content up to the next "record" is then skipped by the callbacks.
    m_pTable = nullptr;
    m_nRecordDepth = -1;
    auto values = std::make_unique<CZedeRecordValues>();
    values->m_pRegister = table;
    const TableMap& map = MapOf(table);
    const CFieldTable* fields = table->m_pFieldTable;
    const long recordNumber = m_nRecordsRead[m_pDoc && table == m_pDoc->GetRegister(kRegAnimal) ? 0 : 1];
    // Where an element stands, as the report names it: the record type's word begins it.
    auto whereOf = [&](const ZedeReadElement& element, bool known, int fieldId) {
        CString where;
        const CString field = known ? table->GetFieldName(fieldId) : CString();
        CString kind = fields ? ExpandedTerms(fields->m_strSingular) : CString("record");
        if (!kind.IsEmpty())
            kind.SetAt(0, char(vl::Cp1252ToUpper(static_cast<unsigned char>(kind[0]))));
        where.Format("%s %ld, %s", kind.GetString(), recordNumber, field.IsEmpty() ? "field" : field.GetString());
        // A number that is not in the map has no field name, so the number itself is shown: 812 in
        // the third record ends as "3, field 812".
        if (!known) {
            CString number;
            number.Format(" %d", element.fid);
            where += number;
        }
        return where;
    };
    for (std::size_t e = 0; e < m_elements.size(); ++e) {
        const ZedeReadElement& element = m_elements[e];
        const auto found = map.byFid.find(element.fid);
        const bool known = found != map.byFid.end();
        // Comes before unknown fields are skipped, so letters changed in a field that is not
        // imported are reported too.
        if (e < m_elementChanged.size() && m_elementChanged[e])
            m_changedValues.emplace_back(whereOf(element, known, known ? map.map[found->second].fieldId : 0),
                                         element.value);
        if (!known)
            continue;
        const ZedeFieldEntry& entry = map.map[found->second];
        CRecordRegister* target = table;
        int targetField = entry.fieldId;
        int linkField = 0;
        // A sub-field behind a link field belongs to the linked register. The value is built for
        // that register's field, and the link field's number goes with it into AddValue. In all
        // other cases linkField stays 0.
        if (entry.subFieldId && fields && fields->FindLinkByField(entry.fieldId)) {
            target = ZedeValueRegister(table, entry.fieldId);
            targetField = entry.subFieldId;
            linkField = entry.fieldId;
        }
        bool unread = false;
        if (CFieldValue* value = BuildValue(target, targetField, element, &unread))
            values->AddValue(table, value, linkField);
        else if (unread)
            // A text its field cannot read is left out, and told.
            m_unreadValues.emplace_back(whereOf(element, true, entry.fieldId), element.value);
    }
    // Runs after the loop, so the prototype gets the values found so far together with the raw
    // elements and their groups, and before the elements are cleared. If it returns false, or no
    // value came together, the record is dropped.
    const bool keep = table->m_pPrototype && table->m_pPrototype->ReadZedeFieldValues(*this, *values, m_elements);
    m_elements.clear();
    m_elementChanged.clear();
    if (keep && values->GetCount() > 0)
        m_queue.push_back(std::move(values));
}

std::vector<std::pair<CString, CString>> CZedeReader::TakeChangedValues()
{
    // The swap leaves the member empty, so each entry is handed out once.
    std::vector<std::pair<CString, CString>> taken;
    taken.swap(m_changedValues);
    return taken;
}

std::vector<std::pair<CString, CString>> CZedeReader::TakeUnreadValues()
{
    std::vector<std::pair<CString, CString>> taken;
    taken.swap(m_unreadValues);
    return taken;
}

void CZedeReader::BuildContactAddress(const CString& street1, const CString& street2, const CString& street3,
                                      const CString& city, const CString& state, const CString& zip,
                                      const CString& country, CString& address, CString& countryOut,
                                      CString& formatName)
{
    ImportedAddressParts parts;
    parts.street1 = street1;
    parts.street2 = street2;
    parts.street3 = street3;
    parts.city = city;
    parts.state = state;
    parts.zip = zip;
    parts.country = country;
    // The options are read at each call, so a change made to them during the reading applies from
    // the next address on.
    parts.international = m_options.m_bCountryInAddress ? 1 : 0;
    parts.homeCountry = m_options.m_strDefaultCountry;
    BuildImportedAddress(parts, address, countryOut, formatName);
}

CString CZedeReader::FindPhoneFormat(const CString& number)
{
    CString name;
    // The formats belong to a database document. With any other register set, or none, the name
    // returned is empty.
    if (auto* doc = dynamic_cast<CDatabaseDoc*>(m_pDoc))
        DetectPhoneFormat(*doc, number, name);
    return name;
}
