// What a breed record's Genotype page asks of the genetics configuration. The configuration
// and its windows live in the genetics folder, far above this one; it installs these hooks
// once at start-up. Until then the page's genotype selection stays greyed out and its
// Configure Genetics button says that genetics are not part of this program.
#pragma once

#include "platform/base/cstring.h"

class CDatabaseDoc;
class CRecord;
class CWnd;

// Sex modes of the genotype selection: which copies of sex-linked genes the choice covers.
enum : int {
    kBreedGenotypeFemale = 0,
    kBreedGenotypeMale = 1,
    kBreedGenotypeEitherSex = 2,
};

struct BreedGeneticsHooks {
    // Empty while a usable configuration is loaded; otherwise why genetics are unavailable.
    CString (*unavailableText)() = nullptr;
    // The Select Genotype window of the rules that apply to the breed record, starting from
    // the genotype text given, captioned as given. On OK the chosen genotype is written into
    // the record's common genotype fields and the result is TRUE; a missing rules section
    // or a genotype that does not read is reported to the user and gives FALSE.
    BOOL (*selectGenotype)(CRecord& breed, int sexMode, const CString& caption, const CString& current,
                           CWnd* parent) = nullptr;
    // The Genetics Configuration dialog on behalf of the document.
    void (*configureGenetics)(CDatabaseDoc* document, CWnd* parent) = nullptr;
};

// Installed once at start-up by the genetics folder; returns the hooks in force before.
BreedGeneticsHooks SetBreedGeneticsHooks(const BreedGeneticsHooks& hooks);
const BreedGeneticsHooks& GetBreedGeneticsHooks();
