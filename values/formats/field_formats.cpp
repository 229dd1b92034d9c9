/*
 * Turns built-in address and phone tables, together with generated text pedigree formats, into
 * format items kept as settings strings in a name-to-settings map. MakeBuiltInFieldFormats makes
 * the items for a category and country, AddDefaultFieldFormats stores those the map cannot load,
 * and GetDefaultFieldFormatName later finds a flagged one. The names are the map keys, so they tie
 * the tables and the generated names to what is stored. CheckData and ExtractElement parse the
 * definition afresh when they need it and run the value through it, so an item holds no parsed
 * state.
 */
#include "values/formats/field_formats.h"

#include "core/text/compact_list.h"
#include "core/text/lines.h"
#include "core/text/value_text.h"
#include "values/formats/element_definitions.h"

const char* const g_szFormatNotUsed = "Not Used";

namespace {

// Which machines make a built-in item their list's default.
enum class DefaultFor { Nobody, NorthAmerica, UnitedKingdom, Elsewhere };

// One table row. The name becomes the key in the settings map, so changing it makes
// AddDefaultFieldFormats add a new item beside the one stored under the old name.
struct BuiltIn {
    const char* name;
    const char* definition;
    const char* example;
    DefaultFor defaultFor;
};

// Each rule other than Nobody occurs once here and once in kPhoneFormats, so a country code flags
// exactly one row per table: 1 flags "USA-3line", 44 flags "UK-3line" and 49 flags
// "International-4line".
const BuiltIn kAddressFormats[] = {
    {"USA-2line", "Street1-*-1\nTownOrCity-*-1,StateOrRegion-*-1 ZipOrPostcode-*-0",
     "123 Main Street\nBloggsville, CA 12345", DefaultFor::Nobody},
    {"USA-3line", "Street1-*-1\nTownOrCity-*-1,StateOrRegion-*-1\nZipOrPostcode-*-0",
     "123 Main Street\nBloggsville, CA\n12345", DefaultFor::NorthAmerica},
    {"USA-4line",
     "Street1-*-1\nStreet2-*-1\nTownOrCity-*-1,StateOrRegion-*-"
     "1\nZipOrPostcode-*-0",
     "Apt. 5\n123 Main Street\nBloggsville, CA\n12345", DefaultFor::Nobody},
    {"USA-5line",
     "Street1-*-1\nStreet2-*-1\nStreet3-*-1\nTownOrCity-*-1,StateOrRegion-*-"
     "1\nZipOrPostcode-*-0",
     "Apt. 5\n123 Main Street\nBloggsville\nBig City, CA\n12345", DefaultFor::Nobody},
    {"UK-3line", "Street1-*-1\nTownOrCity-*-1\nStateOrRegion-*-1,ZipOrPostcode-*-0",
     "123 High Street\nMytown\nAnycounty, AB1 2CD", DefaultFor::UnitedKingdom},
    {"UK-4line",
     "Street1-*-1\nStreet2-*-1\nTownOrCity-*-1\nStateOrRegion-*-1,"
     "ZipOrPostcode-*-0",
     "123 High Street\nMyvillage\nMytown\nAnycounty, AB1 2CD", DefaultFor::Nobody},
    {"UK-5line",
     "Street1-*-1\nStreet2-*-1\nStreet3-*-1\nTownOrCity-*-1\nStateOrRegion-*-1,"
     "ZipOrPostcode-*-0",
     "Little Cottage\n123 High Street\nMyvillage\nMytown\nAnycounty, AB1 2CD", DefaultFor::Nobody},
    {"International-4line",
     "Street1-*-1\nTownOrCity-*-1\nStateOrRegion-*-1,ZipOrPostcode-*-"
     "0\nCountry-*-1",
     "123 Main Street\nMytown\nMyregion, POSTAL-CODE\nMycountry", DefaultFor::Elsewhere},
    {"International-5line",
     "Street1-*-1\nStreet2-*-1\nTownOrCity-*-1\nStateOrRegion-*-1,"
     "ZipOrPostcode-*-0\nCountry-*-1",
     "123 Main Street\nMyvillage\nMytown\nMyregion, POSTAL-CODE\nMycountry", DefaultFor::Nobody},
    {"International-6line",
     "Street1-*-1\nStreet2-*-1\nTownOrCity-*-1\nStreet3-*-1\nStateOrRegion-*-1,"
     "ZipOrPostcode-*-0\nCountry-*-1",
     "Apt. 124\n123 Main Street\nMyvillage\nMytown\nMyregion, "
     "POSTAL-CODE\nMycountry",
     DefaultFor::Nobody},
};

const BuiltIn kPhoneFormats[] = {
    {"Area-Num", "Area/#/1-Num/*/1", "123-4567", DefaultFor::Nobody},
    {"Area Num", "Area/#/1 Num/*/1", "123 4567", DefaultFor::UnitedKingdom},
    {"Area-Exchg-Num", "Area/#/1-Num1/#/1-Num2/*/1", "123-456-7890", DefaultFor::NorthAmerica},
    {"Area Exchg Num", "Area/#/1 Num1/#/1 Num2/*/1", "123 456 7890", DefaultFor::Nobody},
    {"Country Area-Num", "+CountryCode/#/1 Area/#/1-Num/*/1", "+44 1987-654321", DefaultFor::Elsewhere},
    {"Country Area Num", "+CountryCode/#/1 Area/#/1 Num/*/1", "+44 1987 654321", DefaultFor::Nobody},
    {"Country Area-Exchg-Num", "+CountryCode/#/1 Area/#/1-Num1/#/1-Num2/*/1", "+44 123-456-7890", DefaultFor::Nobody},
    {"Country Area Exchg Num", "+CountryCode/#/1 Area/#/1 Num1/#/1 Num2/*/1", "+44 123 456 7890", DefaultFor::Nobody},
};

const int kFirstPedigreeGenerations = 2;
const int kLastPedigreeGenerations = 5;
// Sizes the suffix array in TextPedigreeFormatName as well as the loop that makes the items, so a
// new series needs a suffix there and a branch in TextPedigreeSeriesDefinition.
const int kPedigreeSeriesCount = 3;

// Sorts the country into one of three groups that cannot overlap, then tests the row's rule
// against it. Any code but 1, 2 and 44 counts as elsewhere, 0 included.
int DefaultFlag(DefaultFor rule, int country)
{
    const bool northAmerica = country == 1 || country == 2;
    const bool unitedKingdom = !northAmerica && country == 44;
    switch (rule) {
    case DefaultFor::NorthAmerica:
        return northAmerica ? 1 : 0;
    case DefaultFor::UnitedKingdom:
        return unitedKingdom ? 1 : 0;
    case DefaultFor::Elsewhere:
        return !northAmerica && !unitedKingdom ? 1 : 0;
    case DefaultFor::Nobody:
        break;
    }
    return 0;
}

// Taking the array by reference lets the compiler deduce N, so a row can be added with no count to
// update. GetFixedFieldFormatNames walks the same tables, which keeps both lists in one order.
template <std::size_t N>
void AppendTable(const BuiltIn (&table)[N], int country, std::vector<CBuiltInFieldFormat>& items)
{
    for (const BuiltIn& entry : table) {
        CBuiltInFieldFormat item;
        item.name = entry.name;
        item.format.SetText(entry.definition);
        item.format.SetExample(entry.example);
        item.format.m_nFlag = DefaultFlag(entry.defaultFor, country);
        items.push_back(std::move(item));
    }
}

} // namespace

