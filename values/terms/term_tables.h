// The program's vocabulary and the order in which start-up registers it: built-in terms,
// spelling and tax terms chosen by preferences, the default term texts and the term
// definitions (the terms the user may redefine, with their labels and descriptions).
#pragma once

#include "core/containers/bit_array.h" // CNamedStringMap
#include "platform/collections/containers.h"
#include "platform/base/cstring.h"

struct DefaultTermText {
    const char* key;
    const char* text;
};

struct TermDefinition {
    const char* key;
    const char* label;       // null: the term's text at definition time
    const char* description; // null: none
    unsigned flags;          // bit 0: registered with case variants
};

extern const DefaultTermText kDefaultTermTexts[];
extern const int kDefaultTermTextCount; // 495
extern const TermDefinition kTermDefinitions[];
extern const int kTermDefinitionCount; // 477

// One row per term definition, in the order of definition; only the text column changes
// after start-up (the user's terminology, a database's terminology).
struct CTermTable {
    CStringArray keys;
    CStringArray texts;
    CStringArray labels;
    CStringArray descriptions;
    CUIntArray variants;

    int GetCount() const { return static_cast<int>(keys.GetSize()); }
    // The row of the key (exact comparison), or -1.
    int Find(const char* key) const;
    void RemoveAll();
};

CTermTable& TermTable();
// Every dictionary entry as it stood after the built-in, spelling, tax and default terms,
// before the user's own texts: the default text of each term name.
CNamedStringMap& DefaultTermMap();

// The program folder, which "InstDir" holds and relative program paths are joined to.
void SetProgramFolder(const char* folder);
const CString& GetProgramFolder();

// Start-up, in this order: RegisterBuiltInTerms; RegisterSpellingTerms by the preference
// "AmericanEnglish"; RegisterTaxTerms by "TaxIsVAT"; SetProgramFolder;
// RegisterDefaultTerms.
void RegisterBuiltInTerms();
void RegisterSpellingTerms(BOOL americanEnglish);
void RegisterTaxTerms(BOOL taxIsVat);
void RegisterDefaultTerms();

void AddTermDefinition(const char* key, const char* label, const char* description, unsigned variants);
// Registers every row of the term table with its current text, then the derived term
// "GestationPeriodDescription".
void RegisterAllTerms();

// The British/American spelling pairs (British name, American text).
struct SpellingTerm {
    const char* british;
    const char* american;
};
extern const SpellingTerm kSpellingTerms[];
extern const int kSpellingTermCount;
