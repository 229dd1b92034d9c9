/*
 * Answers reads of the WIN.INI profile from two layers: entries stored in the registry, and behind
 * them defaults worked out on each call. A read with a section and key goes through LookUp, which
 * tries StoredValue first and Defaults second, so a stored entry hides the default of the same
 * name. The "intl" defaults take the path from environment and C library to VlLocaleFacts, then to
 * Windows pattern numbers and pictures; the "device" default comes from the print system. Writes
 * and deletions touch the registry layer alone, and no value is cached between calls, so the next
 * read sees them.
 */
#include "platform/files/profile.h"

#include "platform/windows/app.h"
#include "platform/base/codepage.h"
#include "platform/base/path_escape.h"
#include "platform/files/registry.h"

#include <QPrinterInfo>
#include <QString>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <locale.h>

namespace {

const char* const kStoreKey = "WinIni";

// Changes ASCII letters only and does not consult the C library's locale, so names compare the
// same way under every locale; bytes above 127 pass through as they are.
std::string Lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

bool SameName(const std::string& a, const char* b) { return Lower(a) == Lower(b ? b : ""); }

// ---- the regional settings ----------------------------------------------------------

struct Pair {
    const char* key;
    const char* value;
};

// Settings without a locale: those of an American installation.
const Pair kUnitedStates[] = {
    {"sLanguage", "ENU"}, {"iCountry", "1"},    {"sCurrency", "$"},         {"sDecimal", "."}, {"sThousand", ","},
    {"iCurrency", "0"},   {"iNegCurr", "0"},    {"iDate", "0"},             {"sShortDate", "M/d/yyyy"},
    {"sDate", "/"},       {"sTime", ":"},       {"iTime", "0"},             {"s1159", "AM"},   {"s2359", "PM"},
};

// Language codes of the regional settings: language, territory ("" for any), code.
struct LanguageCode {
    const char* language;
    const char* territory;
    const char* code;
};
// The first matching row wins, so the rows with a territory must stand before the row of the same
// language with "", which accepts any territory. A row added after that one would never be
// reached.
const LanguageCode kLanguageCodes[] = {
    {"en", "US", "ENU"}, {"en", "GB", "ENG"}, {"en", "AU", "ENA"}, {"en", "CA", "ENC"}, {"en", "NZ", "ENZ"},
    {"en", "IE", "ENI"}, {"en", "ZA", "ENS"}, {"en", "JM", "ENJ"}, {"en", "BZ", "ENL"}, {"en", "TT", "ENT"},
    {"en", "ZW", "ENW"}, {"en", "PH", "ENP"}, {"en", "IN", "ENN"}, {"en", "SG", "ENE"}, {"en", "MY", "ENM"},
    {"en", "", "ENU"},   {"de", "AT", "DEA"}, {"de", "CH", "DES"}, {"de", "LU", "DEL"}, {"de", "", "DEU"},
    {"fr", "BE", "FRB"}, {"fr", "CA", "FRC"}, {"fr", "CH", "FRS"}, {"fr", "LU", "FRL"}, {"fr", "", "FRA"},
    {"es", "MX", "ESM"}, {"es", "", "ESN"},   {"it", "CH", "ITS"}, {"it", "", "ITA"},   {"nl", "BE", "NLB"},
    {"nl", "", "NLD"},   {"pt", "BR", "PTB"}, {"pt", "", "PTG"},   {"sv", "FI", "SVF"}, {"sv", "", "SVE"},
    {"da", "", "DAN"},   {"nb", "", "NOR"},   {"no", "", "NOR"},   {"nn", "", "NON"},   {"fi", "", "FIN"},
    {"pl", "", "PLK"},   {"cs", "", "CSY"},   {"sk", "", "SKY"},   {"hu", "", "HUN"},   {"el", "", "ELL"},
    {"tr", "", "TRK"},   {"ru", "", "RUS"},   {"ro", "", "ROM"},   {"sl", "", "SLV"},   {"ja", "", "JPN"},
    {"he", "", "HEB"},   {"mt", "", "MLT"},   {"ga", "", "IRE"},   {"lb", "", "LBX"},   {"mk", "", "MKI"},
    {"af", "", "AFK"},
};

// Country codes (the international dialling codes the regional settings use).
struct CountryCode {
    const char* territory;
    int code;
};
const CountryCode kCountryCodes[] = {
    {"US", 1},   {"CA", 2},   {"RU", 7},   {"ZA", 27},  {"GR", 30},  {"NL", 31},  {"BE", 32},  {"FR", 33},
    {"ES", 34},  {"HU", 36},  {"IT", 39},  {"RO", 40},  {"CH", 41},  {"AT", 43},  {"GB", 44},  {"DK", 45},
    {"SE", 46},  {"NO", 47},  {"PL", 48},  {"DE", 49},  {"MX", 52},  {"AU", 61},  {"NZ", 64},  {"JP", 81},
    {"TR", 90},  {"PT", 351}, {"LU", 352}, {"IE", 353}, {"MT", 356}, {"FI", 358}, {"SI", 386}, {"MK", 389},
    {"CZ", 420}, {"SK", 421}, {"IL", 972},
};

void SplitLocaleName(const std::string& name, std::string& language, std::string& territory)
{
    // Codeset and modifier are cut off first, then the rest is split at the underscore:
    // "de_AT.UTF-8@euro" gives "de" and "AT", and plain "de" gives "de" and an empty territory.
    // The case is normalised because the tables are compared exactly, with small language and
    // capital territory letters.
    std::size_t end = name.find_first_of(".@");
    std::string base = name.substr(0, end);
    std::size_t underscore = base.find('_');
    language = Lower(base.substr(0, underscore));
    territory = underscore == std::string::npos ? std::string() : base.substr(underscore + 1);
    for (char& c : territory)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
}

bool IsNeutralLocale(const std::string& name)
{
    // The name is split before the comparison so that "C.UTF-8" counts as neutral just like "C"
    // and "POSIX". An empty name is neutral too.
    std::string language, territory;
    SplitLocaleName(name, language, territory);
    return language.empty() || language == "c" || language == "posix";
}

std::string LanguageCodeFor(const std::string& language, const std::string& territory)
{
    for (const LanguageCode& entry : kLanguageCodes)
        if (language == entry.language && (!*entry.territory || territory == entry.territory))
            return entry.code;
    // Outside the table: the language's letters and one for the territory, as the codes go.
    std::string code = language.substr(0, 2) + (territory.empty() ? std::string("X") : territory.substr(0, 1));
    // Example: "uk" with "UA" is not in the table, gives "ukU" and leaves here as "UKU"; without a
    // territory it would be "UKX".
    for (char& c : code)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return code;
}

int CountryCodeFor(const std::string& territory)
{
    for (const CountryCode& entry : kCountryCodes)
        if (territory == entry.territory)
            return entry.code;
    // An unknown or empty territory gets the same number as the United States, matching the
    // iCountry entry of the base table. A locale named only "de" therefore has the German language
    // code but country 1.
    return 1;
}

// A locale text in Windows-1252. Narrow and thin spaces (group separators of many
// locales) have no Windows-1252 form; the no-break space stands in for them.
std::string ToCp1252(const std::string& text, bool utf8)
{
    // Text that is not UTF-8 is passed on byte for byte, with no conversion.
    if (!utf8)
        return text;
    std::string adjusted;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Each of these spaces takes three bytes in UTF-8. Near the end of the text compare() sees
        // fewer than three bytes and simply finds no match, so no separate length check is needed.
        if (text.compare(i, 3, "\xE2\x80\xAF") == 0 || text.compare(i, 3, "\xE2\x80\x89") == 0 ||
            text.compare(i, 3, "\xE2\x80\x87") == 0) {
            adjusted += "\xC2\xA0";
            // Together with the loop's own step this passes all three bytes of the space just
            // replaced.
            i += 2;
        } else {
            adjusted += text[i];
        }
    }
    return vl::Utf8ToCp1252(adjusted);
}