void CFieldFormat::Reset()
{
    m_nNumber = FIELD_FORMAT_NUMBER;
    m_strDefinition.Empty();
    m_nFlag = 0;
    m_strExample.Empty();
}

BOOL CFieldFormat::IsEqual(const CFieldFormat& other) const
{
    // Flags compare as set or not set, so 1 and 2 count as equal.
    return m_nNumber == other.m_nNumber && (m_nFlag != 0) == (other.m_nFlag != 0) &&
        m_strDefinition == other.m_strDefinition && m_strExample == other.m_strExample;
}

CString CFieldFormat::ToString() const
{
    CStringArray parts;
    // The "b" marks the four-part form. LoadFromString reads the parts by index in this order, so
    // the two must change together.
    parts.Add("b");
    parts.Add(m_strDefinition);
    parts.Add(TriStateLetter(m_nFlag));
    parts.Add(m_strExample);
    return EncodeStringList(parts);
}

BOOL CFieldFormat::LoadFromString(const char* settings)
{
    Reset();
    CStringArray parts;
    // Three or four parts: one more is read so that a longer text shows.
    if (!DecodeStringList(settings ? settings : "", parts, 5))
        return FALSE;
    // Mark and count must agree: "b" with three parts is refused, and so is "a" with four.
    const BOOL older = parts.GetSize() == 3 && parts[0] == "a";
    const BOOL current = parts.GetSize() == 4 && parts[0] == "b";
    if (!older && !current)
        return FALSE;
    // The flag goes into a local first, so a bad flag letter returns with the item still reset
    // rather than half loaded.
    int flag = 0;
    if (!TextToTriState(parts[2], &flag))
        return FALSE;
    m_strDefinition = parts[1];
    m_nFlag = flag;
    if (current)
        m_strExample = parts[3];
    return TRUE;
}

