/*
 * Walks the preference table and passes its entries to the exchange function for their type,
 * against the registry when no window is given and otherwise against the fields of one preference
 * page. A page takes part only in the entries of its own group. Without a page, the custom colours
 * take a separate path that converts between an array and its text form. A save from a page also
 * compares three variables with their values from before the walk, to tell the user which changes
 * wait for a restart.
 */
#include "ui/preferences/preferences_exchange.h"

#include "core/files/paths.h"
#include "core/process/services.h"
#include "core/text/string_helpers.h"
#include "platform/windows/wnd.h"
#include "ui/preferences/custom_colours.h"
#include "ui/windows/hint_manager.h"
#include "ui/messages/message_functions.h"
#include "ui/preferences/settings_exchange.h"
#include "values/dates/date_format.h"
#include "values/locale/locale_settings.h"
#include "values/numbers/currency_pattern.h"

#include <algorithm>
#include <cstring>

namespace {
const char kSection[] = "Preferences";

// The formats a stored value must be one of.
const CStringArray* AllowedFormats(const char* key)
{
    InitDateFormatLists();
    InitCurrencyPatternLists();
    // This exact match must come first: "OutputDateFormat" also contains "DateFormat", so the next
    // test would pick the entry formats for it.
    if (std::strcmp(key, "OutputDateFormat") == 0)
        return &OutputDateFormats();
    if (std::strstr(key, "DateFormat"))
        return &EntryDateFormats();
    if (std::strncmp(key, "Positive", 8) == 0)
        return &PositiveCurrencyPatterns();
    if (std::strncmp(key, "Negative", 8) == 0)
        return &NegativeCurrencyPatterns();
    // Null means the key has no list, and the caller then keeps the stored value unchecked.
    return nullptr;
}

int Clamp(int value, int lo, int hi) { return std::min(std::max(value, lo), hi); }

void ExchangeColours(BOOL load)
{
    if (load) {
        ExchangeStringSetting(nullptr, TRUE, kSection, "Colours", "", &Colours, nullptr);
        // A text that cannot be converted resets the custom colours instead of leaving the result
        // of a failed conversion.
        if (!CustomColoursFromText(CustomColours, Colours))
            ResetCustomColours(CustomColours);
    } else {
        // The registry receives the text, not the array, so the text has to be rebuilt from the
        // array before it is written.
        CustomColoursToText(CustomColours, Colours);
        ExchangeStringSetting(nullptr, FALSE, kSection, "Colours", "", &Colours, nullptr);
    }
}

// A null field selects the registry as the other side; the exchange functions then leave *changed
// alone.
void ExchangeOne(const PreferenceInfo& p, BOOL* changed, BOOL load, void* field)
{
    switch (p.type) {
    case PrefType::Flag:
    case PrefType::Integer: {
        int* variable = static_cast<int*>(p.variable);
        int* pageField = static_cast<int*>(field);
        int defaultValue = GetPreferenceDefaultNumber(p);
        if (p.limit == PrefLimit::Clamp) {
            // Out-of-range values (stored by hand or by an older version) are brought
            // into range before they reach a page or the registry.
            int copy = Clamp(*variable, p.lo, p.hi);
            // With limits 1 to 10, a page field of 50 is saved as 10 and the field itself becomes
            // 10 afterwards. If the variable was 50 as well, both are 10 by the time they are
            // compared, so the clamping alone is not reported as a change.
            int fieldCopy = pageField ? Clamp(*pageField, p.lo, p.hi) : 0;
            *variable = copy;
            ExchangeIntSetting(changed, load, kSection, p.key, defaultValue, variable, pageField ? &fieldCopy : nullptr);
            if (pageField)
                *pageField = fieldCopy;
        } else {
            ExchangeIntSetting(changed, load, kSection, p.key, defaultValue, variable, pageField);
        }
        break;
    }
    case PrefType::Colour:
        ExchangeIntTextSetting(changed, load, kSection, p.key, static_cast<COLORREF>(GetPreferenceDefaultNumber(p)),
                               static_cast<COLORREF*>(p.variable), static_cast<COLORREF*>(field));
        break;
    case PrefType::Text:
        ExchangeStringSetting(changed, load, kSection, p.key, GetPreferenceDefaultText(p),
                              static_cast<CString*>(p.variable), static_cast<CString*>(field));
        break;
    case PrefType::Format: {
        CString defaultValue = GetPreferenceDefaultText(p);
        CString* variable = static_cast<CString*>(p.variable);
        ExchangeStringSetting(changed, load, kSection, p.key, defaultValue, variable, static_cast<CString*>(field));
        // Only a value just read from the registry is checked here. One that is not in its list
        // falls back to the default by plain assignment, which does not set the changed flag.
        if (load && !field) {
            const CStringArray* allowed = AllowedFormats(p.key);
            if (allowed && FindString(*allowed, *variable, TRUE) < 0)
                *variable = defaultValue;
        }
        break;
    }
    }
}
} // namespace

