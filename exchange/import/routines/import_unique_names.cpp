/*
 * Tries one suffix after another until taken answers false: Rex with 2001 and A7 becomes Rex
 * (2001), then Rex (A7), Rex (A7 2), Rex (A7 3) and so on.
 */
#include "exchange/import/routines/import_unique_names.h"

CString MakeNameOfItsOwn(const CString& name, int year, const CString& id,
                         const std::function<bool(const CString&)>& taken)
{
    CString candidate;
    if (year != 0)
        candidate.Format("%s (%d)", name.GetString(), year);
    if (candidate.IsEmpty() || taken(candidate)) {
        candidate.Format("%s (%s)", name.GetString(), id.GetString());
        for (int n = 2; taken(candidate); ++n)
            candidate.Format("%s (%s %d)", name.GetString(), id.GetString(), n);
    }
    return candidate;
}
