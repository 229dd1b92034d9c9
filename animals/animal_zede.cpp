// The animal's share of the XML exchange format: its numbered fields, the definitions and
// values of what the numbers alone cannot carry (titles, registrations, pictures, wins, the
// breed description, the linked contacts, notes), and the reading of those back.
#include "animals/animal_record.h"

#include "core/text/lines.h"
#include "core/text/person_names.h"
#include "core/text/string_helpers.h"
#include "store/kinds/text/text_field_value.h"
#include "store/records/zede_exchange.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"

namespace {

// Animal fields the extras carry.
constexpr int kNotes = 5;
constexpr int kPicture2 = 89;
constexpr int kPicture3 = 90;
constexpr int kPicture4 = 91;
constexpr int kRegDate = 42;
constexpr int kRegNoAlt = 43;
constexpr int kRegBodyAlt = 44;
constexpr int kRegDateAlt = 45;
constexpr int kAbbrevType = 65;
constexpr int kTitleHighlightStyle = 84;
constexpr int kAdditionalTitles = 85;
constexpr int kWins = 418;
constexpr int kRegCountry = 428;
constexpr int kRegCountryAlt = 429;
constexpr int kAdditionalTitlesHighlightStyle = 462;

// The linked contact's name fields.
constexpr int kContactTitle = 94;
// These are field numbers of the contact's record. On import they serve as sub-fields below the
// animal's link field.
constexpr int kContactForenames = 95;
constexpr int kContactSurname = 96;

// Extra field numbers.
constexpr int kFidTitle = 520;
constexpr int kFidAdditionalTitle = 522;
// The two style numbers are read back only when the import context reports its own source.
constexpr int kFidTitleStyle = -116;
constexpr int kFidAdditionalTitleStyle = -117;
constexpr int kFidWin = 807;
constexpr int kFidPicture = 802;
constexpr int kFidNotes = 804;
// Accepted as notes on reading, but not written.
constexpr int kFidOldNotes = 803;
constexpr int kFidRegNo = 530;
constexpr int kFidRegBody = 531;
constexpr int kFidRegDate = 532;
constexpr int kFidRegCountry = 533;
constexpr int kFidBreedDescription = 710;

// Ties an exchange number to a field of the animal. A subFieldId other than 0 names a field of the
// linked record instead: {506, kAnimalFieldFather, kAnimalFieldName} stands for the father's name,
// reached through the father link.
struct AnimalZedeField {
    int fid;
    int fieldId;
    int subFieldId;
};

// The animal's own numbered fields, in the order they are written.
constexpr AnimalZedeField kAnimalZedeFields[] = {
    {500, kAnimalFieldName, 0},
    {501, 16, 0},
    {502, kAnimalFieldSex, 0},
    {-101, 19, 0},
    {-103, kAnimalFieldVaccinationSummary, 0},
    {611, kAnimalFieldSalePrice, 0},
    {617, kAnimalFieldPurchasePrice, 0},
    {506, kAnimalFieldFather, kAnimalFieldName},
    {507, kAnimalFieldMother, kAnimalFieldName},
    {509, kAnimalFieldDateOfBirth, 0},
    {560, kAnimalFieldDateOfDeath, 0},
    {561, 32, 0},
    {562, 33, 0},
    {546, 36, 0},
    {540, 46, 0},
    {600, kAnimalFieldImportFromCountry, 0},
    {603, kAnimalFieldExportToCountry, 0},
    {725, kAnimalFieldFaults, 0},
    {544, kAnimalFieldTattoo, 0},
    {616, kAnimalFieldBoughtOnDate, 0},
    {610, kAnimalFieldSoldOnDate, 0},
    {571, 61, 0},
    {574, 62, 0},
    {570, 63, 0},
    {708, kAnimalFieldBreed, 0},
    {750, kAnimalFieldOtherGenotype, 0},
    {800, kAnimalFieldGestationPeriod, 0},
    {702, 70, 0},
    {751, kAnimalFieldCoatPatternGenotype, 0},
    {700, 72, 0},
    {752, kAnimalFieldCoatColourGenotype, 0},
    {704, 74, 0},
    {753, kAnimalFieldEyeColourGenotype, 0},
    {721, 79, 0},
    {718, 86, 0},
    {525, kAnimalFieldNameSuffix, 0},
    {-106, kAnimalFieldInbreedingLock, 0},
    {706, 93, 0},
    {805, 416, 0},
    {806, 417, 0},
    {801, 419, 0},
    {-107, 420, 0},
    {728, 421, 0},
    {-108, 425, 0},
    {-109, 426, 0},
    {-110, 427, 0},
    {543, 430, 0},
    {754, kAnimalFieldDiseaseGenotype, 0},
    {-111, kAnimalFieldBreedGenotype, 0},
};

// The contact links written as name groups, in their order, with the first number of
// their group (full name, title, forenames, surname). Breeders share 630 and owners 634:
// their order tells them apart.
struct ContactGroup {
    int linkFieldId;
    // The other numbers follow by offset: for 630 the full name is 630, the title 631, the
    // forenames 632 and the surname 633.
    int baseFid;
};
// Groups sharing a base number must stand in the same order as the links of that number in
// kContactSlots, because the reader hands out links in order of arrival.
constexpr ContactGroup kContactGroups[] = {
    {kAnimalFieldBreeder, 630},
    {kAnimalFieldOwner, 634},
    {kAnimalFieldUsualVet, 575},
    {kAnimalFieldBoughtFrom, 612},
    {kAnimalFieldSoldTo, 606},
    {kAnimalFieldAdditionalBreeder2, 630},
    {kAnimalFieldAdditionalBreeder3, 630},
    {kAnimalFieldAdditionalOwner2, 634},
    {kAnimalFieldAdditionalOwner3, 634},
};

// The link fields a base number fills, in the order its contacts come.
struct ContactSlots {
    int baseFid;
    int links[3];
    // Bounds the walk over links, so the zeros that pad the shorter rows are not used as field
    // numbers.
    int count;
};
// The row index also picks the counters in ReadZedeFieldValues. A new row needs the two counter
// arrays and the loops with the fixed limit 5 to grow with it.
constexpr ContactSlots kContactSlots[] = {
    {630, {kAnimalFieldBreeder, kAnimalFieldAdditionalBreeder2, kAnimalFieldAdditionalBreeder3}, 3},
    {634, {kAnimalFieldOwner, kAnimalFieldAdditionalOwner2, kAnimalFieldAdditionalOwner3}, 3},
    {575, {kAnimalFieldUsualVet, 0, 0}, 1},
    {612, {kAnimalFieldBoughtFrom, 0, 0}, 1},
    {606, {kAnimalFieldSoldTo, 0, 0}, 1},
};

CString Trimmed(const CString& text)
{
    // Trim changes the string in place, so it works on a copy and the element read from the file
    // stays as it was.
    CString copy = text;
    copy.Trim();
    return copy;
}

CString HeldText(const CFieldValue* value)
{
    // The cast turns a null pointer and a value of another kind alike into null, so both give an
    // empty text and callers may pass a failed lookup straight in.
    const auto* text = dynamic_cast<const CTextFieldValue*>(value);
    return text ? text->m_strText : CString();
}

bool IsShort(const ZedeReadElement& element)
{
    // Anything but "1", an absent mark included, counts as the full form.
    return Trimmed(element.shortText) == "1";
}

// The trimmed, non-empty values of the elements with that number (short ones, other ones
// or both), joined with the separator.
CString JoinValues(const ZedeReadElements& elements, int fid, const char* separator, int shortChoice)
{
    // shortChoice is 1 for short elements, 0 for the others and negative for both. Blank values
    // are dropped before joining so that they leave no stray separator: "A", " " and "B" joined
    // with "& " give "A& B".
    CStringArray parts;
    for (const ZedeReadElement& element : elements) {
        if (element.fid != fid)
            continue;
        if (shortChoice >= 0 && IsShort(element) != (shortChoice == 1))
            continue;
        const CString value = Trimmed(element.value);
        if (!value.IsEmpty())
            parts.Add(value);
    }
    return JoinStrings(parts, separator);
}

// shortChoice works as in JoinValues. The pointer leads into the caller's elements and is valid
// only as long as they are left unchanged.
const ZedeReadElement* FirstElement(const ZedeReadElements& elements, int fid, int shortChoice = -1)
{
    for (const ZedeReadElement& element : elements)
        if (element.fid == fid && (shortChoice < 0 || IsShort(element) == (shortChoice == 1)))
            return &element;
    return nullptr;
}

// The last element of the number within the group.
const ZedeReadElement* LastInGroup(const ZedeReadElements& elements, int fid, int group)
{
    // The search runs to the end on purpose of its result: when a group repeats a number, the
    // later element wins.
    const ZedeReadElement* found = nullptr;
    for (const ZedeReadElement& element : elements)
        if (element.fid == fid && element.group == group)
            found = &element;
    return found;
}

// Writes one element per non-empty line, which JoinValues with a line break puts together again on
// reading. The flag may be null; it is raised on the first line written and never lowered, so the
// caller must start it at false.
bool WriteLines(CZedeWriter& writer, int fid, const CString& text, bool* wrote)
{
    CStringArray lines;
    ReadTextLines(lines, text);
    for (int i = 0; i < lines.GetSize(); ++i) {
        if (lines[i].IsEmpty())
            continue;
        if (!WriteZedeText(writer, fid, lines[i]))
            return false;
        if (wrote)
            *wrote = true;
    }
    return true;
}

} // namespace

