// Whether genetics results can be given, and the genetics answers an animal needs. The
// genetics configuration and its rules live in the genetics folder above this one, which
// installs the hooks below once at start-up; until then (and in programs built without
// it) every genetics text and check of an animal answers with the explanation that no
// configuration is loaded instead of pretending to have looked at a genotype.
#pragma once

#include "platform/base/cstring.h"

class CAnimalRecord;
class CDatabaseDoc;
class CStringArray;
class CWnd;

struct AnimalGeneticsHooks {
    // Empty while a configuration is loaded; otherwise why genetics results are unavailable.
    CString (*unavailableText)() = nullptr;
    // The animal's rules for the sex code (flags of CAnimalRecord::GetAnimalGeneRules): its
    // genotype text and, when asked, that genotype as the rules write it and the pairs its
    // own rules section assumed; FALSE with the reason in error.
    BOOL (*geneRules)
    (const CAnimalRecord& animal, int sex, CString& genotype, CString* formatted, CString* assumed, CString& error,
     int flags) = nullptr;
    // The computed fields "AssumedGenotype" and "Phenotype" (modes 1 phenotype, 2 with the
    // carried traits, 3 the carried traits alone).
    CString (*assumedGenotypeText)(const CAnimalRecord& animal) = nullptr;
    CString (*phenotypeText)(const CAnimalRecord& animal, int mode, BOOL quiet) = nullptr;
    // 0 xy, 1 zw, 2 when no rules apply.
    int (*sexSystem)(const CAnimalRecord& animal) = nullptr;
    // The two genetics checks of animal_checks.h; the genotype check also gives, when asked,
    // one line per genotype the parents can give rise to.
    void (*checkGeneRules)(CAnimalRecord& animal, CStringArray& problems, CStringArray* consistent) = nullptr;
    void (*checkGenotype)(CAnimalRecord& animal, int force, CStringArray& problems, CStringArray* possible) = nullptr;
    // The Select Genotype window for the animal: TRUE when the user chose a genotype, which
    // is then in the animal's genotype fields.
    BOOL (*selectGenotype)(CAnimalRecord& animal, CWnd* parent) = nullptr;
    // The Genetics Configuration dialog for the database (its report and notes print with
    // that database's printer settings).
    void (*configureGenetics)(CDatabaseDoc* document, CWnd* parent) = nullptr;
};
// Installed once at start-up by the genetics folder; returns the hooks in force before.
AnimalGeneticsHooks SetAnimalGeneticsHooks(const AnimalGeneticsHooks& hooks);
const AnimalGeneticsHooks& GetAnimalGeneticsHooks();

// Empty when a genetics configuration is loaded and usable; otherwise the text that
// explains why genetics results are unavailable.
CString GetGeneticsUnavailableText();

// The genetics configuration's own windows: the Select Genotype dialog (TRUE when the user
// chose a genotype, which is then written into the animal) and the Genetics Configuration
// dialog. Without the genetics hooks each tells the user so and changes nothing.
BOOL RunSelectGenotypeDialog(CAnimalRecord& animal, CWnd* parent);
void RunGeneticsConfigurationDialog(CDatabaseDoc* document, CWnd* parent);