// Gives the Windows iCurrency number: 0 is "$1", 1 is "1$", 2 is "$ 1" and 3 is "1 $". A symbol
// after the number with a space between, as in "5 €", has precedes 0 and separated 1 and gives 3.
int PositiveCurrencyPattern(int precedes, int separated)
{
    // CHAR_MAX is the C library's mark for "not specified". It must be caught before the tests
    // below, where it would count as a true value for precedes.
    if (precedes == CHAR_MAX || separated == CHAR_MAX)
        return 0;
    bool space = separated == 1 || separated == 2;
    if (precedes)
        return space ? 2 : 0;
    return space ? 3 : 1;
}

// The C library's sign position (0 brackets, 1 sign first, 2 sign last, 3 sign just
// before the symbol, 4 sign just after it) turned into the nearest negative pattern.
int NegativeCurrencyPattern(int precedes, int separated, int signPosition)
{
    // The range check also protects the table lookups below, since signPosition is used directly
    // as an index into arrays of five. CHAR_MAX as a sign position falls out here as well.
    if (precedes == CHAR_MAX || separated == CHAR_MAX || signPosition < 0 || signPosition > 4)
        return 0;
    bool space = separated == 1 || separated == 2;
    //                               pos: 0   1  2   3   4
    static const int before[5] = {0, 1, 3, 1, 2};       // "$1.1" forms
    static const int beforeSpaced[5] = {14, 9, 11, 9, 12}; // "$ 1.1" forms
    static const int after[5] = {4, 5, 7, 6, 7};         // "1.1$" forms
    static const int afterSpaced[5] = {15, 8, 10, 13, 10}; // "1.1 $" forms
    if (precedes)
        return (space ? beforeSpaced : before)[signPosition];
    // Example: symbol after the number, one space, sign first (0, 1, 1) reads afterSpaced[1],
    // which is 8, the Windows form "-1.1 $".
    return (space ? afterSpaced : after)[signPosition];
}

