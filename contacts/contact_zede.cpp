// The contact's share of the XML exchange format: its numbered fields (the name parts in one
// group), the full name and the address parts it writes beside them, and the reading of
// those back: a surname from a full name, an address from its parts, the telephone Formats
// the numbers fit.
#include "contacts/contact_record.h"

#include "core/text/person_names.h"
#include "database/document/database_doc.h"
#include "database/formats/field_format_list.h"
#include "store/kinds/text/text_field_value.h"
#include "store/records/zede_exchange.h"
#include "store/registers/record_register.h"

namespace {

// A field id like the kContactField constants, not an exchange number; the table below pairs it
// with 225.
constexpr int kContactNotes = 5;

// Numbers 201 and 206 to 212 are outside the field table and are written and read by the code
// below. The three telephone numbers are in the table too, and must stay equal to it, because the
// reader looks them up again to choose their formats.
constexpr int kFidFullName = 201;
constexpr int kFidStreet1 = 206;
constexpr int kFidStreet2 = 207;
constexpr int kFidStreet3 = 208;
constexpr int kFidCity = 209;
constexpr int kFidState = 210;
constexpr int kFidCountry = 211;
constexpr int kFidZip = 212;
constexpr int kFidPhone = 213;
constexpr int kFidMobile = 215;
constexpr int kFidFax = 216;

// Pairs an exchange number with a contact field. The two marks open and close a group around
// neighbouring rows.
struct ContactZedeField {
    int fid;
    int fieldId;
    bool groupStart;
    bool groupEnd;
};

// The sign is part of the number: -209 is the breeder role, while 209 is the city among the
// address parts. Title opens the name group and surname closes it, so the three name rows must
// stay together in this order. The country has no row; it travels as 211 with the address parts
// and is read back separately.
constexpr ContactZedeField kContactZedeFields[] = {
    {225, kContactNotes, false, false},
    {202, kContactFieldTitle, true, false},
    {203, kContactFieldForenames, false, false},
    {204, kContactFieldSurname, false, true},
    {222, kContactFieldPrefixes, false, false},
    {213, kContactFieldPhone, false, false},
    {216, kContactFieldFax, false, false},
    {215, kContactFieldMobile, false, false},
    {217, kContactFieldEmail, false, false},
    {205, kContactFieldAddress, false, false},
    {218, kContactFieldWebsite, false, false},
    {-209, kContactFieldIsBreeder, false, false},
    {-210, kContactFieldIsJudge, false, false},
    {-212, kContactFieldIsShowSecretary, false, false},
    {-213, kContactFieldIsStudOwner, false, false},
    {-214, kContactFieldIsVet, false, false},
    {-215, kContactFieldIsClubSecretary, false, false},
    {-216, kContactFieldIsSupplier, false, false},
    {-217, kContactFieldIsMedia, false, false},
    {-218, kContactFieldIsEmployee, false, false},
    {-219, kContactFieldIsPetShop, false, false},
    {-220, kContactFieldIsOther, false, false},
    {224, kContactFieldShowSecretaryOf, false, false},
    {-221, kContactFieldBreederOf, false, false},
    {-203, kContactFieldClubSecretaryOf, false, false},
    {223, kContactFieldJudgeOf, false, false},
    {-222, kContactFieldIsShowOrganisingBody, false, false},
    {-226, kContactFieldStudEnquiry, false, false},
    {-227, kContactFieldUsedYourStuds, false, false},
    {-228, kContactFieldUsedTheirStuds, false, false},
    {-229, kContactFieldSaleEnquiry, false, false},
    {-224, kContactFieldBoughtFromYou, false, false},
    {-225, kContactFieldBoughtFromThem, false, false},
    {-201, kContactFieldStudEnquiryDate, false, false},
    {-202, kContactFieldSaleEnquiryDate, false, false},
    {220, kContactFieldMemberOf, false, false},
    {-204, kContactFieldAddressFormat, false, false},
    {-205, kContactFieldPhoneFormat, false, false},
    {-206, kContactFieldFaxFormat, false, false},
    {-207, kContactFieldMobileFormat, false, false},
    {214, kContactFieldPhoneAlt, false, false},
    {-208, kContactFieldEmailAlt, false, false},
    {221, kContactFieldPrefixNumber, false, false},
};

// When a number occurs more than once the first element wins. The pointer leads into the caller's
// list and lasts only as long as that list is unchanged.
const ZedeReadElement* FirstElement(const ZedeReadElements& elements, int fid)
{
    for (const ZedeReadElement& element : elements)
        if (element.fid == fid)
            return &element;
    return nullptr;
}

// A missing element and an empty one both give an empty string; use FirstElement where the
// difference matters.
CString ElementText(const ZedeReadElements& elements, int fid)
{
    const ZedeReadElement* element = FirstElement(elements, fid);
    return element ? element->value : CString();
}

} // namespace

