// Puts the genetics reports in place: the animal's report fields "GeneInheritanceProbabilities"
// and "PolygenicFamilialAnalysis" are written by this folder's writers, and the animal kind
// offers the gene probabilities and polygenic familial analysis forms.
#pragma once

class CFieldTable;

// Once, at start-up.
void InstallGeneticsReports();
// While the animal kind registers, with its field table, after its ancestry reports.
void RegisterAnimalGeneticsForms(CFieldTable& table);