// Replaces the composite conversions by what they stand for.
std::string ExpandFormat(const std::string& format)
{
    // Both format readers run on the result, so they need to know only single-letter conversions:
    // "%T" arrives there as "%H:%M:%S".
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 >= format.size()) {
            out += format[i];
            continue;
        }
        // Flags and the E and O modifiers between the percent sign and the letter are dropped, so
        // "%-d" becomes "%d" and "%Ey" becomes "%y". If the text ends before a letter follows, the
        // unfinished conversion is left out.
        std::size_t j = i + 1;
        while (j < format.size() && std::strchr("-_0^#EO", format[j]))
            ++j;
        if (j >= format.size())
            break;
        switch (format[j]) {
        case 'D': out += "%m/%d/%y"; break;
        case 'F': out += "%Y-%m-%d"; break;
        case 'T': out += "%H:%M:%S"; break;
        case 'R': out += "%H:%M"; break;
        case 'r': out += "%I:%M:%S %p"; break;
        default: out += '%'; out += format[j]; break;
        }
        // Continues after the conversion letter; "%%" has gone through the default case and is
        // still "%%", for the reader to turn into one percent sign.
        i = j;
    }
    return out;
}

struct DateParts {
    int order = 0;          // 0 month-day-year, 1 day-month-year, 2 year-month-day
    std::string picture;    // e.g. "dd/MM/yyyy"
    std::string separator;  // e.g. "/"
};

