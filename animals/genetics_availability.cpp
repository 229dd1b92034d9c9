/*
 * Holds the one set of genetics hooks and passes calls on to it, with an explanation or an error
 * box where a hook is not installed.
 */
#include "animals/genetics_availability.h"

#include "ui/messages/message_functions.h"
#include "values/terms_service.h"

namespace {

// The set is created at the first call, so it can be used whatever the order in which static
// objects of other files are initialised.
AnimalGeneticsHooks& Hooks()
{
    static AnimalGeneticsHooks hooks;
    return hooks;
}

} // namespace

// The whole set is replaced, so a hook left null in the new one is no longer installed. The old
// set is copied before that, which lets a caller put it back later.
AnimalGeneticsHooks SetAnimalGeneticsHooks(const AnimalGeneticsHooks& hooks)
{
    const AnimalGeneticsHooks before = Hooks();
    Hooks() = hooks;
    return before;
}

const AnimalGeneticsHooks& GetAnimalGeneticsHooks()
{
    return Hooks();
}

CString GetGeneticsUnavailableText()
{
    if (Hooks().unavailableText)
        return Hooks().unavailableText();
    // Without the genetics services no configuration can be loaded, so the explanation
    // always applies.
    return "The Genetics configuration file has not been selected, or contains an error. To set up the genetics "
           "configuration, select Genetics from the Configure menu.";
}

BOOL RunSelectGenotypeDialog(CAnimalRecord& animal, CWnd* parent)
{
    if (Hooks().selectGenotype)
        return Hooks().selectGenotype(animal, parent);
    ErrorBoxCaption(nullptr, ExpandedTerms("Select ~Genotype~"), "%s",
                    "Select ~Genotype~ is not available yet in this version of the program.");
    return FALSE;
}

void RunGeneticsConfigurationDialog(CDatabaseDoc* document, CWnd* parent)
{
    if (Hooks().configureGenetics) {
        Hooks().configureGenetics(document, parent);
        return;
    }
    ErrorBoxCaption(nullptr, "Configure Genetics", "%s",
                    "Configure Genetics is not available yet in this version of the program.");
}