BOOL CFieldFormat::LoadNamed(const CMapStringToString& settings, const char* name)
{
    CString stored;
    // This exit does not reset the item: a null or unknown name leaves its earlier contents in
    // place, unlike stored text that fails to load.
    if (!name || !settings.Lookup(name, stored))
        return FALSE;
    return LoadFromString(stored);
}

CString CFieldFormat::GetDescription() const
{
    CString description = m_strDefinition;
    if (!m_strExample.IsEmpty()) {
        description += "\n\nExample:\n";
        CStringArray lines;
        ReadTextLines(lines, m_strExample);
        for (int i = 0; i < lines.GetSize(); ++i)
            description += "  " + lines[i] + "\n";
    }
    // True only when definition and example are both empty, since an example brings its heading
    // with it.
    if (description.IsEmpty())
        description = " ";
    return description;
}

CString CFieldFormat::CheckData(const char* value) const
{
    // An empty value or a format without a definition passes before any parsing, which is how "Not
    // Used" accepts every value.
    if (!value || !*value || m_strDefinition.IsEmpty())
        return CString();
    CElementDefinition definition;
    const CString error = definition.Parse(m_strDefinition);
    if (!error.IsEmpty()) {
        CString message;
        message.Format("error in format: '%s'", error.GetString());
        return message;
    }
    return definition.Match(value, FALSE);
}

// A plain name returns the first element so named, as it stands, and the separator plays no part.
// With a prefix or negation, the non-empty texts of the matching elements are gathered as lines,
// which LinesToList then turns into the separated result.
CString CFieldFormat::ExtractElement(const char* value, const char* reference, const char* separator) const
{
    CString name;
    BOOL prefix = FALSE;
    BOOL negate = FALSE;
    if (!ParseElementReference(reference, name, prefix, negate))
        return CString();
    CElementDefinition definition;
    if (!definition.Parse(m_strDefinition).IsEmpty())
        return CString();
    if (!value || !*value)
        return CString();

    if (!prefix && !negate) {
        const int index = definition.FindElement(name, 0, FALSE, FALSE);
        if (index < 0)
            return CString();
        // A value that does not fit all through still gives the elements it
        // reached.
        definition.Match(value, FALSE);
        return definition.GetValue(index);
    }

    CString joined;
    bool matched = false;
    // Each search starts one past the last hit, and a negative index ends the loop. Match waits
    // for the first hit and runs once, as its values serve the later hits too.
    for (int index = definition.FindElement(name, 0, prefix, negate); index >= 0;
         index = definition.FindElement(name, index + 1, prefix, negate)) {
        if (!matched) {
            definition.Match(value, FALSE);
            matched = true;
        }
        const CString text = definition.GetValue(index);
        if (text.IsEmpty())
            continue;
        if (!joined.IsEmpty())
            joined += "\n";
        joined += text;
    }
    CString result;
    LinesToList(result, joined, separator);
    return result;
}

