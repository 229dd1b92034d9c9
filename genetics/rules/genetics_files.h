// Where the genetics files live. The breeder's own copies ("Genetics.Txt", "Genetics.Gen",
// "UserGenetics.Txt", "Genetics.Dat") are kept in the per-user data folder, which the
// program may write; the copies in the program folder are read-only seeds, read only while
// the user has no copy of that name.
#pragma once

#include "platform/base/cstring.h"

// The path a genetics file is read from: the user's copy when it exists, else the program
// folder's.
CString GetGeneticsReadPath(const char* name);
// The path a genetics file is written to: in the per-user data folder (the program folder
// only when the user has none).
CString GetGeneticsWritePath(const char* name);
// The folder of the standard configurations the program ships, beside the program.
CString GetStandardGeneticsFolderPath();
// For the tests: other folders in place of the program's and the user's (null or empty
// restores the program's own).
void SetGeneticsFolders(const char* programFolder, const char* userFolder);