// Walks the format once, building the Windows picture and noting the position of each field.
// "%d/%m/%Y" puts day, month and year at 0, 1 and 2, which gives order 1, picture "dd/MM/yyyy" and
// separator "/".
DateParts ReadDateFormat(const std::string& dateFormat)
{
    DateParts parts;
    std::string format = ExpandFormat(dateFormat);
    // -1 means the field has not been seen. The positions count date fields only, not characters,
    // and serve just to compare which field comes first.
    int dayAt = -1, monthAt = -1, yearAt = -1, fields = 0;
    bool afterField = false;
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c != '%' || i + 1 >= format.size()) {
            // The separator is the first character other than a blank that follows a date field;
            // text before the first field goes into the picture but cannot become the separator.
            if (afterField && parts.separator.empty() && c != ' ')
                parts.separator = c;
            parts.picture += c;
            continue;
        }
        char conversion = format[++i];
        const char* picture = nullptr;
        switch (conversion) {
        case 'd': picture = "dd"; dayAt = fields++; break;
        case 'e': picture = "d"; dayAt = fields++; break;
        case 'm': picture = "MM"; monthAt = fields++; break;
        case 'b':
        case 'h': picture = "MMM"; monthAt = fields++; break;
        case 'B': picture = "MMMM"; monthAt = fields++; break;
        case 'y': picture = "yy"; yearAt = fields++; break;
        case 'Y':
        case 'G': picture = "yyyy"; yearAt = fields++; break;
        case '%': parts.picture += '%'; break;
        default: break; // week days and the like have no place in a short date
        }
        if (picture) {
            parts.picture += picture;
            afterField = true;
        }
    }
    // A short date needs all three fields. When one is missing, everything gathered so far is
    // thrown away, so that order, picture and separator stay consistent with each other; the order
    // is then 0, month first.
    if (dayAt < 0 || monthAt < 0 || yearAt < 0) {
        parts = DateParts();
        parts.picture = "M/d/yyyy";
        parts.separator = "/";
        return parts;
    }
    // The year is tested first, because a year-first format such as "%Y-%m-%d" would otherwise be
    // decided by day and month alone. When neither test holds, the order stays 0.
    if (yearAt < dayAt && yearAt < monthAt)
        parts.order = 2;
    else if (dayAt < monthAt)
        parts.order = 1;
    if (parts.separator.empty())
        parts.separator = "/";
    return parts;
}

void ReadTimeFormat(const std::string& timeFormat, std::string& separator, bool& twentyFour)
{
    std::string format = ExpandFormat(timeFormat);
    separator.clear();
    twentyFour = false;
    bool sawHour = false, afterField = false;
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c != '%' || i + 1 >= format.size()) {
            if (afterField && separator.empty() && c != ' ')
                separator = c;
            continue;
        }
        char conversion = format[++i];
        // The first hour conversion decides between the 12 and 24 hour clock, and later ones are
        // ignored. "%r" has already been expanded to "%I:%M:%S %p" and so counts as 12 hours.
        if (!sawHour && (conversion == 'H' || conversion == 'k')) {
            sawHour = true;
            twentyFour = true;
        } else if (!sawHour && (conversion == 'I' || conversion == 'l')) {
            sawHour = true;
        }
        // Unlike in the date reader, this is set anew at each conversion, so text that follows
        // "%p" or another non-numeric field is not taken for the separator.
        afterField = std::strchr("HkIlMS", conversion) != nullptr;
    }
    if (separator.empty())
        separator = ":";
}

