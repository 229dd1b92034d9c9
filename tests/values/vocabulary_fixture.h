// Puts the program's default vocabulary into the term dictionary, as start-up does, with
// regional settings that do not depend on the machine running the tests.
#pragma once

#include "platform/files/registry.h"
#include "tests/values/regional_fixture.h"
#include "values/locale/locale_settings.h"
#include "values/terms/term_tables.h"
#include "values/terms_service.h"

#include <cstdlib>

inline void ClearStoredTerminology()
{
    RegDeleteKey(HKEY_CURRENT_USER, "Software\\Quenmar\\Vellory\\Terminology");
}

// No regional settings: British English, United Kingdom.
inline void UseNeutralLocale() { UseRegionalSettings(); }

inline void InstallDefaultVocabulary(bool american = false, bool vat = true)
{
    UseNeutralLocale();
    TermDictionary().RemoveAll();
    RegisterBuiltInTerms();
    RegisterSpellingTerms(american);
    RegisterTaxTerms(vat);
    SetProgramFolder("/opt/vellory");
    RegisterDefaultTerms();
}
