#include "values/terms/term_tables.h"

#include "platform/dialogs/commondlg.h"
#include "values/locale/locale_settings.h"
#include "values/terms/stored_terminology.h"
#include "values/terms_service.h"

const SpellingTerm kSpellingTerms[] = {
    {"Authorise", "Authorize"},
    {"Authorised", "Authorized"},
    {"Unauthorised", "Unauthorized"},
    {"Licence", "License"},
    {"Licences", "Licenses"},
    {"Colour", "Color"},
    {"Colours", "Colors"},
    {"Colouring", "Coloring"},
    {"Coloured", "Colored"},
    {"Favourite", "Favorite"},
    {"Favour", "Favor"},
    {"Optimise", "Optimize"},
    {"Optimised", "Optimized"},
    {"Optimisation", "Optimization"},
    {"Organise", "Organize"},
    {"Organised", "Organized"},
    {"Organising", "Organizing"},
    {"Organisations", "Organizations"},
    {"Organisation", "Organization"},
    {"Initialise", "Initialize"},
    {"Initialises", "Initializes"},
    {"Initialised", "Initialized"},
    {"Initialising", "Initializing"},
    {"Customise", "Customize"},
    {"Customisable", "Customizable"},
    {"Customised", "Customized"},
    {"Customising", "Customizing"},
    {"Customisations", "Customizations"},
    {"Customisation", "Customization"},
    {"Recognise", "Recognize"},
    {"Recognises", "Recognizes"},
    {"Recognised", "Recognized"},
    {"Recognising", "Recognizing"},
    {"Grey", "Gray"},
    {"Greyed", "Grayed"},
    {"Greying", "Graying"},
    {"Surname", "Last Name"},
    {"Surnames", "Last Names"},
    {"Forename", "First Name"},
    {"Forenames", "First Names"},
    {"Categorise", "Categorize"},
    {"Categorises", "Categorizes"},
    {"Categorised", "Categorized"},
    {"Categorising", "Categorizing"},
    {"Cheque", "Check"},
    {"Cheques", "Checks"},
    {"Catalogue", "Catalog"},
    {"Catalogues", "Catalogs"},
    {"Realise", "Realize"},
    {"Realised", "Realized"},
    {"Advertise", "Advertize"},
    {"Advertised", "Advertized"},
};
const int kSpellingTermCount = static_cast<int>(sizeof(kSpellingTerms) / sizeof(kSpellingTerms[0]));

int CTermTable::Find(const char* key) const
{
    for (int i = 0; i < GetCount(); ++i) {
        if (keys[i] == key)
            return i;
    }
    return -1;
}

void CTermTable::RemoveAll()
{
    keys.RemoveAll();
    texts.RemoveAll();
    labels.RemoveAll();
    descriptions.RemoveAll();
    variants.RemoveAll();
}

CTermTable& TermTable()
{
    static CTermTable table;
    return table;
}

CNamedStringMap& DefaultTermMap()
{
    static CNamedStringMap map;
    return map;
}

namespace {

CString& ProgramFolder()
{
    static CString folder;
    return folder;
}

// The current text of a term: its expansion as a placeholder, the name itself when no term
// of that name exists.
CString CurrentTermText(const char* key)
{
    CString placeholder;
    placeholder.Format("~%s~", key);
    return ExpandedTerms(placeholder);
}

} // namespace

void SetProgramFolder(const char* folder)
{
    ProgramFolder() = folder ? folder : "";
}

const CString& GetProgramFolder()
{
    return ProgramFolder();
}

void RegisterBuiltInTerms()
{
    RegisterTerm("Config", "Vivezud", 0);
    RegisterTerm("config", "vivezud", 0);
    RegisterTerm("CONFIG", "VIVEZUD", 0);
    // The folder name under the maker's registry key, and the maker's trading name, which
    // differs for the United Kingdom.
    RegisterTerm("AppDir", "Vellory", 1);
    RegisterTerm("MakerName", IsUnitedKingdomCountry() ? "Quenmar Ltd" : "Quenmar", 1);
    RegisterTerm("FixedAnimal", "Vivezud", 1);
    RegisterTerm("FixedAnimals", "Vivezuds", 1);
    RegisterTerm("AppName", "Vellory", 1);
    RegisterTerm("FullAppName", "Vellory for Vivezuds", 1);
    RegisterTerm("FullAppNameAndVersion", "Vellory for Vivezuds 4", 1);
    // The maker's web domain: the product's web site and mail address are made from it.
    RegisterTerm("WebDomain", "vellory.example.org", 1);
}

void RegisterSpellingTerms(BOOL americanEnglish)
{
    for (int i = 0; i < kSpellingTermCount; ++i) {
        const SpellingTerm& term = kSpellingTerms[i];
        RegisterTerm(term.british, americanEnglish ? term.american : term.british, 1);
    }
    // These two read the American way whichever form is chosen.
    RegisterTerm("Licenced", "Licensed", 1);
    RegisterTerm("Licencing", "Licensing", 1);
    // The platform's own dialogs (the colour dialog, Customise Toolbar) spell as the menus do.
    VlSetAmericanSpelling(americanEnglish);
}

void RegisterTaxTerms(BOOL taxIsVat)
{
    RegisterTerm("VAT", taxIsVat ? "VAT" : "Tax", 0);
    RegisterTerm("vat", taxIsVat ? "VAT" : "tax", 0);
}

void AddTermDefinition(const char* key, const char* label, const char* description, unsigned variants)
{
    CTermTable& table = TermTable();
    CString current = CurrentTermText(key);
    table.keys.Add(key);
    table.texts.Add(current);
    table.labels.Add(label && *label ? CString(label) : current);
    table.descriptions.Add(description ? description : "");
    table.variants.Add(variants);
}

void RegisterDefaultTerms()
{
    RegisterTerm("InstDir", GetProgramFolder(), 0);
    for (int i = 0; i < kDefaultTermTextCount; ++i)
        RegisterTerm(kDefaultTermTexts[i].key, ExpandedTerms(kDefaultTermTexts[i].text), 1);
    TermTable().RemoveAll();
    for (int i = 0; i < kTermDefinitionCount; ++i) {
        const TermDefinition& row = kTermDefinitions[i];
        unsigned variants = row.flags & 1;
        RegisterTerm(row.key, CurrentTermText(row.key), static_cast<int>(variants));
        CString label = row.label ? ExpandedTerms(row.label) : CString();
        CString description = row.description ? ExpandedTerms(row.description) : CString();
        AddTermDefinition(row.key, label, description, variants);
    }
    LoadTerminology();
    CNamedStringMap& defaults = DefaultTermMap();
    defaults.RemoveAll();
    CNamedStringMap& dictionary = TermDictionary();
    POSITION position = dictionary.GetStartPosition();
    while (position) {
        CString key;
        CString text;
        dictionary.GetNextAssoc(position, key, text);
        defaults.SetAt(key, text);
    }
    RegisterAllTerms();
}

void RegisterAllTerms()
{
    const CTermTable& table = TermTable();
    for (int i = 0; i < table.GetCount(); ++i)
        RegisterTerm(table.keys[i], table.texts[i], static_cast<int>(table.variants[i]));
    RegisterTerm("GestationPeriodDescription", ExpandedTerms("~GestationPeriod~") + " Description", 1);
}
