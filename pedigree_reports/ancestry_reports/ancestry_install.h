// Puts the ancestry reports in place: the animal's report fields (the ancestor and
// descendants listings) are written by this folder's writers, and the animal kind offers
// the reports' form types on its Form menu.
#pragma once

class CFieldTable;

// Once, at start-up.
void InstallAncestryReports();
// While the animal kind registers, with its field table.
void RegisterAnimalAncestryReports(CFieldTable& table);