void CAnimalRecord::GetZedeFieldMap(std::vector<ZedeFieldEntry>& map, BOOL withUserFields) const
{
    // The base class's entries come first, then the animal's in table order.
    CRecord::GetZedeFieldMap(map, withUserFields);
    for (const AnimalZedeField& field : kAnimalZedeFields) {
        ZedeFieldEntry entry;
        entry.fid = field.fid;
        entry.fieldId = field.fieldId;
        entry.subFieldId = field.subFieldId;
        map.push_back(entry);
    }
}

// Defines numbers that WriteZedeFieldValues writes and that kAnimalZedeFields does not contain.
// The first failed write ends the list with FALSE.
BOOL CAnimalRecord::WriteZedeFieldDefinitions(CZedeWriter& writer) const
{
    struct Definition {
        const char* name;
        int fid;
        const char* type;
    };
    static const Definition definitions[] = {
        {"Pre Title", kFidTitle, "string"},
        {"Post Title", kFidAdditionalTitle, "string"},
        {"Pre Title Style", kFidTitleStyle, "string"},
        {"Post Title Style", kFidAdditionalTitleStyle, "string"},
        {"Win", kFidWin, "string"},
        {"Picture", kFidPicture, "string"},
        {"Notes", kFidNotes, "string"},
        {"Reg No", kFidRegNo, "string"},
        {"Reg Date", kFidRegDate, "date"},
        {"Reg Country", kFidRegCountry, "string"},
        {"Reg Body", kFidRegBody, "string"},
        {"Full Breed Description", kFidBreedDescription, "string"},
    };
    for (const Definition& definition : definitions)
        if (!WriteZedeDefinition(writer, definition.name, definition.fid, definition.type))
            return FALSE;
    return TRUE;
}

