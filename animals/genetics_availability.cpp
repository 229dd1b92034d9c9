#include "animals/genetics_availability.h"

#include "ui/messages/message_functions.h"
#include "values/terms_service.h"


CString GetGeneticsUnavailableText()
{
    // No genetics configuration can be loaded by this build yet, so the explanation
    // always applies.
    return "The Genetics configuration file has not been selected, or contains an error. To set up the genetics "
           "configuration, select Genetics from the Configure menu.";
}

BOOL RunSelectGenotypeDialog(CAnimalRecord& /*animal*/, CWnd* /*parent*/)
{
    ErrorBoxCaption(nullptr, ExpandedTerms("Select ~Genotype~"), "%s",
                    "Select ~Genotype~ is not available yet in this version of the program.");
    return FALSE;
}

void RunGeneticsConfigurationDialog(CWnd* /*parent*/)
{
    ErrorBoxCaption(nullptr, "Configure Genetics", "%s",
                    "Configure Genetics is not available yet in this version of the program.");
}
