#include "animals/genetics_availability.h"

CString GetGeneticsUnavailableText()
{
    // No genetics configuration can be loaded by this build yet, so the explanation
    // always applies.
    return "The Genetics configuration file has not been selected, or contains an error. To set up the genetics "
           "configuration, select Genetics from the Configure menu.";
}