// Writes what the field map cannot express, in a fixed order on which the reader partly depends. A
// failed write returns FALSE at once, possibly between a group's start and its end, so the output
// must then be taken as incomplete.
BOOL CAnimalRecord::WriteZedeFieldValues(CZedeWriter& writer)
{
    // Titles: the full and the short form and the highlight style, in one group.
    const CString fullTitle = GetTextOr(kAnimalFieldFullTitle, "");
    const CString shortTitle = GetTextOr(kAnimalFieldShortTitle, "");
    // One form of the title is enough to open the group. A style without any title is not written.
    if (!fullTitle.IsEmpty() || !shortTitle.IsEmpty()) {
        if (!WriteZedeGroupStart(writer) || !WriteZedeText(writer, kFidTitle, fullTitle) ||
            !WriteZedeText(writer, kFidTitle, shortTitle, true) ||
            !WriteZedeText(writer, kFidTitleStyle, GetTextOr(kTitleHighlightStyle, "")) || !WriteZedeGroupEnd(writer))
            return FALSE;
    }
    // One element per additional title, then their style.
    bool wroteTitle = false;
    // The flag tells whether any non-empty line came out, so that a style is not written for
    // titles that are blank.
    if (!WriteLines(writer, kFidAdditionalTitle, GetTextOr(kAdditionalTitles, ""), &wroteTitle))
        return FALSE;
    if (wroteTitle && !WriteZedeText(writer, kFidAdditionalTitleStyle, GetTextOr(kAdditionalTitlesHighlightStyle, "")))
        return FALSE;
    // The order counts: the reader fills the picture fields in the order the elements arrive.
    for (int id : {kAnimalFieldPicture1, kPicture2, kPicture3, kPicture4})
        if (!WriteZedeText(writer, kFidPicture, GetTextOr(id, "")))
            return FALSE;
    if (!WriteLines(writer, kFidWin, GetTextOr(kWins, ""), nullptr))
        return FALSE;
    // The registration and the alternate one, each in a group of its own.
    struct Registration {
        int number, date, country, body;
    };
    // The main registration has to come first, as the reader gives the first number to it and the
    // second to the alternate one. The group is what ties body, date and country to their number.
    for (const Registration& r : {Registration{kAnimalFieldRegNo, kRegDate, kRegCountry, kAnimalFieldRegBody},
                                  Registration{kRegNoAlt, kRegDateAlt, kRegCountryAlt, kRegBodyAlt}}) {
        const CString number = GetTextOr(r.number, "");
        const DateValue date = GetDateOr(r.date, DateValue());
        const CString country = GetTextOr(r.country, "");
        const CString body = GetTextOr(r.body, "");
        // A registration is left out only when all four parts are missing.
        if (number.IsEmpty() && !date.IsGiven() && country.IsEmpty() && body.IsEmpty())
            continue;
        // The date's test is joined with && so that a date not given is skipped without counting
        // as a failed write.
        if (!WriteZedeGroupStart(writer) || !WriteZedeText(writer, kFidRegNo, number) ||
            (date.IsGiven() && !WriteZedeText(writer, kFidRegDate, ZedeDateText(date))) ||
            !WriteZedeText(writer, kFidRegCountry, country) || !WriteZedeText(writer, kFidRegBody, body) ||
            !WriteZedeGroupEnd(writer))
            return FALSE;
    }
    // Both forms share one number; the last argument marks the abbreviated one as short, which is
    // how the reader tells them apart.
    if (!WriteZedeText(writer, kFidBreedDescription, GetTextOr(kAnimalFieldType, "")) ||
        !WriteZedeText(writer, kFidBreedDescription, GetTextOr(kAbbrevType, ""), true))
        return FALSE;
    // The linked contacts by their names; a contact without a surname is left out.
    CRegisterSet* documents = m_pRegister ? m_pRegister->m_pDocument : nullptr;
    const CFieldTable* table = m_pFieldTable;
    for (const ContactGroup& group : kContactGroups) {
        const CFieldValue* link = PeekField(group.linkFieldId);
        if (!link || !link->IsSet() || !documents || !table)
            continue;
        // The link's definition says which register its record number belongs to, so contacts are
        // not tied to a fixed register here.
        const CFieldTable::LinkDef* def = table->FindLinkByField(group.linkFieldId);
        CRecordRegister* contacts = def ? documents->GetRegister(def->targetRegister) : nullptr;
        const LONG n = LONG(link->GetValueWord());
        // A link can hold a number its register has no record for; such a contact is passed over
        // and the export goes on.
        if (!contacts || !contacts->IsAllocated(n))
            continue;
        CRecordRef contact(contacts, n);
        if (!contact.Get())
            continue;
        const CString title = contact->GetTextOr(kContactTitle, "");
        const CString forenames = contact->GetTextOr(kContactForenames, "");
        const CString surname = contact->GetTextOr(kContactSurname, "");
        // The reader builds each contact around its surname, so a group without one could not be
        // read back as a contact.
        if (surname.IsEmpty())
            continue;
        // Empty parts are left out before joining, so that "Dr", no forenames and "Hill" give "Dr
        // Hill" with a single space.
        CStringArray parts;
        for (const CString& part : {title, forenames, surname})
            if (!part.IsEmpty())
                parts.Add(part);
        // For an owner this writes 634 with the full name, then 635, 636 and 637 with the title,
        // forenames and surname. The reader prefers the parts and passes over the full name of the
        // same group.
        if (!WriteZedeGroupStart(writer) || !WriteZedeText(writer, group.baseFid, JoinStrings(parts, " ")) ||
            !WriteZedeText(writer, group.baseFid + 1, title) || !WriteZedeText(writer, group.baseFid + 2, forenames) ||
            !WriteZedeText(writer, group.baseFid + 3, surname) || !WriteZedeGroupEnd(writer))
            return FALSE;
    }
    // Notes go out as one element with their line breaks, unlike the wins and additional titles,
    // which are split by line.
    return WriteZedeText(writer, kFidNotes, GetTextOr(kNotes, "")) ? TRUE : FALSE;
}

