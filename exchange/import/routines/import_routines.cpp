#include "exchange/import/routines/import_routines.h"

#include "core/files/file_types.h"
#include "core/files/text_files.h"
#include "core/text/lines.h"
#include "database/document/database_doc.h"
#include "database/formats/field_format_list.h"
#include "platform/collections/containers.h"
#include "store/fields/field_id_list.h"
#include "store/fields/field_table.h"
#include "values/formats/field_formats.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// Fields an import never writes: the record's own creation and update stamps and its
// history, which the import keeps for the target database.
constexpr int kStampFields[] = {436, 437, 438, 439, 463};
// The field whose Format list holds the telephone Formats.
constexpr int kPhoneFormatField = 372;

const char* const kUnitedStatesNames[] = {"United States", "United States of America", "US", "USA", "U.S", "U.S.A"};

void AddLine(CString& text, const CString& part)
{
    if (part.IsEmpty())
        return;
    if (!text.IsEmpty())
        text += "\r\n";
    text += part;
}

// A part that follows another on the same line after ", ", or on a line of its own when
// the other is empty.
void AddAfter(CString& text, const CString& previous, const CString& part)
{
    if (part.IsEmpty())
        return;
    if (previous.IsEmpty())
        AddLine(text, part);
    else
        text += ", " + part;
}

// The address Format a layout of `lines` lines suits: the layout's name, "-" and the count
// from first to last; the name stays as it was for any other count.
void ChooseAddressFormat(const CString& address, const char* layout, int first, int last, CString& formatName)
{
    CStringArray lines;
    const int count = ReadTextLines(lines, address);
    if (count >= first && count <= last)
        formatName.Format("%s-%dline", layout, count);
}

} // namespace

const char* const kPhoneFormatOrder[8] = {
    "Country Area-Exchg-Num", "Country Area Exchg Num", "Country Area-Num", "Country Area Num",
    "Area-Exchg-Num",         "Area Exchg Num",         "Area-Num",         "Area Num"};

bool IsImportableField(const CFieldTable& table, int id)
{
    return table.HasField(id) || table.m_computedNameFields.Contains(id);
}

void GetImportableFieldIds(CFieldIdList& ids, const CFieldTable& table)
{
    // Every list is taken from the registration flags in table order, so a field counts
    // the same whichever registration call gave it its flags.
    auto withFlags = [&](DWORD wanted, DWORD unwanted) {
        CFieldIdList list;
        for (int i = 0; i < table.m_fieldIds.GetCount(); ++i) {
            const int id = table.m_fieldIds[i];
            const DWORD flags = table.GetFieldFlags(id);
            // A counted field is an associated count whichever flags it was given.
            const bool count = table.GetFieldKind(id) == FieldKindCount;
            if ((flags & wanted) == wanted && !(flags & unwanted) && !(count && wanted == 0))
                list.Add(id);
        }
        return list;
    };
    ids = withFlags(0, kFieldFlagAssociatedCount | kFieldFlagComputedName);
    // The computed name fields are the import-only fields: kept apart from the stored ones.
    ids.AppendMissing(withFlags(kFieldFlagComputedName, 0));
    ids.AppendMissing(table.m_computedNameFields);
    ids.AppendMissing(withFlags(kFieldFlagRequired, 0));
    ids.AppendMissing(table.m_requiredFields);
    ids.RemoveIds(withFlags(kFieldFlagHidden, 0));
    ids.RemoveIds(table.m_hiddenFields);
    for (int id : kStampFields)
        ids.RemoveId(id);
}

CString NormaliseCountryName(const char* country)
{
    const CString text = country ? country : "";
    CString key;
    for (int i = 0; i < text.GetLength(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 128 && std::isalnum(c))
            key += static_cast<char>(std::toupper(c));
    }
    for (const char* us : {"US", "USA", "UNITEDSTATES", "UNITEDSTATESOFAMERICA"})
        if (key == us)
            return "United States";
    for (const char* uk : {"UK", "GB", "ENGLAND", "SCOTLAND", "WALES", "UNITEDKINGDOM", "GREATBRITAIN", "BRITAIN"})
        if (key == uk)
            return "United Kingdom";
    return text;
}