BOOL ExchangePreferences(CWnd* window, BOOL load)
{
    // Taken before the walk, because saving from a page overwrites these variables.
    const int oldAmerican = AmericanEnglish;
    const int oldVat = TaxIsVAT;
    const int oldCache = MaxCacheSize;

    // The page interface is not derived from CWnd, so this is a cast across the window's class,
    // which has to inherit from both. A window without the interface gives null and leaves before
    // anything is exchanged.
    CPreferencePageFields* page = window ? dynamic_cast<CPreferencePageFields*>(window) : nullptr;
    if (window && !page)
        return FALSE;

    BOOL changed = FALSE;
    int count = 0;
    const PreferenceInfo* table = GetPreferenceTable(&count);
    for (int i = 0; i < count; ++i) {
        const PreferenceInfo& p = table[i];
        if (page) {
            if (p.page != page->GetPreferencePage() || p.page == PrefPage::RegistryOnly)
                continue;
            // A key without a field on the page must be skipped, not passed on: a null field would
            // make ExchangeOne read or write the registry in the middle of a page exchange.
            void* field = page->GetPreferenceField(p.key);
            if (field)
                ExchangeOne(p, &changed, load, field);
        } else if (std::strcmp(p.key, "Colours") == 0) {
            ExchangeColours(load);
        } else {
            ExchangeOne(p, &changed, load, nullptr);
        }
    }

    // Runs after the walk, when the variables hold their new values: after a load from the
    // registry and after the user interface page is saved.
    if ((load && !page) || (!load && page && page->GetPreferencePage() == PrefPage::UserInterface))
        ApplyTipsEnabledToAll();

    if (!load && page) {
        auto restart = [](const char* text) {
            CString expanded;
            vl::services::ExpandTerms(text, expanded);
            InfoBox(nullptr, 0, "%s", (const char*)expanded);
        };
        // The two switches are compared as truth values, so going from 1 to 2 asks for no restart,
        // while the cache size is compared as a number.
        if ((oldAmerican != 0) != (AmericanEnglish != 0))
            restart("Please restart ~AppName~ for changes to the American English setting to take place.");
        if ((oldVat != 0) != (TaxIsVAT != 0))
            restart("Please restart ~AppName~ for changes to the VAT setting to take place.");
        if (oldCache != MaxCacheSize)
            restart("Please restart ~AppName~ for changes to the cache size setting to take place.");
    }
    return changed;
}

void InstallPreferenceDefaultSources(const char* programFolder)
{
    PreferenceDefaultSources& s = GetPreferenceDefaultSources();
    s.isAmericanLocale = [] { return IsAmericanLocale(); };
    s.localeDateFormat = [](CString& out, BOOL display) { out = GetDefaultDateFormat(display); };
    s.localePositiveCurrencyPattern = [](CString& out) { out = GetLocalePositiveCurrencyPattern(); };
    s.localeNegativeCurrencyPattern = [](CString& out) { out = GetLocaleNegativeCurrencyPattern(); };
    s.localeCurrencySymbol = [](CString& out) { out = GetLocaleCurrencySymbol(); };
    s.localeGroupDigits = [] { return GetLocaleGroupDigitsCount(); };
    s.localeThousandSymbol = [](CString& out) { out = GetLocaleThousandsSeparator(); };
    s.localeDecimalSymbol = [](CString& out) { out = GetLocaleDecimalSeparator(); };
    // The folder is copied into a CString that the lambda captures by value, so the caller's
    // pointer need not outlive this call. Null becomes an empty folder.
    CString folder = programFolder ? programFolder : "";
    s.programFolder = [folder] { return folder; };
    s.joinPath = [](const char* a, const char* b) { return JoinPath(a, b); };
}