void CContactRecord::GetZedeFieldMap(std::vector<ZedeFieldEntry>& map, BOOL withUserFields) const
{
    // The base class adds its entries first, and the contact's rows follow in table order, which
    // keeps the name group together.
    CRecord::GetZedeFieldMap(map, withUserFields);
    for (const ContactZedeField& field : kContactZedeFields) {
        ZedeFieldEntry entry;
        entry.fid = field.fid;
        entry.fieldId = field.fieldId;
        entry.groupStart = field.groupStart;
        entry.groupEnd = field.groupEnd;
        map.push_back(entry);
    }
}

BOOL CContactRecord::WriteZedeFieldDefinitions(CZedeWriter& writer) const
{
    // These are the numbers WriteZedeFieldValues writes beyond the field map. A part added there
    // needs its definition here as well.
    static const struct {
        const char* name;
        int fid;
    } definitions[] = {
        {"Full Name", kFidFullName}, {"Street1", kFidStreet1}, {"Street2", kFidStreet2}, {"Street3", kFidStreet3},
        {"City", kFidCity},          {"State", kFidState},     {"Country", kFidCountry}, {"Postcode or Zip", kFidZip},
    };
    for (const auto& definition : definitions)
        if (!WriteZedeDefinition(writer, definition.name, definition.fid, "string"))
            return FALSE;
    return TRUE;
}

BOOL CContactRecord::WriteZedeFieldValues(CZedeWriter& writer)
{
    if (!WriteZedeText(writer, kFidFullName, GetContactFullName()))
        return FALSE;
    const CString address = GetTextOr(kContactFieldAddress, "");
    const CString country = GetTextOr(kContactFieldCountry, "");
    // The address parts by the elements of the contact's address Format, when it has one
    // that the database holds and that loads.
    CString street1, street2, street3, city, state, zip;
    // An empty address leaves the format name empty, which skips the format lookup below; the
    // country is then the one part that can still hold text.
    const CString formatName = address.IsEmpty() ? CString() : GetTextOr(kContactFieldAddressFormat, "");
    auto* doc = m_pRegister ? dynamic_cast<CDatabaseDoc*>(m_pRegister->m_pDocument) : nullptr;
    CFieldFormatList* formats =
        (!formatName.IsEmpty() && doc) ? doc->FindFormatListForField(kContactFieldAddressFormat) : nullptr;
    CString settings;
    CFieldFormat format;
    // The order matters: Lookup fills the settings that LoadFromString then reads. If any step
    // fails, the street, city, state and zip parts stay empty and the address is not split by
    // guesswork.
    if (formats && formats->Lookup(formatName, settings) && format.LoadFromString(settings)) {
        street1 = format.ExtractElement(address, "Street1", ", ");
        street2 = format.ExtractElement(address, "Street2", ", ");
        const CString third = format.ExtractElement(address, "Street3", ", ");
        const CString fourth = format.ExtractElement(address, "Street4", ", ");
        street3 = third;
        // The exchange has three street numbers, so a fourth street line is joined to the third:
        // "Mill Lane" and "Low End" become "Mill Lane, Low End". With no third line the fourth
        // stands alone, without a leading comma.
        if (!fourth.IsEmpty())
            street3 = street3.IsEmpty() ? fourth : street3 + ", " + fourth;
        city = format.ExtractElement(address, "TownOrCity", ",");
        state = format.ExtractElement(address, "StateOrRegion", ",");
        zip = format.ExtractElement(address, "ZipOrPostcode", ",");
    }
    // The entries hold references to the local strings, so they show the values extracted above
    // without copying them. Their order is the order of writing.
    const struct {
        int fid;
        const CString& text;
    } parts[] = {{kFidStreet1, street1}, {kFidStreet2, street2}, {kFidStreet3, street3}, {kFidCity, city},
                 {kFidState, state},     {kFidCountry, country}, {kFidZip, zip}};
    bool any = false;
    for (const auto& part : parts)
        any = any || !part.text.IsEmpty();
    // With no text in any part, no group is opened at all. A country alone is enough to open one,
    // and then all seven parts are passed to the writer, empty ones included.
    if (!any)
        return TRUE;
    if (!WriteZedeGroupStart(writer))
        return FALSE;
    for (const auto& part : parts)
        if (!WriteZedeText(writer, part.fid, part.text))
            return FALSE;
    return WriteZedeGroupEnd(writer) ? TRUE : FALSE;
}