// Fills the values object and leaves this record untouched. The elements are searched anew for
// each kind of field, so the order between different numbers does not matter; among elements of
// one number it often does.
BOOL CAnimalRecord::ReadZedeFieldValues(CZedeImportContext& context, CZedeRecordValues& values,
                                        const ZedeReadElements& elements) const
{
    if (!CRecord::ReadZedeFieldValues(context, values, elements))
        return FALSE;
    CRecordRegister* reg = values.m_pRegister;
    // Decides whether style elements count. From another source they are ignored, and a title that
    // is present gets "Default".
    const bool own = context.IsOwnSource();

    // Titles: several of a form are joined; either form stands in for a missing other.
    CString shortTitle = JoinValues(elements, kFidTitle, "& ", 1);
    CString fullTitle = JoinValues(elements, kFidTitle, "& ", 0);
    // Filling the short form first is harmless to the test after it: if the full form is empty
    // too, both simply stay empty. A lone full title "Champion" ends up in both fields.
    if (shortTitle.IsEmpty())
        shortTitle = fullTitle;
    if (fullTitle.IsEmpty())
        fullTitle = shortTitle;
    CString style = shortTitle.IsEmpty() ? CString() : CString("Default");
    // A style element from an own source replaces the default even when its value is blank.
    if (const ZedeReadElement* first = own ? FirstElement(elements, kFidTitleStyle) : nullptr)
        style = Trimmed(first->value);
    values.SetText(reg, kAnimalFieldShortTitle, shortTitle);
    values.SetText(reg, kAnimalFieldFullTitle, fullTitle);
    values.SetText(reg, kTitleHighlightStyle, style);

    // The line break undoes the split made by WriteLines, so a list of titles comes back one per
    // line. The -1 takes elements with and without the short mark.
    const CString additional = JoinValues(elements, kFidAdditionalTitle, "\r\n", -1);
    CString additionalStyle = additional.IsEmpty() ? CString() : CString("Default");
    if (const ZedeReadElement* first = own ? FirstElement(elements, kFidAdditionalTitleStyle) : nullptr)
        additionalStyle = Trimmed(first->value);
    values.SetText(reg, kAdditionalTitles, additional);
    values.SetText(reg, kAdditionalTitlesHighlightStyle, additionalStyle);

    // Pictures: the names stay texts here; only showing a picture opens its file.
    static const int pictureFields[] = {kAnimalFieldPicture1, kPicture2, kPicture3, kPicture4};
    int pictures = 0;
    for (const ZedeReadElement& element : elements) {
        // The limit of 4 matches the size of pictureFields and keeps the index inside it. Elements
        // of a type other than string are passed over.
        if (element.fid != kFidPicture || element.type.CompareNoCase("string") != 0 || pictures >= 4)
            continue;
        const CString path = Trimmed(element.value);
        // A blank name does not use up a field: " " followed by "b.jpg" puts "b.jpg" in the first
        // picture field.
        if (!path.IsEmpty())
            values.SetText(reg, pictureFields[pictures++], path);
    }

    values.SetText(reg, kWins, JoinValues(elements, kFidWin, "\r\n", -1));

    // Registrations: the first number fills the registration, the second the alternate one;
    // the body, date and country come from the number's group.
    struct Registration {
        // The members stand in another order than in the struct of the same name in
        // WriteZedeFieldValues, so the initialisers cannot be copied from one to the other: all
        // are plain ints and a mix-up would compile.
        int number, body, date, country;
    };
    static const Registration registrations[] = {{kAnimalFieldRegNo, kAnimalFieldRegBody, kRegDate, kRegCountry},
                                                 {kRegNoAlt, kRegBodyAlt, kRegDateAlt, kRegCountryAlt}};
    int registration = 0;
    for (const ZedeReadElement& element : elements) {
        if (element.fid != kFidRegNo)
            continue;
        // Further numbers have no fields to go to and are ignored.
        if (registration >= 2)
            break;
        // The place is taken by the element itself, even if its value turns out blank.
        const Registration& r = registrations[registration++];
        values.SetText(reg, r.number, Trimmed(element.value));
        if (const ZedeReadElement* body = LastInGroup(elements, kFidRegBody, element.group))
            values.SetText(reg, r.body, Trimmed(body->value));
        if (const ZedeReadElement* date = LastInGroup(elements, kFidRegDate, element.group)) {
            DateValue parsed;
            // A date that cannot be parsed is left out, while the number and the other parts are
            // still kept.
            if (ParseZedeDate(date->value, parsed))
                values.SetDate(reg, r.date, parsed);
        }
        if (const ZedeReadElement* country = LastInGroup(elements, kFidRegCountry, element.group))
            values.SetText(reg, r.country, Trimmed(country->value));
    }

    // The first element of each form is used. Unlike the titles, neither form stands in for a
    // missing other.
    if (const ZedeReadElement* type = FirstElement(elements, kFidBreedDescription, 0))
        values.SetText(reg, kAnimalFieldType, Trimmed(type->value));
    if (const ZedeReadElement* abbrev = FirstElement(elements, kFidBreedDescription, 1))
        values.SetText(reg, kAbbrevType, Trimmed(abbrev->value));

    // Linked contacts: first by their name parts, then by their full names; each link is
    // given once, a fourth breeder or owner is dropped.
    auto giveContact = [&](const ContactSlots& slots, int& used, const CString& title, const CString& forenames,
                           const CString& surname) {
        // The counter belongs to the caller and moves on only when a contact is really stored, so
        // refused names do not use up a link.
        if (used >= slots.count)
            return;
        const int link = slots.links[used];
        // A surname held for a link marks it as taken, and what it already has is not overwritten.
        if (values.FindValue(kContactSurname, link))
            return;
        // The three names are stored as sub-fields of the link. The surname is what the later
        // look-ups go by, so it must be set for each contact given.
        values.SetText(reg, kContactSurname, surname, link);
        values.SetText(reg, kContactTitle, title, link);
        values.SetText(reg, kContactForenames, forenames, link);
        ++used;
    };
    // One counter for each row of kContactSlots.
    int used[5] = {0, 0, 0, 0, 0};
    for (const ZedeReadElement& element : elements) {
        for (int s = 0; s < 5; ++s) {
            const ContactSlots& slots = kContactSlots[s];
            // The surname, at offset 3, is what starts a contact in this pass: 633 for a breeder,
            // 637 for an owner.
            if (element.fid != slots.baseFid + 3)
                continue;
            const CString surname = Trimmed(element.value);
            if (surname.IsEmpty())
                continue;
            // Title and forenames are looked up in the surname's own group, which keeps the parts
            // of several breeders apart. A missing part becomes an empty text.
            const ZedeReadElement* title = LastInGroup(elements, slots.baseFid + 1, element.group);
            const ZedeReadElement* forenames = LastInGroup(elements, slots.baseFid + 2, element.group);
            giveContact(slots, used[s], title ? Trimmed(title->value) : CString(),
                        forenames ? Trimmed(forenames->value) : CString(), surname);
        }
    }
    // A full name stands for a contact its name parts did not give already: one in the
    // same group as a surname, or naming a contact given with the same surname and
    // forenames, is passed over; the others take the next free link of their kind.
    int next[5] = {0, 0, 0, 0, 0};
    for (const ZedeReadElement& element : elements) {
        for (int s = 0; s < 5; ++s) {
            const ContactSlots& slots = kContactSlots[s];
            if (element.fid != slots.baseFid)
                continue;
            // Group 0 is left out of this test, since elements there do not belong together and a
            // surname among them may be another contact's.
            if (element.group != 0) {
                const ZedeReadElement* parts = LastInGroup(elements, slots.baseFid + 3, element.group);
                if (parts && !Trimmed(parts->value).IsEmpty())
                    continue;
            }
            CString surname, title, forenames;
            // A full name that cannot be split, or that yields no surname, gives no contact.
            if (!SplitPersonName(Trimmed(element.value), &surname, &title, &forenames) || surname.IsEmpty())
                continue;
            bool known = false;
            for (int i = 0; i < slots.count && !known; ++i) {
                const CFieldValue* held = values.FindValue(kContactSurname, slots.links[i]);
                const CFieldValue* heldForenames = values.FindValue(kContactForenames, slots.links[i]);
                // Case and title play no part, so "Mr J Hill" matches a contact held as "J HILL".
                // Only links of the same kind are compared: one person may be both breeder and
                // owner.
                known = held && HeldText(held).CompareNoCase(surname) == 0 &&
                    HeldText(heldForenames).CompareNoCase(forenames) == 0;
            }
            if (known)
                continue;
            // Moves past links the first pass has filled. If it gave one breeder, next[0] goes
            // from 0 to 1 and the full name lands in kAnimalFieldAdditionalBreeder2. With all
            // links taken it reaches the count, and giveContact drops the name.
            while (next[s] < slots.count && values.FindValue(kContactSurname, slots.links[next[s]]))
                ++next[s];
            giveContact(slots, next[s], title, forenames, surname);
        }
    }

    // Notes, also under the older number.
    CStringArray notes;
    // Both numbers are gathered in one pass, so notes keep the order of the file. Their values are
    // not trimmed, which preserves the layout of the text.
    for (const ZedeReadElement& element : elements)
        if (element.fid == kFidNotes || element.fid == kFidOldNotes)
            notes.Add(element.value);
    CString joined = JoinStrings(notes, "\r\n");
    // Without any note text the field is not set at all.
    if (!joined.IsEmpty())
        values.SetText(reg, kNotes, joined);
    return TRUE;
}
