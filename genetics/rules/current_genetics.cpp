/*
 * Keeps the single genetics configuration, the failed-load flag and the sex suffix texts in static
 * storage behind free functions. Replacing or deleting the configuration changes neither the flag
 * nor the suffixes, so a loader has to update those itself.
 */
#include "genetics/rules/current_genetics.h"

#include "genetics/rules/genetics_configuration.h"
#include "values/terms_service.h"

#include <memory>

namespace {

// A local static is built at the first call, so it is ready even for code that runs during static
// initialisation.
std::unique_ptr<CGeneticsConfiguration>& Current()
{
    static std::unique_ptr<CGeneticsConfiguration> current;
    return current;
}

bool g_loadFailed = false;

struct SexSuffixes {
    CString female;
    CString male;
    CString none;
};

SexSuffixes& Suffixes()
{
    static SexSuffixes suffixes;
    return suffixes;
}

} // namespace

const char kGeneticsUnavailableText[] =
    "The Genetics configuration file has not been selected, or contains an error. To set up the genetics "
    "configuration, select Genetics from the Configure menu.";

CGeneticsConfiguration* GetCurrentGeneticsConfiguration()
{
    return Current().get();
}

void SetCurrentGeneticsConfiguration(CGeneticsConfiguration* configuration)
{
    // Pointers fetched earlier dangle after this. Passing the configuration that is already
    // current would delete it and keep its address.
    Current().reset(configuration);
}

void DeleteCurrentGeneticsConfiguration()
{
    Current().reset();
}

bool IsGeneticsLoadFailed()
{
    return g_loadFailed;
}

void SetGeneticsLoadFailed(bool failed)
{
    g_loadFailed = failed;
}

CString GetCurrentGeneticsUnavailableText()
{
    return Current() ? CString() : CString(kGeneticsUnavailableText);
}

void RebuildGeneticsSexSuffixes()
{
    Suffixes().female = " (" + ExpandedTerms("~FemaleLetter~") + ")";
    Suffixes().male = " (" + ExpandedTerms("~MaleLetter~") + ")";
}

const CString& GetGeneticsSexSuffix(int sex)
{
    // A built suffix holds at least a blank and two parentheses, so an empty one means that none
    // was built yet.
    if (Suffixes().female.IsEmpty())
        RebuildGeneticsSexSuffixes();
    if (sex == 0)
        return Suffixes().female;
    if (sex == 1)
        return Suffixes().male;
    return Suffixes().none;
}

CString AppendGeneticsSexSuffix(const CString& text, int sex)
{
    return text + GetGeneticsSexSuffix(sex);
}