BOOL CContactRecord::ReadZedeFieldValues(CZedeImportContext& context, CZedeRecordValues& values,
                                         const ZedeReadElements& elements) const
{
    // The base class has to run first, because the FindValue tests below decide by what is already
    // in the values.
    if (!CRecord::ReadZedeFieldValues(context, values, elements))
        return FALSE;
    CRecordRegister* reg = values.m_pRegister;
    // The name from the full name when the file gave no surname.
    if (!values.FindValue(kContactFieldSurname, 0)) {
        if (const ZedeReadElement* full = FirstElement(elements, kFidFullName)) {
            CString surname, title, forenames;
            // Nothing is taken from the full name unless the split succeeds and yields a surname.
            // Forenames or a title already present are kept, so the full name only fills gaps.
            if (SplitPersonName(full->value, &surname, &title, &forenames) && !surname.IsEmpty()) {
                values.SetText(reg, kContactFieldSurname, surname);
                if (!values.FindValue(kContactFieldForenames, 0))
                    values.SetText(reg, kContactFieldForenames, forenames);
                if (!values.FindValue(kContactFieldTitle, 0))
                    values.SetText(reg, kContactFieldTitle, title);
            }
        }
    }
    // The address from its parts, unless the file carried the address itself.
    CString country = ElementText(elements, kFidCountry);
    country.Trim();
    CString address, countryOut, formatName;
    // Called even when the file has its own address, because the country it returns is still
    // needed further down.
    context.BuildContactAddress(ElementText(elements, kFidStreet1), ElementText(elements, kFidStreet2),
                                ElementText(elements, kFidStreet3), ElementText(elements, kFidCity),
                                ElementText(elements, kFidState), ElementText(elements, kFidZip), country, address,
                                countryOut, formatName);
    // The Format named goes with the address built, never with one the file carried.
    if (!values.FindValue(kContactFieldAddress, 0) && !address.IsEmpty()) {
        values.SetText(reg, kContactFieldAddress, address);
        // A format name already among the values is kept; the one found for the built address is
        // used only when there is none.
        if (!values.FindValue(kContactFieldAddressFormat, 0))
            values.SetText(reg, kContactFieldAddressFormat, formatName);
    }
    // This stands outside the address test because the country has no row in the field table: a
    // file with a complete address still gets its country here.
    if (!values.FindValue(kContactFieldCountry, 0))
        values.SetText(reg, kContactFieldCountry, countryOut);
    // The telephone Formats the numbers fit.
    const struct {
        int fid;
        int formatField;
    } numbers[] = {{kFidPhone, kContactFieldPhoneFormat},
                   {kFidMobile, kContactFieldMobileFormat},
                   {kFidFax, kContactFieldFaxFormat}};
    // The text comes from the file's elements, so a number the file lacks leaves its format alone.
    // There is no FindValue test here, so for a number that is present the format is set even if
    // the file named one. The alternate phone, 214, takes no part.
    for (const auto& number : numbers) {
        const CString text = ElementText(elements, number.fid);
        if (text.IsEmpty())
            continue;
        values.SetText(reg, number.formatField, context.FindPhoneFormat(text));
    }
    return TRUE;
}