std::string EnvironmentLocaleName(const char* category)
{
    // The order is the C library's own precedence: LC_ALL overrides the category, and LANG is the
    // last resort. A variable set to an empty text counts as not set.
    for (const char* name : {"LC_ALL", category, "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return value;
    }
    return "C";
}

std::vector<std::pair<std::string, std::string>> IntlDefaults()
{
    return VlIntlValuesFromLocale(VlProcessLocaleFacts());
}

// ---- the printer --------------------------------------------------------------------

std::string DefaultPrinterDevice()
{
    // Must come before the query below: Qt's printing classes rely on the application object being
    // there.
    VlEnsureGuiEngine();
    QString name = QPrinterInfo::defaultPrinterName();
    if (name.isEmpty())
        return "PDF,PDF,FILE:"; // the PDF printer is always there
    std::string text = vl::TextFromScreenUtf8(name.toUtf8().toStdString()); // as printing names it
    // The entry has the WIN.INI form of device name, driver and port, separated by commas, which
    // programs split at the commas.
    return text + ",CUPS,CUPS";
}

// Gives the default entries of a section in a fixed order, or none for a section other than these
// two. LookUp takes values from here, while GetProfileString with a null key uses the names only.
std::vector<std::pair<std::string, std::string>> Defaults(const std::string& section)
{
    if (SameName(section, "intl"))
        return IntlDefaults();
    if (SameName(section, "windows"))
        return {{"device", DefaultPrinterDevice()}};
    return {};
}

// ---- the store ----------------------------------------------------------------------

bool ValidSection(const char* section) { return section && *section && !std::strchr(section, '\\'); }

// Expects a section that has passed ValidSection. A backslash in the name would address a key
// deeper in the store, and an empty name would not address a section at all.
std::string SectionKeyPath(const char* section) { return std::string(kStoreKey) + "\\" + section; }

bool StoredValue(const char* section, const char* key, std::string& out)
{
    HKEY handle = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, SectionKeyPath(section).c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return false;
    // The first query asks only for the size, the second fetches the data into a buffer of that
    // size. If the second fails, the value counts as not found and out is left untouched.
    DWORD type = 0, size = 0;
    bool found = false;
    if (RegQueryValueEx(handle, key, nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
        std::vector<BYTE> data(size);
        if (RegQueryValueEx(handle, key, nullptr, &type, data.data(), &size) == ERROR_SUCCESS) {
            found = true;
            // A number stored as REG_DWORD is handed out as decimal text, so 10 reads as "10";
            // memcpy avoids any demand on the alignment of the byte buffer.
            if (type == REG_DWORD && size == 4) {
                DWORD number = 0;
                std::memcpy(&number, data.data(), 4);
                out = std::to_string(number);
            } else {
                // The text ends at the first zero, or at the end of the data if it was stored
                // without one. An empty stored text is still found and hides the default.
                auto end = std::find(data.begin(), data.begin() + size, BYTE(0));
                out.assign(data.begin(), end);
            }
        }
    }
    RegCloseKey(handle);
    return found;
}

// Entry names stored for a section, in the store's order.
std::vector<std::string> StoredNames(const char* section)
{
    std::vector<std::string> names;
    HKEY handle = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, SectionKeyPath(section).c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return names;
    char name[16384];
    for (DWORD i = 0;; ++i) {
        // The call takes the buffer size in this variable and returns the name's length in it, so
        // it has to be set again for each entry; otherwise a short name would shrink the room for
        // the next.
        DWORD length = sizeof name;
        if (RegEnumValue(handle, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.emplace_back(name, length);
    }
    RegCloseKey(handle);
    return names;
}

std::vector<std::string> StoredSections()
{
    std::vector<std::string> names;
    HKEY handle = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kStoreKey, 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return names;
    char name[256];
    for (DWORD i = 0;; ++i) {
        DWORD length = sizeof name;
        if (RegEnumKeyEx(handle, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.emplace_back(name, length);
    }
    RegCloseKey(handle);
    return names;
}

void AddUnique(std::vector<std::string>& list, const std::string& name)
{
    // The comparison ignores case and the spelling already in the list stays, so a stored section
    // "Intl" does not appear beside the built-in "intl".
    for (const std::string& have : list)
        if (SameName(have, name.c_str()))
            return;
    list.push_back(name);
}

// Copies a list of names, each ended by a zero and the list by another one; a list that
// does not fit is cut and still ends with two zeros.
DWORD CopyList(const std::vector<std::string>& names, LPSTR buffer, DWORD size)
{
    if (!buffer || size == 0)
        return 0;
    // One byte has no room for the two closing zeros, and size - 2 further down would wrap around
    // to a huge unsigned number.
    if (size == 1) {
        buffer[0] = 0;
        return 0;
    }
    std::string all;
    for (const std::string& name : names) {
        all += name;
        all += '\0';
    }
    // Example: "intl" and "windows" make 5 + 8 = 13 bytes with their zeros and need a buffer of
    // 14; the result is 13, which leaves out the final zero. With 10 bytes the list is cut to 8,
    // "intl", a zero and "win", followed by two zeros.
    if (all.size() + 1 <= size) {
        std::memcpy(buffer, all.data(), all.size());
        buffer[all.size()] = 0;
        if (all.empty())
            buffer[1] = 0; // an empty list is two zeros
        return static_cast<DWORD>(all.size());
    }
    std::memcpy(buffer, all.data(), size - 2);
    buffer[size - 2] = 0;
    buffer[size - 1] = 0;
    return size - 2;
}

DWORD CopyText(const std::string& text, LPSTR buffer, DWORD size)
{
    if (!buffer || size == 0)
        return 0;
    // Size is at least 1 here, so size - 1 cannot wrap. A result of size - 1 means the text was
    // cut or fitted exactly; the caller cannot tell which.
    DWORD count = static_cast<DWORD>(std::min<std::size_t>(text.size(), size - 1));
    std::memcpy(buffer, text.data(), count);
    buffer[count] = 0;
    return count;
}

// False means that neither layer has the entry, and value is then unchanged. An invalid section or
// a null key ends the same way, so the readers above fall back to their caller's default.
bool LookUp(const char* section, const char* key, std::string& value)
{
    if (!ValidSection(section) || !key)
        return false;
    if (StoredValue(section, key, value))
        return true;
    for (const auto& [name, text] : Defaults(section))
        if (SameName(name, key)) {
            value = text;
            return true;
        }
    return false;
}

} // namespace

std::vector<std::pair<std::string, std::string>> VlIntlValuesFromLocale(const VlLocaleFacts& facts)
{
    // Starts from the complete American set and overwrites entries in place. This keeps the order
    // fixed and leaves a usable value wherever the locale says nothing; set() ignores a key that
    // is not already in the list.
    std::vector<std::pair<std::string, std::string>> values;
    for (const Pair& pair : kUnitedStates)
        values.emplace_back(pair.key, pair.value);
    auto set = [&values](const char* key, const std::string& value) {
        for (auto& entry : values)
            if (entry.first == key)
                entry.second = value;
    };
    if (IsNeutralLocale(facts.name))
        return values;

    std::string language, territory;
    SplitLocaleName(facts.name, language, territory);
    set("sLanguage", LanguageCodeFor(language, territory));
    set("iCountry", std::to_string(CountryCodeFor(territory)));
    // For a locale known by name only, language and country are right but the formats stay
    // American: "de_DE" not installed gives DEU and 49 together with "M/d/yyyy".
    if (!facts.available)
        return values;

    auto text = [&facts](const std::string& s) { return ToCp1252(s, facts.utf8); };
    if (!facts.currencySymbol.empty())
        set("sCurrency", text(facts.currencySymbol));
    if (!facts.decimalPoint.empty())
        set("sDecimal", text(facts.decimalPoint));
    if (!facts.thousandsSep.empty())
        set("sThousand", text(facts.thousandsSep));
    set("iCurrency", std::to_string(PositiveCurrencyPattern(facts.pCsPrecedes, facts.pSepBySpace)));
    set("iNegCurr", std::to_string(NegativeCurrencyPattern(facts.nCsPrecedes, facts.nSepBySpace, facts.nSignPosn)));
    if (!facts.dateFormat.empty()) {
        DateParts date = ReadDateFormat(facts.dateFormat);
        set("iDate", std::to_string(date.order));
        set("sShortDate", text(date.picture));
        set("sDate", text(date.separator));
    }
    if (!facts.timeFormat.empty()) {
        std::string separator;
        bool twentyFour = false;
        ReadTimeFormat(facts.timeFormat, separator, twentyFour);
        set("sTime", text(separator));
        set("iTime", twentyFour ? "1" : "0");
    }
    set("s1159", text(facts.am));
    set("s2359", text(facts.pm));
    // The morning and evening marks were set even when empty, unlike the symbols above: a locale
    // without them must not keep "AM" and "PM".
    return values;
}

VlLocaleFacts VlProcessLocaleFacts()
{
    VlLocaleFacts facts;
    // The name, and through it language and country, follows the money category, while the texts
    // below come from whichever locale the environment sets for their own category.
    facts.name = EnvironmentLocaleName("LC_MONETARY");
    if (IsNeutralLocale(facts.name))
        return facts;
    // The empty name makes the C library read the environment for each category. The call fails if
    // one of them names a locale that is not installed.
    locale_t locale = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(0));
    if (!locale)
        return facts; // named but not installed
    facts.available = true;
    facts.utf8 = Lower(nl_langinfo_l(CODESET, locale)).find("utf") != std::string::npos;
    // localeconv() answers for the calling thread's locale, so it is borrowed briefly.
    locale_t previous = uselocale(locale);
    // The result points to storage that the C library may overwrite, so its texts are copied into
    // strings before the thread's former locale is put back.
    const lconv* conv = localeconv();
    facts.decimalPoint = conv->decimal_point ? conv->decimal_point : "";
    facts.thousandsSep = conv->thousands_sep ? conv->thousands_sep : "";
    if (facts.thousandsSep.empty() && conv->mon_thousands_sep)
        facts.thousandsSep = conv->mon_thousands_sep;
    facts.currencySymbol = conv->currency_symbol ? conv->currency_symbol : "";
    // These are small char numbers in which CHAR_MAX means "not specified"; they are kept as they
    // are, and the two currency pattern functions turn that case into 0.
    facts.pCsPrecedes = conv->p_cs_precedes;
    facts.pSepBySpace = conv->p_sep_by_space;
    facts.nCsPrecedes = conv->n_cs_precedes;
    facts.nSepBySpace = conv->n_sep_by_space;
    facts.nSignPosn = conv->n_sign_posn;
    uselocale(previous);
    facts.dateFormat = nl_langinfo_l(D_FMT, locale);
    facts.timeFormat = nl_langinfo_l(T_FMT, locale);
    facts.am = nl_langinfo_l(AM_STR, locale);
    facts.pm = nl_langinfo_l(PM_STR, locale);
    // The texts from nl_langinfo_l belong to this locale object, so it may be released only after
    // they have been copied into facts.
    freelocale(locale);
    return facts;
}

DWORD GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size)
{
    if (!section) {
        std::vector<std::string> names = {"intl", "windows"};
        for (const std::string& name : StoredSections())
            AddUnique(names, name);
        return CopyList(names, buffer, size);
    }
    if (!key) {
        // Default entries come first and stored ones follow if their name is new, so an overridden
        // entry is listed once. An invalid section gives an empty list, not an error.
        std::vector<std::string> names;
        if (ValidSection(section)) {
            for (const auto& [name, value] : Defaults(section))
                names.push_back(name);
            for (const std::string& name : StoredNames(section))
                AddUnique(names, name);
        }
        return CopyList(names, buffer, size);
    }
    std::string value;
    if (!LookUp(section, key, value)) {
        value = defaultValue ? defaultValue : "";
        // Trailing blanks are cut from the caller's default only, so "PDF  " gives "PDF"; a stored
        // or locale value keeps its blanks.
        while (!value.empty() && value.back() == ' ')
            value.pop_back();
    }
    return CopyText(value, buffer, size);
}

UINT GetProfileInt(LPCSTR section, LPCSTR key, INT defaultValue)
{
    std::string value;
    if (!LookUp(section, key, value))
        return static_cast<UINT>(defaultValue);
    std::size_t i = 0;
    while (i < value.size() && (value[i] == ' ' || value[i] == '\t'))
        ++i;
    bool negative = false;
    // The step past the sign happens for "+" as well as "-". Blanks after the sign are not
    // skipped, so "- 5" gives 0.
    if (i < value.size() && (value[i] == '-' || value[i] == '+'))
        negative = value[i++] == '-';
    std::uint32_t number = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i)
        number = number * 10u + static_cast<std::uint32_t>(value[i] - '0');
    // The arithmetic is unsigned, so too large a number wraps instead of being undefined:
    // "4294967296" gives 0. " -12abc" gives 4294967284, which is -12 again when the caller reads
    // it as INT.
    return negative ? 0u - number : number;
}

BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value)
{
    if (!ValidSection(section))
        return FALSE;
    std::string path = SectionKeyPath(section);
    if (!key) {
        // A null key is tested before the value, which is then ignored. Deleting a section that
        // was not stored counts as success, as the wanted state is already there.
        LONG rc = RegDeleteTree(HKEY_CURRENT_USER, path.c_str());
        return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND;
    }
    if (!value) {
        HKEY handle = nullptr;
        if (RegOpenKeyEx(HKEY_CURRENT_USER, path.c_str(), 0, KEY_SET_VALUE, &handle) != ERROR_SUCCESS)
            return TRUE; // nothing stored, nothing to delete
        LONG rc = RegDeleteValue(handle, key);
        RegCloseKey(handle);
        return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND;
    }
    // RegCreateKeyEx opens the section's key if it exists and creates it otherwise, so the first
    // write to a section needs no preparation.
    HKEY handle = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr,
                       &handle, nullptr) != ERROR_SUCCESS)
        return FALSE;
    // The length includes the closing zero, as REG_SZ data requires; StoredValue cuts it off again
    // when reading.
    LONG rc = RegSetValueEx(handle, key, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                            static_cast<DWORD>(std::strlen(value) + 1));
    RegCloseKey(handle);
    return rc == ERROR_SUCCESS;
}