void GetFixedFieldFormatNames(int category, CStringArray& names)
{
    // The list is appended to, not cleared. A text pedigree or unknown category gets this one name
    // and no more.
    names.Add(g_szFormatNotUsed);
    if (category == FIELD_FORMAT_ADDRESS) {
        for (const BuiltIn& entry : kAddressFormats)
            names.Add(entry.name);
    } else if (category == FIELD_FORMAT_PHONE) {
        for (const BuiltIn& entry : kPhoneFormats)
            names.Add(entry.name);
    }
}

// Series 1 with 3 generations gives "VL Importable Text Pedigree - 3 Gen - UPPER CASE names". A
// series outside 0 to 2 gets no suffix, just as series 0.
CString TextPedigreeFormatName(int generations, int series)
{
    static const char* const kSuffixes[kPedigreeSeriesCount] = {"", " - UPPER CASE names", " - Title Case names"};
    const char* suffix = series >= 0 && series < kPedigreeSeriesCount ? kSuffixes[series] : "";
    CString name;
    name.Format("VL Importable Text Pedigree - %d Gen%s", generations, suffix);
    return name;
}

// Needs a definition that has not been through here before: the text sought survives the
// replacement, so a second pass would insert the parameter again. Every occurrence is changed;
// series 0 and unknown numbers return the text as given.
CString TextPedigreeSeriesDefinition(const char* definition, int series)
{
    CString result = definition ? definition : "";
    // The parameter of a titled name tells the import how to convert the names it
    // reads: "1" to upper case, "4" to title case.
    if (series == 1)
        result.Replace("TitledName-*-1-0", "TitledName-*-1-0-#1#");
    else if (series == 2)
        result.Replace("TitledName-*-1-0", "TitledName-*-1-0-#4#");
    return result;
}

std::vector<CBuiltInFieldFormat> MakeBuiltInFieldFormats(int category, int country,
                                                         const TextPedigreeDefinitionWriter& writer)
{
    std::vector<CBuiltInFieldFormat> items;
    if (category == FIELD_FORMAT_ADDRESS || category == FIELD_FORMAT_PHONE) {
        CBuiltInFieldFormat notUsed;
        notUsed.name = g_szFormatNotUsed;
        items.push_back(std::move(notUsed));
        if (category == FIELD_FORMAT_ADDRESS)
            AppendTable(kAddressFormats, country, items);
        else
            AppendTable(kPhoneFormats, country, items);
    } else if (category == FIELD_FORMAT_TEXT_PEDIGREE && writer) {
        // The series is the outer loop, so one series runs through 2 to 5 generations before the
        // next begins: 3 times 4 makes 12 items. Their flag stays 0 from Reset, so none of them is
        // a default.
        for (int series = 0; series < kPedigreeSeriesCount; ++series) {
            for (int generations = kFirstPedigreeGenerations; generations <= kLastPedigreeGenerations; ++generations) {
                CBuiltInFieldFormat item;
                item.name = TextPedigreeFormatName(generations, series);
                item.format.SetText(TextPedigreeSeriesDefinition(writer(generations), series));
                items.push_back(std::move(item));
            }
        }
    }
    return items;
}

void AddDefaultFieldFormats(int category, int country, const TextPedigreeDefinitionWriter& writer,
                            CMapStringToString& settings, CStringArray* written)
{
    for (const CBuiltInFieldFormat& item : MakeBuiltInFieldFormats(category, country, writer)) {
        // Loaded only to learn whether the stored text is readable; the contents are then dropped.
        CFieldFormat stored;
        if (stored.LoadNamed(settings, item.name))
            continue; // the user's own edits of a built-in item stay
        settings.SetAt(item.name, item.format.ToString());
        if (written)
            written->Add(item.name);
    }
}

CString GetDefaultFieldFormatName(const CMapStringToString& settings)
{
    POSITION position = settings.GetStartPosition();
    // GetNextAssoc moves the position on and sets it to null after the last entry. Entries that do
    // not load are passed over.
    while (position) {
        CString name;
        CString text;
        settings.GetNextAssoc(position, name, text);
        CFieldFormat format;
        if (format.LoadFromString(text) && format.m_nFlag != 0)
            return name;
    }
    return g_szFormatNotUsed;
}
