// The genetics answers the animals ask for, through the hooks of
// animals/genetics_availability.h, and the configuration's life through the shell's.
#include "genetics/config/genetics_loader.h"

#include "animals/animal_record.h"
#include "animals/genetics_availability.h"
#include "genetics/analyses/analysis_runner.h"
#include "genetics/config/animal_genetics.h"
#include "genetics/config/dialogs/genetics_config_dlg.h"
#include "genetics/config/dialogs/genetics_windows.h"
#include "genetics/rules/animal_gene_rules.h"
#include "genetics/rules/current_genetics.h"
#include "genetics/rules/mating_prediction.h"
#include "genetics/rules/prediction_texts.h"
#include "lookups/lookupdb/breed_genetics.h"
#include "platform/windows/msgloop.h"
#include "shell/commands/document_commands.h"
#include "shell/genetics_services.h"

namespace {

CString UnavailableText()
{
    return GetCurrentGeneticsUnavailableText();
}

BOOL GeneRules(const CAnimalRecord& animal, int sex, CString& genotype, CString* formatted, CString* assumed,
               CString& error, int flags)
{
    return AnimalGeneRulesTexts(animal, sex, genotype, formatted, assumed, error, flags);
}

// The check and the list of possible genotypes come from one prediction: CheckAnimalAgainstParents
// reports into problems and is handed the local prediction, from which the offspring are then
// listed. A caller that wants only the problems passes null for possible; when the prediction has
// no outcomes, that array is left as it was.
void CheckGenotype(CAnimalRecord& animal, int force, CStringArray& problems, CStringArray* possible)
{
    CMatingPrediction prediction;
    CheckAnimalAgainstParents(animal, force, problems, &prediction);
    // The genotypes alone, one line each with its probability.
    if (possible && prediction.GetOutcomeCount() > 0)
        ListPredictedOffspring(prediction, *possible, TRUE);
}

void LoadAtFirstDatabase()
{
    // Neither forced nor showing errors: a configuration that is already current stays, and
    // opening a database is not interrupted by a message about the genetics files.
    LoadGeneticsConfiguration(FALSE, FALSE);
}

} // namespace

void InstallGeneticsServices()
{
    AnimalGeneticsHooks hooks;
    hooks.unavailableText = &UnavailableText;
    hooks.geneRules = &GeneRules;
    hooks.assumedGenotypeText = &AnimalAssumedGenotypeText;
    hooks.phenotypeText = &AnimalPhenotypeText;
    hooks.sexSystem = &AnimalSexSystem;
    hooks.checkGeneRules = &CheckAnimalAgainstGenetics;
    hooks.checkGenotype = &CheckGenotype;
    hooks.selectGenotype = &SelectAnimalGenotype;
    hooks.configureGenetics = &RunGeneticsConfiguration;
    SetAnimalGeneticsHooks(hooks);

    // Breeds have their own, smaller table of hooks, but two of its entries are the same functions
    // the animals get, so both give the same reason when genetics is unavailable and open the same
    // configuration.
    BreedGeneticsHooks breed;
    breed.unavailableText = &UnavailableText;
    breed.selectGenotype = &SelectBreedGenotype;
    breed.configureGenetics = &RunGeneticsConfiguration;
    SetBreedGeneticsHooks(breed);

    GeneticsLifeHooks life;
    life.databaseStarted = &LoadAtFirstDatabase;
    life.programEnding = &DeleteCurrentGeneticsConfiguration;
    SetGeneticsLifeHooks(life);

    InstallGeneticAnalysisRunner();

    // The main window is asked for inside the lambda, so it is the one present when the command
    // runs, not when the services are installed.
    SetDocumentCommandHandler(ID_CONFIGURE_GENETICS,
                              [](CDatabaseDoc& doc) { RunGeneticsConfiguration(&doc, AfxGetMainWnd()); });
}
