// The user's own term texts: kept in the registry under the program's key (for every
// database on this computer) and, when asked, in a database header (so a database carries
// its words along).
#pragma once

#include "core/containers/bit_array.h" // CNamedStringMap

// Loads (1) or saves (0) the registry values under "Software\Quenmar\~AppDir~\Terminology".
void LoadSaveTerminology(int load);
void LoadTerminology();
void SaveTerminology();

// Fills the map with every term whose text differs from its default.
void CollectChangedTerms(CNamedStringMap& map);
// Offers a database's changed terms to the user and applies them when accepted.
void ApplyDatabaseTerminology(const CNamedStringMap& map);

// The two messages this needs. They receive finished texts (never formats). Until the
// window layer installs its own message functions, the platform's message box is used.
struct TerminologyPrompts {
    BOOL (*askYesNo)(const char* text) = nullptr; // TRUE for Yes
    void (*inform)(const char* text) = nullptr;
};
void SetTerminologyPrompts(const TerminologyPrompts& prompts);
