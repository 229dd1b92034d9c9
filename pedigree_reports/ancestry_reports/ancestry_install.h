// Puts the ancestry reports in place: the animal's report fields (the ancestor and
// descendants listings) and the texts of its built-in ancestors and descendants forms are
// written by this folder, and the animal kind offers the reports' form types on its Form menu.
#pragma once

class CFieldTable;

// Once, at start-up.
void InstallAncestryReports();
// While the animal kind registers, with its field table.
void RegisterAnimalAncestryReports(CFieldTable& table);