bool IsUnitedStatesName(const char* country)
{
    for (const char* name : kUnitedStatesNames)
        if (CString(name).CompareNoCase(country ? country : "") == 0)
            return true;
    return false;
}

void BuildImportedAddress(const ImportedAddressParts& parts, CString& address, CString& country, CString& formatName)
{
    const bool present = !parts.street1.IsEmpty() || !parts.street2.IsEmpty() || !parts.street3.IsEmpty() ||
        !parts.city.IsEmpty() || !parts.state.IsEmpty() || !parts.zip.IsEmpty();
    country = parts.country;
    if (present && country.IsEmpty())
        country = parts.homeCountry;
    if (!present)
        return;
    const bool domestic = parts.international == 0 && country == parts.homeCountry;
    CString text;
    AddLine(text, parts.street1);
    AddLine(text, parts.street2);
    AddLine(text, parts.street3);
    AddLine(text, parts.city);
    if (domestic && IsUnitedStatesName(country)) {
        AddAfter(text, parts.city, parts.state);
        AddLine(text, parts.zip);
        address = text;
        if (!parts.street1.IsEmpty() && !parts.city.IsEmpty())
            ChooseAddressFormat(text, "USA", 3, 5, formatName);
        return;
    }
    AddLine(text, parts.state);
    AddAfter(text, parts.state, parts.zip);
    if (domestic) {
        address = text;
        if (!parts.street1.IsEmpty() && !parts.state.IsEmpty())
            ChooseAddressFormat(text, "UK", 3, 5, formatName);
        return;
    }
    AddLine(text, country);
    address = text;
    ChooseAddressFormat(text, "International", 4, 6, formatName);
}

void DetectPhoneFormat(CDatabaseDoc& doc, const char* number, CString& formatName)
{
    formatName.Empty();
    if (!number || !*number)
        return;
    const CFieldFormatList* formats = doc.FindFormatListForField(kPhoneFormatField);
    if (!formats)
        return;
    for (const char* name : kPhoneFormatOrder) {
        CString settings;
        CFieldFormat format;
        if (!formats->Lookup(name, settings) || !format.LoadFromString(settings))
            continue;
        if (format.CheckData(number).IsEmpty()) {
            formatName = name;
            return;
        }
    }
}

FILE* OpenSiblingFile(const char* path, const char* extension, CString& siblingPath, ULONGLONG& size)
{
    // The extension is what follows the last "." of the file's own name, so a dot in a
    // folder's name is never taken for one.
    const CString text = path ? path : "";
    const int slash = std::max(text.ReverseFind('/'), text.ReverseFind('\\'));
    const int dot = text.ReverseFind('.');
    if (dot <= slash + 1)
        return nullptr;
    const CString sibling = text.Left(dot + 1) + (extension ? extension : "");
    // Only a regular file opens (a pipe would hold the import in the open).
    FILE* file = OpenPathFile(sibling, "rb");
    if (!file)
        return nullptr;
    if (std::fseek(file, 0, SEEK_END) != 0) {
        std::fclose(file);
        return nullptr;
    }
    const long end = std::ftell(file);
    std::rewind(file);
    if (end < 0) {
        std::fclose(file);
        return nullptr;
    }
    siblingPath = sibling;
    size = static_cast<ULONGLONG>(end);
    return file;
}

CString ReadFixedRecord(FILE* file, const char* fileName, LONG index, void* buffer, int recordSize)
{
    const long long offset = static_cast<long long>(index) * recordSize;
    const bool read = file && buffer && index >= 0 && recordSize > 0 &&
        std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0 &&
        std::fread(buffer, static_cast<std::size_t>(recordSize), 1, file) == 1;
    return read ? CString() : FileErrorText(5, fileName, 0);
}
